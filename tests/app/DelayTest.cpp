#include "gui/foundation/DelayProcessingEvents.h"
#include "tests/common/TestSupport.h"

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
