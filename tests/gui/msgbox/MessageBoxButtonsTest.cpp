// Buttons, results, the close without a button, the countdown and button replacement, driven
// through the buttons' control procedures while the boxes run modal.
#include "MessageBoxTestSupport.h"

#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "gui/window/SkinWindow.h"
#include "tests/gui/window/SkinWindowProbe.h"

using namespace ks;
using namespace msgboxtest;

namespace {

// One entry per registered button in each vector, in button-number order, so index i is the button
// shown i-th from the left; barWidth is kept to check the right-aligned layout against the bar.
struct Seen {
    std::vector<std::string> captions, tips;
    std::vector<std::int32_t> lefts, tops, widths;
    std::int32_t barWidth = 0;
};

// The created buttons of the box, left to right.
Seen ButtonsOf(SkinMessageBox& box)
{
    Seen seen;
    seen.barWidth = box.buttonBar.Width();
    // Numbers 1 to 3 cover every button a box can have; unregistered ones are skipped, so a style
    // with one button such as OK yields vectors of length one.
    for (int n = 1; n <= 3; ++n) {
        PushButton& b = box.GetButton(n);
        if (!b.IsRegistered()) continue;
        seen.captions.push_back(b.Text());
        seen.tips.push_back(b.GetTooltipText());
        seen.lefts.push_back(b.Left());
        seen.tops.push_back(b.Top());
        seen.widths.push_back(b.Width());
    }
    return seen;
}

} // namespace

TEST_F(MessageBoxTest, EachStyleShowsItsButtonsInOrderAndAPressedButtonGivesItsResult)
{
    struct Case {
        std::int32_t style;
        std::optional<std::vector<std::string>> texts;
        std::vector<std::string> captions;
        int press;
        std::int32_t result;
    };
    // Each case gives the style, optional caller texts, the expected captions, the button number
    // pressed and the result expected. Caller texts replace the captions only when they are as
    // many as the buttons. For style 3 with two texts, the defaults stay, and pressing button 3
    // ("否") gives 6.
    const Case cases[] = {
        {0, {}, {"确定"}, 1, 0},
        {1, {}, {"确定", "取消"}, 2, 1},
        {2, {}, {"放弃", "重试", "忽略"}, 3, 4},
        {3, {}, {"取消", "是", "否"}, 1, 1},
        {4, {}, {"是", "否"}, 1, 5},
        {0x24, {}, {"是", "否"}, 2, 6},
        {5, {}, {"重试", "取消"}, 1, 3},
        {6, {}, {"放弃", "重试", "忽略"}, 2, 3},
        {1, std::vector<std::string>{"好", "不好"}, {"好", "不好"}, 2, 1},       // as many as buttons: used
        {3, std::vector<std::string>{"甲", "乙"}, {"取消", "是", "否"}, 3, 6},  // fewer: the defaults
    };
    for (const Case& c : cases) {
        Seen seen;
        HWND shown = nullptr;
        // The callback runs once the box is built, so the buttons are captured before the press.
        // The press goes through the control procedure and closes the window, after which
        // ShowSkinMessageBox returns.
        Callbacks::onBuilt = [&](HWND window) {
            shown = window;
            SkinMessageBox* box = BoxShowing(window);
            ASSERT_NE(box, nullptr);
            seen = ButtonsOf(*box);
            PressThroughControl(*box, c.press);
        };
        const std::int32_t result =
            ShowSkinMessageBox({.text = "消息", .style = c.style, .buttonTexts = c.texts, .builtCallback = &Callbacks::Built});
        EXPECT_EQ(result, c.result) << "style " << c.style;
        EXPECT_EQ(seen.captions, c.captions) << "style " << c.style;
        EXPECT_EQ(seen.tips, c.captions) << "style " << c.style;
        // 80 pixels wide, right-aligned in the bar 2 pixels apart, 9 below the bar's top
        const int count = static_cast<int>(c.captions.size());
        ASSERT_EQ(static_cast<int>(seen.lefts.size()), count);
        for (int i = 0; i < count; ++i) {
            // The last button sits 90 pixels from the bar's right edge, and each earlier one is 82
            // pixels further left (80 wide plus a 2-pixel gap). With three buttons and a 400-pixel
            // bar, the lefts are 146, 228 and 310.
            EXPECT_EQ(seen.lefts[i], seen.barWidth - 90 - 82 * (count - 1 - i)) << "style " << c.style << " button " << i + 1;
            EXPECT_EQ(seen.tops[i], 9);
            EXPECT_EQ(seen.widths[i], 80);
        }
        // the call returns once the window is gone, and the box is idle again
        EXPECT_FALSE(IsWindow(shown));
        // After the return, no box maps the destroyed handle, and the pool offers an idle box for
        // the next show.
        EXPECT_EQ(BoxShowing(shown), nullptr);
        EXPECT_NE(FindIdleMessageBox(), 0);
    }
}

