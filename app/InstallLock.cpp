#include "app/InstallLock.h"

#include <atomic>

namespace app {

namespace {

// Whether an install of this process holds the lock: the mutex is taken again by the thread that
// owns it, so the thread's own second install would find it free.
std::atomic<bool> g_heldHere{false};

} // namespace

InstallLock::InstallLock()
{
    mutex_ = CreateMutexA(nullptr, FALSE, kInstallMutexName);
    if (!mutex_) {
        error_ = GetLastError();
        return;
    }
    // WAIT_ABANDONED: the install that held it ended without giving it back (the process was
    // ended), so nothing runs any more.
    const DWORD result = WaitForSingleObject(mutex_, 0);
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) return;
    if (g_heldHere.exchange(true)) {
        // taken a second time by the thread whose install holds it: that install runs still
        ReleaseMutex(mutex_);
        return;
    }
    held_ = true;
}

InstallLock::~InstallLock()
{
    if (held_) {
        g_heldHere = false;
        ReleaseMutex(mutex_);
    }
    if (mutex_) CloseHandle(mutex_);
}

} // namespace app
