// The list view's window procedure and its pointer tracking: which row, column and cell button
// the pointer is over, the hover looks of rows and buttons, the hand cursor and the tooltip. The
// presses and releases are in ListViewClicks.cpp, the divider drag, the wheel and the keys in
// ListViewKeys.cpp.
#include "gui/listview/ListView.h"

#include <windowsx.h>

#include "gui/draw/Graphics.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/SkinLibrary.h"

namespace ks {
namespace {

// Float slack for the hit tests, so a point lying exactly on an edge still counts after float
// rounding.
constexpr float kTolerance = 1e-7f;
// Sent to the list to have its scroll bars arranged again.
constexpr UINT kListArrangeBars = 97531;

// True when (x, y) lies in r with all four edges included. For example, r at x 10 with width 20
// holds both x 10 and x 30.
bool InRect(const RectF32& r, float x, float y)
{
    return x - r.x >= -kTolerance && x - (r.x + r.width) <= kTolerance && y - r.y >= -kTolerance &&
           y - (r.y + r.height) <= kTolerance;
}

} // namespace

std::optional<std::int32_t> ListView::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The signed client coordinates packed in lParam. They are read for every message, but only
    // the mouse cases use them.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_DESTROY: ResetAll(); break;
    case WM_SIZE: OnSize(); break;
    case WM_KEYDOWN: HandleArrowKey(static_cast<std::int32_t>(wParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(x, y); break;
    case WM_LBUTTONDOWN: OnLeftPress(wParam, lParam); break;
    case WM_LBUTTONUP: OnLeftRelease(x, y); break;
    case WM_LBUTTONDBLCLK: OnDoubleClick(x, y); break;
    // Both right-button messages report the row under the pointer to their own callback, along
    // with the owner window value and the control id. Nothing is sent when that callback is unset.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const ListValueCallback routine =
            message == WM_RBUTTONDOWN ? callbacks_.onRightButtonDown : callbacks_.onRightButtonUp;
        const int row = RowAtPoint(x, y);
        if (routine) routine(WindowValue(), GetId(), row);
        break;
    }
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); break;
    // OnMouseLeave clears this flag again.
    case WM_MOUSEHOVER: tracking_.pointerInside = 1; break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case kListArrangeBars: ArrangeScrollBars(); break;
    case kCtlShowChanged:
        // Only a wParam of 1 lays the view out again.
        if (wParam == 1) LayoutView();
        break;
    default: break;
    }
    // the control base's own handling (events, notices, cursors) follows every message
    return std::nullopt;
}

std::int32_t ListView::WindowValue() const
{
    // The owner window handle as the 32-bit value that the callbacks receive.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(ownerWindow_));
}

std::int32_t ListView::ScrollBarPartAt(int x, int y)
{
    // The vertical bar is tested first. The horizontal bar is tested only when the vertical one is
    // hidden or reports no part. Any negative result becomes -1, so callers test for part >= 0.
    std::int32_t part = -1;
    if (viewport_.vScrollShown && vScrollBar_.ControlVisible()) part = vScrollBar_.HitTest(x, y);
    if (part < 0 && viewport_.hScrollShown && hScrollBar_.ControlVisible()) part = hScrollBar_.HitTest(x, y);
    return part < 0 ? -1 : part;
}

ListViewCellButton* ListView::ButtonAt(int item, int column, int button)
{
    // Null when the cell is missing or has no button with that number. Otherwise it points into
    // the cell's button set, so callers can change the button in place.
    ListViewCell* cell = EditCell(item, column);
    if (!cell || !cell->buttons.Contains(button)) return nullptr;
    return &cell->buttons.Edit(button);
}

void ListView::SetTip(const RECT& r, const std::string& text)
{
    // r is in control coordinates and is shifted by the control's bounds; for example, r.left 5
    // with bounds.left 100 gives 105. The control id keys the tool, so each call replaces the
    // previous tip.
    const RECT bounds = GetBounds();
    const RECT moved{r.left + bounds.left, r.top + bounds.top, r.right + bounds.left, r.bottom + bounds.top};
    const UINT_PTR tool = static_cast<UINT_PTR>(GetId());
    tooltip_.SetToolRect(tool, moved);
    tooltip_.UpdateToolText(tool, text);
}

void ListView::ClearTip()
{
    // An empty rect and empty text take the tip away.
    const UINT_PTR tool = static_cast<UINT_PTR>(GetId());
    tooltip_.SetToolRect(tool, RECT{0, 0, 0, 0});
    tooltip_.UpdateToolText(tool, std::string());
}

void ListView::SetRowTip(int item)
{
    // item is 1-based, and callers check its range. In report view the tip spans only the first
    // column when that column has a positive width; for example, a row 600 wide whose first column
    // is 120 gets a tip 120 wide.
    const ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    const RectF32& r = row.cell.rect;
    float width = r.width;
    if (IsReport() && !columns_.empty() && columns_[0].width > 0) width = static_cast<float>(columns_[0].width);
    const RECT tip{static_cast<LONG>(r.x), static_cast<LONG>(r.y), static_cast<LONG>(r.x + width),
                   static_cast<LONG>(r.y + r.height)};
    SetTip(tip, row.tooltipText);
}

