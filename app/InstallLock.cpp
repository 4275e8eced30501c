#include "app/InstallLock.h"

namespace app {

InstallLock::InstallLock()
{
    mutex_ = CreateMutexA(nullptr, FALSE, kInstallMutexName);
    if (!mutex_) {
        error_ = GetLastError();
        return;
    }
    // A mutex is owned by its thread and taken again by it: another install of this thread is
    // the caller's to refuse. WAIT_ABANDONED: the install that held it ended without giving it
    // back (the process was ended), so nothing runs any more.
    const DWORD result = WaitForSingleObject(mutex_, 0);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

InstallLock::~InstallLock()
{
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
}

} // namespace app
