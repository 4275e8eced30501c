/*
 * Wraps Win32 calls that look up a window's parent or ancestor, its rectangle relative to its
 * parent, and its text.
 */
#include "gui/window/WindowQueries.h"

#include <vector>

namespace ks {

HWND GetParentOrAncestor(HWND window, UINT flags)
{
    return flags == 0 ? GetParent(window) : GetAncestor(window, flags);
}

RECT WindowRectInParent(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    if (HWND parent = GetParent(window)) {
        RECT outer{};
        GetWindowRect(parent, &outer);
        // The offset uses the parent's window rectangle, not its client area: a window at 110,220
        // in a parent at 100,200 gives 10,20.
        OffsetRect(&rect, -outer.left, -outer.top);
    }
    return rect;
}

std::string GetWindowTitle(HWND window)
{
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    int length = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    // An empty result is retried by sending the text messages directly, with the buffer resized
    // from the WM_GETTEXTLENGTH reply.
    if (length <= 0) {
        const auto size = static_cast<std::size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)) + 1;
        buffer.assign(size, '\0');
        length = static_cast<int>(SendMessageA(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data())));
    }
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

} // namespace ks
