// The caption bar of a skinned window: a button bar in the window's top-right corner with the
// buttons "换肤", "菜单", "最小化", "最大化" and "关闭" cut from one of two face strips. A click
// calls the user's handler of that button or, unless the handler says otherwise, does the
// window command of the button.
#include "gui/draw/Callbacks.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

// The bits of the caption button set.
constexpr std::int32_t kCaptionClose = 1, kCaptionMaximize = 2, kCaptionMinimize = 4, kCaptionMenu = 8,
                       kCaptionSkin = 16;

// These texts are the buttons' tips and also their identity: OnCaptionButtonClick dispatches on
// the tip text of the clicked button.
constexpr const char* kTextSkin = "换肤";
constexpr const char* kTextMenu = "菜单";
constexpr const char* kTextMinimize = "最小化";
constexpr const char* kTextMaximize = "最大化";
constexpr const char* kTextRestore = "还原";
constexpr const char* kTextClose = "关闭";

// Frames of one button: normal, hot, pressed and (face 0 only) disabled.
struct CaptionFaces {
    std::int32_t normal, hot, pressed;
    // Absent in style 1, where buttons have no disabled frame.
    std::optional<std::int32_t> disabled;
};

// The faces of a button in the two caption styles.
struct CaptionButtonFaces {
    std::int32_t bit;
    const char* text;
    CaptionFaces style0, style1;
};

// In the order the buttons stand in the bar, left to right.
constexpr CaptionButtonFaces kCaptionButtons[] = {
    {kCaptionSkin, kTextSkin, {6, 7, 8, 9}, {16, 17, 18, std::nullopt}},
    {kCaptionMenu, kTextMenu, {11, 12, 13, 14}, {13, 14, 15, std::nullopt}},
    {kCaptionMinimize, kTextMinimize, {15, 16, 17, 18}, {10, 11, 12, std::nullopt}},
    {kCaptionMaximize, kTextMaximize, {19, 20, 21, 22}, {4, 5, 6, std::nullopt}},
    {kCaptionClose, kTextClose, {27, 28, 29, 30}, {1, 2, 3, std::nullopt}},
};
// Indexed by the button style. ShowMaximizeFaces swaps between these two for the maximize button.
constexpr CaptionFaces kRestoreFaces[2] = {{23, 24, 25, 26}, {7, 8, 9, std::nullopt}};
constexpr CaptionFaces kMaximizeFaces[2] = {{19, 20, 21, 22}, {4, 5, 6, std::nullopt}};

// Skin image numbers of the two face strips.
constexpr int kCaptionStrip0 = 14, kCaptionStrip1 = 15;
constexpr COLORREF kStrip0Key = 0x7F007F;
constexpr std::int32_t kButtonWidth = 28, kBarHeight = 21, kMinimumTrackHeight = 30;

// Any style other than 0 or 1 gives a close button of width 0.
std::int32_t CloseButtonWidth(std::int32_t style) { return style == 0 ? 42 : style == 1 ? 39 : 0; }

} // namespace

// Style 0 with close, maximize and minimize gives 42 + 28 + 28 = 98.
std::int32_t SkinWindow::CaptionBarWidth(std::int32_t buttonSet) const
{
    std::int32_t width = (buttonSet & kCaptionClose) ? CloseButtonWidth(caption_.ButtonStyle()) : 0;
    for (std::int32_t bit : {kCaptionMaximize, kCaptionMinimize, kCaptionMenu, kCaptionSkin})
        if (buttonSet & bit) width += kButtonWidth;
    return width;
}

// Rebuilds the button bar for the given set. The old bar is destroyed first, and a width of 0
// returns before the callback and minimum size are set. The bar sits at the top right inside the
// border; its buttons follow the table order, and the maximize button's position is recorded for
// later face swaps.
void SkinWindow::LayoutCaptionButtons(std::int32_t buttonSet)
{
    if (caption_.Bar().HasHandle()) caption_.Bar().SendDestroy();
    const std::int32_t width = CaptionBarWidth(buttonSet);
    if (width == 0) return;
    RECT client{};
    GetClientRect(GetHandle(), &client);
    const std::int32_t style = caption_.ButtonStyle();
    if (style == 0)
        caption_.Frames().LoadStrip(SkinImage(kCaptionStrip0), kStrip0Key);
    else if (style == 1)
        caption_.Frames().LoadStrip(SkinImage(kCaptionStrip1));

    if (style == 0 || style == 1) {
        ButtonBarOptions options;
        // With client.right=500, width 98 and border 2: x = 406.
        options.x = client.right - width - border_.Width() + 2;
        options.y = border_.Width() - (style == 0 ? 2 : 3);
        options.width = width;
        options.height = kBarHeight;
        // Buttons are only added when Create returns a positive value.
        if (caption_.Bar().Create(GetHandle(), caption_.Frames(), options) > 0) {
            for (const CaptionButtonFaces& b : kCaptionButtons) {
                if (!(buttonSet & b.bit)) continue;
                const CaptionFaces& faces = style == 0 ? b.style0 : b.style1;
                ButtonBarButton button;
                button.normalFrame = faces.normal;
                button.hotFrame = faces.hot;
                button.pressedFrame = faces.pressed;
                button.disabledFrame = faces.disabled;
                button.tipText = b.text;
                const std::int32_t position = caption_.Bar().AddButton(button);
                if (b.bit == kCaptionMaximize) caption_.SetMaximizeButtonIndex(position);
            }
        }
    }
    caption_.Frames().Clear();
    caption_.Bar().SetClickCallback(reinterpret_cast<ButtonBarClickProc>(CaptionClickThunk()));
    if (caption_.Bar().HasHandle()) caption_.Bar().TopListMembership(true, true);
    // The window cannot be tracked narrower than the bar plus both borders, nor lower than 30.
    SetCaptionMinimumTrackSize(width + 2 * border_.Width(), kMinimumTrackHeight);
}

