// The item and cell accessors: selection by code, captions and data texts by the column rule,
// finding, values, rectangles, cell colours and fonts, and the header background.
#include <gtest/gtest.h>

#include "ListViewFixture.h"

using namespace ks;
using lvfixture::Selected;
using lvfixture::ExpectRect;

namespace {

// Reuses the report list fixture, which supplies host, list, Make and Fill.
class ListViewAccess : public lvfixture::ReportList {};

} // namespace

TEST_F(ListViewAccess, MultipleSelectionByCode)
{
    ASSERT_GT(Make(), 0);
    Fill(5);
    // Items are numbered from 1, so 0, and 6 (beyond five items), are refused with 0.
    EXPECT_EQ(list.SelectItem(0), 0);
    EXPECT_EQ(list.SelectItem(6), 0);
    list.SelectItem(2);
    list.SelectItem(5);
    std::vector<std::int32_t> out{99};
    // Selected indices are appended after what the vector already holds, and only the new entries
    // are counted.
    EXPECT_EQ(list.GetSelectedItems(out), 2);
    EXPECT_EQ(out, (std::vector<std::int32_t>{99, 2, 5}));
    EXPECT_EQ(list.GetFocusedItem(), 5);
    // deselecting the focused item moves the focus to the first still selected
    list.SelectItem(5, 0);
    EXPECT_EQ(list.GetFocusedItem(), 2);
    EXPECT_EQ(list.Tracking().anchorItem, 2);
    list.SelectItem(2, 0);
    // With nothing selected, the focus is 0 and the tracked selection is empty.
    EXPECT_EQ(list.GetFocusedItem(), 0);
    EXPECT_TRUE(list.Tracking().selectedItems.empty());
    EXPECT_TRUE(Selected(list).empty());
}

TEST_F(ListViewAccess, SingleSelectionByCode)
{
    ListViewReportOptions o;
    o.multiSelect = 0;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    Fill(4);
    list.SelectItem(1);
    // In single selection, each SelectItem replaces the previous selection rather than adding to
    // it.
    list.SelectItem(3);
    EXPECT_EQ(Selected(list), std::vector<std::int32_t>{3});
    EXPECT_EQ(list.Tracking().selectedItems, std::vector<std::int32_t>{3});
    EXPECT_EQ(list.GetFocusedItem(), 3);
    list.SelectItem(3, 0);
    EXPECT_EQ(list.GetFocusedItem(), 0);
    EXPECT_TRUE(Selected(list).empty());
}

TEST_F(ListViewAccess, CaptionsAndDataTextsFollowTheColumnRule)
{
    ASSERT_GT(Make(3), 0);
    Fill(1);
    ListViewCellChanges c;
    c.column = 3;
    c.caption = "third";
    c.dataText = "data3";
    c.redraw = false;
    // Only column 3 gets a caption and data text; column 1 keeps the item's own caption from Fill.
    list.SetCell(1, c);
    struct Case {
        int item, column;
        const char* caption;
        const char* text;
    } cases[] = {{1, 1, "item1", ""}, {1, 3, "third", "data3"}, {1, 0, "", ""}, {1, 4, "", ""}, {0, 1, "", ""}, {2, 1, "", ""}};
    for (const Case& k : cases) {
        EXPECT_EQ(list.GetCellCaption(k.item, k.column), k.caption) << k.item << "/" << k.column;
        EXPECT_EQ(list.GetCellText(k.item, k.column), k.text) << k.item << "/" << k.column;
    }
    // a column beyond the last is refused, not read or written past the row's cells
    EXPECT_EQ(list.SetCellText(1, 4, "x"), 0);
    EXPECT_EQ(list.SetCellText(1, 0, "x"), 0);
    EXPECT_EQ(list.SetCellText(1, 2, "two"), 1);
    EXPECT_EQ(list.GetCellText(1, 2), "two");

    // the icon view ignores the column
    fixture::Host other;
    ListView icons;
    // CreateEx builds the icon view, where items have no columns.
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    ListViewItemOptions item;
    item.caption = "icon";
    item.dataText = "id";
    item.redraw = false;
    icons.AddItem(item);
    EXPECT_EQ(icons.GetCellCaption(1, 7), "icon");
    EXPECT_EQ(icons.GetCellText(1, 0), "id");
    EXPECT_EQ(icons.GetCellSubText(1), "");
}

