#include "gui/foundation/ThreadTimer.h"

#include "gui/draw/Callbacks.h"
#include "gui/foundation/DelayProcessingEvents.h"
#include "gui/foundation/MethodThunk.h"
#include "util/MessagePump.h"

#include <memory>
#include <mutex>

namespace ks {

namespace {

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

// The worker loop and the handler runs of thread mode. The timer, the worker thread and each
// run hold it; whoever lets go last frees it.
struct ThreadTimer::Worker {
    Worker(const void* handler, std::int32_t interval, bool waitForRun, ThreadStarter starter)
        : handler(handler), interval(interval), waitForRun(waitForRun), starter(std::move(starter)),
          stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)), idleEvent(CreateEventA(nullptr, TRUE, TRUE, nullptr))
    {
    }
    ~Worker()
    {
        if (thread) CloseHandle(thread);
        if (stopEvent) CloseHandle(stopEvent);
        if (idleEvent) CloseHandle(idleEvent);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    static DWORD WINAPI LoopEntry(LPVOID hold);
    static DWORD WINAPI RunEntry(LPVOID hold);
    void Loop(const std::shared_ptr<Worker>& self);
    HANDLE StartThread(LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId) const;
    void RunBegins();
    void RunEnded();
    // Tells the loop and the runs to end and waits until they have, unless called from one of
    // them (which cannot wait for itself or for the loop that waits for it).
    void Stop();

    const void* const handler;
    const std::int32_t interval;
    const bool waitForRun;
    const ThreadStarter starter;
    HANDLE thread = nullptr;
    DWORD threadId = 0;
    const HANDLE stopEvent; // set once the loop is to end
    const HANDLE idleEvent; // set while no handler run is in flight
    std::atomic<bool> stopping{false};
    std::mutex lock;
    int runsInFlight = 0;
};

namespace {
// The worker whose handler runs on the calling thread, if any.
thread_local const void* t_runOfWorker = nullptr;
} // namespace

DWORD WINAPI ThreadTimer::Worker::LoopEntry(LPVOID hold)
{
    std::unique_ptr<std::shared_ptr<Worker>> self(static_cast<std::shared_ptr<Worker>*>(hold));
    (*self)->Loop(*self);
    return 0;
}

DWORD WINAPI ThreadTimer::Worker::RunEntry(LPVOID hold)
{
    std::unique_ptr<std::shared_ptr<Worker>> self(static_cast<std::shared_ptr<Worker>*>(hold));
    Worker& worker = **self;
    t_runOfWorker = &worker;
    // In call mode 0 a run's thread may be on its way when an earlier run stops the timer: a run
    // that begins after the stop request calls nothing. The values of the handler contract have
    // no meaning in this mode.
    if (!worker.stopping) CallWithFiveArguments(worker.handler);
    t_runOfWorker = nullptr;
    worker.RunEnded();
    return 0;
}

HANDLE ThreadTimer::Worker::StartThread(LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId) const
{
    DWORD id = 0;
    HANDLE started = starter ? starter(entry, argument, &id) : CreateThread(nullptr, 0, entry, argument, 0, &id);
    if (threadId) *threadId = id;
    return started;
}

void ThreadTimer::Worker::RunBegins()
{
    std::lock_guard<std::mutex> hold(lock);
    if (runsInFlight++ == 0) ResetEvent(idleEvent);
}

void ThreadTimer::Worker::RunEnded()
{
    std::lock_guard<std::mutex> hold(lock);
    if (--runsInFlight == 0) SetEvent(idleEvent);
}

void ThreadTimer::Worker::Loop(const std::shared_ptr<Worker>& self)
{
    NestedMessageWait nested;
    while (!stopping) {
        // The interval, with this thread's messages dispatched; a stop request ends the wait.
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD passed = GetTickCount() - start;
            if (passed >= static_cast<DWORD>(interval) || stopping) break;
            HANDLE wait = stopEvent;
            const DWORD r = MsgWaitForMultipleObjects(1, &wait, FALSE, static_cast<DWORD>(interval) - passed,
                                                      QS_ALLINPUT);
            if (r == WAIT_OBJECT_0 + 1) ProcessPendingMessages();
            else break;
        }
        if (stopping || !handler) break;
        RunBegins();
        auto* hold = new std::shared_ptr<Worker>(self);
        HANDLE run = StartThread(&RunEntry, hold, nullptr);
        if (!run) {
            delete hold;
            RunEnded();
            break;
        }
        const bool ended = !waitForRun || WaitThreadWithMessages(run, 0);
        CloseHandle(run);
        if (!ended) break;
    }
}

