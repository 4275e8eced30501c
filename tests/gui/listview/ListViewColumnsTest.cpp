// Report-view columns: appending, inserting and deleting with every item's cells following, the
// getters' and setters' index checks, and the settings beside them.
#include <gtest/gtest.h>

#include "ListViewFixture.h"

using namespace ks;

namespace {

// Adds nothing to ReportList. Each test gets that fixture's host window, its list, Make (a report
// list whose columns after the first are 100 wide and titled "c2", "c3", …) and Fill.
class ListViewColumns : public lvfixture::ReportList {};

// Builds column options with the given title and position and redraw 0, so adding a column does
// not repaint. With no position, the column is appended, as the "last" column shows.
ListViewColumnOptions Column(const std::string& title, std::optional<int> position = std::nullopt)
{
    ListViewColumnOptions o;
    o.title = title;
    o.position = position;
    o.redraw = 0;
    return o;
}

} // namespace

// Make(3) starts with three columns. Positions 0 and 4 are both refused, so the count stays 3.
// "one" at position 1 lands as column 2 (4 columns), "minus" at -5 lands as column 2 and pushes
// "one" to 3 (5 columns), and "last" with no position becomes column 6. Columns() is zero-based,
// so [5] is column 6.
TEST_F(ListViewColumns, AddAnswersByPositionAndTheIconViewTakesNone)
{
    ASSERT_GT(Make(3), 0);
    EXPECT_EQ(list.AddColumn(Column("zero", 0)), 0);
    EXPECT_EQ(list.AddColumn(Column("past", 4)), 0);
    EXPECT_EQ(list.GetColumnCount(), 3);
    // position 1 and negative positions other than -1 insert as column 2
    EXPECT_EQ(list.AddColumn(Column("one", 1)), 1);
    EXPECT_EQ(list.GetColumnTitle(2), "one");
    EXPECT_EQ(list.AddColumn(Column("minus", -5)), 1);
    EXPECT_EQ(list.GetColumnTitle(2), "minus");
    EXPECT_EQ(list.GetColumnTitle(3), "one");
    EXPECT_EQ(list.AddColumn(Column("last")), 1);
    EXPECT_EQ(list.GetColumnTitle(6), "last");
    // A column added without a width gets 50, and its button face is 0xFFFFFF rather than the
    // first column's 0xDDCA22.
    EXPECT_EQ(list.GetColumnWidth(6), 50);
    EXPECT_EQ(list.Columns()[5].buttonFaceColor, 0xFFFFFF);

    fixture::Host other;
    ListView icons;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    // An icon-view list refuses columns, answers 0 and stores none.
    EXPECT_EQ(icons.AddColumn(Column("none")), 0);
    EXPECT_TRUE(icons.Columns().empty());
}

// An appended column gives each item one sub-item with the construction spacing 0 and one button
// slot. A column inserted before it gives spacing 3 and shifts the existing cells one place right.
TEST_F(ListViewColumns, ItemsCellsFollowAppendsInsertsAndDeletes)
{
    ASSERT_GT(Make(), 0);
    Fill(2);
    ASSERT_EQ(list.AddColumn(Column("b")), 1);  // appended: one more cell, construction spacing
    for (const ListViewItem& item : list.Items()) {
        ASSERT_EQ(item.subItems.size(), 1u);
        EXPECT_EQ(item.subItems[0].Style().backColor, -1);
        EXPECT_EQ(item.subItems[0].Style().backAlpha, 240);
        EXPECT_EQ(item.subItems[0].Style().buttonSpacing, 0);
        EXPECT_EQ(item.subItems[0].buttons.Count(), 1);
    }
    ListViewCellChanges c;
    // Columns are numbered from 1, while subItems[0] holds column 2, because column 1 is the
    // item's own cell.
    c.column = 2;
    c.caption = "B";
    c.redraw = false;
    list.SetCell(1, c);
    ASSERT_EQ(list.AddColumn(Column("a", 2)), 1);  // inserted before "b": the cell moves with its column
    EXPECT_EQ(list.GetCellCaption(1, 3), "B");
    EXPECT_EQ(list.GetCellCaption(1, 2), "");
    EXPECT_EQ(list.Items()[0].subItems[0].Style().buttonSpacing, 3);
    ASSERT_EQ(list.Items()[1].subItems.size(), 2u);

    // Column 1 cannot be deleted, and 4 is past the three columns, so both answer 0 and change
    // nothing.
    EXPECT_EQ(list.DeleteColumn(1, 0), 0);
    EXPECT_EQ(list.DeleteColumn(4, 0), 0);
    ASSERT_EQ(list.DeleteColumn(2, 0), 1);
    EXPECT_EQ(list.GetColumnTitle(2), "b");
    EXPECT_EQ(list.GetCellCaption(1, 2), "B");
    for (const ListViewItem& item : list.Items()) EXPECT_EQ(item.subItems.size(), 1u);
}

