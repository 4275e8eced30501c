// Calling a routine whose address and argument list are known only at run time.
#pragma once
#include <cstdint>

extern "C" {
// Calls routine with count 32-bit stack arguments, values[0] first (pushed last), and returns
// its 32-bit result (EAX). Out of line and written to the platform's calling convention: the
// caller's EBX, ESI, EDI and EBP survive, the stack pointer is restored from the frame after the
// call (so a stdcall routine that removes its arguments, a cdecl one that leaves them, or one
// that takes more or fewer values than given, all leave the stack balanced), and the stack is
// 16-byte aligned at the call. What the callee may change (EAX, ECX, EDX, flags, the x87 and
// SSE registers) is what any call may change, so the compiler already assumes it.
std::int32_t KsCallWithStackArguments(const void* routine, const std::int32_t* values, std::int32_t count);
}

namespace ks {

// The same; a null routine is not called and gives 0, a negative count counts as 0.
inline std::int32_t CallWithStackArguments(const void* routine, const std::int32_t* values, int count)
{
    if (!routine) return 0;
    return KsCallWithStackArguments(routine, values, count < 0 || !values ? 0 : count);
}

} // namespace ks
