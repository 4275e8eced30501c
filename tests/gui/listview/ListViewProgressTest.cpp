// Progress cells: attaching, the position clamp, removing and attaching again, placement in the
// cell, and a bar attached before its cell was laid out.
#include <gtest/gtest.h>

#include "ListViewFixture.h"
#include "gui/listview/ListViewProgressPlacement.h"

using namespace ks;
using lvfixture::ExpectRect;

namespace {

class ListViewProgress : public lvfixture::ReportList {};

ListViewCell CellAt(float x, float y, float w, float h, std::int32_t width, std::int32_t height, std::int32_t alignH,
                    std::int32_t alignV)
{
    ListViewCell cell;
    cell.rect = {x, y, w, h};
    ListViewCellProgress& p = cell.EditProgress();
    p.present = 1;
    p.width = width;
    p.height = height;
    p.alignH = alignH;
    p.alignV = alignV;
    return cell;
}

} // namespace

TEST_F(ListViewProgress, PositionsClampToTheMaximumOnly)
{
    ASSERT_GT(Make(3), 0);
    Fill(2);
    ASSERT_EQ(list.SetCellProgressBar(1, 2), 1);
    EXPECT_EQ(list.GetCellProgressMaximum(1, 2), 100);
    struct Case {
        std::int32_t given, stored;
    } cases[] = {{150, 100}, {100, 100}, {42, 42}, {-5, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.SetCellProgressPosition(1, 2, c.given, false), 1);
        EXPECT_EQ(list.GetCellProgressPosition(1, 2), c.stored) << c.given;
    }
    // a bad item or column
    for (auto [item, column] : {std::pair{0, 2}, {3, 2}, {1, 0}, {1, 4}}) {
        EXPECT_EQ(list.SetCellProgressPosition(item, column, 1, false), 0);
        EXPECT_EQ(list.GetCellProgressPosition(item, column), 0);
        EXPECT_EQ(list.GetCellProgressMaximum(item, column), 0);
        EXPECT_EQ(list.RemoveCellProgressBar(item, column, false), 0);
        EXPECT_EQ(list.SetCellProgressStyle(item, column, {}, false), 0);
        EXPECT_EQ(list.SetCellProgressBar(item, column), 0);
    }
}

TEST_F(ListViewProgress, AttachingTwiceIsRefusedUntilTheBarIsRemoved)
{
    ASSERT_GT(Make(2), 0);
    Fill(1);
    ListViewProgressOptions o;
    o.position = 250;  // stored unchanged when attached
    ASSERT_EQ(list.SetCellProgressBar(1, 1, o), 1);
    EXPECT_EQ(list.GetCellProgressPosition(1), 250);
    ListViewProgressStyle style;
    style.textColor = 0x123456;
    ASSERT_EQ(list.SetCellProgressStyle(1, 1, style, false), 1);
    EXPECT_EQ(list.SetCellProgressBar(1, 1), 0);
    ASSERT_EQ(list.RemoveCellProgressBar(1, 1, false), 1);
    EXPECT_EQ(list.FindCell(1, 1)->Progress().present, 0);
    ASSERT_EQ(list.SetCellProgressBar(1, 1), 1);
    const ListViewCellProgress& p = list.FindCell(1, 1)->Progress();
    EXPECT_EQ(p.present, 1);
    EXPECT_EQ(p.textColor, 0x123456);
    EXPECT_EQ(p.position, 0);
    EXPECT_EQ(p.backAlpha, 50);
    EXPECT_EQ(p.barColor, 0xDDCA22);
    EXPECT_EQ(p.barAlpha, 200);
    // a bar of no value is refused: it would divide by zero when drawn
    ListViewProgressOptions empty;
    empty.maximum = 0;
    EXPECT_EQ(list.SetCellProgressBar(1, 2, empty), 0);
    EXPECT_EQ(list.FindCell(1, 2)->Progress().present, 0);

    fixture::Host other;
    ListView icons;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    icons.AddItem();
    EXPECT_EQ(icons.SetCellProgressBar(1, 1), 0);
}

