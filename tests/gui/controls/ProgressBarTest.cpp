// Progress bar: the fill width and the percentage text, the face's shapes and borders, the
// position and maximum setters with their callback, and the highlight sweep on its timers.
#include <gtest/gtest.h>

#include <string>

#include "../control/ControlsFixture.h"
#include "PaintCapture.h"
#include "gui/controls/ProgressBar.h"
#include "gui/foundation/SkinLibrary.h"

using namespace ks;
using namespace controlsfixture;
using fixture::Host;

namespace {

constexpr std::int32_t kRed = 0x0000FF;  // COLORREF

// A rectangle bar of 220 x 10 in opaque red: no track fill, so the fill alone shows.
ProgressBarOptions RedRectangle(std::int32_t position, std::int32_t maximum = 100)
{
    ProgressBarOptions o;
    o.x = 10;
    o.y = 10;
    o.width = 220;
    o.height = 10;
    o.maximum = maximum;
    o.position = position;
    o.barColor = kRed;
    o.barAlpha = 255;
    o.shape = kProgressRectangle;
    return o;
}

// Where the red fill ends along the middle row: the first column that is not red (the
// outline covers column 0: the search starts right of it).
int FillEnd(const testimages::Decoded& image)
{
    if (!image.Ok()) return -1;
    for (int x = 1; x < image.Width(); ++x) {
        const ARGB c = image.At(x, 5);
        if (!(Alpha(c) > 200 && Red(c) > 200 && Blue(c) < 60)) return x;
    }
    return image.Width();
}

struct Events {
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::vector<std::int32_t>& Values()
    {
        static std::vector<std::int32_t> values;
        return values;
    }
    static std::int32_t __stdcall OnChange(std::int32_t window, std::int32_t id, std::int32_t position)
    {
        Log().push_back("callback");
        Values() = {window, id, position};
        return 0;
    }
    static void Clear()
    {
        Log().clear();
        Values().clear();
    }
};

// A bar that notes its paints in the same log as the callback.
class LoggingBar : public ProgressBar {
public:
    void Paint(std::int32_t code, std::int32_t a, std::int32_t b) override
    {
        Events::Log().push_back("paint");
        ProgressBar::Paint(code, a, b);
    }
};

class ProgressBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSkinLibrary(); }
    void SetUp() override { Events::Clear(); }
    Host host;
};

} // namespace

TEST(ProgressFace, FillWidthsAndTextsOfATableOfRanges)
{
    struct Case {
        std::int32_t width, minimum, maximum, position, fill;
        const char* text;  // with the template "$%"
    };
    const Case cases[] = {
        {220, 0, 100, 50, 110, "50%"},   {220, 0, 100, 0, 0, "0%"},     {220, 0, 100, 100, 220, "100%"},
        {220, 0, 100, 120, 264, "120%"}, {220, 0, 3, 1, 73, "33%"},     {200, 0, 100, 1, 2, "1%"},
        {220, 0, 0, 50, 0, "0%"},        // a maximum of 0: an empty bar, no division by zero
        {220, 10, 5, 3, 0, "0%"},        // a maximum below the minimum: empty too
        {0, 0, 100, 50, 0, "50%"},       // no width, no fill
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressFillWidth(c.width, c.minimum, c.maximum, c.position), c.fill);
        EXPECT_EQ(ProgressText("$%", c.minimum, c.maximum, c.position), c.text);
    }
    EXPECT_EQ(ProgressText("", 0, 100, 50), "50%");
    EXPECT_EQ(ProgressText("进度 $ 个百分点 ($)", 0, 100, 50), "进度 50 个百分点 (50)");
    EXPECT_EQ(ProgressText("done", 0, 100, 50), "done");
}

