/*
 * Implements the layout arithmetic declared in the header as pure functions: each takes a geometry
 * struct of plain numbers and returns counts, ranges, rectangles or thumb lengths, and nothing is
 * shared between calls. The report functions are chained by the caller: ReportVisibleRange gives
 * the rows, ReportRowX and ReportFirstRowY give their origin, and PlaceReportRows stacks them and
 * returns the focused row's extra height, which ReportVerticalThumb then uses. The icon view runs
 * ComputeIconMetrics, then IconColumnsUsed, then IconVisibleRange and IconCellRect. Divisors go
 * through the Safe* clamps, and sums that could overflow int are taken in long long or double
 * before truncation.
 */
#include "gui/listview/ListViewLayout.h"

#include <algorithm>
#include <cmath>

namespace ks::listlayout {

namespace {

// floor(a / b) for a positive b.
int FloorDiv(double a, double b) { return static_cast<int>(std::floor(a / b)); }

// The division a / b leaves a remainder larger than the tolerance in absolute value.
bool HasRemainder(double a, double b) { return std::fabs(std::fmod(a, b)) > kTolerance; }

// Item count times row height, in doubles: 100,000 rows of a large height stay exact.
double RowsHeight(const ReportGeometry& g) { return static_cast<double>(g.itemCount) * SafeRowHeight(g.rowHeight); }

// Keeps a thumb grabbable over long content: track 100 over ten pages gives 10, but over a hundred
// pages the computed 1 becomes 10.
int AtLeastMinThumb(int thumb) { return std::max(thumb, kMinThumbLength); }

} // namespace

// A row height of 0 or -5 lays out as 1-pixel rows, so FloorDiv and HasRemainder never divide by
// zero.
int SafeRowHeight(int rowHeight) { return std::max(rowHeight, 1); }
int SafeIconCellWidth(int cellWidth) { return std::max(cellWidth, 1); }
// Floors at 0 rather than 1 because ComputeIconMetrics divides by ch + 1, never by the bare cell
// height.
int SafeIconCellHeight(int cellHeight) { return std::max(cellHeight, 0); }

// ---------------------------------------------------------------- report view

int SingleColumnWidth(const ReportGeometry& g, bool vBarShown)
{
    // Subtracts the left margin, a 2-pixel border and the vertical bar when it is shown: width
    // 300, margin 1 and bar 17 give 280, or 297 without the bar. On a tiny control the result can
    // be 0 or negative.
    return Trunc(static_cast<double>(g.width) - g.marginLeft - 2 - (vBarShown ? g.barThickness : 0));
}

int TotalWidth(const std::vector<int>& widths)
{
    // Summed in long long and clamped back to int range, so many wide columns saturate at
    // INT32_MAX instead of wrapping negative.
    long long sum = 0;
    for (int w : widths) sum += w;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int ReportRowsPerPage(const ReportGeometry& g)
{
    // The bar thickness is subtracted whether or not a horizontal bar is shown. With height 200,
    // margin 1, bar 17 and rows of 26, room is 182 and gives exactly 7 rows; with room 183 the
    // remainder adds a partly visible eighth row.
    const double room = static_cast<double>(g.height) - g.marginTop - g.barThickness;
    const int rh = SafeRowHeight(g.rowHeight);
    return FloorDiv(room, rh) + (HasRemainder(room, rh) ? 1 : 0);
}

ReportVerticalBar ComputeReportVerticalBar(const ReportGeometry& g, bool hBarShown)
{
    ReportVerticalBar bar;
    const double below = hBarShown ? g.barThickness : 0;
    const double content = RowsHeight(g);
    // The bar is needed for more items than a page holds, or when the rows plus the margin and
    // horizontal bar overflow the height under the header. With height 200, header 24, margin 1
    // and rows of 26, 7 items fit the page count but 182 + 1 - 176 = 7 > 0, so the bar is needed.
    bar.needed = g.itemCount > ReportRowsPerPage(g) ||
                 content + g.marginTop + below - (static_cast<double>(g.height) - g.headerHeight) > kTolerance;
    bar.visibleHeight = static_cast<float>(static_cast<double>(g.height) - g.marginTop - below - g.headerHeight);
    if (bar.needed) {
        // In the example above, visibleHeight is 200 - 1 - 24 = 175 and the maximum is 182 - 175 =
        // 7. The page is the visible height; both stay 0 when the bar is not needed.
        bar.maximum = Trunc(content - bar.visibleHeight);
        bar.page = Trunc(bar.visibleHeight);
    }
    return bar;
}

bool ReportNeedsHorizontalBar(const ReportGeometry& g, int totalWidth) { return totalWidth > g.width; }

int ReportHorizontalMaximum(const ReportGeometry& g, int totalWidth, bool vBarShown)
{
    // The maximum is how far the columns overflow the visible width: 500 pixels of columns in a
    // 300-pixel control with margin 1 and a 17 bar give 500 - 282 = 218. It is negative when the
    // columns fit.
    const double room = static_cast<double>(g.width) - g.marginLeft - (vBarShown ? g.barThickness : 0);
    return Trunc(totalWidth - room);
}

FloatRect HeaderCellRect(const ReportGeometry& g, int leftWidths, int columnWidth, int hpos)
{
    // Because hpos counts from 1, at the minimum the +1 cancels and the first cell starts exactly
    // at marginLeft; at hpos 51 every cell is 50 pixels further left.
    return {static_cast<float>(g.marginLeft + leftWidths - hpos + 1), static_cast<float>(g.marginTop),
            static_cast<float>(columnWidth), static_cast<float>(g.headerHeight)};
}

RowRange ReportVisibleRange(const ReportGeometry& g, int vpos)
{
    // The all-zero range makes PlaceReportRows lay out nothing.
    if (g.itemCount <= 0) return {};
    const int rh = SafeRowHeight(g.rowHeight);
    RowRange range;
    // vpos 1, the minimum, gives item 1; vpos 53 with rows of 26 gives item 3. The count adds two
    // rows for the partial rows at both ends. last may stop short of first + count - 1 at the
    // list's end.
    range.first = std::clamp(FloorDiv(vpos, rh) + 1, 1, g.itemCount);
    range.count = std::clamp(FloorDiv(g.height, rh) + 2, 0, g.itemCount);
    range.last = std::min(range.first + range.count - 1, g.itemCount);
    return range;
}

float ReportRowX(const ReportGeometry& g, int hpos, bool hBarShown)
{
    // Uses the same +1 as HeaderCellRect, so rows line up with header cells; without a horizontal
    // bar hpos is ignored.
    return static_cast<float>(hBarShown ? g.marginLeft - hpos + 1 : g.marginLeft);
}

float ReportFirstRowY(const ReportGeometry& g, int firstItem, int vpos, bool vBarShown)
{
    // Computed in double so that a large item count times the row height stays exact before the
    // single conversion to float.
    const double y = static_cast<double>(g.marginTop) + g.headerHeight +
                     static_cast<double>(firstItem - 1) * SafeRowHeight(g.rowHeight) - (vBarShown ? vpos : 0);
    return static_cast<float>(y);
}

ReportRows PlaceReportRows(const ReportGeometry& g, const RowRange& range, float x, float firstY, int totalWidth,
                           int focusedItem, int focusedRowHeight)
{
    ReportRows out;
    out.last = range.last;
    // A range that starts at 0 yields no rows; last is still copied.
    if (range.first < 1) return out;
    const int rh = SafeRowHeight(g.rowHeight);
    int count = range.count;
    float y = firstY;
    long long grown = 0, plain = 0;  // the running sums of the laid-out heights
    for (int k = 1; k <= count; ++k) {
        const int n = range.first + k - 1;
        if (n < 1 || n > g.itemCount) break;
        // The caller passes 0 as focusedItem when the focused row is not selected, so then no row
        // matches.
        const int h = (n == focusedItem) ? focusedRowHeight : rh;
        // Each later row starts where the previous one ends, so a taller or shorter focused row
        // shifts every row below it.
        if (k > 1) y = out.rows.back().rect.y + out.rows.back().rect.height;
        out.rows.push_back({n, {x, y, static_cast<float>(totalWidth), static_cast<float>(h)}});
        if (k == 1) {
            // Both sums start at the first row's bottom computed with the normal height. After
            // that, grown adds actual heights and plain adds normal ones: with rows of 26 and a
            // focused third row of 40, extra is 14.
            grown = plain = Trunc(y + static_cast<float>(rh));
        } else {
            grown += h;
            plain += rh;
        }
        // The row that starts below the control has already been pushed; the loop stops after it.
        if (y - static_cast<float>(g.height) > kTolerance) break;  // this row starts below the control
        // Only a shorter focused row changes the count, capped at the item count; a taller one
        // does not shorten the range.
        if (h - rh < 0) {  // a shorter focused row lets one more row in
            ++count;
            out.last = std::min(out.last + 1, g.itemCount);
        }
    }
    out.last = std::clamp(out.last, 0, std::max(g.itemCount, 0));
    out.extra = static_cast<int>(grown - plain);
    return out;
}

int ReportVerticalThumb(const ReportGeometry& g, int track, float visibleHeight, int extra, int arrowSize,
                        int barHeight)
{
    // The focused row's extra height enlarges the content: track 200, visible 175 and content 2600
    // give 200 × 175 / 2600 = 13.46, which truncates to 13.
    const double content = RowsHeight(g) + extra;
    const int thumb = content > 0 ? AtLeastMinThumb(Trunc(track * static_cast<double>(visibleHeight) / content))
                                  : AtLeastMinThumb(track);
    // a thumb that leaves no room for a row's travel is not drawn
    if (static_cast<double>(thumb) + SafeRowHeight(g.rowHeight) - arrowSize + 3 - barHeight >= -kTolerance) return 0;
    return thumb;
}

int ReportHorizontalThumb(const ReportGeometry& g, int track, int totalWidth, bool vBarShown)
{
    // The content includes the left margin, but the visible width excludes it: track 250, visible
    // 282 and content 501 give 140.
    const double visible = static_cast<double>(g.width) - g.marginLeft - (vBarShown ? g.barThickness : 0);
    const double content = static_cast<double>(g.marginLeft) + totalWidth;
    return AtLeastMinThumb(content > 0 ? Trunc(track * visible / content) : track);
}

bool IsRectInView(const ViewArea& a, const FloatRect& r)
{
    // Edges are truncated toward zero, and the overlap is strict, so a rect whose bottom equals
    // the top limit counts as out of view.
    const int left = Trunc(r.x), top = Trunc(r.y);
    const int right = Trunc(r.x + r.width), bottom = Trunc(r.y + r.height);
    const int bottomLimit = a.height - (a.hBarShown ? kBarCover : 0);
    const int rightLimit = a.width - (a.vBarShown ? kBarCover : 0);
    const int topLimit = a.headerShown ? a.headerHeight : a.marginTop;
    return top < bottomLimit && left < rightLimit && bottom > topLimit && right > a.marginLeft;
}

// ---------------------------------------------------------------- icon view

namespace {

// The pitch can be zero or negative when spacingY is negative enough, and IconVisibleRange checks
// for that.
double IconPitchY(const IconGeometry& g) { return SafeIconCellHeight(g.cellHeight) + static_cast<double>(g.spacingY); }

} // namespace

IconMetrics ComputeIconMetrics(const IconGeometry& g)
{
    IconMetrics m;
    const int cw = SafeIconCellWidth(g.cellWidth), ch = SafeIconCellHeight(g.cellHeight);
    // Width 400, bar 17 and margin 10 leave 361, which holds 4 cells of 74.
    m.cellsPerRow = std::max(FloorDiv(static_cast<double>(g.width) - g.barThickness - 2 - 2.0 * g.marginLeft, cw), 1);
    // The floor uses the height less the top margin, while the remainder test uses the full
    // height: height 300, margin 5 and cell 74 give floor(295 / 75) = 3, and 300 mod 75 = 0, so 3.
    m.rowsPerPage = FloorDiv(static_cast<double>(g.height) - g.marginTop, ch + 1) + (HasRemainder(g.height, ch + 1) ? 1 : 0);
    const int count = std::max(g.itemCount, 0);
    // Ceiling division: 10 items at 4 per row take 3 rows.
    m.rowCount = count / m.cellsPerRow + (count % m.cellsPerRow != 0 ? 1 : 0);
    m.spacingX = g.spacingX;
    if (m.cellsPerRow > 1) {
        // The leftover width (less the bar, 8 pixels and one margin) is spread over cellsPerRow -
        // 1 gaps: 400 - 17 - 8 - 10 - 296 = 69, divided by 3 gives 23. The adjustment is then
        // added or subtracted, and a result below 1 becomes 1. With one cell per row the input gap
        // is kept.
        float gap = static_cast<float>((static_cast<double>(g.width) - g.barThickness - 8 - g.marginLeft -
                                        static_cast<double>(m.cellsPerRow) * cw) / (m.cellsPerRow - 1));
        gap = g.spacingAdds ? gap + g.spacingAdjust : gap - g.spacingAdjust;
        m.spacingX = gap - 1.0f < -kTolerance ? 1.0f : gap;
    }
    const double rows = m.rowCount;
    m.vBarNeeded = m.rowCount > m.rowsPerPage || rows * (ch + 1) + g.marginTop - g.height > kTolerance ||
                   rows * (static_cast<double>(g.spacingY) + ch) - g.height > kTolerance;
    if (m.vBarNeeded) {
        const double room = static_cast<double>(g.height) - g.marginTop;
        // Five rows of 74 with room 295 and spacingY 1 give 370 - 295 + 4 + 3 = 82. The wheel
        // moves one cell height.
        m.vMaximum = Trunc(rows * ch - room + (rows - 1) * g.spacingY + 3);
        m.vPage = Trunc(room);
        m.wheelStep = ch;
    }
    return m;
}

int IconVerticalThumb(const IconGeometry& g, const IconMetrics& m, int track)
{
    const double content = m.rowCount * IconPitchY(g);
    const double room = static_cast<double>(g.height) - g.marginTop;
    // Track 260, room 295 and 5 rows at pitch 75 give 260 × 295 / 375 = 204.
    return AtLeastMinThumb(content > 0 ? Trunc(track * room / content) : track);
}

int IconColumnsUsed(const IconGeometry& g, const IconMetrics& m)
{
    const double pitch = SafeIconCellWidth(g.cellWidth) + static_cast<double>(m.spacingX);
    int fit = 0;
    for (int c = 1; c <= m.cellsPerRow; ++c) {
        // A column fits while its truncated left edge is not past the width, so a column starting
        // exactly at the width still counts. One column is kept even if none fits.
        if (Trunc(g.marginLeft + (c - 1) * pitch) > g.width) break;
        fit = c;
    }
    return std::max(fit, 1);
}

FloatRect IconCellRect(const IconGeometry& g, const IconMetrics& m, int columns, int item, int vpos)
{
    const int cw = SafeIconCellWidth(g.cellWidth), ch = SafeIconCellHeight(g.cellHeight);
    const int cols = std::max(columns, 1);
    // An item at or below 0 is treated as item 1. With 4 columns, item 6 is index 5, which is row
    // 1, column 1.
    const int index = std::max(item, 1) - 1;
    const int row = index / cols, column = index % cols;
    const double x = g.marginLeft + column * (cw + static_cast<double>(m.spacingX));
    // The row moves up by vpos, so at vpos 1 the first row sits at marginTop - 1.
    const double y = g.marginTop + row * IconPitchY(g) - vpos;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(cw), static_cast<float>(ch)};
}

RowRange IconVisibleRange(const IconGeometry& g, const IconMetrics& m, int columns, int vpos)
{
    const int count = std::max(g.itemCount, 0);
    if (count == 0) return {};
    const int cols = std::max(columns, 1);
    // Ceiling division of the items into grid rows.
    const int rows = (count + cols - 1) / cols;
    const int ch = SafeIconCellHeight(g.cellHeight);
    const double pitch = IconPitchY(g);
    auto rowTop = [&](int r) { return g.marginTop + r * pitch - vpos; };
    // A row reaches in when its bottom is at or below the top margin.
    auto reachesIn = [&](int r) { return rowTop(r) + ch - g.marginTop >= -kTolerance; };
    auto startsBelow = [&](int r) { return rowTop(r) - g.height > kTolerance; };
    // first row reaching below the top margin; rows grow downward when the pitch is positive
    int first = 0;
    if (pitch > kTolerance) {
        // The estimate lands at or before the answer, and the loop walks forward. With vpos 200,
        // ch 74, pitch 75 and margin 5, the estimate is 0 and the walk stops at row 2, whose
        // bottom is the first below the margin.
        first = std::clamp(FloorDiv(vpos - ch, pitch) - 1, 0, rows);
        while (first < rows && !reachesIn(first)) ++first;
    } else if (!reachesIn(0)) {
        // With a pitch of zero or less, every row's top is at or above row 0's, so if row 0 does
        // not reach in, none does.
        first = rows;
    }
    if (first >= rows) return {};
    // first row starting below the control
    int stop = rows;
    if (pitch > kTolerance) {
        // In the same example with height 300, the estimate is 5, and the walk reaches row 7,
        // whose top at 330 is below 300.
        stop = std::clamp(FloorDiv(g.height + vpos - g.marginTop, pitch) - 1, first, rows);
        while (stop < rows && !startsBelow(stop)) ++stop;
    } else if (startsBelow(0)) {
        // With no positive pitch, if row 0 starts below the control, no row is in view.
        stop = 0;
    }
    RowRange range;
    // Grid rows become items: first row 2 with 4 columns is item 9; stop 7 gives last = min(28,
    // count).
    range.first = first * cols + 1;
    range.last = std::min(stop * cols, count);
    // An empty span, for example when every row starts below the control, gives the all-zero
    // range.
    if (range.last < range.first) return {};
    range.count = range.last - range.first + 1;
    return range;
}

} // namespace ks::listlayout
