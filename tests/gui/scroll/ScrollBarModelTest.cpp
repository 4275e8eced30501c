// Scroll bar model and geometry: creation, part rectangles, thumb placement, clamps, hit tests,
// thumb drag, track pages, the wheel and the change reports.
#include <gtest/gtest.h>

#include <vector>

#include "ScrollBarFixture.h"
#include "gui/draw/Callbacks.h"

using namespace ks;
using namespace scrollfixture;
using fixture::Host;

namespace {

void ExpectRect(const RECT& r, int left, int top, int right, int bottom, const char* what)
{
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override { Reports::Clear(); }
    Host host;
};

} // namespace

TEST_F(ScrollBarTest, CreationRefusesAnUnregisteredWindowAndRegistersKinds)
{
    fixture::PlainWindow plain;
    VScrollBar refused;
    EXPECT_EQ(refused.Create(plain.hwnd), 0);

    VScrollBar v;
    HScrollBar h;
    const int vid = v.Create(host.hwnd, At());
    const int hid = h.Create(host.hwnd, At(0, 0));
    ASSERT_GT(vid, 0);
    ASSERT_GT(hid, 0);
    EXPECT_EQ(GetControlKind(host.hwnd, vid), kKindVScrollBar);
    EXPECT_EQ(GetControlKind(host.hwnd, hid), kKindHScrollBar);
    EXPECT_EQ(v.ControlWidth(), 14);
    EXPECT_EQ(v.ControlHeight(), 100);
    EXPECT_EQ(h.ControlWidth(), 100);
    EXPECT_EQ(h.ControlHeight(), 14);
    EXPECT_EQ(v.GetMinimum(), 1);
    EXPECT_EQ(v.GetMaximum(), 100);
    EXPECT_EQ(v.Position(), 1);
    EXPECT_EQ(v.SmallStep(), 1);
    EXPECT_EQ(v.LargeStep(), 10);
    EXPECT_EQ(v.GetWheelStep(), 1);
    EXPECT_EQ(v.GetThumbLength(), 30);
    EXPECT_EQ(v.HoverPart(), kScrollPartNone);
    // both bars are drawn over the other controls of the window
    EXPECT_EQ(host.Record()->topControlIds.size(), 2u);

    // a negative arrow size means no arrows, on both bars
    VScrollBar noArrows;
    ScrollBarOptions o = At();
    o.arrowSize = -4;
    ASSERT_GT(noArrows.Create(host.hwnd, o), 0);
    EXPECT_EQ(noArrows.GetArrowSize(), 0);
}

TEST_F(ScrollBarTest, DefaultBarsGiveThePartRectangles)
{
    VScrollBar v;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    const ScrollBarPartRects vr = v.GetPartRects();
    ExpectRect(vr.frame, 0, 0, 14, 100, "vertical frame");
    ExpectRect(vr.minArrow, 0, 0, 14, 15, "up arrow");
    ExpectRect(vr.maxArrow, 0, 84, 14, 99, "down arrow");
    ExpectRect(vr.thumb, 1, 16, 13, 46, "vertical thumb");

    HScrollBar h;
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    const ScrollBarPartRects hr = h.GetPartRects();
    ExpectRect(hr.frame, 0, 0, 100, 14, "horizontal frame");
    ExpectRect(hr.minArrow, 0, 0, 15, 14, "left arrow");
    ExpectRect(hr.maxArrow, 84, 0, 99, 14, "right arrow");
    ExpectRect(hr.thumb, 16, 1, 46, 13, "horizontal thumb");
}