TEST(ProgressFace, CapsuleWithoutBorderHasNoOutlineAndKeepsItsFillInside)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    auto draw = [](std::int32_t noBorder, std::uint32_t borderColor, testimages::Canvas& canvas) {
        ProgressBarFace face;
        face.width = 100;
        face.height = 20;
        face.position = 100;
        face.shape = kProgressCapsule;
        face.noBorder = noBorder;
        face.borderColor = borderColor;
        face.barColor = 0x00FF00;
        face.barAlpha = 255;
        canvas.Draw([&](Graphics& g) {
            Gdiplus::DllExports::GdipSetSmoothingMode(g.GetHandle(), Gdiplus::SmoothingModeAntiAlias);
            DrawProgressBarFace(g, face);
        });
    };
    testimages::Canvas redBorder(100, 20), blueBorder(100, 20), bareRed(100, 20), bareBlue(100, 20);
    draw(0, 0x0000FF, redBorder);
    draw(0, 0xFF0000, blueBorder);
    draw(1, 0x0000FF, bareRed);
    draw(1, 0xFF0000, bareBlue);
    // the border colour shows on the edge only when there is a border
    EXPECT_GT(Red(redBorder.At(50, 0)), Red(blueBorder.At(50, 0)) + 20);
    for (int x : {0, 2, 10, 50, 97, 99})
        for (int y : {0, 1, 10, 18, 19}) EXPECT_EQ(bareRed.At(x, y), bareBlue.At(x, y)) << x << "," << y;
    // corners lie outside the capsule: nothing there; the full fill shows green in the middle
    EXPECT_EQ(Alpha(bareRed.At(0, 0)), 0);
    EXPECT_EQ(Alpha(bareRed.At(99, 19)), 0);
    EXPECT_EQ(Alpha(redBorder.At(0, 0)), 0);
    EXPECT_GT(Green(bareRed.At(50, 12)), 150);
    EXPECT_GT(Alpha(bareRed.At(50, 12)), 200);
}

TEST_F(ProgressBarTest, HalfOfA220PixelBarIsFilledAndAnEmptyRangeDrawsNoFill)
{
    ProgressBar bar;
    ASSERT_GE(bar.Create(host.hwnd, RedRectangle(50)), 1);
    EXPECT_EQ(FillEnd(*Snapshot(bar)), 110);
    bar.SetPosition(100);
    EXPECT_EQ(FillEnd(*Snapshot(bar)), 219);  // the outline's last column ends the fill
    bar.SetPosition(0);
    EXPECT_EQ(FillEnd(*Snapshot(bar)), 1);

    ProgressBar empty;
    ASSERT_GE(empty.Create(host.hwnd, RedRectangle(50, 0)), 1);
    EXPECT_EQ(FillEnd(*Snapshot(empty)), 1);
    empty.SetMaximum(-5);  // below the minimum 0
    EXPECT_EQ(empty.Position(), -5);
    EXPECT_EQ(FillEnd(*Snapshot(empty)), 1);
}

TEST_F(ProgressBarTest, TheTextIsDrawnOnlyWhenShown)
{
    auto darkPixels = [](const testimages::Decoded& image) {
        int n = 0;
        for (int y = 3; y < image.Height() - 3; ++y)  // within the outline
            for (int x = 60; x < 160; ++x)
                if (Alpha(image.At(x, y)) > 150 && Red(image.At(x, y)) < 80) ++n;
        return n;
    };
    ProgressBarOptions o;
    o.width = 220;
    o.height = 24;
    o.position = 50;
    o.shape = kProgressRectangle;
    o.barColor = 0xFFFFFF;
    o.barAlpha = 255;
    ProgressBar plain, texted;
    ASSERT_GE(plain.Create(host.hwnd, o), 1);
    o.showText = 1;
    o.y = 40;
    ASSERT_GE(texted.Create(host.hwnd, o), 1);
    EXPECT_EQ(darkPixels(*Snapshot(plain)), 0);
    EXPECT_GT(darkPixels(*Snapshot(texted)), 10);  // "50%" in black
    EXPECT_EQ(texted.SetTextTemplate(), "$%");
    EXPECT_EQ(texted.SetTextTemplate(std::string("$ 分")), "$ 分");
}

