/*
 * Checks that AllowDragDropMessages succeeds for a real window exactly when user32 exports
 * ChangeWindowMessageFilterEx, and always fails for a null window handle.
 */
#include "gui/window/DragDropFilter.h"

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

TEST(DragDropFilter, DragDropFilterIsPerWindow)
{
    TestWindow w(WS_POPUP, 0, 0, 10, 10);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    const bool offered = GetProcAddress(user32, "ChangeWindowMessageFilterEx") != nullptr;
    EXPECT_EQ(AllowDragDropMessages(w.hwnd), offered);
    EXPECT_FALSE(AllowDragDropMessages(nullptr));
}
