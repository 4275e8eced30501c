// Shape box: what it refuses to draw, fills, the line styles, gradients, soft edges, pictures
// inside the shape and its create values; checked at sample pixels of its own paint.
#include <gtest/gtest.h>

#include "../control/ControlsFixture.h"
#include "PaintCapture.h"
#include "gui/controls/ShapeBox.h"

using namespace ks;
using namespace controlsfixture;
using fixture::Host;

namespace {

// In a COLORREF the low byte is red and the high byte blue, so kRed and kBlue sit the other way
// round from the ARGB pixels the snapshot returns and Red()/Blue() read.
constexpr std::int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;  // COLORREF

// Every test starts from the same box at (5, 5) with an opaque red line of the given shape and
// style, then overrides only the option it checks; fill, picture and line width stay at their
// defaults unless set.
ShapeBoxOptions Box(std::int32_t shape, std::int32_t style, int w = 100, int h = 60)
{
    ShapeBoxOptions o;
    o.x = 5;
    o.y = 5;
    o.width = w;
    o.height = h;
    o.shape = shape;
    o.lineStyle = style;
    o.lineColor = kRed;
    o.lineAlpha = 255;
    return o;
}

// The thresholds leave room for small rounding in the painted pixels while still telling pure blue
// apart from red, green or a mix.
bool IsBlue(ARGB c) { return Alpha(c) > 240 && Blue(c) > 240 && Red(c) < 15 && Green(c) < 15; }

// Sums the alpha of every pixel, so a result of 0 proves that nothing at all was painted, neither
// line nor fill nor picture.
int TotalAlpha(const testimages::Decoded& image)
{
    int sum = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) sum += Alpha(image.At(x, y));
    return sum;
}

// GDI+ must be running before any ShapeBox paints; if startup fails, the assertion in SetUp stops
// the test before it creates a box.
class ShapeBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    Host host;
};

} // namespace

TEST_F(ShapeBoxTest, AFilledRectangleCoversExactlyItsBounds)
{
    // With no line only the fill can reach the sampled pixels, so each one shows where the fill
    // alone ends.
    ShapeBoxOptions o = Box(kShapeRectangle, kLineNone, 40, 30);
    o.fillColor = kBlue;
    o.fillAlpha = 255;
    ShapeBox box;
    ASSERT_GE(box.Create(host.hwnd, o), 1);
    const auto image = Snapshot(box);
    // For a 40 x 30 box the last filled column is 38 and the last filled row 28, so 38 and 28 are
    // the outermost samples that must still be blue.
    for (int x : {0, 1, 20, 38})
        for (int y : {0, 1, 15, 28}) EXPECT_TRUE(IsBlue(image->At(x, y))) << x << "," << y;
    // the path runs from (0, 0) to (w - 1, h - 1): the last column and row stay empty
    for (int i : {0, 15, 29}) EXPECT_EQ(Alpha(image->At(39, i)), 0) << i;
    for (int i : {0, 20, 39}) EXPECT_EQ(Alpha(image->At(i, 29)), 0) << i;
}

// Each case breaks exactly one value while fill, picture and back colour are all set, so a zero
// total shows that the refusal suppresses the whole paint and not just the line.
TEST_F(ShapeBoxTest, RefusedValuesDrawNothingAtAllNotEvenFillOrPicture)
{
    struct Case {
        const char* name;
        std::int32_t lineColor, lineWidth, lineStyle, shape;
    };
    // Shapes -1 and 5 both fall outside the shape values the control draws, and each case breaks
    // one value only.
    const Case cases[] = {
        {"line colour -1", -1, 1, 1, kShapeRectangle}, {"line width 0", kRed, 0, 1, kShapeRectangle},
        {"line style -1", kRed, 1, -1, kShapeRectangle}, {"shape -1", kRed, 1, 1, -1},
        {"shape 5", kRed, 1, 1, 5},
    };
    for (const Case& c : cases) {
        ShapeBoxOptions o = Box(c.shape, c.lineStyle, 30, 20);
        o.lineColor = c.lineColor;
        o.lineWidth = c.lineWidth;
        o.fillColor = kBlue;
        o.fillAlpha = 255;
        o.picture = testimages::SolidPng(10, 10, 0xFF00FF00);
        o.backColor = kGreen;
        o.foreColor = 255;
        ShapeBox box;
        ASSERT_GE(box.Create(host.hwnd, o), 1);
        // A successful Create with an empty paint means the refused value was accepted as stored
        // but stops drawing.
        EXPECT_EQ(TotalAlpha(*Snapshot(box)), 0);
    }
}

