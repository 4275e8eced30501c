// A modal skinned window's run: the windows of the thread it disabled (enabled again once), and
// whether the window closed from inside its own modal loop.
#pragma once
#include <windows.h>

#include <vector>

namespace ks {

class ModalRun {
public:
    bool Modal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }
    std::vector<HWND>& DisabledWindows() { return disabled_; }
    const std::vector<HWND>& DisabledWindows() const { return disabled_; }
    // The disabled windows were enabled again.
    bool WindowsEnabled() const { return windowsEnabled_; }
    void SetWindowsEnabled(bool enabled) { windowsEnabled_ = enabled; }
    bool ClosedFromLoop() const { return closedFromLoop_; }
    void SetClosedFromLoop(bool closed) { closedFromLoop_ = closed; }

private:
    bool modal_ = false;
    std::vector<HWND> disabled_;
    bool windowsEnabled_ = false;
    bool closedFromLoop_ = false;
};

} // namespace ks
