// Calling user routines (handlers, hooks, thunks) with a list of 32-bit values.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace ks {

// Calls the routine with count values as its arguments, values[0] first. The caller's stack
// pointer is restored after the call whether the routine removed its arguments (stdcall) or
// not (cdecl), so a routine that takes fewer or more values than given cannot unbalance it.
// callerCleans is kept for the routines that leave their arguments; the stack is restored
// either way. Returns the routine's 32-bit result (EAX).
std::int32_t CallWithArgumentArray(const void* routine, const std::int32_t* values, int count,
                                   bool callerCleans = false);

inline std::int32_t CallWithArguments(const void* routine, std::initializer_list<std::int32_t> values)
{
    return CallWithArgumentArray(routine, values.begin(), static_cast<int>(values.size()));
}

// Calls the routine with five values; values not given are 0.
std::int32_t CallWithFiveArguments(const void* routine, std::int32_t a1 = 0, std::int32_t a2 = 0,
                                   std::int32_t a3 = 0, std::int32_t a4 = 0, std::int32_t a5 = 0);

} // namespace ks
