// A message box on screen: its buttons and their results, the countdown, and the close that
// makes the box idle again.
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "gui/msgbox/MessageBoxStyle.h"
#include "gui/msgbox/SkinMessageBox.h"
#include "util/MessagePump.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

} // namespace

std::int32_t SkinMessageBox::OnButton1Click(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    OnButtonClick(1);
    return 0;
}

std::int32_t SkinMessageBox::OnButton2Click(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    OnButtonClick(2);
    return 0;
}

std::int32_t SkinMessageBox::OnButton3Click(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    OnButtonClick(3);
    return 0;
}

void SkinMessageBox::PressButton(int k)
{
    if (k >= 1 && k <= 3) OnButtonClick(k);
}

void SkinMessageBox::OnButtonClick(int n)
{
    // A show call that has returned is not written to: its result was given already.
    if (resultOut_) *resultOut_ = ButtonSetOf(style).results[static_cast<std::size_t>(n - 1)];
    // The close runs later, from the message loop.
    if (windowHandle) window.PostClose();
}

std::string SkinMessageBox::CountdownText(std::int32_t left) const
{
    // "$" is a single byte that never occurs inside a double-byte character of code page 936.
    std::string text;
    for (char c : countdownTemplate) {
        if (c == '$')
            text += std::to_string(left);
        else
            text += c;
    }
    return text;
}

void SkinMessageBox::ShowCountdown(std::int32_t left, bool firstShow)
{
    const std::string text = CountdownText(left);
    if (countdownTarget == kCountdownTitle) {
        window.SkinWindowTitle(titleText + text);
        return;
    }
    if (countdownTarget < kCountdownButton1 || countdownTarget > kCountdownButton3) return;
    PushButton& target = Button(countdownTarget);
    if (!target.IsRegistered()) return;
    const std::string caption = buttonCaptions[static_cast<std::size_t>(countdownTarget - 1)] + text;
    target.ControlText(caption);
    if (!firstShow) return;

    // Widened to its caption with its right edge kept; the buttons to its left move along,
    // 4 pixels apart.
    const std::int32_t width = MeasureText(caption, "宋体", 14, 0);
    target.MoveResizeControl(target.Left() - (width - kButtonWidth), std::nullopt, width);
    for (int n = countdownTarget - 1; n >= 1; --n) {
        PushButton& left = Button(n);
        PushButton& right = Button(n + 1);
        if (left.IsRegistered()) left.MoveResizeControl(right.Left() - 4 - left.Width());
    }
}

void SkinMessageBox::OnCountdownTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++countdownElapsed;
    ShowCountdown(countdownSeconds - countdownElapsed, false);
    if (countdownElapsed < countdownSeconds) return;
    countdownElapsed = 0;
    if (countdownTarget == kCountdownTitle) {
        if (windowHandle) window.PostClose();  // no button: the result stays -1
    } else if (countdownTarget >= kCountdownButton1 && countdownTarget <= kCountdownButton3) {
        OnButtonClick(countdownTarget);
    }
}

std::int32_t SkinMessageBox::OnWindowClosed(std::int32_t closing)
{
    if (windowHandle && PointerValue(windowHandle) == closing) FinishShow(true);
    return 0;
}

std::int32_t SkinMessageBox::OnWindowDestroyed(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // Gone without a close (destroyed with its owner): the same clean-up, without dispatching
    // messages inside the destruction.
    if (windowHandle) FinishShow(false);
    return 0;
}

void SkinMessageBox::FinishShow(bool pump)
{
    if (closedCallback) closedCallback(PointerValue(windowHandle));
    if (countdownTimerId) {
        KillTimer(nullptr, countdownTimerId);
        countdownTimerId = 0;
    }
    ClearShow();

    checkBoxState = checkBox.IsRegistered() ? checkBox.Checked() : 0;
    if (checkStateOut_) *checkStateOut_ = checkBoxState;
    checkBoxState = 0;

    for (SkinControl* control : std::initializer_list<SkinControl*>{&buttonBar, &body, &textLabel, &iconPicture,
                                                                      &button1, &button2, &button3, &checkBox})
        control->SendDestroy();
    if (pump) ProcessPendingMessages();
}

void SkinMessageBox::ClearShow()
{
    windowHandle = nullptr;
    ownerWindow = nullptr;
    messageText.clear();
    titleText.clear();
    style = 0;
    builtCallback = nullptr;
    checkBoxShown = 0;
    checkBoxText.clear();
    iconStrip.clear();
    customButtonTexts.clear();
    countdownSeconds = 0;
    textLabel.ShareUnwrappedLines(nullptr);
}

void SkinMessageBox::ReplaceButton(int k, PushButton& templateButton)
{
    if (!windowHandle) return;
    const int n = k == 1 || k == 2 ? k : 3;
    PushButton& button = Button(n);
    const POINT at = buttonPositions[static_cast<std::size_t>(n - 1)];

    // Everything is taken from the template before button k goes (it may be the template).
    const FontSpec font = templateButton.ResolveControlFont();
    const StateSkin skin = templateButton.GetSkin() ? *templateButton.GetSkin() : StateSkin{};
    const ButtonStyle look = templateButton.Style();
    const std::int32_t width = templateButton.Width();
    const std::int32_t height = templateButton.Height();
    const std::string caption = templateButton.Text();
    const std::string tip = templateButton.GetTooltipText();

    button.SendDestroy();
    if (!font.face.empty() || font.size != 0 || font.colour != 0)
        button.SetControlFont({font.face, font.colour, font.size, font.style, font.glow, font.glowColour, font.glowRadius});
    button.CreateStyled(windowHandle, {.container = buttonBar.GetId(), .x = at.x, .y = at.y, .width = width,
                                       .height = height, .caption = caption, .skin = &skin, .tooltipText = tip},
                        look);
    // still button k: above the bar, and its click still answers for it
    button.TopListMembership(true, true);
    InstallClickHandlers();
    window.FirstPaintAfterShow();
}

} // namespace ks
