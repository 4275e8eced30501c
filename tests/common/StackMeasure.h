// Measures how a call treats the stack: calls a cdecl routine with 32-bit arguments from
// assembly, the way compiled code does, and reports how far the stack pointer moved beyond what
// the cdecl contract allows. A comparison of the stack pointer in C++ around an ordinary call
// cannot see this, because the compiler restores the frame itself.
#pragma once
#include <cstdint>

namespace testsupport {

// Pushes args[count - 1] .. args[0], calls routine, and answers (stack pointer expected after a
// cdecl call) - (stack pointer found): 0 when balanced. The result (EAX) goes to *result.
inline std::int32_t CdeclStackDelta(const void* routine, const std::int32_t* args, std::int32_t count,
                                    std::int32_t* result)
{
    std::int32_t delta, eax;
    __asm__ __volatile__(
        "movl %%esp, %%edi\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%%esi,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "movl %%esp, %%esi\n\t"
        "call *%%ebx\n\t"
        "movl %%esi, %%edx\n\t"
        "subl %%esp, %%edx\n\t"
        "movl %%edi, %%esp\n\t"
        : "=d"(delta), "=a"(eax), "+S"(args), "+c"(count)
        : "b"(routine)
        : "edi", "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    *result = eax;
    return delta;
}

} // namespace testsupport
