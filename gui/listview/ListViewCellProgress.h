// ListViewCellProgress: the progress bar of one cell of a report-view list view. A cell gets
// the record when a bar is first written to it; the bar exists while present is 1.
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

struct ListViewCellProgress {
    std::int32_t minimum = 0;     // handed to the progress face, which does not use it
    std::int32_t maximum = 0;     // the value of a full bar
    std::int32_t position = 0;
    std::int32_t showText = 0;    // non-zero: the percentage text is drawn
    RECT barRect{0, 0, 0, 0};     // where the bar is drawn (control coordinates)
    std::int32_t alignH = 0;      // 1 left, 2 right, other centred (3-pixel margins)
    std::int32_t alignV = 0;      // 1 top, 2 bottom, other centred
    std::int32_t width = 0, height = 0;
    std::int32_t textColor = 0;
    std::int32_t backColor = 0;   // the track
    std::int32_t backAlpha = 0;
    std::int32_t barColor = 0;
    std::int32_t barAlpha = 0;
    std::int32_t rectangular = 0; // non-zero: square corners
    std::int32_t borderless = 0;
    std::int32_t present = 0;     // 1 while the cell has a bar
    // 1: the bar was attached without a width to a cell not laid out yet; the next placement in a
    // laid-out cell gives it the cell's width less 6.
    std::int32_t widthPending = 0;
};

} // namespace ks
