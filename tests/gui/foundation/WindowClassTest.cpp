/*
 * Registers a throwaway window class under the running module, then checks that
 * UnregisterWindowClass succeeds once and fails on the second call.
 */
#include "gui/foundation/WindowClass.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace ks;

TEST(WindowClass, UnregisterWindowClassOfOwnModule)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsHelperProbeClass";
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_TRUE(UnregisterWindowClass("KsHelperProbeClass"));
    EXPECT_FALSE(UnregisterWindowClass("KsHelperProbeClass"));
}
