// A child window's place in its parent's client area, and clipping a window's visible children
// out of a DC.
#pragma once
#include <windows.h>

namespace ks {

// The window's rectangle relative to the client area of its parent.
RECT GetRectInParentClient(HWND window);

// Excludes every visible direct child window of the window from the DC's clip region; takes
// the window's DC (GetDC) when none is given, which the caller then releases. Returns the DC.
HDC ExcludeVisibleChildren(HWND window, HDC dc = nullptr);

} // namespace ks
