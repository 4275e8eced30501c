/*
 * Checks style changes on real static-class windows. MakeBorderless resets framed styles to
 * kBorderlessStyle and reports whether it changed anything. AddLayeredStyle adds only the extended
 * bits that are missing. MakeChildWindow reparents a window, turning a popup into a child. Each
 * case starts from a new window so no change carries over.
 */
#include "gui/window/WindowStyles.h"

#include <gtest/gtest.h>

#include "gui/window/WindowLongs.h"
#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

TEST(WindowStyles, MakeBorderlessStripsOnlyFramedFormStyles)
{
    struct Case {
        DWORD style;
        bool changed;
    };
    const Case cases[] = {
        {0x06CE0000, true},  {0x06CA0000, true},  {0x06440000, true},
        {0x06400000, true},  {WS_POPUP | WS_MINIMIZEBOX, true}, {WS_POPUP | WS_MAXIMIZEBOX, true},
        {WS_POPUP, false},   {WS_POPUP | WS_CAPTION, false},    {0x06C00000, false},
    };
    for (const Case& c : cases) {
        TestWindow w(WS_POPUP, 0, 0, 120, 90);
        SetWindowLongA(w.hwnd, GWL_STYLE, static_cast<LONG>(c.style));  // exactly this style
        const LONG before = GetWindowLongA(w.hwnd, GWL_STYLE);
        EXPECT_EQ(MakeBorderless(w.hwnd), c.changed) << std::hex << c.style;
        const LONG after = GetWindowLongA(w.hwnd, GWL_STYLE);
        // When the style changed, the visibility bit is left out and the remaining bits must equal
        // kBorderlessStyle. When it did not, every bit must be as before.
        if (c.changed)
            EXPECT_EQ(after & ~WS_VISIBLE, kBorderlessStyle) << std::hex << c.style;
        else
            EXPECT_EQ(after, before) << std::hex << c.style;
    }
}

TEST(WindowStyles, AddLayeredStyleAddsTheMissingBits)
{
    struct Case {
        DWORD exStyle;
        bool clickThrough;
        DWORD expected;
    };
    // With click-through asked, a window already holding either bit is left alone. Without
    // click-through, WS_EX_LAYERED is added whenever it is missing. WS_EX_TRANSPARENT is removed
    // in no case.
    const Case cases[] = {
        {0, false, WS_EX_LAYERED},
        {0, true, WS_EX_LAYERED | WS_EX_TRANSPARENT},
        {WS_EX_LAYERED, false, WS_EX_LAYERED},
        {WS_EX_TRANSPARENT, true, WS_EX_TRANSPARENT},   // either bit present: left as it is
        {WS_EX_TRANSPARENT, false, WS_EX_TRANSPARENT | WS_EX_LAYERED},
        {WS_EX_TOOLWINDOW, true, WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT},
    };
    for (const Case& c : cases) {
        TestWindow w(WS_POPUP, 0, 0, 50, 50, nullptr, "", c.exStyle);
        AddLayeredStyle(w.hwnd, c.clickThrough);
        // WS_EX_TOOLWINDOW is in the mask so that the last case also shows unrelated extended bits
        // survive.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w.hwnd, GWL_EXSTYLE)) &
                      (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW),
                  c.expected)
            << std::hex << c.exStyle << " " << c.clickThrough;
    }
}

TEST(WindowStyles, MakeChildWindowTurnsAPopupIntoAChild)
{
    TestWindow parent(WS_POPUP, 0, 0, 300, 300);
    TestWindow popup(WS_POPUP | WS_CLIPCHILDREN | WS_BORDER, 10, 10, 50, 50);
    // The popup loses WS_POPUP and WS_CLIPCHILDREN and gains WS_CHILD. It keeps other bits such as
    // WS_BORDER and gets the new parent.
    MakeChildWindow(popup.hwnd, parent.hwnd);
    const LONG style = GetWindowLongA(popup.hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_POPUP, 0);
    EXPECT_EQ(style & WS_CLIPCHILDREN, 0);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_NE(style & WS_BORDER, 0);
    EXPECT_EQ(GetParent(popup.hwnd), parent.hwnd);

    TestWindow other(WS_POPUP, 0, 0, 50, 50);
    TestWindow child(WS_CHILD | WS_CLIPCHILDREN, 0, 0, 20, 20, other.hwnd);
    MakeChildWindow(child.hwnd, parent.hwnd);  // not a popup: keeps WS_CLIPCHILDREN
    EXPECT_NE(GetWindowLongA(child.hwnd, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    EXPECT_EQ(GetParent(child.hwnd), parent.hwnd);
}
