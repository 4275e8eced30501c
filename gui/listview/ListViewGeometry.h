// Small geometry helpers of the list view.
#pragma once
#include <windows.h>

#include "gui/draw/RectF32.h"

namespace ks {

// 1 when the point lies in the float rectangle, both edges included (within 1e-7), else 0.
inline int PointInRectF(POINT point, const RectF32& rect)
{
    const double x = point.x, y = point.y;
    return x - (static_cast<double>(rect.x) + rect.width) <= 1e-7 && y - (static_cast<double>(rect.y) + rect.height) <= 1e-7 &&
                   x - rect.x >= -1e-7 && y - rect.y >= -1e-7
               ? 1
               : 0;
}

// A window's place on the screen as position and size; all 0 when the window has none.
struct WindowXYWH {
    int x = 0, y = 0, width = 0, height = 0;
};

inline WindowXYWH GetWindowRectXYWH(HWND window)
{
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace ks
