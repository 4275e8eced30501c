// ListViewItem: one row of the report view or one icon of the icon view: its first cell, the
// cells of the further columns (sub-items) and what belongs to the item only (state, user value,
// tooltip text, the icon view's images and badge).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/listview/ListViewCell.h"
#include "gui/listview/SparseValue.h"

namespace ks {

// The icon view's extra images of an item and its badge (a small clickable image).
struct ListViewItemImages {
    std::vector<std::uint8_t> hoverImage;    // instead of image while hovered and not selected
    std::vector<std::uint8_t> pressedImage;  // instead of image while pressed
    std::vector<std::uint8_t> badgeImage, badgeHotImage, badgePressedImage;
    POINT badgeOffset{0, 0};                  // relative to the top-left corner of the item's rect
    std::int32_t badgeUnderCaption = 0;       // 1: the badge is drawn under the caption, not over it
    std::int32_t badgeState = 0;              // 0 normal, 1 hover, 2 pressed
    float badgeWidth = 0, badgeHeight = 0;     // size of the badge image
};

// The badge's size: that of the first badge image that has one, in the order normal, hover,
// pressed (0 x 0 when none decodes).
void MeasureBadge(ListViewItemImages& images);

struct ListViewItem {
    ListViewItem() = default;
    ListViewItem(const ListViewItem& other);
    ListViewItem& operator=(const ListViewItem& other);
    ListViewItem(ListViewItem&&) noexcept = default;
    ListViewItem& operator=(ListViewItem&&) noexcept = default;

    ListViewCell cell;                       // the first cell; cell.rect is the item's rectangle
    std::int32_t userValue = 0;
    SparseValue<std::string> tooltipText;    // text of the tooltip tool whose id is the item's index
    std::int32_t hover = 0;
    std::int32_t selected = 0;
    std::int32_t pressed = 0;
    RECT bounds{0, 0, 0, 0};                 // painted bounds, written by the row painter
    std::vector<ListViewSubItem> subItems;   // report view: columns 2 ... n

    // The icon view's images and badge; empty (all zero) until one is written.
    const ListViewItemImages& Images() const;
    ListViewItemImages& EditImages();

private:
    std::unique_ptr<ListViewItemImages> images_;
};

} // namespace ks
