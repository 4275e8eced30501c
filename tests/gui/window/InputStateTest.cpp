/*
 * Checks the cursor and key queries of InputState against a real popup window. The cursor is
 * placed with SetCursorPos, or mouse buttons are injected with SendInput, and messages are pumped
 * so the system state settles before each query. CursorPosFromOrigin is driven by a table of
 * origin, offset and packed-coordinate cases.
 */
#include "gui/window/InputState.h"

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using windowtest::TestWindow;

namespace {

// Injects one synthetic mouse event with only the given button flags; with no move flag and zero
// coordinates it happens where the cursor already is.
void SendMouseButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

} // namespace

TEST(InputState, CursorPositionsRelativeToAWindowAndAnOrigin)
{
    TestWindow w(WS_POPUP | WS_VISIBLE, 100, 120, 200, 150);
    ASSERT_TRUE(SetCursorPos(150, 170));
    testsupport::PumpMessages();
    POINT screen{};
    GetCursorPos(&screen);
    // Every expected point below derives from (150, 170), so the test stops if the cursor could
    // not be placed there.
    ASSERT_EQ(screen.x, 150);

    EXPECT_EQ(CursorPosInClient(nullptr), (WindowPoint{150, 170}));  // 0: the screen position
    EXPECT_EQ(CursorPosInClient(w.hwnd), (WindowPoint{50, 50}));
    EXPECT_EQ(ClientOriginOnScreen(w.hwnd), (WindowPoint{100, 120}));

    struct Case {
        std::int32_t ox, oy, dx, dy, packed;
        WindowPoint expected;
    };
    // A non-zero packed value gives the point less the offset: (16, 32) minus (4, 2) is (12, 30).
    // A packed value of 0 takes the live cursor relative to the origin, less the offset: (150 -
    // 100 - 10, 170 - 120 - 20) is (40, 30).
    const Case cases[] = {
        {0, 0, 0, 0, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {16, 32}},
        {500, 500, 0, 0, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {16, 32}},  // the origin plays no part
        {0, 0, 4, 2, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {12, 30}},
        {0, 0, 0, 0, static_cast<std::int32_t>(MAKELPARAM(-5, -7)), {-5, -7}},       // sign-extended halves
        {0, 0, 0, 0, 0, {150, 170}},
        {100, 120, 0, 0, 0, {50, 50}},
        {100, 120, 10, 20, 0, {40, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorPosFromOrigin(c.ox, c.oy, c.dx, c.dy, c.packed), c.expected) << c.ox << " " << c.packed;
}

TEST(InputState, IsKeyDownFollowsTheLeftButton)
{
    TestWindow w(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    SetCursorPos(50, 50);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testsupport::PumpMessages();
    // Read while the button is held; the expectation of exactly 1 shows a pressed key is reported
    // as 1, not as raw key-state bits.
    const int down = IsKeyDown(VK_LBUTTON);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    testsupport::PumpMessages();
    EXPECT_EQ(down, 1);
    IsKeyDown(VK_LBUTTON);  // the "pressed since the last query" bit is spent here
    EXPECT_EQ(IsKeyDown(VK_LBUTTON), 0);
}