TEST_F(ListViewAccess, SubTextOfAnyOtherColumnIsTheItemsOwn)
{
    ASSERT_GT(Make(3), 0);
    ListViewItemOptions o;
    o.subText = "own";
    o.redraw = false;
    list.AddItem(o);
    ListViewCellChanges c;
    c.column = 2;
    c.subText = "second";
    c.redraw = false;
    list.SetCell(1, c);
    EXPECT_EQ(list.GetCellSubText(1, 2), "second");
    // Column 2 has its own sub text, while columns 0, 1 and 4 fall back to the item's own.
    for (int column : {0, 1, 4}) EXPECT_EQ(list.GetCellSubText(1, column), "own") << column;
    EXPECT_EQ(list.GetCellSubText(2, 2), "");
}

TEST_F(ListViewAccess, FindingFromAStartExactlyOrByPrefix)
{
    ASSERT_GT(Make(2), 0);
    for (const char* caption : {"alpha", "beta", "alphabet", "al"}) {
        ListViewItemOptions o;
        o.caption = caption;
        o.redraw = false;
        list.AddItem(o);
    }
    EXPECT_EQ(list.FindItem("alpha"), 1);
    // Starting from item 2, no caption equals alpha exactly. With the fourth argument false a
    // prefix match is enough, so alphabet at item 3 is found.
    EXPECT_EQ(list.FindItem("alpha", 0, 2), -1);
    EXPECT_EQ(list.FindItem("alpha", 0, 2, false), 3);
    EXPECT_EQ(list.FindItem("alp", 0, 1, false), 1);
    EXPECT_EQ(list.FindItem("alp", 0, 4, false), -1);  // "al" is shorter than the text
    // An empty search text, and start items 0 or 5 (outside the four items), give -1.
    EXPECT_EQ(list.FindItem("", 0, 1), -1);
    EXPECT_EQ(list.FindItem("beta", 0, 0), -1);
    EXPECT_EQ(list.FindItem("beta", 0, 5), -1);
    ListViewCellChanges c;
    c.column = 2;
    c.caption = "beta";
    c.redraw = false;
    list.SetCell(4, c);
    // The second argument picks the column, and in column 2 only item 4 holds beta.
    EXPECT_EQ(list.FindItem("beta", 2), 4);
    EXPECT_EQ(list.FindItem("beta", 3), 2);  // no such column: the items' own captions
}

TEST_F(ListViewAccess, ValuesImagesAndTooltipsWithTheirBadIndexAnswers)
{
    ASSERT_GT(Make(), 0);
    ListViewItemOptions o;
    o.image = ByteSet{1, 2};
    o.tooltipText = "tip";
    o.userValue = 5;
    o.redraw = false;
    list.AddItem(o);
    EXPECT_EQ(list.SetItemValue(1, 9), 1);
    EXPECT_EQ(list.GetItemValue(1), 9);
    EXPECT_EQ(list.GetItemImage(1), (ByteSet{1, 2}));
    EXPECT_EQ(list.GetItemTooltip(1), "tip");
    // Items 0 and 2 lie outside the single item, and each accessor answers with its own failure
    // value.
    for (int bad : {0, 2}) {
        EXPECT_EQ(list.GetItemValue(bad), -1);
        EXPECT_EQ(list.SetItemValue(bad, 1), 0);
        EXPECT_TRUE(list.GetItemImage(bad).empty());
        EXPECT_EQ(list.GetItemTooltip(bad), "");
        EXPECT_EQ(list.IsItemSelected(bad), 0);
        EXPECT_EQ(list.EnsureItemVisible(bad), 0);
        ExpectRect(list.GetItemRect(bad), 0, 0, 0, 0);
    }
}

TEST_F(ListViewAccess, RectanglesOfLaidOutItemsAndCells)
{
    ASSERT_GT(Make(3), 0);
    Fill(2);
    // Repainting lays the items out, so their rectangles are filled in before they are read.
    list.RequestRepaint();
    // Items() is 0-based, so index 1 is item 2; the expected rectangle truncates its float fields
    // to LONG.
    const RectF32& r = list.Items()[1].cell.rect;
    ASSERT_GT(r.height, 0.0f);
    ExpectRect(list.GetItemRect(2), static_cast<LONG>(r.x), static_cast<LONG>(r.y), static_cast<LONG>(r.x + r.width),
               static_cast<LONG>(r.y + r.height));
    // the first cell ends at the first column's width
    const RECT first = list.GetCellRect(2, 1);
    EXPECT_EQ(first.right - first.left, list.GetColumnWidth(1));
    // Column 3 is the second sub item, subItems[1].
    const RectF32& sub = list.Items()[1].subItems[1].rect;
    const RECT third = list.GetCellRect(2, 3);
    EXPECT_EQ(third.left, static_cast<LONG>(sub.x));
    EXPECT_EQ(third.right, static_cast<LONG>(sub.x + sub.width));
    // Columns 0 and 4, and items 0 and 3, fall outside the two items and three columns, so each
    // gives an empty rectangle.
    for (auto [item, column] : {std::pair{2, 0}, {2, 4}, {0, 1}, {3, 1}}) ExpectRect(list.GetCellRect(item, column), 0, 0, 0, 0);
}

