// One cell of the report view's header row: a translucent white base, the header colour (flat or
// as a vertical gradient from half the alpha down to the full alpha), a divider at the cell's
// right edge, an optional icon and the column title.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/listview/ListViewPaintFonts.h"

namespace ks {

// The title font; an empty face is "宋体", a size of 0 is 12 pixels.
struct HeaderFontSpec {
    std::string face;
    std::int32_t size = 0;
    std::int32_t style = 0;
    COLORREF colour = 0;
};

struct HeaderCellLook {
    RectF column;                        // the column's header rectangle as laid out
    std::int32_t contentLeft = 0;        // the cell is cut off left of it
    std::int32_t controlWidth = 0;
    bool vBarShown = false;              // the cell is cut 18 pixels (plus edgeInset) short of the right edge
    std::int32_t edgeInset = 0;
    std::int32_t headerHeight = 0;
    COLORREF color = 0;
    std::int32_t alpha = 0;
    bool gradient = true;
    HeaderFontSpec font;
    std::string title;
    // The title image, decoded by the caller beforehand (the look holds nothing of the column it
    // was read from); null for none. One that did not decode still takes its place.
    const Image* icon = nullptr;
    std::int32_t align = 0;              // title and icon: 0 near, 1 centre, 2 far
    bool divider = false;                // the list has several columns and this one shows its divider
};

// The cell as drawn: the column rectangle truncated and cut at contentLeft.
RECT HeaderCellBox(const HeaderCellLook& look);

// Answers true when the cell's column may have changed since the cell began (every drawing call
// runs the draw hook, which may change the columns): the cell stops there.
using HeaderCellStop = std::function<bool()>;

// Paints the cell, stopping after the step at which stop answers true; the clip is reset afterwards.
void PaintHeaderCell(Graphics& graphics, ListPaintFonts& fonts, const HeaderCellLook& look, const HeaderCellStop& stop);

} // namespace ks
