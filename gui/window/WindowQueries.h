// Questions about a window and its relatives: parent or ancestor, the rectangle in the parent's
// window rectangle, and the window's text.
#pragma once
#include <windows.h>
#include <string>

namespace ks {

// GetParent with flags 0, else GetAncestor(window, flags).
HWND GetParentOrAncestor(HWND window, UINT flags = 0);

// The window rectangle shifted by the left and top of its parent's window rectangle (the plain
// window rectangle without a parent).
RECT WindowRectInParent(HWND window);

// The window's text: GetWindowTextA, or WM_GETTEXT when that gives an empty text.
std::string GetWindowTitle(HWND window);

} // namespace ks
