#include "util/HandleWait.h"

#include "util/MessagePump.h"

namespace ks {

namespace {

// Everything that can wait in the thread's queue: input, posted messages (also those a filtered
// look at the queue left behind), timers, paint, hot keys and messages sent to the thread's
// windows by other threads and processes, which are answered only while the thread looks at its
// queue.
constexpr DWORD kWakeMask = QS_ALLINPUT | QS_ALLPOSTMESSAGE;

} // namespace

bool WaitForHandleWithEvents(HANDLE handle, DWORD timeoutMs)
{
    NestedMessageWait nested; // a WM_QUIT met during the wait goes back to the queue afterwards
    const DWORD wait = timeoutMs == 0 ? INFINITE : timeoutMs;
    const DWORD start = GetTickCount();
    DWORD result;
    do {
        // MWMO_INPUTAVAILABLE: a message already in the queue wakes the wait too, not only one
        // that arrives after the last look at the queue.
        result = MsgWaitForMultipleObjectsEx(1, &handle, wait, kWakeMask, MWMO_INPUTAVAILABLE);
        if (timeoutMs != 0 && GetTickCount() - start >= timeoutMs) result = WAIT_TIMEOUT;
        ProcessPendingMessages();
    } while (result != WAIT_OBJECT_0 && result != WAIT_TIMEOUT && result != WAIT_FAILED);
    return result == WAIT_OBJECT_0;
}

} // namespace ks