void* SkinWindow::CaptionClickThunk() { return GetWindowMethodThunk(1, 3); }

// Called through the bar's click callback. Windows without a registry index are ignored and get 0;
// otherwise the result is 1. Close, minimize, maximize and restore run their default command only
// if defaults are on and no handler answers non-zero. Skin and menu have no default command and
// only call their handler.
std::int32_t SkinWindow::OnCaptionButtonClick(std::int32_t window, std::int32_t controlId, std::int32_t index)
{
    const HWND handle = reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
    if (GetPropInt(handle, kPropRegistryIndex) < 1) return 0;
    const std::string text = caption_.Bar().GetTipText(index);
    // A handler answering non-zero takes the place of the button's own command.
    auto handled = [&](const void* handler, std::initializer_list<std::int32_t> values) {
        return handler && CallWithArguments(handler, values) != 0;
    };
    if (text == kTextClose) {
        if (!caption_.DefaultsOff() && !handled(reinterpret_cast<const void*>(events_.OnCloseClick()), {window})) PostClose();
    } else if (text == kTextMinimize) {
        if (!caption_.DefaultsOff() && !handled(reinterpret_cast<const void*>(events_.OnMinimizeClick()), {window})) MinimizeWindow();
    } else if (text == kTextMaximize) {
        // Clicks record the index so the face swap hits this button.
        caption_.SetMaximizeButtonIndex(index);
        if (!caption_.DefaultsOff() && !handled(reinterpret_cast<const void*>(events_.OnMaximizeClick()), {window, 1}))
            MaximizeWindow();
    } else if (text == kTextRestore) {
        caption_.SetMaximizeButtonIndex(index);
        if (!caption_.DefaultsOff() && !handled(reinterpret_cast<const void*>(events_.OnMaximizeClick()), {window, 0}))
            RestoreWindow();
    } else if (text == kTextSkin) {
        if (const WindowHandleProc skin = events_.OnSkinClick()) skin(window);
    } else if (text == kTextMenu) {
        if (const WindowHandleProc menu = events_.OnMenuClick()) menu(window);
    }
    return 1;
}

void SkinWindow::CaptionButtonFlags(std::optional<std::int32_t> buttonSet, std::optional<std::int32_t> style)
{
    if (style) caption_.SetButtonStyle(*style);
    if (buttonSet) LayoutCaptionButtons(*buttonSet);
    // Called after both optional changes are applied.
    FirstPaintAfterShow();
}

void SkinWindow::RefreshCaptionBar(std::int32_t buttonSet, std::optional<std::int32_t> style)
{
    caption_.Frames().Clear();
    if (style) caption_.SetButtonStyle(*style);
    if (caption_.Bar().HasHandle()) caption_.Bar().SendDestroy();
    LayoutCaptionButtons(buttonSet);
}

void SkinWindow::SetCaptionHandlers(WindowHandleProc menu, WindowHandleProc skin, WindowHandleProc minimize,
                                    MaximizeClickProc maximize, WindowHandleProc close)
{
    events_.SetCaptionHandlers(menu, skin, minimize, maximize, close);
}

RECT SkinWindow::GetCaptionBarBounds() const
{
    // An unregistered window or one without a bar yields an empty rectangle.
    if (GetPropInt(GetHandle(), kPropRegistryIndex) < 1 || !caption_.Bar().HasHandle()) return RECT{0, 0, 0, 0};
    return caption_.Bar().GetBounds();
}

void SkinWindow::PlaceCaptionBar(std::int32_t clientWidth)
{
    if (!caption_.Bar().HasHandle() || (caption_.ButtonStyle() != 0 && caption_.ButtonStyle() != 1)) return;
    const std::int32_t b = border_.Width();
    // With border 2 in style 0, the bar sits flush at clientWidth minus its width, at y=0. With no
    // border in style 1, y becomes -1.
    const std::int32_t x = clientWidth - caption_.Bar().Width() - b + (b > 0 ? 2 : 0);
    const std::int32_t y = caption_.ButtonStyle() == 0 ? b - (b > 0 ? 2 : 0) : b - (b > 0 ? 3 : 1);
    caption_.Bar().MoveResizeControl(x, y, std::nullopt, std::nullopt, 0, 0);
}

// Swapping faces also swaps the tip text, so the next click on this button dispatches as restore
// or maximize.
void SkinWindow::ShowMaximizeFaces(bool restore)
{
    if (!caption_.Bar().HasHandle() || (caption_.ButtonStyle() != 0 && caption_.ButtonStyle() != 1)) return;
    const CaptionFaces& faces = (restore ? kRestoreFaces : kMaximizeFaces)[caption_.ButtonStyle()];
    caption_.Bar().SetButton(caption_.MaximizeButtonIndex(), faces.normal, faces.hot, faces.pressed, faces.disabled, std::nullopt,
                         std::string(restore ? kTextRestore : kTextMaximize), composition_.Layered());
}

} // namespace ks
