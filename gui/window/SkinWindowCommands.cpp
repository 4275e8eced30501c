// Window commands of a skinned window: the library's own close request, maximise, minimise and
// restore (handed to the window as WM_SYSCOMMAND, whose handling keeps the state), z-order, the
// layered presentation switch and the size limits answered on WM_GETMINMAXINFO.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>


#include "gui/foundation/ShadowWindow.h"
#include "gui/window/WindowLongs.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

namespace ks {

std::int32_t SkinWindow::PostClose()
{
    closeAllowed_ = true;
    // A modal window's loop turns this one WM_NULL into SC_CLOSE (see RunModalLoop).
    if (modalRun_.Modal()) return PostMessageA(GetHandle(), WM_NULL, 0, 0);
    return PostMessageA(GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SkinWindow::StopDragAccept()
{
    if (!GetHandle()) return;
    closeAllowed_ = true;
    caption_.Frames().Clear();
    DragAcceptFiles(GetHandle(), FALSE);
    PostClose();
}

void SkinWindow::ApplyMaximizedBorder(bool maximizing)
{
    if (!composition_.Layered() || ComponentShadow(*this) != 1) return;
    if (maximizing) {
        border_.SetSavedWidth(border_.Width());
        border_.SetWidth(!border_.Enabled() ? 0 : (border_.Flush() ? 2 : 3));
        SetPropInt(GetHandle(), kPropBorderWidth, border_.Width());
    } else {
        // back to the width from before, with the property as the layout change sets it
        border_.SetWidth(border_.SavedWidth());
        SetPropInt(GetHandle(), kPropBorderWidth, border_.Enabled() && border_.Width() > 0 ? border_.Width() - 1 : border_.Width());
    }
    MeasureCaption();
}

std::int32_t SkinWindow::MaximizeWindow()
{
    ApplyMaximizedBorder(true);
    const auto result = static_cast<std::int32_t>(SendMessageA(GetHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0));
    show_.SetMaximized(true);
    return result;
}

std::int32_t SkinWindow::MinimizeWindow()
{
    const auto result = static_cast<std::int32_t>(SendMessageA(GetHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0));
    show_.SetMinimized(true);
    return result;
}

std::int32_t SkinWindow::RestoreWindow()
{
    ApplyMaximizedBorder(false);
    // A minimised window keeps the maximised state it remembers and gets it back on restore; the
    // restore's own handling clears minimized, so the state before the call decides.
    const bool fromMinimized = show_.Minimized();
    if (!fromMinimized) show_.SetRememberedMaximized(false);
    const auto result = static_cast<std::int32_t>(SendMessageA(GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0));
    if (!fromMinimized) show_.SetMaximized(false);
    show_.SetMinimized(false);
    return result;
}

std::int32_t SkinWindow::BringToFront(std::int32_t mode)
{
    if (mode == 1) {
        SetForegroundWindow(GetHandle());
        return SetWindowPos(GetHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    return SetWindowPos(GetHandle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

std::int32_t SkinWindow::LayeredMode(std::int32_t on)
{
    if (!GetHandle()) return 0;
    const LONG exStyle = GetWindowLongByKind(GetHandle(), kLongExStyle);
    if (on) {
        if (!(exStyle & WS_EX_LAYERED)) SetWindowLongByKind(GetHandle(), exStyle | WS_EX_LAYERED, kLongExStyle);
    } else {
        SetWindowLongByKind(GetHandle(), exStyle & ~WS_EX_LAYERED, kLongExStyle);
    }
    composition_.SetLayered(on != 0);
    SetPropInt(GetHandle(), kPropLayered, composition_.Layered());
    MeasureCaption();
    ApplyRoundRegion();
    RECT client{};
    GetClientRect(GetHandle(), &client);
    PlaceCaptionBar(client.right);
    FirstPaintAfterShow();
    return 1;
}

void SkinWindow::SetMaximizedBounds(std::optional<std::int32_t> minWidth, std::optional<std::int32_t> minHeight,
                                    std::optional<std::int32_t> maxWidthValue, std::optional<std::int32_t> maxHeightValue,
                                    std::optional<std::int32_t> on)
{
    frame_.Limits().Set(minWidth, minHeight, maxWidthValue, maxHeightValue, on);
}

void SkinWindow::SetCaptionMinimumTrackSize(std::int32_t width, std::int32_t height)
{
    frame_.Limits().SetCaptionMinimum(width, height);
}

} // namespace ks
