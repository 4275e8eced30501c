// ListViewCell: the values one cell of a list view shows. The first cell of a row is the item's
// own (ListViewItem::cell); the cell of column c >= 2 is the item's sub-item c - 1. Geometry is
// in control coordinates: float rectangles {x, y, width, height}.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/foundation/FontRecord.h"
#include "gui/listview/ListViewButtonList.h"
#include "gui/listview/ListViewCellProgress.h"

namespace ks {

// How a cell's buttons flow: along x (a row) or along y (a column of buttons).
enum ListViewButtonDirection : std::int32_t { kButtonsInColumn = 0, kButtonsInRow = 1 };
// Where the group of flowing buttons sits along the flow.
enum ListViewButtonAlign : std::int32_t { kButtonsCentred = 0, kButtonsAtStart = 1, kButtonsAtEnd = 2 };

struct ListViewCell {
    ListViewCell() = default;
    ListViewCell(const ListViewCell& other);
    ListViewCell& operator=(const ListViewCell& other);
    ListViewCell(ListViewCell&&) noexcept = default;
    ListViewCell& operator=(ListViewCell&&) noexcept = default;

    RectF32 rect;                        // the cell, written by the layouts
    std::vector<std::uint8_t> image;
    std::string caption;
    std::string subText;                 // second text, drawn in subTextRect
    std::int32_t subTextColor = 0;
    std::int32_t backColor = 0;          // -1: none
    std::int32_t backAlpha = 0;          // only the low byte is used
    std::int32_t textColor = 0;          // colour of the caption
    std::string fontFace;                // caption font
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;
    std::int32_t fontGlow = 0;
    std::int32_t fontGlowColor = 0;
    std::vector<std::uint8_t> backImage; // set by the cell back-image setter
    std::int32_t backImageMode = 0;
    std::int32_t buttonDirection = kButtonsInColumn;
    std::int32_t buttonAlign = kButtonsCentred;
    std::int32_t buttonSpacing = 0;      // pixels after each flowing button
    // The buttons holding the attached placements 3 to 6 (1-based, 0 = none).
    std::int32_t anchoredButton3 = 0, anchoredButton4 = 0, anchoredButton5 = 0, anchoredButton6 = 0;
    ListViewButtonList buttons;
    RectF32 captionRect;                 // where the caption is drawn (the renderer's)
    RectF32 subTextRect;                 // where the second text is drawn (the renderer's)
    std::string dataText;                // stored and returned, never drawn
    FontSpec subTextFont;

    // The holder index of an attached placement (3 ... 6); null for another code.
    std::int32_t* AnchoredSlot(std::int32_t placement);
    std::int32_t Anchored(std::int32_t placement) const;

    // The progress bar; all zero (no bar) until one is written.
    const ListViewCellProgress& Progress() const;
    ListViewCellProgress& EditProgress();

private:
    std::unique_ptr<ListViewCellProgress> progress_;
};

using ListViewSubItem = ListViewCell;

} // namespace ks
