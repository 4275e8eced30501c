// Building a message box: the show (options, defaults, size and place, the window) and the
// content the new window asks for (areas, message, icon, buttons, check box, countdown).
#include <algorithm>
#include <cmath>
#include <memory>

#include "gui/draw/Graphics.h"
#include "gui/controls/SkinLabelLines.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/RectF32.h"
#include "gui/draw/ImageInspection.h"
#include "gui/window/WorkArea.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/msgbox/MessageBoxStyle.h"
#include "gui/msgbox/MessageIcons.h"
#include "gui/msgbox/SkinMessageBox.h"
#include "util/MessagePump.h"

namespace ks {

namespace {

constexpr float kEpsilon = 0.0000001f;
constexpr std::int32_t kIconBoxHeight = 57;
const char* const kDefaultTemplate = "倒计时：【$】";
const char* const kDefaultFace = "宋体";

HWND AsWindow(std::int32_t value) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value)); }
std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// A given font with an empty face and size 0 counts as not given; otherwise an empty face or a
// size of 0 is completed from the default.
FontSpec CompleteFont(const std::optional<FontSpec>& given, const FontSpec& fallback)
{
    if (!given || (given->face.empty() && given->size == 0)) return fallback;
    FontSpec font = *given;
    if (font.face.empty()) font.face = kDefaultFace;
    if (font.size == 0) font.size = fallback.size;
    return font;
}

FontValues ValuesOf(const FontSpec& font)
{
    return {font.face, font.colour, font.size, font.style, font.glow, font.glowColour, font.glowRadius};
}

// A single picture becomes a strip of four copies of itself; no picture, the carried icons.
ImageBytes IconStripOf(const ImageBytes& given)
{
    if (given.empty()) return DefaultMessageIconStrip();
    if (HasColorKeyMarks(given)) return given;
    return LoadImageArray({given, given, given, given}, 0xFF00FF);
}

} // namespace