// Yes/No has no third button, yet pressing number 3 still closes the box and gives kResultOk. A
// number past 3, such as 7, does nothing, so the following press of 2 decides the result.
TEST_F(MessageBoxTest, PressingAButtonTheStyleLacksGivesZeroAndClosesTheBox)
{
    Callbacks::onBuilt = [](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->GetButton(3).IsRegistered());
        box->PressButton(3);
    };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultOk);

    Callbacks::onBuilt = [](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        box->PressButton(7);  // nothing
        box->PressButton(2);
    };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultNo);
}

namespace {

// Presses and releases the caption bar's "关闭" button through the bar's control procedure.
void ClickCaptionClose(const SkinWindow& window)
{
    // The close button is found by its tooltip text rather than by position; if several buttons
    // match, the last one wins, and 0 means none was found.
    const ButtonBar& bar = Probe(window).Caption().Bar();
    std::int32_t index = 0;
    for (std::int32_t i = 1; i <= bar.GetButtonCount(); ++i)
        if (bar.GetTipText(i) == "关闭") index = i;
    ASSERT_NE(index, 0) << "the box's caption has no close button";
    const RECT barBounds = bar.GetBounds();
    const RECT button = bar.GetButtonRect(index);
    // The button rect is relative to the bar, so the bar's origin is added to its midpoint to get
    // the window point that the control procedure hit-tests.
    const LPARAM at = MAKELPARAM(barBounds.left + (button.left + button.right) / 2,
                                 barBounds.top + (button.top + button.bottom) / 2);
    // A press and a release at the same point make the click; the button acts on the release.
    SendToControlProc(bar.GetId(), window.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, static_cast<std::int32_t>(at));
    SendToControlProc(bar.GetId(), window.GetHandle(), WM_LBUTTONUP, 0, static_cast<std::int32_t>(at));
}

} // namespace

TEST_F(MessageBoxTest, ClosingWithoutAButtonGivesMinusOneAndTellsTheClosedCallback)
{
    // Starting at -5 makes it visible whether the box wrote the check-box state at all.
    std::int32_t checked = -5;
    HWND shown = nullptr, closed = nullptr;
    int closedCalls = 0;
    Callbacks::onBuilt = [&](HWND window) {
        shown = window;
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->checkBox.IsRegistered());
        EXPECT_EQ(box->checkBox.Checked(), 1);
    };
    // once the box is on screen, a click on its caption's "关闭" button closes it
    Script::Run({[&] {
        SkinMessageBox* box = BoxShowing(shown);
        // The step returns false until a box maps the handle and the window reports its first
        // frame as shown, so the click only reaches a window that is on screen.
        if (!box || GetPropInt(shown, kPropFirstFrameShown) != 1) return false;
        ClickCaptionClose(box->window);
        return true;
    }});
    Callbacks::onClosed = [&](HWND window) {
        closed = window;
        ++closedCalls;
    };
    // With no button pressed, the close still writes the check box's state (checked from the
    // start) and calls the closed callback once, with the shown window.
    const std::int32_t result = ShowSkinMessageBox({.text = "关闭", .style = kStyleYesNo, .showCheckBox = 1,
                                                    .checkBoxText = "不再提示", .checkBoxChecked = 1,
                                                    .checkBoxResult = &checked, .builtCallback = &Callbacks::Built,
                                                    .closedCallback = &Callbacks::Closed});
    EXPECT_EQ(result, kResultNone);
    EXPECT_EQ(closed, shown);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(checked, 1);  // the final check-box state reaches the running call
    EXPECT_FALSE(IsWindow(shown));
}

namespace {

// Only this handler's address matters: the test compares it with the window's key-up handler, and
// it is never called.
std::int32_t __stdcall KeyUp(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 1; }

} // namespace

