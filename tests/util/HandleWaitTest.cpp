#include "util/HandleWait.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "PostRecorder.h"

using posttest::kSignal;
using posttest::Posted;
using posttest::Recorder;

namespace {

DWORD WINAPI SetAfter(void* event)
{
    Sleep(50);
    SetEvent(static_cast<HANDLE>(event));
    return 0;
}

} // namespace

TEST(HandleWait, WaitReturnsForASignalledHandle)
{
    HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event));
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event, 100));
    ResetEvent(event);
    // signalled later by another thread, no time limit
    HANDLE thread = CreateThread(nullptr, 0, &SetAfter, event, 0, nullptr);
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event, 0));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(event);
}

TEST(HandleWait, WaitTimesOutAndFails)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(ks::WaitForHandleWithEvents(event, 100));
    EXPECT_GE(GetTickCount() - start, 90u);
    CloseHandle(event);
    // a handle that cannot be waited on ends the wait at once
    EXPECT_FALSE(ks::WaitForHandleWithEvents(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7FF0)), 0));
}

TEST(HandleWait, WaitDispatchesMessagesPostedBeforeIt)
{
    // the handle is signalled only by the handler of a message posted before the wait
    Recorder recorder;
    PostMessageA(recorder.Handle(), kSignal, 1, 2);
    EXPECT_TRUE(ks::WaitForHandleWithEvents(recorder.Event(), 10000));
    EXPECT_EQ(WaitForSingleObject(recorder.Event(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(recorder.Take(), (std::vector<Posted>{{kSignal, 1, 2}}));

    // also while waiting for another handle until its time-out
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(recorder.Event());
    PostMessageA(recorder.Handle(), kSignal, 3, 4);
    EXPECT_FALSE(ks::WaitForHandleWithEvents(never, 200));
    EXPECT_EQ(WaitForSingleObject(recorder.Event(), 0), WAIT_OBJECT_0);
    CloseHandle(never);
}
