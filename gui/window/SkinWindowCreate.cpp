// Creating a skinned window and the registration steps it shares with attaching and binding.
#include <cmath>

#include "gui/draw/StateSkin.h"
#include "gui/foundation/Fonts.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowClass.h"
#include "gui/draw/RectF32.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/window/ThreadWindows.h"
#include "gui/window/DragDropFilter.h"
#include "gui/draw/ImageInspection.h"
#include "gui/window/LibraryMode.h"
#include "gui/window/WorkArea.h"
#include "gui/window/BackgroundImage.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

constexpr std::int32_t kDefaultWidth = 420;
constexpr std::int32_t kDefaultHeight = 300;
constexpr DWORD kModalStyle = 0x920A0040;    // WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU | 0x40
constexpr DWORD kShownStyle = 0x920A0000;    // the same without 0x40
constexpr DWORD kHiddenStyle = 0x820A0000;   // and without WS_VISIBLE

// Half the difference, computed in floating point and truncated towards zero.
std::int32_t Centred(std::int32_t outer, std::int32_t inner)
{
    // 1366 wide around 420 gives 473; an inner size larger than the outer gives a negative offset,
    // so 300 around 420 gives -60.
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(outer - inner) / 2.0));
}

// The given position, else centred in the work area or on the owner.
POINT CreationPosition(HWND owner, const SkinWindowOptions& o, std::int32_t width, std::int32_t height)
{
    // Each of x and y is kept on its own when given; a missing one is centred on the work area's
    // size alone, or on the owner's rectangle.
    if (!owner)
        return POINT{o.x ? *o.x : Centred(GetWorkAreaWidth(), width), o.y ? *o.y : Centred(GetWorkAreaHeight(), height)};
    RECT host{};
    GetWindowRect(owner, &host);
    return POINT{o.x ? *o.x : host.left + Centred(host.right - host.left, width),
                 o.y ? *o.y : host.top + Centred(host.bottom - host.top, height)};
}

// The taskbar button is on unless asked off, which gives WS_EX_TOOLWINDOW instead; click-through
// and topmost are off unless asked.
DWORD CreationExStyle(const SkinWindowOptions& o, bool layered)
{
    DWORD exStyle = 0;
    if (layered) exStyle |= WS_EX_LAYERED;
    if (o.clickThrough.value_or(0)) exStyle |= WS_EX_TRANSPARENT;
    exStyle |= o.taskbarButton.value_or(1) ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (o.topmost.value_or(0)) exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

} // namespace

