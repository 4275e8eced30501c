// The icon view's layout: the grid's metrics and vertical bar, then the cells of the items in view.
#include <algorithm>

#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace listlayout;

namespace {

// ControlWidth and ControlHeight are reached through const_cast because the list comes in as
// const.
IconGeometry IconInputs(const ListView& list, const ListViewLook& look, int barThickness)
{
    IconGeometry g;
    g.width = const_cast<ListView&>(list).ControlWidth();
    g.height = const_cast<ListView&>(list).ControlHeight();
    g.marginLeft = look.marginLeft;
    g.marginTop = look.marginTop;
    g.barThickness = barThickness;
    g.cellWidth = look.iconCellWidth;
    g.cellHeight = look.iconCellHeight;
    g.spacingX = look.iconSpacingX;
    g.spacingY = look.iconSpacingY;
    g.spacingAdjust = look.iconSpacingAdjust;
    g.spacingAdds = look.iconSpacingAdds != 0;
    g.itemCount = list.GetItemCount();
    return g;
}

} // namespace

void ListView::ComputeIconMetrics()
{
    // T is the bar control's real width when it exists (id above 0), otherwise the look's
    // thickness; LayoutIconItems and ReportInputs make the same choice.
    const int T = vScrollBar_.GetId() > 0 ? vScrollBar_.ControlWidth() : look_.barThickness;
    const IconGeometry g = IconInputs(*this, look_, T);
    const IconMetrics m = listlayout::ComputeIconMetrics(g);
    viewport_.cellsPerRow = m.cellsPerRow;
    viewport_.rowsPerPage = m.rowsPerPage;
    viewport_.iconRowCount = m.rowCount;
    // The computed gap is written back to the look, so LayoutIconItems reads it and the next
    // ComputeIconMetrics takes it as its input spacing.
    look_.iconSpacingX = m.spacingX;
    if (m.vBarNeeded) {
        viewport_.vScrollShown = 1;
        // The bar is moved only while vScrollPlaced is false; OnSize clears the flag so that a new
        // size places it again.
        if (!paintState_.vScrollPlaced && vScrollBar_.GetId() > 0) {
            paintState_.vScrollPlaced = true;
            vScrollBar_.MoveResizeControl(Trunc(static_cast<double>(g.width) - T - 2), 2, T,
                                          Trunc(static_cast<double>(g.height) - g.marginTop + 2), 0, 0);
        }
        vScrollBar_.SetRange(std::nullopt, m.vMaximum, std::nullopt, m.vPage);
        vScrollBar_.WheelStep(m.wheelStep);
        if (vScrollBar_.GetId() > 0 && vScrollBar_.ControlVisible() == 0) vScrollBar_.ControlVisible(1, 0);
        const ScrollBarPartRects parts = vScrollBar_.GetPartRects();
        // The track is the frame's height less both arrows, as IconVerticalThumb expects.
        const int track = parts.frame.bottom - parts.frame.top - 2 * vScrollBar_.GetArrowSize();
        vScrollBar_.SetThumbLength(IconVerticalThumb(g, m, track));
    } else {
        viewport_.vScrollShown = 0;
        // Without a bar the position returns to the minimum of 1, so the grid is drawn from its
        // top.
        vScrollBar_.Position(1, 0);
        if (look_.keepVScrollBar == 0 && vScrollBar_.GetId() > 0 && vScrollBar_.ControlVisible() != 0)
            vScrollBar_.ControlVisible(0, 0);
    }
}

void ListView::LayoutIconItems(int)
{
    const int T = vScrollBar_.GetId() > 0 ? vScrollBar_.ControlWidth() : look_.barThickness;
    const IconGeometry g = IconInputs(*this, look_, T);
    IconMetrics m;
    // Only cellsPerRow and spacingX are needed, and both come from the last ComputeIconMetrics,
    // which must run first.
    m.cellsPerRow = std::max(viewport_.cellsPerRow, 1);
    m.spacingX = look_.iconSpacingX;
    const int columns = IconColumnsUsed(g, m);
    const int vpos = vScrollBar_.Position();
    const RowRange range = IconVisibleRange(g, m, columns, vpos);
    // items that leave the view lose their old cells, so nothing stale is hit or painted
    const int count = GetItemCount();
    // Walks the previous visible range, capped at the current item count so that a shrunken list
    // is not indexed past its end.
    for (int n = std::max(viewport_.firstVisibleItem, 1); n <= std::min(viewport_.lastVisibleItem, count); ++n)
        if (n < range.first || n > range.last) items_[static_cast<size_t>(n - 1)].cell.rect = {};
    // An empty range has first 0, so the n >= 1 test ends the loop at once.
    for (int n = range.first; n >= 1 && n <= range.last; ++n) {
        const FloatRect r = IconCellRect(g, m, columns, n, vpos);
        items_[static_cast<size_t>(n - 1)].cell.rect = {r.x, r.y, r.width, r.height};
    }
    viewport_.firstVisibleItem = range.first;
    // The new range becomes the previous one for the next call's clearing loop.
    viewport_.lastVisibleItem = std::clamp(range.last, 0, count);
}

} // namespace ks