TEST_F(ScrollBarTest, ThumbPlaceAlongTheTrackForATableOfPositions)
{
    struct Case {
        int minimum, maximum, position, vertical, horizontal;
    };
    // track 40 pixels over 99 steps; the horizontal thumb sits one pixel further on
    const Case cases[] = {
        {1, 100, 1, 16, 16},   {1, 100, 8, 16, 17},    {1, 100, 9, 17, 18},   {1, 100, 50, 33, 34},
        {1, 100, 99, 53, 54},  {1, 100, 100, 54, 55},
        // counted from the minimum: the same places for the range moved by 50
        {51, 150, 51, 16, 16}, {51, 150, 100, 33, 34}, {51, 150, 150, 54, 55},
        {-99, 0, -50, 33, 34},
    };
    VScrollBar v;
    HScrollBar h;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    for (const Case& c : cases) {
        v.SetRange(c.minimum, c.maximum);
        h.SetRange(c.minimum, c.maximum);
        EXPECT_EQ(v.Position(c.position), c.position);
        EXPECT_EQ(h.Position(c.position), c.position);
        EXPECT_EQ(v.GetPartRects().thumb.top, c.vertical) << c.minimum << ".." << c.maximum << " at " << c.position;
        EXPECT_EQ(h.GetPartRects().thumb.left, c.horizontal) << c.minimum << ".." << c.maximum << " at " << c.position;
    }
    // at the maximum the vertical thumb's bottom meets the down arrow's top
    v.SetRange(1, 100);
    v.Position(100);
    EXPECT_EQ(v.GetPartRects().thumb.bottom, v.GetPartRects().maxArrow.top);
}

TEST_F(ScrollBarTest, AnEmptyRangeOrNoTrackKeepsTheThumbAtTheStart)
{
    for (int vertical = 0; vertical <= 1; ++vertical) {
        AnyBar any(host.hwnd, vertical);
        ASSERT_GT(any.Id(), 0);
        ScrollBar& bar = *any;
        bar.SetChangeCallback(&Reports::OnChange);
        auto thumbStart = [&] { return any.ThumbStart(); };

        // the edit box's bar: maximum 1 on a 1-based range while its text fits
        bar.SetRange(1, 1);
        EXPECT_EQ(bar.Position(1), 1);
        EXPECT_EQ(thumbStart(), 16);
        EXPECT_EQ(bar.Position(40), 1);
        EXPECT_EQ(thumbStart(), 16);
        // a range turned round is no range either
        bar.SetRange(10, 5);
        bar.PlaceThumb();
        EXPECT_EQ(thumbStart(), 16);

        // a thumb as long as the track leaves no track: dragging moves nothing
        bar.SetRange(1, 100);
        bar.Position(50);
        bar.SetThumbLength(70);
        bar.PlaceThumb();
        EXPECT_EQ(thumbStart(), 16);
        Reports::Clear();
        any.MouseAlong(WM_LBUTTONDOWN, 20);
        any.MouseAlong(WM_MOUSEMOVE, 60, MK_LBUTTON);
        any.MouseAlong(WM_LBUTTONUP, 60);
        EXPECT_EQ(bar.Position(), 50);
        EXPECT_TRUE(Reports::Positions().empty());
    }
}

TEST_F(ScrollBarTest, SettingAPositionClampsAndNeverReports)
{
    VScrollBar v;
    HScrollBar h;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    for (ScrollBar* bar : {static_cast<ScrollBar*>(&v), static_cast<ScrollBar*>(&h)}) {
        bar->SetChangeCallback(&Reports::OnChange);
        EXPECT_EQ(bar->Position(500), 100);
        EXPECT_EQ(bar->Position(), 100);
        EXPECT_EQ(bar->Position(-7), 1);
        EXPECT_EQ(bar->Position(42, 0), 42);
    }
    // the horizontal thumb stays inside the track at the far end
    h.Position(500);
    EXPECT_LE(h.GetPartRects().thumb.left, 55);
    EXPECT_TRUE(Reports::Positions().empty());
}

