// Selection by presses: plain, Ctrl and Shift presses in both selection modes, the list of
// selected items always agreeing with the items' flags, also after deletes.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"

using namespace ks;
using namespace lvinput;

namespace {

constexpr WPARAM kPlain = MK_LBUTTON, kCtrl = MK_LBUTTON | MK_CONTROL, kShift = MK_LBUTTON | MK_SHIFT;
constexpr int kBelow = -1;  // a press below the last row

class ListViewSelection : public InputList {
protected:
    void PressRow(int row, WPARAM keys)
    {
        Click(250, row == kBelow ? 290 : RowY(row), keys);
        ExpectConsistent();
    }
};

struct Step {
    int row;
    WPARAM keys;
    std::vector<std::int32_t> selection;  // in the order of selection
};

} // namespace

TEST_F(ListViewSelection, PressesInMultiSelection)
{
    ASSERT_GT(MakeAt(3, 8), 0);
    const Step steps[] = {
        {2, kCtrl, {2}},
        {4, kCtrl, {2, 4}},
        {6, kCtrl, {2, 4, 6}},
        {4, kCtrl, {2, 6}},              // toggled off
        {3, kPlain, {3}},                // the anchor becomes 3
        {6, kShift, {6, 3, 4, 5}},
        {1, kShift, {1, 3, 2}},          // the anchor stays 3
        {3, kShift, {3}},                // on the anchor itself: once
        {5, MK_LBUTTON | MK_CONTROL | MK_SHIFT, {5}},  // Ctrl with Shift is a plain press
        {7, kCtrl, {5, 7}},
        {kBelow, kPlain, {}},
    };
    for (const Step& s : steps) {
        PressRow(s.row, s.keys);
        EXPECT_EQ(Selection(), s.selection) << "row " << s.row << " keys " << s.keys;
    }
}

TEST_F(ListViewSelection, AToggledOffItemHandsTheFocusToTheLastSelected)
{
    ASSERT_GT(MakeAt(3, 8), 0);
    for (int row : {2, 4, 6}) PressRow(row, kCtrl);
    PressRow(4, kCtrl);
    EXPECT_EQ(list.GetFocusedItem(), 6);
    EXPECT_EQ(list.Items()[3].selected, 0);
}

TEST_F(ListViewSelection, APlainPressOnThePreviousItemDropsAnEarlierCtrlSelection)
{
    ASSERT_GT(MakeAt(3, 8), 0);
    PressRow(2, kPlain);
    PressRow(4, kCtrl);
    ASSERT_EQ(Selection(), (std::vector<std::int32_t>{2, 4}));
    PressRow(4, kPlain);
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{4});
}

TEST_F(ListViewSelection, PressesInSingleSelection)
{
    ASSERT_GT(MakeAt(3, 8, 400, 300, false), 0);
    const Step steps[] = {
        {2, kPlain, {2}},
        {5, kPlain, {5}},
        {5, kPlain, {5}},
        {3, kCtrl, {3}},   // no Ctrl toggling in single selection
        {6, kShift, {6}},  // nor Shift ranges
        {kBelow, kPlain, {}},
    };
    for (const Step& s : steps) {
        PressRow(s.row, s.keys);
        EXPECT_EQ(Selection(), s.selection) << "row " << s.row;
    }
    EXPECT_EQ(list.FirstSelected(), 0);  // 0 in single selection whatever is selected
}

TEST_F(ListViewSelection, SinglePressesRepaintTheRowsThatChange)
{
    ASSERT_GT(MakeAt(3, 8, 400, 300, false), 0);
    const std::uint32_t plain = Pixel(250, RowY(7) - 8);
    PressRow(2, kPlain);
    const std::uint32_t selected = Pixel(250, RowY(2) - 8);
    EXPECT_NE(selected, plain);
    PressRow(5, kPlain);
    EXPECT_EQ(Pixel(250, RowY(2) - 8), plain);
    EXPECT_EQ(Pixel(250, RowY(5) - 8), selected);
}

TEST_F(ListViewSelection, AfterDeletesOneRowStaysSelectedAndRangesStayInTheList)
{
    ASSERT_GT(MakeAt(3, 8, 400, 300, false), 0);
    PressRow(3, kPlain);
    ASSERT_EQ(list.DeleteItem(1), 1);
    ExpectConsistent();
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{2});
    PressRow(4, kPlain);
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{4});
    EXPECT_EQ(SelectedFlags(), std::vector<std::int32_t>{4});

    ListView multi;
    fixture::ControlHost other;
    ListViewReportOptions o;
    o.width = 400;
    o.height = 300;
    ASSERT_GT(multi.Create(other.hwnd, o), 0);
    for (int i = 0; i < 8; ++i) multi.AddItem();
    multi.RequestRepaint();
    auto press = [&](int row, WPARAM keys) {
        ks::SendToControlProc(multi.GetId(), other.hwnd, WM_LBUTTONDOWN, static_cast<std::int32_t>(keys),
                              static_cast<std::int32_t>(MAKELPARAM(50, RowY(row))));
        ks::SendToControlProc(multi.GetId(), other.hwnd, WM_LBUTTONUP, 0, static_cast<std::int32_t>(MAKELPARAM(50, RowY(row))));
    };
    press(8, kPlain);  // the anchor is the last row
    for (int i = 0; i < 3; ++i) ASSERT_EQ(multi.DeleteItem(multi.GetItemCount()), 1);
    press(2, kShift);
    std::vector<std::int32_t> listed = multi.Tracking().selectedItems;
    for (std::int32_t index : listed) {
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 5);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
    EXPECT_FALSE(listed.empty());
}

TEST_F(ListViewSelection, APressOnEmptySpaceKeepsTheSelectionOnlyOnTheBar)
{
    ASSERT_GT(MakeAt(3, 30), 0);
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    PressRow(2, kPlain);
    // the selection step of a press on the bar (owner coordinates) keeps the selection
    const RECT bar = list.VerticalBar().GetBounds();
    const int x = (bar.left + bar.right) / 2, y = (bar.top + bar.bottom) / 2;
    ASSERT_EQ(list.RowAtPoint(x, y), 0);
    list.ClickSelect(MK_LBUTTON, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{2});
    // anywhere else on no row (here the header band) clears it
    list.ClickSelect(MK_LBUTTON, static_cast<std::int32_t>(MAKELPARAM(kLeft + 50, kTop + 10)));
    EXPECT_TRUE(Selection().empty());
    ExpectConsistent();
}

TEST_F(ListViewSelection, ClearingAndTheFirstSelected)
{
    ASSERT_GT(MakeAt(3, 8), 0);
    for (int row : {6, 3}) PressRow(row, kCtrl);
    EXPECT_EQ(list.FirstSelected(), 3);
    EXPECT_EQ(list.ClearSelection(true), 1);
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(SelectedFlags().empty());
    EXPECT_EQ(list.FirstSelected(), 0);
}
