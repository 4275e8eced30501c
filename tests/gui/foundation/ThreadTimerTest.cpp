#include "gui/foundation/ThreadTimer.h"

#include "gui/foundation/DelayProcessingEvents.h"
#include "gui/foundation/MethodThunk.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using namespace ks;

namespace {

int g_ticks = 0;
std::int32_t g_values[5] = {};
ThreadTimer* g_stopFromHandler = nullptr;

// A tick handler of the component contract: five values.
std::int32_t __stdcall CountTick(std::int32_t owner, std::int32_t id, std::int32_t v1, std::int32_t v2,
                                 std::int32_t v3)
{
    ++g_ticks;
    const std::int32_t values[5] = {owner, id, v1, v2, v3};
    std::copy(values, values + 5, g_values);
    if (g_stopFromHandler) g_stopFromHandler->Stop();
    return 0;
}

void CALLBACK CountTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

std::atomic<int> g_threadRuns{0};
std::atomic<int> g_running{0};
HANDLE g_runDone = nullptr; // auto-reset: set after every thread-mode run

DWORD __stdcall SlowThreadHandler()
{
    ++g_running;
    Sleep(40);
    ++g_threadRuns;
    --g_running;
    SetEvent(g_runDone);
    return 0;
}

void Reset()
{
    g_ticks = 0;
    std::fill(g_values, g_values + 5, -1);
    g_stopFromHandler = nullptr;
    g_threadRuns = 0;
    if (!g_runDone) g_runDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ResetEvent(g_runDone);
}

// Pumps messages for about the given time and returns the milliseconds that really passed.
DWORD PumpFor(int ms)
{
    DWORD start = GetTickCount();
    DelayProcessingEvents(ms, 4);
    return GetTickCount() - start;
}

// Pumps messages until the condition holds; false if it still does not after a minute (a
// bound for a fault, far above any run's time even under emulation).
template <class Condition>
bool PumpUntil(Condition condition)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > 60000) return false;
        DelayProcessingEvents(5, 4);
    }
    return true;
}

// Waits for thread-mode runs until at least n have ended, dispatching this thread's messages
// meanwhile. No time limit of its own: runs that never come leave the executable to its
// time-out.
bool WaitForRuns(int n)
{
    while (g_threadRuns.load() < n) DelayProcessingEvents(5, 4);
    return true;
}

} // namespace

TEST(ThreadTimer, WindowModeWithCallModeOneTicksWithOwnerAndId)
{
    Reset();
    ThreadTimer t;
    ASSERT_EQ(t.Start(77, 30, reinterpret_cast<const void*>(&CountTick), 1, 0), 1);
    EXPECT_TRUE(t.Running());
    EXPECT_EQ(t.TimerId(), 1); // none given
    EXPECT_EQ(t.Interval(), 30);
    const DWORD start = GetTickCount();
    ASSERT_TRUE(PumpUntil([] { return g_ticks >= 2; }));
    EXPECT_LE(g_ticks, static_cast<int>((GetTickCount() - start) / 30) + 2);
    // owner value and timer id, then zeros for the values a tick does not have
    const std::int32_t expected[5] = {77, 1, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected, expected + 5, g_values))
        << g_values[0] << " " << g_values[1] << " " << g_values[2] << " " << g_values[3] << " " << g_values[4];
    EXPECT_EQ(t.Stop(), 1);
    const int after = g_ticks;
    PumpFor(120);
    EXPECT_EQ(g_ticks, after);
    EXPECT_EQ(t.Stop(), 0);
    EXPECT_EQ(t.Interval(), 0);
}

TEST(ThreadTimer, WindowModeWithCallModeZeroUsesTheHandlerAsTimerProcedure)
{
    Reset();
    ThreadTimer t;
    ASSERT_EQ(t.Start(std::nullopt, 25, reinterpret_cast<const void*>(&CountTimerProc), 0, 0, 5), 1);
    EXPECT_EQ(t.TimerId(), 5);
    EXPECT_NE(t.SystemTimerId(), 0u);
    ASSERT_TRUE(PumpUntil([] { return g_ticks >= 2; }));
    EXPECT_EQ(t.Stop(), 1);
    const int after = g_ticks;
    PumpFor(100);
    EXPECT_EQ(g_ticks, after);
}

