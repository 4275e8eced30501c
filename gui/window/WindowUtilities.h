// Small routines of the window procedure and its neighbours: key state, cursor positions
// relative to a window, window longs by kind, parent or ancestor, the dialog-frame test, and the
// style changes of attaching and binding windows.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>

namespace ks {

// A point in 32-bit signed coordinates.
struct WindowPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const WindowPoint&) const = default;
};

// 1 when the key is down (or was pressed since the last query): GetAsyncKeyState with flag 0,
// GetKeyState (which also reports a toggled key) with any other flag.
int IsKeyDown(int virtualKey, int flag = 0);

// The screen position of the window's client origin; the focused window when window is 0.
WindowPoint ClientOriginOnScreen(HWND window);
// The cursor in the window's client coordinates; on the screen when window is 0.
WindowPoint CursorPosInClient(HWND window);
// With a packed mouse lParam: its sign-extended halves minus the offsets. Without (0): the
// cursor's screen position minus the origin and the offsets.
WindowPoint CursorPosFromOrigin(std::int32_t originX = 0, std::int32_t originY = 0, std::int32_t offsetX = 0,
                                std::int32_t offsetY = 0, std::int32_t packed = 0);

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

// GetParent with flags 0, else GetAncestor(window, flags).
HWND GetParentOrAncestor(HWND window, UINT flags = 0);

// 1 when the style has WS_DLGFRAME (WS_CAPTION includes it).
int HasDialogFrameStyle(HWND window);

// The window rectangle shifted by the left and top of its parent's window rectangle (the plain
// window rectangle without a parent).
RECT WindowRectInParent(HWND window);

// The style every framed form loses when it becomes a borderless skinned window.
constexpr LONG kBorderlessStyle = 0x06020000;  // WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX
// Gives the window kBorderlessStyle when its style is one of the six framed form styles or has a
// minimise or maximise box; other windows are left alone. true when the style was changed.
bool MakeBorderless(HWND window);

// Adds WS_EX_LAYERED; with clickThrough also WS_EX_TRANSPARENT, unless the extended style already
// has either of the two.
void AddLayeredStyle(HWND window, bool clickThrough);

// The window's text: GetWindowTextA, or WM_GETTEXT when that gives an empty text.
std::string GetWindowTitle(HWND window);

// Makes the window a child of parent: a popup loses WS_POPUP and WS_CLIPCHILDREN, every window
// gains WS_CHILD, then SetParent.
void MakeChildWindow(HWND window, HWND parent);

} // namespace ks
