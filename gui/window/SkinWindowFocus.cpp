// The keyboard focus among the window's windowless controls: the window keeps the system focus
// and remembers the focused control, which hears WM_SETFOCUS and WM_KILLFOCUS when it changes.
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

bool SkinWindow::InDisabledContainer(const ControlRecord& control) const
{
    if (control.ContainerId() <= 0) return false;
    const ControlRecord* container = FindControlRecord(GetHandle(), control.ContainerId());
    return container && container->Disabled() != 0;
}

std::int32_t SkinWindow::FocusControl(std::int32_t controlId)
{
    const HWND window = GetHandle();
    const ControlRecord* control = LiveControlRecord(controlId);
    if (!control || control->focusable == 0 || InDisabledContainer(*control)) return 0;

    // Take the system focus back only from a window of this window's own family.
    const HWND focus = GetFocus();
    if (focus && focus != window && GetAncestor(focus, GA_ROOTOWNER) == window) SetFocus(window);

    const std::int32_t old = input_.FocusedControl();
    input_.SetFocusedControl(controlId);
    if (old >= 1 && old != controlId) SendToControlProc(old, window, WM_KILLFOCUS, 0, 0);
    SendToControlProc(controlId, window, WM_SETFOCUS, 0, 0);
    return 1;
}

std::int32_t SkinWindow::GetFocusedControl() { return input_.FocusedControl(); }

std::int32_t SkinWindow::IsFocusedControl(std::int32_t controlId) const
{
    return controlId == input_.FocusedControl() ? 1 : 0;
}

std::int32_t SkinWindow::FocusNextControl()
{
    const HWND window = GetHandle();
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return 0;
    if (const ControlRecord* focused = LiveControlRecord(input_.FocusedControl()); focused && focused->kind == kKindKeepsTab)
        return 0;  // that control keeps the Tab key for itself
    std::int32_t first = 0;
    for (int id = 1; id <= record->ControlCount(); ++id) {
        const ControlRecord* control = record->Control(id);
        if (control->removed || control->focusable == 0 || control->Disabled() != 0 || control->Visible() != 1) continue;
        if (first == 0) first = id;
        if (id > input_.FocusedControl() && !InDisabledContainer(*control)) return FocusControl(id);
    }
    return first >= 1 ? FocusControl(first) : 0;
}

void SkinWindow::ApplyPendingFocus()
{
    if (input_.PendingFocus() == 0) return;
    const std::int32_t pending = input_.PendingFocus();
    input_.SetPendingFocus(0);
    FocusControl(pending);
}

} // namespace ks
