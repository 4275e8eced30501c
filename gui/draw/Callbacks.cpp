/*
 * Thin wrappers that pack handler, hook and draw-hook arguments into one array of 32-bit values
 * and pass it down to CallWithStackArguments; each typed wrapper returns 0 without calling
 * anything when its routine pointer is null.
 */
#include "gui/draw/Callbacks.h"

#include "util/StackCall.h"

namespace ks {

std::int32_t CallWithArgumentArray(const void* routine, const std::int32_t* values, int count, bool callerCleans)
{
    (void)callerCleans;  // the helper restores the stack pointer in both cases
    return CallWithStackArguments(routine, values, count);
}

std::int32_t CallWithFiveArguments(const void* routine, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                                   std::int32_t a4, std::int32_t a5)
{
    // Packed in argument order, so a1 becomes the routine's first parameter.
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
    // Goes through CallWithFiveArguments, so hooks and event handlers reach the routine by the
    // same array path.
    return CallWithFiveArguments(reinterpret_cast<const void*>(hook), window, id, message, wParam, lParam);
}

std::int32_t CallDrawHook(DrawHookProc hook, const DrawHookValues& values)
{
    if (!hook) return 0;
    // The array's size sets how many values are pushed: 16 here and 17 in the release form,
    // offered to the same hook routine.
    return CallWithArgumentArray(reinterpret_cast<const void*>(hook), values.data(), static_cast<int>(values.size()));
}

std::int32_t CallDrawHookRelease(DrawHookProc hook, const DrawHookReleaseValues& values)
{
    if (!hook) return 0;
    return CallWithArgumentArray(reinterpret_cast<const void*>(hook), values.data(), static_cast<int>(values.size()));
}

} // namespace ks
