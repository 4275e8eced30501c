// Resizing a column by dragging its header divider, scrolling with the wheel, moving the focused
// item with the arrow keys, and the relayout after a size change.
#include "gui/listview/ListView.h"

#include <algorithm>

#include "gui/foundation/SkinLibrary.h"

namespace ks {

void ListView::DragDivider(int x)
{
    SetCursor(SizeWeCursor());
    const ListViewTracking& t = tracking_;
    const int column = t.dividerColumn;
    if (!t.leftButtonHeld || !t.columnDragging || column < 1 || column > static_cast<int>(columns_.size())) return;
    // dragged past the column's left edge the column stops at 1 pixel
    const std::int32_t width = std::max(1, t.dragStartWidth + x - t.dragStartX);
    if (width == columns_[static_cast<size_t>(column - 1)].width) return;
    if (callbacks_.onColumnResize && callbacks_.onColumnResize(GetId(), column, width, 0, 0) != 1) return;
    SetColumnProperty(column, width);
}

void ListView::OnWheel(std::int32_t delta)
{
    if (!viewport_.vScrollShown) return;
    VScrollBar& bar = vScrollBar_;
    // one notch is one step whatever its size; a delta of 0 counts as downward
    if (delta > 0) {
        if (bar.Position() > bar.GetMinimum()) bar.MouseAction(0, kScrollActionWheel);
    } else if (bar.Position() < bar.GetMaximum()) {
        bar.MouseAction(1, kScrollActionWheel);
    }
}

void ListView::HandleArrowKey(std::int32_t key)
{
    ListViewTracking& t = tracking_;
    const int count = GetItemCount();
    const int focused = t.focusedItem;
    if (focused < 1 || focused > count) return;
    const int rowStep = IsReport() ? 1 : std::max(1, viewport_.cellsPerRow);
    int next = focused;
    switch (key) {
    case VK_UP: next = focused - rowStep; break;
    case VK_DOWN: next = focused + rowStep; break;
    case VK_LEFT:
        if (IsReport()) return;
        next = focused - 1;
        break;
    case VK_RIGHT:
        if (IsReport()) return;
        next = focused + 1;
        break;
    default: return;
    }
    next = std::clamp(next, 1, count);
    if (next == focused) return;

    // the focus moves and only the two rows flip: the row left is unselected, the row reached
    // selected; every other selected row stays selected, and the selection list follows the two
    items_[static_cast<size_t>(focused - 1)].selected = 0;
    RemoveFromSelection(focused);
    items_[static_cast<size_t>(next - 1)].selected = 1;
    RemoveFromSelection(next);
    t.selectedItems.push_back(next);
    t.focusedItem = t.previousFocusedItem = t.anchorItem = next;
    if (IsReport()) {
        PaintWhole();
    } else {
        RepaintIconItem(focused);
        RepaintIconItem(next);
    }
    if (look_.revealOnSelect) EnsureVisible(next);
}

void ListView::OnSize()
{
    // the next layout places the bars again for the new size
    paintState_.hScrollPlaced = paintState_.vScrollPlaced = false;
    LayoutView();
    if (IsReport()) {
        hScrollBar_.PaintNow();
        vScrollBar_.PaintNow();
    } else {
        vScrollBar_.PaintNow();
    }
}

} // namespace ks
