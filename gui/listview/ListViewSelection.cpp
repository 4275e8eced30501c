// Which items are selected, and how a left press changes it: a plain press selects the pressed
// item alone, Ctrl toggles one item and Shift selects the range from the anchor, the last two
// only where several items may be selected. An item's selected flag is set exactly while the
// item is in the selection list.
#include "gui/listview/ListView.h"

#include <algorithm>
#include <windowsx.h>

namespace ks {
namespace {

constexpr std::int32_t kCtrlPress = MK_LBUTTON | MK_CONTROL;
constexpr std::int32_t kShiftPress = MK_LBUTTON | MK_SHIFT;

} // namespace

void ListView::RepaintSelectionChange(int item)
{
    if (!IsReport())
        RepaintIconItem(item);
    else if (look_.focusedRowHeight == look_.rowHeight)
        RepaintRow(item);
    else
        RequestRepaint();  // a focused row of its own height moves the rows below it
}

void ListView::RefreshWhole()
{
    if (!IsReport() || look_.focusedRowHeight == look_.rowHeight)
        Refresh();
    else
        RequestRepaint();
}

int ListView::ClearSelection(bool redraw)
{
    for (std::int32_t index : tracking_.selectedItems)
        if (index >= 1 && index <= GetItemCount()) items_[static_cast<size_t>(index - 1)].selected = 0;
    tracking_.selectedItems.clear();
    if (redraw) {
        if (IsReport())
            Refresh();
        else
            PaintWhole();
    }
    return 1;
}

int ListView::FirstSelected() const
{
    if (look_.multiSelect == 0) return 0;
    return FirstSelectedItem();
}

void ListView::ClickSelect(std::int32_t keys, std::int32_t point)
{
    ListViewTracking& t = tracking_;
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    const int count = GetItemCount();
    t.focusedItem = RowAtPoint(x, y);
    const int current = t.focusedItem;
    auto select = [&](int index) {
        items_[static_cast<size_t>(index - 1)].selected = 1;
        t.selectedItems.push_back(index);
    };

    if (look_.multiSelect != 0 && keys == kCtrlPress) {
        if (current >= 1) {
            ListViewItem& item = items_[static_cast<size_t>(current - 1)];
            if (item.selected == 0) {
                select(current);
            } else {
                item.selected = 0;
                RemoveFromSelection(current);
                if (!t.selectedItems.empty()) t.focusedItem = t.selectedItems.back();
            }
            RepaintSelectionChange(current);
        }
        t.anchorItem = t.focusedItem;
        return;
    }
    if (look_.multiSelect != 0 && keys == kShiftPress) {
        // the anchor may name a row that was deleted since: keep the walk inside the list
        t.anchorItem = std::clamp(t.anchorItem, 1, std::max(count, 1));
        if (current < 1) return;
        ClearSelection(false);
        select(current);
        const int step = t.anchorItem < current ? 1 : -1;
        for (int index = t.anchorItem; index != current; index += step) select(index);
        t.previousFocusedItem = current;
        RequestRepaint();
        return;
    }

    // a plain press (any other keys), and every press in single selection
    const bool alone = t.selectedItems.size() == 1 && t.selectedItems.front() == current;
    const bool pressEffect = !IsReport() && look_.pressLook != 0 && current >= 1;
    if (pressEffect) items_[static_cast<size_t>(current - 1)].pressed = 1;
    if (look_.multiSelect != 0) {
        if (current >= 1 && !alone) {
            ClearSelection(false);
            select(current);
            RefreshWhole();
        } else if (current < 1) {
            // a press on the vertical bar is the bar's, not a press on empty space
            const bool onBar = viewport_.vScrollShown && vScrollBar_.HitTest(x, y) >= 0;
            if (!onBar) ClearSelection(true);
        }
        t.anchorItem = current;
    } else if (!alone && (current >= 1 || !t.selectedItems.empty())) {
        // single selection: the pressed item becomes the one selected item
        const std::vector<std::int32_t> before = t.selectedItems;
        ClearSelection(false);
        if (current >= 1) select(current);
        for (std::int32_t index : before)
            if (index != current && index >= 1 && index <= count) RepaintSelectionChange(index);
        if (current >= 1) RepaintSelectionChange(current);
    }
    if (pressEffect && items_[static_cast<size_t>(current - 1)].pressed) {
        RepaintIconItem(current);
        items_[static_cast<size_t>(current - 1)].pressed = 0;
    }
}

} // namespace ks
