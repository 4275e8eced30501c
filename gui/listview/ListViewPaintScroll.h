// What the last whole paint of a report list left in its back buffer, kept so that a scroll can
// reuse the rows already painted: the rows in view with their places and looks, the look of the
// list around them, the scroll position and a checksum of the rows' band. A scroll that finds
// everything but the position unchanged moves the band and paints only the rows that came in.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/draw/MemoryDc.h"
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

// What the reuse decision reads of the list as it is now.
struct ListScrollView {
    std::vector<ListPaintedRow> rows;  // the rows in view, in item order
    std::vector<RECT> clips;           // where the row painter draws each of them
    bool hookSet = false;              // a draw hook is set
    bool headerShown = false;
    std::int32_t headerHeight = 0;
    bool headerLine = false;           // every row draws a line along the header's bottom
};

// How a scroll reuses the last paint: the band moves by delta rows of pixels, the strip it
// uncovers and the edge line above it are painted anew from the rows marked to paint.
struct ListScrollPlan {
    int delta = 0;
    RECT band{0, 0, 0, 0}, strip{0, 0, 0, 0}, edge{0, 0, 0, 0};
    std::vector<bool> paint;  // per row of the view
};

// Whether the rows painted before can be moved to where the view has them now, and which rows
// must be painted anew; false when anything but the scroll position changed. The pixels are
// not looked at here (BandChecksum).
bool PlanScrollReuse(const ListPaintedFrame& before, const ListScrollView& now, ListScrollPlan& plan);
// A checksum of the pixels of a band of the image.
std::uint32_t BandChecksum(const DibView& view, const RECT& band);
// Moves the band's pixels up (delta > 0) or down by |delta| lines.
void MoveBand(const DibView& view, const RECT& band, int delta);
// Copies the plan's edge line and strip from painted into view.
void CopyUncovered(const DibView& view, const DibView& painted, const ListScrollPlan& plan);

} // namespace ks
