// What a scroll of the report list paints and presents: one presentation per wheel notch that
// already shows the moved bar; the rows already painted reused, only the rows that came into view
// painted, and a back buffer and text boxes as a whole paint at the new position gives them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ListViewPaintRecorder.h"
#include "ListViewFixture.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/listview/ListView.h"
#include "tests/gui/control/ControlsFixture.h"

using namespace ks;
using lvfixture::CountingList;

namespace {

constexpr int kLeft = 30, kTop = 40;
const char* const kRowNames = "表项索引";
const char* const kCellNames = "表项索引|列索引";

// How a test list looks.
struct Shape {
    int border = 1, header = 1, grid = 0;
    bool subText = false;
    int selected = 0;  // an item selected before the scroll
};

// A 3-column report list of rows items at x on the host, every cell captioned.
int MakeList(ListView& list, HWND host, int x, int rows, const Shape& shape)
{
    ListViewReportOptions o;
    o.x = x;
    o.y = kTop;
    o.width = 400;
    o.height = 300;
    o.firstColumnWidth = 100;
    o.backAlpha = 255;
    o.borderShown = shape.border;
    o.headerShown = shape.header;
    o.gridLineMode = shape.grid;
    if (shape.subText) o.rowHeight = 40;
    const int id = list.Create(host, o);
    for (int c = 2; c <= 3; ++c) {
        ListViewColumnOptions column;
        column.width = 100;
        column.title = "title " + std::to_string(c);
        column.redraw = 0;
        list.AddColumn(column);
    }
    for (int r = 1; r <= rows; ++r) {
        ListViewItemOptions item;
        item.caption = "row " + std::to_string(r);
        if (shape.subText) item.subText = "second " + std::to_string(r);
        item.redraw = false;
        list.AddItem(item);
        for (int c = 2; c <= 3; ++c) {
            ListViewCellChanges cell;
            cell.column = c;
            cell.caption = "cell " + std::to_string(r * 10 + c);
            if (shape.subText && c == 3) cell.subText = "more " + std::to_string(r);
            cell.redraw = false;
            list.SetCell(r, cell);
        }
    }
    if (shape.selected > 0) list.SelectItem(shape.selected, 1);
    list.RequestRepaint();
    return id;
}

class ListScrollPaint : public ::testing::Test {
protected:
    fixture::ControlHost host;
    CountingList list;
    int id = 0;

    void SetUp() override { lvpaint::Seen().clear(); }
    void TearDown() override { list.SetDrawHook(nullptr); }
    void Make(int rows, const Shape& shape = {})
    {
        id = MakeList(list, host.hwnd, kLeft, rows, shape);
        ASSERT_GT(id, 0);
    }
    void Wheel(int delta)
    {
        SendToControlProc(id, host.hwnd, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, delta)),
                          static_cast<std::int32_t>(MAKELPARAM(kLeft + 50, kTop + 100)));
    }
    // How many pixels of the list's back buffer differ from a whole paint of the same list
    // (made anew and scrolled to the same position before its first paint), and whether the
    // text boxes the paints measured agree on the rows in view.
    int DifferenceFromWholePaint(const Shape& shape, int rows, const char* what)
    {
        return DifferenceFromWholePaint(list, shape, rows, what);
    }
    int DifferenceFromWholePaint(ListView& scrolled, const Shape& shape, int rows, const char* what)
    {
        ListView& list = scrolled;
        ListView fresh;
        MakeList(fresh, host.hwnd, kLeft + 420, rows, shape);
        fresh.VerticalBar().Position(list.VerticalBar().Position(), 0);
        fresh.RequestRepaint();
        EXPECT_EQ(fresh.Viewport().firstVisibleItem, list.Viewport().firstVisibleItem) << what;
        for (int n = list.Viewport().firstVisibleItem; n <= list.Viewport().lastVisibleItem; ++n) {
            if (!list.IsItemInView(n)) continue;
            const ListViewItem& a = list.Items()[static_cast<size_t>(n - 1)];
            const ListViewItem& b = fresh.Items()[static_cast<size_t>(n - 1)];
            EXPECT_FLOAT_EQ(a.cell.captionRect.y, b.cell.captionRect.y) << what << " row " << n;
            EXPECT_FLOAT_EQ(a.cell.SubTextRect().y, b.cell.SubTextRect().y) << what << " row " << n;
            EXPECT_FLOAT_EQ(a.subItems[1].captionRect.y, b.subItems[1].captionRect.y) << what << " row " << n;
            EXPECT_FLOAT_EQ(a.subItems[1].SubTextRect().y, b.subItems[1].SubTextRect().y) << what << " row " << n;
        }
        int w = 0, h = 0, fw = 0, fh = 0;
        const std::vector<std::uint32_t> ours = lvpaint::ReadPixels(list.GetBackBufferDc(), w, h);
        const std::vector<std::uint32_t> whole = lvpaint::ReadPixels(fresh.GetBackBufferDc(), fw, fh);
        if (w != fw || h != fh || ours.empty()) return -1;
        return lvpaint::CountDiffering(ours, whole, w);
    }
};

} // namespace

