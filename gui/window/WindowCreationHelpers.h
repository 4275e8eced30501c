// Helpers of window creation: the calling thread's top-level windows, the program's icons, and
// the message filter that lets dropped files reach a window of a process with higher rights.
#pragma once
#include <windows.h>
#include <vector>

namespace ks {

// Appends every top-level window of the calling thread; returns how many were appended.
int ListThreadTopWindows(std::vector<HWND>& out);

// The 16- and 32-pixel icons of a module's icon group 129, or failing that its group
// "DEFAULT_ICON" (module 0: the program's own). Owns them: the destructor destroys them.
class ProgramIcons {
public:
    ProgramIcons() = default;
    ~ProgramIcons() { Release(); }
    ProgramIcons(const ProgramIcons&) = delete;
    ProgramIcons& operator=(const ProgramIcons&) = delete;

    // Releases what was held, then loads both sizes; a size the group lacks stays 0.
    void Load(HMODULE module = nullptr);
    void Release();
    HICON Small() const { return small_; }
    HICON Big() const { return big_; }

private:
    HICON small_ = nullptr;
    HICON big_ = nullptr;
};

// Lets WM_DROPFILES and the drop's data message (0x49) through the user-interface privilege
// filter of this window only (ChangeWindowMessageFilterEx, looked up at run time). true when the
// system offers the filter and took both messages; false where it is missing (nothing to do there).
bool AllowDragDropMessages(HWND window);

} // namespace ks