TEST(ThreadTimer, ChangingTheIntervalRestarts)
{
    Reset();
    ThreadTimer t;
    ASSERT_EQ(t.Start(1, 5000, reinterpret_cast<const void*>(&CountTick), 1, 0), 1);
    PumpFor(100);
    EXPECT_EQ(g_ticks, 0);
    ASSERT_EQ(t.Start(1, 20, reinterpret_cast<const void*>(&CountTick), 1, 0), 1);
    EXPECT_EQ(t.Interval(), 20);
    ASSERT_TRUE(PumpUntil([] { return g_ticks >= 2; }));
    // interval 0 stops a running timer
    EXPECT_EQ(t.Start(1, 0, reinterpret_cast<const void*>(&CountTick), 1, 0), 0);
    EXPECT_FALSE(t.Running());
    const int after = g_ticks;
    PumpFor(100);
    EXPECT_EQ(g_ticks, after);
}

TEST(ThreadTimer, HandlerThatStopsItsTimerIsNotRearmed)
{
    Reset();
    ThreadTimer t;
    g_stopFromHandler = &t;
    ASSERT_EQ(t.Start(1, 20, reinterpret_cast<const void*>(&CountTick), 1, 0), 1);
    ASSERT_TRUE(PumpUntil([] { return g_ticks >= 1; }));
    PumpFor(150);
    EXPECT_EQ(g_ticks, 1);
    EXPECT_FALSE(t.Running());
    g_stopFromHandler = nullptr;
}

namespace {

// Ticks per owner value (1 and 2); owner 3 deletes the timer it was given from its own tick.
int g_ownerTicks[4] = {};
ThreadTimer* g_deleteFromTick = nullptr;

std::int32_t __stdcall OwnerTick(std::int32_t owner, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    if (owner >= 1 && owner <= 3) ++g_ownerTicks[owner];
    if (owner == 3) {
        delete g_deleteFromTick;
        g_deleteFromTick = nullptr;
    }
    return 0;
}

} // namespace

TEST(ThreadTimer, WindowTimersEachTickTheirOwnOwnerThroughTheirOwnThunk)
{
    std::fill(g_ownerTicks, g_ownerTicks + 4, 0);
    const int baseline = LiveThunkCount();
    {
        ThreadTimer first, second;
        ASSERT_EQ(first.Start(1, 20, reinterpret_cast<const void*>(&OwnerTick), 1, 0), 1);
        ASSERT_EQ(second.Start(2, 20, reinterpret_cast<const void*>(&OwnerTick), 1, 0), 1);
        EXPECT_EQ(LiveThunkCount(), baseline + 2);
        ASSERT_TRUE(PumpUntil([] { return g_ownerTicks[1] >= 2 && g_ownerTicks[2] >= 2; }));
        // stopping one leaves the other ticking
        EXPECT_EQ(first.Stop(), 1);
        const int firstTicks = g_ownerTicks[1];
        const int secondTicks = g_ownerTicks[2];
        ASSERT_TRUE(PumpUntil([&] { return g_ownerTicks[2] >= secondTicks + 2; }));
        EXPECT_EQ(g_ownerTicks[1], firstTicks);
        // restarts keep the timer's one thunk
        for (int i = 0; i < 3; ++i) ASSERT_EQ(first.Start(1, 20, reinterpret_cast<const void*>(&OwnerTick), 1, 0), 1);
        EXPECT_EQ(LiveThunkCount(), baseline + 2);
        ASSERT_TRUE(PumpUntil([&] { return g_ownerTicks[1] >= firstTicks + 1; }));
    }
    EXPECT_EQ(LiveThunkCount(), baseline);  // freed with their timers
}

TEST(ThreadTimer, WindowTimerDeletedByItsOwnTickStopsTicking)
{
    std::fill(g_ownerTicks, g_ownerTicks + 4, 0);
    const int baseline = LiveThunkCount();
    g_deleteFromTick = new ThreadTimer;
    ASSERT_EQ(g_deleteFromTick->Start(3, 20, reinterpret_cast<const void*>(&OwnerTick), 1, 0), 1);
    ASSERT_TRUE(PumpUntil([] { return g_ownerTicks[3] >= 1; }));
    EXPECT_EQ(g_deleteFromTick, nullptr);
    EXPECT_EQ(LiveThunkCount(), baseline);
    PumpFor(120);
    EXPECT_EQ(g_ownerTicks[3], 1);
}