HWND SkinWindow::CreateSkinWindow(const SkinWindowOptions& o)
{
    // A handle that still names a live window makes creation refuse; a class left from an earlier
    // window is unregistered before the new one is registered.
    if (GetHandle() && IsWindow(GetHandle())) return nullptr;
    if (!className_.empty()) UnregisterWindowClass(className_);

    // An owner that is no longer a window is treated as absent.
    HWND owner = o.owner && IsWindow(*o.owner) ? *o.owner : nullptr;
    hosting_.SetHost(owner);
    // The look is applied first, since its layered setting decides the first-size wait, the
    // background fade and the extended style below.
    ApplyLook(o, Joining::Created);
    hosting_.SetHosted(false);

    const std::int32_t width = o.width.value_or(kDefaultWidth);
    const std::int32_t height = o.height.value_or(kDefaultHeight);
    const POINT at = CreationPosition(owner, o, width, height);
    const std::int32_t x = at.x, y = at.y;

    composition_.SetCanvasSize(width, height);
    show_.SetFirstShowPending(true);
    Name(std::string("0"));

    const std::int32_t show = o.show.value_or(1);
    modalRun_.SetModal(o.modal.value_or(0) != 0);
    events_.SetOnCreated(o.onCreated);
    modalRun_.SetWindowsEnabled(false);
    if (!composition_.Layered()) show_.SetAwaitingFirstSize(true);
    FadeBackgroundIntoColour(true);
    SetBackgroundImageBytes(background_.ImageBytes());
    hosting_.SetAttachedToHost(owner && o.moveWithOwner.value_or(0) != 0);

    const std::shared_ptr<StateSkin> givenSkin = o.skin ? o.skin : std::make_shared<StateSkin>();
    const std::int32_t givenSkinMode = givenSkin->GetMode();
    // Without a skin mode, the border is 2 wide with a frame and 0 without.
    border_.SetWidth(givenSkinMode != 0 ? givenSkin->GetBorderWidth() : (border_.Enabled() ? 2 : 0));

    const DWORD exStyle = CreationExStyle(o, composition_.Layered());
    // Registering the class reserves the window record, whose position names the class.
    RegisterCreationClass(o);

    ComponentLayout layout = LayoutAt(x, y, width, height);
    layout.skinMode = givenSkinMode;
    layout.skin = givenSkin;
    SetLayout(layout);
    SetText(o.title.value_or(std::string()));

    // For a modal window this already disables the thread's other windows, before the window
    // exists.
    const DWORD style = CreationStyle(o, show != 0);

    // A title the creation cannot carry is left out of it and becomes the window text on
    // WM_CREATE, before anything of the window reads it; any other is the creation's own, so
    // hooks and the window's first messages see it.
    const std::string title = GetText();
    HWND window = CreateWindowExA(exStyle, className_.c_str(), TitleFitsCreation(title) ? title.c_str() : "", style, x,
                                  y, width, height, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The creation counts only when the reserved record names the new window; otherwise the window
    // is destroyed and everything reserved is undone.
    const WindowRecord* own = OwnWindowRecord();
    if (!window || !own || own->windowHandle != window) {
        if (window) DestroyWindow(window);
        AbandonCreation();
        return nullptr;
    }

    // Any nonzero topmost option already set WS_EX_TOPMOST, but Topmost(1) is called only for
    // exactly 1.
    if (o.topmost.value_or(0) == 1) Topmost(1);
    LayoutCaptionButtons(caption_.ButtonSet());

    SetCreatedWindowIcons(window, o);
    AcceptFilesIfAsked(window, o);
    // For a modal window, the modal loop runs inside this call.
    RunModalIfAsked();
    return window;
}

bool SkinWindow::TitleFitsCreation(const std::string& title)
{
    // The ANSI creation takes a name whose first byte is 0xFF for a resource number.
    if (!title.empty() && static_cast<unsigned char>(title[0]) == 0xFF) return false;
    // The system keeps the lengths of the texts a creation carries in 16 bits and refuses or cuts
    // a longer title there; counted in UTF-16 units of the title as the ANSI call converts it,
    // with room to spare below that bound.
    constexpr int kCreationTitleUnits = 32000;
    // The count includes the terminating null, so "abc" gives 4 and then 3; a failed conversion
    // gives 0 and then -1, which passes.
    const int units = MultiByteToWideChar(CP_ACP, 0, title.c_str(), -1, nullptr, 0) - 1;
    return units <= kCreationTitleUnits;
}

void SkinWindow::RegisterCreationClass(const SkinWindowOptions& o)
{
    // The record is reserved now, since its position names the class; the window registers in it
    // on WM_CREATE.
    const int index = ReserveWindowRecord(*this);
    // The same procedure is registered for the class and kept as the previous window procedure.
    void* const windowProc = SystemProcThunk();
    // A given class name is used as it stands; otherwise the name comes from the record index,
    // e.g. index 3 gives "hbfcWindow_3", and both pass through LibraryWindowClassName.
    const std::string name = LibraryWindowClassName(o.className && !o.className->empty() ? *o.className
                                                                                          : "hbfcWindow_" + std::to_string(index));
    UnregisterWindowClass(name);
    std::string registered = name;
    RegisterSkinWindowClass(name, reinterpret_cast<WNDPROC>(windowProc), &registered);
    // The name actually registered is kept, as RegisterSkinWindowClass writes it back into
    // registered.
    className_ = registered;
    previousWindowProc_ = reinterpret_cast<WNDPROC>(windowProc);
    origin_ = Origin::Created;
}

DWORD SkinWindow::CreationStyle(const SkinWindowOptions& o, bool show)
{
    DWORD style = show ? kShownStyle : kHiddenStyle;
    if (modalRun_.Modal()) {
        std::vector<HWND> threadWindows;
        ListThreadTopWindows(threadWindows);
        // EnableWindow returns zero when the window was enabled before, so only windows this call
        // disabled are kept for re-enabling; windows already disabled stay so.
        for (HWND w : threadWindows)
            if (!EnableWindow(w, FALSE)) modalRun_.DisabledWindows().push_back(w);
        style = kModalStyle;
    }
    // A nonzero style option replaces even the modal style, but the thread's windows have already
    // been disabled by then.
    if (o.windowStyle.value_or(0) != 0) style = static_cast<DWORD>(*o.windowStyle);
    return style;
}

void SkinWindow::SetCreatedWindowIcons(HWND window, const SkinWindowOptions& o)
{
    ReleaseIcons();
    if (o.iconResourceName && !o.iconResourceName->empty()) {
        // An absent or zero size gives 32 and an absent type gives 1; a named icon is set only as
        // the small icon.
        const std::int32_t size = o.iconSize.value_or(0) == 0 ? 32 : *o.iconSize;
        namedIcon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), o.iconResourceName->c_str(),
                                                   static_cast<UINT>(o.iconImageType.value_or(1)), size, size, 0));
        if (namedIcon_) SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(namedIcon_));
    } else {
        programIcons_.Load();
        if (programIcons_.Small()) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcons_.Small()));
        if (programIcons_.Big()) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcons_.Big()));
    }
}

