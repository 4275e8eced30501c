#include "gui/foundation/DelayProcessingEvents.h"
#include "tests/common/TestSupport.h"
#include "util/MessagePump.h"

#include <gtest/gtest.h>
#include <windows.h>

using ks::DelayDueTime;
using ks::DelayProcessingEvents;

namespace {
void CALLBACK PostFromTimer(HWND h, UINT, UINT_PTR id, DWORD)
{
    KillTimer(h, id);
    PostMessageA(h, WM_APP + 3, 0, 0);
}
} // namespace

TEST(DelayProcessingEvents, DueTimeTable)
{
    struct Case { std::optional<std::int64_t> value; std::optional<std::int32_t> unit; std::int64_t due; } cases[] = {
        {1, 0, -10000},
        {1, std::nullopt, -10000},
        {3, 1, -30000000},
        {2, 2, -1200000000LL},
        {1, 3, -36000000000LL},
        {5, 4, -50000},
        {3, 7, -210000},
        {0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DelayDueTime(c.value, c.unit), c.due);
    // no value and no unit: practically for ever
    EXPECT_LT(DelayDueTime(std::nullopt, std::nullopt), -3000000000000000000LL);
}

TEST(DelayProcessingEvents, WaitsItsTimeAndDispatchesMessages)
{
    testsupport::MessageCounter counter(WM_APP + 3);
    PostMessageA(counter.Handle(), WM_APP + 3, 0, 0);
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    EXPECT_EQ(DelayProcessingEvents(3, 7), 1);  // 21 ms
    QueryPerformanceCounter(&b);
    double ms = 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
    EXPECT_GE(ms, 19.0);
    EXPECT_EQ(counter.Count(), 1);

    // a message posted from a timer during the wait is handled during the wait
    SetTimer(counter.Handle(), 1, 10, &PostFromTimer);
    DelayProcessingEvents(150, 0);
    EXPECT_EQ(counter.Count(), 2);
}

namespace {

// Counts the WM_QUIT messages the calling thread's message reads hand out while it lives: a wait
// that sees the same quit again and again wakes at once each time instead of sleeping.
class QuitReadCounter {
public:
    QuitReadCounter() { hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Count, nullptr, GetCurrentThreadId()); }
    ~QuitReadCounter() { UnhookWindowsHookEx(hook_); }
    QuitReadCounter(const QuitReadCounter&) = delete;
    QuitReadCounter& operator=(const QuitReadCounter&) = delete;
    bool Hooked() const { return hook_ != nullptr; }
    int Reads() const { return reads_; }
    void Reset() { reads_ = 0; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == WM_QUIT)
            ++reads_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int reads_ = 0;
    HHOOK hook_ = nullptr;
};

// The WM_QUIT waiting in the queue (its exit code), or -1 when there is none; removes it.
int TakeQuit()
{
    MSG m;
    int code = -1;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT) code = static_cast<int>(m.wParam);
    return code;
}

bool g_innerSawQuitHeld = false;
int g_quitInQueueAfterInner = 0;

void CALLBACK QuitThenWaitAgain(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    PostQuitMessage(9);
    DelayProcessingEvents(30, 0);
    g_innerSawQuitHeld = ks::QuitHeldForOuterLoop();
    MSG m;
    g_quitInQueueAfterInner = PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) ? 1 : 0;
}

} // namespace

TEST(DelayProcessingEvents, QuitMetDuringTheWaitIsKeptForTheOuterLoopWithoutSpinning)
{
    TakeQuit();
    QuitReadCounter quitReads;
    ASSERT_TRUE(quitReads.Hooked());
    // the counter sees a quit read outside any wait
    PostQuitMessage(5);
    EXPECT_EQ(TakeQuit(), 5);
    EXPECT_EQ(quitReads.Reads(), 1);
    quitReads.Reset();

    PostQuitMessage(7);
    const DWORD start = GetTickCount();
    EXPECT_EQ(DelayProcessingEvents(400, 0), 1);
    EXPECT_GE(GetTickCount() - start, 390u);
    // The quit was read once and held: put back during the wait, it would have woken the wait at
    // once again and again until its time was up.
    EXPECT_EQ(quitReads.Reads(), 1);
    EXPECT_FALSE(ks::QuitHeldForOuterLoop());
    EXPECT_EQ(TakeQuit(), 7);

    // a wait nested in a handler of another wait keeps it until the outer wait ends
    SetTimer(nullptr, 0, 10, &QuitThenWaitAgain);
    DelayProcessingEvents(300, 0);
    EXPECT_TRUE(g_innerSawQuitHeld);
    EXPECT_EQ(g_quitInQueueAfterInner, 0);
    EXPECT_EQ(TakeQuit(), 9);
}
