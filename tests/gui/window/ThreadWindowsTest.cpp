/*
 * Checks that ListThreadTopWindows appends the calling thread's top-level windows to a vector and
 * returns how many it added.
 */
#include "gui/window/ThreadWindows.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

TEST(ThreadWindows, ListThreadTopWindowsAppendsThisThreadsWindowsOnly)
{
    TestWindow a(WS_POPUP, 0, 0, 10, 10);
    TestWindow b(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    TestWindow child(WS_CHILD, 0, 0, 5, 5, a.hwnd);
    // The placeholder handle shows that the list is extended rather than cleared.
    std::vector<HWND> list = {reinterpret_cast<HWND>(1)};
    const int count = ListThreadTopWindows(list);
    EXPECT_EQ(static_cast<int>(list.size()), count + 1);
    EXPECT_EQ(list[0], reinterpret_cast<HWND>(1));  // appended, not replaced
    auto has = [&](HWND w) { return std::find(list.begin(), list.end(), w) != list.end(); };
    EXPECT_TRUE(has(a.hwnd));
    EXPECT_TRUE(has(b.hwnd));
    // A child window is not top-level, so it is left out even though this thread owns it.
    EXPECT_FALSE(has(child.hwnd));
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ(GetWindowThreadProcessId(list[i], nullptr), GetCurrentThreadId());
}
