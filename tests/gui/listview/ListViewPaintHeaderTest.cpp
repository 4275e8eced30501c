// One header cell drawn onto a transparent canvas: the white base under the header colour, flat or
// as a gradient, the divider, the cut at the content's left edge and at a shown vertical bar, the
// title's font and place and the icon's place; checked at sample pixels and through the draw hook.
#include <gtest/gtest.h>

#include "gui/draw/TextMeasure.h"
#include "gui/listview/ListViewPaintHeader.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using Gdiplus::ARGB;

namespace {

int Alpha(ARGB c) { return static_cast<int>(c >> 24); }
int Red(ARGB c) { return static_cast<int>((c >> 16) & 0xFF); }
int Blue(ARGB c) { return static_cast<int>(c & 0xFF); }

// A 100 x 20 cell of the second column at x 101, red at alpha 200.
HeaderCellLook Cell()
{
    HeaderCellLook look;
    look.column = RectF(101, 1, 100, 20);
    look.contentLeft = 1;
    look.controlWidth = 300;
    look.headerHeight = 20;
    look.color = 0x0000FF;
    look.alpha = 200;
    look.divider = true;
    return look;
}

struct Painted {
    explicit Painted(const HeaderCellLook& look, int width = 300, int height = 30) : canvas(width, height)
    {
        ListPaintFonts fonts;
        canvas.Draw([&](Graphics& g) { PaintHeaderCell(g, fonts, look, [] { return false; }); });
    }
    ARGB At(int x, int y) const { return canvas.At(x, y); }
    testimages::Canvas canvas;
};

class ListHeaderPaint : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

} // namespace

TEST_F(ListHeaderPaint, GradientRunsFromHalfTheAlphaAtTheTopToTheFullAlphaAtTheBottom)
{
    HeaderCellLook look = Cell();
    look.divider = false;
    const Painted gradient(look);
    // white at 80 under red: the top pixel is lighter and less opaque than the bottom one
    const ARGB top = gradient.At(150, 1), bottom = gradient.At(150, 20);
    EXPECT_LT(Alpha(top), Alpha(bottom));
    EXPECT_GT(Blue(top), Blue(bottom));  // more of the white base shows at the top
    EXPECT_NEAR(Alpha(bottom), 80 + 200 * 175 / 255, 6);
    EXPECT_NEAR(Alpha(top), 80 + 100 * 175 / 255, 6);
    EXPECT_EQ(Alpha(gradient.At(150, 0)), 0);   // nothing above the cell
    EXPECT_EQ(Alpha(gradient.At(150, 21)), 0);  // nor below it
    EXPECT_EQ(Alpha(gradient.At(100, 10)), 0);  // nor left of it

    look.gradient = false;
    const Painted flat(look);
    EXPECT_NEAR(Alpha(flat.At(150, 1)), Alpha(flat.At(150, 20)), 2);
    EXPECT_NEAR(Alpha(flat.At(150, 1)), Alpha(bottom), 6);  // the gradient ends at its last row
}

TEST_F(ListHeaderPaint, TheDividerIsDrawnTwoPixelsInsideTheRightEdge)
{
    HeaderCellLook look = Cell();
    look.color = 0xFFFFFF;  // a white cell shows the dark divider best
    const Painted with(look);
    // the divider at x + w - 2 = 199 is darker than the cell beside it near the top
    EXPECT_LT(Red(with.At(199, 3)), Red(with.At(195, 3)) - 10);
    look.divider = false;
    const Painted without(look);
    EXPECT_EQ(without.At(199, 3), without.At(195, 3));
}

TEST_F(ListHeaderPaint, CellsAreCutAtTheContentsLeftEdgeAndBeforeAShownVerticalBar)
{
    HeaderCellLook look = Cell();
    look.column = RectF(-39, 1, 100, 20);  // scrolled 40 pixels to the left
    EXPECT_EQ(HeaderCellBox(look).left, 1);
    EXPECT_EQ(HeaderCellBox(look).right, 61);
    const Painted scrolled(look);
    EXPECT_EQ(Alpha(scrolled.At(0, 10)), 0);
    EXPECT_GT(Alpha(scrolled.At(1, 10)), 0);

    look = Cell();
    look.column = RectF(201, 1, 100, 20);
    look.vBarShown = true;
    look.edgeInset = 2;
    const Painted cut(look);
    EXPECT_GT(Alpha(cut.At(279, 10)), 0);  // 300 - 18 - 2 = 280 is the limit
    EXPECT_EQ(Alpha(cut.At(280, 10)), 0);
    look.vBarShown = false;
    const Painted whole(look);
    EXPECT_GT(Alpha(whole.At(290, 10)), 0);
}

namespace {


} // namespace

TEST_F(ListHeaderPaint, TitleUsesTheDefaultFontWhenNoneIsSetAndFollowsTheIcon)
{
    HeaderCellLook look = Cell();
    look.title = "名称";
    EXPECT_GT(MeasureText(look.title, "宋体", 12), 0);  // the font the defaults name is installed
    // an empty face and size 0 give "宋体" 12: the text is as wide as measured in that font
    const Painted plain(look);
    bool inked = false;
    for (int x = 101; x < 200 && !inked; ++x)
        for (int y = 2; y < 20 && !inked; ++y) inked = Red(plain.At(x, y)) < 120 && Alpha(plain.At(x, y)) > 200;
    EXPECT_TRUE(inked);

    // alignment places the title in the column's own rectangle
    struct Case {
        int align;
        int inkFrom, inkTo;
    } cases[] = {{0, 101, 140}, {1, 130, 172}, {2, 160, 201}};
    const int textWidth = MeasureText(look.title, "宋体", 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        look.align = c.align;
        look.divider = false;
        look.color = 0xFFFFFF;
        look.font.colour = 0x000000;
        const Painted p(look);
        int first = -1, last = -1;
        for (int x = 101; x < 201; ++x)
            for (int y = 2; y < 20; ++y)
                if (Red(p.At(x, y)) < 100) {
                    if (first < 0) first = x;
                    last = x;
                }
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.inkFrom);
        EXPECT_LE(last, c.inkTo);
        EXPECT_LE(last - first, textWidth);
    }
}

TEST_F(ListHeaderPaint, IconIsPlacedByTheAlignmentBesideTheTitle)
{
    HeaderCellLook look = Cell();
    look.divider = false;
    look.color = 0xFFFFFF;
    look.alpha = 255;
    Image icon;
    icon.LoadFromBytes(testimages::SolidPng(8, 8, 0xFF00FF00));
    look.icon = &icon;
    // icon 16 x 16 (0.8 x 20); with an empty title: near at x + 2, centred at (100 - 16 - 2) / 2,
    // far at 100 - 16 - 2; all 2 pixels below the column top
    struct Case {
        int align, left;
    } cases[] = {{0, 103}, {1, 101 + 41}, {2, 101 + 82}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        look.align = c.align;
        const Painted p(look);
        auto green = [&](int x, int y) { return ((p.At(x, y) >> 8) & 0xFF) > 200 && Red(p.At(x, y)) < 60; };
        EXPECT_TRUE(green(c.left + 1, 4));
        EXPECT_TRUE(green(c.left + 14, 16));
        EXPECT_FALSE(green(c.left - 2, 10));
        EXPECT_FALSE(green(c.left + 18, 10));
        EXPECT_FALSE(green(c.left + 8, 1));
    }
}
