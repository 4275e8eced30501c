// The small property methods of a skinned window: handlers the window procedure calls, the
// caption and background options, the drag and size flags, state queries, the mouse position,
// style bits, a scan of every control record and the solid-brush mode.
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

std::int32_t SkinWindow::SetCaptionOption(std::optional<std::int32_t> mode, std::int32_t repaint)
{
    background_.SetPlacement(mode.value_or(0));
    // An absent mode resets the placement to 0. With repaint 0 the caller gets the placement the
    // background now holds; otherwise the window is repainted and 1 is returned.
    if (repaint == 0) return background_.Placement();
    FirstPaintAfterShow(1);
    return 1;
}

void SkinWindow::SetBackgroundImageOffset(std::int32_t x, std::int32_t y)
{
    background_.SetImageOffset(x, y);
}

std::int32_t SkinWindow::Draggable(std::optional<std::int32_t> value)
{
    // With no value this only reads the flag; any nonzero value turns dragging on.
    if (value) frame_.SetDraggable(*value != 0);
    return frame_.Draggable();
}

std::int32_t SkinWindow::CaptionDoubleClickHeight(std::int32_t value)
{
    // Zero means query only, so this method can never set the height to 0.
    if (value != 0) caption_.SetDoubleClickHeight(value);
    return caption_.DoubleClickHeight();
}

RECT SkinWindow::GetClientInsetRect() const
{
    RECT client{};
    GetClientRect(GetHandle(), &client);
    const std::int32_t b = border_.Width();
    // Shrinks the client area by the border width on every side; a 200x100 client with border 4
    // gives {4, 4, 196, 96}.
    return RECT{b, b, client.right - b, client.bottom - b};
}

POINT SkinWindow::MouseInWindow() const
{
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    RECT r{};
    GetWindowRect(GetHandle(), &r);
    // The screen cursor position is made relative to the window's outer top-left corner, not its
    // client area.
    return POINT{cursor.x - r.left, cursor.y - r.top};
}

std::int32_t SkinWindow::ChangeStyleBits(HWND window, std::int32_t index, LONG clear, LONG set, UINT extraFlags)
{
    const LONG old = GetWindowLongA(window, index);
    const LONG now = (old & ~clear) | set;
    // When the bits are already as asked, nothing is written and 0 is returned. For example, old
    // 0x30, clear 0x10 and set 0x20 give 0x20, which differs from the old value, so it is written.
    if (now == old) return 0;
    SetWindowLongA(window, index, now);
    // The extra flags join a position call that neither moves, sizes, reorders nor activates the
    // window; with 0 no call is made.
    if (extraFlags != 0)
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | extraFlags);
    return 1;
}

std::int32_t SkinWindow::FindControlRecordScan(std::vector<std::int32_t>& ids, std::vector<std::int32_t>& containers,
                                               std::vector<RECT>& bounds)
{
    WindowRegistry& registry = GetWindowRegistry();
    // Records and their controls are numbered from 1, so both loops run to Count inclusive.
    // Results are appended without clearing the vectors, and the three vectors stay index-aligned.
    for (int index = 1; index <= registry.Count(); ++index) {
        const WindowRecord* record = registry.At(index);
        for (int id = 1; id <= record->ControlCount(); ++id) {
            const ControlRecord* control = record->Control(id);
            ids.push_back(control->Id());
            containers.push_back(control->ContainerId());
            bounds.push_back(control->Bounds());
        }
    }
    // This counts the window records scanned, not the controls appended.
    return registry.Count();
}

std::int32_t SkinWindow::SolidBrushMode(HWND window, std::int32_t value, std::optional<std::int32_t> repaint)
{
    // A null handle means this window; -1 reports that no record exists for the handle.
    WindowRecord* record = FindWindowRecord(window ? window : GetHandle());
    if (!record) return -1;
    // Value 0 only reads the mode, so it cannot be set to 0. When repaint is omitted, it defaults
    // to repainting.
    if (value == 0) return record->solidBrushMode;
    record->solidBrushMode = value;
    if (repaint.value_or(1) == 1) FirstPaintAfterShow(1);
    return value;
}

} // namespace ks
