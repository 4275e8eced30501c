// What the list keeps per row: the bytes its rows take from the C runtime's heap (where every
// block of the list's model comes from), counted by walking the heap before and after the rows are
// added. A row of five short cells must stay well under a kilobyte; the parts few cells have cost
// only the cells that set them, and copies of a cell keep them.
#include <malloc.h>

#include <functional>

#include "tests/gui/listview/ListViewFixture.h"

using namespace ks;

namespace {

// Bytes in blocks in use on the C runtime's heap.
std::size_t HeapBytesInUse()
{
    _HEAPINFO entry{};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += entry._size;
    return used;
}

constexpr int kColumns = 5;
constexpr int kRows = 2000;

// A report list of five columns on the host.
void MakeList(ListView& list, HWND host)
{
    ListViewReportOptions o;
    o.width = 600;
    o.height = 400;
    o.firstColumnWidth = 100;
    list.Create(host, o);
    for (int c = 2; c <= kColumns; ++c) {
        ListViewColumnOptions column;
        column.width = 100;
        column.title = "c";
        column.title += std::to_string(c);
        column.redraw = 0;
        list.AddColumn(column);
    }
}

// Adds rows of five short texts, as a device list or a file list shows them.
void AddRows(ListView& list, int rows)
{
    for (int r = 1; r <= rows; ++r) {
        ListViewItemOptions item;
        item.caption = "Device ";
        item.caption += std::to_string(r);
        item.redraw = false;
        const int index = list.AddItem(item);
        for (int c = 2; c <= kColumns; ++c) {
            ListViewCellChanges cell;
            cell.column = c;
            cell.caption = "value ";
            cell.caption->append(std::to_string(r * 7 + c));
            cell.redraw = false;
            list.SetCell(index, cell);
        }
    }
}

// The heap bytes per row that a new list takes for kRows rows, each row passed to change after.
double BytesPerRow(HWND host, const std::function<void(ListView&, int)>& change = nullptr)
{
    ListView list;
    MakeList(list, host);
    const std::size_t before = HeapBytesInUse();
    AddRows(list, kRows);
    if (change)
        for (int r = 1; r <= kRows; ++r) change(list, r);
    const double perRow = static_cast<double>(HeapBytesInUse() - before) / kRows;
    list.DestroyControl();
    return perRow;
}

class ListViewMemory : public ::testing::Test {
protected:
    fixture::Host host;
};

TEST_F(ListViewMemory, ARowOfFiveShortCellsTakesWellUnderAKilobyte)
{
    const double perRow = BytesPerRow(host.hwnd);
    // five cells, the item's own values and the row's share of the item table
    EXPECT_LE(perRow, 448.0) << perRow;
    EXPECT_GT(perRow, 5 * 40.0);  // the walk saw the rows at all
}

TEST_F(ListViewMemory, ARarePartCostsOnlyTheCellsThatSetIt)
{
    const double plain = BytesPerRow(host.hwnd);
    // a second text in the third cell of every tenth row
    const double some = BytesPerRow(host.hwnd, [](ListView& list, int r) {
        if (r % 10 != 0) return;
        ListViewCellChanges c;
        c.column = 3;
        c.subText = "second line";
        c.redraw = false;
        list.SetCell(r, c);
    });
    // one record for a tenth of the rows: a fraction of what a part kept in every cell would cost
    EXPECT_LT(some - plain, 40.0) << plain << " " << some;
}

TEST(ListViewCellCopy, ACopyKeepsEveryRarePart)
{
    ListViewCell cell;
    cell.caption = "caption";
    cell.EditStyle().fontFace = "宋体";
    cell.SetSubText("second");
    cell.SetSubTextRect({1, 2, 3, 4});
    cell.SetSubTextFont(MakeFontSpec("黑体", 0x112233, 0, 14));
    cell.SetDataText("data");
    cell.SetBackImage({1, 2, 3}, 2);
    cell.SetButtonDirection(kButtonsInRow);
    cell.SetButtonAlign(kButtonsAtEnd);
    cell.SetAnchored(kButtonRightOfSubText, 2);
    cell.EditProgress().position = 40;

    const ListViewCell copy = cell;
    cell.SetSubText("changed");  // the copy owns its parts and shares its look until one changes it
    cell.EditProgress().position = 1;
    cell.EditStyle().textColor = 0x445566;
    EXPECT_EQ(copy.caption, "caption");
    EXPECT_EQ(copy.Style().fontFace, "宋体");
    EXPECT_EQ(copy.Style().textColor, 0);
    EXPECT_EQ(cell.Style().textColor, 0x445566);
    EXPECT_EQ(copy.SubText(), "second");
    EXPECT_EQ(copy.SubTextRect().width, 3);
    EXPECT_EQ(copy.SubTextFont().face, "黑体");
    EXPECT_EQ(copy.SubTextFont().size, 14);
    EXPECT_EQ(copy.DataText(), "data");
    EXPECT_EQ(copy.BackImage(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(copy.BackImageMode(), 2);
    EXPECT_EQ(copy.ButtonDirection(), kButtonsInRow);
    EXPECT_EQ(copy.ButtonAlign(), kButtonsAtEnd);
    EXPECT_EQ(copy.Anchored(kButtonRightOfSubText), 2);
    EXPECT_EQ(copy.Anchored(kButtonLeftOfCaption), 0);
    EXPECT_EQ(copy.Progress().position, 40);
}

} // namespace
