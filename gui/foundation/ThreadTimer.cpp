#include "gui/foundation/ThreadTimer.h"

#include "gui/foundation/Callbacks.h"
#include "gui/foundation/DelayProcessingEvents.h"
#include "util/MessagePump.h"

#include <map>
#include <mutex>

namespace ks {

namespace {

// Window timers made without a window get their id from the system; the tick procedure
// finds its timer object by that id.
std::mutex& TickMapLock()
{
    static std::mutex lock;
    return lock;
}

std::map<UINT_PTR, ThreadTimer*>& TickMap()
{
    static std::map<UINT_PTR, ThreadTimer*> map;
    return map;
}

// A handler run of thread mode: the handler gets no values.
DWORD WINAPI HandlerEntry(LPVOID handler)
{
    CallWithArgumentArray(handler, nullptr, 0);
    return 0;
}

// Waits for the handle while letting other threads' sent messages through, so that a thread
// that sends to this one while it ends cannot block us both.
void WaitLettingSentMessagesIn(HANDLE handle)
{
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE);
        if (r != WAIT_OBJECT_0 + 1) return;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace

void WaitIntervalUnit(std::int64_t milliseconds, std::int32_t mode)
{
    if (mode == 1) {
        Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
        return;
    }
    DelayProcessingEvents(milliseconds, 4);
}

bool WaitThreadWithMessages(HANDLE handle, std::int32_t timeoutMs)
{
    const DWORD timeout = timeoutMs < 1 ? INFINITE : static_cast<DWORD>(timeoutMs);
    return MsgWaitForMultipleObjects(1, &handle, FALSE, timeout, 0) == WAIT_OBJECT_0;
}

ThreadTimer& ThreadTimer::operator=(const ThreadTimer& other)
{
    if (this != &other) Stop();
    return *this;
}

ThreadTimer::~ThreadTimer()
{
    if (destroyedFlag_) *destroyedFlag_ = true;
    if (threadMode_ == 1) {
        stopFlag_ = 1;
        handler_ = nullptr;
    }
    Stop();
    Release(); // a worker left by a failed start
}

int ThreadTimer::Start(std::optional<std::int32_t> ownerValue, std::int32_t interval, const void* handler,
                       std::optional<std::int32_t> callMode, std::optional<std::int32_t> threadMode,
                       std::optional<std::int32_t> timerId)
{
    if (interval < 1) {
        Stop();
        return 0;
    }
    if (running_) Stop();
    interval_ = interval;
    handler_ = handler;
    threadMode_ = threadMode.value_or(0);
    callMode_ = callMode.value_or(0);
    ownerValue_ = ownerValue.value_or(0);
    timerId_ = timerId.value_or(0) == 0 ? 1 : *timerId;

    bool ok = false;
    if (threadMode_ == 0 && callMode_ == 0)
        ok = Arm(interval_, reinterpret_cast<TIMERPROC>(const_cast<void*>(handler)));
    else if (threadMode_ == 0 && callMode_ == 1)
        ok = Arm(interval_, &ThreadTimer::TickProc);
    else if (threadMode_ == 1 && (callMode_ == 0 || callMode_ == 1))
        ok = StartThread();
    if (ok) {
        running_ = 1;
        return 1;
    }
    Release();
    ClearFields();
    return 0;
}

int ThreadTimer::Stop()
{
    if (!running_) return 0;
    running_ = 0;
    const int result = threadMode_ == 0 ? (Disarm() ? 1 : 0) : Release();
    ClearFields();
    return result;
}

int ThreadTimer::Release()
{
    if (worker_) {
        // Tell the loop to end and wait until it has: it leaves its lock itself.
        stopFlag_ = 1;
        if (stopEvent_) SetEvent(stopEvent_);
        WaitLettingSentMessagesIn(worker_);
        CloseHandle(worker_);
        worker_ = nullptr;
    }
    if (section_) {
        DeleteCriticalSection(section_);
        delete section_;
        section_ = nullptr;
    }
    if (stopEvent_) {
        CloseHandle(stopEvent_);
        stopEvent_ = nullptr;
    }
    return 1;
}

void ThreadTimer::ClearFields()
{
    ownerValue_ = 0;
    systemTimerId_ = 0;
    interval_ = 0;
    handler_ = nullptr;
    threadMode_ = 0;
    timerId_ = 0;
    callMode_ = 0;
}

bool ThreadTimer::Arm(std::int32_t interval, TIMERPROC procedure)
{
    systemTimerId_ = SetTimer(nullptr, static_cast<UINT_PTR>(timerId_), static_cast<UINT>(interval), procedure);
    if (systemTimerId_ && procedure == &ThreadTimer::TickProc) {
        std::lock_guard<std::mutex> hold(TickMapLock());
        TickMap()[systemTimerId_] = this;
        ticking_ = true;
    }
    return systemTimerId_ != 0;
}

bool ThreadTimer::Disarm()
{
    if (ticking_) {
        std::lock_guard<std::mutex> hold(TickMapLock());
        TickMap().erase(systemTimerId_);
        ticking_ = false;
    }
    const bool ok = systemTimerId_ != 0 && KillTimer(nullptr, systemTimerId_) != 0;
    systemTimerId_ = 0;
    return ok;
}

void CALLBACK ThreadTimer::TickProc(HWND, UINT, UINT_PTR id, DWORD)
{
    ThreadTimer* timer = nullptr;
    {
        std::lock_guard<std::mutex> hold(TickMapLock());
        auto it = TickMap().find(id);
        if (it != TickMap().end()) timer = it->second;
    }
    if (timer) timer->Tick();
    else KillTimer(nullptr, id);
}

void ThreadTimer::Tick()
{
    // Disarmed while the handler runs: the next tick counts from the handler's end.
    Disarm();
    bool destroyed = false;
    bool* outer = destroyedFlag_;
    destroyedFlag_ = &destroyed;
    if (const void* handler = handler_.load()) {
        const std::int32_t values[2] = {ownerValue_, timerId_};
        CallWithArgumentArray(handler, values, 2);
    }
    if (destroyed) {
        if (outer) *outer = true;
        return;
    }
    destroyedFlag_ = outer;
    // The handler may have stopped or restarted the timer.
    if (running_ && threadMode_ == 0 && callMode_ == 1 && systemTimerId_ == 0)
        Arm(interval_, &ThreadTimer::TickProc);
}

bool ThreadTimer::StartThread()
{
    Release();
    section_ = new CRITICAL_SECTION;
    InitializeCriticalSection(section_);
    stopEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    stopFlag_ = 0;
    worker_ = CreateThread(nullptr, 0, &ThreadTimer::LoopEntry, this, 0, nullptr);
    return worker_ != nullptr;
}

DWORD WINAPI ThreadTimer::LoopEntry(LPVOID self)
{
    static_cast<ThreadTimer*>(self)->ThreadLoop();
    return 0;
}

void ThreadTimer::ThreadLoop()
{
    EnterCriticalSection(section_);
    const std::int32_t interval = interval_;
    const bool waitForHandler = callMode_ == 1;
    do {
        // The interval, with this thread's messages dispatched; a stop request ends the wait.
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD passed = GetTickCount() - start;
            if (passed >= static_cast<DWORD>(interval) || stopFlag_ == 1) break;
            const DWORD r = MsgWaitForMultipleObjects(1, &stopEvent_, FALSE, static_cast<DWORD>(interval) - passed,
                                                      QS_ALLINPUT);
            if (r == WAIT_OBJECT_0 + 1) ProcessPendingMessages();
            else break;
        }
        if (stopFlag_ == 1) break;
        if (const void* handler = handler_.load()) {
            HANDLE run = CreateThread(nullptr, 0, &HandlerEntry, const_cast<void*>(handler), 0, nullptr);
            bool ended = true;
            if (waitForHandler) ended = run && WaitThreadWithMessages(run, 0);
            if (run) CloseHandle(run);
            if (!ended) break;
        }
    } while (stopFlag_ != 1);
    LeaveCriticalSection(section_);
}

} // namespace ks
