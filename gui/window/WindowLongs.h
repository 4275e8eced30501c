// Window longs read and written by kind.
#pragma once
#include <windows.h>

namespace ks {

// Window-long indexes by kind: 1 extended style, 2 instance, 3 id, 4 style, 5 window procedure,
// 6 owner, 7 the user data.
enum WindowLongKind : int {
    kLongExStyle = 1,
    kLongInstance = 2,
    kLongId = 3,
    kLongStyle = 4,
    kLongWindowProc = 5,
    kLongOwner = 6,
    kLongUserData = 7
};
// GetWindowLongA of the kind's index; 0 for a kind outside 1 to 7 (nothing is read).
LONG GetWindowLongByKind(HWND window, int kind);
// SetWindowLongA of the kind's index; returns the previous value, 0 for a kind outside 1 to 7
// (nothing is written).
LONG SetWindowLongByKind(HWND window, LONG value, int kind);

} // namespace ks
