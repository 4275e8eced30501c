// The list view's layout arithmetic: rows per page, the rows in view and where they go, the
// scroll bars' need, ranges and thumbs, the icon grid; and the sizes that would divide by zero.
#include <gtest/gtest.h>

#include "gui/listview/ListViewLayout.h"

using namespace ks::listlayout;

namespace {

ReportGeometry Report(int width, int height, int itemCount, int headerHeight = 20, int thickness = 12)
{
    ReportGeometry g;
    g.width = width;
    g.height = height;
    g.marginLeft = 1;
    g.marginTop = 1;
    g.barThickness = thickness;
    g.rowHeight = 26;
    g.headerHeight = headerHeight;
    g.itemCount = itemCount;
    return g;
}

IconGeometry Icons(int width, int height, int itemCount)
{
    IconGeometry g;
    g.width = width;
    g.height = height;
    g.barThickness = 12;
    g.itemCount = itemCount;
    return g;
}

} // namespace

TEST(ListLayout, RowsPerPageCountsAPartlyVisibleRow)
{
    struct Case {
        int height, expected;
    } cases[] = {
        {216, 8},  // floor(203 / 26) + 1
        {209, 8},  // 196: 7 rows and 14 pixels
        {195, 7},  // 182: exactly 7 rows
        {13, 0},   // no room at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(ReportRowsPerPage(Report(300, c.height, 0)), c.expected);
    }
}

TEST(ListLayout, SingleColumnOfWidthZeroFillsTheRoomLeftOfTheBar)
{
    EXPECT_EQ(SingleColumnWidth(Report(540, 200, 0), false), 537);
    EXPECT_EQ(SingleColumnWidth(Report(540, 200, 0), true), 525);
}

TEST(ListLayout, TheScrolledPositionPicksTheFirstRowAndItsY)
{
    const ReportGeometry g = Report(300, 216, 50);
    struct Case {
        int vpos, first, last;
        float y;
    } cases[] = {
        {60, 3, 12, 1 + 20 + 52 - 60},  // rows 3.. at y = marginTop + header + 2 rows - 60
        {1, 1, 10, 1 + 20 - 1},
        {26, 2, 11, 1 + 20 + 26 - 26},
        {50 * 26, 50, 50, 1 + 20 + 49 * 26 - 50 * 26},  // past the end: the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vpos);
        const RowRange range = ReportVisibleRange(g, c.vpos);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        EXPECT_FLOAT_EQ(ReportFirstRowY(g, range.first, c.vpos, true), c.y);
    }
    // without the vertical bar the position is not subtracted
    EXPECT_FLOAT_EQ(ReportFirstRowY(g, 1, 1, false), 21.0f);
    // with the header hidden its height counts 0
    EXPECT_FLOAT_EQ(ReportFirstRowY(Report(300, 216, 50, 0), 3, 60, true), 1 + 52 - 60);
}

TEST(ListLayout, OnlyThePageAndTwoMoreRowsAreLaidOut)
{
    ReportGeometry g = Report(400, 300, 100000);
    const int page = 300 / 26 + 2;
    for (int vpos : {1, 26 * 5000 + 7, 26 * 99990}) {
        SCOPED_TRACE(vpos);
        const RowRange range = ReportVisibleRange(g, vpos);
        EXPECT_LE(range.count, page);
        const ReportRows rows = PlaceReportRows(g, range, 1, ReportFirstRowY(g, range.first, vpos, true), 380, 0, 26);
        EXPECT_LE(rows.rows.size(), static_cast<size_t>(page));
        ASSERT_FALSE(rows.rows.empty());
        EXPECT_EQ(rows.rows.front().item, range.first);
        // rows follow each other without gaps
        for (size_t k = 1; k < rows.rows.size(); ++k)
            EXPECT_FLOAT_EQ(rows.rows[k].rect.y, rows.rows[k - 1].rect.y + 26);
    }
    // a list with no items lays out nothing
    g.itemCount = 0;
    EXPECT_EQ(ReportVisibleRange(g, 1), RowRange{});
}

