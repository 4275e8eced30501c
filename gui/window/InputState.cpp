/*
 * Answers key state and cursor positions for the window procedure, converting between screen
 * coordinates and a window's client area.
 */
#include "gui/window/InputState.h"

namespace ks {

int IsKeyDown(int virtualKey, int flag)
{
    const SHORT state = flag == 0 ? GetAsyncKeyState(virtualKey) : GetKeyState(virtualKey);
    return state != 0 ? 1 : 0;
}

WindowPoint ClientOriginOnScreen(HWND window)
{
    if (!window) window = GetFocus();
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y};
}

WindowPoint CursorPosInClient(HWND window)
{
    const WindowPoint origin = window ? ClientOriginOnScreen(window) : WindowPoint{};
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return {cursor.x - origin.x, cursor.y - origin.y};
}

WindowPoint CursorPosFromOrigin(std::int32_t originX, std::int32_t originY, std::int32_t offsetX, std::int32_t offsetY,
                                std::int32_t packed)
{
    if (packed != 0)
        return {static_cast<std::int16_t>(packed & 0xFFFF) - offsetX, (packed >> 16) - offsetY};
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return {cursor.x - originX - offsetX, cursor.y - originY - offsetY};
}

} // namespace ks
