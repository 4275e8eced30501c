/*
 * Converts a child window's screen rectangle into its parent's client coordinates, and uses that
 * to clip visible direct children out of a DC so that drawing on the parent skips their areas.
 */
#include "gui/foundation/ChildWindowClip.h"

namespace ks {

RECT GetRectInParentClient(HWND window)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    // The parent's client origin on screen: a child at screen (150, 120) under an origin of (100,
    // 100) gets left and top (50, 20).
    ClientToScreen(GetAncestor(window, GA_PARENT), &origin);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
}

HDC ExcludeVisibleChildren(HWND window, HDC dc)
{
    if (!dc) dc = GetDC(window);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        RECT r = GetRectInParentClient(child);
        // Edges left of or above the client area are pulled to 0, and inverted sizes collapse to
        // empty.
        if (r.left < 0) r.left = 0;
        if (r.top < 0) r.top = 0;
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    return dc;
}

} // namespace ks