TEST(ThreadTimer, OtherModesStartNothing)
{
    struct Case { std::int32_t callMode, threadMode; } cases[] = {{2, 0}, {0, 2}, {2, 1}, {-1, 0}};
    for (const Case& c : cases) {
        ThreadTimer t;
        EXPECT_EQ(t.Start(9, 20, reinterpret_cast<const void*>(&CountTick), c.callMode, c.threadMode, 4), 0);
        EXPECT_FALSE(t.Running());
        EXPECT_EQ(t.Interval(), 0);
        EXPECT_EQ(t.Handler(), nullptr);
        EXPECT_EQ(t.TimerId(), 0);
        EXPECT_EQ(t.ThreadMode(), 0);
        EXPECT_EQ(t.CallMode(), 0);
        EXPECT_EQ(t.WorkerThread(), nullptr);
        EXPECT_EQ(t.Stop(), 0);
    }
}

namespace {

// The thread-mode tests name their cases in the assertions' messages, never with SCOPED_TRACE:
// GoogleTest starts a watcher thread the first time a thread uses its per-thread trace stack (and
// when it records a skip), and under qemu's i386 user emulation (scripts/test.sh sets
// KS_EMULATED=1 there) that start beside the timer's own thread starts stalled the worker's first
// timed wait or crashed the process.
//
// Starts threads strictly one after another: before it starts a thread, every thread it started
// earlier has ended, except the calling one (a worker starting its next run), and it returns only
// once the new thread runs its own code, so that no thread is told to end, or ends, while it is
// still starting. The tests use it under the emulator, where a thread start is the least
// reliable step.
class SerialThreadStarter {
public:
    SerialThreadStarter() = default;
    SerialThreadStarter(const SerialThreadStarter&) = delete;
    SerialThreadStarter& operator=(const SerialThreadStarter&) = delete;
    ~SerialThreadStarter()
    {
        for (HANDLE thread : threads_) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }

    HANDLE Start(LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId)
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (GetThreadId(*it) == GetCurrentThreadId()) {
                ++it;
                continue;
            }
            WaitForSingleObject(*it, INFINITE);
            CloseHandle(*it);
            it = threads_.erase(it);
        }
        Begin begin{entry, argument, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        if (!begin.begun) return nullptr;
        HANDLE thread = CreateThread(nullptr, 0, &Begin::Entry, &begin, 0, threadId);
        if (thread) WaitForSingleObject(begin.begun, INFINITE);
        CloseHandle(begin.begun);
        HANDLE kept = nullptr;
        if (thread && DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &kept, 0, FALSE,
                                      DUPLICATE_SAME_ACCESS))
            threads_.push_back(kept);
        ++started_;
        return thread;
    }
    int Started() const { return started_; }

private:
    // What a new thread runs first: it says it has begun, then runs its entry.
    struct Begin {
        LPTHREAD_START_ROUTINE entry;
        void* argument;
        HANDLE begun;
        static DWORD WINAPI Entry(LPVOID self)
        {
            const Begin begin = *static_cast<Begin*>(self);  // the starter's copy goes once begun is set
            SetEvent(begin.begun);
            return begin.entry(begin.argument);
        }
    };

    std::mutex lock_;
    std::vector<HANDLE> threads_;
    std::atomic<int> started_{0};
};

bool Emulated()
{
    char value[8] = {};
    return GetEnvironmentVariableA("KS_EMULATED", value, sizeof value) > 0 && value[0] == '1';
}

SerialThreadStarter& SerialStarter()
{
    static SerialThreadStarter starter;
    return starter;
}

// The timer as the thread-mode tests use it: under the emulator its threads start one at a time.
void UseThreadsThatRunHere(ThreadTimer& timer)
{
    if (!Emulated()) return;
    timer.SetThreadStarter([](LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId) {
        return SerialStarter().Start(entry, argument, threadId);
    });
}

} // namespace

