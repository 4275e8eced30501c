/*
 * Finds the calling thread's top-level windows, loads the program's small and big icons from an
 * icon group resource, and opens a window's privilege filter to file drops. ProgramIcons::Load
 * releases any held icons first, then picks each size's best entry from the same group.
 */
#include "gui/window/WindowCreationHelpers.h"

namespace ks {

int ListThreadTopWindows(std::vector<HWND>& out)
{
    const DWORD thread = GetCurrentThreadId();
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, nullptr, nullptr); w; w = FindWindowExA(nullptr, w, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) != thread) continue;
        out.push_back(w);
        ++count;
    }
    return count;
}

namespace {

// The icon of the group's entry closest to size, made at its own size; 0 when missing.
HICON IconFromGroup(HMODULE module, const BYTE* group, int size)
{
    // The id of the directory entry that best matches size x size, which is then looked up as an
    // RT_ICON resource.
    const int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group), TRUE, size, size, 0);
    if (id == 0) return nullptr;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
    if (!resource) return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    auto* bits = static_cast<PBYTE>(LockResource(loaded));
    if (!bits) return nullptr;
    // 0x30000 is the icon format version the call expects; the two zero sizes keep the entry's own
    // size.
    return CreateIconFromResourceEx(bits, SizeofResource(module, resource), TRUE, 0x30000, 0, 0, 0);
}

} // namespace

void ProgramIcons::Load(HMODULE module)
{
    Release();
    if (!module) module = GetModuleHandleA(nullptr);
    // Group 129 is tried first, and the named group only when it is absent.
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(129), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (!group) group = FindResourceA(module, "DEFAULT_ICON", MAKEINTRESOURCEA(14));
    if (!group) return;
    const auto* bits = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    if (!bits) return;
    small_ = IconFromGroup(module, bits, 16);
    big_ = IconFromGroup(module, bits, 32);
}

void ProgramIcons::Release()
{
    if (small_) DestroyIcon(small_);
    if (big_) DestroyIcon(big_);
    small_ = big_ = nullptr;
}

bool AllowDragDropMessages(HWND window)
{
    using FilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    // Looked up at run time, so the program still loads where user32 lacks the function.
    auto filter = user32 ? reinterpret_cast<FilterEx>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")) : nullptr;
    // With no filter function or no window, the result is false and nothing is changed.
    if (!filter || !window) return false;
    constexpr DWORD kAllow = 1;  // MSGFLT_ALLOW
    const bool drop = filter(window, WM_DROPFILES, kAllow, nullptr) != FALSE;
    const bool data = filter(window, 0x49, kAllow, nullptr) != FALSE;  // WM_COPYGLOBALDATA
    return drop && data;
}

} // namespace ks
