// Tests of a window's state as 0 or 1: visible, a window at all, and transparent to the mouse.
#pragma once
#include <windows.h>

namespace ks {

int IsWindowShown(HWND window);          // 1 when IsWindowVisible
int IsWindowValid(HWND window);          // 1 when IsWindow
int HasTransparentExStyle(HWND window);  // 1 when the extended style has WS_EX_TRANSPARENT

} // namespace ks
