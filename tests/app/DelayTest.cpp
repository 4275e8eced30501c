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

// Processor time the calling thread has used, in milliseconds.
double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& f) {
        return static_cast<double>((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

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
    PostQuitMessage(7);
    const DWORD start = GetTickCount();
    const double cpu = ThreadCpuMs();
    EXPECT_EQ(DelayProcessingEvents(400, 0), 1);
    const double used = ThreadCpuMs() - cpu;
    EXPECT_GE(GetTickCount() - start, 390u);
    // a wait that woke at once again and again would have used the processor all along
    EXPECT_LT(used, 150.0) << "ms of processor time during a wait of 400 ms";
    EXPECT_FALSE(ks::QuitHeldForOuterLoop());
    EXPECT_EQ(TakeQuit(), 7);

    // a wait nested in a handler of another wait keeps it until the outer wait ends
    SetTimer(nullptr, 0, 10, &QuitThenWaitAgain);
    DelayProcessingEvents(300, 0);
    EXPECT_TRUE(g_innerSawQuitHeld);
    EXPECT_EQ(g_quitInQueueAfterInner, 0);
    EXPECT_EQ(TakeQuit(), 9);
}
