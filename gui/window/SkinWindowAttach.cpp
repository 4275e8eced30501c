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
    return GetPropInt(window, kPropHostRegistryIndex) > 0 || GetPropInt(window, kPropRegistryIndex) > 0;
}

std::int32_t OrMinusOne(std::optional<std::int32_t> value) { return value.value_or(0) == 0 ? -1 : *value; }

} // namespace

HWND SkinWindow::SkinWindowAttachForm(HWND window, const SkinWindowAttachOptions& o)
{
    if (!window || !IsWindow(window) || AlreadyRegistered(window)) return nullptr;
    if (windowHandle && IsWindow(windowHandle)) return nullptr;

    if (!className.empty()) UnregisterWindowClass(className);
    className.clear();
    closeAllowed = 0;
    frameDragMargin = o.frameDragMargin.value_or(3);
    captionDblClickHeight = OrMinusOne(o.doubleClickHeight);
    innerBorderColor = o.innerBorderColor.value_or(0);
    innerBorderAlpha = o.innerBorderAlpha.value_or(0);
    captionButtonSet = o.captionButtons.value_or(0);
    iconRect = o.iconRect.value_or(RectF32{});
    frameCornerSize = o.frameCornerSize.value_or(0);
    borderAlpha = o.borderAlpha.value_or(0);
    closedFromModalLoop = 0;
    hosted = 0;

    const HWND parent = GetParent(window);
    RECT r{};
    if (parent)
        r = WindowRectInParent(window);
    else
        GetWindowRect(window, &r);
    const std::int32_t x = r.left, y = r.top;
    const std::int32_t layoutWidth = r.right - r.left + 1, layoutHeight = r.bottom - r.top + 1;
    canvasWidth = r.right - r.left;
    canvasHeight = r.bottom - r.top;
    firstShowPending = 1;
    titleVisible = o.titleVisible.value_or(1);
    Name(std::string("0"));

    TakeBackgroundImage(o.backgroundImage, o.imagePlacement);
    backgroundColor = o.backgroundColor.value_or(-1);
    backgroundAlpha = o.backgroundAlpha.value_or(255);
    draggable = o.draggable.value_or(1);
    sizable = o.resizable.value_or(0);
    borderColor = o.borderColor.value_or(0);

    layered = o.layered.value_or(1);
    if (layered == 1) MakeBorderless(window);

    hostWindow = o.host.value_or(nullptr);
    closeEffect = o.closeEffect.value_or(0);
    openEffect = o.openEffect.value_or(0);
    frameEnabled = o.frame.value_or(0);
    frameFlush = o.flushFrame.value_or(0);
    iconBytes = o.iconImage.value_or(ImageBytes());
    captionButtonStyle = o.captionButtonStyle.value_or(0);
    if (!layered && !parent) awaitingFirstSize = 1;

    FadeBackgroundIntoColour(backgroundImageMode != 1);
    SetBackgroundImageBytes(backgroundImageBytes);
    attachedToHost = hostWindow ? o.moveWithHost.value_or(0) : 0;
    roundedFrame = o.roundedFrame.value_or(0);

    const std::shared_ptr<StateSkin> givenSkin = o.skin ? o.skin : std::make_shared<StateSkin>();
    const std::int32_t givenSkinMode = givenSkin->GetMode();
    const std::int32_t frameArgument = o.frame.value_or(0);
    if (givenSkinMode != 0) {
        borderWidth = givenSkin->GetBorderWidth() - 1;
        if (!layered) borderWidth = (frameFlush == 1 || frameArgument == 1) ? 2 : 0;
    } else if (frameArgument != 0) {
        borderWidth = frameFlush ? 2 : (layered ? 3 : 2);
    } else {
        borderWidth = 0;
    }
    ComponentLayout skinLayout;  // the component skin first: the shadow window links to it
    skinLayout.skinMode = givenSkinMode;
    skinLayout.skin = givenSkin;
    SetLayout(skinLayout);
    ApplyBorderProperties(window, frameCornerSize);

    if (!layered && givenSkinMode != 0) CreateShadowWindow(window, &skin, IsWindowVisible(window) ? 1 : 0);
    if (layered) AddLayeredStyle(window, o.clickThrough.value_or(0) != 0);
    SetPropInt(window, kPropLayered, layered ? 1 : 0);

    SetHandle(window);
    if (RegisterWithLibrary(window) == 0) return nullptr;
    SetText(GetWindowTitle(window));
    if (hostWindow && attachedToHost) AttachToHost(window, x, y, layoutWidth, layoutHeight, false);

    SetLayout(LayoutAt(x, y, layoutWidth, layoutHeight, POINT{x, y}));
    SetWindowLongByKind(window, (GetWindowLongByKind(window, kLongStyle) | WS_SYSMENU) & ~WS_CLIPCHILDREN, kLongStyle);

    ApplyDefaultTitleFont();
    MeasureCaption();
    if (layered && frameEnabled && roundedFrame) SetPropInt(window, kPropCornerSize, 8);

    SubclassWindow(window);
    LayoutCaptionButtons(captionButtonSet);
    if (layered) SkinWindowOnPaint();
    if (hostWindow && attachedToHost) {
        RECT host{};
        GetWindowRect(hostWindow, &host);
        MoveWindow(window, host.left + x, host.top + y, layoutWidth, layoutHeight, FALSE);
    }
    if (o.acceptFiles.value_or(0) == 1) {
        DragAcceptFiles(window, TRUE);
        AllowDragDropMessages(window);
    }
    return window;
}

