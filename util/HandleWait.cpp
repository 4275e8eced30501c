#include "util/HandleWait.h"

#include "util/MessagePump.h"

namespace ks {

namespace {

// Every input kind but QS_SENDMESSAGE and QS_ALLPOSTMESSAGE.
constexpr DWORD kWakeMask = 0x4BF;

} // namespace

bool WaitForHandleWithEvents(HANDLE handle, DWORD timeoutMs)
{
    NestedMessageWait nested; // a WM_QUIT met during the wait goes back to the queue afterwards
    const DWORD wait = timeoutMs == 0 ? INFINITE : timeoutMs;
    const DWORD start = GetTickCount();
    DWORD result;
    do {
        result = MsgWaitForMultipleObjects(1, &handle, FALSE, wait, kWakeMask);
        if (timeoutMs != 0 && GetTickCount() - start >= timeoutMs) result = WAIT_TIMEOUT;
        ProcessPendingMessages();
    } while (result != WAIT_OBJECT_0 && result != WAIT_TIMEOUT && result != WAIT_FAILED);
    return result == WAIT_OBJECT_0;
}

} // namespace ks
