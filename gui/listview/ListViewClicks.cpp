// Presses, releases, double clicks and the right button on the list view, the callbacks they
// call and the setters that store those callbacks. Every callback is called last, after the list
// has finished its own changes, so a callback may change the list.
#include "gui/listview/ListView.h"

#include <windowsx.h>

#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

// Slack for float rounding in the badge hit tests below.
constexpr float kTolerance = 1e-7f;

bool InRect(const RectF32& r, float x, float y)
{
    // Edges count as inside, with the slack: a rect at x 10 with width 20 takes x from 10 through
    // 30.
    return x - r.x >= -kTolerance && x - (r.x + r.width) <= kTolerance && y - r.y >= -kTolerance &&
           y - (r.y + r.height) <= kTolerance;
}

// The badge of an item as a rectangle, when the item has a badge of some size.
std::optional<RectF32> BadgeRect(const ListViewItem& item)
{
    const ListViewItemImages& images = item.Images();
    // A width or height at or below the slack means no badge, so a zero-sized badge is never hit.
    if (images.badgeWidth <= kTolerance || images.badgeHeight <= kTolerance) return std::nullopt;
    // The badge offset is relative to the item's cell rectangle.
    return RectF32{item.cell.rect.x + static_cast<float>(images.badgeOffset.x),
                   item.cell.rect.y + static_cast<float>(images.badgeOffset.y), images.badgeWidth, images.badgeHeight};
}

} // namespace

// Each of these setters stores the routine, null included, and returns 1. A null routine silences
// that callback, since every call site tests it first.
int ListView::SetItemCallback(ListButtonPressCallback routine) { callbacks_.onCellButtonPress = routine; return 1; }
int ListView::SetImageCallback(ListButtonPressCallback routine) { callbacks_.onButtonImagePress = routine; return 1; }
int ListView::SetRowPressCallback(ListRowColumnCallback routine) { callbacks_.onRowPress = routine; return 1; }
int ListView::SetHeaderPressCallback(ListValueCallback routine) { callbacks_.onHeaderPress = routine; return 1; }
int ListView::SetRightUpCallback(ListValueCallback routine) { callbacks_.onRightButtonUp = routine; return 1; }
int ListView::SetRightDownCallback(ListValueCallback routine) { callbacks_.onRightButtonDown = routine; return 1; }
int ListView::SetFocusChangeCallback(ListValueCallback routine) { callbacks_.onFocusChange = routine; return 1; }
int ListView::SetDoubleClickCallback(ListRowColumnCallback routine) { callbacks_.onDoubleClick = routine; return 1; }
int ListView::SetBadgeCallback(ListValueCallback routine) { callbacks_.onBadgePress = routine; return 1; }

// Returns 0 outside report view. A non-zero mode sends presses inside an item to the row click
// callback instead of to buttons or selection.
int ListView::SetRowClickMode(std::int32_t value)
{
    if (!IsReport()) return 0;
    look_.rowClickMode = value;
    return 1;
}

int ListView::SetRowClickCallback(ListValueCallback routine)
{
    // Unlike the plain setters, a null routine is refused with 0 here and below, and the previous
    // routine stays.
    if (!IsReport() || !routine) return 0;
    callbacks_.onRowClick = routine;
    return 1;
}

int ListView::SetHoverChangeCallback(ListHoverChangeCallback routine)
{
    if (!routine) return 0;
    callbacks_.onHoverChange = routine;
    return 1;
}

int ListView::SetSpareCallback(ListValueCallback routine)
{
    if (!routine) return 0;
    callbacks_.onSpare = routine;
    return 1;
}

// Returns 0 for a bad column or cell; redraw repaints the whole control.
int ListView::SetCellBackImage(int item, int column, const ByteSet& image, std::int32_t mode, bool redraw)
{
    if (column < 1 || column > GetColumnCount()) return 0;
    ListViewCell* cell = EditCell(item, column);
    if (!cell) return 0;
    cell->SetBackImage(image, mode);
    if (redraw) PaintWhole();
    return 1;
}

