// Sorting rows by a column's captions: byte order, both directions, stable, and whole rows
// moving with everything they hold and every row the list remembers.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"

using namespace ks;
using namespace lvinput;

namespace {

class ListViewSort : public InputList {
protected:
    // One row per key: column 2 holds the key, column 1 "row<n>", the data text "dev<n>", the
    // user value n, and a button in column 3 captioned "b<n>".
    void Rows(const std::vector<std::string>& keys)
    {
        ASSERT_GT(MakeAt(3, 0), 0);
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            ListViewItemOptions o;
            o.caption = "row" + n;
            o.dataText = "dev" + n;
            o.userValue = static_cast<std::int32_t>(i + 1);
            o.redraw = false;
            ASSERT_EQ(list.AddItem(o), static_cast<int>(i + 1));
            ListViewCellChanges c;
            c.column = 2;
            c.caption = keys[i];
            c.redraw = false;
            list.SetCell(static_cast<int>(i + 1), c);
            ListViewButtonOptions b;
            b.caption = "b" + n;
            b.width = 60;
            b.height = 20;
            b.redraw = 0;
            list.SetCellButton(static_cast<int>(i + 1), 3, b);
        }
        list.RequestRepaint();
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= list.GetItemCount(); ++i) out.push_back(list.GetCellCaption(i, column));
        return out;
    }
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(ListViewSort, WholeRowsMoveWithTheirKey)
{
    Rows({"b", "a", "c"});
    ASSERT_EQ(list.SelectItem(1), 1);  // "b" is selected and focused
    EXPECT_EQ(list.SortByColumn(2), 1);
    EXPECT_EQ(Column(2), (Texts{"a", "b", "c"}));
    EXPECT_EQ(Column(1), (Texts{"row2", "row1", "row3"}));
    const std::vector<std::int32_t> values{list.GetItemValue(1), list.GetItemValue(2), list.GetItemValue(3)};
    EXPECT_EQ(values, (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(list.GetCellText(1), "dev2");
    EXPECT_EQ(list.FindCell(1, 3)->buttons[1].caption, "b2");
    // the selected row went with its record
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{2});
    EXPECT_EQ(SelectedFlags(), std::vector<std::int32_t>{2});
    EXPECT_EQ(list.GetFocusedItem(), 2);

    // a press on row 1's button now names the device of "a"
    list.SetItemCallback(OnButton);
    const RECT b = list.FindCell(1, 3)->buttons[1].rect;
    Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].values[2], 1);
    EXPECT_EQ(list.GetCellText(Calls()[0].values[2]), "dev2");

    list.SortByColumn(2, 1);
    EXPECT_EQ(Column(2), (Texts{"c", "b", "a"}));
    EXPECT_EQ(Column(1), (Texts{"row3", "row1", "row2"}));
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{2});
}

TEST_F(ListViewSort, ByteOrderPrefixesAndEmptyTexts)
{
    // "安" is b0 b2 in the Chinese code page: after every ASCII text
    Rows({"安", "z", "ab", "", "a", "Z"});
    list.SortByColumn(2);
    EXPECT_EQ(Column(2), (Texts{"", "Z", "a", "ab", "z", "安"}));
    list.SortByColumn(2, 1);
    EXPECT_EQ(Column(2), (Texts{"安", "z", "ab", "a", "Z", ""}));
}

TEST_F(ListViewSort, EqualKeysKeepTheirOrderInBothDirections)
{
    Rows({"k", "a", "k", "k"});
    list.SortByColumn(2);
    EXPECT_EQ(Column(1), (Texts{"row2", "row1", "row3", "row4"}));
    list.SortByColumn(2, 1);
    EXPECT_EQ(Column(1), (Texts{"row1", "row3", "row4", "row2"}));
    list.SortByColumn(1, 1);
    EXPECT_EQ(Column(1), (Texts{"row4", "row3", "row2", "row1"}));
}

TEST_F(ListViewSort, SmallListsAndBadColumns)
{
    Rows({"x"});
    EXPECT_EQ(list.SortByColumn(2, 0, true), 1);
    EXPECT_EQ(Column(2), Texts{"x"});
    EXPECT_EQ(list.SortByColumn(0), 0);
    EXPECT_EQ(list.SortByColumn(4), 0);
    ASSERT_EQ(list.ClearItems(false), 1);
    EXPECT_EQ(list.SortByColumn(2), 1);
}
