// A scroll of the report view reuses the rows the last paint left in the back buffer: the band the
// rows are drawn in moves by the scroll distance, and only the rows reaching into the uncovered
// strip are painted (on a canvas of their own, from which the strip is taken). This part decides
// from what the list shows now whether that is possible, and moves the pixels.
#include "gui/listview/ListViewPaintScroll.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ks {
namespace {

bool Reaches(const RECT& clip, const RECT& r) { return clip.bottom > r.top && clip.top < r.bottom; }

// The distance every reused row moved; false when no row can be reused. reused badges the rows
// that sit, with the same look, at the same distance from their old place.
bool FindScrollDistance(const ListPaintedFrame& before, const ListScrollView& now, int& delta, std::vector<bool>& reused)
{
    bool moved = false;
    reused.assign(now.rows.size(), false);
    for (size_t i = 0; i < now.rows.size(); ++i) {
        const ListPaintedRow& row = now.rows[i];
        const auto old = std::lower_bound(before.rows.begin(), before.rows.end(), row.item,
                                          [](const ListPaintedRow& r, int item) { return r.item < item; });
        if (old == before.rows.end() || old->item != row.item || old->x != row.x || old->width != row.width ||
            old->height != row.height || !old->SameLook(row))
            continue;
        const float distance = old->y - row.y;
        const int whole = static_cast<int>(distance);
        if (static_cast<float>(whole) != distance) continue;
        if (!moved) {
            delta = whole;
            moved = true;
        }
        reused[i] = whole == delta;
    }
    return moved;
}

} // namespace

bool PlanScrollReuse(const ListPaintedFrame& before, const ListScrollView& now, ListScrollPlan& plan)
{
    std::vector<bool> reused;
    int delta = 0;
    const RECT band = before.band;
    if (!FindScrollDistance(before, now, delta, reused) || std::abs(delta) >= band.bottom - band.top) return false;
    // a repaint without a scroll reuses everything; with a draw hook it paints as a whole, so
    // that the hook sees every primitive of every such paint
    if (delta == 0 && now.hookSet) return false;
    // the line every row draws along the header's bottom builds up with the number of rows
    if (now.headerLine && now.rows.size() != before.rows.size()) return false;
    RECT strip = band;
    if (delta > 0)
        strip.top = band.bottom - delta;
    else
        strip.bottom = band.top - delta;
    // under a header a row starting right below it keeps its first line, which lies above the band:
    // that line is painted anew with the strip
    RECT edge = band;
    edge.bottom = band.top;
    if (now.headerShown) edge.top = std::min<LONG>(band.top, now.headerHeight + 1);
    // rows to paint: those reaching into the strip; a row not reused must lie inside it
    std::vector<bool> paint(now.rows.size(), false);
    for (size_t i = 0; i < now.rows.size(); ++i) {
        const RECT& clip = now.clips[i];
        if (clip.bottom <= clip.top) continue;
        const bool inStrip = (delta != 0 && Reaches(clip, strip)) || Reaches(clip, edge);
        if (!reused[i] && (clip.top < strip.top || clip.bottom > strip.bottom)) return false;
        paint[i] = inStrip || !reused[i];
    }
    plan.delta = delta;
    plan.band = band;
    plan.strip = strip;
    plan.edge = edge;
    plan.paint = std::move(paint);
    return true;
}

std::uint32_t BandChecksum(const DibView& view, const RECT& r)
{
    GdiFlush();
    std::uint32_t sum = 2166136261u;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* line = view.Line(y);
        for (int x = r.left; x < r.right; ++x) sum = (sum ^ line[x]) * 16777619u;
    }
    return sum;
}

void MoveBand(const DibView& view, const RECT& band, int delta)
{
    GdiFlush();
    const size_t bytes = static_cast<size_t>(band.right - band.left) * 4;
    if (delta > 0) {
        for (int y = band.top; y < band.bottom - delta; ++y)
            std::memmove(view.Line(y) + band.left, view.Line(y + delta) + band.left, bytes);
    } else if (delta < 0) {
        for (int y = band.bottom - 1; y >= band.top - delta; --y)
            std::memmove(view.Line(y) + band.left, view.Line(y + delta) + band.left, bytes);
    }
}

void CopyUncovered(const DibView& view, const DibView& painted, const ListScrollPlan& plan)
{
    GdiFlush();
    const size_t bytes = static_cast<size_t>(plan.band.right - plan.band.left) * 4;
    for (const RECT& part : {plan.edge, plan.strip})
        for (int y = part.top; y < part.bottom; ++y)
            std::memcpy(view.Line(y) + plan.band.left, painted.Line(y) + plan.band.left, bytes);
}

} // namespace ks
