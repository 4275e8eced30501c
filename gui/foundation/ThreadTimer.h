// Runs a handler again and again at a fixed interval, on a window timer of the calling (UI)
// thread or on a worker thread of its own.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gui/foundation/MethodThunk.h"

namespace ks {

// Waits the given milliseconds: mode 1 sleeps, any other mode dispatches the calling thread's
// window messages while it waits (DelayProcessingEvents with unit 4).
void WaitIntervalUnit(std::int64_t milliseconds, std::int32_t mode);

// Waits for the handle with no message ending the wait (timeout below 1: infinite);
// true when the handle was signalled.
bool WaitThreadWithMessages(HANDLE handle, std::int32_t timeoutMs);

// Starts a thread that runs entry(argument): returns the thread's handle (the caller closes it)
// and stores its id, or returns null when no thread was started.
using ThreadStarter = std::function<HANDLE(LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId)>;

class ThreadTimer {
public:
    // Handler forms by mode:
    //  window timer, call mode 0: the handler is the timer procedure itself (TIMERPROC);
    //  window timer, call mode 1: an EventHandler called on each tick with (ownerValue, timerId,
    //  0, 0, 0);
    //  thread mode: each run is a thread of its own calling the handler with five zeros; call
    //  mode 1 waits for each run before the next interval begins.
    // A handler may stop, restart or release its own timer.
    ThreadTimer() = default;
    // A copy is a stopped timer with the default thread starter: threads, timers and locks are
    // never shared.
    ThreadTimer(const ThreadTimer&) : ThreadTimer() {}
    ThreadTimer& operator=(const ThreadTimer& other);
    // In thread mode the worker is told to stop; then the timer is stopped.
    ~ThreadTimer();

    // 1 when the timer started; 0 for an interval below 1 (a running timer is stopped) or
    // modes other than 0 and 1. A running timer is stopped first. Timer id 0 or none is 1.
    int Start(std::optional<std::int32_t> ownerValue, std::int32_t interval, const void* handler,
              std::optional<std::int32_t> callMode = std::nullopt,
              std::optional<std::int32_t> threadMode = std::nullopt,
              std::optional<std::int32_t> timerId = std::nullopt);
    // 0 when not running, else the result of disarming the window timer or ending the worker.
    // In thread mode it returns once the worker and every handler run in flight have ended;
    // called from a handler run, it only tells them to end (a run cannot wait for itself).
    int Stop();
    // Ends the worker as Stop does in thread mode. Returns 1.
    int Release();
    // The steps Start takes, callable on their own. They do not mark the timer running: Stop
    // leaves what they started alone, while Release (for the worker), Disarm (for the window
    // timer) and the timer's end stop it.
    // Starts the worker of thread mode with this interval and handler (kept as the timer's),
    // replacing any worker; with waitForEachRun the next interval begins when a run has ended.
    // True when the worker thread was created. An interval below 1 is refused (false) and
    // changes nothing.
    bool StartThread(std::int32_t interval, const void* handler, bool waitForEachRun);
    // A window timer of the calling thread with no window and this timer's id; an armed timer is
    // disarmed first. True when the system gave a timer id (SystemTimerId). A running window
    // timer left with none (no procedure, or the system gave none) is stopped.
    bool Arm(std::int32_t interval, TIMERPROC procedure);
    // Kills the armed window timer; true when there was one and it was killed.
    bool Disarm();
    // One tick of a window timer in call mode 1: disarms the window timer, calls the handler with
    // (owner value, timer id, 0, 0, 0), then, when the timer still runs in that mode and the
    // handler armed nothing, arms it again, so the next tick counts from the handler's end.
    // Does nothing unless the timer runs as a window timer in call mode 1.
    void Tick();
    std::int32_t Interval() const { return interval_; }
    // How thread mode starts its threads (the worker, then each run of the handler); empty: a
    // plain CreateThread. Applies from the next Start.
    void SetThreadStarter(ThreadStarter starter) { starter_ = std::move(starter); }

    bool Running() const { return running_ != 0; }
    std::int32_t ThreadMode() const { return threadMode_; }
    std::int32_t CallMode() const { return callMode_; }
    std::int32_t TimerId() const { return timerId_; }
    std::int32_t OwnerValue() const { return ownerValue_; }
    const void* Handler() const { return handler_; }
    UINT_PTR SystemTimerId() const { return systemTimerId_; }
    HANDLE WorkerThread() const;

private:
    // The worker loop of thread mode runs on the thread the starter gives it (SetThreadStarter).
    struct Worker;
    void ClearFields();
    // The timer procedure of call mode 1: a thunk of OnTick bound to this timer, kept by it.
    void* TickThunk();
    void OnTick(HWND window, UINT message, UINT_PTR id, DWORD time);

    UINT_PTR systemTimerId_ = 0;
    std::int32_t running_ = 0;
    std::int32_t threadMode_ = 0;
    std::int32_t callMode_ = 0;
    const void* handler_ = nullptr;
    std::int32_t interval_ = 0;
    // Thread mode: what the worker and the handler runs share; they keep it alive while they
    // run, so a timer released from its own handler leaves them nothing dangling.
    std::shared_ptr<Worker> worker_;
    ThreadStarter starter_;
    std::int32_t timerId_ = 0;
    std::int32_t ownerValue_ = 0;
    // Gone with the timer: a tick whose handler destroyed the timer sees it expired.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    ThunkCache thunks_;            // the tick procedure's thunk
};

} // namespace ks
