#include "gui/listview/ListViewCellEditor.h"

namespace ks {

std::int32_t ListCellEditor::WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool ends = message == WM_KILLFOCUS || (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE));
    const std::uint32_t edit = host_.EditSerial();
    // the box itself and the caller's handlers first
    const std::int32_t result = TextEditBox::WindowProc(first, message, wParam, lParam);
    // a handler that ended this edit, or began another one, has decided already
    if (ends && host_.EditSerial() == edit && host_.IsEditing()) {
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE)
            host_.CancelEdit();
        else
            host_.CommitEdit();
    }
    return result;
}

} // namespace ks
