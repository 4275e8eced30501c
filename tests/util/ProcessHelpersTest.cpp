/*
 * Tests the process helpers: ending a process that cannot be opened, WaitForHandleWithEvents with
 * signalled, late, timed-out and invalid handles, and the messages posted by SimulateMouseInput
 * and PostMessageCall. A hidden Recorder window collects posted messages and sets its manual-reset
 * event when it handles kSignal, so a wait that ends with that event set shows that it dispatched
 * the queue while waiting. SetAfter signals an event from a second thread after a delay, so a wait
 * with no time limit can be checked to return.
 */
#include "util/ProcessHelpers.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A message number above WM_APP; the recorder's Proc sets its event when it handles one.
constexpr UINT kSignal = WM_APP + 41;

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted& o) const
    {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

std::ostream& operator<<(std::ostream& out, const Posted& p)
{
    return out << std::hex << "{0x" << p.message << ", 0x" << p.wParam << ", 0x" << p.lParam << "}" << std::dec;
}

// A hidden window that records every message posted to it (messages of the window's creation aside)
// and sets an event on kSignal.
class Recorder {
public:
    Recorder()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KsTestPostRecorder";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        testsupport::PumpMessages();
        // Turned on only after the creation messages are pumped away, so Take returns just what
        // the test posts.
        recording_ = true;
    }
    ~Recorder()
    {
        DestroyWindow(hwnd_);
        CloseHandle(event_);
    }
    HWND Handle() const { return hwnd_; }
    HANDLE Event() const { return event_; }
    std::vector<Posted> Take()
    {
        testsupport::PumpMessages();
        std::vector<Posted> out;
        out.swap(seen_);
        return out;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // Only posted messages pass this check; sent ones and anything arriving before the
        // user-data pointer is set go to DefWindowProcA.
        if (self && self->recording_ && InSendMessage() == FALSE) {
            if (msg == kSignal) SetEvent(self->event_);
            if (msg == kSignal || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_CONTEXTMENU) {
                self->seen_.push_back({msg, wp, lp});
                return 0;
            }
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    HWND hwnd_ = nullptr;
    HANDLE event_ = nullptr;
    bool recording_ = false;
    std::vector<Posted> seen_;
};

DWORD WINAPI SetAfter(void* event)
{
    // The delay gives the main thread time to enter its wait before the event becomes signalled.
    Sleep(50);
    SetEvent(static_cast<HANDLE>(event));
    return 0;
}

} // namespace

TEST(ProcessHelpers, EndProcessOfAProcessThatCannotBeOpened)
{
    EXPECT_FALSE(ks::EndProcess(0x7FFFFFF0));
    EXPECT_EQ(ks::CurrentProcessId(), GetCurrentProcessId());
}

TEST(ProcessHelpers, WaitReturnsForASignalledHandle)
{
    HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event));
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event, 100));
    ResetEvent(event);
    // signalled later by another thread, no time limit
    HANDLE thread = CreateThread(nullptr, 0, &SetAfter, event, 0, nullptr);
    // A limit of 0 is taken as no limit here: the event is set only after about 50 ms, so a true
    // result means the wait outlasted that.
    EXPECT_TRUE(ks::WaitForHandleWithEvents(event, 0));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(event);
}

TEST(ProcessHelpers, WaitTimesOutAndFails)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(ks::WaitForHandleWithEvents(event, 100));
    // The lower bound is 90 rather than 100 to allow for the coarse ticks of GetTickCount.
    EXPECT_GE(GetTickCount() - start, 90u);
    CloseHandle(event);
    // a handle that cannot be waited on ends the wait at once
    EXPECT_FALSE(ks::WaitForHandleWithEvents(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7FF0)), 0));
}

