// The values the library hands to handlers, callbacks and its own window commands: a handle or an
// address as the 32-bit integer they carry, and the modifier keys held.
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

// A handle or an address as a 32-bit value (the program is 32-bit, so nothing is cut).
inline std::int32_t PointerValue(const void* pointer)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(pointer));
}

// 1 Ctrl, 2 Shift, 4 Alt: the keys down now (GetKeyState), added together.
inline std::int32_t ModifierBits()
{
    std::int32_t bits = 0;
    if (GetKeyState(VK_CONTROL) < 0) bits |= 1;
    if (GetKeyState(VK_SHIFT) < 0) bits |= 2;
    if (GetKeyState(VK_MENU) < 0) bits |= 4;
    return bits;
}

} // namespace ks