TEST_F(ScrollBarTest, HitTestOfPointsInControlAndWindowCoordinates)
{
    struct Case {
        int x, y, part;
    };
    // default vertical bar at position 1: thumb 16..46 (y), arrows 0..15 and 84..99
    const Case cases[] = {
        {7, 30, kScrollPartThumb},   {1, 16, kScrollPartThumb},  // the thumb's edge shared with the track
        {7, 5, kScrollPartMinArrow}, {7, 90, kScrollPartMaxArrow}, {7, 60, kScrollPartTrack},
        {0, 50, kScrollPartTrack},   {14, 100, kScrollPartTrack},  // frame edges are inside
        {15, 50, kScrollPartNone},   {-1, 50, kScrollPartNone},    {7, 101, kScrollPartNone},
    };
    VScrollBar v;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(v.HitTestLocal(c.x, c.y), c.part) << c.x << "," << c.y;
        EXPECT_EQ(v.HitTest(c.x + kLeft, c.y + kTop), c.part) << c.x << "," << c.y;
    }
    HScrollBar h;
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    EXPECT_EQ(h.HitTestLocal(30, 7), kScrollPartThumb);
    EXPECT_EQ(h.HitTestLocal(5, 7), kScrollPartMinArrow);
    EXPECT_EQ(h.HitTestLocal(90, 7), kScrollPartMaxArrow);
    EXPECT_EQ(h.HitTestLocal(70, 7), kScrollPartTrack);
}

TEST_F(ScrollBarTest, DraggingTheThumbToAPointGivesItsPosition)
{
    struct Case {
        int minimum, maximum, thumbStart, position;
    };
    // the thumb moves freely between the arrows: start 15 .. 55 over a 40-pixel track
    const Case cases[] = {
        {1, 100, 55, 100}, {1, 100, 35, 50}, {1, 100, 15, 1}, {1, 100, 16, 2},
        {51, 150, 55, 150}, {51, 150, 35, 100}, {51, 150, 15, 51},
    };
    for (int vertical = 0; vertical <= 1; ++vertical) {
        for (const Case& c : cases) {
            AnyBar any(host.hwnd, vertical);
            ASSERT_GT(any.Id(), 0);
            ScrollBar& bar = *any;
            bar.SetRange(c.minimum, c.maximum);
            bar.Position(c.minimum);
            bar.SetChangeCallback(&Reports::OnChange);
            Reports::Clear();
            const int start = any.ThumbStart();
            // grab the thumb 4 pixels into it and move the mouse so that the thumb starts at c.thumbStart
            const int grab = start + 4, to = c.thumbStart + 4;
            any.MouseAlong(WM_LBUTTONDOWN, grab);
            EXPECT_EQ(bar.PressedPart(), kScrollActionDrag);
            any.MouseAlong(WM_MOUSEMOVE, to, MK_LBUTTON);
            EXPECT_EQ(bar.Position(), c.position) << any.Name() << " " << c.thumbStart;
            EXPECT_EQ(any.ThumbStart(), c.thumbStart);
            any.MouseAlong(WM_LBUTTONUP, to);
            if (c.position != c.minimum) {
                EXPECT_EQ(Reports::Positions(), std::vector<std::int32_t>{c.position});
            }
        }
    }
}