TEST(ThreadTimer, ThreadModeStartsTheWorkerAndEveryRunThroughItsStarter)
{
    Reset();
    SerialThreadStarter& starter = SerialStarter();
    const int before = starter.Started();
    DWORD workerId = 0;
    ThreadTimer t;
    t.SetThreadStarter([&](LPTHREAD_START_ROUTINE entry, void* argument, DWORD* threadId) {
        HANDLE thread = starter.Start(entry, argument, threadId);
        if (starter.Started() == before + 1) workerId = *threadId;
        return thread;
    });
    ASSERT_EQ(t.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 1, 1), 1);
    ASSERT_NE(t.WorkerThread(), nullptr);
    EXPECT_EQ(GetThreadId(t.WorkerThread()), workerId);
    ASSERT_TRUE(WaitForRuns(2));
    EXPECT_EQ(t.Stop(), 1);
    // the worker, then one thread per run, all through the starter
    EXPECT_GE(starter.Started() - before, 3);
    EXPECT_EQ(starter.Started() - before, 1 + g_threadRuns.load());

    // A starter that starts nothing: the timer does not start.
    ThreadTimer refused;
    refused.SetThreadStarter([](LPTHREAD_START_ROUTINE, void*, DWORD*) -> HANDLE { return nullptr; });
    EXPECT_EQ(refused.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 1, 1), 0);
    EXPECT_FALSE(refused.Running());
    EXPECT_EQ(refused.WorkerThread(), nullptr);
}

TEST(ThreadTimer, ThreadModeRunsTheHandlerOnOtherThreadsInBothCallModes)
{
    for (std::int32_t callMode : {0, 1}) {
        Reset();
        ThreadTimer t;
        UseThreadsThatRunHere(t);
        ASSERT_EQ(t.Start(3, 30, reinterpret_cast<const void*>(&SlowThreadHandler), callMode, 1), 1);
        HANDLE worker = nullptr;
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.WorkerThread(), GetCurrentProcess(), &worker, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
        ASSERT_TRUE(WaitForRuns(2));
        EXPECT_EQ(t.Stop(), 1) << "call mode " << callMode;
        EXPECT_EQ(t.WorkerThread(), nullptr) << "call mode " << callMode;
        // Stop has waited: the worker has ended and no run is in flight, so no run can follow
        EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_OBJECT_0) << "call mode " << callMode;
        DWORD code = 12345;
        EXPECT_TRUE(GetExitCodeThread(worker, &code));
        EXPECT_EQ(code, 0u) << "call mode " << callMode;
        EXPECT_EQ(g_running.load(), 0) << "call mode " << callMode;
        CloseHandle(worker);
    }
}

namespace {

// A thread-mode handler that stops or releases its own timer and then says so.
ThreadTimer* g_ownTimer = nullptr;
bool g_releaseOwn = false;
std::atomic<int> g_ownRuns{0};
HANDLE g_ownDone = nullptr;

DWORD __stdcall StopOwnTimer()
{
    ++g_ownRuns;
    if (g_releaseOwn) delete g_ownTimer;
    else g_ownTimer->Stop();
    SetEvent(g_ownDone);
    return 0;
}

} // namespace

TEST(ThreadTimer, ThreadModeHandlerMayStopOrReleaseItsOwnTimer)
{
    // The worker of call mode 1 waits for the run; a stop that waited for the worker from
    // within the run would never return.
    g_ownDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    struct Case { std::int32_t callMode; bool release; } cases[] = {{1, false}, {0, false}, {1, true}, {0, true}};
    for (const Case& c : cases) {
        const std::string name = std::string("call mode ") + std::to_string(c.callMode) + (c.release ? ", released" : ", stopped");
        ResetEvent(g_ownDone);
        g_ownRuns = 0;
        g_releaseOwn = c.release;
        g_ownTimer = new ThreadTimer;
        UseThreadsThatRunHere(*g_ownTimer);
        ASSERT_EQ(g_ownTimer->Start(3, 10, reinterpret_cast<const void*>(&StopOwnTimer), c.callMode, 1), 1) << name;
        HANDLE worker = nullptr;
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), g_ownTimer->WorkerThread(), GetCurrentProcess(), &worker, 0,
                                    FALSE, DUPLICATE_SAME_ACCESS))
            << name;
        // A stop that waited for its own run would never return: the executable then times out
        // (no time limit here, as in WaitForRuns).
        while (WaitForSingleObject(g_ownDone, 0) != WAIT_OBJECT_0) DelayProcessingEvents(5, 4);
        // the worker ends by itself after the run, and no second run starts
        EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0) << name;
        DWORD code = 12345;
        EXPECT_TRUE(GetExitCodeThread(worker, &code));
        EXPECT_EQ(code, 0u) << name;
        CloseHandle(worker);
        EXPECT_EQ(g_ownRuns.load(), 1) << name;
        if (!c.release) {
            EXPECT_FALSE(g_ownTimer->Running()) << name;
            EXPECT_EQ(g_ownTimer->Stop(), 0) << name;
            delete g_ownTimer;
        }
        g_ownTimer = nullptr;
    }
    CloseHandle(g_ownDone);
}

