// Small accessors of items, cells and the selection: counts, captions and data texts, values,
// finding, rectangles, cell colours and fonts, the header background and the buttons' colours
// and face images.
#include "gui/listview/ListView.h"

#include <cmath>

#include "gui/listview/ListViewButtonChoice.h"

namespace ks {
namespace {

LONG Trunc(float value) { return static_cast<LONG>(std::trunc(static_cast<double>(value))); }

} // namespace

// Runs apply on one cell when column is given, or on the item's own cell and then each of its
// sub-item cells when it is not. Only the column path reports failure, when EditCell finds no
// cell. The all-cells path indexes items_ directly, so callers must already have checked that item
// lies in 1..GetItemCount().
template <typename Apply>
bool ListView::ApplyToCells(int item, std::optional<int> column, Apply apply)
{
    if (column) {
        ListViewCell* cell = EditCell(item, *column);
        if (!cell) return false;
        apply(*cell);
        return true;
    }
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    apply(row.cell);
    for (ListViewCell& sub : row.subItems) apply(sub);
    return true;
}

// Appends the 1-based numbers of selected items to list in ascending order without clearing it
// first, and returns how many it added. Entries already in list are kept, so the return value can
// be smaller than list.size().
int ListView::GetSelectedItems(std::vector<std::int32_t>& list) const
{
    int added = 0;
    for (int i = 1; i <= GetItemCount(); ++i) {
        if (items_[static_cast<size_t>(i - 1)].selected) {
            list.push_back(i);
            ++added;
        }
    }
    return added;
}

int ListView::SetRevealOnSelect(std::optional<std::int32_t> value, bool revealNow)
{
    // An absent value turns reveal-on-select on as 1. With revealNow, the currently focused item
    // is scrolled into view straight away.
    look_.revealOnSelect = value.value_or(1);
    if (look_.revealOnSelect != 0 && revealNow) EnsureVisible(tracking_.focusedItem);
    return 1;
}

int ListView::EnsureItemVisible(int item)
{
    if (item < 1 || item > GetItemCount()) return 0;
    EnsureVisible(item);
    return 1;
}

// Items are numbered from 1; an out-of-range item returns 0 and changes nothing.
int ListView::SelectItem(int item, std::int32_t selected)
{
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    const bool wasSelected = row.selected != 0;
    row.selected = selected;
    ListViewTracking& t = tracking_;
    // In single-select mode, selecting a new item first clears the previously focused item, takes
    // it out of the selection list and repaints it. For example, with item 3 selected,
    // SelectItem(5, 1) unselects 3 and then focuses 5.
    if (!look_.multiSelect && selected != 0 && t.previousFocusedItem != item && t.previousFocusedItem >= 1 &&
        t.previousFocusedItem <= GetItemCount()) {
        const int other = t.previousFocusedItem;
        items_[static_cast<size_t>(other - 1)].selected = 0;
        RemoveFromSelection(other);
        if (IsReport()) RepaintRow(other);
        else RepaintIconItem(other);
    }
    if (selected != 0) {
        t.focusedItem = item;
        // The wasSelected check keeps selectedItems free of duplicates when an already selected
        // item is selected again.
        if (!wasSelected) t.selectedItems.push_back(item);
        t.previousFocusedItem = t.anchorItem = t.focusedItem;
    } else {
        // Unselecting in single-select mode leaves nothing focused. In multi-select mode, focus
        // moves to FirstSelectedItem only when the focused item itself was unselected.
        if (!look_.multiSelect) {
            t.focusedItem = t.previousFocusedItem = t.anchorItem = 0;
        } else if (item == t.focusedItem) {
            t.focusedItem = FirstSelectedItem();
            t.previousFocusedItem = t.anchorItem = t.focusedItem;
        }
        if (wasSelected) RemoveFromSelection(item);
    }
    // With reveal-on-select on, EnsureVisible on the focused item replaces the single row or icon
    // repaint.
    if (look_.revealOnSelect) EnsureVisible(t.focusedItem);
    else if (IsReport()) RepaintRow(item);
    else RepaintIconItem(item);
    return 1;
}

std::int32_t ListView::IsItemSelected(int item) const
{
    if (item < 1 || item > GetItemCount()) return 0;
    return items_[static_cast<size_t>(item - 1)].selected;
}

std::int32_t ListView::GetItemValue(int item) const
{
    // Returns -1 for an out-of-range item, so a stored value of -1 cannot be told apart from that
    // failure.
    if (item < 1 || item > GetItemCount()) return -1;
    return items_[static_cast<size_t>(item - 1)].userValue;
}

// The column rule of the caption and data-text accessors: the icon view ignores the column; the
// report view takes column 1 as the item's own cell and 2 ... count as that column's cell.
const ListViewCell* ListView::TextCell(int item, int column) const
{
    if (item < 1 || item > GetItemCount()) return nullptr;
    if (look_.viewMode == kIconView) return &items_[static_cast<size_t>(item - 1)].cell;
    // Any view that is neither icon nor report yields no cell, and so do report columns outside
    // 1..columns_.size().
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return nullptr;
    return FindCell(item, column);
}

std::string ListView::GetCellCaption(int item, int column) const
{
    const ListViewCell* cell = TextCell(item, column);
    return cell ? cell->caption : std::string();
}

std::string ListView::GetCellText(int item, int column) const
{
    const ListViewCell* cell = TextCell(item, column);
    return cell ? cell->DataText() : std::string();
}

int ListView::SetCellText(int item, int column, const std::string& text)
{
    const ListViewCell* cell = TextCell(item, column);
    if (!cell) return 0;
    // TextCell hands back a const pointer, but the cell lives in this list's own items_, so the
    // const is cast away to write its data text.
    const_cast<ListViewCell*>(cell)->SetDataText(text);
    return 1;
}

std::string ListView::GetCellSubText(int item, int column) const
{
    // Works only in report view. Columns outside 2..columns_.size(), or a sub-item that FindCell
    // cannot find, fall back to the item's own cell.
    if (item < 1 || item > GetItemCount() || !IsReport()) return std::string();
    const ListViewCell* cell = column >= 2 && column <= static_cast<int>(columns_.size()) ? FindCell(item, column) : nullptr;
    if (!cell) cell = &items_[static_cast<size_t>(item - 1)].cell;
    return cell->SubText();
}

std::string ListView::GetItemTooltip(int item) const
{
    if (item < 1 || item > GetItemCount()) return std::string();
    return items_[static_cast<size_t>(item - 1)].tooltipText;
}

ByteSet ListView::GetItemImage(int item) const
{
    if (item < 1 || item > GetItemCount()) return {};
    return items_[static_cast<size_t>(item - 1)].cell.Image();
}

int ListView::SetItemValue(int item, std::int32_t value)
{
    if (item < 1 || item > GetItemCount()) return 0;
    items_[static_cast<size_t>(item - 1)].userValue = value;
    return 1;
}

int ListView::FindItem(const std::string& text, int column, std::optional<int> start, bool exact) const
{
    // The search starts at item 1 when start is absent. An empty text or a start outside the item
    // range returns -1 without searching.
    const int first = start.value_or(1);
    if (first < 1 || first > GetItemCount() || text.empty()) return -1;
    if (look_.viewMode != kIconView && !IsReport()) return -1;
    // Sub-item captions are compared only in report view for columns 2 and above. Every other case
    // compares the item's own caption, so icon view ignores column.
    const bool subItem = IsReport() && column >= 2 && column <= static_cast<int>(columns_.size());
    for (int i = first; i <= GetItemCount(); ++i) {
        const ListViewCell* cell = subItem ? FindCell(i, column) : &items_[static_cast<size_t>(i - 1)].cell;
        if (!cell) continue;
        const std::string& caption = cell->caption;
        // A non-exact match is a prefix test: text "ab" matches captions "ab" and "abc" but not
        // "a". The size check makes sure the whole of text fits inside caption.
        const bool match = exact ? caption == text : caption.compare(0, text.size(), text) == 0 && caption.size() >= text.size();
        if (match) return i;
    }
    return -1;
}

RECT ListView::GetItemRect(int item) const
{
    if (item < 1 || item > GetItemCount()) return {0, 0, 0, 0};
    const RectF32& r = items_[static_cast<size_t>(item - 1)].cell.rect;
    // Trunc rounds the float edges toward zero, so x 10.7 and width 5.6 give left 10 and right 16,
    // the truncated 16.3.
    return {Trunc(r.x), Trunc(r.y), Trunc(r.x + r.width), Trunc(r.y + r.height)};
}

RECT ListView::GetCellRect(int item, int column) const
{
    if (item < 1 || item > GetItemCount() || column < 1 || column > GetColumnCount()) return {0, 0, 0, 0};
    const ListViewCell* cell = FindCell(item, column);
    if (!cell) return {0, 0, 0, 0};
    const RectF32& r = cell->rect;
    // Column 1 takes its width from the first column's header width instead of the cell's own rect
    // width.
    const float width = column == 1 ? static_cast<float>(columns_[0].width) : r.width;
    return {Trunc(r.x), Trunc(r.y), Trunc(r.x + width), Trunc(r.y + r.height)};
}

int ListView::SetColumnCellColors(int column, std::optional<std::int32_t> textColor, std::optional<std::int32_t> backColor)
{
    // Only stores the column-wide colours; absent colours leave their current values and nothing
    // is repainted here.
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return 0;
    ListViewColumn& c = columns_[static_cast<size_t>(column - 1)];
    if (textColor) c.cellTextColor = *textColor;
    if (backColor) c.cellBackColor = *backColor;
    return 1;
}

int ListView::SetCellColors(int item, std::optional<int> column, std::optional<std::int32_t> textColor,
                            std::optional<std::int32_t> backColor, std::optional<std::int32_t> backAlpha,
                            std::optional<std::int32_t> subTextColor, bool redraw)
{
    if (!IsReport() || item < 1 || item > GetItemCount()) return 0;
    // An absent column applies the style to the item's own cell and all of its sub-items.
    if (column && (*column < 1 || *column > static_cast<int>(columns_.size()))) return 0;
    const bool done = ApplyToCells(item, column, [&](ListViewCell& cell) {
        ListViewCellStyle style = cell.Style();
        if (textColor) style.textColor = *textColor;
        if (backColor) style.backColor = *backColor;
        if (backAlpha) style.backAlpha = *backAlpha;
        if (subTextColor) style.subTextColor = *subTextColor;
        cell.SetStyle(style);
    });
    if (!done) return 0;
    // When the control cannot be locked, the redraw is skipped but the new colours stay set. A
    // single column repaints just its row, while all columns repaint the whole control.
    if (redraw && TryLockControl()) {
        if (column) RepaintRow(item);
        else PaintWhole();
        UnlockControl();
    }
    return 1;
}

int ListView::SetCellFont(int item, std::optional<int> column, const FontValues& font,
                          std::optional<std::int32_t> textColor, bool redraw)
{
    if (!IsReport()) return 0;
    if (column && (*column < 1 || *column > static_cast<int>(columns_.size()))) return 0;
    if (item < 1 || item > GetItemCount()) return 0;
    const bool done = ApplyToCells(item, column, [&](ListViewCell& cell) {
        ListViewCellStyle style = cell.Style();
        // Each absent font field keeps the cell's current value, so only the fields given change.
        if (font.face) style.fontFace = *font.face;
        if (font.size) style.fontSize = *font.size;
        if (font.style) style.fontStyle = *font.style;
        if (font.glow) style.fontGlow = *font.glow;
        if (font.glowColour) style.fontGlowColor = static_cast<std::int32_t>(*font.glowColour);
        if (textColor) style.textColor = *textColor;
        cell.SetStyle(style);
    });
    if (!done) return 0;
    if (redraw) {
        if (column) RepaintRow(item);
        else PaintWhole();
    }
    return 1;
}

int ListView::SetCellAlpha(std::int32_t alpha, std::optional<std::int32_t> backColor)
{
    look_.cellAlpha = alpha;
    if (backColor) look_.backColor = *backColor;
    // Pushes the stored background colour and alpha to the control and then reapplies its bounds;
    // an absent backColor reuses the last stored one.
    SetControlColors(look_.backColor, look_.cellAlpha);
    SetControlBounds();
    return 1;
}

int ListView::SetHeaderBackground(std::int32_t colour, std::optional<std::int32_t> alpha, bool redraw)
{
    // Only report view has a header; each column's header cell is repainted when redraw is set.
    if (!IsReport()) return 0;
    look_.headerColor = colour;
    if (alpha) look_.headerAlpha = *alpha;
    if (redraw)
        for (int c = 1; c <= static_cast<int>(columns_.size()); ++c) RepaintHeaderCell(c);
    return 1;
}

int ListView::SetCellButtonColors(int column, int item, int button, std::optional<std::int32_t> faceColor,
                                  std::optional<std::int32_t> captionColor,
                                  std::optional<std::int32_t> disabledCaptionColor, bool redraw)
{
    bool every = false;
    int touched = 0;
    // ForChosenButtons picks the buttons and may set every. touched counts the buttons actually
    // edited, so a zero result or an empty pick skips the repaint.
    const int result = ForChosenButtons(column, item, button, every, [&](int, ListViewCell& cell, int b) {
        ListViewCellButton& target = cell.buttons.Edit(b);
        if (faceColor) target.faceColor = *faceColor;
        if (captionColor) target.captionColor = *captionColor;
        if (disabledCaptionColor) target.disabledCaptionColor = *disabledCaptionColor;
        ++touched;
    });
    if (result == 0 || touched == 0 || !redraw || !TryLockControl()) return result;
    // When every is set the whole control is repainted later through RequestRepaint; otherwise
    // only this item's row is repainted.
    if (every) RequestRepaint();
    else RepaintRow(item);
    UnlockControl();
    return result;
}

int ListView::SetCellButtonFaceImages(int column, int item, int button, std::optional<std::int32_t> style,
                                      const std::optional<ByteSet>& normal, const std::optional<ByteSet>& hot,
                                      const std::optional<ByteSet>& pressed, const std::optional<ByteSet>& disabled,
                                      bool redraw)
{
    if (column < 1 || column > GetColumnCount()) return 0;
    // Choosing the face-image style needs a non-empty normal image, or the call returns 0 before
    // any button is touched.
    const bool images = style && *style == kFaceImages;
    if (images && (!normal || normal->empty())) return 0;
    bool every = false;
    int touched = 0;
    const int result = ForChosenButtons(column, item, button, every, [&](int, ListViewCell& cell, int b) {
        ListViewCellButton& target = cell.buttons.Edit(b);
        if (style) target.style = *style;
        if (images) {
            target.faceImages[kFaceNormal] = *normal;
            // Each of the hot, pressed and disabled images that is absent reuses the normal image,
            // so all four faces always hold an image.
            target.faceImages[kFaceHot] = hot ? *hot : *normal;
            target.faceImages[kFacePressed] = pressed ? *pressed : *normal;
            target.faceImages[kFaceDisabled] = disabled ? *disabled : *normal;
        }
        ++touched;
    });
    // The redraw here runs without TryLockControl, unlike the colour setter above.
    if (result == 0 || touched == 0 || !redraw) return result;
    if (every) RequestRepaint();
    else RepaintRow(item);
    return result;
}

} // namespace ks