TEST(ProcessHelpers, WaitDispatchesMessagesPostedBeforeIt)
{
    // the handle is signalled only by the handler of a message posted before the wait
    Recorder recorder;
    // Posted before the wait, so the event can only become signalled if the wait itself pumps this
    // thread's queue and Proc runs.
    PostMessageA(recorder.Handle(), kSignal, 1, 2);
    EXPECT_TRUE(ks::WaitForHandleWithEvents(recorder.Event(), 10000));
    EXPECT_EQ(WaitForSingleObject(recorder.Event(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(recorder.Take(), (std::vector<Posted>{{kSignal, 1, 2}}));

    // also while waiting for another handle until its time-out
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The event is manual-reset and stays signalled from the first part until reset here.
    ResetEvent(recorder.Event());
    ks::PostMessageCall(recorder.Handle(), kSignal, 3, 4);
    // The wait on never must time out, yet the kSignal posted through PostMessageCall must still
    // have been dispatched during it, leaving the recorder's event set.
    EXPECT_FALSE(ks::WaitForHandleWithEvents(never, 200));
    EXPECT_EQ(WaitForSingleObject(recorder.Event(), 0), WAIT_OBJECT_0);
    CloseHandle(never);
}

TEST(ProcessHelpers, SimulatedMouseInputPostsItsMessages)
{
    // MAKELPARAM puts x in the low and y in the high 16 bits; for these positive coordinates that
    // equals y * 65536 + x.
    const LPARAM P = MAKELPARAM(30, 40);
    // The position moved by (585, 383), where the context menu and the wheel messages are
    // expected.
    const LPARAM Q = MAKELPARAM(30 + 585, 40 + 383);
    const Posted move{WM_MOUSEMOVE, MK_RBUTTON, P};
    const Posted menu{WM_CONTEXTMENU, 0x206AE, Q};
    struct Case { int action, kind; std::vector<Posted> expected; };
    // Per the table, actions 0 and 1 post left-button messages, 2 right-button ones followed by
    // the context menu even for an unknown kind, 3 middle-button ones, 4 and 5 one wheel message
    // with no move, and any other action only the move; kinds 0 and 1 give down then up, 2 adds a
    // double click, 3 only down, 4 only up, and others no button messages.
    const Case cases[] = {
        {0, 0, {move, {0x201, 1, P}, {0x202, 0, P}}},
        {1, 1, {move, {0x201, 1, P}, {0x202, 0, P}}},
        {0, 2, {move, {0x201, 1, P}, {0x202, 0, P}, {0x203, 0, P}}},
        {1, 3, {move, {0x201, 1, P}}},
        {0, 4, {move, {0x202, 0, P}}},
        {2, 0, {move, {0x204, 2, P}, {0x205, 2, P}, menu}},
        {2, 2, {move, {0x204, 2, P}, {0x205, 2, P}, {0x206, 0, P}, menu}},
        {2, 3, {move, {0x204, 2, P}, menu}},
        {2, 4, {move, {0x205, 2, P}, menu}},
        {2, 9, {move, menu}},
        {3, 1, {move, {0x207, 0x10, P}, {0x208, 0, P}}},
        {3, 2, {move, {0x207, 0x10, P}, {0x208, 0, P}, {0x209, 0, P}}},
        {3, 3, {move, {0x207, 0x10, P}}},
        {3, 4, {move, {0x208, 0, P}}},
        {0, 7, {move}},
        {4, 0, {{WM_MOUSEWHEEL, 0x00780010, Q}}},
        {5, 3, {{WM_MOUSEWHEEL, static_cast<WPARAM>(0xFF880010u), Q}}},
        {6, 0, {move}},
        {-1, 0, {move}},
    };
    Recorder recorder;
    for (const auto& c : cases) {
        ks::SimulateMouseInput(recorder.Handle(), 30, 40, c.action, c.kind);
        // Take pumps and clears the list, so each case sees only its own messages.
        EXPECT_EQ(recorder.Take(), c.expected) << "action " << c.action << " kind " << c.kind;
    }
    // the defaults: a left click at (2, 2)
    ks::SimulateMouseInput(recorder.Handle());
    // Called with only the window, the defaults give position (2, 2) and a left click.
    const LPARAM at = MAKELPARAM(2, 2);
    EXPECT_EQ(recorder.Take(),
              (std::vector<Posted>{{WM_MOUSEMOVE, MK_RBUTTON, at}, {0x201, 1, at}, {0x202, 0, at}}));
}
