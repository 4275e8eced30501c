/*
 * Wraps three Win32 window queries so each answers 0 or 1, not a BOOL or style bits.
 */
#include "gui/foundation/WindowState.h"

namespace ks {

int IsWindowShown(HWND window) { return IsWindowVisible(window) ? 1 : 0; }

int IsWindowValid(HWND window) { return IsWindow(window) ? 1 : 0; }

int HasTransparentExStyle(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0 ? 1 : 0;
}

} // namespace ks
