// The tooltip wrapper: one window per object, tools read back from the system's tooltip control.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "ControlsFixture.h"
#include "gui/control/Tooltip.h"

using namespace ks;

namespace {

// EnumThreadWindows callback: counts windows whose class matches the tooltip class
// case-insensitively and returns TRUE to keep the enumeration going.
BOOL CALLBACK CountIfTooltip(HWND window, LPARAM counter)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Counts this thread's top-level tooltip windows, so a test can see how many the wrapper has made.
int CountTooltipWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountIfTooltip, reinterpret_cast<LPARAM>(&count));
    return count;
}

using fixture::ReadTool;
using fixture::ToolState;

// TTM_HITTESTA reports whether a point in the owner's client coordinates lies in any tool; the V1
// size is enough for the fields used.
bool HitsTool(const Tooltip& tip, int x, int y)
{
    TTHITTESTINFOA hit{};
    hit.hwnd = tip.GetOwner();
    hit.pt = POINT{x, y};
    hit.ti.cbSize = TTTOOLINFOA_V1_SIZE;
    return SendMessageA(tip.GetWindow(), TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)) != 0;
}

} // namespace

// Create on an object that already has a window leaves only one extra tooltip window, and the
// second call's flag gives the balloon and always-tip styles with the topmost style. SetMaxWidth
// returns the previous width, 600.
TEST(Tooltip, CreatingTwiceLeavesOneWindowAndDestroyingForgetsIt)
{
    fixture::PlainWindow owner;
    const int before = CountTooltipWindows();
    {
        Tooltip tip;
        const HWND first = tip.Create(owner.hwnd);
        ASSERT_NE(first, nullptr);
        const HWND second = tip.Create(owner.hwnd, true);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(CountTooltipWindows(), before + 1);
        EXPECT_EQ(GetWindowLongA(second, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_BALLOON), TTS_ALWAYSTIP | TTS_BALLOON);
        EXPECT_NE(GetWindowLongA(second, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_EQ(tip.SetMaxWidth(300), 600);
        tip.DestroyWindow();
        EXPECT_EQ(tip.GetWindow(), nullptr);
        EXPECT_EQ(CountTooltipWindows(), before);
    }
    // a window destroyed behind the object's back is forgotten too
    Tooltip tip;
    const HWND window = tip.Create(owner.hwnd);
    tip.AddTool(RECT{0, 0, 10, 10}, "x", 1);
    // The window is destroyed directly; the object then reports no window and zero tools, and the
    // text update sends nothing.
    DestroyWindow(window);
    EXPECT_EQ(tip.GetWindow(), nullptr);
    EXPECT_EQ(tip.GetToolCount(), 0);
    tip.UpdateToolText(1, "never sent");
    EXPECT_EQ(CountTooltipWindows(), before);
}

// Each tool is keyed by owner and id and carries TTF_SUBCLASS, its rectangle and its text; with no
// rectangle (nullopt) the tool covers the owner's whole client area.
TEST(Tooltip, ToolsCarryTheOwnerTheirIdRectangleAndText)
{
    fixture::PlainWindow owner;
    Tooltip tip;
    ASSERT_NE(tip.Create(owner.hwnd), nullptr);
    tip.AddTool(RECT{1, 2, 30, 40}, "菜单", 7);
    tip.AddTool(std::nullopt, "whole", 8);
    EXPECT_EQ(tip.GetToolCount(), 2);

    ToolState seven = ReadTool(tip, 7);
    ASSERT_TRUE(seven.found);
    EXPECT_EQ(seven.owner, owner.hwnd);
    EXPECT_NE(seven.flags & TTF_SUBCLASS, 0u);
    EXPECT_EQ(seven.rect.left, 1);
    EXPECT_EQ(seven.rect.bottom, 40);
    EXPECT_EQ(seven.text, "菜单");

    RECT client{};
    GetClientRect(owner.hwnd, &client);
    ToolState eight = ReadTool(tip, 8);
    EXPECT_TRUE(EqualRect(&eight.rect, &client));

    tip.UpdateToolText(7, "关闭");
    tip.SetToolRect(7, RECT{5, 5, 25, 25});
    seven = ReadTool(tip, 7);
    EXPECT_EQ(seven.text, "关闭");
    EXPECT_EQ(seven.rect.left, 5);
    EXPECT_EQ(seven.rect.right, 25);

    // Deleting tool 8 leaves one tool, and 8 can no longer be read back.
    tip.DeleteTool(8);
    EXPECT_EQ(tip.GetToolCount(), 1);
    EXPECT_FALSE(ReadTool(tip, 8).found);
}

// A tool with an empty rectangle hits no point; giving it 0,0 to 50,50 makes 10,10 hit, and
// emptying it again stops that.
TEST(Tooltip, AnEmptyRectangleShowsNoTip)
{
    fixture::PlainWindow owner;
    Tooltip tip;
    ASSERT_NE(tip.Create(owner.hwnd), nullptr);
    tip.AddTool(RECT{0, 0, 0, 0}, "tip", 3);
    EXPECT_FALSE(HitsTool(tip, 0, 0));
    EXPECT_FALSE(HitsTool(tip, 10, 10));
    tip.SetToolRect(3, RECT{0, 0, 50, 50});
    EXPECT_TRUE(HitsTool(tip, 10, 10));
    tip.SetToolRect(3, RECT{0, 0, 0, 0});
    EXPECT_FALSE(HitsTool(tip, 10, 10));
}

// Colours and the maximum width are read back from the tooltip control itself. A callback tool
// keeps its rectangle, while its text is asked of the owner when shown.
TEST(Tooltip, ColoursWidthAndCallbackToolsReachTheTooltipControl)
{
    fixture::PlainWindow owner;
    Tooltip tip;
    ASSERT_NE(tip.Create(owner.hwnd), nullptr);
    tip.SetBackColor(0x123456);
    tip.SetTextColor(0x00A0B0);
    EXPECT_EQ(SendMessageA(tip.GetWindow(), TTM_GETTIPBKCOLOR, 0, 0), 0x123456);
    EXPECT_EQ(SendMessageA(tip.GetWindow(), TTM_GETTIPTEXTCOLOR, 0, 0), 0x00A0B0);
    EXPECT_EQ(tip.SetMaxWidth(200), 600);  // the width it was made with
    EXPECT_EQ(SendMessageA(tip.GetWindow(), TTM_GETMAXTIPWIDTH, 0, 0), 200);

    // a callback tool: its rectangle, its text asked of the owner when shown
    const int tools = tip.GetToolCount();
    tip.AddCallbackTool(RECT{0, 0, 20, 20}, 9);
    EXPECT_EQ(tip.GetToolCount(), tools + 1);
    TTTOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = owner.hwnd;
    info.uId = 9;
    ASSERT_TRUE(SendMessageA(tip.GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.rect.right, 20);
    EXPECT_EQ(info.rect.bottom, 20);

    // without a window every setter answers 0 and makes none
    Tooltip none;
    // Without a window every setter returns 0 and does not create one.
    EXPECT_EQ(none.SetBackColor(1), 0);
    EXPECT_EQ(none.SetTextColor(1), 0);
    EXPECT_EQ(none.GetWindow(), nullptr);
}