TEST(ListLayout, AFocusedRowOfAnotherHeightChangesTheContentBelowTheFirstRow)
{
    const ReportGeometry g = Report(300, 216, 20);
    const RowRange range = ReportVisibleRange(g, 1);
    ASSERT_EQ(range.first, 1);
    struct Case {
        int focused, focusedHeight, extra, last;
    } cases[] = {
        {3, 40, 14, range.last},      // a taller row laid out after the first adds its extra height
        {1, 40, 0, range.last},       // as the first laid-out row it adds nothing
        {3, 10, -16, range.last + 1}, // a shorter one lets one more row in
        {0, 40, 0, range.last},       // no focused row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        const ReportRows rows = PlaceReportRows(g, range, 1, 20, 200, c.focused, c.focusedHeight);
        EXPECT_EQ(rows.extra, c.extra);
        EXPECT_EQ(rows.last, c.last);
        if (c.focused == 3) {
            EXPECT_FLOAT_EQ(rows.rows[2].rect.height, static_cast<float>(c.focusedHeight));
            EXPECT_FLOAT_EQ(rows.rows[3].rect.y, 20 + 52 + static_cast<float>(c.focusedHeight));
        }
    }
}

TEST(ListLayout, TheVerticalBarIsNeededWhenTheRowsOutgrowTheRoomBelowTheHeader)
{
    struct Case {
        int items, header;
        bool hBar;
        bool needed;
        float visible;
    } cases[] = {
        {7, 20, false, false, 216 - 1 - 20},    // 7 rows = 182 pixels fit 195
        {8, 20, false, true, 216 - 1 - 20},     // 8 = rows per page, but 208 pixels do not fit
        {9, 20, false, true, 216 - 1 - 20},     // more than a page
        {7, 30, false, false, 216 - 1 - 30},    // 183 pixels fit below a 30-pixel header
        {7, 30, true, true, 216 - 1 - 12 - 30}, // until the horizontal bar takes its room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        SCOPED_TRACE(c.hBar);
        const ReportVerticalBar bar = ComputeReportVerticalBar(Report(300, 216, c.items, c.header), c.hBar);
        EXPECT_EQ(bar.needed, c.needed);
        EXPECT_FLOAT_EQ(bar.visibleHeight, c.visible);
        if (c.needed) {
            EXPECT_EQ(bar.maximum, static_cast<int>(c.items * 26 - c.visible));
            EXPECT_EQ(bar.page, static_cast<int>(c.visible));
        }
    }
    // the horizontal bar's need and range
    const ReportGeometry g = Report(300, 216, 5);
    EXPECT_FALSE(ReportNeedsHorizontalBar(g, 300));
    EXPECT_TRUE(ReportNeedsHorizontalBar(g, 301));
    EXPECT_EQ(ReportHorizontalMaximum(g, 400, false), 400 - 299);
    EXPECT_EQ(ReportHorizontalMaximum(g, 400, true), 400 - 287);
}

TEST(ListLayout, HeaderCellsFollowTheColumnsAndTheHorizontalPosition)
{
    const ReportGeometry g = Report(300, 216, 5);
    EXPECT_EQ(HeaderCellRect(g, 0, 80, 1), (FloatRect{1, 1, 80, 20}));
    EXPECT_EQ(HeaderCellRect(g, 80, 50, 1), (FloatRect{81, 1, 50, 20}));
    EXPECT_EQ(HeaderCellRect(g, 80, 50, 31), (FloatRect{51, 1, 50, 20}));
    EXPECT_EQ(HeaderCellRect(Report(300, 216, 5, 0), 0, 80, 1).height, 0.0f);
    EXPECT_FLOAT_EQ(ReportRowX(g, 31, true), -29.0f);
    EXPECT_FLOAT_EQ(ReportRowX(g, 31, false), 1.0f);
    EXPECT_EQ(TotalWidth({80, 50, 0, 20}), 150);
}

