// Items and cells: adding at every kind of position, the sub-items a row gets, the rows the list
// remembers across inserts and deletes, clearing, and setting cells.
#include <gtest/gtest.h>

#include "ListViewFixture.h"

using namespace ks;
using lvfixture::Selected;

namespace {

// Adds nothing to the report-list fixture; the tests below use its Make and Fill as they are.
class ListViewItems : public lvfixture::ReportList {};

// Joins a prefix and a number, so Named("p", -1) gives "p-1"; the captions show which insert
// landed where.
std::string Named(const char* prefix, int number)
{
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

// Every item built here has redraw off, so adding it repaints nothing during a test.
ListViewItemOptions At(int position, const std::string& caption)
{
    ListViewItemOptions o;
    o.position = position;
    o.caption = caption;
    o.redraw = false;
    return o;
}

} // namespace

TEST_F(ListViewItems, AddAnswersByPosition)
{
    ASSERT_GT(Make(), 0);
    // into an empty list any position appends
    EXPECT_EQ(list.AddItem(At(7, "first")), 1);
    Fill(2);
    struct Case {
        int position;
        int expected;
    } cases[] = {{0, 0}, {-2, 0}, {5, 0}, {4, 0}, {3, 3}, {1, 1}, {-1, 6}};
    for (const Case& c : cases) {
        const int before = list.GetItemCount();
        EXPECT_EQ(list.AddItem(At(c.position, Named("p", c.position))), c.expected) << c.position;
        // The count grows by exactly one when a nonzero index came back, and stays put on a
        // refusal.
        EXPECT_EQ(list.GetItemCount(), before + (c.expected ? 1 : 0)) << c.position;
    }
    // Tracing the inserts: 3 gives first, item2, p3, item3; 1 gives p1 in front; -1 appends p-1 as
    // sixth.
    EXPECT_EQ(list.GetCellCaption(1), "p1");
    EXPECT_EQ(list.GetCellCaption(2), "first");
    EXPECT_EQ(list.GetCellCaption(4), "p3");
    EXPECT_EQ(list.GetCellCaption(5), "item3");
    EXPECT_EQ(list.GetCellCaption(6), "p-1");
}

TEST_F(ListViewItems, AReportRowGetsOneCellPerFurtherColumnWithTheItemsLook)
{
    ASSERT_GT(Make(5), 0);
    ListViewItemOptions o;
    o.caption = "name";
    FontSpec font;
    font.face = "微软雅黑";
    font.size = 14;
    font.colour = 0x112233;
    o.font = font;
    o.backColor = 0x445566;
    o.redraw = false;
    ASSERT_EQ(list.AddItem(o), 1);
    const ListViewItem& item = list.Items()[0];
    EXPECT_EQ(item.cell.Style().textColor, 0x112233);
    EXPECT_EQ(item.cell.Style().backColor, 0x445566);
    // Back alpha 240 and button spacing 3 are the values the item starts with when the options do
    // not set them.
    EXPECT_EQ(item.cell.Style().backAlpha, 240);
    EXPECT_EQ(item.cell.Style().buttonSpacing, 3);
    // The second text's font keeps its own face and size; the given font does not reach it.
    EXPECT_EQ(item.cell.SubTextFont().face, "宋体");
    EXPECT_EQ(item.cell.SubTextFont().size, 12);
    ASSERT_EQ(item.subItems.size(), 4u);
    for (const ListViewSubItem& sub : item.subItems) {
        // Sub-items take the item's text colour, face and size but not its back colour, which
        // stays -1.
        EXPECT_EQ(sub.Style().backColor, -1);
        EXPECT_EQ(sub.Style().backAlpha, 240);
        EXPECT_EQ(sub.Style().buttonSpacing, 3);
        EXPECT_EQ(sub.Style().textColor, 0x112233);
        EXPECT_EQ(sub.Style().fontFace, "微软雅黑");
        EXPECT_EQ(sub.Style().fontSize, 14);
        EXPECT_EQ(sub.Style().subTextColor, 0x606060);
        // Each sub-item starts with one button slot that is not in use.
        EXPECT_EQ(sub.buttons.Count(), 1);  // the placeholder
        EXPECT_EQ(sub.buttons[1].inUse, 0);
    }
    // The placeholder is counted, so every column, the first included, reports one button.
    for (int column = 1; column <= 5; ++column) EXPECT_EQ(list.GetCellButtonCount(column, 1), 1) << column;
}

TEST_F(ListViewItems, TheListsTextColourWinsOverTheControlFontButNotOverAGivenFont)
{
    ASSERT_GT(Make(), 0);
    // Only the text colour is changed here; the other two arguments are passed as they are.
    list.SetTextColors(0x0000FF, std::nullopt, 0);
    ASSERT_EQ(list.AddItem(At(-1, "plain")), 1);
    EXPECT_EQ(list.Items()[0].cell.Style().textColor, 0x0000FF);
    ListViewItemOptions o = At(-1, "own");
    FontSpec font;
    font.colour = 0x00FF00;
    o.font = font;
    ASSERT_EQ(list.AddItem(o), 2);
    EXPECT_EQ(list.Items()[1].cell.Style().textColor, 0x00FF00);
}

TEST_F(ListViewItems, InsertingKeepsEveryRememberedRowOnItsItemInEitherSelectionMode)
{
    // Runs once in multiple and once in single selection mode, each time on a fresh host and list.
    for (int multi : {1, 0}) {
        fixture::Host host2;
        ListView l;
        ListViewReportOptions ro;
        ro.multiSelect = multi;
        ASSERT_GT(l.Create(host2.hwnd, ro), 0);
        for (int i = 1; i <= 4; ++i) l.AddItem(At(-1, Named("i", i)));
        if (multi) l.SelectItem(2);
        l.SelectItem(3);
        ASSERT_EQ(l.GetFocusedItem(), 3);
        // Inserting at 2 pushes i2, i3 and i4 down by one, so the focused i3 moves from row 3 to
        // row 4.
        ASSERT_EQ(l.AddItem(At(2, "new")), 2);
        // the same items are selected and focused, at their new places
        EXPECT_EQ(l.GetCellCaption(l.GetFocusedItem()), "i3") << multi;
        // The previous focus and the anchor were both row 3 and shift to 4 along with it.
        EXPECT_EQ(l.Tracking().previousFocusedItem, 4) << multi;
        EXPECT_EQ(l.Tracking().anchorItem, 4) << multi;
        std::vector<std::int32_t> remembered = l.Tracking().selectedItems;
        std::sort(remembered.begin(), remembered.end());
        EXPECT_EQ(remembered, Selected(l)) << multi;
        // The new row at 2 is not selected, even though in multiple mode the item selected there
        // before the insert was.
        EXPECT_EQ(l.IsItemSelected(2), 0) << multi;
        // in single mode the next selection clears the old one: exactly one row stays selected
        if (!multi) {
            l.SelectItem(1);
            EXPECT_EQ(Selected(l), std::vector<std::int32_t>{1});
        }
    }
}

TEST_F(ListViewItems, DeletingClearsTheFocusOfThatItemAndLowersTheLaterRows)
{
    ASSERT_GT(Make(), 0);
    Fill(5);
    list.SelectItem(2);
    list.SelectItem(5);
    ASSERT_EQ(list.GetFocusedItem(), 5);
    // With five items, rows 0 and 6 are out of range, so nothing is deleted.
    EXPECT_EQ(list.DeleteItem(0, false), 0);
    EXPECT_EQ(list.DeleteItem(6, false), 0);

    // Deleting row 3 moves item5 from 5 to 4, and the focus, anchor and remembered selection move
    // with it: {2, 5} becomes {2, 4}.
    ASSERT_EQ(list.DeleteItem(3, false), 1);  // before the focus: the focus follows its item
    EXPECT_EQ(list.GetFocusedItem(), 4);
    EXPECT_EQ(list.GetCellCaption(4), "item5");
    EXPECT_EQ(list.Tracking().anchorItem, 4);
    EXPECT_EQ(list.Tracking().selectedItems, (std::vector<std::int32_t>{2, 4}));

    // Deleting the focused row resets the focus, the previous focus and the anchor to 0, and drops
    // the row from the selection.
    ASSERT_EQ(list.DeleteItem(4, false), 1);  // the focused item itself
    EXPECT_EQ(list.GetFocusedItem(), 0);
    EXPECT_EQ(list.Tracking().previousFocusedItem, 0);
    EXPECT_EQ(list.Tracking().anchorItem, 0);
    EXPECT_EQ(list.Tracking().selectedItems, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Selected(list), (std::vector<std::int32_t>{2}));
}

TEST_F(ListViewItems, ClearingEmptiesTheListAndPutsTheBarAtOne)
{
    ASSERT_GT(Make(), 0);
    Fill(3);
    list.SelectItem(2);
    list.VerticalBar().SetRange(1, 50);
    list.VerticalBar().Position(20, 0);
    // The bar was moved to 20 in a range of 1 to 50; clearing brings it back to 1.
    EXPECT_EQ(list.ClearItems(false), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetFocusedItem(), 0);
    EXPECT_TRUE(list.Tracking().selectedItems.empty());
    EXPECT_EQ(list.VerticalBar().Position(), 1);
    // the list works again
    EXPECT_EQ(list.AddItem(At(-1, "again")), 1);
}

TEST_F(ListViewItems, SetCellStoresByColumnAndRefusesColumnsBeyondTheLast)
{
    ASSERT_GT(Make(5), 0);
    Fill(2);
    ListViewCellChanges c;
    c.caption = "state";
    c.subText = "second";
    c.textColor = 0x0000FF;
    // Column 3 is stored in subItems[1]: column n maps to sub-item n - 2, because column 1 is the
    // item's own cell.
    c.column = 3;
    c.redraw = false;
    EXPECT_EQ(list.SetCell(2, c), 1);
    EXPECT_EQ(list.GetCellCaption(2, 3), "state");
    EXPECT_EQ(list.GetCellSubText(2, 3), "second");
    EXPECT_EQ(list.Items()[1].subItems[1].Style().textColor, 0x0000FF);
    // column 1 takes no colour
    c.column = 1;
    const std::int32_t before = list.Items()[1].cell.Style().textColor;
    // For column 1 the caption is stored but the colour is not, so the cell's text colour is left
    // as it was.
    EXPECT_EQ(list.SetCell(2, c), 1);
    EXPECT_EQ(list.Items()[1].cell.Style().textColor, before);
    EXPECT_EQ(list.GetCellCaption(2), "state");
    // With five columns and two rows, column 6, row 3 and row 0 are all refused with 0.
    c.column = 6;
    EXPECT_EQ(list.SetCell(2, c), 0);
    EXPECT_EQ(list.SetCell(3, c), 0);
    EXPECT_EQ(list.SetCell(0, c), 0);
}

TEST_F(ListViewItems, SetItemReplacesOnlyWhatIsGiven)
{
    ASSERT_GT(Make(), 0);
    ListViewItemOptions o = At(-1, "name");
    o.userValue = 7;
    o.tooltipText = "tip";
    ASSERT_EQ(list.AddItem(o), 1);
    ListViewItemChanges c;
    c.caption = "renamed";
    c.dataText = "id";
    // Only the caption and the data text are given; the user value and the tooltip must survive.
    // Row 2 does not exist, so the second call returns 0.
    EXPECT_EQ(list.SetItem(1, c), 1);
    EXPECT_EQ(list.SetItem(2, c), 0);
    EXPECT_EQ(list.GetCellCaption(1), "renamed");
    EXPECT_EQ(list.GetCellText(1), "id");
    EXPECT_EQ(list.GetItemValue(1), 7);
    EXPECT_EQ(list.GetItemTooltip(1), "tip");
}

TEST(ListViewIconItems, TheBadgeSizeComesFromTheFirstBadgeImageWithASize)
{
    fixture::Host host;
    ListView icons;
    ASSERT_GT(icons.CreateEx(host.hwnd), 0);
    ListViewItemOptions o;
    o.caption = "icon";
    o.subText = "not kept";
    // No plain badge image is given, so the 9 by 7 hot image is the first with a size; the 3 by 3
    // pressed image does not count.
    o.badgeHotImage = lvfixture::SolidPng(9, 7, 0xFF00FF00);
    o.badgePressedImage = lvfixture::SolidPng(3, 3, 0xFF00FF00);
    o.redraw = false;
    ASSERT_EQ(icons.AddItem(o), 1);
    const ListViewItem& item = icons.Items()[0];
    EXPECT_EQ(item.Images().badgeWidth, 9.0f);
    EXPECT_EQ(item.Images().badgeHeight, 7.0f);
    // An icon item drops its second text, keeps back colour 0 and gets no sub-items.
    EXPECT_EQ(item.cell.SubText(), "");  // the icon view keeps no second text
    EXPECT_EQ(item.cell.Style().backColor, 0);
    EXPECT_TRUE(item.subItems.empty());
    ListViewItemChanges c;
    // A new badge image replaces the stored size: the width becomes 4.
    c.badgeImage = lvfixture::SolidPng(4, 5, 0xFF0000FF);
    c.badgeUnderCaption = 1;
    ASSERT_EQ(icons.SetItem(1, c), 1);
    EXPECT_EQ(item.Images().badgeWidth, 4.0f);
    EXPECT_EQ(item.Images().badgeUnderCaption, 1);
    // Empty data, or three bytes that cannot be an image, gives a size of 0.
    EXPECT_EQ(GetImageSizeF({}).width, 0.0f);
    EXPECT_EQ(GetImageSizeF({1, 2, 3}).height, 0.0f);
}

TEST(ListViewIconItems, SetCellStoresOnlyTheItemsOwnValuesAndIgnoresTheColumn)
{
    fixture::Host host;
    ListView icons;
    ASSERT_GT(icons.CreateEx(host.hwnd), 0);
    ListViewItemOptions o;
    o.redraw = false;
    ASSERT_EQ(icons.AddItem(o), 1);
    const std::int32_t colour = icons.Items()[0].cell.Style().textColor;
    ListViewCellChanges c;
    // The icon view ignores the column, the second text and the colour; only the caption and the
    // data text are stored on the item.
    c.column = 4;
    c.caption = "icon";
    c.dataText = "id";
    c.subText = "ignored";
    c.textColor = colour + 1;
    c.redraw = false;
    EXPECT_EQ(icons.SetCell(1, c), 1);
    EXPECT_EQ(icons.GetCellCaption(1), "icon");
    EXPECT_EQ(icons.GetCellText(1), "id");
    EXPECT_EQ(icons.Items()[0].cell.SubText(), "");
    EXPECT_EQ(icons.Items()[0].cell.Style().textColor, colour);
    // The list holds one item, so row 2 is refused.
    EXPECT_EQ(icons.SetCell(2, c), 0);
}