// (the bar, told so by the list, presents nothing of its own: see the scroll bar's tests)
TEST_F(ListScrollPaint, AWheelNotchPresentsTheListOnce)
{
    Make(60);
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    for (int delta : {-WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA}) {
        SCOPED_TRACE(delta);
        const std::int32_t before = list.VerticalBar().Position();
        list.presents = 0;
        Wheel(delta);
        ASSERT_NE(list.VerticalBar().Position(), before);
        EXPECT_EQ(list.presents, 1);
    }
}

TEST_F(ListScrollPaint, ANotchPaintsOnlyTheRowsThatCameIntoView)
{
    Make(60);
    list.SetDrawHook(&lvpaint::Record, true);
    list.PaintWhole();  // a new hook paints the whole list once
    lvpaint::Seen().clear();
    Wheel(-WHEEL_DELTA);  // one row down
    int last = list.Viewport().firstVisibleItem;
    while (list.IsItemInView(last + 1)) ++last;
    std::set<std::int32_t> painted = lvpaint::Items(kRowNames);
    for (std::int32_t n : lvpaint::Items(kCellNames)) painted.insert(n);
    // the rows that came in at the bottom, and the top row for its first line right under the header
    ASSERT_FALSE(painted.empty());
    EXPECT_LE(painted.size(), 3u);
    for (std::int32_t n : painted)
        EXPECT_TRUE(n == list.Viewport().firstVisibleItem || n >= last - 1) << n;
    EXPECT_TRUE(painted.count(last));
    lvpaint::Seen().clear();
    Wheel(WHEEL_DELTA);  // and back up: the top row comes in again (with the first line of the next)
    const int first = list.Viewport().firstVisibleItem;
    painted = lvpaint::Items(kRowNames);
    EXPECT_TRUE(painted.count(first));
    EXPECT_LE(painted.size(), 2u);
    EXPECT_LE(*painted.rbegin(), first + 1);
    // a repaint that scrolls nothing paints every row for the hook
    lvpaint::Seen().clear();
    list.PaintWhole();
    EXPECT_GE(lvpaint::Items(kRowNames).size(), 10u);
}

TEST_F(ListScrollPaint, ScrolledRowsLookAsAWholePaintGivesThem)
{
    struct Case {
        const char* what;
        Shape shape;
        std::vector<int> notches;  // wheel deltas in notches, + up, - down
    };
    const Case cases[] = {
        {"framed, header, one down", {}, {-1}},
        {"three down and two up", {}, {-1, -1, -1, 1, 1}},
        {"no frame, no header", {0, 0, 0}, {-1, -1}},
        {"grid lines under and between rows", {1, 1, 3}, {-1, -1, 1}},
        {"grid lines between columns", {1, 1, 2}, {-1}},
        {"second texts, taller rows", {1, 1, 0, true}, {-1, -1, 1}},
        {"a selected row moving up", {1, 1, 1, false, 9}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListView scrolled;
        const int scrolledId = MakeList(scrolled, host.hwnd, kLeft, 80, c.shape);
        ASSERT_GT(scrolledId, 0);
        scrolled.SetDrawHook(&lvpaint::Record, true);
        scrolled.PaintWhole();
        lvpaint::Seen().clear();
        for (int notch : c.notches)
            SendToControlProc(scrolledId, host.hwnd, WM_MOUSEWHEEL,
                              static_cast<std::int32_t>(MAKEWPARAM(0, notch * WHEEL_DELTA)),
                              static_cast<std::int32_t>(MAKELPARAM(kLeft + 50, kTop + 100)));
        ASSERT_GT(scrolled.VerticalBar().Position(), scrolled.VerticalBar().GetMinimum());
        // each notch painted the rows that came in (and the top row's first line), not the page
        EXPECT_LE(lvpaint::Items(kRowNames).size(), 3 * c.notches.size());
        scrolled.SetDrawHook(nullptr);
        EXPECT_EQ(DifferenceFromWholePaint(scrolled, c.shape, 80, c.what), 0);
    }
}

TEST_F(ListScrollPaint, ARowChangedWithoutRedrawIsPaintedByTheNextScroll)
{
    Make(60);
    Wheel(-WHEEL_DELTA);
    // a row in view and the list's text colour change without a repaint
    ListViewCellChanges cell;
    cell.column = 2;
    cell.caption = "changed";
    cell.redraw = false;
    list.SetCell(list.Viewport().firstVisibleItem + 3, cell);
    list.SetDrawHook(&lvpaint::Record, true);
    Wheel(-WHEEL_DELTA);
    EXPECT_GT(lvpaint::Items(kRowNames).size(), 5u);  // painted as a whole

    ListView fresh;
    MakeList(fresh, host.hwnd, kLeft + 420, 60, {});
    fresh.SetCell(list.Viewport().firstVisibleItem + 2, cell);
    fresh.VerticalBar().Position(list.VerticalBar().Position(), 0);
    fresh.RequestRepaint();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> ours = lvpaint::ReadPixels(list.GetBackBufferDc(), w, h);
    EXPECT_EQ(lvpaint::CountDiffering(ours, lvpaint::ReadPixels(fresh.GetBackBufferDc(), w, h), w), 0);

}

TEST_F(ListScrollPaint, PixelsDrawnOverTheRowsByAnyoneElseAreNotReused)
{
    Make(60);
    Wheel(-WHEEL_DELTA);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT spot{50, 100, 60, 110};
    FillRect(list.GetBackBufferDc(), &spot, red);
    DeleteObject(red);
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(DifferenceFromWholePaint({}, 60, "drawn over"), 0);
}