TEST(ListLayout, ThumbsAreNeverShorterThanTenPixels)
{
    const ReportGeometry many = Report(300, 216, 100000);
    EXPECT_EQ(ReportVerticalThumb(many, 170, 195, 0, 15, 200), kMinThumbLength);
    const ReportGeometry few = Report(300, 216, 10);
    EXPECT_EQ(ReportVerticalThumb(few, 170, 195, 0, 15, 200), 170 * 195 / 260);
    // a thumb that leaves no room for one row's travel is not drawn
    EXPECT_EQ(ReportVerticalThumb(few, 170, 195, 0, 15, 140), 0);
    EXPECT_EQ(ReportHorizontalThumb(few, 270, 3000, true), 270 * 287 / 3001);
    EXPECT_EQ(ReportHorizontalThumb(few, 270, 300000, true), kMinThumbLength);
}

TEST(ListLayout, SizesThatWouldDivideByZeroAreClamped)
{
    ReportGeometry g = Report(300, 216, 40);
    g.rowHeight = 0;  // counts as 1
    EXPECT_EQ(ReportRowsPerPage(g), 203);
    const RowRange range = ReportVisibleRange(g, 10);
    EXPECT_EQ(range.first, 11);
    EXPECT_EQ(range.last, 40);
    const ReportVerticalBar bar = ComputeReportVerticalBar(g, false);
    EXPECT_FALSE(bar.needed);
    EXPECT_GE(ReportVerticalThumb(g, 100, 195, 0, 15, 200), 0);
    g.itemCount = 0;  // a needed-looking bar with no content gives a plain thumb, not a division by 0
    EXPECT_EQ(ReportVerticalThumb(g, 100, 195, 0, 15, 400), 100);

    IconGeometry icons = Icons(400, 300, 10);
    icons.cellWidth = 0;
    icons.cellHeight = -1;
    const IconMetrics m = ComputeIconMetrics(icons);
    EXPECT_GE(m.cellsPerRow, 1);
    EXPECT_GE(m.rowCount, 1);
    EXPECT_GE(IconVerticalThumb(icons, m, 100), kMinThumbLength);
    const RowRange iconRange = IconVisibleRange(icons, m, IconColumnsUsed(icons, m), 1);
    EXPECT_LE(iconRange.last, 10);
}