TEST_F(ListViewProgress, ABarAttachedBeforeTheFirstLayoutIsSizedByIt)
{
    ASSERT_GT(Make(3), 0);
    Fill(2);  // not laid out yet: the cells are 0 wide
    ASSERT_EQ(list.FindCell(2, 2)->rect.width, 0.0f);
    ASSERT_EQ(list.SetCellProgressBar(2, 2), 1);
    EXPECT_GE(list.FindCell(2, 2)->Progress().width, 0);
    list.RequestRepaint();
    const ListViewCell& cell = *list.FindCell(2, 2);
    ASSERT_GT(cell.rect.width, 0.0f);
    const ListViewCellProgress& p = cell.Progress();
    EXPECT_EQ(p.width, static_cast<int>(cell.rect.width) - 6);
    EXPECT_EQ(p.barRect.right - p.barRect.left, p.width);
    EXPECT_EQ(p.barRect.left, static_cast<LONG>(cell.rect.x) + 3);
    // a bar attached to a laid-out cell takes its width at once
    ASSERT_EQ(list.SetCellProgressBar(1, 3), 1);
    EXPECT_EQ(list.FindCell(1, 3)->Progress().width, static_cast<int>(list.FindCell(1, 3)->rect.width) - 6);
}

TEST(ListViewProgressPlacement, EdgesByAlignment)
{
    struct Case {
        std::int32_t alignH, alignV;
        int width, height;
        LONG left, top;
    } cases[] = {
        {0, 0, 94, 15, 13, 25},    // centred in a 100 x 26 cell at (10, 20): trunc(10 + 3), trunc(20 + 5.5)
        {1, 1, 50, 10, 13, 23},
        {2, 2, 50, 10, 10 + 100 - 50 - 3, 20 + 26 - 10 - 3},
        {0, 0, 105, 15, 7, 25},    // wider than the cell: starts left of it
    };
    for (const Case& c : cases) {
        ListViewCell cell = CellAt(10, 20, 100, 26, c.width, c.height, c.alignH, c.alignV);
        PlaceCellProgressBar(cell, true, nullptr);
        ExpectRect(cell.Progress().barRect, c.left, c.top, c.left + c.width, c.top + c.height,
                   std::to_string(c.alignH) + "/" + std::to_string(c.alignV));
    }
}

TEST(ListViewProgressPlacement, AWidthlessBarTakesTheFirstRowsExtent)
{
    ListViewCell first = CellAt(10, 20, 100, 26, 60, 15, 0, 0);
    PlaceCellProgressBar(first, true, nullptr);
    ListViewCell later = CellAt(10, 46, 100, 26, 0, 15, 0, 0);
    PlaceCellProgressBar(later, true, &first);
    EXPECT_EQ(later.Progress().barRect.left, first.Progress().barRect.left);
    EXPECT_EQ(later.Progress().barRect.right, first.Progress().barRect.right);
    EXPECT_EQ(later.Progress().barRect.top, 46 + 5);
    // a left-aligned bar of a later column never starts less than 3 pixels inside its cell
    ListViewCell left = CellAt(10, 20, 100, 26, 0, 15, 1, 0);
    ListViewCell source = CellAt(0, 0, 100, 26, 20, 15, 0, 0);
    source.EditProgress().barRect = {2, 0, 22, 15};
    PlaceCellProgressBar(left, true, &source);
    EXPECT_EQ(left.Progress().barRect.left, 13);
    EXPECT_EQ(left.Progress().barRect.right, 33);
    // a cell without a bar is left alone
    ListViewCell none;
    PlaceCellProgressBar(none, false, nullptr);
    ExpectRect(none.Progress().barRect, 0, 0, 0, 0);
}
