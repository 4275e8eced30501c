// The report view's layout, the layout-then-paint requests and the scroll notification.
#include <algorithm>

#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListView.h"
#include "util/FlagScope.h"

namespace ks {

using namespace listlayout;

namespace {

// Does nothing for a bar without a control (id below 1), and toggles visibility only when it
// differs from the wanted state.
void ShowBar(ScrollBar& bar, bool shown)
{
    if (bar.GetId() < 1) return;
    if ((bar.ControlVisible() != 0) != shown) bar.ControlVisible(shown ? 1 : 0, 0);
}

// The report layout's inputs from the list; the bar thickness is the vertical bar's width.
ReportGeometry ReportInputs(ListView& list)
{
    const ListViewLook& look = list.Look();
    ReportGeometry g;
    g.width = list.ControlWidth();
    g.height = list.ControlHeight();
    g.marginLeft = look.marginLeft;
    g.marginTop = look.marginTop;
    g.barThickness = list.VerticalBar().GetId() > 0 ? list.VerticalBar().ControlWidth() : look.barThickness;
    g.rowHeight = look.rowHeight;
    // A hidden header contributes no height to any report computation.
    g.headerHeight = look.headerShown ? look.headerHeight : 0;
    g.itemCount = list.GetItemCount();
    return g;
}

// The frame's length along the bar's own axis, less both arrows.
int Track(const ScrollBar& bar)
{
    const ScrollBarPartRects parts = bar.GetPartRects();
    const int length = bar.IsVertical() ? parts.frame.bottom - parts.frame.top : parts.frame.right - parts.frame.left;
    return length - 2 * bar.GetArrowSize();
}

} // namespace

void ListView::LayoutView()
{
    // Views that are neither report nor icon are not laid out here.
    if (IsReport()) {
        LayoutReport();
    } else if (look_.viewMode == kIconView) {
        ComputeIconMetrics();
        LayoutIconItems();
    }
}

void ListView::RequestRepaint()
{
    if (IsReport()) {
        LayoutReport();
        vScrollBar_.RequestRepaint();
        hScrollBar_.RequestRepaint();
    } else if (look_.viewMode == kIconView) {
        ComputeIconMetrics();
        LayoutIconItems();
        vScrollBar_.RequestRepaint();
    }
    Paint(kPaintAndPresent);
}

void ListView::PaintNow()
{
    LayoutView();
    // Lays out always but paints, to the back buffer only, just while the list is visible.
    if (ControlVisible() != 0) Paint(kPaintBackBufferOnly);
}

void ListView::PaintWhole() { Paint(kPaintAndPresent); }

void ListView::RepaintUnlessPending()
{
    if (HasUpdateRegion()) return;  // a whole repaint is due anyway
    PaintWhole();
}

// Works in two halves: the vertical bar is placed and ranged using the horizontal bar's state,
// then the horizontal bar using the vertical bar's final state. A Placed flag is cleared whenever
// a bar's wanted state disagrees with its visibility, so the other bar is resized to take up or
// give back the room.
void ListView::ArrangeReportBars(int totalWidth, float& visibleHeight)
{
    const std::int32_t W = ControlWidth(), H = ControlHeight();
    const ReportGeometry g = ReportInputs(*this);
    const std::int32_t T = g.barThickness;

    const bool hShown = viewport_.hScrollShown != 0;
    const bool hVisible = hScrollBar_.ControlVisible() != 0;
    if (hShown) {
        // A horizontal bar that is wanted but not yet visible makes both bars be placed again, the
        // vertical one shorter by T.
        if (!hVisible) paintState_.vScrollPlaced = paintState_.hScrollPlaced = false;
    } else if (hVisible) {
        paintState_.vScrollPlaced = false;
    }
    if (!paintState_.vScrollPlaced && vScrollBar_.GetId() > 0) {
        paintState_.vScrollPlaced = true;
        // H 200, margin 1 and T 17 give a vertical bar 180 high above a horizontal bar, or 197
        // without one.
        const int height = hShown && hVisible ? Trunc(static_cast<double>(H) - g.marginTop - T - 2)
                                              : Trunc(static_cast<double>(H) - g.marginTop - 2);
        vScrollBar_.MoveResizeControl(Trunc(static_cast<double>(W) - T - 2), std::nullopt, T, height, 0, 0);
    }
    const ReportVerticalBar vbar = ComputeReportVerticalBar(g, hShown);
    visibleHeight = vbar.visibleHeight;
    if (vbar.needed) {
        viewport_.vScrollShown = 1;
        // One row per small step, and the visible height per page.
        vScrollBar_.SetRange(std::nullopt, vbar.maximum, look_.rowHeight, vbar.page);
        vScrollBar_.WheelStep(look_.rowHeight);
        ShowBar(vScrollBar_, true);
    } else {
        viewport_.vScrollShown = 0;
        vScrollBar_.Position(1, 0);
        // When keepVScrollBar is set, an unneeded bar stays visible but is reset to position 1.
        if (look_.keepVScrollBar == 0) ShowBar(vScrollBar_, false);
    }

    const bool vShown = viewport_.vScrollShown != 0;
    const bool vVisible = vScrollBar_.ControlVisible() != 0;
    if (vShown) {
        if (!vVisible) paintState_.hScrollPlaced = paintState_.vScrollPlaced = false;
    } else if (vVisible) {
        paintState_.hScrollPlaced = false;
    }
    if (hShown) {
        if (!paintState_.hScrollPlaced && hScrollBar_.GetId() > 0) {
            paintState_.hScrollPlaced = true;
            // Width 300, margin 1 and T 17 give 282 beside a shown vertical bar; with no bar
            // wanted the width is 297, less T while that bar is still visible.
            const int width = vShown ? Trunc(static_cast<double>(W) - g.marginLeft - T)
                                     : Trunc(static_cast<double>(W) - g.marginLeft - 2 - (vVisible ? T : 0));
            hScrollBar_.MoveResizeControl(std::nullopt, Trunc(static_cast<double>(H) - T), width, T, 0, 0);
        }
        hScrollBar_.SetRange(std::nullopt, ReportHorizontalMaximum(g, totalWidth, vShown));
    } else {
        hScrollBar_.Position(1, 0);
    }
}

void ListView::LayoutReport(int startItem, int keepFocusedRect)
{
    // The layingOut test makes a re-entrant call return at once; the guard's scope closes before
    // ServeDeferredPaint runs.
    if (!IsReport() || paintState_.layingOut) return;
    {
        FlagScope guard(paintState_.layingOut);
        LayoutReportOnce(startItem, keepFocusedRect);
    }
    ServeDeferredPaint();
}

void ListView::LayoutReportOnce(int startItem, int keepFocusedRect)
{
    const ReportGeometry g = ReportInputs(*this);

    // A lone column of width 0 takes the room left of the bar as it was at the previous layout,
    // before the total width is summed.
    if (columns_.size() == 1 && columns_[0].width == 0) columns_[0].width = SingleColumnWidth(g, viewport_.vScrollShown != 0);
    std::vector<int> widths;
    widths.reserve(columns_.size());
    for (const ListViewColumn& c : columns_) widths.push_back(c.width);
    const int totalWidth = TotalWidth(widths);

    // Must come before ArrangeReportBars, which reads hScrollShown.
    viewport_.hScrollShown = ReportNeedsHorizontalBar(g, totalWidth) ? 1 : 0;
    ShowBar(hScrollBar_, viewport_.hScrollShown != 0);
    // In report view, cellsPerRow holds the column count.
    viewport_.cellsPerRow = static_cast<std::int32_t>(columns_.size());
    viewport_.rowsPerPage = ReportRowsPerPage(g);

    float visibleHeight = 0;
    ArrangeReportBars(totalWidth, visibleHeight);
    const bool vShown = viewport_.vScrollShown != 0, hShown = viewport_.hScrollShown != 0;
    const int vpos = vScrollBar_.Position(), hpos = hScrollBar_.Position();
    LayoutHeaderCells(g, hpos);

    // A valid startItem lays out that one row only, and the stored range and lastVisibleItem are
    // left as they are.
    const bool one = startItem >= 1 && startItem <= g.itemCount;
    const RowRange range = ReportRowRange(g, one ? startItem : 0, vpos);
    const int focused = tracking_.focusedItem;
    // The focused row gets its own height only while it is selected.
    const bool focusedSelected = focused >= 1 && focused <= g.itemCount && items_[static_cast<size_t>(focused - 1)].selected != 0;
    const float x = ReportRowX(g, hpos, hShown);
    const float firstY = ReportFirstRowY(g, range.first, vpos, vShown);
    const ReportRows rows = PlaceReportRows(g, range, x, firstY, totalWidth, focusedSelected ? focused : 0,
                                            look_.focusedRowHeight);
    for (const PlacedRow& placed : rows.rows)
        PlaceReportRow(placed.item, RectF32{placed.rect.x, placed.rect.y, placed.rect.width, placed.rect.height});
    if (!one) {
        viewport_.lastVisibleItem = std::clamp(rows.last, 0, g.itemCount);
        KeepEditorOnItsRow();
    }
    // When keepFocusedRect is set, the focused row keeps its place even if it has scrolled out of
    // view.
    ForgetSelectedRowsOutOfView(keepFocusedRect != 0 ? focused : 0);

    // A focused row of a different height changes the content: 100 rows of 26, visible 175 and
    // extra 14 give a maximum of 2600 - 175 + 14 = 2439.
    if (vShown && rows.extra != 0) {
        vScrollBar_.SetRange(std::nullopt, Trunc(static_cast<double>(g.itemCount) * SafeRowHeight(g.rowHeight) -
                                                 visibleHeight + rows.extra));
    }
    if (vShown) {
        vScrollBar_.SetThumbLength(ReportVerticalThumb(g, Track(vScrollBar_), visibleHeight, rows.extra,
                                                       vScrollBar_.GetArrowSize(), vScrollBar_.ControlHeight()));
    }
    if (hShown) hScrollBar_.SetThumbLength(ReportHorizontalThumb(g, Track(hScrollBar_), totalWidth, vShown));

    // the bars' final places beside each other, and no thumb when all rows fit
    ArrangeScrollBars();
    // OnChildNotify compares these positions to tell whether a bar has left them.
    paintState_.lastVScrollPos = vScrollBar_.Position();
    paintState_.lastHScrollPos = hScrollBar_.Position();
}

void ListView::LayoutHeaderCells(const ReportGeometry& g, int hpos)
{
    // stored even when the header is hidden
    int left = 0;
    for (ListViewColumn& c : columns_) {
        const FloatRect r = HeaderCellRect(g, left, c.width, hpos);
        c.headerRect = {r.x, r.y, r.width, r.height};
        left += c.width;
    }
}

void ListView::EmptyRowPlace(int item)
{
    // A row that loses its place gets an empty cell and tool rectangle, so it is no longer hit or
    // shown.
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    row.cell.rect = {};
    tooltip_.SetToolRect(static_cast<UINT_PTR>(item), RECT{0, 0, 0, 0});
    tooltip_.UpdateToolText(static_cast<UINT_PTR>(item), row.tooltipText);
}

RowRange ListView::ReportRowRange(const ReportGeometry& g, int onlyItem, int vpos)
{
    RowRange range;
    // A single-row range keeps the viewport's last visible item.
    if (onlyItem >= 1) {
        range.first = onlyItem;
        range.count = 1;
        range.last = viewport_.lastVisibleItem;
        return range;
    }
    // the rows of the last range lose their places first
    if (g.itemCount > 1) {
        // With one item or none, nothing is cleared.
        for (int n = std::max(viewport_.firstVisibleItem, 1); n <= std::min(viewport_.lastVisibleItem, g.itemCount); ++n)
            EmptyRowPlace(n);
    }
    range = ReportVisibleRange(g, vpos);
    viewport_.firstVisibleItem = range.first;
    return range;
}

void ListView::PlaceReportRow(int item, const RectF32& r)
{
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    row.cell.rect = r;
    // The tooltip covers only the first column's width.
    if (!row.tooltipText.empty()) {
        const int l = Trunc(r.x), t = Trunc(r.y);
        tooltip_.SetToolRect(static_cast<UINT_PTR>(item), RECT{l, t, l + columns_[0].width, Trunc(r.y + r.height)});
        tooltip_.UpdateToolText(static_cast<UINT_PTR>(item), row.tooltipText);
    }
    float cellX = r.x;
    for (size_t c = 0; c < columns_.size(); ++c) {
        cellX += static_cast<float>(columns_[c].width);
        // subItems[c] lies after columns 0..c and takes the width of column c + 1, so subitem k
        // belongs to column number k + 2.
        if (c + 1 < columns_.size() && c < row.subItems.size())
            row.subItems[c].rect = {cellX, r.y, static_cast<float>(columns_[c + 1].width), r.height};
        LayoutItemButtons(item, static_cast<int>(c) + 1);
        if (c == 0) {
            if (row.cell.Progress().present) PlaceProgressBar(item, 1);
        } else if (c - 1 < row.subItems.size() && row.subItems[c - 1].Progress().present) {
            PlaceProgressBar(item, static_cast<int>(c) + 1);
        }
    }
}

void ListView::ForgetSelectedRowsOutOfView(int keptItem)
{
    // Without a stored visible range, nothing is cleared.
    if (viewport_.firstVisibleItem <= 0 || viewport_.lastVisibleItem <= 0) return;
    const int count = GetItemCount();
    for (std::int32_t s : tracking_.selectedItems) {
        if (s < 1 || s > count) continue;
        if (s >= viewport_.firstVisibleItem && s <= viewport_.lastVisibleItem) continue;
        if (keptItem != 0 && s == keptItem) continue;
        EmptyRowPlace(s);
    }
}

void ListView::PresentToParent()
{
    // The counter lets PaintWithMovedBar tell whether a paint actually presented.
    ++paintState_.presents;
    SkinControl::PresentToParent();
}

void ListView::PaintWithMovedBar(std::int32_t barId)
{
    // An id that matches neither bar gives a null bar, and then only the list is painted.
    ScrollBar* bar = barId == vScrollBar_.GetId() ? static_cast<ScrollBar*>(&vScrollBar_)
                     : barId == hScrollBar_.GetId() ? static_cast<ScrollBar*>(&hScrollBar_)
                                                    : nullptr;
    // the bar's new look goes into its back buffer first, so that the list's presentation shows it
    if (bar) bar->Paint(kPaintBackBufferOnly);
    const std::uint32_t before = paintState_.presents;
    Paint(kPaintAndPresent);
    // The bar is told that its container showed it only when the list really presented.
    if (bar && paintState_.presents != before) bar->PresentedByContainer();
}

void ListView::OnChildNotify(std::int32_t, std::int32_t childId, std::int32_t value)
{
    if (!TryLockControl()) return;  // busy: this movement is not laid out
    if (look_.viewMode == kIconView) {
        ComputeIconMetrics();
        LayoutIconItems();
        PaintWithMovedBar(childId);
    } else if (IsReport()) {
        // When commitOnScroll is set, a running edit is committed before the rows move.
        if (edit_.commitOnScroll && IsEditing()) CommitEdit();
        if (paintState_.onScroll) {
            // the flag tells whether the bar that moved left its position of the last layout
            const bool vertical = childId == vScrollBar_.GetId();
            const std::int32_t lastH = paintState_.lastHScrollPos, lastV = paintState_.lastVScrollPos;
            std::int32_t flag = 0;
            // With both last positions at 1 and a value of 1, the previous flag repeats. Otherwise
            // the flag is 1 when the value differs from that bar's last position: last 27 and
            // value 53 give 1, value 27 gives 0.
            if (value == 1 && lastH == 1 && lastV == 1)
                flag = paintState_.lastScrollFlag == 1 ? 1 : 0;
            else
                flag = value == (vertical ? lastV : lastH) ? 0 : 1;
            paintState_.lastScrollFlag = flag;
            paintState_.onScroll(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), value, lastH,
                                 lastV, flag);
        }
        // The layout runs after the callback and records the new positions for the next
        // comparison.
        LayoutReport();
        PaintWithMovedBar(childId);
    }
    UnlockControl();
}

} // namespace ks
