// The spin button: its two parts side by side and stacked, hits on their edges, and the press
// that steps at once and then on the 200 ms repeat until release, leave or capture loss.
#include <gtest/gtest.h>

#include <vector>

#include "ControlMessages.h"
#include "../control/ControlsFixture.h"
#include "gui/controls/SpinButton.h"
#include "gui/foundation/SkinLibrary.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace controlmessages;
using fixture::PumpUntil;
using fixture::Host;

namespace {

// The spin button sits at (20, 30) in the host; At() and the hit tests add this offset.
constexpr int kLeft = 20, kTop = 30;

// Steps are kept in a function-local static shared by every test and cleared in SetUp.
std::vector<std::int32_t>& Steps()
{
    static std::vector<std::int32_t> steps;
    return steps;
}
// Stores each step passed to the handler: 1 for the second part and -1 for the first, as the tests
// below show.
std::int32_t __stdcall OnChange(std::int32_t, std::int32_t, std::int32_t step)
{
    Steps().push_back(step);
    return 0;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SpinButtonTest : public ::testing::Test {
protected:
    // The skin library is set up once for the whole suite, before any spin button is created.
    static void SetUpTestSuite() { InitSkinLibrary(); }
    void SetUp() override { Steps().clear(); }

    // Sets the change handler after Create, so every test that uses this helper records its steps.
    int Make(SpinButton& spin, int width, int height, int vertical)
    {
        SpinButtonOptions o;
        o.x = kLeft;
        o.y = kTop;
        o.width = width;
        o.height = height;
        o.vertical = vertical;
        const int id = spin.Create(host.hwnd, o);
        spin.SetOnChange(&OnChange);
        return id;
    }
    // A mouse message at a point in the spin button's own coordinates.
    void At(SpinButton& spin, UINT message, int x, int y) { MouseAt(spin, message, kLeft + x, kTop + y); }

    Host host;
};

} // namespace

TEST_F(SpinButtonTest, PartsSideBySideAndStackedWithTheirGapAndPartSize)
{
    const struct {
        int width, height, vertical, partSize;
        RECT first, second;
    } cases[] = {
        {60, 25, 0, 0, {0, 0, 28, 25}, {30, 0, 60, 25}},
        {60, 25, 1, 0, {0, 0, 60, 10}, {0, 12, 60, 25}},
        {40, 30, 1, 8, {0, 0, 40, 8}, {0, 22, 40, 30}},
        {61, 20, 0, 0, {0, 0, 28, 20}, {30, 0, 61, 20}},
    };
    for (const auto& c : cases) {
        SpinButton spin;
        ASSERT_GT(Make(spin, c.width, c.height, c.vertical), 0);
        spin.SetPartSize(c.partSize);
        spin.Layout();
        EXPECT_TRUE(SameRect(spin.GetPartRect(0), c.first)) << c.width << "x" << c.height << " " << c.vertical;
        EXPECT_TRUE(SameRect(spin.GetPartRect(1), c.second)) << c.width << "x" << c.height << " " << c.vertical;
    }

    // a wider gap takes effect with the next layout; a resize lays the parts out again
    SpinButton spin;
    ASSERT_GT(Make(spin, 60, 25, 0), 0);
    // Gap() stores and returns the new value, but the part rectangles keep the old layout until
    // Layout() runs.
    EXPECT_EQ(spin.Gap(6), 6);
    EXPECT_EQ(spin.GetPartRect(0).right, 28);
    spin.Layout();
    EXPECT_TRUE(SameRect(spin.GetPartRect(0), RECT{0, 0, 26, 25}));
    EXPECT_TRUE(SameRect(spin.GetPartRect(1), RECT{32, 0, 60, 25}));
    // Changing the width lays the parts out again at once: the middle moves to 50, and the 6-pixel
    // gap puts the second part at 52.
    spin.ControlWidth(100);
    EXPECT_TRUE(SameRect(spin.GetPartRect(1), RECT{52, 0, 100, 25}));
}

TEST_F(SpinButtonTest, PointsOnThePartEdgesHitThePartAndTheGapHitsNothing)
{
    SpinButton across, stacked;
    ASSERT_GT(Make(across, 60, 25, 0), 0);
    const struct {
        int x, y, part;
    } acrossCases[] = {{0, 0, 1}, {28, 12, 1}, {29, 12, 0}, {30, 12, 2}, {60, 25, 2}, {61, 12, 0}, {-1, 12, 0}, {10, 26, 0}};
    for (const auto& c : acrossCases)
        EXPECT_EQ(across.HitTest(kLeft + c.x, kTop + c.y), c.part) << c.x << "," << c.y;

    ASSERT_GT(Make(stacked, 60, 25, 1), 0);
    // The stacked button is moved 40 pixels down so it does not overlap the first one; the hit
    // points add the same 40.
    stacked.MoveResizeControl(kLeft, kTop + 40);
    const struct {
        int y, part;
    } stackedCases[] = {{0, 1}, {10, 1}, {11, 0}, {12, 2}, {25, 2}, {26, 0}};
    for (const auto& c : stackedCases) EXPECT_EQ(stacked.HitTest(kLeft + 5, kTop + 40 + c.y), c.part) << c.y;
}

TEST_F(SpinButtonTest, HoldingAPartStepsAtOnceThenOnEveryRepeatTickUntilRelease)
{
    SpinButton spin;
    ASSERT_GT(Make(spin, 60, 25, 0), 0);
    At(spin, WM_MOUSEMOVE, 45, 10);
    EXPECT_EQ(spin.HotPart(), kSpinSecond);
    At(spin, WM_LBUTTONDOWN, 45, 10);
    // The press starts the repeat timer, and its id is read here so ticks can be sent by hand.
    const UINT_PTR timer = spin.RepeatTimerId();
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(spin.RunningTimers(), std::vector<UINT_PTR>{timer});
    for (int i = 0; i < 5; ++i) Tick(spin, timer);
    // One step for the press and one for each of the five ticks gives six steps of +1.
    EXPECT_EQ(Steps(), (std::vector<std::int32_t>(6, 1)));

    // onto the other part the steps reverse; in the gap they pause
    At(spin, WM_MOUSEMOVE, 5, 10);
    Tick(spin, timer);
    At(spin, WM_MOUSEMOVE, 29, 10);
    Tick(spin, timer);
    EXPECT_EQ(Steps().size(), 7u);
    EXPECT_EQ(Steps().back(), -1);

    At(spin, WM_LBUTTONUP, 29, 10);
    EXPECT_EQ(spin.RepeatTimerId(), 0u);
    EXPECT_TRUE(spin.RunningTimers().empty());
    At(spin, WM_MOUSEMOVE, 5, 10);
    Tick(spin, timer);  // a late tick of the old timer does nothing
    EXPECT_EQ(Steps().size(), 7u);
}

TEST_F(SpinButtonTest, EveryEndOfAPressStopsTheOneRepeatTimer)
{
    SpinButton spin;
    ASSERT_GT(Make(spin, 60, 25, 1), 0);
    // In a 60 x 25 stacked button, y = 3 lies in the first part, so its steps are -1.
    At(spin, WM_MOUSEMOVE, 10, 3);
    // a second press without a release replaces the timer instead of adding one
    At(spin, WM_LBUTTONDOWN, 10, 3);
    const UINT_PTR first = spin.RepeatTimerId();
    At(spin, WM_LBUTTONDOWN, 10, 3);
    const UINT_PTR second = spin.RepeatTimerId();
    EXPECT_EQ(spin.RunningTimers(), std::vector<UINT_PTR>{second});
    // If the new timer has a different id, a tick of the old one must add nothing beyond the two
    // press steps.
    if (first != second) {
        Tick(spin, first);
        EXPECT_EQ(Steps().size(), 2u);
    }
    Tick(spin, second);
    EXPECT_EQ(Steps(), (std::vector<std::int32_t>{-1, -1, -1}));

    const UINT ends[] = {WM_MOUSELEAVE, WM_CAPTURECHANGED, WM_CANCELMODE};
    for (UINT end : ends) {
        // y = 20 lies in the second part, so the press adds a step of +1, making four steps.
        At(spin, WM_MOUSEMOVE, 10, 20);
        At(spin, WM_LBUTTONDOWN, 10, 20);
        const UINT_PTR timer = spin.RepeatTimerId();
        Send(spin, end);
        EXPECT_EQ(spin.RepeatTimerId(), 0u) << end;
        EXPECT_TRUE(spin.RunningTimers().empty()) << end;
        EXPECT_EQ(spin.Pressed(), 0) << end;
        // coming back does not restart the steps until the next press
        At(spin, WM_MOUSEMOVE, 10, 20);
        Tick(spin, timer);
        EXPECT_EQ(Steps().size(), 4u) << end;
        // Removes that press step so each pass starts again from three steps.
        Steps().pop_back();
    }

    // without a handler a press only repaints
    spin.SetOnChange(nullptr);
    At(spin, WM_LBUTTONDOWN, 10, 20);
    Tick(spin, spin.RepeatTimerId());
    EXPECT_EQ(Steps().size(), 3u);
    // destruction stops the timer
    Send(spin, WM_DESTROY);
    EXPECT_TRUE(spin.RunningTimers().empty());
}

TEST_F(SpinButtonTest, TheRepeatRunsOnItsRealTimer)
{
    SpinButton spin;
    ASSERT_GT(Make(spin, 60, 25, 0), 0);
    At(spin, WM_MOUSEMOVE, 45, 10);
    const DWORD start = GetTickCount();
    At(spin, WM_LBUTTONDOWN, 45, 10);
    // PumpUntil runs the message loop, so the real timer delivers the ticks.
    ASSERT_TRUE(PumpUntil([] { return Steps().size() >= 3; }));
    // Three steps mean the press plus two ticks, about 400 ms; the limit of 380 leaves room for
    // the coarse resolution of GetTickCount.
    EXPECT_GE(GetTickCount() - start, 380u);  // two repeats of 200 ms
    At(spin, WM_LBUTTONUP, 45, 10);
    EXPECT_TRUE(spin.RunningTimers().empty());
}

TEST_F(SpinButtonTest, BoxedPartsHaveABackgroundAndBareArrowsTurnRedWhenHot)
{
    SpinButton spin;
    ASSERT_GT(Make(spin, 60, 25, 0), 0);
    auto snapshot = [&spin] { return spin.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true); };
    {
        const testimages::Decoded boxed(snapshot());
        ASSERT_TRUE(boxed.Ok());
        // The alpha of the pixel at (3, 3) inside the first part shows whether a part background
        // is drawn.
        EXPECT_GT(boxed.At(3, 3) >> 24, 100u);     // part background
        EXPECT_EQ(boxed.At(29, 12) >> 24, 0u);     // the gap stays empty
    }
    // Setting arrow style 1 returns the stored value, and from then on the parts draw without a
    // background.
    EXPECT_EQ(spin.ArrowStyle(1), 1);
    const testimages::Decoded plain(snapshot());
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(plain.At(3, 3) >> 24, 0u);  // no background
    Send(spin, WM_MOUSEHOVER);
    At(spin, WM_MOUSEMOVE, 45, 10);
    const testimages::Decoded hot(snapshot());
    ASSERT_TRUE(hot.Ok());
    // the hot arrow (second part, against the middle line) gains red; the other stays as it was
    int redder = 0;
    // Scans the second part next to the middle line and counts the arrow pixels of the plain
    // snapshot whose red value rose once the part was hot.
    for (int y = 0; y < 25; ++y)
        for (int x = 30; x < 45; ++x) {
            const auto r = [](Gdiplus::ARGB c) { return (c >> 16) & 0xFF; };
            if ((plain.At(x, y) >> 24) > 0 && r(hot.At(x, y)) > r(plain.At(x, y))) ++redder;
        }
    EXPECT_GT(redder, 0);
    // The first part, which is not hot, must be unchanged pixel for pixel.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 29; ++x) EXPECT_EQ(hot.At(x, y), plain.At(x, y)) << x << "," << y;
}

TEST_F(SpinButtonTest, CreateNeedsARegisteredOwnerAndKeepsAnExistingId)
{
    fixture::PlainWindow plain;
    SpinButton spin;
    // A plain window is not a registered owner, so Create refuses with 0.
    EXPECT_EQ(spin.Create(plain.hwnd), 0);
    const int id = Make(spin, 60, 25, 0);
    ASSERT_GT(id, 0);
    SpinButtonOptions stacked;
    stacked.vertical = 1;
    // A second Create keeps the existing id but applies the new options, so the parts now stack.
    EXPECT_EQ(spin.Create(host.hwnd, stacked), id);
    EXPECT_EQ(spin.Vertical(), 1);
    EXPECT_TRUE(SameRect(spin.GetPartRect(0), RECT{0, 0, 60, 10}));
}
