/*
 * Tests GetRectInParentClient, which gives a child window's rectangle in its parent's client
 * coordinates, and ExcludeVisibleChildren, which takes the areas of visible child windows out of a
 * device context's clipping region. Each test builds real STATIC windows and destroys them at the
 * end.
 */
#include "gui/foundation/ChildWindowClip.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <vector>

using namespace ks;

namespace {

HWND MakeWindow(HWND parent, int x, int y, int w, int h, bool visible)
{
    // top-level windows are shown without activation, which Wine does at once
    const DWORD style = parent ? WS_CHILD | (visible ? WS_VISIBLE : 0) : WS_POPUP;
    HWND window = CreateWindowExA(0, "STATIC", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    if (!parent && visible) ShowWindow(window, SW_SHOWNA);
    return window;
}

} // namespace

TEST(ChildWindowClip, ChildRectangleRelativeToParentClient)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND child = MakeWindow(parent, 15, 25, 40, 30, true);
    // Client coordinates start inside the parent's border, so they equal the creation position 15,
    // 25, and right = 15 + 40 = 55, bottom = 25 + 30 = 55.
    const RECT r = GetRectInParentClient(child);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.right, 55);
    EXPECT_EQ(r.bottom, 55);
    DestroyWindow(parent);
}

TEST(ChildWindowClip, ExcludeVisibleChildrenSkipsHiddenChildrenAndGrandchildren)
{
    HWND parent = MakeWindow(nullptr, 0, 0, 200, 200, true);
    MakeWindow(parent, 10, 10, 30, 30, true);                    // excluded
    HWND hidden = MakeWindow(parent, 100, 10, 30, 30, false);  // ignored
    MakeWindow(hidden, 0, 0, 10, 10, true);                     // grandchild, ignored
    MakeWindow(parent, -20, 150, 40, 30, true);                  // clipped to the left edge
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 200);
    SelectObject(dc, bitmap);
    EXPECT_EQ(ExcludeVisibleChildren(parent, dc), dc);
    EXPECT_FALSE(PtVisible(dc, 20, 20));
    EXPECT_TRUE(PtVisible(dc, 105, 15));
    // The child created at -20 with width 40 covers x 0 to 20 of the DC, so x 5 is excluded and x
    // 25 is not.
    EXPECT_FALSE(PtVisible(dc, 5, 160));
    EXPECT_TRUE(PtVisible(dc, 25, 160));
    EXPECT_TRUE(PtVisible(dc, 60, 60));
    DeleteDC(dc);
    DeleteObject(bitmap);

    HDC own = ExcludeVisibleChildren(parent);  // the window's own DC
    EXPECT_NE(own, nullptr);
    ReleaseDC(parent, own);
    DestroyWindow(parent);
}
