/*
 * Reads and rewrites a window's style and extended style through the window-long kinds. It uses
 * them to turn framed forms borderless, to add or clear layering and to make a window a child.
 */
#include "gui/window/WindowStyles.h"

#include "gui/window/WindowLongs.h"

namespace ks {

int HasDialogFrameStyle(HWND window) { return (GetWindowLongByKind(window, kLongStyle) & WS_DLGFRAME) != 0 ? 1 : 0; }

bool MakeBorderless(HWND window)
{
    static const LONG kFramedStyles[] = {0x06CE0000, 0x06CA0000, 0x16CE0000, 0x16CA0000, 0x06440000, 0x06400000};
    const LONG style = GetWindowLongByKind(window, kLongStyle);
    // A window with a minimise or maximise box counts as framed even when its style matches no
    // table entry. The whole style is then replaced, not combined.
    bool framed = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    for (LONG s : kFramedStyles) framed = framed || style == s;
    if (!framed) return false;
    SetWindowLongByKind(window, kBorderlessStyle, kLongStyle);
    return true;
}

void AddLayeredStyle(HWND window, bool clickThrough)
{
    const LONG exStyle = GetWindowLongByKind(window, kLongExStyle);
    if (clickThrough) {
        // With clickThrough, a window that already has either bit gets neither bit added.
        if ((exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == 0)
            SetWindowLongByKind(window, exStyle | WS_EX_LAYERED | WS_EX_TRANSPARENT, kLongExStyle);
    } else if ((exStyle & WS_EX_LAYERED) == 0) {
        SetWindowLongByKind(window, exStyle | WS_EX_LAYERED, kLongExStyle);
    }
}

void ClearLayeredStyle(HWND window)
{
    const LONG exStyle = GetWindowLongByKind(window, kLongExStyle);
    // Writes only when the bit is set, so an unlayered window is not touched.
    if (exStyle & WS_EX_LAYERED) SetWindowLongByKind(window, exStyle & ~WS_EX_LAYERED, kLongExStyle);
}

void MakeChildWindow(HWND window, HWND parent)
{
    LONG style = GetWindowLongByKind(window, kLongStyle);
    if (style & WS_POPUP) style &= ~(WS_POPUP | WS_CLIPCHILDREN);
    // The style is written before SetParent, so the window already has WS_CHILD when it is
    // reparented.
    SetWindowLongByKind(window, style | WS_CHILD, kLongStyle);
    SetParent(window, parent);
}

} // namespace ks
