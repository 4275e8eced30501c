// Items and cells: adding, changing and deleting items, clearing the list, setting a cell, and
// keeping every remembered row index on its item when rows come and go.
#include "gui/listview/ListView.h"

#include <algorithm>

#include "gui/listview/ListViewButtonChoice.h"

namespace ks {
namespace {

// The sub-text colour a new item gets when the options give none.
constexpr std::int32_t kSubTextGrey = 0x606060;

// The sub-text font a new item gets when the options give none.
FontSpec DefaultSubTextFont()
{
    FontSpec font;
    font.face = "宋体";
    font.size = 12;
    return font;
}

// Copies face, size, style and glow into the style but not the colour; each caller sets textColor
// on its own.
void TakeCaptionFont(ListViewCellStyle& style, const FontSpec& font)
{
    style.fontFace = font.face;
    style.fontSize = font.size;
    style.fontStyle = font.style;
    style.fontGlow = font.glow;
    style.fontGlowColor = static_cast<std::int32_t>(font.glowColour);
}

// Sizes at or below 1e-7 count as missing, so a zero size from an empty or undecodable image is
// passed over.
bool IsFloatPositive(float value) { return value > 1e-7f; }

// A remembered item index after an item was inserted at index.
void ShiftUp(std::int32_t& row, int index)
{
    // Insert at 3: a remembered 3 becomes 4 and follows its item, while 2 stays 2.
    if (row >= index) ++row;
}

// A remembered item index after item index was removed: 0 when it named that item.
void ShiftDown(std::int32_t& row, int index)
{
    // Delete 3: a remembered 3 becomes 0, 5 becomes 4 and 2 stays 2.
    if (row == index) row = 0;
    else if (row > index) --row;
}

} // namespace

// Tries the normal, then the hot, then the pressed badge image; the pressed one's size is kept
// even when it is 0 x 0.
void MeasureBadge(ListViewItemImages& images)
{
    SizeF32 size = GetImageSizeF(images.badgeImage);
    if (!IsFloatPositive(size.width) || !IsFloatPositive(size.height)) {
        size = GetImageSizeF(images.badgeHotImage);
        if (!IsFloatPositive(size.width) || !IsFloatPositive(size.height)) size = GetImageSizeF(images.badgePressedImage);
    }
    images.badgeWidth = size.width;
    images.badgeHeight = size.height;
}

// Only positive indices move, so 0 (no row) stays 0; the edit's item moves through
// EditIndexInserted, and every selection entry moves too.
void ListView::ShiftRowsForInsert(int index)
{
    ListViewTracking& t = tracking_;
    for (std::int32_t* row : {&t.focusedItem, &t.previousFocusedItem, &t.anchorItem, &t.pointerRow, &t.hoverRow})
        if (*row > 0) ShiftUp(*row, index);
    for (ListViewCellRef* ref : {&t.hotCell, &t.hitCell, &t.pressedCell})
        if (ref->item > 0) ShiftUp(ref->item, index);
    EditIndexInserted(edit_.item, index);
    for (std::int32_t& entry : t.selectedItems) ShiftUp(entry, index);
}

// Runs while the removed item still exists; an edit on that row is cancelled, so its text is
// dropped and its item becomes 0.
void ListView::ShiftRowsForDelete(int index)
{
    ListViewTracking& t = tracking_;
    for (std::int32_t* row : {&t.focusedItem, &t.previousFocusedItem, &t.anchorItem, &t.pointerRow, &t.hoverRow})
        if (*row > 0) ShiftDown(*row, index);
    EditIndexRemoved(edit_.item, index);
    // A reference to the removed item names nothing any more.
    for (ListViewCellRef* ref : {&t.hotCell, &t.hitCell, &t.pressedCell}) {
        // A cell reference to the removed item is reset whole, column included, not only its item.
        if (ref->item == index) *ref = {};
        else if (ref->item > 0) ShiftDown(ref->item, index);
    }
    // Drops the removed index from the selection before the larger entries move down: {2, 5, 7}
    // after deleting 5 becomes {2, 6}.
    RemoveFromSelection(index);
    for (std::int32_t& entry : t.selectedItems)
        if (entry > index) --entry;
}

// Removes every entry equal to item, duplicates included.
void ListView::RemoveFromSelection(int item)
{
    auto& list = tracking_.selectedItems;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Reads the items' own selected flags, not tracking_.selectedItems; 0 when nothing is selected.
int ListView::FirstSelectedItem() const
{
    for (int i = 1; i <= GetItemCount(); ++i)
        if (items_[static_cast<size_t>(i - 1)].selected) return i;
    return 0;
}

// Position -1, the default, appends; 1 ... count inserts before that item; 0, values below -1 and
// values above count return 0. An empty list takes any positive position as an append, so position
// 5 on an empty list gives item 1. Returns the new item's index.
int ListView::AddItem(const ListViewItemOptions& o)
{
    const std::int32_t position = o.position.value_or(-1);
    const int count = GetItemCount();
    if (position == 0 || position < -1 || (count > 0 && position > count)) return 0;

    ListViewItem item;
    ListViewCell& cell = item.cell;
    ListViewCellStyle style;
    FontSpec font;
    // A given font brings its own colour; otherwise the control's font is used, and
    // look_.textColor replaces its colour unless it is -1.
    if (o.font) {
        font = *o.font;
        style.textColor = static_cast<std::int32_t>(font.colour);
    } else {
        font = ResolveControlFont();
        style.textColor = look_.textColor != -1 ? look_.textColor : static_cast<std::int32_t>(font.colour);
    }
    TakeCaptionFont(style, font);
    style.subTextFont = o.subTextFont.value_or(DefaultSubTextFont());
    cell.SetImage(o.image);
    cell.caption = o.caption;
    item.userValue = o.userValue;
    item.tooltipText = o.tooltipText;
    cell.SetDataText(o.dataText);
    // The images block is made only when some icon-view image or a nonzero badge offset is given,
    // so plain items keep none.
    if (!o.hoverImage.empty() || !o.pressedImage.empty() || !o.badgeImage.empty() || !o.badgeHotImage.empty() ||
        !o.badgePressedImage.empty() || o.badgeOffset.x != 0 || o.badgeOffset.y != 0) {
        ListViewItemImages& images = item.EditImages();
        images.hoverImage = o.hoverImage;
        images.pressedImage = o.pressedImage;
        images.badgeImage = o.badgeImage;
        images.badgeHotImage = o.badgeHotImage;
        images.badgePressedImage = o.badgePressedImage;
        images.badgeOffset = o.badgeOffset;
        MeasureBadge(images);
    }
    const std::int32_t subTextColor = o.subTextColor.value_or(kSubTextGrey);
    if (IsReport()) {
        cell.SetSubText(o.subText);
        style.subTextColor = subTextColor;
        style.backColor = o.backColor.value_or(-1);
        style.backAlpha = look_.cellAlpha;
        style.buttonSpacing = 3;
        ListViewCellStyle subStyle;
        subStyle.textColor = style.textColor;
        subStyle.backColor = -1;
        subStyle.backAlpha = look_.cellAlpha;
        TakeCaptionFont(subStyle, font);
        subStyle.subTextColor = subTextColor;
        subStyle.buttonSpacing = 3;
        // One sub-item for each column after the first: 4 columns give 3 sub-items, and no columns
        // give none.
        const size_t further = columns_.empty() ? 0 : columns_.size() - 1;
        item.subItems.resize(further);
        for (ListViewCell& sub : item.subItems) sub.SetStyle(subStyle);
    }
    cell.SetStyle(style);

    RowsReshaped();
    int index;
    // Appending needs no shift, since no remembered index can lie at or beyond the new last index.
    if (position == -1 || count == 0) {
        items_.push_back(std::move(item));
        index = GetItemCount();
    } else {
        // Inserting at position puts the item before the old item there, and then every remembered
        // index from position on moves up by one.
        items_.insert(items_.begin() + (position - 1), std::move(item));
        index = position;
        ShiftRowsForInsert(index);
    }
    // Outside the report view, the tooltip tool whose id is the new index gets empty text.
    if (!IsReport()) tooltip_.UpdateToolText(static_cast<UINT_PTR>(index), std::string());
    if (o.redraw) RequestRepaint();
    return index;
}

// Only the fields present in c change; the style is read, changed and written back as a whole, and
// a font also sets the text colour.
int ListView::SetItem(int item, const ListViewItemChanges& c)
{
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    ListViewCell& cell = row.cell;
    if (c.image) cell.SetImage(*c.image);
    if (c.caption) cell.caption = *c.caption;
    if (c.subText) cell.SetSubText(*c.subText);
    if (c.tooltipText) row.tooltipText = *c.tooltipText;
    if (c.userValue) row.userValue = *c.userValue;
    ListViewCellStyle style = cell.Style();
    if (c.subTextColor) style.subTextColor = *c.subTextColor;
    if (c.font) {
        TakeCaptionFont(style, *c.font);
        style.textColor = static_cast<std::int32_t>(c.font->colour);
    }
    if (c.backColor) style.backColor = *c.backColor;
    if (c.subTextFont) style.subTextFont = *c.subTextFont;
    cell.SetStyle(style);
    if (c.dataText) cell.SetDataText(*c.dataText);
    // Any change to the images resets the badge state and measures the badge again.
    if (c.hoverImage || c.pressedImage || c.badgeImage || c.badgeHotImage || c.badgePressedImage || c.badgeOffset ||
        c.badgeUnderCaption) {
        ListViewItemImages& images = row.EditImages();
        if (c.hoverImage) images.hoverImage = *c.hoverImage;
        if (c.pressedImage) images.pressedImage = *c.pressedImage;
        if (c.badgeImage) images.badgeImage = *c.badgeImage;
        if (c.badgeHotImage) images.badgeHotImage = *c.badgeHotImage;
        if (c.badgePressedImage) images.badgePressedImage = *c.badgePressedImage;
        if (c.badgeOffset) images.badgeOffset = *c.badgeOffset;
        if (c.badgeUnderCaption) images.badgeUnderCaption = *c.badgeUnderCaption;
        images.badgeState = 0;
        MeasureBadge(images);
    } else if (row.Images().badgeState != 0) {
        row.EditImages().badgeState = 0;
    }
    return 1;
}

// Indices shift before the erase, while the removed item is still there; the tool of the old last
// index goes, as the list then holds one item fewer.
int ListView::DeleteItem(int item, bool redraw)
{
    const int count = GetItemCount();
    if (item < 1 || item > count) return 0;
    RowsReshaped();
    ShiftRowsForDelete(item);
    tooltip_.DeleteTool(static_cast<UINT_PTR>(count));
    items_.erase(items_.begin() + (item - 1));
    if (redraw) RequestRepaint();
    return 1;
}

// Cancels the edit, so its text is dropped, then zeroes the viewport and every remembered row and
// cell before emptying the items and moving the scroll bar to position 1.
int ListView::ClearItems(bool redraw)
{
    CancelEdit();
    viewport_.firstVisibleItem = viewport_.lastVisibleItem = 0;
    ListViewTracking& t = tracking_;
    t.focusedItem = t.previousFocusedItem = t.anchorItem = t.pointerRow = t.hoverRow = 0;
    t.hotCell = t.hitCell = t.pressedCell = ListViewCellRef{};
    t.selectedItems.clear();
    RowsReshaped();
    items_.clear();
    vScrollBar_.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
    vScrollBar_.Position(1);
    if (redraw) RequestRepaint();
    return 1;
}

int ListView::SetCell(int item, const ListViewCellChanges& c)
{
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    // The icon view changes only the first cell: column and textColor are ignored, as is subText.
    if (look_.viewMode == kIconView) {
        if (c.caption) row.cell.caption = *c.caption;
        if (c.image) row.cell.SetImage(*c.image);
        if (c.dataText) row.cell.SetDataText(*c.dataText);
        if (c.subTextFont) row.cell.SetSubTextFont(*c.subTextFont);
        if (c.redraw) RepaintIconItem(item);
        return 1;
    }
    // Column defaults to 1; a column above the column count, or one that EditCell cannot give,
    // returns 0. textColor is applied only to columns after the first.
    const int column = c.column.value_or(1);
    ListViewCell* cell = &row.cell;
    if (column > 1) {
        if (column > static_cast<int>(columns_.size())) return 0;
        cell = EditCell(item, column);
        if (!cell) return 0;
        if (c.textColor) cell->EditStyle().textColor = *c.textColor;
    }
    if (c.caption) cell->caption = *c.caption;
    if (c.image) cell->SetImage(*c.image);
    if (c.subText) cell->SetSubText(*c.subText);
    if (c.dataText) cell->SetDataText(*c.dataText);
    if (c.subTextFont) cell->SetSubTextFont(*c.subTextFont);
    if (c.redraw) RepaintRow(item);
    return 1;
}

// Hidden defaults to 1; the result of ForChosenButtons is returned either way. A repaint happens
// only when some button was set, redraw is asked and the lock is taken: the whole control when
// every is set, else only the row.
int ListView::SetCellButtonHidden(int column, int item, int button, std::optional<std::int32_t> hidden, bool redraw)
{
    const std::int32_t value = hidden.value_or(1);
    bool every = false;
    int touched = 0;
    const int result = ForChosenButtons(column, item, button, every, [&](int, ListViewCell& cell, int b) {
        cell.buttons.Edit(b).hidden = value;
        ++touched;
    });
    if (result == 0 || touched == 0 || !redraw || !TryLockControl()) return result;
    if (every) PaintWhole();
    else RepaintRow(item);
    UnlockControl();
    return result;
}

// Underline defaults to 1; nothing is repainted here.
int ListView::SetCellButtonUnderline(int column, int item, int button, std::optional<std::int32_t> underlineOnHover)
{
    const std::int32_t value = underlineOnHover.value_or(1);
    bool every = false;
    return ForChosenButtons(column, item, button, every,
                            [&](int, ListViewCell& cell, int b) { cell.buttons.Edit(b).underlineOnHover = value; });
}

} // namespace ks
