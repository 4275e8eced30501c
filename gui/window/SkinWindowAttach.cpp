// Turning an existing form into a skinned window, and binding a foreign window into a skinned host.
#include "gui/draw/StateSkin.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowClass.h"
#include "gui/draw/RectF32.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/window/DragDropFilter.h"
#include "gui/window/WindowLongs.h"
#include "gui/window/WindowQueries.h"
#include "gui/window/WindowStyles.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

// A window that carries a registry position of this library or of another component.
bool AlreadyRegistered(HWND window)
{
    // Only a value above zero counts, so a property holding 0 or a negative number leaves the
    // window free to be taken over.
    return GetPropInt(window, kPropHostRegistryIndex) > 0 || GetPropInt(window, kPropRegistryIndex) > 0;
}

} // namespace

// Turns an existing window into this skinned window. It drops an earlier class and look, takes the
// canvas and layout from the window's current rectangle, and picks the border width from the skin
// and frame options. It then sets up the shadow window or layered styles, registers and subclasses
// the window, and lays out the caption buttons. It returns the window, or nullptr if the window is
// invalid, is already registered, this object still holds a live window, or library registration
// returns 0.
HWND SkinWindow::SkinWindowAttachForm(HWND window, const SkinWindowOptions& o)
{
    if (!window || !IsWindow(window) || AlreadyRegistered(window)) return nullptr;
    // One object drives one window, so a second attach while the first handle is still a window is
    // refused.
    if (GetHandle() && IsWindow(GetHandle())) return nullptr;

    // An attached form keeps its own window class, so className_ is left empty from here on.
    if (!className_.empty()) UnregisterWindowClass(className_);
    className_.clear();
    ApplyLook(o, Joining::Attached);
    hosting_.SetHosted(false);

    const HWND parent = GetParent(window);
    RECT r{};
    // A child window's rectangle is taken relative to its parent; a top-level window's rectangle
    // is in screen coordinates.
    if (parent)
        r = WindowRectInParent(window);
    else
        GetWindowRect(window, &r);
    const std::int32_t x = r.left, y = r.top;
    // Layout sizes count both edges while the canvas uses the plain difference: a rectangle from
    // 10 to 110 gives layoutWidth 101 and a canvas width of 100.
    const std::int32_t layoutWidth = r.right - r.left + 1, layoutHeight = r.bottom - r.top + 1;
    composition_.SetCanvasSize(r.right - r.left, r.bottom - r.top);
    show_.SetFirstShowPending(true);
    Name(std::string("0"));

    if (composition_.Layered()) MakeBorderless(window);

    hosting_.SetHost(o.owner.value_or(nullptr));
    // Only an opaque top-level window waits for its first size before showing.
    if (!composition_.Layered() && !parent) show_.SetAwaitingFirstSize(true);

    // Placement 1 is the only placement that skips fading the background into the colour.
    FadeBackgroundIntoColour(background_.Placement() != 1);
    SetBackgroundImageBytes(background_.ImageBytes());
    // The window follows its owner only when an owner was given and moveWithOwner is non-zero.
    hosting_.SetAttachedToHost(hosting_.Host() && o.moveWithOwner.value_or(0) != 0);

    const std::shared_ptr<StateSkin> givenSkin = o.skin ? o.skin : std::make_shared<StateSkin>();
    const std::int32_t givenSkinMode = givenSkin->GetMode();
    const std::int32_t frameArgument = o.frame.value_or(0);
    // With a skin, the border width is the skin's width minus 1; an opaque window then overrides
    // it with 2 (flush or frame 1) or 0. Without a skin, a frame gives 2, except a non-flush
    // layered window, which gets 3. For example, a skin border of 5 on a layered window gives 4.
    if (givenSkinMode != 0) {
        border_.SetWidth(givenSkin->GetBorderWidth() - 1);
        if (!composition_.Layered()) border_.SetWidth((border_.Flush() || frameArgument == 1) ? 2 : 0);
    } else if (frameArgument != 0) {
        border_.SetWidth(border_.Flush() ? 2 : (composition_.Layered() ? 3 : 2));
    } else {
        border_.SetWidth(0);
    }
    ComponentLayout skinLayout;  // the component skin first: the shadow window links to it
    skinLayout.skinMode = givenSkinMode;
    skinLayout.skin = givenSkin;
    SetLayout(skinLayout);
    ApplyBorderProperties(window, border_.CornerSize());

    // Only an opaque skinned window gets a shadow window, created visible if the form already is.
    if (!composition_.Layered() && givenSkinMode != 0) CreateShadowWindow(window, &SkinSlot(), IsWindowVisible(window) ? 1 : 0);
    if (composition_.Layered()) AddLayeredStyle(window, o.clickThrough.value_or(0) != 0);
    SetPropInt(window, kPropLayered, composition_.Layered());

    // The handle is set before registration and before the title is read, because both act on this
    // object's window.
    SetHandle(window);
    if (RegisterWithLibrary(window) == 0) return nullptr;
    SetText(GetWindowTitle(window));
    // x and y are passed as offsets from the host.
    if (hosting_.Host() && hosting_.AttachedToHost()) AttachToHost(window, x, y, layoutWidth, layoutHeight, false);

    SetLayout(LayoutAt(x, y, layoutWidth, layoutHeight, POINT{x, y}));
    // Clearing WS_CLIPCHILDREN lets the skinned paint cover the areas of child windows too.
    SetWindowLongByKind(window, (GetWindowLongByKind(window, kLongStyle) | WS_SYSMENU) & ~WS_CLIPCHILDREN, kLongStyle);

    ApplyDefaultTitleFont();
    MeasureCaption();
    if (composition_.Layered() && border_.Enabled() && border_.Rounded()) SetPropInt(window, kPropCornerSize, 8);

    // Subclassing follows layout and caption measuring. The buttons come after it because
    // LayoutCaptionButtons reads the client rectangle of GetHandle().
    SubclassWindow(window);
    LayoutCaptionButtons(caption_.ButtonSet());
    // A layered window is painted once right away instead of waiting for a paint message.
    if (composition_.Layered()) SkinWindowOnPaint();
    if (hosting_.Host() && hosting_.AttachedToHost()) {
        RECT host{};
        GetWindowRect(hosting_.Host(), &host);
        // Converts the host-relative offset to screen coordinates: a host at (100, 50) with x=10
        // and y=20 moves the window to (110, 70), without a repaint.
        MoveWindow(window, host.left + x, host.top + y, layoutWidth, layoutHeight, FALSE);
    }
    AcceptFilesIfAsked(window, o);
    return window;
}

