// Scroll bar presses that repeat: the first report at the press, the 150 ms delay, the 10 ms
// repeats, and the ends of a repeat (release, leaving the bar, losing the mouse, destruction).
#include <gtest/gtest.h>

#include "ScrollBarFixture.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using namespace scrollfixture;
using fixture::Host;

namespace {

class ScrollBarRepeatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reports::Clear();
        ASSERT_GT(bar.Create(host.hwnd, At()), 0);
        bar.SetChangeCallback(&Reports::OnChange);
        bar.SetReleaseCallback(&Reports::OnRelease);
    }
    // One tick of the running repeat timer, as the system delivers it.
    void Tick()
    {
        ASSERT_EQ(bar.RunningTimers().size(), 1u);
        bar.OnTimer(nullptr, WM_TIMER, bar.RunningTimers().front(), GetTickCount());
    }
    bool Idle() const { return bar.RepeatInterval() == 0 && bar.RunningTimers().empty(); }

    Host host;
    VScrollBar bar;
};

} // namespace

TEST_F(ScrollBarRepeatTest, AnArrowReportsAtThePressThenRepeatsEveryTenMsWhileHeld)
{
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);  // down arrow
    EXPECT_EQ(Reports::Positions(), std::vector<std::int32_t>{2});
    EXPECT_EQ(bar.RepeatInterval(), 150u);
    EXPECT_EQ(host.Record()->captureControlId, bar.GetId());
    Tick();
    EXPECT_EQ(bar.RepeatInterval(), 10u);
    Tick();
    Tick();
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{2, 3, 4, 5}));
    Mouse(bar, WM_LBUTTONUP, 7, 90);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Reports::Releases(), 1);
    EXPECT_EQ(host.Record()->captureControlId, 0);

    // the up arrow and the track repeat the same way, each in its own direction
    Mouse(bar, WM_LBUTTONDOWN, 7, 5);
    Tick();
    Mouse(bar, WM_LBUTTONUP, 7, 5);
    bar.Position(50);
    Mouse(bar, WM_LBUTTONDOWN, 7, 80);  // track below the thumb
    EXPECT_EQ(bar.RepeatInterval(), 150u);
    Tick();
    Mouse(bar, WM_LBUTTONUP, 7, 80);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{2, 3, 4, 5, 4, 3, 60, 70}));
    EXPECT_TRUE(Idle());
}

TEST_F(ScrollBarRepeatTest, HeldAtTheEndItReportsTheSamePositionOnEveryRepeat)
{
    bar.Position(100);
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    Tick();
    Tick();
    Mouse(bar, WM_LBUTTONUP, 7, 90);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{100, 100, 100}));
}

TEST_F(ScrollBarRepeatTest, TheFirstRepeatComesAfter150MsThenTheTimerRunsFast)
{
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    const DWORD pressed = GetTickCount();
    DWORD second = 0;
    ASSERT_TRUE(PumpUntil([&] {
        if (second == 0 && Reports::Positions().size() >= 2) second = GetTickCount();
        return Reports::Positions().size() >= 6;
    }));
    // the system never fires a timer early by more than its clock's granularity
    EXPECT_GE(second - pressed, 135u);
    Mouse(bar, WM_LBUTTONUP, 7, 90);
    EXPECT_TRUE(Idle());
    const std::size_t reported = Reports::Positions().size();
    // the fast timer was killed with the release: nothing ticks any more
    testsupport::MessageCounter counter(WM_USER + 5);
    PostMessageA(counter.Handle(), WM_USER + 5, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return counter.Count() == 1; }));
    EXPECT_EQ(Reports::Positions().size(), reported);
}

TEST_F(ScrollBarRepeatTest, LeavingTheBarStopsTheRepeat)
{
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    Tick();
    Send(bar, WM_MOUSELEAVE);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(bar.ButtonDown());
    EXPECT_EQ(bar.HoverPart(), kScrollPartNone);
    // the release over the bar still ends the press
    Mouse(bar, WM_LBUTTONUP, 7, 90);
    EXPECT_EQ(bar.PressedPart(), kScrollActionNone);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{2, 3}));
}

TEST_F(ScrollBarRepeatTest, LosingTheMouseStopsTheRepeat)
{
    // another control takes the mouse: the next tick ends the press instead of acting
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    SetCaptureControl(host.hwnd, bar.GetId() + 1);
    Tick();
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(bar.ButtonDown());
    EXPECT_EQ(host.Record()->captureControlId, bar.GetId() + 1);
    ClearCaptureControl(host.hwnd);

    // the window tells the bar that the capture went away
    for (UINT message : {static_cast<UINT>(WM_CAPTURECHANGED), static_cast<UINT>(WM_CANCELMODE)}) {
        Mouse(bar, WM_LBUTTONDOWN, 7, 90);
        Send(bar, message);
        EXPECT_TRUE(Idle()) << message;
        EXPECT_EQ(bar.PressedPart(), kScrollActionNone);
        EXPECT_EQ(host.Record()->captureControlId, 0);
    }
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{2, 3, 4}));
}

TEST_F(ScrollBarRepeatTest, SuppressingSkipsThePressButNotTheFirstRepeat)
{
    bar.SuppressNextNotify(1);
    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    EXPECT_TRUE(Reports::Positions().empty());
    Tick();
    Mouse(bar, WM_LBUTTONUP, 7, 90);
    EXPECT_EQ(Reports::Positions(), std::vector<std::int32_t>{3});
}

TEST_F(ScrollBarRepeatTest, ThumbPressesDoNotRepeatAndDestructionEndsARepeat)
{
    Mouse(bar, WM_LBUTTONDOWN, 7, 20);  // thumb
    EXPECT_EQ(bar.PressedPart(), kScrollActionDrag);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Reports::Positions().empty());
    Mouse(bar, WM_LBUTTONUP, 7, 20);
    EXPECT_EQ(Reports::Releases(), 1);

    Mouse(bar, WM_LBUTTONDOWN, 7, 90);
    EXPECT_FALSE(Idle());
    Send(bar, WM_DESTROY);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(bar.GetMaximum(), 0);
}