TEST_F(ProgressBarTest, ANewPositionPaintsThenCallsBackAndTheSameOneDoesNothing)
{
    LoggingBar bar;
    const int id = bar.Create(host.hwnd, RedRectangle(10));
    ASSERT_GE(id, 1);
    bar.SetChangeCallback(&Events::OnChange);
    Events::Clear();
    EXPECT_EQ(bar.SetPosition(10), 10);
    EXPECT_EQ(bar.SetPosition(), 10);
    EXPECT_TRUE(Events::Log().empty());

    EXPECT_EQ(bar.SetPosition(60), 60);
    EXPECT_EQ(Events::Log(), (std::vector<std::string>{"paint", "callback"}));
    EXPECT_EQ(Events::Values(),
              (std::vector<std::int32_t>{static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)), id, 60}));

    // a maximum below the position lowers it with a paint but no callback
    Events::Clear();
    EXPECT_EQ(bar.SetMaximum(40), 40);
    EXPECT_EQ(bar.Position(), 40);
    EXPECT_EQ(Events::Log(), std::vector<std::string>{"paint"});
}

TEST_F(ProgressBarTest, CreationDefaultsRefusalAndResetOnDestroy)
{
    fixture::PlainWindow plain;
    ProgressBar refused;
    EXPECT_EQ(refused.Create(plain.hwnd, {}), 0);
    EXPECT_EQ(refused.GetId(), 0);

    ProgressBar bar;
    ProgressBarOptions o;
    o.highlightStyle = 2;
    o.textTemplate = std::string("$ / 100");
    const int id = bar.Create(host.hwnd, o);
    ASSERT_GE(id, 1);
    EXPECT_EQ(bar.Create(host.hwnd, o), id);
    EXPECT_EQ(bar.ControlWidth(), 150);
    EXPECT_EQ(bar.ControlHeight(), 16);
    EXPECT_EQ(bar.GetMaximum(), 100);
    EXPECT_EQ(bar.BackColor(), 0xFFFFFF);
    EXPECT_EQ(bar.GetForeColor(), 50);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 5);
    EXPECT_EQ(bar.HighlightWidth(), 161);  // style 2: the wide glow
    EXPECT_EQ(bar.HighlightHeight(), 28);

    bar.SendDestroy();
    EXPECT_EQ(bar.GetMaximum(), 0);
    EXPECT_EQ(bar.HighlightStyle(), 0);
    EXPECT_EQ(bar.PauseTimerId(), 0u);
    EXPECT_EQ(bar.HighlightWidth(), 0);
    EXPECT_EQ(bar.TextTemplate(), "$ / 100");
}

TEST_F(ProgressBarTest, StyleZeroStartsNoTimerAndDrawsNoHighlight)
{
    ProgressBar bar;
    ASSERT_GE(bar.Create(host.hwnd, RedRectangle(100)), 1);
    EXPECT_EQ(bar.PauseTimerId(), 0u);
    EXPECT_TRUE(bar.RunningTimers().empty());
    bar.ControlVisible(0);
    bar.ControlVisible(1);
    EXPECT_TRUE(bar.RunningTimers().empty());
}