TEST_F(ScrollBarTest, DragFollowsTheMouseWithinTheArrowsAndReportsOnlyChanges)
{
    VScrollBar v;
    ScrollBarOptions o = At();
    o.maximum = 4;  // a small range: many pixels per step
    ASSERT_GT(v.Create(host.hwnd, o), 0);
    v.SetChangeCallback(&Reports::OnChange);
    Mouse(v, WM_LBUTTONDOWN, 7, 20);
    // 10 pixels per step: moves within a step follow the mouse one to one without a report
    Mouse(v, WM_MOUSEMOVE, 7, 29, MK_LBUTTON);  // thumb 25: (25 - 15) * 4 / 40 = 1
    EXPECT_EQ(v.GetPartRects().thumb.top, 25);
    Mouse(v, WM_MOUSEMOVE, 7, 33, MK_LBUTTON);  // thumb 29: still 1
    EXPECT_EQ(v.GetPartRects().thumb.top, 29);
    EXPECT_TRUE(Reports::Positions().empty());
    Mouse(v, WM_MOUSEMOVE, 7, 39, MK_LBUTTON);  // thumb 35: 2
    EXPECT_EQ(v.GetPartRects().thumb.top, 35);
    EXPECT_EQ(Reports::Positions(), std::vector<std::int32_t>{2});
    Mouse(v, WM_MOUSEMOVE, 7, 300, MK_LBUTTON);  // far below: the thumb stops at the down arrow
    EXPECT_EQ(v.GetPartRects().thumb.top, 55);
    EXPECT_EQ(v.Position(), 4);
    Mouse(v, WM_MOUSEMOVE, 7, -300, MK_LBUTTON);
    EXPECT_EQ(v.GetPartRects().thumb.top, 15);
    EXPECT_EQ(v.Position(), 1);
    // after the mouse left the bar the drag no longer follows it
    Send(v, WM_MOUSELEAVE);
    Mouse(v, WM_MOUSEMOVE, 7, 50, MK_LBUTTON);
    EXPECT_EQ(v.Position(), 1);
    Mouse(v, WM_LBUTTONUP, 7, 50);
    EXPECT_EQ(v.PressedPart(), kScrollActionNone);
}

TEST_F(ScrollBarTest, TrackPressesPageTowardThePress)
{
    for (int vertical = 0; vertical <= 1; ++vertical) {
        AnyBar any(host.hwnd, vertical);
        ASSERT_GT(any.Id(), 0);
        ScrollBar& bar = *any;
        bar.SetChangeCallback(&Reports::OnChange);
        bar.Position(50);  // thumb from 33 (34)
        Reports::Clear();
        auto press = [&](int along) {
            any.MouseAlong(WM_LBUTTONDOWN, along);
            any.MouseAlong(WM_LBUTTONUP, along);
        };
        press(20);  // before the thumb
        EXPECT_EQ(bar.Position(), 40);
        press(any.ThumbStart() + 31);  // after the thumb
        EXPECT_EQ(bar.Position(), 50);
        press(82);
        press(82);
        press(82);
        press(82);
        press(82);
        press(82);  // the thumb has come under the press: a drag starts, nothing pages
        EXPECT_EQ(bar.Position(), 100);
        EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{40, 50, 60, 70, 80, 90, 100}));
    }
}

TEST_F(ScrollBarTest, TheWheelMovesTheVerticalBarOnly)
{
    VScrollBar v;
    HScrollBar h;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    v.SetChangeCallback(&Reports::OnChange);
    h.SetChangeCallback(&Reports::OnChange);
    v.Position(50);
    h.Position(50);
    v.WheelStep(3);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(v.Position(), 47);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(v.Position(), 50);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, 0));  // no delta counts toward the maximum
    EXPECT_EQ(v.Position(), 53);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{47, 50, 53}));

    Reports::Clear();
    Send(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    Send(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    // nor does a wheel action given directly move it or report anything
    h.MouseAction(1, kScrollActionWheel);
    EXPECT_EQ(h.Position(), 50);
    EXPECT_TRUE(Reports::Positions().empty());
}

TEST_F(ScrollBarTest, TheRangeSetsTheWheelStepThatTheWheelMovesBy)
{
    VScrollBar v;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    v.SetChangeCallback(&Reports::OnChange);
    // every value given is stored as it is; the ones not given stay
    EXPECT_EQ(v.SetRange(1, 200, 2, 20, 100, 7), 1);
    EXPECT_EQ(v.GetWheelStep(), 7);
    EXPECT_EQ(v.SmallStep(), 2);
    EXPECT_EQ(v.LargeStep(), 20);
    EXPECT_EQ(v.Position(), 100);
    EXPECT_EQ(v.GetMaximum(), 200);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(v.Position(), 107);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(v.Position(), 93);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{107, 100, 93}));

    // only the wheel step given: nothing else changes
    v.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 50);
    EXPECT_EQ(v.GetWheelStep(), 50);
    EXPECT_EQ(v.Position(), 93);
    EXPECT_EQ(v.GetMaximum(), 200);
    EXPECT_EQ(v.SmallStep(), 2);
    Send(v, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(v.Position(), 143);
    // five values leave the wheel step as it is
    v.SetRange(1, 200, 2, 20, 10);
    EXPECT_EQ(v.GetWheelStep(), 50);
}

