// In-place editing of a report cell: the list's editor placed over the cell, and its end.
#include <algorithm>

#include "gui/listview/ListView.h"

namespace ks {
namespace {

constexpr std::int32_t kDefaultEditBack = 0xFFFFFF;
constexpr std::int32_t kOpaque = 255;  // the edit box keeps its background's alpha as its fore colour

} // namespace

bool ListView::IsEditing() const { return edit_.open && cellEditor_ && cellEditor_->HasHandle() != 0; }

int ListView::BeginEdit(const ListViewEditOptions& o)
{
    if (!IsReport() || !ownerWindow_ || GetId() < 1) return 0;
    const int column = o.column.value_or(0) != 0 ? *o.column : tracking_.moveColumn;
    const int item = o.item.value_or(0) != 0 ? *o.item : tracking_.hoverRow;
    if (column < 1 || column > GetColumnCount() || !FindCell(item, column)) return 0;

    CommitEdit();  // the open edit keeps its text
    EnsureVisible(item);
    const RECT r = GetCellRect(item, column);
    const std::string text = FindCell(item, column)->caption;
    const std::int32_t x = r.left - 1, y = r.top, width = GetColumnWidth(column), height = look_.rowHeight;
    const std::int32_t framed = o.framed.value_or(1) != 0 ? 1 : 0;
    const std::int32_t back = o.backColor.value_or(kDefaultEditBack);

    if (!cellEditor_) cellEditor_ = std::make_unique<ListCellEditor>(*this);
    ListCellEditor& editor = *cellEditor_;
    // the frame is fixed when the box is made
    if (editor.GetId() >= 1 && (editor.BorderWidth() > 0) != (framed != 0)) editor.DestroyControl();
    if (editor.GetId() < 1 || !editor.HasHandle()) {
        TextEditBoxOptions e;
        e.container = GetId();
        e.x = x;
        e.y = y;
        e.width = width;
        e.height = height;
        e.text = text;
        e.backColor = back;
        e.foreColor = kOpaque;
        e.framed = framed;
        e.inputMode = kEditFreeText;
        e.textAlign = o.textAlign.value_or(0);
        if (editor.Create(ownerWindow_, e) < 1) return 0;
    } else {
        editor.MoveResizeControl(x, y, width, height, 0, 0);
        editor.BackColor(back, 0);
        editor.ForeColor(kOpaque, 0);
        editor.SetTextAlign(o.textAlign.value_or(0));
        editor.TextProperty(text, false);
        editor.Relayout();
        editor.ControlVisible(1, 0);
    }
    FontValues colour;
    colour.colour = static_cast<std::uint32_t>(o.textColor.value_or(0));
    editor.SetFont(colour);
    // the caller's handlers replace those of an earlier edit
    editor.SetOnKeyDown(o.onKeyDown);
    editor.SetOnLostFocus(o.onLostFocus);

    edit_.item = item;
    edit_.column = column;
    edit_.originalText = text;
    edit_.commitOnScroll = o.commitOnScroll;
    edit_.open = true;
    ++edit_.serial;

    editor.SetFocusedControlSelf(0);
    editor.RequestRepaint();
    return 1;
}

void ListView::KeepEditorOnItsRow()
{
    if (!IsEditing()) return;
    const int item = edit_.item;
    // a row the layout left out of view has no place to follow
    if (item < 1 || item > GetItemCount() || items_[static_cast<size_t>(item - 1)].cell.rect.width <= 0) return;
    const RECT cell = GetCellRect(item, edit_.column);
    const RECT now = cellEditor_->GetLocalBounds();
    if (now.left == cell.left - 1 && now.top == cell.top) return;
    cellEditor_->MoveResizeControl(cell.left - 1, cell.top, std::nullopt, std::nullopt, 0, 0);
}

void ListView::CommitEdit() { CloseEdit(true); }

void ListView::CancelEdit() { CloseEdit(false); }

void ListView::CloseEdit(bool keepText)
{
    if (!IsEditing()) return;
    ListCellEditor& editor = *cellEditor_;
    // closed before anything below can call back into an edit
    edit_.open = false;
    ++edit_.serial;
    const bool hadFocus = editor.IsFocusedControlSelf() != 0;
    const std::string text = editor.TextProperty();
    editor.ControlVisible(0);
    if (keepText && text != edit_.originalText && FindCell(edit_.item, edit_.column)) {
        ListViewCellChanges change;
        change.column = edit_.column;
        change.caption = text;
        change.redraw = true;
        SetCell(edit_.item, change);
    }
    if (hadFocus) SetFocusedControlSelf(0);
    if (ControlOwner* owner = Owner()) owner->RepaintWindow();
}

RectF32 ListView::GetEditRect(std::optional<int> columnArg, std::optional<int> itemArg, bool controlCoordinates) const
{
    if (!IsReport()) return {};
    const int column = columnArg.value_or(0) != 0 ? *columnArg : tracking_.moveColumn;
    const int item = itemArg.value_or(0) != 0 ? *itemArg : tracking_.hoverRow;
    const int count = GetItemCount();
    if (column < 1 || column > GetColumnCount() || item < 1 || item > count) return {};
    // a row the last layout placed has a first cell with a size; the others keep no place
    auto placed = [&](int n) { return n >= 1 && n <= count && items_[static_cast<size_t>(n - 1)].cell.rect.width > 0; };
    RECT r = GetCellRect(item, column);
    std::int32_t y = r.top;
    if (!placed(item)) {
        // reckoned from the nearest placed row above, else below, one row pitch per item
        int found = 0;
        for (int n = item - 1; n >= 1 && found == 0; --n)
            if (placed(n)) found = n;
        for (int n = item + 1; n <= count && found == 0; ++n)
            if (placed(n)) found = n;
        if (found != 0) {
            r = GetCellRect(found, column);
            y = r.top + (item - found) * look_.rowHeight;
        }
    }
    const RECT bounds = GetBounds();
    const std::int32_t dx = controlCoordinates ? 0 : bounds.left, dy = controlCoordinates ? 0 : bounds.top;
    return {static_cast<float>(r.left - 1 + dx), static_cast<float>(y + dy),
            static_cast<float>(std::max(GetColumnWidth(column), 0)), static_cast<float>(look_.rowHeight)};
}

void ListView::EditIndexInserted(std::int32_t& index, int at)
{
    if (index >= at) ++index;
}

void ListView::EditIndexRemoved(std::int32_t& index, int at)
{
    if (index == at) {
        CancelEdit();
        index = 0;
    } else if (index > at) {
        --index;
    }
}

} // namespace ks
