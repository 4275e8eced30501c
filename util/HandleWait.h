// Waiting for a handle while the thread's window messages keep being dispatched.
#pragma once
#include <windows.h>

namespace ks {

// Waits until the handle is signalled, dispatching the thread's window messages whenever any
// wait in its queue: input, posted messages and messages sent from other threads or processes,
// which are answered while the wait lasts. A time-out of 0 (or none) waits without limit. True
// when the handle was signalled; false on a time-out or a failed wait. A wait woken by messages
// again and again lasts at most about twice the time-out.
bool WaitForHandleWithEvents(HANDLE handle, DWORD timeoutMs = 0);

} // namespace ks