void ListView::ClearPressedCell()
{
    ListViewCellRef& pressed = tracking_.pressedCell;
    // A record with no button is left as it is; otherwise the button loses both pressed looks and
    // the record resets to all zero.
    if (pressed.button < 1) return;
    if (ListViewCellButton* b = ButtonAt(pressed.item, pressed.column, pressed.button)) b->pressed = b->imagePressed = 0;
    pressed = {};
}

void ListView::OnLeftPress(WPARAM keys, LPARAM point)
{
    ListViewTracking& t = tracking_;
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    t.pressColumn = ColumnAtPoint(x, y);
    t.leftButtonHeld = 1;
    t.pointerRow = RowAtPoint(x, y, &t.dividerColumn);
    // the owner keeps sending the mouse here until the release
    SetCaptureControl(ownerWindow_, GetId());
    // When the lock is busy, the press ends here with capture and tracking already set, so the
    // release still clears them.
    if (!TryLockControl()) return;
    // Unlocks the control on every return below.
    struct Release {
        ListView* list;
        ~Release() { list->UnlockControl(); }
    } release{this};

    const int row = t.pointerRow;
    // Row -2 starts a divider drag only when columns are resizable; otherwise such a press goes on
    // down the item path. Row -1 only reports a header press.
    if (IsReport() && row == -2 && look_.columnResizable) {
        StartDividerDrag(x);
        return;
    }
    if (IsReport() && row == -1) {
        if (callbacks_.onHeaderPress) callbacks_.onHeaderPress(WindowValue(), GetId(), ColumnAtPoint(x, y));
        return;
    }
    if (IsReport()) t.hotColumn = ColumnAtPoint(x, y);
    if (ScrollBarPartAt(x, y) >= 0) return;  // the bar serves its own press

    std::int32_t column = 0, button = 0;
    // The button image is tested first, and the button proper is sought only when the image was
    // not hit, so an image inside a button wins.
    const std::int32_t onImage = HitButtonImage(row, column, button, x, y);
    if (onImage != 1) button = HitCellButton(row, x, y, column);
    t.hitCell = {row, column, button, onImage};
    ListViewCellButton* b = button >= 1 ? ButtonAt(row, column, button) : nullptr;

    // Row click mode takes the press before buttons and selection. It sets a hand cursor unless a
    // non-zero-style button is under the pointer, then calls the row callback and changes neither
    // button nor selection.
    if (look_.rowClickMode && PointInItem(row, x, y)) {
        if (!b || b->style == 0) SetCursor(HandCursor());
        if (callbacks_.onRowClick) callbacks_.onRowClick(WindowValue(), GetId(), row);
        return;
    }
    if (b)
        PressCellButton(*b, t.hitCell);
    else
        PressRow(keys, point);
}

void ListView::StartDividerDrag(int x)
{
    ListViewTracking& t = tracking_;
    // The start width is 0 when the divider column is out of range.
    const int column = t.dividerColumn;
    t.dragStartX = x;
    t.dragStartWidth =
        column >= 1 && column <= static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column - 1)].width : 0;
    t.columnDragging = 1;
    SetCursor(SizeWeCursor());
}

void ListView::PressCellButton(ListViewCellButton& b, const ListViewCellRef hit)
{
    const std::int32_t window = WindowValue(), id = GetId();
    // Only enabled buttons of style 0 get the hand cursor.
    if (b.disabled == 0 && b.style == 0) SetCursor(HandCursor());
    if (hit.onImage == 1) {
        tracking_.pressedCell = hit;
        b.imagePressed = 1;
        // The pressed look is set even on a disabled image. Whether to call is decided from the
        // image's own disabled state, and the call comes last so the callback sees the repainted
        // row.
        const bool call = callbacks_.onButtonImagePress && b.imageDisabled == 0;
        RepaintRowLook(hit.item, true);
        if (call) callbacks_.onButtonImagePress(window, id, hit.item, hit.column, hit.button);
    } else {
        // A press on the button proper is stored with onImage 0, so the release takes the button
        // path.
        tracking_.pressedCell = {hit.item, hit.column, hit.button, 0};
        b.pressed = 1;
        const bool call = callbacks_.onCellButtonPress && b.disabled == 0;
        RepaintRowLook(hit.item, true);
        if (call) callbacks_.onCellButtonPress(window, id, hit.item, hit.column, hit.button);
    }
}