void ListView::RepaintRowLook(int item, bool present)
{
    // Indexes 0, -1 and any other out-of-range value are ignored, so callers may pass a cleared
    // row index.
    if (item < 1 || item > GetItemCount()) return;
    if (IsReport()) {
        Graphics graphics;
        PaintReportRow(item, graphics, false, false, present);
    } else {
        RepaintIconItem(item);
    }
}

void ListView::ClearHotCell(bool redraw)
{
    const ListViewCellRef& hot = tracking_.hotCell;
    // Nothing happens without a hot button or when its item is out of range. tracking_.hotCell
    // itself is left as it is, so callers reset it.
    if (hot.button < 1 || hot.item < 1 || hot.item > GetItemCount()) return;
    if (ListViewCellButton* b = ButtonAt(hot.item, hot.column, hot.button)) {
        b->hot = b->imageHot = 0;
        b->pressed = b->imagePressed = 0;
    }
    if (redraw) RequestRepaint();
}

void ListView::OnMouseMove(int x, int y)
{
    ListViewTracking& t = tracking_;
    // Set before the lock is tried, so GetMouseColumn stays current even when the rest of the move
    // is skipped.
    t.moveColumn = ColumnAtPoint(x, y);
    // When the lock is held elsewhere the move is dropped. Everything below runs under the lock,
    // which is released at the end.
    if (!TryLockControl()) return;
    const int count = GetItemCount();
    const std::int32_t barPart = ScrollBarPartAt(x, y);
    // During a column drag, pointerRow keeps its value. Otherwise RowAtPoint also fills
    // dividerColumn, and a row of -2 is what starts the divider drag below.
    if (!t.columnDragging) t.pointerRow = RowAtPoint(x, y, &t.dividerColumn);
    const int row = t.pointerRow;

    if (!IsReport() && row >= 1 && row <= count) TrackBadgeUnderPointer(row, x, y);
    if (IsReport()) {
        if ((row == -2 && look_.columnResizable) || t.columnDragging)
            DragDivider(x);
        else
            TrackButtonUnderPointer(row, barPart, x, y);
    }
    // Exactly one hover step runs. Over a scroll bar all row hover is dropped. On a new row (never
    // -1) the hover moves there. On the same report row only the hot cell moves.
    if (barPart >= 0)
        LeaveRowsForBar();
    else if (t.hoverRow != row && row != -1)
        MoveHoverToRow(row);
    else if (IsReport() && row >= 1 && row <= count && !t.columnDragging)
        MoveHotCellInRow(row);

    // Without whole-row hover the look follows the column, so the row is repainted each time the
    // column under the pointer changes.
    if (IsReport() && t.hotColumn != t.lastHotColumn && look_.wholeRowHover == 0) {
        RepaintRowLook(t.pointerRow, true);
        t.lastHotColumn = t.hotColumn;
    }
    UnlockControl();
}

void ListView::TrackBadgeUnderPointer(int row, int x, int y)
{
    ListViewItem& item = items_[static_cast<size_t>(row - 1)];
    const ListViewItemImages& images = item.Images();
    // A badge with no measured size is skipped. The pointer is converted to control coordinates
    // before it is tested against the offset badge rect.
    if (images.badgeWidth <= kTolerance || images.badgeHeight <= kTolerance) return;
    const RectF32 mark{item.cell.rect.x + static_cast<float>(images.badgeOffset.x),
                       item.cell.rect.y + static_cast<float>(images.badgeOffset.y), images.badgeWidth, images.badgeHeight};
    const bool inside = InRect(mark, static_cast<float>(ToControlX(x)), static_cast<float>(ToControlY(y)));
    // 1 inside the badge and 0 outside. The item is repainted on every move over it.
    item.EditImages().badgeState = inside ? 1 : 0;
    RepaintRowLook(row, true);
}

void ListView::TrackButtonUnderPointer(int row, std::int32_t barPart, int x, int y)
{
    ListViewTracking& t = tracking_;
    // hitCell records what lies under the pointer now. hotCell, which carries the hover look, is
    // updated later by the hover steps.
    t.hotColumn = ColumnAtPoint(x, y);
    std::int32_t column = 0, button = 0;
    const std::int32_t onImage = HitButtonImage(row, column, button, x, y);
    // A hit on a button's image (1) wins. Otherwise the face test fills in button and column.
    if (onImage != 1) button = HitCellButton(row, x, y, column);
    t.hitCell = {row, column, button, onImage};
    // In row click mode the hand shows over any point of an item.
    if (look_.rowClickMode && PointInItem(row, x, y)) SetCursor(HandCursor());
    if (button >= 1) {
        if (const ListViewCellButton* b = ButtonAt(row, column, button)) {
            // The hand shows only for an enabled button of style 0, and not over a scroll bar
            // part.
            if (b->disabled == 0 && barPart < 0 && b->style == 0) SetCursor(HandCursor());
            // The image tip is set on every move. The face tip is set only when the pointer enters
            // a different button or column.
            if (onImage == 1)
                SetTip(b->imageRect, b->buttonImage.tooltipText);
            else if (button != t.hotCell.button || column != t.hotCell.column)
                SetTip(b->rect, b->tooltipText);
        }
    } else if (t.hotCell.button >= 1) {
        // off a button: the row's own tip again; off the rows the button loses its hover look
        // here (on a row the row steps take it off)
        if (row >= 1 && row <= GetItemCount()) {
            SetRowTip(row);
        } else {
            ClearTip();
            ClearHotCell(false);
            RepaintRowLook(t.hotCell.item, true);
            t.hotCell.button = 0;
        }
    }
}

