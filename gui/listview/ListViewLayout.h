// The list view's layout arithmetic as plain functions of plain values: how many rows fit a page,
// which rows are in view and where they go, whether the scroll bars are needed and their ranges and
// thumb lengths, and the icon view's grid. The ListView feeds them its fields and applies the
// results to its records and scroll bars; nothing here touches a window.
//
// Coordinates are control coordinates. Floats are compared with a tolerance of 1e-7 and become
// ints by truncation toward zero. Scroll positions count from 1 (the bars' minimum).
//
// Sizes that would divide by zero are clamped: a row height below 1 counts as 1, an icon cell
// width below 1 as 1, an icon cell height below 0 as 0 (so a grid pitch is at least 1), and the
// icon grid has at least one cell per row.
#pragma once
#include <cstdint>
#include <vector>

namespace ks::listlayout {

constexpr float kTolerance = 1e-7f;
// The list's painters treat this many pixels along a shown bar's edge as covered by the bar.
constexpr int kBarCover = 18;
// No thumb is shorter than this.
constexpr int kMinThumbLength = 10;

struct FloatRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FloatRect&) const = default;
};

inline int Trunc(float v) { return static_cast<int>(v); }
inline int Trunc(double v) { return static_cast<int>(v); }

int SafeRowHeight(int rowHeight);
int SafeIconCellWidth(int cellWidth);
int SafeIconCellHeight(int cellHeight);

// ---------------------------------------------------------------- report view

// The report view's fixed inputs.
struct ReportGeometry {
    int width = 0, height = 0;          // the control
    int marginLeft = 1, marginTop = 1;  // origin of the content
    int barThickness = 0;               // width of the vertical bar, height of the horizontal one
    int rowHeight = 26;
    int headerHeight = 0;               // height of the header band, 0 when the header is hidden
    int itemCount = 0;
};

// Width a single column of width 0 takes: the room left of the vertical bar.
int SingleColumnWidth(const ReportGeometry& g, bool vBarShown);
// Sum of the column widths.
int TotalWidth(const std::vector<int>& widths);
// Rows that fit the height below the top margin and above a horizontal bar, a partly visible row
// counted (the header is not subtracted).
int ReportRowsPerPage(const ReportGeometry& g);

// The vertical bar of the report view.
struct ReportVerticalBar {
    bool needed = false;
    float visibleHeight = 0;  // height of the rows' area
    int maximum = 0;          // the range's maximum when needed
    int page = 0;             // the page (large step) when needed
};
ReportVerticalBar ComputeReportVerticalBar(const ReportGeometry& g, bool hBarShown);
// The horizontal bar is needed when the columns are wider than the control.
bool ReportNeedsHorizontalBar(const ReportGeometry& g, int totalWidth);
int ReportHorizontalMaximum(const ReportGeometry& g, int totalWidth, bool vBarShown);

// Header cell of a column whose left neighbours are leftWidths wide, at horizontal position hpos.
FloatRect HeaderCellRect(const ReportGeometry& g, int leftWidths, int columnWidth, int hpos);

// The rows in view: first and last item (0, 0 without items) and how many rows are laid out.
struct RowRange {
    int first = 0, last = 0, count = 0;
    bool operator==(const RowRange&) const = default;
};
RowRange ReportVisibleRange(const ReportGeometry& g, int vpos);

// Rows laid out from the range's first row down. The focused row (when it is also selected) may
// be higher or lower than the others.
struct PlacedRow {
    int item = 0;
    FloatRect rect;
};
struct ReportRows {
    std::vector<PlacedRow> rows;
    int last = 0;   // last item in view, after a shorter focused row let one more in
    int extra = 0;  // height the focused row adds to the content below the first row
};
// x and the first row's y come from RowX and FirstRowY.
float ReportRowX(const ReportGeometry& g, int hpos, bool hBarShown);
float ReportFirstRowY(const ReportGeometry& g, int firstItem, int vpos, bool vBarShown);
ReportRows PlaceReportRows(const ReportGeometry& g, const RowRange& range, float x, float firstY, int totalWidth,
                           int focusedItem, int focusedRowHeight);

// Thumb lengths. track is the bar's frame length less both arrows.
int ReportVerticalThumb(const ReportGeometry& g, int track, float visibleHeight, int extra, int arrowSize,
                        int barHeight);
int ReportHorizontalThumb(const ReportGeometry& g, int track, int totalWidth, bool vBarShown);

// The item rectangle reaches into the visible content area: above the covered strips of shown
// bars, below the header (or the top margin without it), right of the left margin.
struct ViewArea {
    int width = 0, height = 0;
    int marginLeft = 0, marginTop = 0;
    bool headerShown = false;
    int headerHeight = 0;
    bool vBarShown = false, hBarShown = false;
};
bool IsRectInView(const ViewArea& area, const FloatRect& rect);

// ---------------------------------------------------------------- icon view

struct IconGeometry {
    int width = 0, height = 0;
    int marginLeft = 10, marginTop = 5;
    int barThickness = 0;
    int cellWidth = 74, cellHeight = 74;
    float spacingX = 1, spacingY = 1;  // spacingX: the gap before this computation
    int spacingAdjust = 0;
    bool spacingAdds = false;
    int itemCount = 0;
};

struct IconMetrics {
    int cellsPerRow = 1;
    int rowsPerPage = 0;
    int rowCount = 0;
    float spacingX = 1;
    bool vBarNeeded = false;
    int vMaximum = 0, vPage = 0, wheelStep = 0;
};
IconMetrics ComputeIconMetrics(const IconGeometry& g);
int IconVerticalThumb(const IconGeometry& g, const IconMetrics& m, int track);

// Grid columns actually used: the computed cells per row, less any column that would start right
// of the control (such an item goes to the next grid row instead).
int IconColumnsUsed(const IconGeometry& g, const IconMetrics& m);
// Cell of item n (1-based) in the grid of `columns` columns at vertical position vpos.
FloatRect IconCellRect(const IconGeometry& g, const IconMetrics& m, int columns, int item, int vpos);
// The items in view: the first whose cell reaches below the top margin, the last that starts
// above the control's bottom.
RowRange IconVisibleRange(const IconGeometry& g, const IconMetrics& m, int columns, int vpos);

} // namespace ks::listlayout