TEST_F(ListViewAccess, CellColoursAndFonts)
{
    ASSERT_GT(Make(4), 0);
    Fill(2);
    // without a column: the item and all its cells
    ASSERT_EQ(list.SetCellColors(1, std::nullopt, 0x010101, 0x020202, 77, 0x030303, false), 1);
    const ListViewItem& item = list.Items()[0];
    for (const ListViewCell* cell : {&item.cell, &item.subItems[0], &item.subItems[1], &item.subItems[2]}) {
        EXPECT_EQ(cell->Style().textColor, 0x010101);
        EXPECT_EQ(cell->Style().backColor, 0x020202);
        EXPECT_EQ(cell->Style().backAlpha, 77);
        EXPECT_EQ(cell->Style().subTextColor, 0x030303);
    }
    // Giving a column, with nullopt elsewhere, changes only that cell's text colour and leaves the
    // item cell alone.
    ASSERT_EQ(list.SetCellColors(2, 3, 0x0A0A0A, std::nullopt, std::nullopt, std::nullopt, false), 1);
    EXPECT_EQ(list.Items()[1].subItems[1].Style().textColor, 0x0A0A0A);
    EXPECT_NE(list.Items()[1].cell.Style().textColor, 0x0A0A0A);
    // Column 5 (past four columns) and item 3 (past two items) answer 0.
    EXPECT_EQ(list.SetCellColors(2, 5, 1, std::nullopt, std::nullopt, std::nullopt, false), 0);
    EXPECT_EQ(list.SetCellColors(3, 1, 1, std::nullopt, std::nullopt, std::nullopt, false), 0);

    FontValues font;
    font.face = "黑体";
    font.size = 16;
    font.glowColour = 0x00ABCDEF;
    // Column 2 is the first sub item; the font fields and the optional text colour all land in its
    // style.
    ASSERT_EQ(list.SetCellFont(2, 2, font, 0x00FF00, false), 1);
    const ListViewCell& sub = list.Items()[1].subItems[0];
    EXPECT_EQ(sub.Style().fontFace, "黑体");
    EXPECT_EQ(sub.Style().fontSize, 16);
    EXPECT_EQ(sub.Style().fontGlowColor, 0x00ABCDEF);
    EXPECT_EQ(sub.Style().textColor, 0x00FF00);
    EXPECT_EQ(list.SetCellFont(2, 0, font, std::nullopt, false), 0);
    // Column-wide colours are stored on the column itself, and column 5 is refused.
    EXPECT_EQ(list.SetColumnCellColors(3, 0x111111, 0x222222), 1);
    EXPECT_EQ(list.Columns()[2].cellTextColor, 0x111111);
    EXPECT_EQ(list.Columns()[2].cellBackColor, 0x222222);
    EXPECT_EQ(list.SetColumnCellColors(5, 1, 1), 0);
    EXPECT_EQ(list.SetHeaderBackground(0x0000FF, 40, false), 1);
    EXPECT_EQ(list.Look().headerColor, 0x0000FF);
    EXPECT_EQ(list.Look().headerAlpha, 40);
}

TEST(ListViewAccessIcons, ReportOnlySettersAnswerZeroInTheIconView)
{
    fixture::Host host;
    ListView icons;
    ASSERT_GT(icons.CreateEx(host.hwnd), 0);
    icons.AddItem();
    // The icon view has no header or columns, so each report-only setter answers 0 and leaves the
    // look unchanged.
    EXPECT_EQ(icons.SetHeaderBackground(0x0000FF), 0);
    EXPECT_EQ(icons.Look().headerColor, 0);
    EXPECT_EQ(icons.SetCellColors(1, std::nullopt, 1), 0);
    EXPECT_EQ(icons.SetCellFont(1, std::nullopt, {}, 1), 0);
    EXPECT_EQ(icons.SetColumnCellColors(1, 1, 1), 0);
    EXPECT_EQ(icons.GetColumnCount(), 0);
}
