/*
 * Walks the top-level windows from the desktop with FindWindowExA and keeps, in the order found,
 * those created by the calling thread.
 */
#include "gui/window/ThreadWindows.h"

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

} // namespace ks
