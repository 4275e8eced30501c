// ListViewCell: the values one cell of a list view shows. The first cell of a row is the item's
// own (ListViewItem::cell); the cell of column c >= 2 is the item's sub-item c - 1. Geometry is
// in control coordinates: float rectangles {x, y, width, height}.
//
// A list holds many cells, most of which show one short text: the cell keeps its geometry and
// caption in place, shares its look (colours, fonts, button spacing) with the cells that look the
// same, and keeps the parts few cells have (picture, second text, data text, back image, the
// buttons' flow, the progress bar) in one record out of line, made when the first of them is written.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/foundation/FontRecord.h"
#include "gui/listview/ListViewButtonList.h"
#include "gui/listview/ListViewCellProgress.h"
#include "gui/listview/ListViewCellStyle.h"

namespace ks {

// How a cell's buttons flow: along x (a row) or along y (a column of buttons).
enum ListViewButtonDirection : std::int32_t { kButtonsInColumn = 0, kButtonsInRow = 1 };
// Where the group of flowing buttons sits along the flow.
enum ListViewButtonAlign : std::int32_t { kButtonsCentred = 0, kButtonsAtStart = 1, kButtonsAtEnd = 2 };

// The parts of a cell that few cells have; all empty or zero until written.
struct ListViewCellExtras {
    std::vector<std::uint8_t> image;     // drawn before the caption
    std::string subText;                 // second text, drawn in subTextRect
    RectF32 subTextRect;                 // where the second text is drawn (the renderer's)
    std::string dataText;                // stored and returned, never drawn
    std::vector<std::uint8_t> backImage; // set by the cell back-image setter
    std::int32_t backImageMode = 0;
    std::int32_t buttonDirection = kButtonsInColumn;
    std::int32_t buttonAlign = kButtonsCentred;
    // The buttons holding the attached placements 3 to 6 (1-based, 0 = none).
    std::int32_t anchoredButtons[4] = {0, 0, 0, 0};
    std::optional<ListViewCellProgress> progress;
};

struct ListViewCell {
    ListViewCell() = default;
    ListViewCell(const ListViewCell& other);
    ListViewCell& operator=(const ListViewCell& other);
    ListViewCell(ListViewCell&&) noexcept = default;
    ListViewCell& operator=(ListViewCell&&) noexcept = default;

    RectF32 rect;                        // the cell, written by the layouts
    RectF32 captionRect;                 // where the caption is drawn (the renderer's)
    std::string caption;
    ListViewButtonList buttons;

    // The cell's look, all zero until set. Reading is free; EditStyle gives the cell a copy of
    // its own first when the look is shared, SetStyle shares an equal look made just before.
    const ListViewCellStyle& Style() const;
    ListViewCellStyle& EditStyle();
    void SetStyle(const ListViewCellStyle& style);

    // The picture drawn before the caption.
    const std::vector<std::uint8_t>& Image() const { return extras_ ? extras_->image : NoExtras().image; }
    void SetImage(const std::vector<std::uint8_t>& image);
    // The second text and where the renderer drew it.
    const std::string& SubText() const { return extras_ ? extras_->subText : NoExtras().subText; }
    void SetSubText(const std::string& text);
    const RectF32& SubTextRect() const { return extras_ ? extras_->subTextRect : NoExtras().subTextRect; }
    void SetSubTextRect(const RectF32& box);
    // The second text's font (face "" and size 0 until one is set).
    const FontSpec& SubTextFont() const { return Style().subTextFont; }
    void SetSubTextFont(const FontSpec& font);
    const std::string& DataText() const { return extras_ ? extras_->dataText : NoExtras().dataText; }
    void SetDataText(const std::string& text);
    const std::vector<std::uint8_t>& BackImage() const { return extras_ ? extras_->backImage : NoExtras().backImage; }
    std::int32_t BackImageMode() const { return extras_ ? extras_->backImageMode : 0; }
    void SetBackImage(const std::vector<std::uint8_t>& image, std::int32_t mode);
    std::int32_t ButtonDirection() const { return extras_ ? extras_->buttonDirection : kButtonsInColumn; }
    void SetButtonDirection(std::int32_t direction);
    std::int32_t ButtonAlign() const { return extras_ ? extras_->buttonAlign : kButtonsCentred; }
    void SetButtonAlign(std::int32_t align);

    // The button holding an attached placement (3 ... 6); 0 for none or another code.
    std::int32_t Anchored(std::int32_t placement) const;
    // Records button as the holder of an attached placement; another code is ignored.
    void SetAnchored(std::int32_t placement, std::int32_t button);
    void ClearAnchored();

    // The progress bar; all zero (no bar) until one is written.
    const ListViewCellProgress& Progress() const;
    ListViewCellProgress& EditProgress();

private:
    static const ListViewCellExtras& NoExtras();
    ListViewCellExtras& Extras();

    SharedCellStyle style_;
    std::unique_ptr<ListViewCellExtras> extras_;
};

using ListViewSubItem = ListViewCell;

} // namespace ks
