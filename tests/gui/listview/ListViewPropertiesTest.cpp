// The interaction properties: round trips and their guards.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"
#include "ListViewPaintRecorder.h"

using namespace ks;
using namespace lvinput;

namespace {

class ListViewProperties : public InputList {};

} // namespace

TEST_F(ListViewProperties, MouseColumnAndItemOfTheLastMoveAndPress)
{
    // The first argument is the column count and the second the item count, so this list has three
    // columns and four items.
    ASSERT_GT(MakeAt(3, 4), 0);
    // The press lands in column 2 of item 2, and the move ends in column 3 of item 3.
    Press(150, RowY(2));
    Move(250, RowY(3));
    EXPECT_EQ(list.GetMouseColumn(1), 2);  // the press's column
    // With no argument the getters report the last move (column 3, item 3), while an argument of 1
    // reports the press (column 2, item 2).
    EXPECT_EQ(list.GetMouseColumn(), 3);
    EXPECT_EQ(list.GetMouseItem(), 3);
    EXPECT_EQ(list.GetMouseItem(1), 2);
    // Releasing the button keeps the press from still being held when the fixture ends.
    Release(250, RowY(3));
}

TEST_F(ListViewProperties, SettersRoundTrip)
{
    ASSERT_GT(MakeAt(3, 3, 540), 0);
    // With no argument FullRowHighlight reads the setting, 1 here; with 0 it sets and returns it,
    // and wholeRowHover follows.
    EXPECT_EQ(list.FullRowHighlight(), 1);
    EXPECT_EQ(list.FullRowHighlight(0), 0);
    EXPECT_EQ(list.Look().wholeRowHover, 0);

    list.SetContentOrigin(4, 6);
    EXPECT_EQ(list.Look().marginLeft, 4);
    EXPECT_EQ(list.Look().marginTop, 6);

    // A vertical value of 0 still reads back as 1.0, while the adjust value takes the 4.
    list.SetIconSpacing(4, 0);
    EXPECT_EQ(list.Look().iconSpacingAdjust, 4);
    EXPECT_EQ(list.Look().iconSpacingY, 1.0f);
    list.SetIconSpacing(5, 3, 1);
    EXPECT_EQ(list.Look().iconSpacingY, 3.0f);
    EXPECT_EQ(list.Look().iconSpacingAdds, 1);
    // Leaving out the vertical value keeps the 3.0 from the call before.
    list.SetIconSpacing(7);
    EXPECT_EQ(list.Look().iconSpacingAdjust, 7);
    EXPECT_EQ(list.Look().iconSpacingY, 3.0f);

    list.SetIconFrame(0x123456);
    // A nullopt colour keeps the colour from the previous call, so each field is written on its
    // own.
    list.SetIconFrame(std::nullopt, 90);
    EXPECT_EQ(list.Look().iconFrameColor, 0x123456);
    EXPECT_EQ(list.Look().iconFrameAlpha, 90);

    list.SetImagePlacement(1, 2, 3, 4);
    // Only y changes to 9, and x (1) and height (4) keep the values from the call before.
    list.SetImagePlacement(std::nullopt, 9);
    EXPECT_EQ(list.Look().imagePlacement.x, 1.0f);
    EXPECT_EQ(list.Look().imagePlacement.y, 9.0f);
    EXPECT_EQ(list.Look().imagePlacement.height, 4.0f);
    // Only the width is given, and it alone changes.
    list.SetCaptionPlacement(std::nullopt, std::nullopt, 30);
    EXPECT_EQ(list.Look().captionPlacement.width, 30.0f);
}