TEST_F(ScrollBarTest, ActionsStepClampAndAnswerWhetherTheBarCanGoOn)
{
    VScrollBar v;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    v.SetChangeCallback(&Reports::OnChange);
    v.SmallStep(30);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepForward), 1);
    EXPECT_EQ(v.Position(), 31);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepForward), 1);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepForward), 1);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepForward), 0);  // at the maximum
    EXPECT_EQ(v.Position(), 100);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepBack), 1);
    EXPECT_EQ(v.Position(), 70);
    EXPECT_EQ(v.MouseAction(0, kScrollActionPage), 1);
    EXPECT_EQ(v.Position(), 60);
    v.Position(1);
    EXPECT_EQ(v.MouseAction(0, kScrollActionStepBack), 1);  // at the minimum
    EXPECT_EQ(v.Position(), 1);
    // no action: nothing changes, nothing is reported
    Reports::Clear();
    EXPECT_EQ(v.MouseAction(0, kScrollActionNone), 1);
    EXPECT_EQ(v.MouseAction(0, 9), 1);
    EXPECT_TRUE(Reports::Positions().empty());
    // without an action the part under the point decides: the down arrow steps forward
    EXPECT_EQ(v.MouseAction(static_cast<std::int32_t>(Point(kLeft + 7, kTop + 90))), 1);
    EXPECT_EQ(v.Position(), 31);
}

TEST_F(ScrollBarTest, SuppressingTheNextNotifySkipsExactlyOneReport)
{
    VScrollBar v;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    v.SetChangeCallback(&Reports::OnChange);
    EXPECT_EQ(v.SuppressNextNotify(1), 1);
    v.MouseAction(0, kScrollActionStepForward);
    EXPECT_EQ(v.SuppressNextNotify(), 0);
    v.MouseAction(0, kScrollActionStepForward);
    EXPECT_EQ(Reports::Positions(), std::vector<std::int32_t>{3});
    // set through the position setter, it waits for the next user action
    v.Position(10, 1, 1);
    v.Position(20);
    EXPECT_EQ(v.SuppressNextNotify(), 1);
    v.MouseAction(1, kScrollActionPage);
    v.MouseAction(1, kScrollActionPage);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{3, 40}));
}

TEST_F(ScrollBarTest, LengthSizeAndResetFollowTheControl)
{
    VScrollBar v;
    HScrollBar h;
    ASSERT_GT(v.Create(host.hwnd, At()), 0);
    ASSERT_GT(h.Create(host.hwnd, At()), 0);
    v.SetLength(200);
    h.SetLength(200);
    EXPECT_EQ(v.ControlHeight(), 200);
    EXPECT_EQ(h.ControlWidth(), 200);
    ExpectRect(v.GetPartRects().maxArrow, 0, 184, 14, 199, "longer vertical bar");
    ExpectRect(h.GetPartRects().maxArrow, 184, 0, 199, 14, "longer horizontal bar");
    // a resize through the control base lays the bar out again
    v.MoveResizeControl(std::nullopt, std::nullopt, 20, 60);
    ExpectRect(v.GetPartRects().maxArrow, 0, 44, 20, 59, "resized vertical bar");
    EXPECT_EQ(v.GetPartRects().thumb.right, 19);

    v.SetChangeCallback(&Reports::OnChange);
    v.Reset();
    EXPECT_EQ(v.GetMaximum(), 0);
    EXPECT_EQ(v.Position(), 0);
    ExpectRect(v.GetPartRects().frame, 0, 0, 0, 0, "reset frame");
    v.MouseAction(0, kScrollActionStepForward);
    EXPECT_TRUE(Reports::Positions().empty());
}

