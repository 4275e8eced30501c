// Scrolling an item into view, and fitting the two scroll bars to the list and to each other.
#include "gui/listview/ListView.h"

namespace ks {
namespace {

constexpr double kTolerance = 1e-7;

} // namespace

void ListView::EnsureVisible(int item)
{
    if (item < 1 || item > GetItemCount()) return;
    if (IsReport())
        LayoutReport(item);
    else
        LayoutIconItems(item);
    const RectF32& f = items_[static_cast<size_t>(item - 1)].cell.rect;
    const int top = static_cast<int>(f.y), bottom = static_cast<int>(f.y + f.height);
    // the rows show between the header (when shown) and the horizontal bar (when shown)
    const int viewTop = IsReport() && look_.headerShown ? look_.headerHeight : 0;
    const int viewBottom = ControlHeight() - (viewport_.hScrollShown && hScrollBar_.ControlVisible() ? hScrollBar_.ControlHeight() : 0);
    int change = 0;
    if (bottom <= viewTop)
        change = top - viewTop;  // wholly above: it starts right under the header
    else if (top >= viewBottom)
        change = bottom - viewBottom;  // wholly below: it ends on the bottom edge
    if (change == 0) return;
    VScrollBar& bar = vScrollBar_;
    bar.Position(bar.Position() + change);
    // as the bar itself reports a move: the list lays itself out again and repaints
    OnChildNotify(WindowValue(), bar.GetId(), bar.Position());
}

void ListView::ArrangeScrollBars()
{
    VScrollBar& v = vScrollBar_;
    HScrollBar& h = hScrollBar_;
    const std::int32_t width = ControlWidth(), height = ControlHeight();
    const bool vShown = v.ControlVisible() != 0, hShown = h.ControlVisible() != 0;
    if (vShown) {
        if (hShown)
            v.MoveResizeControl(std::nullopt, 0, std::nullopt, h.ControlTop() + h.ControlHeight(), std::nullopt, 1);
        else
            v.MoveResizeControl(std::nullopt, 0, std::nullopt, height - 2, std::nullopt, 1);
        // all rows fit: no thumb
        if (static_cast<double>(GetItemCount()) * look_.rowHeight - height <= kTolerance) v.SetThumbLength(0);
    }
    if (hShown) {
        const std::int32_t barWidth = vShown ? width - v.ControlWidth() - 3 : width - 3;
        h.MoveResizeControl(std::nullopt, std::nullopt, barWidth, std::nullopt, std::nullopt, 1);
    }
    viewport_.hScrollShown = hShown ? 1 : 0;
}

} // namespace ks