TEST_F(ListViewProperties, TheSettersRepaintNothingAndTheHeaderFontOnlyWhenAsked)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    // The titles are set before the reference picture so the header cells hold text whose look a
    // font change can alter.
    for (int c = 1; c <= 3; ++c) list.SetColumnTitle(c, "列" + std::to_string(c), std::nullopt, 0);
    list.RequestRepaint();
    int w = 0, h = 0;
    auto pixels = [&] { return lvpaint::ReadPixels(list.GetBackBufferDc(), w, h); };
    const std::vector<std::uint32_t> painted = pixels();
    ASSERT_FALSE(painted.empty());
    // The count of presents and the picture after the requested repaint are the reference every
    // case below is compared against.
    const std::uint32_t presents = list.PaintState().presents;

    // The font is static so the captureless lambdas, which must convert to plain function
    // pointers, can still name it.
    static ListViewHeaderFont big;
    big.face = "微软雅黑";
    big.size = 20;
    big.style = 1;
    const struct {
        const char* what;
        void (*set)(ListView&);
    } cases[] = {
        {"header font", [](ListView& l) { l.SetHeaderFont(big); }},
        {"full-row highlight", [](ListView& l) { l.FullRowHighlight(0); }},
        {"content origin", [](ListView& l) { l.SetContentOrigin(20, 30); }},
        {"item back colour", [](ListView& l) { l.ItemBackColor(1, 0x0000FF); }},
        {"image placement", [](ListView& l) { l.SetImagePlacement(5, 5, 5, 5); }},
        {"caption placement", [](ListView& l) { l.SetCaptionPlacement(40, 5); }},
        {"icon spacing and frame",
         [](ListView& l) {
             l.SetIconSpacing(9, 4, 1);
             l.SetIconFrame(0xFF0000, 255);
         }},
    };
    // The cases run one after another on the same list, so each check shows that the setters so
    // far, taken together, still presented and painted nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(list);
        EXPECT_EQ(list.PaintState().presents, presents) << "nothing presented";
        EXPECT_EQ(lvpaint::CountDiffering(pixels(), painted, w), 0) << "nothing painted";
    }
    // The header font was stored even though nothing was painted.
    EXPECT_EQ(list.Look().headerFont.size, 20);

    // asked to, the header font repaints the header cells, and only them, at once
    ListViewHeaderFont small;
    small.size = 9;
    // The true argument asks for the repaint at once.
    list.SetHeaderFont(small, true);
    EXPECT_GT(list.PaintState().presents, presents);
    const std::vector<std::uint32_t> repainted = pixels();
    const int header = list.Look().headerHeight;
    // The band from the top down to the header height changes, and everything from one line past
    // it to the bottom is unchanged.
    EXPECT_GT(lvpaint::CountDiffering(repainted, painted, w, 0, header), 0);
    EXPECT_EQ(lvpaint::CountDiffering(repainted, painted, w, header + 1, h), 0);
}

TEST_F(ListViewProperties, ItemBackColourRefusesItemsOutsideTheList)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    const struct {
        int item;
        std::optional<std::int32_t> colour;
        std::int32_t answer;
    } cases[] = {{1, 0x00FF00, 0x00FF00}, {1, std::nullopt, 0x00FF00}, {3, 5, 5},
                 {0, 7, 0}, {-1, 7, 0}, {4, 7, 0}};
    // The answer is the item's colour after the call: nullopt only reads it, and items 0, -1 and 4
    // lie outside 1..3, so they give 0.
    for (const auto& c : cases) EXPECT_EQ(list.ItemBackColor(c.item, c.colour), c.answer) << c.item;
    // The item back colour is kept apart from the first cell's own style, whose backColor still
    // reads -1.
    EXPECT_EQ(list.Items()[1].cell.Style().backColor, -1);
}

TEST_F(ListViewProperties, BadgesRefuseBadItemsAndMeasureTheFirstImage)
{
    ListViewIconOptions o;
    ASSERT_GT(list.CreateEx(host.hwnd, o), 0);
    id = list.GetId();
    // With two items, only indices 1 and 2 are valid.
    Fill(2);
    const ByteSet hot = fixture::SolidPng(12, 9, 0xFF00FF00);
    // Items 0, -1 and 3 lie outside 1..2 and are refused with 0.
    for (int bad : {0, -1, 3}) EXPECT_EQ(list.SetItemBadge(bad, hot), 0) << bad;
    // The only image given is in the second image slot, and the badge takes its 12 by 9 size from
    // that image and the offset (3, 4).
    EXPECT_EQ(list.SetItemBadge(1, std::nullopt, hot, std::nullopt, POINT{3, 4}), 1);
    // Items() is zero-based, so element 0 is item 1.
    const ListViewItemImages& images = list.Items()[0].Images();
    EXPECT_EQ(images.badgeWidth, 12.0f);
    EXPECT_EQ(images.badgeHeight, 9.0f);
    EXPECT_EQ(images.badgeOffset.x, 3);
    EXPECT_EQ(images.badgeState, 0);
}