TEST_F(ShapeBoxTest, DashStylesLeaveGapsInTheirProportionsAlongALine)
{
    struct Case {
        std::int32_t style;
        double onShare;  // share of the line drawn
    };
    // the patterns in line widths: dash 3-1, dot 1-1, dash-dot 3-1-1-1, dash-dot-dot 3-1-1-1-1-1
    const Case cases[] = {{kLineSolid, 1.0}, {kLineDash, 0.75}, {kLineDot, 0.5}, {kLineDashDot, 4.0 / 6},
                          {kLineDashDotDot, 5.0 / 8}, {10, 1.0}};
    for (const Case& c : cases) {
        // A horizontal line lies along row 0 of the snapshot, so only that row is scanned.
        ShapeBoxOptions o = Box(kShapeHorizontalLine, c.style, 120, 10);
        o.lineWidth = 2;
        ShapeBox box;
        ASSERT_GE(box.Create(host.hwnd, o), 1);
        const auto image = Snapshot(box);
        int on = 0;
        // With line width 2 the patterns repeat every 8 (dash), 4 (dot), 12 (dash-dot) and 16
        // (dash-dot-dot) pixels, and 96 is a whole number of each (12, 24, 8 and 6 periods), so
        // the share comes out exact apart from antialiasing.
        for (int x = 0; x < 96; ++x)
            if (Alpha(image->At(x, 0)) > 127) ++on;
        EXPECT_NEAR(on / 96.0, c.onShare, 0.09);
        // Pixel 1 falls inside the first dash of every pattern, so it must show the red line
        // colour.
        EXPECT_GT(Red(image->At(1, 0)), 200);
        EXPECT_EQ(Alpha(image->At(50, 5)), 0);  // a line is never filled
    }
}

TEST_F(ShapeBoxTest, DoubleOutlinesUseTheirFixedColoursAndNotTheLineColour)
{
    struct Case {
        std::int32_t style;
        bool outerDark;
    };
    for (const Case& c : {Case{kLineDoubleDark, true}, Case{kLineDoubleLight, false}}) {
        ShapeBox box;
        // Box() sets a red line colour, so grey pixels at the edge prove that the double styles
        // ignore it.
        ASSERT_GE(box.Create(host.hwnd, Box(kShapeRectangle, c.style)), 1);
        const auto image = Snapshot(box);
        // Row 0 is the outer line and row 1 the inner one, both sampled in the middle of the top
        // edge.
        const ARGB outer = image->At(50, 0), inner = image->At(50, 1);
        EXPECT_GT(Alpha(outer), 30);
        EXPECT_GT(Alpha(inner), 30);
        // For the dark style the outer line must be dark and the inner one light; the light style
        // only has to fail both of these tests.
        EXPECT_EQ(Red(outer) < 60, c.outerDark);
        EXPECT_EQ(Red(inner) > 200, c.outerDark);
        EXPECT_EQ(Green(outer), Red(outer));  // grey, not the red line colour
        EXPECT_EQ(Alpha(image->At(50, 30)), 0);  // no fill without a fill colour
    }
}

TEST_F(ShapeBoxTest, LinesOfSoftEdgeStylesLieSixPixelsDown)
{
    // The soft styles reserve room for their glow, so their line moves down by the glow size,
    // while the solid line stays at row 0.
    for (std::int32_t style : {kLineSolid, kLineSoftInside, kLineSoftOutside}) {
        ShapeBoxOptions o = Box(kShapeHorizontalLine, style, 100, 20);
        o.lineWidth = 2;
        ShapeBox box;
        ASSERT_GE(box.Create(host.hwnd, o), 1);
        const int row = style == kLineSolid ? 0 : 6;
        // GlowSize() reports that offset: 0 for solid and 6 for both soft styles.
        EXPECT_EQ(box.GlowSize(), row);
        const auto image = Snapshot(box);
        EXPECT_GT(Alpha(image->At(50, row)), 200);
        EXPECT_GT(Red(image->At(50, row)), 200);
        // Row 15 lies below the line in every case, and a line shape is never filled.
        EXPECT_EQ(Alpha(image->At(50, 15)), 0);
    }
}

