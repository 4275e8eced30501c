// A window's state and its place among its parent's children: visibility and validity tests, the
// transparent style, its rectangle in the parent's client area, and clipping visible children out
// of a DC.
#pragma once
#include <windows.h>

namespace ks {

int IsWindowShown(HWND window);          // 1 when IsWindowVisible
int IsWindowValid(HWND window);          // 1 when IsWindow
int HasTransparentExStyle(HWND window);  // 1 when WS_EX_TRANSPARENT is set

// The window's rectangle relative to the client area of its parent.
RECT GetRectInParentClient(HWND window);

// Excludes every visible direct child window of the window from the DC's clip region; takes
// the window's DC (GetDC) when none is given, which the caller then releases. Returns the DC.
HDC ExcludeVisibleChildren(HWND window, HDC dc = nullptr);

} // namespace ks
