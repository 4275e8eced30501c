// What the last whole paint of a report list left in its back buffer, kept so that a scroll can
// reuse the rows already painted: the rows in view with their places and looks, the look of the
// list around them, the scroll position and a checksum of the rows' band. A scroll that finds
// everything but the position unchanged moves the band and paints only the rows that came in.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

// What the row painter reads of one cell of a plain row (no image, back image, progress bar or
// button).
struct ListCellLook {
    std::string caption, subText;
    std::int32_t subTextColor = 0, backColor = 0, backAlpha = 0, textColor = 0;
    std::string fontFace;
    std::int32_t fontSize = 0, fontStyle = 0, fontGlow = 0, fontGlowColor = 0;
    FontSpec subTextFont;
    float x = 0, width = 0;  // relative to the row
    bool operator==(const ListCellLook&) const = default;
};

struct ListPaintedRow {
    int item = 0;
    float x = 0, y = 0, width = 0, height = 0;
    std::int32_t hover = 0, selected = 0;
    std::vector<ListCellLook> cells;
    bool SameLook(const ListPaintedRow& other) const
    {
        return hover == other.hover && selected == other.selected && cells == other.cells;
    }
};

// The list around the rows: size, colours, frame, header, columns, highlights, bars.
struct ListFrameLook {
    std::vector<std::int64_t> values;
    std::vector<std::string> texts;
    bool operator==(const ListFrameLook&) const = default;
};

struct ListPaintedFrame {
    bool valid = false;
    HDC dc = nullptr;
    void* bits = nullptr;
    std::int32_t vpos = 0;
    RECT band{0, 0, 0, 0};        // where rows are drawn, the same for every row
    std::uint32_t checksum = 0;   // of the band's pixels as painted
    ListFrameLook look;
    std::vector<ListPaintedRow> rows;
};

} // namespace ks
