// Geometry, visibility, title, topmost state, title font and background image storage of a
// skinned window: the Component property methods acting on the real window.
#include <algorithm>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Image.h"
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/Fonts.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/ChildWindowClip.h"
#include "gui/draw/Graphics.h"
#include "gui/window/WindowLongs.h"
#include "gui/window/WindowQueries.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {
// Lowest height that Height and ApplyBounds accept; smaller requests are raised to it.
constexpr std::int32_t kMinimumHeight = 30;

// Screen rectangle of the window, left all zero when GetWindowRect fails.
RECT CurrentWindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}
} // namespace

// All four bounds are always filled; the origin fields are set only when an origin is given.
ComponentLayout SkinWindow::LayoutAt(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                     std::optional<POINT> origin)
{
    ComponentLayout layout;
    if (origin) {
        layout.originX = origin->x;
        layout.originY = origin->y;
    }
    layout.left = left;
    layout.top = top;
    layout.width = width;
    layout.height = height;
    return layout;
}

// Only the given coordinates go into the layout, then ApplyBounds() with no arguments moves the
// window from the local bounds. At least one of x and y must be given: the result is x when
// present, otherwise y.
std::int32_t SkinWindow::MoveTo(std::optional<std::int32_t> x, std::optional<std::int32_t> y)
{
    ComponentLayout layout;
    layout.left = x;
    layout.top = y;
    SetLayout(layout);
    ApplyBounds();
    return x ? *x : *y;
}

// Keeps the current screen top-left and fills an absent dimension from the current size. For
// example, a 300×200 window at (40,40) given w=500 becomes MoveWindow(40, 40, 500, 200).
void SkinWindow::ResizeTo(std::optional<std::int32_t> w, std::optional<std::int32_t> h)
{
    const RECT rect = CurrentWindowRect(GetHandle());
    ComponentLayout layout;
    layout.width = w;
    layout.height = h;
    SetLayout(layout);
    MoveWindow(GetHandle(), rect.left, rect.top, w.value_or(rect.right - rect.left), h.value_or(rect.bottom - rect.top),
               TRUE);
}

std::int32_t SkinWindow::Left(std::optional<std::int32_t> value)
{
    return value ? MoveTo(value, std::nullopt) : GetLocalBounds().left;
}

std::int32_t SkinWindow::Top(std::optional<std::int32_t> value)
{
    return value ? MoveTo(std::nullopt, value) : GetLocalBounds().top;
}

// The getter reads the real window rectangle, not the layout. Set values below the minimum track
// width are raised: with a minimum of 120, a request of 80 applies and returns 120.
std::int32_t SkinWindow::Width(std::optional<std::int32_t> value)
{
    if (!value) {
        const RECT rect = CurrentWindowRect(GetHandle());
        return rect.right - rect.left;
    }
    const std::int32_t w = std::max(*value, static_cast<std::int32_t>(frame_.Limits().MinimumTrackSize().cx));
    ResizeTo(w, std::nullopt);
    return w;
}

std::int32_t SkinWindow::Height(std::optional<std::int32_t> value)
{
    if (!value) {
        const RECT rect = CurrentWindowRect(GetHandle());
        return rect.bottom - rect.top;
    }
    const std::int32_t h = std::max(*value, kMinimumHeight);
    ResizeTo(std::nullopt, h);
    return h;
}

// The skin-state property changes only when a focus frame exists: 1 selects the disabled skin and
// any other value the active one. Only 0 enables the real window.
std::int32_t SkinWindow::Disabled(std::optional<std::int32_t> value)
{
    if (!value) return GetDisabledFlag();
    if (!GetHandle()) return 0;
    SetDisabledFlag(*value);
    if (HasFocusFrame(RegisteredWindowIndex(), 0)) SetPropInt(GetHandle(), kPropSkinState, *value == 1 ? kWindowSkinDisabled : kWindowSkinActive);
    EnableWindow(GetHandle(), *value == 0 ? TRUE : FALSE);
    return *value;
}

// Hosted windows record a hide made here, so AfterFirstShow leaves them hidden when the host is
// shown again.
std::int32_t SkinWindow::Visible(std::optional<std::int32_t> value)
{
    if (!value) return IsWindowVisible(GetHandle()) ? 1 : 0;
    if (!GetHandle()) return 0;
    const bool show = *value != 0;
    SetVisibleFlag(*value);
    if (hosting_.Hosted()) SetPropInt(GetHandle(), kPropHiddenByVisible, show ? 0 : 1);
    // ShowWindow returns the previous visibility, so ShowWindowAsync is also issued whenever the
    // window was hidden before the call.
    if (!ShowWindow(GetHandle(), show ? SW_SHOWNA : SW_HIDE)) ShowWindowAsync(GetHandle(), show ? 1 : 0);
    if (!composition_.Layered()) {
        std::shared_ptr<StateSkin> skinCopy;
        ComponentShadow(*this, &skinCopy);
        if (skinCopy && skinCopy->GetMode() == 1) SyncShadowWindow(GetHandle(), 0);
    }
    return *value;
}

// send defaults to 1; with send 0 only the stored text changes and the real window keeps its old
// caption.
std::string SkinWindow::SkinWindowTitle(std::optional<std::string> value, std::optional<std::int32_t> send)
{
    if (!value) return GetText();
    SetText(*value);
    if (send.value_or(1) != 0) SendMessageA(GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value->c_str()));
    return *value;
}