TEST(ThreadTimer, ReleasingWhileRunningEndsTheWorkerCleanly)
{
    Reset();
    HANDLE worker = nullptr;
    {
        ThreadTimer t;
        UseThreadsThatRunHere(t);
        ASSERT_EQ(t.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 1, 1), 1);
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.WorkerThread(), GetCurrentProcess(), &worker, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
        // let a handler run be in progress
        while (g_running.load() == 0) Sleep(1);
    } // destroyed while running
    // The worker left its loop by itself: it has ended, with its own exit code, not killed.
    EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_OBJECT_0);
    DWORD code = 12345;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(worker);
    EXPECT_GE(g_threadRuns.load(), 1); // the run that was in progress finished
    EXPECT_EQ(g_running.load(), 0);

    // an explicit release of a running timer behaves the same
    ThreadTimer t;
    UseThreadsThatRunHere(t);
    ASSERT_EQ(t.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 0, 1), 1);
    ASSERT_TRUE(WaitForRuns(g_threadRuns.load() + 1));
    EXPECT_EQ(t.Release(), 1);
    EXPECT_EQ(t.WorkerThread(), nullptr);
    EXPECT_EQ(g_running.load(), 0);
    EXPECT_EQ(t.Stop(), 1);
}

TEST(ThreadTimer, WaitHelpers)
{
    HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(WaitThreadWithMessages(e, 10));
    ResetEvent(e);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    EXPECT_FALSE(WaitThreadWithMessages(e, 30)); // a message does not end the wait
    CloseHandle(e);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    DWORD start = GetTickCount();
    WaitIntervalUnit(50, 1);
    WaitIntervalUnit(50, 0);
    EXPECT_GE(GetTickCount() - start, 90u);
}

TEST(ThreadTimer, ArmDisarmAndStartThreadWorkOnTheirOwn)
{
    Reset();
    ThreadTimer t;
    // no procedure, no timer: an armed one is disarmed and nothing takes its place
    ASSERT_TRUE(t.Arm(600000, &CountTimerProc));
    const UINT_PTR replaced = t.SystemTimerId();
    EXPECT_FALSE(t.Arm(20, nullptr));
    EXPECT_EQ(t.SystemTimerId(), 0u);
    EXPECT_FALSE(KillTimer(nullptr, replaced)) << "the armed timer was left ticking";
    // a window timer armed directly ticks the procedure; arming again replaces it
    ASSERT_TRUE(t.Arm(20, &CountTimerProc));
    const UINT_PTR first = t.SystemTimerId();
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(t.Running());
    ASSERT_TRUE(PumpUntil([] { return g_ticks >= 2; }));
    ASSERT_TRUE(t.Arm(20, &CountTimerProc));
    EXPECT_FALSE(KillTimer(nullptr, first)) << "the first timer was left ticking";
    EXPECT_TRUE(t.Disarm());
    EXPECT_EQ(t.SystemTimerId(), 0u);
    const int after = g_ticks;
    PumpFor(100);
    EXPECT_EQ(g_ticks, after);
    EXPECT_FALSE(t.Disarm());

    // the worker started directly runs the handler at its interval until released
    UseThreadsThatRunHere(t);
    ASSERT_TRUE(t.StartThread(10, reinterpret_cast<const void*>(&SlowThreadHandler), true));
    EXPECT_EQ(t.Interval(), 10);
    HANDLE worker = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.WorkerThread(), GetCurrentProcess(), &worker, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    ASSERT_TRUE(WaitForRuns(2));
    EXPECT_EQ(t.Release(), 1);
    EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_OBJECT_0);
    EXPECT_EQ(g_running.load(), 0);
    CloseHandle(worker);

    // a timer armed directly ends with its object
    UINT_PTR left = 0;
    {
        ThreadTimer armed;
        ASSERT_TRUE(armed.Arm(1000, &CountTimerProc));
        left = armed.SystemTimerId();
    }
    EXPECT_FALSE(KillTimer(nullptr, left)) << "the timer outlived its object";
}