TEST_F(ProgressBarTest, TheSweepRunsFromMinusThePictureWidthInStepsOfFiveUntilItLeavesTheBar)
{
    ProgressBarOptions o = RedRectangle(100);
    o.highlightStyle = 1;
    ProgressBar bar;
    ASSERT_GE(bar.Create(host.hwnd, o), 1);
    ASSERT_EQ(bar.HighlightWidth(), 90);
    EXPECT_EQ(bar.HighlightX(), -90);
    ASSERT_NE(bar.PauseTimerId(), 0u);
    EXPECT_EQ(bar.SweepTimerId(), 0u);
    EXPECT_EQ(bar.RunningTimers().size(), 1u);

    // a pause tick starts the sweep
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    const UINT_PTR sweep = bar.SweepTimerId();
    ASSERT_NE(sweep, 0u);
    EXPECT_EQ(bar.HighlightX(), -90);
    bar.OnTimer(nullptr, WM_TIMER, sweep, 0);
    EXPECT_EQ(bar.HighlightX(), -85);
    // another pause tick while sweeping changes nothing; an unknown id neither
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    bar.OnTimer(nullptr, WM_TIMER, sweep + 1000, 0);
    EXPECT_EQ(bar.SweepTimerId(), sweep);
    EXPECT_EQ(bar.HighlightX(), -85);

    int ticks = 1;
    while (bar.SweepTimerId() != 0 && ticks < 100) {
        bar.OnTimer(nullptr, WM_TIMER, sweep, 0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 63);  // -90 + 5 * 63 = 225 is the first place beyond 220
    EXPECT_EQ(bar.HighlightX(), 225);
    EXPECT_EQ(bar.RunningTimers().size(), 1u);  // only the pause timer is left

    // the next pause tick starts a new sweep from the left
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    EXPECT_NE(bar.SweepTimerId(), 0u);
    EXPECT_EQ(bar.HighlightX(), -90);
}

TEST_F(ProgressBarTest, TheSweepMovesOnItsOwnTimerAndBrightensOnlyTheFilledPart)
{
    ProgressBarOptions o = RedRectangle(50);
    o.barColor = 0x000080;  // dark red, so that the white glow shows
    o.highlightStyle = 1;
    ProgressBar bar;
    ASSERT_GE(bar.Create(host.hwnd, o), 1);
    const auto before = Snapshot(bar);  // the picture waits left of the bar
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    ASSERT_TRUE(fixture::PumpUntil([&] { return bar.HighlightX() > -90; }));  // the system's 20 ms ticks move it
    bar.ControlVisible(0);
    EXPECT_EQ(bar.HighlightX(), -90);  // hiding put it back
    bar.ControlVisible(1);
    // from here on the ticks are given by hand (no message is pumped): the middle of the
    // picture goes to 110, the end of the fill
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    const UINT_PTR sweep = bar.SweepTimerId();
    ASSERT_NE(sweep, 0u);
    for (int i = 0; i < 31; ++i) bar.OnTimer(nullptr, WM_TIMER, sweep, 0);
    ASSERT_EQ(bar.HighlightX(), 65);
    const auto lit = Snapshot(bar);
    EXPECT_GT(Green(lit->At(100, 5)), Green(before->At(100, 5)) + 40);  // inside the fill
    EXPECT_EQ(lit->At(130, 5), before->At(130, 5));                     // beyond it: untouched
}

TEST_F(ProgressBarTest, HidingStopsBothTimersAndShowingKeepsOnePauseTimer)
{
    ProgressBarOptions o = RedRectangle(100);
    o.highlightStyle = 3;
    ProgressBar bar;
    ASSERT_GE(bar.Create(host.hwnd, o), 1);
    bar.OnTimer(nullptr, WM_TIMER, bar.PauseTimerId(), 0);
    bar.OnTimer(nullptr, WM_TIMER, bar.SweepTimerId(), 0);
    ASSERT_EQ(bar.RunningTimers().size(), 2u);

    bar.ControlVisible(0);
    EXPECT_TRUE(bar.RunningTimers().empty());
    EXPECT_EQ(bar.PauseTimerId(), 0u);
    EXPECT_EQ(bar.SweepTimerId(), 0u);
    EXPECT_EQ(bar.HighlightX(), -126);

    bar.ControlVisible(1);
    EXPECT_EQ(bar.RunningTimers().size(), 1u);
    const UINT_PTR pause = bar.PauseTimerId();
    EXPECT_NE(pause, 0u);
    // showing a shown bar again keeps the one timer
    bar.ControlVisible(1);
    bar.ControlVisible(1);
    EXPECT_EQ(bar.RunningTimers().size(), 1u);
    EXPECT_EQ(bar.PauseTimerId(), pause);
}
