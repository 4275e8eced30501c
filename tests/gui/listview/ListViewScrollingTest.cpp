// Ensure-visible from above and below, with and without a header and a horizontal bar, and the
// arrangement of the two bars with the thumb of a list whose rows all fit.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"

using namespace ks;
using namespace lvinput;

namespace {

// MakeRows builds a report list at kLeft, kTop with 18-pixel bars and 100-pixel columns; ScrollTo
// and Rect read back the positions the tests check.
class ListViewScrolling : public InputList {
protected:
    void MakeRows(int count, int rowHeight, int height, bool header, int columns = 1, int width = 300)
    {
        ListViewReportOptions o;
        o.x = kLeft;
        o.y = kTop;
        o.width = width;
        o.height = height;
        o.rowHeight = rowHeight;
        o.headerShown = header ? 1 : 0;
        o.firstColumnWidth = 100;
        o.barThickness = 18;
        id = list.Create(host.hwnd, o);
        // Column 1 comes from firstColumnWidth in Create, so the added columns start at 2.
        for (int c = 2; c <= columns; ++c) {
            ListViewColumnOptions column;
            column.width = 100;
            column.redraw = 0;
            list.AddColumn(column);
        }
        Fill(count);
        // The repaint lays the list out, so the bars match the row count before any test reads
        // them.
        list.RequestRepaint();
    }
    void ScrollTo(int position)
    {
        list.VerticalBar().Position(position);
        // The repaint after a position change moves the item rectangles that Rect reports.
        list.RequestRepaint();
    }
    RECT Rect(int item) const { return list.GetItemRect(item); }
};

} // namespace

TEST_F(ListViewScrolling, AnItemBelowEndsOnTheBottomEdge)
{
    // Ten rows of 50 in a 200-pixel list with no header show rows 1 to 4; row 6 spans 250..300, so
    // scrolling by 100 brings its bottom to 200.
    MakeRows(10, 50, 200, false);
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    const std::int32_t top = list.VerticalBar().Position();
    list.EnsureItemVisible(4);  // in view: nothing moves
    EXPECT_EQ(list.VerticalBar().Position(), top);
    list.EnsureItemVisible(6);
    EXPECT_EQ(list.VerticalBar().Position(), top + 100);
    EXPECT_EQ(Rect(6).bottom, 200);
    ScrollTo(top);
    list.EnsureItemVisible(5);  // its top on the bottom edge counts as below
    // Row 5 spans 200..250, and scrolling 50 makes its bottom exactly 200.
    EXPECT_EQ(list.VerticalBar().Position(), top + 50);
    EXPECT_EQ(Rect(5).bottom, 200);
}

TEST_F(ListViewScrolling, AnItemAboveStartsUnderTheHeader)
{
    MakeRows(10, 50, 200, false);
    // At 300 past the minimum, row 2 (top 50) sits at -250, and it is brought back to the top edge
    // 0.
    ScrollTo(list.VerticalBar().GetMinimum() + 300);
    list.EnsureItemVisible(2);
    EXPECT_EQ(Rect(2).top, 0);

    ListView headed;
    fixture::ControlHost other;
    ListViewReportOptions o;
    o.width = 300;
    o.height = 200;
    o.rowHeight = 50;
    o.firstColumnWidth = 100;
    ASSERT_GT(headed.Create(other.hwnd, o), 0);
    for (int i = 0; i < 10; ++i) headed.AddItem();
    headed.RequestRepaint();
    headed.VerticalBar().Position(headed.VerticalBar().GetMinimum() + 300);
    headed.RequestRepaint();
    headed.EnsureItemVisible(2);
    // With the default options this list has a 20-pixel band above the rows, so row 2 stops at 20.
    EXPECT_EQ(headed.GetItemRect(2).top, 20);
}

TEST_F(ListViewScrolling, AnItemHiddenUnderTheHeaderIsBroughtOut)
{
    MakeRows(30, 15, 200, true);
    // row 3 lies at 21 + 30 - position: at position 48 it spans 3 ... 18, under the 20-pixel header
    ScrollTo(48);
    ASSERT_EQ(list.VerticalBar().Position(), 48);
    list.EnsureItemVisible(3);
    // Since row 3's top is 51 - position, the position of 31 is the one that puts it at 20, right
    // under the header.
    EXPECT_EQ(list.VerticalBar().Position(), 31);
    EXPECT_EQ(Rect(3).top, 20);
}

