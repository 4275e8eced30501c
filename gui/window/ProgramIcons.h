// The program's icons as window creation gives them to a window.
#pragma once
#include <windows.h>

namespace ks {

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

} // namespace ks
