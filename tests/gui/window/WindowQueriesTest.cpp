/*
 * Checks read-only window queries on real windows: parent versus ancestor lookup, the dialog-frame
 * style test, a child's window rectangle relative to its parent's window rectangle, and ANSI
 * titles. Null handles give 0 or empty text.
 */
#include "gui/window/WindowQueries.h"

#include <gtest/gtest.h>

#include "gui/window/WindowStyles.h"
#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

TEST(WindowQueries, ParentAncestorAndDialogFrame)
{
    TestWindow top(WS_OVERLAPPED | WS_CAPTION, 0, 0, 200, 200);
    TestWindow middle(WS_CHILD, 0, 0, 100, 100, top.hwnd);
    TestWindow inner(WS_CHILD, 0, 0, 50, 50, middle.hwnd);
    // With no flag the immediate parent comes back; GA_ROOT climbs past middle to the top-level
    // window.
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd), middle.hwnd);
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd, GA_ROOT), top.hwnd);
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd, GA_PARENT), middle.hwnd);

    EXPECT_EQ(HasDialogFrameStyle(top.hwnd), 1);  // WS_CAPTION holds WS_DLGFRAME
    EXPECT_EQ(HasDialogFrameStyle(middle.hwnd), 0);
    TestWindow dialogFrame(WS_POPUP | WS_DLGFRAME, 0, 0, 50, 50);
    EXPECT_EQ(HasDialogFrameStyle(dialogFrame.hwnd), 1);
    EXPECT_EQ(HasDialogFrameStyle(nullptr), 0);
}

TEST(WindowQueries, WindowRectInParentShiftsByTheParentsWindowRect)
{
    TestWindow parent(WS_POPUP, 100, 200, 300, 300);
    TestWindow child(WS_CHILD, 10, 20, 40, 30, parent.hwnd);
    // The borderless parent's window origin (100, 200) is subtracted. The child at (10, 20), sized
    // 40 x 30, therefore ends at right 50 and bottom 50.
    const RECT inParent = WindowRectInParent(child.hwnd);
    EXPECT_EQ(inParent.left, 10);
    EXPECT_EQ(inParent.top, 20);
    EXPECT_EQ(inParent.right, 50);
    EXPECT_EQ(inParent.bottom, 50);
    const RECT top = WindowRectInParent(parent.hwnd);  // no parent: the plain window rectangle
    EXPECT_EQ(top.left, 100);
    EXPECT_EQ(top.bottom, 500);
}

TEST(WindowQueries, GetWindowTitleReadsAnsiTitles)
{
    TestWindow named(WS_POPUP, 0, 0, 50, 50, nullptr, "设备管理窗口");
    EXPECT_EQ(GetWindowTitle(named.hwnd), "设备管理窗口");
    TestWindow unnamed(WS_POPUP, 0, 0, 50, 50);
    EXPECT_EQ(GetWindowTitle(unnamed.hwnd), "");
    EXPECT_EQ(GetWindowTitle(nullptr), "");
}
