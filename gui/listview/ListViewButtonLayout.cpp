// Where a cell's buttons and their small images go: the buttons flow along a row or a column of
// the cell, grouped at its start, its end or its centre; each button sits across the flow by its
// placement code; attached buttons (codes 3 to 6) stay out of the flow. Integer and double
// arithmetic only: this runs for every laid-out cell on every layout pass.
#include "gui/listview/ListViewButtonLayout.h"

#include "gui/listview/ListView.h"
#include "gui/listview/ListViewButtonPlacement.h"

#include <cmath>

namespace ks {
namespace {

LONG Trunc(double value) { return static_cast<LONG>(std::trunc(value)); }

} // namespace

void ListView::LayoutItemButtons(int item, int column, std::optional<int> only)
{
    if (ListViewCell* cell = EditCell(item, column)) LayoutCellButtons(*cell, column >= 2, only);
}

void ListView::PlaceButtonImage(int item, int column, int index)
{
    ListViewCell* cell = EditCell(item, column);
    if (cell && cell->buttons.Contains(index) && cell->buttons[index].hasImage)
        PlaceCellButtonImage(cell->buttons.Edit(index), column == 1);
}

void LayoutCellButtons(ListViewCell& cellRecord, bool subItem, std::optional<int> only)
{
    ListViewCell* cell = &cellRecord;
    // An untouched placeholder is no button: it has no place to keep.
    if (!cell->buttons.HasRecords()) return;
    ListViewButtonList& buttons = cell->buttons;
    const int count = buttons.Count();
    if (only && (*only < 1 || *only > count)) return;

    const LONG x = Trunc(cell->rect.x), y = Trunc(cell->rect.y);
    const LONG w = Trunc(cell->rect.width), h = Trunc(cell->rect.height);
    const LONG spacing = cell->Style().buttonSpacing;
    const bool row = cell->ButtonDirection() == kButtonsInRow;

    LONG extent = 0;
    int flowing = 0;
    for (int i = 1; i <= count; ++i) {
        const ListViewCellButton& b = buttons[i];
        if (IsAttachedPlacement(b.placement)) continue;
        extent += row ? b.width : b.height;
        ++flowing;
    }
    extent += flowing * spacing;

    const LONG origin = row ? x : y, length = row ? w : h;
    LONG start;
    switch (cell->ButtonAlign()) {
    case kButtonsAtStart: start = origin + 1; break;
    case kButtonsAtEnd: start = origin + length - extent - 1; break;
    default: start = Trunc(origin + (length - extent) / 2.0); break;
    }

    // The flow goes on from the previous button's place (an offset one included) unless that
    // button is attached. A single button is placed where the whole cell's layout puts it.
    LONG flow = start;
    RECT previous{};
    bool previousAttached = false;
    for (int i = 1; i <= count; ++i) {
        ListViewCellButton& b = buttons.Edit(i);
        if (i > 1 && !previousAttached) flow = (row ? previous.right : previous.bottom) + spacing;
        LONG left, top;
        if (row) {
            left = flow;
            switch (b.placement) {
            case kButtonAtStart: top = y; break;
            case kButtonAtEnd: top = y + h - b.height - 2; break;
            default: top = Trunc(y + (h - b.height) / 2.0 - 2); break;
            }
        } else {
            top = flow;
            switch (b.placement) {
            case kButtonAtStart: left = x; break;
            case kButtonAtEnd: left = x + w - b.width - 2; break;
            default: left = Trunc(x + (w - b.width) / 2.0 - 2); break;
            }
        }
        if (subItem && b.offset.x != 0 && b.offset.y != 0) {
            left = x + b.offset.x;
            top = y + b.offset.y;
        }
        previous = {left, top, left + b.width, top + b.height};
        previousAttached = IsAttachedPlacement(b.placement);
        if (only && i != *only) continue;
        b.rect = previous;
        PlaceCellButtonImage(b, !subItem);
    }
}

void PlaceCellButtonImage(ListViewCellButton& b, bool firstCell)
{
    if (!b.hasImage) return;
    const RECT r = b.rect;
    const LONG bw = r.right - r.left, bh = r.bottom - r.top;
    const ListViewButtonImage& image = b.buttonImage;
    const LONG iw = image.width, ih = image.height, ox = image.offsetX, oy = image.offsetY;
    // A bottom image sits one pixel lower in the first cell than in the others.
    const LONG bottom = r.top + bh - ih + oy - (firstCell ? 0 : 1);
    LONG ix = 0, iy = 0;
    switch (image.alignment) {
    case kCornerTopRight: ix = r.left + bw - iw - 1 + ox; iy = r.top + oy + 2; break;
    case kCornerBottomRight: ix = r.left + bw - iw - 1 + ox; iy = bottom; break;
    case kCornerTopLeft: ix = r.left + ox + 2; iy = r.top + oy + 2; break;
    case kCornerBottomLeft: ix = r.left + ox + 2; iy = bottom; break;
    default: break;
    }
    b.imageRect = {ix, iy, ix + iw, iy + ih};
}

void PlaceCellButtonBesideTexts(ListViewCell& cell, int button, bool firstCell)
{
    if (!cell.buttons.Contains(button)) return;
    ListViewCellButton& b = cell.buttons.Edit(button);
    PlaceButtonBesideBox(b, cell.captionRect, false);
    PlaceButtonBesideBox(b, cell.SubTextRect(), true);
    if (b.placement >= kButtonLeftOfCaption && b.placement <= kButtonRightOfSubText && b.hasImage)
        PlaceCellButtonImage(b, firstCell);
}

void ListView::PlaceButtonBesideText(int item, int column, int button)
{
    ListViewCell* cell = EditCell(item, column);
    if (cell && cell->buttons.Contains(button)) PlaceButtonBesideBox(cell->buttons.Edit(button), cell->captionRect, false);
}

void ListView::PlaceButtonBesideSecondText(int item, int column, int button)
{
    ListViewCell* cell = EditCell(item, column);
    if (cell && cell->buttons.Contains(button)) PlaceButtonBesideBox(cell->buttons.Edit(button), cell->SubTextRect(), true);
}

} // namespace ks