// On a two-column list, 0, 3 and -1 are all out of range. Getters answer -1 (or an empty title),
// and setters answer 0.
TEST_F(ListViewColumns, GettersAndSettersCheckTheIndex)
{
    ASSERT_GT(Make(2), 0);
    for (int bad : {0, 3, -1}) {
        EXPECT_EQ(list.GetColumnWidth(bad), -1) << bad;
        EXPECT_EQ(list.GetColumnTextAlign(bad), -1) << bad;
        EXPECT_EQ(list.GetColumnTitleAlign(bad), -1) << bad;
        EXPECT_EQ(list.GetColumnTitle(bad), "") << bad;
        EXPECT_EQ(list.SetColumnProperty(bad, 10, std::nullopt, 0), 0) << bad;
        EXPECT_EQ(list.SetColumnTextAlign(bad, 1, 0), 0) << bad;
        EXPECT_EQ(list.SetColumnTitleAlign(bad, 1, 0), 0) << bad;
        EXPECT_EQ(list.SetColumnTitle(bad, "x", std::nullopt, 0), 0) << bad;
    }
    // Width 80 is stored, and the third argument 0 is stored as the column's dividerShown.
    EXPECT_EQ(list.SetColumnProperty(2, 80, 0, 0), 1);
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    EXPECT_EQ(list.Columns()[1].dividerShown, 0);
    EXPECT_EQ(list.SetColumnTextAlign(2, 2, 0), 1);
    EXPECT_EQ(list.GetColumnTextAlign(2), 2);
    EXPECT_EQ(list.SetColumnTitleAlign(2, 1, 0), 1);
    EXPECT_EQ(list.GetColumnTitleAlign(2), 1);
    // a title without an image keeps the image
    ASSERT_EQ(list.SetColumnTitle(2, "t", ByteSet{1, 2}, 0), 1);
    ASSERT_EQ(list.SetColumnTitle(2, "u", std::nullopt, 0), 1);
    EXPECT_EQ(list.GetColumnTitle(2), "u");
    EXPECT_EQ(list.Columns()[1].titleImage, (ByteSet{1, 2}));
}

// A grid colour is refused and left 0 until grid lines are switched on with mode 3.
TEST_F(ListViewColumns, GridColourNeedsGridLinesAndTitleAlignNeedsTheHeader)
{
    ASSERT_GT(Make(), 0);
    EXPECT_EQ(list.SetGridLineColor(0xFF, 0), 0);
    EXPECT_EQ(list.Look().gridLineColor, 0);
    EXPECT_EQ(list.SetGridLineMode(3, 0), 1);
    EXPECT_EQ(list.SetGridLineColor(0xFF, 0), 1);
    EXPECT_EQ(list.Look().gridLineColor, 0xFF);

    fixture::Host other;
    ListView bare;
    ListViewReportOptions o;
    o.headerShown = 0;
    ASSERT_GT(bare.Create(other.hwnd, o), 0);
    // Without a header, title alignment is refused, and its getter answers 0 rather than the -1 of
    // a bad index.
    EXPECT_EQ(bare.SetColumnTitleAlign(1, 2, 0), 0);
    EXPECT_EQ(bare.GetColumnTitleAlign(1), 0);
}

TEST_F(ListViewColumns, RowAndColumnAtAPointOfTheList)
{
    ks::ListViewReportOptions o;
    o.x = 30;
    o.y = 40;
    o.width = 400;
    o.height = 300;
    o.firstColumnWidth = 100;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    ListViewColumnOptions second = Column("b");
    second.width = 100;
    list.AddColumn(second);
    Fill(3);
    // The repaint lays out the item and cell rects that the point below is taken from.
    list.RequestRepaint();
    const RectF32& row2 = list.Items()[1].cell.rect;
    // The point is 5 pixels into row 2's column-2 cell, halfway down the row, so both hit tests
    // answer 2.
    const int x = static_cast<int>(list.Items()[1].subItems[0].rect.x) + 5;
    const int y = static_cast<int>(row2.y + row2.height / 2);
    EXPECT_EQ(list.GetRowAtPoint(x, y), 2);
    EXPECT_EQ(list.GetColumnAtPoint(x, y), 2);
    EXPECT_EQ(list.GetRowAtPoint(x, list.Look().marginTop + 2), -1);  // the header band
    list.SelectItem(2);
    // DeselectAll answers 1 after clearing the one selected item.
    EXPECT_EQ(list.DeselectAll(), 1);
    EXPECT_TRUE(lvfixture::Selected(list).empty());
}