namespace {

// A vertical bar that counts its presentations.
class CountingBar : public VScrollBar {
public:
    int presents = 0;
    void PresentToParent() override
    {
        ++presents;
        VScrollBar::PresentToParent();
    }
};

CountingBar* g_shownBar = nullptr;

// A change callback whose container painted the bar and presented it with its own look.
std::int32_t __stdcall ShownByContainer(std::int32_t, std::int32_t, std::int32_t position)
{
    Reports::Positions().push_back(position);
    if (g_shownBar) g_shownBar->PresentedByContainer();
    return 0;
}

} // namespace

TEST_F(ScrollBarTest, AnActionPresentsTheBarUnlessItsContainerShowedIt)
{
    CountingBar bar;
    ASSERT_GT(bar.Create(host.hwnd, At()), 0);
    bar.Position(50);
    bar.SetChangeCallback(&Reports::OnChange);
    bar.presents = 0;
    bar.MouseAction(0, kScrollActionStepForward);
    EXPECT_EQ(bar.presents, 1);

    g_shownBar = &bar;
    bar.SetChangeCallback(&ShownByContainer);
    bar.presents = 0;
    for (std::int32_t action : {kScrollActionStepForward, kScrollActionStepBack, kScrollActionPage})
        bar.MouseAction(1, action);
    EXPECT_EQ(bar.presents, 0);
    EXPECT_EQ(Reports::Positions(), (std::vector<std::int32_t>{51, 52, 51, 61}));

    // the container's word holds for one action only
    bar.SetChangeCallback(&Reports::OnChange);
    bar.MouseAction(0, kScrollActionStepBack);
    EXPECT_EQ(bar.presents, 1);
    g_shownBar = nullptr;
}

// The bars' own methods by number: each orientation has its own table (the horizontal one lacks
// the minimum getter, the second part-rectangles entry and the wheel and release methods).
TEST_F(ScrollBarTest, EachOrientationReachesItsOwnMethodsByNumber)
{
    struct Call {
        int n;
        std::vector<std::int32_t> values;
        std::int32_t result;
    };
    struct Case {
        bool vertical;
        int size;
        std::vector<Call> calls;  // after the create, method 1
    };
    const Case cases[] = {
        {true, 31, {{9, {}, 100}, {10, {}, 1}, {27, {3, 1}, 3}, {30, {}, 3}, {31, {}, 30}, {2, {40, 1, 1, 0, 0, 0}, 40}}},
        {false, 26, {{8, {}, 30}, {10, {}, 100}, {11, {}, 15}, {26, {1, 1}, 1}, {2, {40, 1, 1, 0, 0, 0}, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        VScrollBar v, otherV;
        HScrollBar h, otherH;
        ScrollBar& bar = c.vertical ? static_cast<ScrollBar&>(v) : static_cast<ScrollBar&>(h);
        // the table's length, on another bar (the first ask fixes a thunk's argument count)
        ScrollBar& other = c.vertical ? static_cast<ScrollBar&>(otherV) : static_cast<ScrollBar&>(otherH);
        EXPECT_NE(other.GetControlMethodThunk(c.size, 0), nullptr);
        EXPECT_EQ(other.GetControlMethodThunk(c.size + 1, 0), nullptr);
        const ScrollBarOptions options = At();
        const std::int32_t create[] = {static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)),
                                       static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&options))};
        const std::int32_t id = CallWithArgumentArray(bar.GetControlMethodThunk(1, 2), create, 2);
        EXPECT_GE(id, 1);
        EXPECT_EQ(id, bar.GetId());
        for (const Call& call : c.calls) {
            SCOPED_TRACE(call.n);
            void* thunk = bar.GetControlMethodThunk(call.n, static_cast<int>(call.values.size()));
            ASSERT_NE(thunk, nullptr);
            EXPECT_EQ(CallWithArgumentArray(thunk, call.values.data(), static_cast<int>(call.values.size())), call.result);
        }
        EXPECT_EQ(bar.Position(), 40);
    }
}
