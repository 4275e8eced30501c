// The values a mouse or key message carries to the window's handlers: the point in the signed
// halves of lParam, the modifier keys held, and a window handle as the 32-bit value handlers get.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/foundation/MessageParams.h"
#include "gui/window/InputState.h"

namespace ks {

// x and y of a mouse message: the low and high 16 bits of lParam, each sign-extended.
inline WindowPoint MessagePoint(LPARAM lParam)
{
    return {LParamX(lParam), LParamY(lParam)};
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

inline std::int32_t HandleValue(HWND window) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)); }

} // namespace ks