void SkinWindow::RunModalIfAsked()
{
    WindowRecord* own = OwnWindowRecord();
    if (!own) return;
    // The flag is cleared first, so a window that is not modal never counts as running a loop.
    own->modalRunning = 0;
    if (!modalRun_.Modal()) return;
    own->modalRunning = 1;
    if (!RunModalLoop()) {
        // Ended by WM_QUIT with the window still there: the run is over, so the record no longer
        // counts as a running modal loop.
        if (WindowRecord* again = OwnWindowRecord()) again->modalRunning = 0;
    }
}

void SkinWindow::ApplyLook(const SkinWindowOptions& o, Joining joining)
{
    // A bound window defaults to a hidden title, no background alpha and no dragging, is never
    // layered, and returns before the icon rectangle, effects and icon image are taken.
    const bool bound = joining == Joining::Bound;
    closeAllowed_ = false;
    modalRun_.SetClosedFromLoop(false);
    frame_.SetDragMargin(o.frameDragMargin.value_or(3));
    // A double-click height of 0 or none becomes -1.
    caption_.SetDoubleClickHeight(o.doubleClickHeight.value_or(0) == 0 ? -1 : *o.doubleClickHeight);
    border_.SetInnerColor(o.innerBorderColor.value_or(0));
    border_.SetInnerAlpha(o.innerBorderAlpha.value_or(0));
    caption_.SetButtonSet(o.captionButtons.value_or(0));
    border_.SetCornerSize(o.frameCornerSize.value_or(0));
    const std::int32_t givenBorderAlpha = o.borderAlpha.value_or(0);
    // A border alpha of 0 means 255, except when attaching, where 0 is kept.
    border_.SetAlpha(givenBorderAlpha == 0 && joining != Joining::Attached ? 255 : givenBorderAlpha);
    caption_.SetTitleVisible(o.titleVisible.value_or(bound ? 0 : 1) != 0);
    composition_.SetLayered(!bound && o.layered.value_or(1) != 0);
    TakeBackgroundImage(o.backgroundImage, o.imagePlacement);
    background_.SetColor(o.backgroundColor.value_or(-1));
    background_.SetAlpha(o.backgroundAlpha.value_or(bound ? 0 : 255));
    frame_.SetDraggable(o.draggable.value_or(bound ? 0 : 1) != 0);
    frame_.SetSizable(o.resizable.value_or(0) != 0);
    border_.SetColor(o.borderColor.value_or(0));
    border_.SetEnabled(o.frame.value_or(0) != 0);
    border_.SetRounded(o.roundedFrame.value_or(0) != 0);
    border_.SetFlush(o.flushFrame.value_or(0) != 0);
    caption_.SetButtonStyle(o.captionButtonStyle.value_or(0));
    if (bound) return;
    caption_.IconRect() = o.iconRect.value_or(RectF32{});
    effects_.SetOpenEffect(o.openEffect.value_or(0));
    effects_.SetCloseEffect(o.closeEffect.value_or(0));
    caption_.SetIconBytes(o.iconImage.value_or(ImageBytes()));
}

