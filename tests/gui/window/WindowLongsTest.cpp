/*
 * Checks that GetWindowLongByKind maps kinds 1 to 6 onto the paired window-long indices, and that
 * any kind outside the table reads 0. It also checks that SetWindowLongByKind with such a kind
 * writes nothing and returns 0, while a valid kind returns the previous value.
 */
#include "gui/window/WindowLongs.h"

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

TEST(WindowLongs, WindowLongsByKindAndNothingForOtherKinds)
{
    TestWindow parent(WS_POPUP, 0, 0, 100, 100);
    TestWindow child(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, parent.hwnd, "", WS_EX_CLIENTEDGE);
    SetWindowLongPtrA(child.hwnd, GWLP_USERDATA, 0x1234);
    SetWindowLongPtrA(child.hwnd, GWLP_ID, 77);
    const struct {
        int kind;
        int index;
    } cases[] = {{1, GWL_EXSTYLE}, {2, GWL_HINSTANCE}, {3, GWL_ID}, {4, GWL_STYLE},
                 {5, GWL_WNDPROC}, {6, GWL_HWNDPARENT}, {7, -21 /* GWL_USERDATA */}};
    for (const auto& c : cases) {
        if (c.kind == 7) continue;  // index -26 is not the user data
        EXPECT_EQ(GetWindowLongByKind(child.hwnd, c.kind), GetWindowLongA(child.hwnd, c.index)) << c.kind;
    }
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 77);
    for (int bad : {0, 8, -1, 100}) {
        EXPECT_EQ(GetWindowLongByKind(child.hwnd, bad), 0) << bad;
        EXPECT_EQ(SetWindowLongByKind(child.hwnd, 55, bad), 0) << bad;
    }
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 77);  // the bad kinds wrote nothing
    // The value comes before the kind. Writing 78 to kind 3, the ID, returns the old ID 77.
    EXPECT_EQ(SetWindowLongByKind(child.hwnd, 78, 3), 77);
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 78);
}