TEST_F(MessageBoxTest, TheCheckBoxSitsInTheBarAndItsFinalStateReachesTheCaller)
{
    std::int32_t checked = -5;
    RECT bounds{};
    Callbacks::onBuilt = [&](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->window.Handler(kEventKeyUp), &KeyUp);  // the caller's key handler is the window's
        ASSERT_TRUE(box->checkBox.IsRegistered());
        EXPECT_EQ(box->checkBox.GetContainerId(), box->buttonBar.GetId());
        bounds = box->checkBox.GetLocalBounds();
        EXPECT_EQ(box->checkBox.Checked(), 0);
        // The check box is ticked in code before the press, so the value written back is the final
        // state, 1, not the initial 0.
        box->checkBox.Checked(1, true);
        PressThroughControl(*box, 1);
    };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleOkCancel, .showCheckBox = 1, .checkBoxText = "记住我的选择",
                                  .checkBoxResult = &checked, .keyUpHandler = &KeyUp, .builtCallback = &Callbacks::Built}),
              kResultOk);
    EXPECT_EQ(checked, 1);
    // The bounds are local to the button bar, its container: 10 pixels in and 9 down, the text
    // width plus 20 wide and 25 high, like the buttons.
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 9);
    EXPECT_EQ(bounds.right - bounds.left, MeasureText("记住我的选择", "宋体", 12) + 20);
    EXPECT_EQ(bounds.bottom - bounds.top, 25);
}

TEST_F(MessageBoxTest, CountdownOnAButtonWidensItLeftwardsAndPressesItAtZero)
{
    struct Case {
        std::int32_t style;
        std::int32_t target;
        std::int32_t result;
    };
    // style 1 with the second button, style 2 with the third: the buttons on the left move along
    for (const Case c : {Case{kStyleOkCancel, 2, kResultCancel}, Case{kStyleAbortRetryIgnore, 3, kResultIgnore}}) {
        Seen atStart, atClose;
        std::string expectedFirst;
        int ticksSeen = 0;
        Callbacks::onBuilt = [&](HWND window) {
            SkinMessageBox* box = BoxShowing(window);
            ASSERT_NE(box, nullptr);
            atStart = ButtonsOf(*box);
            EXPECT_NE(box->countdownTimerId, 0u);
        };
        Callbacks::onClosed = [&](HWND window) {
            SkinMessageBox* box = BoxShowing(window);
            ASSERT_NE(box, nullptr);
            atClose = ButtonsOf(*box);
            ticksSeen = box->countdownElapsed;
        };
        const std::int32_t result =
            ShowSkinMessageBox({.style = c.style, .countdownSeconds = 3, .builtCallback = &Callbacks::Built,
                                .countdownTarget = c.target, .closedCallback = &Callbacks::Closed});
        EXPECT_EQ(result, c.result) << "target " << c.target;
        const ButtonSet set = ButtonSetOf(c.style);
        // At build time the caption carries the full count, 3, in the default template.
        const std::string first = set.captions[c.target - 1] + "倒计时：【3】";
        const int count = set.count;
        ASSERT_EQ(static_cast<int>(atStart.captions.size()), count);
        EXPECT_EQ(atStart.captions[c.target - 1], first);
        const std::int32_t w = MeasureText(first, "宋体", 14, 0);
        EXPECT_EQ(atStart.widths[c.target - 1], w);
        // the right edge stays where the 80-pixel button had it
        EXPECT_EQ(atStart.lefts[c.target - 1] + w, atStart.barWidth - 90 - 82 * (count - c.target) + 80);
        // The buttons to the left of the target stay 80 wide and are packed 4 pixels apart, each
        // left being the next button's left minus 84.
        for (int i = c.target - 2; i >= 0; --i) EXPECT_EQ(atStart.lefts[i], atStart.lefts[i + 1] - 4 - 80) << i;
        EXPECT_EQ(atClose.captions[c.target - 1], set.captions[c.target - 1] + "倒计时：【0】");
        EXPECT_EQ(atClose.widths[c.target - 1], w);  // sized once, at the first display
        EXPECT_EQ(ticksSeen, 0);                     // the count starts over once it has fired
        // Cleared so that no later show calls a lambda that refers to this iteration's locals,
        // which are gone after the loop.
        Callbacks::onClosed = nullptr;
    }
}

