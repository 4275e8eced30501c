#include "gui/foundation/ThreadTimer.h"

#include "gui/foundation/DelayProcessingEvents.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>

using namespace ks;

namespace {

int g_ticks = 0;
std::int32_t g_owner = 0, g_id = 0;
ThreadTimer* g_stopFromHandler = nullptr;

std::int32_t __stdcall CountTick(std::int32_t owner, std::int32_t id)
{
    ++g_ticks;
    g_owner = owner;
    g_id = id;
    if (g_stopFromHandler) g_stopFromHandler->Stop();
    return 0;
}

void CALLBACK CountTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

std::atomic<int> g_threadRuns{0};
std::atomic<int> g_running{0};

DWORD __stdcall SlowThreadHandler()
{
    ++g_running;
    Sleep(40);
    ++g_threadRuns;
    --g_running;
    return 0;
}

void Reset()
{
    g_ticks = 0;
    g_owner = g_id = 0;
    g_stopFromHandler = nullptr;
    g_threadRuns = 0;
}

// Pumps messages for about the given time and returns the milliseconds that really passed.
DWORD PumpFor(int ms)
{
    DWORD start = GetTickCount();
    DelayProcessingEvents(ms, 4);
    return GetTickCount() - start;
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
    DWORD passed = PumpFor(400);
    EXPECT_GE(g_ticks, 2);
    EXPECT_LE(g_ticks, static_cast<int>(passed / 30) + 2);
    EXPECT_EQ(g_owner, 77);
    EXPECT_EQ(g_id, 1);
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
    PumpFor(300);
    EXPECT_GE(g_ticks, 2);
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
    PumpFor(300);
    EXPECT_GE(g_ticks, 2);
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
    PumpFor(250);
    EXPECT_EQ(g_ticks, 1);
    EXPECT_FALSE(t.Running());
    g_stopFromHandler = nullptr;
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

TEST(ThreadTimer, ThreadModeRunsTheHandlerOnOtherThreadsInBothCallModes)
{
    for (std::int32_t callMode : {0, 1}) {
        SCOPED_TRACE(callMode);
        Reset();
        ThreadTimer t;
        ASSERT_EQ(t.Start(3, 30, reinterpret_cast<const void*>(&SlowThreadHandler), callMode, 1), 1);
        EXPECT_NE(t.WorkerThread(), nullptr);
        PumpFor(500);
        EXPECT_GE(g_threadRuns.load(), 2);
        EXPECT_EQ(t.Stop(), 1);
        EXPECT_EQ(t.WorkerThread(), nullptr);
        Sleep(300); // handler runs already started may finish
        const int after = g_threadRuns.load();
        Sleep(150);
        EXPECT_EQ(g_threadRuns.load(), after);
    }
}

TEST(ThreadTimer, ReleasingWhileRunningEndsTheWorkerCleanly)
{
    Reset();
    HANDLE worker = nullptr;
    {
        ThreadTimer t;
        ASSERT_EQ(t.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 1, 1), 1);
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.WorkerThread(), GetCurrentProcess(), &worker, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
        // let a handler run be in progress while the worker holds its lock
        while (g_running.load() == 0) Sleep(1);
    } // destroyed while running
    // The worker left its loop by itself: it has ended, with its own exit code, not killed.
    EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_OBJECT_0);
    DWORD code = 12345;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(worker);
    EXPECT_GE(g_threadRuns.load(), 1); // the run that was in progress finished

    // an explicit release of a running timer behaves the same
    ThreadTimer t;
    ASSERT_EQ(t.Start(3, 10, reinterpret_cast<const void*>(&SlowThreadHandler), 0, 1), 1);
    Sleep(50);
    EXPECT_EQ(t.Release(), 1);
    EXPECT_EQ(t.WorkerThread(), nullptr);
    EXPECT_EQ(t.Stop(), 1);
    Sleep(100);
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
