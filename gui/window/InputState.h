// Keyboard and cursor state as the window procedure asks for it: key state, and cursor positions
// relative to a window or an origin.
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

// A point in 32-bit signed coordinates.
struct WindowPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const WindowPoint&) const = default;
};

// 1 when the key is down (or was pressed since the last query): GetAsyncKeyState with flag 0,
// GetKeyState (which also reports a toggled key) with any other flag.
int IsKeyDown(int virtualKey, int flag = 0);

// The screen position of the window's client origin; the focused window when window is 0.
WindowPoint ClientOriginOnScreen(HWND window);
// The cursor in the window's client coordinates; on the screen when window is 0.
WindowPoint CursorPosInClient(HWND window);
// With a packed mouse lParam: its sign-extended halves minus the offsets. Without (0): the
// cursor's screen position minus the origin and the offsets.
WindowPoint CursorPosFromOrigin(std::int32_t originX = 0, std::int32_t originY = 0, std::int32_t offsetX = 0,
                                std::int32_t offsetY = 0, std::int32_t packed = 0);

} // namespace ks