TEST_F(MessageBoxTest, CountdownInTheTitleClosesTheBoxWithMinusOne)
{
    std::string titleAtStart, titleAtClose;
    UINT_PTR timer = 0;
    SkinMessageBox* shownBox = nullptr;
    Callbacks::onBuilt = [&](HWND window) {
        shownBox = BoxShowing(window);
        ASSERT_NE(shownBox, nullptr);
        titleAtStart = shownBox->window.Text();
        timer = shownBox->countdownTimerId;
    };
    Callbacks::onClosed = [&](HWND window) { titleAtClose = BoxShowing(window)->window.Text(); };
    const std::int32_t result = ShowSkinMessageBox({.text = "即将关闭", .style = kStyleYesNo, .title = "提示",
                                                    .countdownSeconds = 2, .builtCallback = &Callbacks::Built,
                                                    .countdownTemplate = "（$秒）", .closedCallback = &Callbacks::Closed});
    EXPECT_EQ(result, kResultNone);
    EXPECT_EQ(titleAtStart, "提示（2秒）");
    EXPECT_EQ(titleAtClose, "提示（0秒）");
    ASSERT_NE(shownBox, nullptr);
    EXPECT_NE(timer, 0u);
    EXPECT_EQ(shownBox->countdownTimerId, 0u);  // killed by the close
    // The close also brings the remaining seconds back to zero, so a reused box starts without a
    // countdown.
    EXPECT_EQ(shownBox->countdownSeconds, 0);

    // the default template
    Callbacks::onClosed = nullptr;
    // Without a template, the title gets the same suffix that the button countdown uses.
    Callbacks::onBuilt = [&](HWND window) { titleAtStart = BoxShowing(window)->window.Text(); };
    EXPECT_EQ(ShowSkinMessageBox({.title = "提示", .countdownSeconds = 1, .builtCallback = &Callbacks::Built}), kResultNone);
    EXPECT_EQ(titleAtStart, "提示倒计时：【1】");
}

TEST_F(MessageBoxTest, AReplacedButtonTakesTheTemplatesLookAtItsPlaceAndStillAnswersForItsPosition)
{
    // The sample button needs a parent window, so a hidden host is created; its 15-point blue font
    // marks what the replacement copies.
    SkinWindow host;
    const HWND hostWindow = host.CreateSkinWindow({.width = 200, .height = 100, .show = 0});
    ASSERT_NE(hostWindow, nullptr);
    PushButton sample;
    ASSERT_GT(sample.CreateStyled(hostWindow, {.width = 100, .height = 28, .caption = "再试一次", .tooltipText = "提示"}), 0);
    sample.SetControlFont({.face = std::string("宋体"), .colour = 0x0000FFu, .size = 15});

    Seen before, after;
    HWND shown = nullptr;
    Callbacks::onBuilt = [&](HWND window) { shown = window; };
    // on screen, the second button is rebuilt from the sample and then pressed
    Script::Run({[&] {
        SkinMessageBox* box = BoxShowing(shown);
        if (!box || GetPropInt(shown, kPropFirstFrameShown) != 1) return false;
        before = ButtonsOf(*box);
        // The replacement takes the sample's caption, tip, width and font, but keeps the old
        // button's left, top and container. Pressing number 2 afterwards still gives kResultNo,
        // the answer of that position.
        box->ReplaceButton(2, sample);
        after = ButtonsOf(*box);
        EXPECT_EQ(box->button2.ResolveControlFont().size, 15);
        EXPECT_EQ(box->button2.ResolveControlFont().colour, 0x0000FFu);
        EXPECT_EQ(box->button2.GetContainerId(), box->buttonBar.GetId());
        PressThroughControl(*box, 2);
        return true;
    }});
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultNo);
    ASSERT_EQ(after.captions.size(), 2u);
    EXPECT_EQ(after.captions[1], "再试一次");
    EXPECT_EQ(after.tips[1], "提示");
    EXPECT_EQ(after.lefts[1], before.lefts[1]);
    EXPECT_EQ(after.tops[1], before.tops[1]);
    EXPECT_EQ(after.widths[1], 100);
    EXPECT_EQ(after.captions[0], "是");
    // Destroying the host window also removes the sample button's window.
    DestroyWindow(hostWindow);
}