// No interval would start the handler's threads back to back: StartThread refuses it, starts no
// thread and leaves a worker already running as it was.
TEST(ThreadTimer, StartThreadRefusesAnIntervalBelowOne)
{
    for (const std::int32_t interval : {0, -1, INT32_MIN}) {
        for (const bool waitForEachRun : {true, false}) {
            const std::string name = std::to_string(interval) + (waitForEachRun ? " waiting" : " not waiting");
            ThreadTimer t;
            int started = 0;
            t.SetThreadStarter([&](LPTHREAD_START_ROUTINE, void*, DWORD*) -> HANDLE {
                ++started;
                return nullptr;
            });
            EXPECT_FALSE(t.StartThread(interval, reinterpret_cast<const void*>(&SlowThreadHandler), waitForEachRun))
                << name;
            EXPECT_EQ(started, 0) << name;
            EXPECT_EQ(t.WorkerThread(), nullptr) << name;
            EXPECT_EQ(t.Interval(), 0) << name;
            EXPECT_EQ(t.Handler(), nullptr) << name;
        }
    }
    ThreadTimer t;
    UseThreadsThatRunHere(t);
    ASSERT_TRUE(t.StartThread(600000, reinterpret_cast<const void*>(&SlowThreadHandler), true));
    const HANDLE worker = t.WorkerThread();
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(t.StartThread(0, reinterpret_cast<const void*>(&CountTick), false));
    EXPECT_EQ(t.WorkerThread(), worker);
    EXPECT_EQ(t.Interval(), 600000);
    EXPECT_EQ(t.Handler(), reinterpret_cast<const void*>(&SlowThreadHandler));
    EXPECT_EQ(t.Release(), 1);
}

// A tick called directly does what a window timer's tick in call mode 1 does: the handler gets
// the owner value and timer id, and the timer is armed again unless the handler stopped it.
TEST(ThreadTimer, ATickCalledDirectlyRunsTheHandlerAndArmsTheTimerAgain)
{
    Reset();
    ThreadTimer t;
    ASSERT_EQ(t.Start(77, 600000, reinterpret_cast<const void*>(&CountTick), 1, 0, 4), 1);
    t.Tick();
    EXPECT_EQ(g_ticks, 1);
    const std::int32_t expected[5] = {77, 4, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected, expected + 5, g_values));
    EXPECT_TRUE(t.Running());
    EXPECT_NE(t.SystemTimerId(), 0u);

    g_stopFromHandler = &t;
    t.Tick();
    EXPECT_EQ(g_ticks, 2);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(t.SystemTimerId(), 0u);
    g_stopFromHandler = nullptr;
    t.Tick();  // a stopped timer has no handler left to call
    EXPECT_EQ(g_ticks, 2);
}

// A running window timer is armed after any call; one that has nothing armed has stopped.
TEST(ThreadTimer, AfterATickOrAnEmptyArmingARunningTimerIsArmedOrStopped)
{
    struct Case {
        const char* name;
        std::int32_t callMode;
        const void* handler;
    } cases[] = {
        {"call mode 0", 0, reinterpret_cast<const void*>(&CountTimerProc)},
        {"call mode 1", 1, reinterpret_cast<const void*>(&CountTick)},
    };
    for (const Case& c : cases) {
        Reset();
        ThreadTimer t;
        ASSERT_EQ(t.Start(5, 600000, c.handler, c.callMode, 0), 1) << c.name;
        t.Tick();
        EXPECT_TRUE(t.Running()) << c.name;
        EXPECT_NE(t.SystemTimerId(), 0u) << c.name << ": a tick left the running timer disarmed";
        // call mode 0 has no tick of its own: the system calls the procedure itself
        EXPECT_EQ(g_ticks, c.callMode == 1 ? 1 : 0) << c.name;

        const UINT_PTR armed = t.SystemTimerId();
        EXPECT_FALSE(t.Arm(20, nullptr)) << c.name;
        EXPECT_EQ(t.SystemTimerId(), 0u) << c.name;
        EXPECT_FALSE(KillTimer(nullptr, armed)) << c.name << ": the armed timer was left ticking";
        EXPECT_FALSE(t.Running()) << c.name << ": running with no timer armed";
        EXPECT_EQ(t.Stop(), 0) << c.name;
    }
}
