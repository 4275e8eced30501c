// Dragging a header divider, the wheel, the arrow keys and the relayout notices.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"
#include "gui/foundation/SkinLibrary.h"

using namespace ks;
using namespace lvinput;

namespace {

class ListViewKeys : public InputList {
protected:
    int DividerX(int column) const
    {
        const RectF32 r = list.GetColumnRect(column);
        return static_cast<int>(r.x + r.width) - 1;
    }
    void Wheel(int delta)
    {
        ks::SendToControlProc(id, host.hwnd, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, delta)),
                              static_cast<std::int32_t>(MAKELPARAM(kLeft + 50, kTop + 100)));
    }
    void Key(int key) { ks::SendToControlProc(id, host.hwnd, WM_KEYDOWN, key, 0); }
};

std::int32_t g_allow = 1;
std::vector<std::int32_t> g_asked;
std::int32_t __stdcall AskResize(std::int32_t id, std::int32_t column, std::int32_t width, std::int32_t, std::int32_t)
{
    g_asked.insert(g_asked.end(), {id, column, width});
    return g_allow;
}

} // namespace

TEST_F(ListViewKeys, ADividerDragFollowsThePointerAndStopsAtOnePixel)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    list.SetRowPressCallback(OnRowPress);
    const int x = DividerX(2);
    Press(x, 10);
    EXPECT_EQ(list.Tracking().columnDragging, 1);
    EXPECT_EQ(GetCursor(), SizeWeCursor());
    Move(x + 30, 10);
    EXPECT_EQ(list.GetColumnWidth(2), 130);
    Move(x + 30, RowY(2));  // off the header the drag goes on
    EXPECT_EQ(list.GetColumnWidth(2), 130);
    Move(x - 300, 10);
    EXPECT_EQ(list.GetColumnWidth(2), 1);
    Release(x - 300, 10);
    EXPECT_EQ(list.Tracking().columnDragging, 0);
    Move(x + 50, 10);
    EXPECT_EQ(list.GetColumnWidth(2), 1);  // released: no more resizing
    EXPECT_TRUE(Calls().empty());          // a drag is no row press
}

TEST_F(ListViewKeys, TheResizeCallbackVetoesEachStep)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    list.SetColumnResizeCallback(&AskResize);
    g_asked.clear();
    g_allow = 0;
    const int x = DividerX(1);
    Press(x, 10);
    Move(x + 20, 10);
    EXPECT_EQ(list.GetColumnWidth(1), 100);
    EXPECT_EQ(GetCursor(), SizeWeCursor());
    EXPECT_EQ(g_asked, (std::vector<std::int32_t>{id, 1, 120}));
    g_allow = 1;
    Move(x + 25, 10);
    EXPECT_EQ(list.GetColumnWidth(1), 125);
    Release(x + 25, 10);
}

TEST_F(ListViewKeys, TheWheelStepsOneRowPerNotch)
{
    ASSERT_GT(MakeAt(3, 40), 0);
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    VScrollBar& bar = list.VerticalBar();
    const std::int32_t top = bar.Position();
    ASSERT_EQ(top, bar.GetMinimum());
    Wheel(120);  // up at the top: nothing
    EXPECT_EQ(bar.Position(), top);
    Wheel(-120);
    EXPECT_EQ(bar.Position(), top + kRow);
    Wheel(-360);  // one step whatever the delta
    EXPECT_EQ(bar.Position(), top + 2 * kRow);
    Wheel(0);  // 0 counts as down
    EXPECT_EQ(bar.Position(), top + 3 * kRow);
    Wheel(120);
    EXPECT_EQ(bar.Position(), top + 2 * kRow);
    // the list followed the bar
    EXPECT_EQ(list.GetVScrollPos(), top + 2 * kRow);
    EXPECT_EQ(RowAt(50, kFirstRowTop + 1), 3);
}

TEST_F(ListViewKeys, TheWheelDoesNothingWithoutTheBar)
{
    ASSERT_GT(MakeAt(3, 3), 0);
    ASSERT_EQ(list.Viewport().vScrollShown, 0);
    const std::int32_t before = list.VerticalBar().Position();
    Wheel(-120);
    EXPECT_EQ(list.VerticalBar().Position(), before);
}

