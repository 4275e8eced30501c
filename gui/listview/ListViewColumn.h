// ListViewColumn: one column of a report-view list view. Column 1's cells are the items' own
// first cells; the cell of column c >= 2 is sub-item c - 1 of every item.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"

namespace ks {

// Alignment codes of cell captions and header titles.
enum ListViewAlign : std::int32_t { kListAlignNear = 0, kListAlignCentre = 1, kListAlignFar = 2 };

struct ListViewColumn {
    RectF32 headerRect;                  // the header cell, computed by the report layout
    std::int32_t width = 50;             // pixels
    std::int32_t columnValue = 0;        // the caller's own value; nothing reads it
    std::int32_t textAlign = kListAlignNear;
    std::int32_t titleAlign = kListAlignNear;
    std::vector<std::uint8_t> titleImage;
    std::string title;
    std::int32_t buttonFaceColor = 0xFFFFFF;  // face colour of the cell buttons made in this column
    std::int32_t cellBackColor = -1;          // -1: none
    std::int32_t cellTextColor = -1;          // -1: none
    std::int32_t dividerShown = 1;            // the header draws a divider at the right edge
};

} // namespace ks
