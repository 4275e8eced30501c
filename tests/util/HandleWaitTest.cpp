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

namespace {

// Sends one message to a window of the waiting thread, as another program would, and keeps
// whether it was answered before the send's own time-out.
struct Sender {
    HWND target = nullptr;
    UINT message = 0;
    DWORD timeoutMs = 4000;
    bool answered = false;
    DWORD_PTR answer = 0;

    static DWORD WINAPI Run(void* self)
    {
        auto* s = static_cast<Sender*>(self);
        s->answered = SendMessageTimeoutA(s->target, s->message, 7, 8, SMTO_NORMAL, s->timeoutMs, &s->answer) != 0;
        return 0;
    }
};

constexpr UINT kAsk = WM_APP + 43;

LRESULT CALLBACK AnsweringProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kAsk) return static_cast<LRESULT>(wp * 1000 + lp);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

TEST(HandleWait, MessagesSentFromAnotherThreadAreAnsweredWhileWaiting)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = &AnsweringProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsTestAnsweringWindow";
    RegisterClassA(&wc);
    const HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    // The wait lasts exactly as long as the sender: it waits for the sending thread to end, which
    // it does once its message was answered or its time-out passed. Then on an event that never
    // comes, until a time-out longer than the sender's. Both waits are bounded, so a wait that
    // answers nothing fails here instead of hanging the test program.
    const DWORD bound = Sender{}.timeoutMs + 2000;
    for (bool forTheSender : {true, false}) {
        Sender sender{window, kAsk};
        HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        const DWORD start = GetTickCount();
        HANDLE thread = CreateThread(nullptr, 0, &Sender::Run, &sender, 0, nullptr);
        if (!thread) CloseHandle(never);
        ASSERT_NE(thread, nullptr);
        if (forTheSender) {
            EXPECT_TRUE(ks::WaitForHandleWithEvents(thread, bound));
        } else {
            EXPECT_FALSE(ks::WaitForHandleWithEvents(never, bound));
            EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
        }
        const DWORD waited = GetTickCount() - start;
        // The sender's record lives until the sender has ended: a message it still waits on is
        // answered here.
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        CloseHandle(thread);
        CloseHandle(never);
        EXPECT_TRUE(sender.answered) << forTheSender;
        EXPECT_EQ(sender.answer, 7008u) << forTheSender;
        if (forTheSender) {
            EXPECT_LT(waited, sender.timeoutMs) << "answered only after the send gave up";
        }
    }
    DestroyWindow(window);
}