TEST_F(ListViewKeys, ArrowKeysMoveTheFocusAndTheSelectionTogether)
{
    ASSERT_GT(MakeAt(3, 4), 0);
    Key(VK_DOWN);  // nothing focused yet
    EXPECT_TRUE(Selection().empty());
    Click(150, RowY(3));
    const struct {
        int key, focused;
    } steps[] = {{VK_DOWN, 4}, {VK_DOWN, 4}, {VK_UP, 3}, {VK_LEFT, 3}, {VK_UP, 2}, {VK_UP, 1}, {VK_UP, 1}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(list.GetFocusedItem(), s.focused) << s.key;
        EXPECT_EQ(Selection(), std::vector<std::int32_t>{s.focused}) << s.key;
        ExpectConsistent();
    }
    // a Shift press after the keys ranges from where the keys went
    Click(150, RowY(3), MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(Selection(), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(ListViewKeys, ArrowKeysFlipOnlyTheRowLeftAndTheRowReachedInAMultipleSelection)
{
    // rows chosen by a press and Ctrl presses (the last one focused), one key, then the rows selected
    // (the list's order: the rows kept, then the row reached) and the focus
    const struct {
        std::vector<int> pressed;
        int key;
        std::vector<std::int32_t> selected;
        int focused;
    } cases[] = {
        {{1, 3}, VK_DOWN, {1, 4}, 4},
        {{1, 3}, VK_UP, {1, 2}, 2},
        {{4, 1, 3}, VK_DOWN, {1, 4}, 4},  // the row reached was selected already: listed once, last
        {{2, 3}, VK_UP, {2}, 2},
        {{1, 4}, VK_DOWN, {1, 4}, 4},     // the last row: nothing moves
        {{2, 4}, VK_LEFT, {2, 4}, 4},     // not a report view key
    };
    ASSERT_GT(MakeAt(3, 4), 0);
    for (const auto& c : cases) {
        // a plain press selects its row alone, whatever the case before left
        for (size_t i = 0; i < c.pressed.size(); ++i)
            Click(150, RowY(c.pressed[i]), i == 0 ? MK_LBUTTON : MK_LBUTTON | MK_CONTROL);
        ASSERT_EQ(list.GetFocusedItem(), c.pressed.back());
        Key(c.key);
        EXPECT_EQ(list.GetFocusedItem(), c.focused) << c.key << " from " << c.pressed.back();
        EXPECT_EQ(Selection(), c.selected) << c.key << " from " << c.pressed.back();
        ExpectConsistent();
    }
}

TEST_F(ListViewKeys, IconViewArrowsMoveByCellsAndRows)
{
    ListViewIconOptions o;
    o.width = 300;
    o.height = 300;
    ASSERT_GT(list.CreateEx(host.hwnd, o), 0);
    id = list.GetId();
    Fill(10);
    list.RequestRepaint();
    const int perRow = list.Viewport().cellsPerRow;
    ASSERT_GT(perRow, 1);
    ASSERT_EQ(list.SelectItem(1), 1);
    const struct {
        int key, focused;
    } steps[] = {{VK_LEFT, 1}, {VK_RIGHT, 2}, {VK_DOWN, 2 + perRow}, {VK_UP, 2}, {VK_UP, 1}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(list.GetFocusedItem(), s.focused) << s.key;
        EXPECT_EQ(Selection(), std::vector<std::int32_t>{s.focused}) << s.key;
    }
}

TEST_F(ListViewKeys, ASizeChangeLaysTheListOutAgain)
{
    ASSERT_GT(MakeAt(3, 20, 400, 600), 0);
    ASSERT_EQ(list.Viewport().vScrollShown, 0);
    list.ControlHeight(200);
    EXPECT_EQ(list.Viewport().vScrollShown, 1);
    // a show notice with wParam 0 changes nothing
    const int last = list.Viewport().lastVisibleItem;
    ks::SendToControlProc(id, host.hwnd, kCtlShowChanged, 0, 0);
    EXPECT_EQ(list.Viewport().lastVisibleItem, last);
}