std::int32_t SkinMessageBox::ShowEx(const MessageBoxOptions& o)
{
    if (IsBusy()) return kResultNotShown;
    ClearCallbacks();

    bodyColors = o.bodyColors ? *o.bodyColors : kDefaultBodyColors;
    barColors = o.barColors ? *o.barColors : kDefaultBarColors;
    builtCallback = o.builtCallback;
    closedCallback = o.closedCallback;
    textVerticalAlign = o.textVerticalAlign.value_or(1);
    beforeBuildCallback = o.beforeBuildCallback;
    iconRect = o.iconRect.value_or(RectF32{});
    reservedPair = o.reservedPair.value_or(std::array<float, 2>{0, 0});
    std::int32_t result = kResultNone;

    iconStrip = IconStripOf(o.iconImage ? *o.iconImage : ImageBytes{});
    if (o.iconImage) *o.iconImage = iconStrip;

    keyUpHandler = o.keyUpHandler;
    checkBoxText = o.checkBoxText.value_or(std::string());
    checkBoxWidth = MeasureText(checkBoxText, kDefaultFace, 12) + 20;
    countdownTarget = o.countdownTarget.value_or(kCountdownTitle);
    countdownTemplate = o.countdownTemplate.value_or(std::string());
    if (countdownTemplate.empty()) countdownTemplate = kDefaultTemplate;

    titleFont = CompleteFont(o.titleFont, MakeFontSpec(kDefaultFace, 0, 0xFFFFFF, 13, 0, 1, 4));
    textFont = CompleteFont(o.textFont, MakeFontSpec(kDefaultFace, 0, 0xC0C0C0, 14, 0, 1, 4));
    buttonFont = CompleteFont(o.buttonFont, MakeFontSpec(kDefaultFace, 0, 0xFFFFFF, 12, 0, 0, 4));

    // Size: wide enough for the message's lines unwrapped and for the check box with the
    // buttons, at most the screen less 300; high enough for the wrapped message, at least 150.
    // The message is measured a paragraph at a time, once unwrapped and then wrapped where a
    // paragraph is wider than the box.
    const std::string text = o.text.value_or(std::string());
    // The label is handed the unwrapped measurements: it lays the text out again at its own
    // width, and needs to measure only the paragraphs wider than that.
    const auto unwrapped = std::make_shared<const CaptionLines>(
        LayOutCaptionLines(text, textFont.face, textFont.size, textFont.style, 0));
    textLabel.ShareUnwrappedLines(unwrapped);
    std::int32_t width =
        std::max(checkBoxWidth + 300, static_cast<std::int32_t>(std::floor(unwrapped->width)) + 1 + 88);
    const std::int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (width > screenWidth - 300) width = screenWidth - 300;
    const CaptionLines wrapped = LayOutCaptionLines(text, textFont.face, textFont.size, textFont.style,
                                                    static_cast<float>(width - 88), unwrapped.get());
    std::int32_t height = std::max(static_cast<std::int32_t>(wrapped.height) + 90, kMinimumHeight);

    messageText = text;
    titleText = o.title.value_or(std::string());
    checkBoxShown = o.showCheckBox.value_or(0);
    checkBoxState = o.checkBoxChecked.value_or(0);
    style = o.style.value_or(0);
    customButtonTexts = o.buttonTexts.value_or(std::vector<std::string>{});
    ownerWindow = o.owner.value_or(nullptr);
    countdownSeconds = o.countdownSeconds.value_or(0);
    countdownElapsed = 0;
    const std::int32_t modal = o.modal.value_or(1);

    RECT around{0, 0, GetWorkAreaWidth(), GetWorkAreaHeight()};
    if (ownerWindow && IsWindow(ownerWindow)) GetWindowRect(ownerWindow, &around);
    if (o.width.value_or(0) > 0) width = *o.width;
    if (o.height.value_or(0) > 0) height = *o.height;
    const std::int32_t x = Truncated(around.left + (around.right - around.left - width) / 2.0);
    const std::int32_t y = Truncated(around.top + (around.bottom - around.top - height) / 2.0);

    SkinWindowOptions c;
    c.owner = ownerWindow;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.title = titleText;
    c.backgroundImage = o.backgroundImage.value_or(ImageBytes{});
    c.imagePlacement = 3;
    c.backgroundColor = o.backgroundColor.value_or(0) == 0 ? 0xFFFFFF : *o.backgroundColor;
    c.backgroundAlpha = o.alpha.value_or(250);
    c.resizable = 0;
    c.modal = modal;
    c.onCreated = reinterpret_cast<WindowHandleProc>(Callback(kMethodWindowCreated));
    c.frame = 1;
    c.borderColor = o.borderColor.value_or(0);
    c.roundedFrame = o.roundedFrame.value_or(1);
    c.openEffect = o.openEffect.value_or(0);
    c.closeEffect = o.closeEffect.value_or(0);
    c.iconImage = o.windowIcon.value_or(ImageBytes{});
    c.topmost = o.topmost.value_or(0);
    c.taskbarButton = o.showInTaskbar.value_or(0);
    c.captionButtons = 1;
    c.captionButtonStyle = o.captionButtonFaces.value_or(0);
    c.flushFrame = 1;
    c.doubleClickHeight = -1;
    c.borderAlpha = o.borderAlpha.value_or(0);
    c.innerBorderColor = o.innerBorderColor.value_or(0);
    c.innerBorderAlpha = o.innerBorderAlpha.value_or(0);
    c.frameCornerSize = o.frameCornerSize.value_or(0);

    // The buttons write the result and the close the check-box state only while this call runs.
    resultOut_ = &result;
    checkStateOut_ = o.checkBoxResult;
    built_ = false;
    const HWND created = window.CreateSkinWindow(c);
    resultOut_ = nullptr;
    checkStateOut_ = nullptr;

    lastWindowHandle = created;
    if (!created && !built_) {
        // Refused by the system before the window existed: no box, no answer; only the options
        // of the show are left to forget. (A window closed while it was being built, by a built
        // callback that pressed a button, also comes back as none: its answer stands.)
        ClearShow();
        ProcessPendingMessages();
        return kResultNotShown;
    }
    ProcessPendingMessages();
    return result;
}

