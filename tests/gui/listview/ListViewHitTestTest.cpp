// Hit tests of the report list: rows and their shared edges, the header band and its dividers,
// columns, cell buttons and their images, and the first cell's painted image.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"

using namespace ks;
using namespace lvinput;

namespace {

class ListViewHitTest : public InputList {
protected:
    // A 60 x 20 button in column 2 of each item, placed by the cell's layout.
    void AddButtons(int items)
    {
        for (int i = 1; i <= items; ++i) {
            ListViewButtonOptions b;
            b.caption = "设置";
            b.width = 60;
            b.height = 20;
            b.redraw = 0;
            ASSERT_EQ(list.SetCellButton(i, 2, b), 1);
        }
        list.RequestRepaint();
    }
};

} // namespace

TEST_F(ListViewHitTest, RowsHeaderAndDividersByPoint)
{
    ASSERT_GT(MakeAt(3, 5), 0);
    const RectF32 header1 = list.GetColumnRect(1);
    const int right = static_cast<int>(header1.x + header1.width);
    const int bottom3 = kFirstRowTop + 3 * kRow;  // row 3's bottom is row 4's top
    const struct {
        int x, y, row, divider;
    } cases[] = {
        {right - 2, 10, -2, 1},      // on column 1's divider
        {right, 10, -2, 1},          // its right edge still counts
        {right - 4, 10, -1, 0},      // next to it: the header
        {right - 2, 1, -1, 0},       // the divider needs y below the content top
        {right + 100 - 1, 10, -2, 2},
        {50, kFirstRowTop - 1, -1, 0},
        {50, kFirstRowTop + 1, 1, 0},
        {50, bottom3, 3, 0},         // the shared edge belongs to the upper row
        {50, bottom3 + 1, 4, 0},
        {50, kFirstRowTop + 5 * kRow + 3, 0, 0},  // below the last row
    };
    for (const auto& c : cases) {
        std::int32_t divider = -9;
        EXPECT_EQ(RowAt(c.x, c.y, &divider), c.row) << c.x << "," << c.y;
        if (c.row < 1) {
            EXPECT_EQ(divider, c.divider) << c.x << "," << c.y;
        }
    }
    // points are owner coordinates: row 4's control point read as an owner point is in row 2
    EXPECT_EQ(list.RowAtPoint(50, RowY(4)), 2);
}

TEST_F(ListViewHitTest, WithoutHeaderAPointAboveTheFirstRowIsOnNoRow)
{
    ASSERT_GT(MakeAt(1, 3, 300, 200, true, [](ListViewReportOptions& o) { o.headerShown = 0; }), 0);
    EXPECT_EQ(RowAt(50, 0), 0);
    EXPECT_EQ(RowAt(50, 2), 1);
}

TEST_F(ListViewHitTest, ColumnsOfTheRowUnderThePointAndOfTheHeader)
{
    ASSERT_GT(MakeAt(3, 4), 0);
    const RectF32 c2 = list.GetColumnRect(2);
    const struct {
        int x, y, column;
    } cases[] = {
        {10, RowY(2), 1},
        {static_cast<int>(c2.x) + 5, RowY(2), 2},
        {static_cast<int>(c2.x) + 5, 10, 2},  // the header cell
        {250, RowY(3), 3},
        {350, RowY(3), 0},  // right of the last column
        {50, 290, 0},       // below the rows
    };
    for (const auto& c : cases) EXPECT_EQ(list.ColumnAtPoint(kLeft + c.x, kTop + c.y), c.column) << c.x << "," << c.y;

    ListView icons;
    fixture::Host other;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    icons.AddItem();
    EXPECT_EQ(icons.ColumnAtPoint(20, 20), 0);
}

TEST_F(ListViewHitTest, CellButtonsAndTheirImages)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    AddButtons(3);
    const RECT b = list.FindCell(2, 2)->buttons[1].rect;
    ASSERT_LT(b.left, b.right);
    std::int32_t column = 0;
    EXPECT_EQ(list.HitCellButton(2, kLeft + b.left, kTop + b.top, column), 1);
    EXPECT_EQ(column, 2);
    column = 0;
    EXPECT_EQ(list.HitCellButton(2, kLeft + b.right, kTop + b.bottom, column), 1);  // inclusive edges
    column = 7;
    EXPECT_EQ(list.HitCellButton(2, kLeft + b.right + 1, kTop + b.top, column), 0);
    EXPECT_EQ(column, 7);  // untouched on a miss
    EXPECT_EQ(list.HitCellButton(1, kLeft + b.left, kTop + b.top, column), 0);  // row 1's button lies elsewhere
    EXPECT_EQ(list.HitCellButton(0, kLeft + b.left, kTop + b.top, column), 0);
    EXPECT_EQ(list.HitCellButton(4, kLeft + b.left, kTop + b.top, column), 0);

    // a hidden button is no hit, but its column is named
    ASSERT_EQ(list.SetCellButtonHidden(2, 2, 1, 1, false), 1);
    column = 0;
    EXPECT_EQ(list.HitCellButton(2, kLeft + b.left + 1, kTop + b.top + 1, column), 0);
    EXPECT_EQ(column, 2);
}

TEST_F(ListViewHitTest, AButtonImageIsFoundInItsCorner)
{
    ASSERT_GT(MakeAt(3, 2), 0);
    ListViewButtonOptions o;
    o.caption = "设置";
    o.width = 60;
    o.height = 20;
    o.redraw = 0;
    ListViewButtonImage image;
    image.images[0] = ByteSet{1};
    image.width = 8;
    image.height = 8;
    image.alignment = kCornerTopRight;
    o.buttonImage = image;
    ASSERT_EQ(list.SetCellButton(1, 2, o), 1);
    list.RequestRepaint();
    const ListViewCellButton& b = list.FindCell(1, 2)->buttons[1];
    ASSERT_EQ(b.hasImage, 1);
    const RECT r = b.imageRect;
    std::int32_t column = 0, button = 0;
    EXPECT_EQ(list.HitButtonImage(1, column, button, kLeft + r.left + 1, kTop + r.top + 1), 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(button, 1);
    column = button = 0;
    EXPECT_EQ(list.HitButtonImage(1, column, button, kLeft + r.left - 2, kTop + r.bottom + 2), 0);
    EXPECT_EQ(column, 0);
}

TEST_F(ListViewHitTest, TheImageTestNeedsAPaintedImage)
{
    ASSERT_GT(MakeAt(2, 2), 0);
    // the rows have no first-cell image: their painted image bounds are empty
    EXPECT_EQ(list.PointInItem(1, kLeft, kTop), 0);
    EXPECT_EQ(list.PointInItem(1, kLeft + 5, kTop + RowY(1)), 0);
    EXPECT_EQ(list.PointInItem(0, kLeft, kTop), 0);
    EXPECT_EQ(list.PointInItem(3, kLeft, kTop), 0);
}
