/*
 * Calls a routine at a raw code address with 32-bit integer arguments, using inline x86 assembly
 * that pushes the values and takes the result from eax. The typed entry points for event handlers,
 * message hooks and draw hooks check their procedure for null, pack their values into an array in
 * call order and pass that array to CallWithArgumentArray. Because esp is reloaded from esi after
 * the call, the stack ends balanced whether or not the routine pops its own arguments.
 */
#include "gui/foundation/Callbacks.h"

namespace ks {

std::int32_t CallWithArgumentArray(const void* routine, const std::int32_t* values, int count, bool callerCleans)
{
    (void)callerCleans;  // the saved stack pointer is restored in both cases
    // A null routine is not called and yields 0.
    if (!routine) return 0;
    // A negative count pushes nothing. For count 3 and values {a, b, c}, the loop pushes c, b,
    // then a, so a lies just above the return address as the first argument.
    if (count < 0) count = 0;
    std::int32_t result;
    // esi keeps the stack pointer across the call; the values are pushed last first.
    __asm__ __volatile__(
        "movl %%esp, %%esi\n\t"
        "movl %%eax, %%ecx\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%%edi,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "call *%%ebx\n\t"
        "movl %%esi, %%esp\n\t"
        : "=a"(result)
        : "b"(routine), "D"(values), "0"(count)
        : "ecx", "edx", "esi", "memory", "cc");
    return result;
}

std::int32_t CallWithFiveArguments(const void* routine, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                                   std::int32_t a4, std::int32_t a5)
{
    const std::int32_t values[5] = {a1, a2, a3, a4, a5};
    return CallWithArgumentArray(routine, values, 5);
}

std::int32_t CallEventHandler(EventHandler handler, std::int32_t window, std::int32_t id, std::int32_t value1,
                              std::int32_t value2, std::int32_t value3)
{
    if (!handler) return 0;
    const std::int32_t values[5] = {window, id, value1, value2, value3};
    return CallWithArgumentArray(reinterpret_cast<const void*>(handler), values, 5);
}

std::int32_t CallMessageHook(MessageHookProc hook, std::int32_t window, std::int32_t id, std::int32_t message,
                             std::int32_t wParam, std::int32_t lParam)
{
    if (!hook) return 0;
    return CallWithFiveArguments(reinterpret_cast<const void*>(hook), window, id, message, wParam, lParam);
}

std::int32_t CallDrawHook(DrawHookProc hook, const DrawHookValues& values)
{
    if (!hook) return 0;
    return CallWithArgumentArray(reinterpret_cast<const void*>(hook), values.data(), static_cast<int>(values.size()));
}

std::int32_t CallDrawHookRelease(DrawHookProc hook, const DrawHookReleaseValues& values)
{
    if (!hook) return 0;
    return CallWithArgumentArray(reinterpret_cast<const void*>(hook), values.data(), static_cast<int>(values.size()));
}

} // namespace ks