TEST_F(ShapeBoxTest, GradientDirectionsOnATableOfSamplePixels)
{
    enum Sample { kRedSide, kBlueSide, kMix, kNone };
    struct Case {
        std::int32_t direction;
        Sample top, bottom, left, right, centre;
    };
    // Each row lists the expected look at the top, bottom, left, right and centre samples;
    // direction 7 is outside the known directions and draws nothing at all.
    const Case cases[] = {
        {kGradientDown, kRedSide, kBlueSide, kMix, kMix, kMix},
        {kGradientUp, kBlueSide, kRedSide, kMix, kMix, kMix},
        {kGradientRight, kMix, kMix, kRedSide, kBlueSide, kMix},
        {kGradientLeft, kMix, kMix, kBlueSide, kRedSide, kMix},
        {kGradientAcrossCentre, kMix, kMix, kRedSide, kRedSide, kMix},
        {kGradientDownCentre, kRedSide, kRedSide, kMix, kMix, kMix},
        {7, kNone, kNone, kNone, kNone, kNone},
    };
    auto check = [](ARGB c, Sample s) {
        switch (s) {
        case kRedSide: return Alpha(c) > 240 && Red(c) > 220 && Blue(c) < 35;
        case kBlueSide: return Alpha(c) > 240 && Blue(c) > 220 && Red(c) < 35;
        // Only a blend between the two ends carries both red and blue above 70, so kMix rejects
        // either pure end.
        case kMix: return Alpha(c) > 240 && Red(c) > 70 && Blue(c) > 70;
        case kNone: return Alpha(c) == 0;
        }
        return false;
    };
    for (const Case& c : cases) {
        ShapeBox box;
        // A 101 x 101 square puts pixel 50 exactly at the centre, and samples at 1 and 98 stay
        // clear of the empty last row and column.
        ASSERT_GE(box.Create(host.hwnd, Box(kShapeRectangle, kLineNone, 101, 101)), 1);
        box.SetGradient(c.direction, kRed, 255, kBlue, 255);
        // The flag reads 1 even for direction 7, so the flag alone does not show whether anything
        // is drawn.
        EXPECT_EQ(box.GradientOn(), 1);
        const auto image = Snapshot(box);
        EXPECT_TRUE(check(image->At(50, 1), c.top)) << std::hex << image->At(50, 1);
        EXPECT_TRUE(check(image->At(50, 98), c.bottom)) << std::hex << image->At(50, 98);
        EXPECT_TRUE(check(image->At(1, 50), c.left)) << std::hex << image->At(1, 50);
        EXPECT_TRUE(check(image->At(98, 50), c.right)) << std::hex << image->At(98, 50);
        EXPECT_TRUE(check(image->At(50, 50), c.centre)) << std::hex << image->At(50, 50);
    }
}

TEST_F(ShapeBoxTest, SoftEdgesGlowInsideOrOutsideTheShape)
{
    auto greenAt = [](const testimages::Decoded& image, int x, int y) {
        const ARGB c = image.At(x, y);
        // The line is still red, so a pixel counts as glow only when green beats red by more than
        // 40 and the pixel is not fully transparent.
        return Alpha(c) > 20 && Green(c) > Red(c) + 40;
    };
    ShapeBoxOptions o = Box(kShapeRectangle, kLineSoftInside, 120, 120);
    o.glowColor = kGreen;
    ShapeBox inside;
    ASSERT_GE(inside.Create(host.hwnd, o), 1);
    // The same options are reused with only the style changed, so the two boxes differ in nothing
    // else.
    o.lineStyle = kLineSoftOutside;
    ShapeBox outside;
    ASSERT_GE(outside.Create(host.hwnd, o), 1);
    const auto in = Snapshot(inside), out = Snapshot(outside);
    // inside: a band just within the left edge, none in the middle
    EXPECT_TRUE(greenAt(*in, 4, 60));
    EXPECT_FALSE(greenAt(*in, 60, 60));
    // outside: the shape is inset by 6; the band lies in that margin, not within the shape
    EXPECT_TRUE(greenAt(*out, 3, 60));
    EXPECT_FALSE(greenAt(*out, 60, 60));
    // x = 12 lies 6 pixels into the inset shape, where the outside glow must not reach.
    EXPECT_FALSE(greenAt(*out, 12, 60));
}