// Starts from the local bounds, or from a child window's rectangle in its parent, and keeps those
// values for absent arguments. A width at or below the minimum track width becomes that minimum,
// and a height at or below 30 becomes 30.
std::int32_t SkinWindow::ApplyBounds(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                     std::optional<std::int32_t> width, std::optional<std::int32_t> height)
{
    if (!GetHandle() || !IsWindow(GetHandle())) return 0;
    RECT r = GetLocalBounds();
    if (GetParent(GetHandle())) r = WindowRectInParent(GetHandle());
    const std::int32_t nx = x.value_or(r.left);
    const std::int32_t ny = y.value_or(r.top);
    std::int32_t w = width.value_or(r.right - r.left);
    std::int32_t h = height.value_or(r.bottom - r.top);
    if (frame_.Limits().MinimumTrackSize().cx >= w) w = frame_.Limits().MinimumTrackSize().cx;
    if (h <= kMinimumHeight) h = kMinimumHeight;

    SetLayout(LayoutAt(nx, ny, w, h, POINT{r.left, r.top}));
    if (GetPropInt(GetHandle(), kPropLayered) == 0) composition_.SetRecomposePending(true);

    // For an attached window, nx and ny are offsets from the host's top-left: a host at (200,100)
    // with nx=10 and ny=20 places the window at (210,120). AttachIndex is 1-based, and the host's
    // stored offsets are updated only while it is in range.
    if (hosting_.Host() && hosting_.AttachedToHost()) {
        if (GetPropInt(hosting_.Host(), kPropManaged) == 1 && hosting_.AttachIndex() >= 1) {
            WindowRecord* host = FindWindowRecord(hosting_.Host());
            if (host && hosting_.AttachIndex() <= static_cast<int>(host->attachedWindows.size())) {
                AttachedWindowEntry& entry = host->attachedWindows[static_cast<std::size_t>(hosting_.AttachIndex() - 1)];
                entry.offsetX = nx;
                entry.offsetY = ny;
            }
        }
        const RECT hostRect = CurrentWindowRect(hosting_.Host());
        return MoveWindow(GetHandle(), hostRect.left + nx, hostRect.top + ny, w, h, TRUE);
    }
    return MoveWindow(GetHandle(), nx, ny, w, h, TRUE);
}

std::int32_t SkinWindow::Topmost(std::optional<std::int32_t> value)
{
    // Hosted windows have no topmost state; both get and set return 0.
    if (hosting_.Hosted()) return 0;
    const LONG exStyle = GetWindowLongByKind(GetHandle(), kLongExStyle);
    if (!value) return (exStyle & WS_EX_TOPMOST) != 0 ? 1 : 0;
    const bool on = *value != 0;
    SetWindowLongByKind(GetHandle(), on ? (exStyle | WS_EX_TOPMOST) : (exStyle & ~WS_EX_TOPMOST), kLongExStyle);
    // The system keeps the topmost bit with the z-order: leaving the topmost band takes its own step.
    if (!on) SetWindowPos(GetHandle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // Clearing topmost sends the window to the bottom of the z-order; in both cases it is then
    // shown without activation and brought to the foreground.
    SetWindowPos(GetHandle(), on ? HWND_TOPMOST : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    ShowWindowAsync(GetHandle(), SW_SHOWNA);
    SetForegroundWindow(GetHandle());
    return *value;
}

void SkinWindow::TitleFont(std::optional<std::string> face, std::optional<std::int32_t> color,
                           std::optional<std::int32_t> size, std::optional<std::int32_t> style,
                           std::optional<std::int32_t> glow, std::optional<std::int32_t> glowColor,
                           std::optional<std::int32_t> glowRadius, std::int32_t redraw)
{
    caption_.SetTitleStyle(face, color, size, style, glow, glowColor, glowRadius);
    // The title is drawn again at once over the saved background under it, and shown.
    if (redraw != 0 && GetWindowIndex(GetHandle()) >= 1) DrawTitleText(nullptr, false);
}

// Empty bytes drop the image DC but keep the recorded image size. Bytes that fail to decode return
// early and keep the previous DC.
void SkinWindow::SetBackgroundImageBytes(const ImageBytes& bytes)
{
    if (bytes.empty()) {
        backgroundImageDc_.Reset();
        return;
    }
    Image image;
    if (image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return;
    UINT w = 0, h = 0;
    GdipGetImageWidth(image.GetHandle(), &w);
    GdipGetImageHeight(image.GetHandle(), &h);
    // The memory DC matches the image's natural size, and the image is drawn at the background's
    // offsets. If no Graphics can be made, the DC stays blank while the size is still recorded;
    // GpGraphicsOwner releases the Graphics at scope end.
    HDC dc = CreateMemoryDc(static_cast<int>(w), static_cast<int>(h));
    if (!dc) return;
    backgroundImageDc_.Reset(dc);  // an earlier one is not kept twice
    background_.SetImageSize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    Gdiplus::GpGraphics* made = nullptr;
    if (GdipCreateFromHDC(dc, &made) == Gdiplus::Ok) {
        const GpGraphicsOwner graphics(made);
        GdipDrawImageRectI(graphics.Get(), image.GetHandle(), background_.ImageOffsetX(), background_.ImageOffsetY(),
                           static_cast<INT>(w), static_cast<INT>(h));
    }
}

} // namespace ks