TEST_F(ListViewScrolling, AShownHorizontalBarCoversTheBottom)
{
    // Five 100-pixel columns in 300 pixels need a horizontal bar.
    MakeRows(20, 25, 200, false, 5);
    ASSERT_EQ(list.Viewport().hScrollShown, 1);
    // The bar's top is taken in list coordinates by subtracting kTop.
    const int barTop = list.HorizontalBar().GetBounds().top - kTop;
    int below = 0;
    // The first row whose top is at or below the bar is hidden by it.
    for (int i = 1; i <= 20 && below == 0; ++i)
        if (Rect(i).top >= barTop) below = i;
    ASSERT_GT(below, 0);
    list.EnsureItemVisible(below);
    EXPECT_LE(Rect(below).bottom, barTop);
    // The row ends at the bar's top or one pixel above it.
    EXPECT_GE(Rect(below).bottom, barTop - 1);
}

TEST_F(ListViewScrolling, NoItemOrABadOneScrollsNothing)
{
    MakeRows(10, 50, 200, false);
    const std::int32_t top = list.VerticalBar().Position();
    list.EnsureItemVisible(0);
    // Item 0, item 11 (past the ten rows) and an absent focus (0) all leave the position alone.
    list.EnsureItemVisible(11);
    list.EnsureVisible(list.GetFocusedItem());  // nothing focused
    EXPECT_EQ(list.VerticalBar().Position(), top);
}

TEST_F(ListViewScrolling, EveryLayoutArrangesTheBarsBesideEachOther)
{
    auto expectBeside = [&](int width) {
        // The horizontal bar spans the list width less the 18-pixel vertical bar and 3 more
        // pixels, and the vertical bar reaches down to the horizontal bar's bottom.
        EXPECT_EQ(list.HorizontalBar().ControlWidth(), width - 18 - 3);
        EXPECT_EQ(list.VerticalBar().ControlHeight(), list.HorizontalBar().ControlTop() + list.HorizontalBar().ControlHeight());
        EXPECT_LT(list.HorizontalBar().ControlLeft() + list.HorizontalBar().ControlWidth(), list.VerticalBar().ControlLeft());
        EXPECT_EQ(list.Viewport().hScrollShown, 1);
    };
    MakeRows(30, 26, 200, true, 5);  // 500 pixels of columns in 300
    ASSERT_EQ(list.VerticalBar().ControlVisible(), 1);
    ASSERT_EQ(list.HorizontalBar().ControlVisible(), 1);
    expectBeside(300);

    // a resize lays the list out again
    list.MoveResizeControl(std::nullopt, std::nullopt, 360, 220);
    ASSERT_EQ(list.ControlWidth(), 360);
    ASSERT_EQ(list.VerticalBar().ControlVisible(), 1);
    expectBeside(360);

    // rows taken away: the vertical bar goes and the horizontal one takes its room
    ASSERT_EQ(list.ClearItems(false), 1);
    Fill(2);
    list.RequestRepaint();
    ASSERT_EQ(list.VerticalBar().ControlVisible(), 0);
    // With only two rows the vertical bar is hidden, and the horizontal bar widens to 360 - 3 =
    // 357.
    EXPECT_EQ(list.HorizontalBar().ControlWidth(), 357);
    // rows added again: it comes back beside the vertical bar
    Fill(20);
    list.RequestRepaint();
    ASSERT_EQ(list.VerticalBar().ControlVisible(), 1);
    expectBeside(360);

    // the window command arranges them as well
    ks::SendToControlProc(id, host.hwnd, 97531, 0, 0);
    expectBeside(360);
}

TEST_F(ListViewScrolling, RowsThatAllFitLeaveNoThumbAfterALayoutAndAPaint)
{
    // keepVScrollBar keeps the bar visible in both passes, but only 9 rows give it a thumb; 8 rows
    // leave the thumb at 0.
    for (int rows : {8, 9}) {
        fixture::ControlHost other;
        ListView fits;
        ListViewReportOptions o;
        o.width = 300;
        o.height = 200;
        o.rowHeight = 25;
        o.keepVScrollBar = 1;
        ASSERT_GT(fits.Create(other.hwnd, o), 0);
        for (int i = 0; i < rows; ++i) fits.AddItem();
        fits.RequestRepaint();
        ASSERT_EQ(fits.VerticalBar().ControlVisible(), 1);
        // The bar is repainted on its own so the thumb is checked after both the list's layout and
        // the bar's paint.
        fits.VerticalBar().RequestRepaint();
        if (rows == 8)
            EXPECT_EQ(fits.VerticalBar().GetThumbLength(), 0);
        else
            EXPECT_NE(fits.VerticalBar().GetThumbLength(), 0);
    }
}
