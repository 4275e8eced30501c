// Starting, watching and ending threads. A thread started by StartNativeThread gets a stop
// request (an event) that its routine can watch; ending a thread first asks it to stop and
// waits for it, and ends it by force only when it has not stopped within the time-out.
#pragma once
#include <windows.h>

namespace ks {

// How long KillThread and ForceEndThread wait for a thread to stop by itself.
constexpr DWORD kThreadStopTimeoutMs = 3000;

// Starts routine(parameter) on a new thread; threadId receives its id. The thread handle, or
// nullptr on failure.
HANDLE StartNativeThread(LPTHREAD_START_ROUTINE routine, void* parameter, DWORD* threadId = nullptr);

// For a routine started by StartNativeThread: true once the thread has been asked to stop.
bool ThreadStopRequested();
// The calling thread's stop event (manual reset, signalled on a stop request) for its own waits,
// or nullptr when the thread was not started by StartNativeThread.
HANDLE ThreadStopEvent();
// Asks a thread started by StartNativeThread to stop; false when it has no stop request.
bool RequestThreadStop(HANDLE thread);

// Asks the thread to stop and waits for it up to the time-out; a thread still running then is
// terminated. The handle stays open.
void KillThread(HANDLE thread, DWORD timeoutMs = kThreadStopTimeoutMs);

// 0 no such thread (or the handle cannot be read), 1 ended, 2 still running.
int GetThreadState(HANDLE thread);

// As KillThread (terminating with exit code -1 as the last resort), then closes the handle.
// True when the thread no longer runs; for a handle that names no thread, true and nothing closed.
bool ForceEndThread(HANDLE thread, DWORD timeoutMs = kThreadStopTimeoutMs);

} // namespace ks
