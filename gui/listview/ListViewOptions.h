// The optional arguments of the list view's creates and of its item, cell, column and button
// operations. A value not given takes the default in brackets (or changes nothing, for setters).
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/ButtonFace.h"
#include "gui/draw/Callbacks.h"
#include "gui/foundation/FontRecord.h"
#include "gui/listview/ListViewCellButton.h"

namespace ks {

class StateSkin;
using ByteSet = std::vector<std::uint8_t>;

// The icon view's create.
struct ListViewIconOptions {
    std::int32_t container = 0, x = 0, y = 0;
    std::optional<std::int32_t> width, height;         // (200, 100)
    std::optional<std::int32_t> multiSelect;           // (1)
    std::optional<std::int32_t> borderShown;           // (1)
    std::optional<std::int32_t> backColor;             // (GetSysColor(COLOR_BTNFACE))
    std::int32_t backAlpha = 0;
    std::optional<std::int32_t> cellWidth, cellHeight; // (74, 74)
    std::int32_t pressLook = 0;
    std::int32_t barColor = 0;
    std::optional<std::int32_t> barStyle;              // (1)
    std::optional<std::int32_t> barThickness;          // (12)
    std::optional<std::int32_t> barArrows;             // (1)
    std::int32_t imageWidth = 0;                       // 0: trunc(0.6 x cell width)
    std::int32_t imageHeight = 0;                      // 0: the image width
};

// The report view's create.
struct ListViewReportOptions {
    std::int32_t container = 0, x = 0, y = 0;
    std::optional<std::int32_t> width, height;         // (200, 100)
    std::optional<std::int32_t> rowHeight;             // (26)
    std::optional<std::int32_t> headerShown;           // (1)
    std::optional<std::int32_t> multiSelect;           // (1)
    std::optional<std::int32_t> hoverLook;             // (1)
    std::optional<std::int32_t> gridLineMode;          // (0)
    std::optional<std::int32_t> borderShown;           // (1)
    std::optional<std::int32_t> backColor;             // (GetSysColor(COLOR_BTNFACE))
    std::int32_t backAlpha = 0;
    std::optional<std::int32_t> focusedRowHeight;      // (the row height)
    std::optional<std::int32_t> squareHighlight;       // (0)
    const StateSkin* itemSkin = nullptr;               // copied when configured
    std::optional<std::int32_t> headerHeight;          // (20), kept only with the header shown
    std::optional<std::int32_t> firstImageAlign;       // (1)
    std::optional<std::int32_t> columnResizable;       // (1)
    std::int32_t barColor = 0;
    std::optional<std::int32_t> barStyle;              // (1)
    std::optional<std::int32_t> barThickness;          // (12)
    std::optional<std::int32_t> barArrows;             // (1)
    std::int32_t keepVScrollBar = 0;
    std::int32_t firstColumnWidth = 0;                 // 0: the layout gives a single column the width
    std::optional<std::int32_t> wholeRowHover;         // (1)
    std::optional<std::int32_t> headerGradient;        // (1)
    std::optional<std::int32_t> rowGradient;           // (1)
};

// A column to add.
struct ListViewColumnOptions {
    std::optional<std::int32_t> width;           // (50)
    std::string title;
    ByteSet titleImage;
    std::optional<std::int32_t> columnValue;     // (0)
    std::optional<std::int32_t> buttonFaceColor; // (0xFFFFFF)
    std::optional<std::int32_t> position;        // (-1 = append)
    std::optional<std::int32_t> dividerShown;    // (1)
    std::optional<std::int32_t> redraw;          // (1)
    std::optional<std::int32_t> titleAlign;      // (0)
    std::optional<std::int32_t> textAlign;       // (0)
};

// An item to add.
struct ListViewItemOptions {
    std::optional<std::int32_t> position;        // (append)
    ByteSet image;
    std::string caption;
    std::string subText;
    std::optional<std::int32_t> subTextColor;    // (0x606060)
    std::string tooltipText;
    std::int32_t userValue = 0;
    bool redraw = true;
    std::optional<FontSpec> font;                // (the control's font)
    std::optional<std::int32_t> backColor;       // (-1)
    std::string dataText;
    ByteSet hoverImage, pressedImage;
    ByteSet badgeImage, badgeHotImage, badgePressedImage;
    POINT badgeOffset{0, 0};
    std::optional<FontSpec> subTextFont;         // (face "宋体", size 12)
};

// The values ListViewSetItem replaces.
struct ListViewItemChanges {
    std::optional<ByteSet> image;
    std::optional<std::string> caption, subText;
    std::optional<std::int32_t> subTextColor;
    std::optional<std::string> tooltipText;
    std::optional<std::int32_t> userValue;
    std::optional<FontSpec> font;
    std::optional<std::int32_t> backColor;
    std::optional<std::string> dataText;
    std::optional<ByteSet> hoverImage, pressedImage;
    std::optional<FontSpec> subTextFont;
    std::optional<ByteSet> badgeImage, badgeHotImage, badgePressedImage;
    std::optional<POINT> badgeOffset;
    std::optional<std::int32_t> badgeUnderCaption;  // 1: the badge under the caption
};

// The values ListViewSetCell stores.
struct ListViewCellChanges {
    std::optional<std::int32_t> column;          // (1)
    std::optional<std::string> caption;
    std::optional<ByteSet> image;
    std::optional<std::string> subText;
    bool redraw = true;
    std::optional<std::int32_t> textColor;       // columns 2 and later only
    std::optional<std::string> dataText;
    std::optional<FontSpec> subTextFont;
};

// A cell button to put into a cell.
struct ListViewButtonOptions {
    ByteSet image;
    std::string caption;
    std::optional<std::int32_t> width;           // (the column's width - 6)
    std::optional<std::int32_t> height;          // (18)
    std::string tooltipText;
    std::int32_t imageAboveCaption = 0;
    std::int32_t style = kFaceBuiltIn;
    ByteSet normalImage;                         // style 2: required
    std::optional<ByteSet> hotImage, pressedImage, disabledImage;  // style 2: (the normal image)
    std::optional<ListViewButtonImage> buttonImage;  // counted only with a first image
    std::int32_t redraw = 1;
    std::int32_t placement = kButtonCentred;
    std::optional<ButtonStyle> buttonStyle;      // (all zero)
    std::int32_t captionColor = 0;
    POINT position{0, 0};                        // kept in cells of columns 2 and later
};

// The progress bar a cell gets.
struct ListViewProgressOptions {
    std::optional<std::int32_t> width;           // (trunc(cell width - 6))
    std::optional<std::int32_t> height;          // (15)
    std::optional<std::int32_t> maximum;         // (100)
    std::int32_t position = 0;
    std::int32_t showText = 0;
    std::int32_t alignH = 0, alignV = 0;
    std::int32_t rectangular = 0, borderless = 0;
};

// The progress bar's look.
struct ListViewProgressStyle {
    std::optional<std::int32_t> textColor, barColor, barAlpha, alignH, alignV;
};

// An in-place edit of one report cell.
struct ListViewEditOptions {
    std::optional<std::int32_t> column;          // (the column under the mouse; also for 0)
    std::optional<std::int32_t> item;            // (the item with the hover look; also for 0)
    EventHandler onKeyDown = nullptr;            // installed on the editor as its key-down handler
    EventHandler onLostFocus = nullptr;          // installed on the editor as its lost-focus handler
    bool commitOnScroll = false;                 // a move of the list's scroll bars commits the edit
    std::optional<std::int32_t> backColor;       // (0xFFFFFF)
    std::optional<std::int32_t> textColor;       // (0, black)
    std::optional<std::int32_t> framed;          // (1) the editor's two-line frame
    std::optional<std::int32_t> textAlign;       // (0) 0 left, 1 centre, 2 right
};

} // namespace ks
