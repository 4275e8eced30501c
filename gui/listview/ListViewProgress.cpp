// Progress cells: attaching a bar to a cell, its position, maximum and look, taking it off again,
// and placing it inside its cell.
#include "gui/listview/ListView.h"
#include "gui/listview/ListViewProgressPlacement.h"

#include <cmath>

namespace ks {
namespace {

// Rounds toward zero. For example, 2.7 gives 2 and -2.7 gives -2.
LONG Trunc(double value) { return static_cast<LONG>(std::trunc(value)); }

} // namespace

const ListViewCell* ListView::ProgressCell(int item, int column) const
{
    // Null unless item and column are 1-based and in range and the cell exists. Each setter below
    // returns 0 then.
    if (item < 1 || item > GetItemCount() || column < 1 || column > GetColumnCount()) return nullptr;
    return FindCell(item, column);
}

int ListView::SetCellProgressBar(int item, int column, const ListViewProgressOptions& o)
{
    // A bar is attached only in report view and only once per cell. A cell that already has one
    // returns 0.
    if (!IsReport()) return 0;
    ListViewCell* cell = const_cast<ListViewCell*>(ProgressCell(item, column));
    if (!cell || cell->Progress().present) return 0;
    // A bar of no value would divide by zero when drawn.
    const std::int32_t maximum = o.maximum.value_or(100);
    if (maximum < 1) return 0;
    ListViewCellProgress& p = cell->EditProgress();
    // A cell with width counts as laid out. Without a given width the bar takes the cell's width
    // less 6 (a cell 106 wide gives 100). Otherwise widthPending waits for the first placement
    // that has a width.
    const bool laidOut = cell->rect.width > 1e-7f;
    p.maximum = maximum;
    p.position = o.position;
    p.showText = o.showText;
    p.alignH = o.alignH;
    p.alignV = o.alignV;
    p.widthPending = !o.width && !laidOut ? 1 : 0;
    p.width = o.width ? *o.width : (laidOut ? Trunc(cell->rect.width - 6.0) : 0);
    p.height = o.height.value_or(15);
    // Default look: back colour 0 at alpha 50, bar at alpha 200. SetCellProgressStyle can change
    // only the bar's values.
    p.backColor = 0;
    p.backAlpha = 50;
    p.barColor = 0xDDCA22;
    p.barAlpha = 200;
    p.rectangular = o.rectangular;
    p.borderless = o.borderless;
    p.present = 1;
    PlaceProgressBar(item, column);
    return 1;
}

int ListView::RemoveCellProgressBar(int item, int column, bool redraw)
{
    ListViewCell* cell = const_cast<ListViewCell*>(ProgressCell(item, column));
    if (!cell) return 0;
    // The bar record stays, marked absent. Any existing cell returns 1, with or without a bar. The
    // repaint is skipped while the lock is held.
    if (cell->Progress().present) cell->EditProgress().present = 0;
    if (redraw && TryLockControl()) {
        PaintWhole();
        UnlockControl();
    }
    return 1;
}

int ListView::SetCellProgressPosition(int item, int column, std::int32_t position, bool redraw)
{
    ListViewCell* cell = const_cast<ListViewCell*>(ProgressCell(item, column));
    if (!cell) return 0;
    ListViewCellProgress& p = cell->EditProgress();
    // Only the upper end is clamped. For example, 150 against a maximum of 100 stores 100.
    p.position = position > p.maximum ? p.maximum : position;
    if (redraw && TryLockControl()) {
        PaintWhole();
        UnlockControl();
    }
    return 1;
}

std::int32_t ListView::GetCellProgressPosition(int item, int column) const
{
    const ListViewCell* cell = ProgressCell(item, column);
    return cell ? cell->Progress().position : 0;
}

std::int32_t ListView::GetCellProgressMaximum(int item, int column) const
{
    const ListViewCell* cell = ProgressCell(item, column);
    return cell ? cell->Progress().maximum : 0;
}

int ListView::SetCellProgressStyle(int item, int column, const ListViewProgressStyle& style, bool redraw)
{
    ListViewCell* cell = const_cast<ListViewCell*>(ProgressCell(item, column));
    if (!cell) return 0;
    ListViewCellProgress& p = cell->EditProgress();
    // Only the fields given in style change. A cell without a bar accepts them too.
    if (style.textColor) p.textColor = *style.textColor;
    if (style.barColor) p.barColor = *style.barColor;
    if (style.barAlpha) p.barAlpha = *style.barAlpha;
    if (style.alignH) p.alignH = *style.alignH;
    if (style.alignV) p.alignV = *style.alignV;
    if (redraw) RepaintUnlessPending();
    return 1;
}

void ListView::PlaceProgressBar(int item, int column)
{
    ListViewCell* cell = EditCell(item, column);
    if (!cell) return;
    // Item 1's cell is used only when two items or more exist. PlaceCellProgressBar ignores it for
    // item 1's own cell.
    const ListViewCell* firstRow = GetItemCount() >= 2 ? FindCell(1, column) : nullptr;
    PlaceCellProgressBar(*cell, column >= 2, firstRow);
}

void PlaceCellProgressBar(ListViewCell& cell, bool subItem, const ListViewCell* firstRow)
{
    if (!cell.Progress().present) return;
    ListViewCellProgress& p = cell.EditProgress();
    const double x = std::trunc(cell.rect.x), y = std::trunc(cell.rect.y);
    const double w = std::trunc(cell.rect.width), h = std::trunc(cell.rect.height);
    if (p.widthPending && w > 0) {
        p.width = static_cast<std::int32_t>(w) - 6;
        p.widthPending = 0;
    }
    LONG left, top;
    // Alignment 1 puts the bar 3 pixels from the left (or top), 2 puts it 3 pixels from the right
    // (or bottom), and anything else centres it. For example, x 10, w 106 and width 100 centred
    // gives left 13.
    switch (p.alignH) {
    case 1: left = Trunc(x + 3); break;
    case 2: left = Trunc(x + w - p.width - 3); break;
    default: left = Trunc(x + (w - p.width) / 2.0); break;
    }
    switch (p.alignV) {
    case 1: top = Trunc(y + 3); break;
    case 2: top = Trunc(y + h - p.height - 3); break;
    default: top = Trunc(y + (h - p.height) / 2.0); break;
    }
    LONG right = left + p.width;
    const LONG bottom = top + p.height;
    // A bar of zero or negative width borrows the left and right edges of item 1's bar.
    if (right - left <= 0 && firstRow && firstRow != &cell) {
        left = firstRow->Progress().barRect.left;
        right = firstRow->Progress().barRect.right;
    }
    // For example, cell x 50 with a borrowed left of 13 moves the bar to left 53, keeping its
    // width.
    if (subItem && p.alignH == 1 && left < x + 3) {
        const LONG width = right - left;
        left = Trunc(x + 3);
        right = left + width;
    }
    p.barRect = {left, top, right, bottom};
}

} // namespace ks