void ListView::LeaveRowsForBar()
{
    // The hovered row loses its look. All row tracking is then reset, so coming back from the bar
    // counts as entering a new row.
    ListViewTracking& t = tracking_;
    ClearHotCell(false);
    if (t.hoverRow >= 1 && t.hoverRow <= GetItemCount()) {
        items_[static_cast<size_t>(t.hoverRow - 1)].hover = 0;
        RepaintRowLook(t.hoverRow, true);
    }
    t.pointerRow = t.hoverRow = 0;
    t.hotCell = t.hitCell = {};
}

void ListView::MoveHoverToRow(int row)
{
    ListViewTracking& t = tracking_;
    const int count = GetItemCount();
    const int previous = t.hoverRow;
    // The old row is presented at once only when the new row is out of range, since then no later
    // repaint would show it.
    if (previous >= 1 && previous <= count) {
        items_[static_cast<size_t>(previous - 1)].hover = 0;
        ClearHotCell(false);
        // presented at once when no new row's repaint will present it
        RepaintRowLook(previous, row < 1);
    }
    if (row >= 1 && row <= count) {
        SetRowTip(row);
        items_[static_cast<size_t>(row - 1)].hover = 1;
        // A button that is already under the pointer on entry gets its hover look at once, with
        // the image part too when the hit is on the image.
        if (t.hitCell.button >= 1)
            if (ListViewCellButton* b = ButtonAt(row, t.hitCell.column, t.hitCell.button)) {
                b->hot = 1;
                b->imageHot = t.hitCell.onImage > 0 ? 1 : 0;
            }
        RepaintRowLook(row, true);
    } else {
        // Rows out of range, such as 0 or the divider's -2, leave no tip.
        ClearTip();
    }
    t.hoverRow = row;
    // onImage keeps its old value. If it differs from the hit, the next move within this row goes
    // through the image branch of MoveHotCellInRow.
    t.hotCell = {t.hitCell.item, t.hitCell.column, t.hitCell.button, t.hotCell.onImage};
    // Both the new row and the previous one may lie outside 1..count.
    if (callbacks_.onHoverChange) callbacks_.onHoverChange(WindowValue(), GetId(), row, previous);
}

void ListView::MoveHotCellInRow(int row)
{
    ListViewCellRef& hot = tracking_.hotCell;
    const ListViewCellRef& hit = tracking_.hitCell;
    // Entering another button or column clears the old hot button, lights the new one and records
    // the hit as hot.
    if (hot.button != hit.button || hot.column != hit.column) {
        ClearHotCell(false);
        if (hit.button >= 1)
            if (ListViewCellButton* b = ButtonAt(row, hit.column, hit.button)) {
                b->hot = 1;
                b->imageHot = hit.onImage > 0 ? 1 : 0;
            }
        hot = hit;
        RepaintRowLook(row, true);
    } else if (hit.button >= 1 && hot.onImage != hit.onImage) {
        // from the button's face onto its image or back
        if (ListViewCellButton* b = ButtonAt(row, hit.column, hit.button)) b->imageHot = hit.onImage > 0 ? 1 : 0;
        hot.onImage = hit.onImage;
        RepaintRowLook(row, true);
    }
}

void ListView::OnMouseLeave()
{
    ListViewTracking& t = tracking_;
    const int count = GetItemCount();
    // The affected rows are noted before the tracking reset below loses them.
    t.pointerInside = 0;
    t.leftButtonHeld = 0;
    const int hovered = t.hoverRow, hotRow = t.hotCell.button >= 1 ? t.hotCell.item : 0;
    if (hovered >= 1 && hovered <= count) items_[static_cast<size_t>(hovered - 1)].hover = 0;
    ClearHotCell(false);
    const int pressedRow = t.pressedCell.button >= 1 ? t.pressedCell.item : 0;
    if (t.pressedCell.button >= 1) ClearPressedCell();
    t.hoverRow = t.pointerRow = 0;
    t.hotCell = t.hitCell = t.pressedCell = {};
    // every row whose look changed shows its plain look at once
    RepaintRowLook(hovered, true);
    // Each distinct row is repainted once. Row 0, which stands for no row, is ignored by
    // RepaintRowLook.
    if (hotRow != hovered) RepaintRowLook(hotRow, true);
    if (pressedRow != hovered && pressedRow != hotRow) RepaintRowLook(pressedRow, true);
}

} // namespace ks