TEST_F(ListViewProperties, CellImagesProgressMaximaAndColumnRects)
{
    ASSERT_GT(MakeAt(3, 2), 0);
    // These three bytes are not a real image: the getter hands back whatever bytes were stored.
    const ByteSet image{1, 2, 3};
    ListViewCellChanges c;
    c.column = 2;
    c.image = image;
    c.redraw = false;
    ASSERT_EQ(list.SetCell(1, c), 1);
    EXPECT_EQ(list.GetCellImage(1, 2), image);
    // Item 3 does not exist in this two-item list, nor does column 4.
    EXPECT_TRUE(list.GetCellImage(1, 1).empty());  // the first cell's image has its own getter
    EXPECT_TRUE(list.GetCellImage(3, 2).empty());
    EXPECT_TRUE(list.GetCellImage(1, 4).empty());

    // The cell must first be made a progress bar before it takes a maximum.
    ASSERT_EQ(list.SetCellProgressBar(2, 3), 1);
    EXPECT_EQ(list.SetCellProgressMax(2, 3, 500), 1);
    EXPECT_EQ(list.GetCellProgressMaximum(2, 3), 500);
    // Item 3 and column 4 lie outside the list, so both calls are refused.
    EXPECT_EQ(list.SetCellProgressMax(3, 1, 5), 0);
    EXPECT_EQ(list.SetCellProgressMax(1, 4, 5), 0);

    const RectF32 r = list.GetColumnRect(2);
    // Column 2 reports its width of 100 and a height of 20.
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.height, 20.0f);
    // Column 4 does not exist, so it gets an empty rectangle.
    EXPECT_EQ(list.GetColumnRect(4).width, 0.0f);
    ListView icons;
    fixture::Host other;
    // This list is made through CreateEx, the call the badge test uses with icon options, and it
    // has no column rectangle even for column 1.
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    EXPECT_EQ(icons.GetColumnRect(1).width, 0.0f);
}

TEST_F(ListViewProperties, TheProgressMaximumNeedsABarAndAPositiveValue)
{
    ASSERT_GT(MakeAt(3, 2), 0);
    ASSERT_EQ(list.SetCellProgressBar(2, 3), 1);
    // A new bar starts with a maximum of 100.
    ASSERT_EQ(list.GetCellProgressMaximum(2, 3), 100);
    struct Case {
        int item, column;
        std::int32_t maximum;
        int result;
        std::int32_t kept;  // the cell's maximum afterwards
    } cases[] = {
        {2, 3, 500, 1, 500},
        {2, 3, 1, 1, 1},
        {2, 3, 0, 0, 1},    // a maximum of nothing is refused and the old one kept
        {2, 3, -5, 0, 1},
        {2, 2, 50, 0, 0},   // a cell without a bar gets none
        {1, 1, 50, 0, 0},
        {3, 1, 5, 0, 0},    // no such item
        {0, 1, 5, 0, 0},
        {1, 4, 5, 0, 0},    // no such column
    };
    // The cases run in order on the same list, so each kept value follows from the rows before it:
    // after 500 and then 1, the refused 0 and -5 leave 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << "," << c.column << " max " << c.maximum);
        EXPECT_EQ(list.SetCellProgressMax(c.item, c.column, c.maximum), c.result);
        EXPECT_EQ(list.GetCellProgressMaximum(c.item, c.column), c.kept);
    }
    // The refused calls on cells without a bar did not create one.
    EXPECT_EQ(list.FindCell(2, 2)->Progress().present, 0);
    EXPECT_EQ(list.FindCell(1, 1)->Progress().present, 0);
}

TEST_F(ListViewProperties, ColumnsOverflowTheListWidth)
{
    // The columns total 100 + 200 + 250 = 550 pixels, so a 550-wide list holds them exactly and a
    // 540-wide one is 10 short.
    for (const auto& [width, overflows] : {std::pair{540, 1}, std::pair{550, 0}}) {
        ListView columns;
        // Each width gets its own host and list, so nothing carries over from the other pass.
        fixture::Host other;
        ListViewReportOptions o;
        o.width = width;
        o.firstColumnWidth = 100;
        ASSERT_GT(columns.Create(other.hwnd, o), 0);
        for (int w : {200, 250}) {
            ListViewColumnOptions c;
            c.width = w;
            c.redraw = 0;
            columns.AddColumn(c);
        }
        EXPECT_EQ(columns.ColumnsOverflow(), overflows) << width;
    }
}