void ListView::PressRow(WPARAM keys, LPARAM point)
{
    ListViewTracking& t = tracking_;
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    const int row = t.pointerRow;
    const std::int32_t window = WindowValue(), id = GetId();
    // Selection runs first, so the badge test below uses the item focused after this press, not
    // necessarily the row under the pointer.
    ClickSelect(static_cast<std::int32_t>(keys), static_cast<std::int32_t>(point));
    const int focused = t.focusedItem;
    bool markPressed = false;
    if (focused >= 1 && focused <= GetItemCount()) {
        ListViewItem& item = items_[static_cast<size_t>(focused - 1)];
        if (const std::optional<RectF32> mark = BadgeRect(item);
            mark && InRect(*mark, static_cast<float>(ToControlX(x)), static_cast<float>(ToControlY(y)))) {
            // Badge state 2 marks the badge pressed; a release over it sets 1.
            item.EditImages().badgeState = 2;
            RepaintIconItem(focused);
            markPressed = true;
        }
    }
    // The focus change is measured against the focus left by the previous press, and that value is
    // updated before any callback runs.
    const bool focusChanged = focused != t.previousFocusedItem;
    t.previousFocusedItem = focused;
    const int pressColumn = t.pressColumn;
    // Callbacks run in this order: badge, row press (only for item rows 1 and up), then focus
    // change.
    if (markPressed && callbacks_.onBadgePress) callbacks_.onBadgePress(window, id, focused);
    if (row >= 1 && callbacks_.onRowPress) callbacks_.onRowPress(window, id, row, pressColumn);
    if (focusChanged && callbacks_.onFocusChange) callbacks_.onFocusChange(window, id, focused);
}

void ListView::OnLeftRelease(int x, int y)
{
    ListViewTracking& t = tracking_;
    // Capture and drag state end on every release, including one that finishes a divider drag.
    ClearCaptureControl(ownerWindow_);
    t.pressColumn = ColumnAtPoint(x, y);
    t.leftButtonHeld = 0;
    t.columnDragging = 0;
    const int row = t.pointerRow, count = GetItemCount();
    // Icon views with a press look repaint the item that was pressed.
    if (!IsReport() && look_.pressLook && row >= 1 && row <= count) RepaintIconItem(row);
    if (row >= 1 && row <= count) {
        ListViewItem& item = items_[static_cast<size_t>(row - 1)];
        if (const std::optional<RectF32> mark = BadgeRect(item);
            mark && InRect(*mark, static_cast<float>(ToControlX(x)), static_cast<float>(ToControlY(y)))) {
            // Row is the one recorded at press time. In report view no repaint follows here.
            item.EditImages().badgeState = 1;
            if (!IsReport()) RepaintIconItem(row);
        }
    }
    ListViewCellRef& pressed = t.pressedCell;
    if (pressed.onImage > 0) {
        // the button image keeps its pressed look until the pointer leaves the list
        if (ListViewCellButton* b = ButtonAt(pressed.item, pressed.column, pressed.button)) {
            b->imagePressed = 1;
            b->hot = b->pressed = 0;
        }
        // Only onImage is cleared; item, column and button stay, so ClearPressedCell can later
        // reset the image's look.
        pressed.onImage = 0;
        RequestRepaint();
    } else if (pressed.button >= 1) {
        // A pressed button proper loses its pressed look at once.
        ClearPressedCell();
        RequestRepaint();
    }
}

void ListView::OnDoubleClick(int x, int y)
{
    // Double clicks on a scroll bar are ignored. Any other row, header codes included, is passed
    // on as RowAtPoint gives it.
    if (ScrollBarPartAt(x, y) >= 0) return;
    const int row = RowAtPoint(x, y);
    if (callbacks_.onDoubleClick) callbacks_.onDoubleClick(WindowValue(), GetId(), row, ColumnAtPoint(x, y));
}

} // namespace ks