void SkinWindow::AcceptFilesIfAsked(HWND window, const SkinWindowOptions& o)
{
    // Only an option of exactly 1 turns file dropping on.
    if (o.acceptFiles.value_or(0) != 1) return;
    DragAcceptFiles(window, TRUE);
    AllowDragDropMessages(window);
}

// Undoes the creation's steps: the record, the windows disabled for a modal run, the class and the
// handle.
void SkinWindow::AbandonCreation()
{
    ReleaseWindowRecord(*this);
    EnableWindowsDisabledForModal();
    if (!className_.empty()) UnregisterWindowClass(className_);
    className_.clear();
    previousWindowProc_ = nullptr;
    origin_ = Origin::None;
    SetHandle(nullptr);
}

// The skin copy is read before the handle is set. If RegisterWithLibrary answers 0, the method
// stops with the handle already set.
void SkinWindow::AttachHandle(HWND window)
{
    std::shared_ptr<StateSkin> skinCopy;
    const std::int32_t mode = ComponentShadow(*this, &skinCopy);
    SetHandle(window);
    if (RegisterWithLibrary(window) == 0) return;
    SetPropA(window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc_));
    if (composition_.Layered()) SetPropInt(window, kPropLayered, 1);
    ApplyBorderProperties(window, 5);
    // A shadow window is created only when the window is not layered and the shadow mode is
    // nonzero.
    if (!composition_.Layered() && mode != 0) CreateShadowWindow(window, &SkinSlot(), 0);

    RECT rect{};
    GetWindowRect(window, &rect);
    const std::int32_t width = Width();
    const std::int32_t height = Height();
    if (hosting_.Host() && hosting_.AttachedToHost()) AttachToHost(window, rect.left, rect.top, width, height, true);

    ComponentLayout layout;
    // The layout origin is the host's top-left corner when the window moves with its host, else
    // the window's own.
    if (hosting_.Host() && hosting_.AttachedToHost()) {
        RECT host{};
        GetWindowRect(hosting_.Host(), &host);
        layout.originX = host.left;
        layout.originY = host.top;
    } else {
        layout.originX = rect.left;
        layout.originY = rect.top;
    }
    SetLayout(layout);

    ApplyDefaultTitleFont();
    // A layered window with a rounded frame gets a corner size of 8, replacing the 5 written at
    // 809.
    if (composition_.Layered() && border_.Enabled() && border_.Rounded()) SetPropInt(window, kPropCornerSize, 8);
    MeasureCaption();
    composition_.SetRecomposePending(true);
    if (!composition_.Layered()) show_.SetAwaitingFirstSize(false);
    SkinWindowOnPaint();
}

// With a frame, the property stores the border width less one and a rounded frame takes the given
// corner; without a frame, it stores the full width and the skin's corner radius, or 0 without a
// skin. A zero width writes nothing, but the round region is applied in every case.
void SkinWindow::ApplyBorderProperties(HWND window, std::int32_t roundedCorner)
{
    if (border_.Width() > 0) {
        if (border_.Enabled()) {
            SetPropInt(window, kPropBorderWidth, border_.Width() - 1);
            if (border_.Rounded()) SetPropInt(window, kPropCornerSize, roundedCorner);
        } else {
            SetPropInt(window, kPropBorderWidth, border_.Width());
            SetPropInt(window, kPropCornerSize, GetSkin() ? GetSkin()->GetCornerRadius() : 0);
        }
    }
    ApplyRoundRegion();
}

