/*
 * Holds small Win32 helpers for the window procedure: key state, client origin and cursor
 * positions, window longs mapped from kinds 1 to 7, and parent lookup. It also has the
 * dialog-frame test, the rectangle in the parent, style changes and window text. No state is kept;
 * each call goes straight to the system, and the style helpers read and write through
 * GetWindowLongByKind and SetWindowLongByKind.
 */
#include "gui/window/WindowUtilities.h"

#include <vector>

namespace ks {

namespace {

// The GetWindowLong index of a kind; 0 marks a kind outside 1 to 7.
int LongIndex(int kind)
{
    static const int kIndexes[] = {GWL_EXSTYLE, GWL_HINSTANCE, GWL_ID, GWL_STYLE, GWL_WNDPROC, GWL_HWNDPARENT, -26};
    // Kind 1 maps to entry 0. Any kind outside 1 to 7 gives 0, which the accessors take as a call
    // with no read or write.
    return kind >= 1 && kind <= 7 ? kIndexes[kind - 1] : 0;
}

} // namespace

int IsKeyDown(int virtualKey, int flag)
{
    const SHORT state = flag == 0 ? GetAsyncKeyState(virtualKey) : GetKeyState(virtualKey);
    // Any set bit of the state counts, so with a non-zero flag a toggled key that is up still
    // gives 1.
    return state != 0 ? 1 : 0;
}

WindowPoint ClientOriginOnScreen(HWND window)
{
    // A null window falls back to the focused window; the origin starts at 0,0.
    if (!window) window = GetFocus();
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y};
}

WindowPoint CursorPosInClient(HWND window)
{
    // The null check comes first, so a null window gives screen coordinates rather than the
    // focused window's. Example: cursor 500,400 and origin 100,50 give 400,350.
    const WindowPoint origin = window ? ClientOriginOnScreen(window) : WindowPoint{};
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return {cursor.x - origin.x, cursor.y - origin.y};
}

WindowPoint CursorPosFromOrigin(std::int32_t originX, std::int32_t originY, std::int32_t offsetX, std::int32_t offsetY,
                                std::int32_t packed)
{
    // The packed path ignores the origin. Example: packed 0x0014FFFD gives x -3 (low half
    // sign-extended) and y 20. A point at 0,0 packs to 0 and takes the cursor path.
    if (packed != 0)
        return {static_cast<std::int16_t>(packed & 0xFFFF) - offsetX, (packed >> 16) - offsetY};
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return {cursor.x - originX - offsetX, cursor.y - originY - offsetY};
}

LONG GetWindowLongByKind(HWND window, int kind)
{
    const int index = LongIndex(kind);
    return index != 0 ? GetWindowLongA(window, index) : 0;
}

LONG SetWindowLongByKind(HWND window, LONG value, int kind)
{
    const int index = LongIndex(kind);
    return index != 0 ? SetWindowLongA(window, index, value) : 0;
}

HWND GetParentOrAncestor(HWND window, UINT flags)
{
    return flags == 0 ? GetParent(window) : GetAncestor(window, flags);
}

int HasDialogFrameStyle(HWND window) { return (GetWindowLongByKind(window, kLongStyle) & WS_DLGFRAME) != 0 ? 1 : 0; }

RECT WindowRectInParent(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    if (HWND parent = GetParent(window)) {
        RECT outer{};
        GetWindowRect(parent, &outer);
        OffsetRect(&rect, -outer.left, -outer.top);
    }
    return rect;
}

bool MakeBorderless(HWND window)
{
    static const LONG kFramedStyles[] = {0x06CE0000, 0x06CA0000, 0x16CE0000, 0x16CA0000, 0x06440000, 0x06400000};
    const LONG style = GetWindowLongByKind(window, kLongStyle);
    bool framed = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    // Any minimise or maximise box counts as framed, and the style is replaced whole with
    // kBorderlessStyle.
    for (LONG s : kFramedStyles) framed = framed || style == s;
    if (!framed) return false;
    SetWindowLongByKind(window, kBorderlessStyle, kLongStyle);
    return true;
}

void AddLayeredStyle(HWND window, bool clickThrough)
{
    const LONG exStyle = GetWindowLongByKind(window, kLongExStyle);
    if (clickThrough) {
        if ((exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == 0)
            SetWindowLongByKind(window, exStyle | WS_EX_LAYERED | WS_EX_TRANSPARENT, kLongExStyle);
    } else if ((exStyle & WS_EX_LAYERED) == 0) {
        SetWindowLongByKind(window, exStyle | WS_EX_LAYERED, kLongExStyle);
    }
}

std::string GetWindowTitle(HWND window)
{
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    int length = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    // An empty GetWindowTextA result is retried through WM_GETTEXTLENGTH and WM_GETTEXT, with a
    // buffer sized from that reply.
    if (length <= 0) {
        const auto size = static_cast<std::size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)) + 1;
        buffer.assign(size, '\0');
        length = static_cast<int>(SendMessageA(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data())));
    }
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

void MakeChildWindow(HWND window, HWND parent)
{
    LONG style = GetWindowLongByKind(window, kLongStyle);
    // The style is written before SetParent, so the window is already a child when it is
    // reparented.
    if (style & WS_POPUP) style &= ~(WS_POPUP | WS_CLIPCHILDREN);
    SetWindowLongByKind(window, style | WS_CHILD, kLongStyle);
    SetParent(window, parent);
}

} // namespace ks
