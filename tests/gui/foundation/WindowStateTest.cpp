/*
 * Checks the window state queries on real popups. Validity and visibility follow creation, showing
 * and destruction, and the transparent check reads only the WS_EX_TRANSPARENT bit of the extended
 * style. Each query answers 0 or 1, and a destroyed or null handle gives 0.
 */
#include "gui/foundation/WindowState.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace ks;

TEST(WindowState, VisibilityValidityAndTheTransparentStyleAsZeroOrOne)
{
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    // WS_EX_TOOLWINDOW sits beside the transparent bit, so it can be left alone later while the
    // transparent bit is removed.
    HWND clickThrough = CreateWindowExA(WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 20, 20,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(clickThrough, nullptr);

    EXPECT_EQ(IsWindowValid(plain), 1);
    EXPECT_EQ(IsWindowShown(plain), 0);
    ShowWindow(plain, SW_SHOWNA);
    EXPECT_EQ(IsWindowShown(plain), 1);

    EXPECT_EQ(HasTransparentExStyle(plain), 0);
    EXPECT_EQ(HasTransparentExStyle(clickThrough), 1);
    SetWindowLongA(clickThrough, GWL_EXSTYLE, WS_EX_TOOLWINDOW);  // the other bits do not count
    EXPECT_EQ(HasTransparentExStyle(clickThrough), 0);

    DestroyWindow(plain);
    DestroyWindow(clickThrough);
    // a window that is gone, and none at all
    EXPECT_EQ(IsWindowValid(plain), 0);
    EXPECT_EQ(IsWindowShown(plain), 0);
    EXPECT_EQ(HasTransparentExStyle(plain), 0);
    EXPECT_EQ(IsWindowValid(nullptr), 0);
}