void SkinWindow::ApplyDefaultTitleFont()
{
    // The first font is taken when installed; otherwise the second, with the fourth argument set
    // to 1.
    if (IsFontInstalled("微软雅黑"))
        TitleFont(std::string("微软雅黑"), 0xFFFFFF, 13, 0, 1, 0x808080);
    else
        TitleFont(std::string("宋体"), 0xFFFFFF, 13, 1, 1, 0x808080);
    background_.Layers().clear();
    composition_.SetRecomposePending(true);
}

void SkinWindow::AttachToHost(HWND window, std::int32_t offsetX, std::int32_t offsetY, std::int32_t width,
                              std::int32_t height, bool moveNow)
{
    RECT host{};
    GetWindowRect(hosting_.Host(), &host);
    // A managed host with a registry index keeps the window in its own list of attached windows; a
    // host with a host registry index is told by message instead; any other host ends the
    // attachment.
    if (GetPropInt(hosting_.Host(), kPropManaged) == 1 && GetPropInt(hosting_.Host(), kPropRegistryIndex) > 0) {
        WindowRecord* hostRecord = FindWindowRecord(hosting_.Host());
        if (!hostRecord) return;
        int k = FindAttachedWindow(hosting_.Host());
        // The index is 1-based, and 0 means no slot yet, so a new slot is appended and its
        // position used.
        if (k == 0) {
            hostRecord->attachedWindows.push_back({});
            k = static_cast<int>(hostRecord->attachedWindows.size());
        }
        hostRecord->attachedWindows[static_cast<std::size_t>(k - 1)] = {window, 0, offsetX, offsetY};
        hosting_.SetAttachIndex(k);
        if (moveNow) MoveWindow(window, host.left + offsetX, host.top + offsetY, width, height, FALSE);
    } else if (GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0) {
        // Offsets are packed into one word: x 10 and y 20 give 0x0014000A, and a negative x is
        // kept to 16 bits.
        SendMessageA(hosting_.Host(), kHostWindowAttached, static_cast<WPARAM>((offsetY << 16) | (offsetX & 0xFFFF)),
                     reinterpret_cast<LPARAM>(window));
    } else {
        hosting_.SetAttachedToHost(false);
    }
}

void SkinWindow::TakeBackgroundImage(const std::optional<ImageBytes>& bytes, std::optional<std::int32_t> placement)
{
    background_.SetImageBytes(bytes.value_or(ImageBytes()));
    background_.SetNineGrid(false);
    if (!background_.ImageBytes().empty()) {
        // The image is drawn as a nine-grid when it carries colour-key marks; an empty image
        // always gets placement 0.
        background_.SetNineGrid(HasColorKeyMarks(background_.ImageBytes()));
        if (background_.NineGrid()) background_.Skin().SetImagesNineGrid(background_.ImageBytes());
        background_.SetPlacement(placement.value_or(0));
    } else {
        background_.SetPlacement(0);
    }
}

void SkinWindow::FadeBackgroundIntoColour(bool towardsRight)
{
    // Only a non-empty image with placement 0 or 1 that is not a nine-grid, in a window that is
    // not layered, is faded.
    if (background_.ImageBytes().empty() || (background_.Placement() != 0 && background_.Placement() != 1) || background_.NineGrid() || composition_.Layered()) return;
    background_.SetColor(static_cast<std::int32_t>(AverageImageColor(background_.ImageBytes())));
    background_.SetAlpha(255);
    ImageBytes faded = FadeImageEdges(background_.ImageBytes(), std::nullopt, static_cast<std::uint32_t>(background_.Color()),
                                      towardsRight);
    // The image's average colour becomes the opaque background colour, and the faded image
    // replaces the original only when fading produced one.
    if (!faded.empty()) background_.SetImageBytes(std::move(faded));
}

void SkinWindow::ReleaseIcons()
{
    programIcons_.Release();
    // The named icon is destroyed here and its pointer cleared, so a second release does nothing.
    if (namedIcon_) DestroyIcon(namedIcon_);
    namedIcon_ = nullptr;
}

} // namespace ks