void ThreadTimer::Worker::Stop()
{
    stopping = true;
    SetEvent(stopEvent);
    if (t_runOfWorker == this || GetCurrentThreadId() == threadId) return;
    WaitLettingSentMessagesIn(thread);
    WaitLettingSentMessagesIn(idleEvent);
}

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
    Stop();
    Release(); // a worker left by a failed start or started on its own
    Disarm();  // a window timer armed on its own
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
        ok = Arm(interval_, reinterpret_cast<TIMERPROC>(TickThunk()));
    else if (threadMode_ == 1 && (callMode_ == 0 || callMode_ == 1))
        ok = StartThread(interval_, handler_, callMode_ == 1);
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
    if (std::shared_ptr<Worker> worker = std::move(worker_)) worker->Stop();
    return 1;
}

HANDLE ThreadTimer::WorkerThread() const
{
    return worker_ ? worker_->thread : nullptr;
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

void* ThreadTimer::TickThunk() { return thunks_.Get<&ThreadTimer::OnTick>(this); }

bool ThreadTimer::Arm(std::int32_t interval, TIMERPROC procedure)
{
    // One window timer per object: an earlier one would otherwise tick on with nobody to kill it.
    if (systemTimerId_ != 0) Disarm();
    if (procedure)
        systemTimerId_ = SetTimer(nullptr, static_cast<UINT_PTR>(timerId_), static_cast<UINT>(interval), procedure);
    if (systemTimerId_ != 0) return true;
    // A running window timer that was disarmed and got no timer in its place has stopped.
    if (running_ && threadMode_ == 0) Stop();
    return false;
}

bool ThreadTimer::Disarm()
{
    const bool ok = systemTimerId_ != 0 && KillTimer(nullptr, systemTimerId_) != 0;
    systemTimerId_ = 0;
    return ok;
}

void ThreadTimer::OnTick(HWND, UINT, UINT_PTR id, DWORD)
{
    // A tick of an earlier arming that was already queued when the timer was disarmed.
    if (id != systemTimerId_) {
        KillTimer(nullptr, id);
        return;
    }
    Tick();
}

void ThreadTimer::Tick()
{
    // Only a running window timer of call mode 1 has ticks of its own: in call mode 0 the system
    // calls the timer procedure itself, and thread mode runs on its worker.
    if (!running_ || threadMode_ != 0 || callMode_ != 1) return;
    // Disarmed while the handler runs: the next tick counts from the handler's end.
    Disarm();
    const std::weak_ptr<const char> life = life_;
    if (handler_) CallWithFiveArguments(handler_, ownerValue_, timerId_);
    if (life.expired()) return; // the handler destroyed the timer
    // The handler may have stopped or restarted the timer.
    if (running_ && threadMode_ == 0 && callMode_ == 1 && systemTimerId_ == 0)
        Arm(interval_, reinterpret_cast<TIMERPROC>(TickThunk()));
}

bool ThreadTimer::StartThread(std::int32_t interval, const void* handler, bool waitForEachRun)
{
    // no interval would start the handler's threads back to back
    if (interval < 1) return false;
    Release();
    interval_ = interval;
    handler_ = handler;
    auto worker = std::make_shared<Worker>(handler, interval, waitForEachRun, starter_);
    if (!worker->stopEvent || !worker->idleEvent) return false;
    auto* hold = new std::shared_ptr<Worker>(worker);
    worker->thread = worker->StartThread(&Worker::LoopEntry, hold, &worker->threadId);
    if (!worker->thread) {
        delete hold;
        return false;
    }
    worker_ = std::move(worker);
    return true;
}

} // namespace ks
