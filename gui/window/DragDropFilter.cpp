/*
 * Resolves the per-window message filter at run time, so systems lacking it just get false, and
 * admits both drop messages.
 */
#include "gui/window/DragDropFilter.h"

namespace ks {

bool AllowDragDropMessages(HWND window)
{
    using FilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    auto filter = user32 ? reinterpret_cast<FilterEx>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")) : nullptr;
    if (!filter || !window) return false;
    constexpr DWORD kAllow = 1;  // MSGFLT_ALLOW
    // Both calls run even when the first fails.
    const bool drop = filter(window, WM_DROPFILES, kAllow, nullptr) != FALSE;
    const bool data = filter(window, 0x49, kAllow, nullptr) != FALSE;  // WM_COPYGLOBALDATA
    return drop && data;
}

} // namespace ks
