// ListViewLook: the list view's own settings: its view mode, metrics, colours, fonts and options.
// ListViewViewport: what the layouts keep of the visible part. Colours are COLORREF 0x00BBGGRR
// (-1 = none where said), alphas 0-255, flags 0/1.
#pragma once
#include <cstdint>
#include <string>

#include "gui/draw/RectF32.h"

namespace ks {

enum ListViewMode : std::int32_t { kIconView = 0, kReportView = 2 };

// The header titles' font; an empty face draws in "宋体", size 0 in 12.
struct ListViewHeaderFont {
    std::string face;
    std::int32_t size = 0;
    std::int32_t style = 0;
    std::int32_t colour = 0;
};

struct ListViewLook {
    std::int32_t viewMode = kIconView;
    std::int32_t firstImageAlign = 0;   // report: first cell's image 0 left, 1 centred, other right
    std::int32_t borderShown = 0;       // the two-line frame
    std::int32_t squareHighlight = 0;   // report: square hover and selection highlights
    std::int32_t backColor = 0;
    std::int32_t backAlpha = 0;
    std::int32_t cellAlpha = 0;         // back alpha given to new cells
    std::int32_t textColor = -1;        // caption colour of unselected rows; -1: each cell's own
    std::int32_t multiSelect = 0;
    std::int32_t hoverLook = 0;         // report: unselected rows under the pointer look hot
    std::int32_t accentColor = 0;       // caption colour of selected rows
    std::int32_t revealOnSelect = 0;    // selection accessors end with ensure-visible
    std::int32_t rowClickMode = 0;      // report: a press anywhere in a row calls the row-click callback
    std::int32_t pressLook = 0;         // icon: a held item looks pressed
    std::int32_t itemSkinSet = 0;       // an item skin was given at create
    std::int32_t columnResizable = 0;   // header dividers can be dragged
    std::int32_t keepVScrollBar = 0;    // report: the vertical bar stays when nothing scrolls
    std::int32_t wholeRowHover = 0;     // report: the hover look covers the whole row
    std::int32_t headerGradient = 0;
    std::int32_t rowGradient = 0;

    // icon view
    std::int32_t iconCellWidth = 0, iconCellHeight = 0;
    std::int32_t iconImageWidth = 0, iconImageHeight = 0;
    float iconSpacingX = 0, iconSpacingY = 0;
    std::int32_t iconSpacingAdjust = 0;
    std::int32_t iconSpacingAdds = 0;   // 0: the adjustment is subtracted
    std::int32_t iconItemBackColor = 0, iconItemBackAlpha = 0;
    std::int32_t iconFrameColor = 0, iconFrameAlpha = 0;

    // content and rows
    std::int32_t marginLeft = 0, marginTop = 0;
    std::int32_t rowHeight = 0;
    std::int32_t focusedRowHeight = 0;  // the row both selected and focused

    // header
    std::int32_t headerShown = 0;
    std::int32_t headerHeight = 0;
    std::int32_t headerColor = 0;
    std::int32_t headerAlpha = 0;
    ListViewHeaderFont headerFont;

    // grid and highlights
    std::int32_t gridLineMode = 0;      // 0 none, 1 under rows, 2 between columns, 3 both
    std::int32_t gridLineColor = 0;
    std::int32_t hotRowColor = 0, hotRowAlpha = 0;
    std::int32_t selectedRowColor = 0, selectedRowAlpha = 0;

    // adjustments of the first cell's image and caption (values within 1e-7 of 0 keep the default)
    RectF32 imagePlacement;
    RectF32 captionPlacement;

    // the scroll bars
    std::int32_t barColor = 0;
    std::int32_t barStyle = 1;          // thumb style
    std::int32_t barThickness = 12;
    std::int32_t barArrows = 1;         // non-zero: arrow buttons of size 15
};

struct ListViewViewport {
    std::int32_t vScrollShown = 0, hScrollShown = 0;
    std::int32_t cellsPerRow = 0;       // icon: cells per grid row; report: the number of columns
    std::int32_t rowsPerPage = 0;
    std::int32_t iconRowCount = 0;
    std::int32_t firstVisibleItem = 0;
    std::int32_t lastVisibleItem = 0;   // 0 when none
};

} // namespace ks
