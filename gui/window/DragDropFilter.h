// The message filter that lets dropped files reach a window of a process with higher rights.
#pragma once
#include <windows.h>

namespace ks {

// Lets WM_DROPFILES and the drop's data message (0x49) through the user-interface privilege
// filter of this window only (ChangeWindowMessageFilterEx, looked up at run time). true when the
// system offers the filter and took both messages; false where it is missing (nothing to do there).
bool AllowDragDropMessages(HWND window);

} // namespace ks