std::int32_t SkinMessageBox::OnWindowCreated(std::int32_t windowValue)
{
    const HWND hw = AsWindow(windowValue);
    windowHandle = hw;
    built_ = true;
    if (beforeBuildCallback) {
        const RECT bounds = window.GetBounds();
        beforeBuildCallback(windowValue, bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    window.TitleFont(titleFont.face, static_cast<std::int32_t>(titleFont.colour), titleFont.size, titleFont.style,
                     titleFont.glow, static_cast<std::int32_t>(titleFont.glowColour), titleFont.glowRadius);

    // the two areas: the body and the button bar under it
    const std::int32_t w = window.Width();
    const std::int32_t h = window.Height();
    body.Create(hw, {.x = 1, .y = 1, .width = w - 2, .height = h - 40, .shape = kShapeRectangle, .lineStyle = kLineNone});
    body.SetGradient(kGradientDown, bodyColors.color1, bodyColors.alpha1, bodyColors.color2, bodyColors.alpha2, 0);
    body.ControlValuePair(1, 1);
    buttonBar.Create(hw, {.x = 1, .y = h - 40, .width = w - 2, .height = kBarHeight, .shape = kShapeRectangle,
                          .lineStyle = kLineNone, .fillColor = barColors.color1, .fillAlpha = barColors.alpha1});
    buttonBar.SetGradient(kGradientDown, barColors.color1, barColors.alpha1, barColors.color2, barColors.alpha2, 0);
    buttonBar.ControlValuePair(1, 1);

    // the icon's place and frame
    const std::int32_t defaultIconY = Truncated((Truncated(h - 65.0) - kIconBoxHeight) / 2.0 + 25);
    ImageFrameList icons;
    if (!iconStrip.empty()) icons.LoadStrip(iconStrip, 0xFF00FF);
    std::int32_t iconX = std::fabs(iconRect.x) > kEpsilon ? Truncated(iconRect.x) : body.Left();
    std::int32_t iconY = std::fabs(iconRect.y) > kEpsilon ? Truncated(iconRect.y)
                         : textVerticalAlign == 1 ? Truncated(h / 2.0 - kIconBoxHeight / 2.0 + 10)
                                                  : defaultIconY;
    textLabel.SetControlFont(ValuesOf(textFont));
    const int frame = IconFrameOf(style);
    if (frame == 0) iconX = iconY = 0;
    const std::int32_t frameWidth = frame == 0 ? 0 : icons.GetFrameWidth(frame);

    // the message to the right of the icon
    textLabel.Create(hw, {.x = body.Left() + iconX + frameWidth, .y = 30, .width = body.Width() - iconX - frameWidth - 3,
                          .height = body.Height() - 30, .caption = messageText, .horizontalAlign = 1,
                          .multiLine = 1, .verticalAlign = textVerticalAlign});
    textLabel.ControlValuePair(1, 1);

    std::int32_t iconWidth = Truncated(iconRect.width);
    std::int32_t iconHeight = Truncated(iconRect.height);
    std::int32_t drawMode = kImageStretched;
    if (iconWidth <= 0) {
        iconWidth = icons.GetFrameWidth(frame);
        drawMode = kImageAtOrigin;
    }
    if (iconHeight <= 0) {
        iconHeight = icons.GetFrameHeight(frame);
        drawMode = kImageAtOrigin;
    }
    MessageBeep(BeepOf(style));
    if (frame != 0)
        iconPicture.Create(hw, {.x = iconX, .y = iconY, .width = iconWidth, .height = iconHeight,
                                .picture = icons.GetFrameBytes(frame), .drawMode = drawMode});

    CreateButtons();
    InstallClickHandlers();

    if (checkBoxShown != 0)
        checkBox.CreateGlyph(hw, {.container = buttonBar.GetId(), .x = 10, .y = kBarHeight - 30, .width = checkBoxWidth,
                                  .height = 25, .caption = checkBoxText},
                             {.checked = checkBoxState, .animated = 1});

    if (countdownSeconds > 0) {
        countdownTimerId = SetTimer(nullptr, 0, countdownInterval,
                                    reinterpret_cast<TIMERPROC>(Callback(kMethodCountdownTick)));
        ShowCountdown(countdownSeconds, true);
    }

    if (keyUpHandler) window.SetOnKeyUp(keyUpHandler);
    window.SetOnClosed(reinterpret_cast<WindowHandleProc>(Callback(kMethodWindowClosed)));
    window.SetHandler(kEventDestroyed, reinterpret_cast<EventHandler>(DestroyedHandler()));

    if (builtCallback) {
        builtCallback(windowValue);
        ProcessPendingMessages();
    }
    return 0;
}

void SkinMessageBox::CreateButtons()
{
    const ButtonSet set = ButtonSetOf(style);
    const bool custom = static_cast<int>(customButtonTexts.size()) == set.count;
    for (int i = 0; i < 3; ++i)
        buttonCaptions[static_cast<std::size_t>(i)] =
            i < set.count && custom ? customButtonTexts[static_cast<std::size_t>(i)] : set.captions[static_cast<std::size_t>(i)];

    // the button look: the three faces of skin image 20
    ImageFrameList faces;
    faces.LoadStrip(SkinImage(20), 0x7F007F);
    StateSkin skin;
    skin.SetImagesNineGrid(faces.GetFrameBytes(1), faces.GetFrameBytes(2), faces.GetFrameBytes(3));

    for (int n = 1; n <= 3; ++n) Button(n).SetControlFont(ValuesOf(buttonFont));
    const std::int32_t barWidth = buttonBar.Width();
    const std::int32_t y = buttonBar.Height() - 30;
    for (int i = 0; i < set.count; ++i) {
        // right-aligned in the bar, 82 pixels apart
        const std::int32_t x = barWidth - 90 - 82 * (set.count - 1 - i);
        const std::string& caption = buttonCaptions[static_cast<std::size_t>(i)];
        PushButton& button = Button(i + 1);
        button.CreateStyled(windowHandle, {.container = buttonBar.GetId(), .x = x, .y = y, .width = kButtonWidth,
                                           .caption = caption, .skin = &skin, .tooltipText = caption});
        buttonPositions[static_cast<std::size_t>(i)] = POINT{x, y};
        button.TopListMembership(true, true);
    }
}

void SkinMessageBox::InstallClickHandlers()
{
    button1.SetOnClick(reinterpret_cast<EventHandler>(Callback(kMethodButton1)));
    button2.SetOnClick(reinterpret_cast<EventHandler>(Callback(kMethodButton2)));
    button3.SetOnClick(reinterpret_cast<EventHandler>(Callback(kMethodButton3)));
}

} // namespace ks
