/*
 * Compares the state about to be painted with the one remembered from the last paint. It returns
 * the rows to repaint, widened so that glyphs reaching into neighbouring lines are redrawn too.
 */
#include "gui/edit/EditPaintedView.h"

#include <algorithm>
#include <cmath>

namespace ks {
namespace {

bool SameRect(const RectF32& a, const RectF32& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Widens [top, bottom) to hold the rows of y..y+height.
void AddRows(int& top, int& bottom, int y, int height)
{
    top = std::min(top, y);
    bottom = std::max(bottom, y + height);
}

} // namespace

std::optional<RECT> EditPaintedView::ChangedBand(const EditViewState& now) const
{
    if (!painted_ || !(painted_->look == now.look)) return std::nullopt;
    const EditViewState& before = *painted_;
    // top starts at the box height and bottom at 0, so a band that no difference widens stays
    // empty.
    int top = now.look.height, bottom = 0, reach = 0;
    auto lineRows = [&](const std::vector<EditLineKey>& lines, const std::vector<EditLineKey>& others) {
        for (const EditLineKey& line : lines) {
            if (std::find(others.begin(), others.end(), line) != others.end()) continue;
            AddRows(top, bottom, line.top, line.bottom - line.top);
            reach = std::max(reach, (line.bottom - line.top + 1) / 2);
        }
    };
    lineRows(now.lines, before.lines);
    // Both directions are checked, so lines gone from the image count as well as new ones.
    lineRows(before.lines, now.lines);
    auto selectionRows = [&](const std::vector<RectF32>& rects, const std::vector<RectF32>& others) {
        for (const RectF32& r : rects) {
            const bool kept = std::any_of(others.begin(), others.end(), [&r](const RectF32& o) { return SameRect(o, r); });
            if (kept) continue;
            // A rectangle's fractional edges are widened by a row each way: y 10.5 and height 5
            // give rows 9 up to, not including, 17.
            const int y = static_cast<int>(std::floor(r.y)) - 1;
            AddRows(top, bottom, y, static_cast<int>(std::ceil(r.y + r.height)) + 1 - y);
        }
    };
    selectionRows(now.selection, before.selection);
    selectionRows(before.selection, now.selection);
    const EditLookKey& look = now.look;
    if (top >= bottom) return RECT{0, 0, 0, 0};
    top = std::max(top - reach, look.areaTop);
    bottom = std::min(bottom + reach, look.areaBottom);
    // Clamping to the text area can leave nothing when every change lay outside it.
    if (top >= bottom) return RECT{0, 0, 0, 0};
    return RECT{look.areaLeft, top, look.areaRight, bottom};
}

} // namespace ks
