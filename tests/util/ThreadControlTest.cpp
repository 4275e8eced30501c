#include "util/ThreadControl.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// A worker that holds a lock while it works and gives it back when it stops.
struct Worker {
    CRITICAL_SECTION lock;
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    volatile LONG sawStopRequest = 0;

    Worker() { InitializeCriticalSection(&lock); }
    ~Worker()
    {
        CloseHandle(started);
        CloseHandle(release);
        DeleteCriticalSection(&lock);
    }
    // True when another thread can take the lock now.
    bool LockIsFree()
    {
        if (!TryEnterCriticalSection(&lock)) return false;
        LeaveCriticalSection(&lock);
        return true;
    }
};

// Holds the lock until asked to stop (or released), then returns 7.
DWORD WINAPI PoliteWorker(void* p)
{
    auto* w = static_cast<Worker*>(p);
    EnterCriticalSection(&w->lock);
    SetEvent(w->started);
    HANDLE waits[] = {ks::ThreadStopEvent(), w->release};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    w->sawStopRequest = ks::ThreadStopRequested() ? 1 : 0;
    LeaveCriticalSection(&w->lock);
    return 7;
}

// Polls for the stop request.
DWORD WINAPI PollingWorker(void* p)
{
    auto* w = static_cast<Worker*>(p);
    SetEvent(w->started);
    while (!ks::ThreadStopRequested()) Sleep(1);
    w->sawStopRequest = 1;
    return 8;
}

// Takes no notice of stop requests.
DWORD WINAPI StubbornWorker(void* p)
{
    auto* w = static_cast<Worker*>(p);
    SetEvent(w->started);
    WaitForSingleObject(w->release, INFINITE);
    return 9;
}

HANDLE Duplicate(HANDLE thread)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return copy;
}

DWORD ExitCode(HANDLE thread)
{
    WaitForSingleObject(thread, 10000);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    return code;
}

} // namespace

TEST(ThreadControl, StartedThreadRunsAndReportsItsState)
{
    Worker w;
    DWORD id = 0;
    HANDLE thread = ks::StartNativeThread(&PoliteWorker, &w, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(id, GetThreadId(thread));
    ASSERT_EQ(WaitForSingleObject(w.started, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ks::GetThreadState(thread), 2);
    SetEvent(w.release);
    EXPECT_EQ(ExitCode(thread), 7u);
    EXPECT_EQ(ks::GetThreadState(thread), 1);
    EXPECT_EQ(w.sawStopRequest, 0);
    CloseHandle(thread);
    EXPECT_EQ(ks::GetThreadState(thread), 0);
    EXPECT_EQ(ks::GetThreadState(nullptr), 0);
}

TEST(ThreadControl, ThreadsNotStartedHereHaveNoStopRequest)
{
    EXPECT_FALSE(ks::ThreadStopRequested());
    EXPECT_EQ(ks::ThreadStopEvent(), nullptr);
    EXPECT_FALSE(ks::RequestThreadStop(GetCurrentThread()));
    EXPECT_FALSE(ks::RequestThreadStop(nullptr));
    EXPECT_EQ(ks::StartNativeThread(nullptr, nullptr), nullptr);
}

TEST(ThreadControl, ForceEndThreadLetsTheThreadStopAndFreeItsLock)
{
    for (auto routine : {&PoliteWorker, &PollingWorker}) {
        Worker w;
        HANDLE thread = ks::StartNativeThread(routine, &w);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(w.started, 10000), WAIT_OBJECT_0);
        HANDLE watch = Duplicate(thread);
        EXPECT_TRUE(ks::ForceEndThread(thread));
        // the thread returned by itself, saw the request and gave its lock back
        EXPECT_EQ(ExitCode(watch), routine == &PoliteWorker ? 7u : 8u);
        EXPECT_EQ(w.sawStopRequest, 1);
        EXPECT_TRUE(w.LockIsFree());
        CloseHandle(watch);
    }
}

TEST(ThreadControl, KillThreadAsksFirstAndKeepsTheHandle)
{
    Worker w;
    HANDLE thread = ks::StartNativeThread(&PoliteWorker, &w);
    ASSERT_EQ(WaitForSingleObject(w.started, 10000), WAIT_OBJECT_0);
    ks::KillThread(thread);
    EXPECT_EQ(ks::GetThreadState(thread), 1);
    EXPECT_EQ(ExitCode(thread), 7u);
    EXPECT_TRUE(w.LockIsFree());
    // a thread that has ended already keeps its exit code
    ks::KillThread(thread, 0);
    EXPECT_EQ(ExitCode(thread), 7u);
    CloseHandle(thread);
}

TEST(ThreadControl, ThreadThatDoesNotStopIsEndedAfterTheTimeOut)
{
    for (bool startedHere : {true, false}) {
        Worker w;
        HANDLE thread = startedHere ? ks::StartNativeThread(&StubbornWorker, &w)
                                    : CreateThread(nullptr, 0, &StubbornWorker, &w, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(w.started, 10000), WAIT_OBJECT_0);
        HANDLE watch = Duplicate(thread);
        const DWORD start = GetTickCount();
        EXPECT_TRUE(ks::ForceEndThread(thread, 100));
        EXPECT_GE(GetTickCount() - start, 90u); // it was given its time first
        EXPECT_EQ(ExitCode(watch), static_cast<DWORD>(-1));
        CloseHandle(watch);
    }
    // KillThread as well; the ended thread must not read as still running
    Worker w;
    HANDLE thread = ks::StartNativeThread(&StubbornWorker, &w);
    ASSERT_EQ(WaitForSingleObject(w.started, 10000), WAIT_OBJECT_0);
    ks::KillThread(thread, 50);
    EXPECT_EQ(ks::GetThreadState(thread), 1);
    EXPECT_NE(ExitCode(thread), static_cast<DWORD>(STILL_ACTIVE));
    CloseHandle(thread);
}

TEST(ThreadControl, ForceEndThreadOfEndedAndUnknownThreads)
{
    Worker w;
    SetEvent(w.release);
    HANDLE thread = ks::StartNativeThread(&StubbornWorker, &w);
    ASSERT_EQ(ExitCode(thread), 9u);
    HANDLE watch = Duplicate(thread);
    EXPECT_TRUE(ks::ForceEndThread(thread));
    EXPECT_EQ(ExitCode(watch), 9u);
    CloseHandle(watch);
    EXPECT_TRUE(ks::ForceEndThread(nullptr));
}

TEST(ThreadControl, StopRequestsNeverOutliveTheirThread)
{
    // A thread started here and then terminated from outside never removes its own stop
    // request. Were the request found by the bare id and kept, it would reach whichever thread
    // the system gives that id to next.
    Worker w;
    DWORD id = 0;
    HANDLE first = ks::StartNativeThread(&StubbornWorker, &w, &id);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(WaitForSingleObject(w.started, 60000), WAIT_OBJECT_0);
    ASSERT_TRUE(TerminateThread(first, 5));
    ASSERT_EQ(WaitForSingleObject(first, 60000), WAIT_OBJECT_0);
    // an ended thread takes no request, through its own handle or any other for its id
    EXPECT_FALSE(ks::RequestThreadStop(first));
    HANDLE again = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, id);
    if (again) {
        EXPECT_FALSE(ks::RequestThreadStop(again));
        CloseHandle(again);
    }
    CloseHandle(first);
}