HWND SkinWindow::BindForeignWindow(HWND window, const SkinWindowBindOptions& o)
{
    if (!window || !IsWindow(window) || AlreadyRegistered(window)) return nullptr;
    if (windowHandle && IsWindow(windowHandle)) return nullptr;
    closeAllowed = 0;
    if (!className.empty()) UnregisterWindowClass(className);
    className.clear();

    titleVisible = o.titleVisible.value_or(0);
    frameDragMargin = o.frameDragMargin.value_or(3);
    captionDblClickHeight = OrMinusOne(o.doubleClickHeight);
    borderAlpha = o.borderAlpha.value_or(0) == 0 ? 255 : *o.borderAlpha;
    innerBorderColor = o.innerBorderColor.value_or(0);
    innerBorderAlpha = o.innerBorderAlpha.value_or(0);
    captionButtonSet = o.captionButtons.value_or(0);
    frameCornerSize = o.frameCornerSize.value_or(0);
    closedFromModalLoop = 0;

    const LONG style = GetWindowLongByKind(window, kLongStyle);
    HWND host = nullptr;
    if (style & WS_POPUP) {
        if (!o.parent || !IsWindow(*o.parent)) return nullptr;
        MakeChildWindow(window, *o.parent);
        host = GetAncestor(window, GA_ROOTOWNER);
        boundAsPopup = 1;
    } else {
        host = GetAncestor(window, GA_ROOTOWNER);
        boundAsPopup = 0;
        // A window that is its own root has no host to be drawn into.
        if (!host || host == window) return nullptr;
        if (style & WS_CLIPCHILDREN) SetWindowLongByKind(window, style & ~WS_CLIPCHILDREN, kLongStyle);
    }
    if (!host || host == window) return nullptr;
    hostWindow = host;

    SetPropA(window, kPropBoundHost, host);
    firstShowPending = 1;
    if (WindowRecord* hostRecord = FindWindowRecord(host)) hostRecord->boundWindows.push_back(window);

    const RECT r = WindowRectInParent(window);
    const std::int32_t layoutWidth = r.right - r.left + 1, layoutHeight = r.bottom - r.top + 1;
    canvasWidth = r.right - r.left;
    canvasHeight = r.bottom - r.top;
    Name(std::string("0"));
    hosted = 1;

    layered = 0;
    TakeBackgroundImage(o.backgroundImage, o.imagePlacement);
    backgroundColor = o.backgroundColor.value_or(-1);
    backgroundAlpha = o.backgroundAlpha.value_or(0);
    draggable = o.draggable.value_or(0);
    sizable = o.resizable.value_or(0);
    borderColor = o.borderColor.value_or(0);
    frameEnabled = o.frame.value_or(0);
    frameFlush = o.flushFrame.value_or(0);
    roundedFrame = o.roundedFrame.value_or(0);
    captionButtonStyle = o.captionButtonStyle.value_or(0);

    const std::shared_ptr<StateSkin> givenSkin = o.skin ? o.skin : std::make_shared<StateSkin>();
    const std::int32_t givenSkinMode = givenSkin->GetMode();
    borderWidth = givenSkinMode != 0 ? givenSkin->GetBorderWidth() : (frameEnabled ? 2 : 0);
    ComponentLayout skinLayout;
    skinLayout.skinMode = givenSkinMode;
    skinLayout.skin = givenSkin;
    SetLayout(skinLayout);
    ApplyBorderProperties(window, 5);
    FadeBackgroundIntoColour(true);
    SetBackgroundImageBytes(backgroundImageBytes);

    SetHandle(window);
    SetText(GetWindowTitle(window));
    SetPropInt(window, kPropBoundForeign, 1);
    ApplyDefaultTitleFont();

    if (RegisterWithLibrary(window) == 0) return nullptr;
    SetLayout(LayoutAt(r.left, r.top, layoutWidth, layoutHeight, POINT{r.left, r.top}));
    ApplyRoundRegion();
    if (GetPropInt(host, kPropHostRegistryIndex) > 0)
        SendMessageA(host, kHostWindowBound, static_cast<WPARAM>((backgroundAlpha << 16) | (backgroundColor & 0xFFFF)),
                     reinterpret_cast<LPARAM>(window));

    SubclassWindow(window);
    LayoutCaptionButtons(captionButtonSet);
    if (o.acceptFiles.value_or(0) == 1) {
        DragAcceptFiles(window, TRUE);
        AllowDragDropMessages(window);
    }
    return window;
}

} // namespace ks