// Binds a window from elsewhere into a skinned host. A popup is first made a child of the given
// owner; the root owner becomes the host, which records the bound window. The skin, border,
// background and layout are then set up, the window is registered, a registered host is told about
// it, and finally the window is subclassed. It returns nullptr on an invalid or already-registered
// window, a live handle in this object, a missing owner for a popup, no distinct host, or failed
// registration.
HWND SkinWindow::BindForeignWindow(HWND window, const SkinWindowOptions& o)
{
    if (!window || !IsWindow(window) || AlreadyRegistered(window)) return nullptr;
    if (GetHandle() && IsWindow(GetHandle())) return nullptr;
    if (!className_.empty()) UnregisterWindowClass(className_);
    className_.clear();
    ApplyLook(o, Joining::Bound);

    const LONG style = GetWindowLongByKind(window, kLongStyle);
    HWND host = nullptr;
    if (style & WS_POPUP) {
        // A popup can only be bound when a live owner window is supplied.
        if (!o.owner || !IsWindow(*o.owner)) return nullptr;
        MakeChildWindow(window, *o.owner);
        host = GetAncestor(window, GA_ROOTOWNER);
        hosting_.SetBoundAsPopup(true);
    } else {
        host = GetAncestor(window, GA_ROOTOWNER);
        hosting_.SetBoundAsPopup(false);
        // A window that is its own root has no host to be drawn into.
        if (!host || host == window) return nullptr;
        if (style & WS_CLIPCHILDREN) SetWindowLongByKind(window, style & ~WS_CLIPCHILDREN, kLongStyle);
    }
    // This also covers the popup branch, where the root owner may still be the window itself.
    if (!host || host == window) return nullptr;
    hosting_.SetHost(host);

    SetPropA(window, kPropBoundHost, host);
    show_.SetFirstShowPending(true);
    // The host's record keeps the list of windows bound into it.
    if (WindowRecord* hostRecord = FindWindowRecord(host)) hostRecord->boundWindows.push_back(window);

    const RECT r = WindowRectInParent(window);
    const std::int32_t layoutWidth = r.right - r.left + 1, layoutHeight = r.bottom - r.top + 1;
    composition_.SetCanvasSize(r.right - r.left, r.bottom - r.top);
    Name(std::string("0"));
    hosting_.SetHosted(true);

    const std::shared_ptr<StateSkin> givenSkin = o.skin ? o.skin : std::make_shared<StateSkin>();
    const std::int32_t givenSkinMode = givenSkin->GetMode();
    // Unlike SkinWindowAttachForm, the skin's border width is used unreduced; without a skin an
    // enabled border gives 2.
    border_.SetWidth(givenSkinMode != 0 ? givenSkin->GetBorderWidth() : (border_.Enabled() ? 2 : 0));
    ComponentLayout skinLayout;
    skinLayout.skinMode = givenSkinMode;
    skinLayout.skin = givenSkin;
    SetLayout(skinLayout);
    // A bound window always uses corner size 5, whatever the border's own setting.
    ApplyBorderProperties(window, 5);
    FadeBackgroundIntoColour(true);
    SetBackgroundImageBytes(background_.ImageBytes());

    SetHandle(window);
    SetText(GetWindowTitle(window));
    SetPropInt(window, kPropBoundForeign, 1);
    ApplyDefaultTitleFont();

    if (RegisterWithLibrary(window) == 0) return nullptr;
    SetLayout(LayoutAt(r.left, r.top, layoutWidth, layoutHeight, POINT{r.left, r.top}));
    ApplyRoundRegion();
    // Sent only to a host registered by the other component. WPARAM packs the alpha into the high
    // word and the low 16 bits of the colour below it: alpha 200 with colour 0x123456 gives
    // 0xC83456.
    if (GetPropInt(host, kPropHostRegistryIndex) > 0)
        SendMessageA(host, kHostWindowBound, static_cast<WPARAM>((background_.Alpha() << 16) | (background_.Color() & 0xFFFF)),
                     reinterpret_cast<LPARAM>(window));

    SubclassWindow(window);
    LayoutCaptionButtons(caption_.ButtonSet());
    AcceptFilesIfAsked(window, o);
    return window;
}

} // namespace ks
