// One install at a time on the machine: every instance of the program (and every user's) writes
// into the same install folder, so an install holds a named mutex while it runs.
#pragma once
#include <windows.h>

namespace app {

// The mutex's name: in the global name space, seen by every session.
inline constexpr const char* kInstallMutexName = "Global\\DravonetInstallRunning";

class InstallLock {
public:
    // Tries to take the lock without waiting. One that an ended process left behind is taken;
    // one that an install of this process holds is not, whichever thread asks.
    InstallLock();
    // Gives the lock back when it was taken.
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

    // True when this object holds the lock.
    bool Held() const { return held_; }
    // The system error when the mutex could not be made (0 otherwise).
    DWORD Error() const { return error_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
    DWORD error_ = 0;
};

} // namespace app