TEST(ListLayout, IconGridMetrics)
{
    struct Case {
        const char* name;
        int width, height, items;
        int cellsPerRow, rowCount;
        bool bar;
    } cases[] = {
        // (400 - 12 - 2 - 20) / 74 = 4.9
        {"four per row", 400, 300, 10, 4, 3, false},
        {"more rows than fit", 400, 300, 30, 4, 8, true},
        // free width 6 is positive but smaller than a cell: one per row, a row per item
        {"narrower than a cell", 40, 300, 5, 1, 5, true},
        // narrower than the bar and the margins: still one per row, never negative
        {"narrower than the bar", 10, 300, 3, 1, 3, false},
        {"no items", 400, 300, 0, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IconMetrics m = ComputeIconMetrics(Icons(c.width, c.height, c.items));
        EXPECT_EQ(m.cellsPerRow, c.cellsPerRow);
        EXPECT_EQ(m.rowCount, c.rowCount);
        EXPECT_EQ(m.vBarNeeded, c.bar);
    }
    // the gap spreads the free width: (400 - 12 - 8 - 10 - 4 * 74) / 3
    IconGeometry g = Icons(400, 300, 30);
    IconMetrics m = ComputeIconMetrics(g);
    EXPECT_FLOAT_EQ(m.spacingX, (400 - 12 - 8 - 10 - 296) / 3.0f);
    EXPECT_EQ(m.rowsPerPage, 3);  // 295 / 75, and 300 leaves no remainder
    EXPECT_EQ(m.vMaximum, static_cast<int>(8 * 74 - 295 + 7 * 1.0 + 3));
    EXPECT_EQ(m.vPage, 295);
    EXPECT_EQ(m.wheelStep, 74);
    g.spacingAdjust = 30;  // subtracted, and never below 1
    EXPECT_FLOAT_EQ(ComputeIconMetrics(g).spacingX, 1.0f);
    g.spacingAdds = true;
    EXPECT_FLOAT_EQ(ComputeIconMetrics(g).spacingX, (400 - 12 - 8 - 10 - 296) / 3.0f + 30);
}

TEST(ListLayout, IconCellsAndTheRangeInView)
{
    const IconGeometry g = Icons(400, 300, 30);
    const IconMetrics m = ComputeIconMetrics(g);
    const int columns = IconColumnsUsed(g, m);
    ASSERT_EQ(columns, 4);
    // item 8 sits in the last column of the second grid row, however the layout started
    const FloatRect r8 = IconCellRect(g, m, columns, 8, 1);
    EXPECT_FLOAT_EQ(r8.x, 10 + 3 * (74 + m.spacingX));
    EXPECT_FLOAT_EQ(r8.y, 5 + 1 * 75 - 1);
    EXPECT_FLOAT_EQ(r8.width, 74);
    struct Case {
        int vpos, first, last;
    } cases[] = {
        {1, 1, 16},    // rows 0..3 start above 300
        {74, 1, 20},   // row 0 ends exactly at the margin: still in view
        {75, 5, 20},
        {200, 9, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vpos);
        const RowRange range = IconVisibleRange(g, m, columns, c.vpos);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        // the same as walking every item
        int first = 0, last = 30;
        for (int n = 1; n <= 30; ++n) {
            const FloatRect r = IconCellRect(g, m, columns, n, c.vpos);
            if (first == 0 && r.y + 74 - 5 >= -kTolerance) first = n;
            if (r.y - 300 > kTolerance) {
                last = n - 1;
                break;
            }
        }
        EXPECT_EQ(range.first, first);
        EXPECT_EQ(range.last, last);
    }
    // a gap adjustment that pushes a column past the right edge moves its item to the next row
    IconGeometry wide = g;
    wide.spacingAdjust = -60;
    wide.spacingAdds = false;
    const IconMetrics mw = ComputeIconMetrics(wide);
    EXPECT_EQ(IconColumnsUsed(wide, mw), 3);
}

TEST(ListLayout, ARectIsInViewWhenItReachesIntoTheContentArea)
{
    ViewArea a;
    a.width = 300;
    a.height = 200;
    a.marginLeft = 1;
    a.marginTop = 1;
    a.headerShown = true;
    a.headerHeight = 20;
    struct Case {
        const char* name;
        FloatRect rect;
        bool vBar, hBar, header;
        bool in;
    } cases[] = {
        {"in the middle", {1, 50, 280, 26}, false, false, true, true},
        {"wholly under the header", {1, -6, 280, 26}, false, false, true, false},
        {"reaching just below the header", {1, -5, 280, 26}, false, false, true, true},
        {"header off: below the margin", {1, -5, 280, 6}, false, false, false, false},
        {"header off: one pixel in", {1, -5, 280, 7}, false, false, false, true},
        {"under the horizontal bar", {1, 182, 280, 26}, false, true, true, false},
        {"above the horizontal bar", {1, 181, 280, 26}, false, true, true, true},
        {"under the vertical bar", {282, 50, 20, 26}, true, false, true, false},
        {"left of the margin", {-30, 50, 31, 26}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.vBarShown = c.vBar;
        a.hBarShown = c.hBar;
        a.headerShown = c.header;
        EXPECT_EQ(IsRectInView(a, c.rect), c.in);
    }
}