TEST_F(ShapeBoxTest, ThePictureShowsInsideTheShapeButNotUnderADoubleOutlineWithoutFill)
{
    ShapeBoxOptions o = Box(kShapeRectangle, kLineSolid, 60, 40);
    o.picture = testimages::SolidPng(20, 20, 0xFF00FF00);
    ShapeBox plain;
    ASSERT_GE(plain.Create(host.hwnd, o), 1);
    // The 20 x 20 picture starts at the shape's corner, so (10, 10) is covered by it.
    EXPECT_GT(Green(Snapshot(plain)->At(10, 10)), 240);
    // (30, 30) lies inside the 60 x 40 shape but outside the picture, and with no fill it stays
    // transparent.
    EXPECT_EQ(Alpha(Snapshot(plain)->At(30, 30)), 0);

    o.lineStyle = kLineDoubleDark;
    ShapeBox doubled;
    ASSERT_GE(doubled.Create(host.hwnd, o), 1);
    EXPECT_EQ(Alpha(Snapshot(doubled)->At(10, 10)), 0);
    o.fillColor = kBlue;
    // A fill alpha of 100 out of 255 lets both the blue and the green picture beneath it show,
    // which the two channel checks test.
    o.fillAlpha = 100;
    ShapeBox filled;
    ASSERT_GE(filled.Create(host.hwnd, o), 1);
    const ARGB c = Snapshot(filled)->At(10, 10);
    EXPECT_GT(Green(c), 100);  // the picture under the half-transparent blue
    EXPECT_GT(Blue(c), 60);

    // a new picture shows at the next paint
    plain.Picture(testimages::SolidPng(20, 20, 0xFF0000FF));
    EXPECT_GT(Blue(Snapshot(plain)->At(10, 10)), 240);
    // The getter returns the stored picture bytes, compared by size with an identical freshly
    // built PNG.
    EXPECT_EQ(plain.Picture().size(), testimages::SolidPng(20, 20, 0xFF0000FF).size());
}

TEST_F(ShapeBoxTest, CreateValuesRefusalAndReset)
{
    fixture::PlainWindow window;
    ShapeBox refused;
    // A plain window is not a registered owner, so Create refuses with 0.
    EXPECT_EQ(refused.Create(window.hwnd, Box(kShapeRectangle, kLineSolid)), 0);
    EXPECT_EQ(refused.LineAlpha(), 250);  // nothing was stored
    EXPECT_EQ(refused.LineStyle(), kLineSolid);

    ShapeBoxOptions o;
    o.lineColor = kRed;  // line alpha 0: stored as 250
    ShapeBox box;
    const int id = box.Create(host.hwnd, o);
    ASSERT_GE(id, 1);
    // Calling Create again on the same box returns the id it already has.
    EXPECT_EQ(box.Create(host.hwnd, o), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 7);
    // Untouched options give a 200 x 160 rounded rectangle that still paints something.
    EXPECT_EQ(box.ControlWidth(), 200);
    EXPECT_EQ(box.ControlHeight(), 160);
    EXPECT_EQ(box.Shape(), kShapeRoundRect);
    EXPECT_EQ(box.LineAlpha(), 250);
    EXPECT_GT(TotalAlpha(*Snapshot(box)), 0);
    // Reset sets line alpha and width to 0, and the empty paint afterwards agrees with the refused
    // line width 0 in the earlier test.
    box.Reset();
    EXPECT_EQ(box.LineAlpha(), 0);
    EXPECT_EQ(box.LineWidth(), 0);
    EXPECT_EQ(TotalAlpha(*Snapshot(box)), 0);
}
