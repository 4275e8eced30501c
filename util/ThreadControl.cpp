#include "util/ThreadControl.h"

#include <map>
#include <memory>
#include <mutex>

namespace ks {

namespace {

// How long to wait for a terminated thread to be gone.
constexpr DWORD kTerminateWaitMs = 5000;

struct ThreadControl {
    LPTHREAD_START_ROUTINE routine = nullptr;
    void* parameter = nullptr;
    HANDLE stopEvent = nullptr;
    // The control's own handle to its thread. It keeps the thread object, and with it the
    // thread's id, from being freed while the control exists: the id of a control's entry can
    // therefore never name another thread.
    HANDLE thread = nullptr;

    ~ThreadControl()
    {
        if (stopEvent) CloseHandle(stopEvent);
        if (thread) CloseHandle(thread);
    }
};

// The controls of the threads started here, by thread id. An entry is removed by its own thread
// when the routine returns; the entry of a thread that ended otherwise (terminated) is removed
// by the next look-up or start. Both live to the very end of the process (never destroyed),
// since a thread may still finish while the process exits.
std::mutex& ControlsLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<DWORD, std::unique_ptr<ThreadControl>>& Controls()
{
    static auto* controls = new std::map<DWORD, std::unique_ptr<ThreadControl>>;
    return *controls;
}

thread_local ThreadControl* t_control = nullptr;

// Removes the controls of threads that have ended without removing their own (terminated).
// Called with the lock held.
void ForgetEndedThreads()
{
    auto& controls = Controls();
    for (auto it = controls.begin(); it != controls.end();) {
        if (WaitForSingleObject(it->second->thread, 0) == WAIT_OBJECT_0) it = controls.erase(it);
        else ++it;
    }
}

void ForgetControl(DWORD id, const ThreadControl* control)
{
    std::lock_guard<std::mutex> guard(ControlsLock());
    auto& controls = Controls();
    auto it = controls.find(id);
    if (it != controls.end() && (!control || it->second.get() == control)) controls.erase(it);
}

DWORD WINAPI ThreadEntry(void* parameter)
{
    auto* control = static_cast<ThreadControl*>(parameter);
    t_control = control;
    const DWORD code = control->routine(control->parameter);
    t_control = nullptr;
    ForgetControl(GetCurrentThreadId(), control);
    return code;
}

// Asks the thread to stop, waits for it, and terminates it with exitCode when it is still running
// after the time-out.
void StopThread(HANDLE thread, DWORD timeoutMs, DWORD exitCode)
{
    RequestThreadStop(thread);
    if (WaitForSingleObject(thread, timeoutMs) != WAIT_TIMEOUT) return;
    if (!TerminateThread(thread, exitCode)) return;
    // the control of a terminated thread is no longer used once the thread is gone
    if (WaitForSingleObject(thread, kTerminateWaitMs) == WAIT_OBJECT_0) ForgetControl(GetThreadId(thread), nullptr);
}

} // namespace

HANDLE StartNativeThread(LPTHREAD_START_ROUTINE routine, void* parameter, DWORD* threadId)
{
    if (threadId) *threadId = 0;
    auto control = std::make_unique<ThreadControl>();
    control->routine = routine;
    control->parameter = parameter;
    control->stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!routine || !control->stopEvent) return nullptr;

    // suspended until its control is registered, so that a stop request can always find it
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &ThreadEntry, control.get(), CREATE_SUSPENDED, &id);
    if (!thread) return nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &control->thread, SYNCHRONIZE, FALSE, 0)) {
        TerminateThread(thread, static_cast<DWORD>(-1));
        CloseHandle(thread);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(ControlsLock());
        ForgetEndedThreads();
        Controls()[id] = std::move(control);
    }
    ResumeThread(thread);
    if (threadId) *threadId = id;
    return thread;
}

bool ThreadStopRequested()
{
    return t_control && WaitForSingleObject(t_control->stopEvent, 0) == WAIT_OBJECT_0;
}

HANDLE ThreadStopEvent()
{
    return t_control ? t_control->stopEvent : nullptr;
}

bool RequestThreadStop(HANDLE thread)
{
    const DWORD id = GetThreadId(thread);
    if (id == 0) return false;
    std::lock_guard<std::mutex> guard(ControlsLock());
    ForgetEndedThreads();
    auto& controls = Controls();
    auto it = controls.find(id);
    if (it == controls.end()) return false;
    return SetEvent(it->second->stopEvent) != FALSE;
}

void KillThread(HANDLE thread, DWORD timeoutMs)
{
    DWORD code = 0;
    if (!GetExitCodeThread(thread, &code)) return;
    // a thread ended by force must not keep the code that reads as "still running"
    StopThread(thread, timeoutMs, code == STILL_ACTIVE ? static_cast<DWORD>(-1) : code);
}

int GetThreadState(HANDLE thread)
{
    DWORD code = 0;
    if (!GetExitCodeThread(thread, &code)) return 0;
    return code == STILL_ACTIVE ? 2 : 1;
}

bool ForceEndThread(HANDLE thread, DWORD timeoutMs)
{
    const int state = GetThreadState(thread);
    if (state == 0) return true;
    if (state == 2) StopThread(thread, timeoutMs, static_cast<DWORD>(-1));
    const bool ended = GetThreadState(thread) != 2;
    CloseHandle(thread);
    return ended;
}

} // namespace ks
