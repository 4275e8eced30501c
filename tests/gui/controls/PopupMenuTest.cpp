// The popup menu: layout, placement in the work area, choosing by mouse and hotkey, marks,
// submenus, partial repaints into the pushed image, and resources across show-and-hide cycles.
#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../../common/TestSupport.h"
#include "../control/ControlsFixture.h"
#include "gui/controls/PopupMenu.h"
#include "gui/foundation/MethodThunk.h"

using namespace ks;

namespace {

struct Click {
    HWND window;
    int item;
};

LPARAM Point(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PopupMenu::SetTaskbarQuery([] { return std::optional<RECT>(); });
        ASSERT_NE(menu.CreateMenuWindow(host.hwnd, 140, 30), nullptr);
        menu.SetClickCallback([this](HWND w, int item) { clicks.push_back({w, item}); });
    }
    void TearDown() override
    {
        PopupMenu::SetTaskbarQuery(nullptr);
        PopupMenu::SetKeyDownQuery(nullptr);
    }
    void AddTexts(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts) menu.AddItem(0, {.text = t});
    }
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0)
    {
        return SendMessageA(menu.GetWindowHandle(), message, w, l);
    }
    void MoveTo(int item) { Send(WM_MOUSEMOVE, 0, Point(menu.GetItemRect(item))); }
    void ClickItem(int item)
    {
        MoveTo(item);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(menu.GetItemRect(item)));
        Send(WM_LBUTTONUP, 0, Point(menu.GetItemRect(item)));
    }
    bool Shown() const { return IsWindowVisible(menu.GetWindowHandle()) != FALSE; }

    fixture::Host host;
    PopupMenu menu;
    std::vector<Click> clicks;
};

int WindowHeight(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

TEST_F(PopupMenuTest, HeightAndItemRectsFollowItemsSeparatorsAndHiddenItems)
{
    PopupMenu plain;
    ASSERT_NE(plain.CreateMenuWindow(host.hwnd), nullptr);
    plain.AddItem(0, {.text = "a"});
    plain.AddItem(0, {.separator = true});
    plain.AddItem(0, {.text = "b"});
    plain.AddItem(0, {.text = "c"});
    EXPECT_EQ(WindowHeight(plain.GetWindowHandle()), 2 * 2 + 22 + 10 + 22 + 22 + 6);   // 86
    const RECT first = plain.GetItemRect(1), sep = plain.GetItemRect(2), last = plain.GetItemRect(4);
    EXPECT_EQ(first.left, 5);
    EXPECT_EQ(first.top, 5);
    EXPECT_EQ(first.right, 180 - 5);
    EXPECT_EQ(first.bottom, 27);
    EXPECT_EQ(sep.top, 27);
    EXPECT_EQ(sep.bottom, 37);
    EXPECT_EQ(last.bottom, 81);

    // A hidden first item takes no room: the next one starts at margin + 3.
    plain.ItemHidden(1, 1);
    EXPECT_EQ(plain.GetItemRect(2).top, 5);
    EXPECT_EQ(WindowHeight(plain.GetWindowHandle()), 86 - 22);
    plain.ItemHidden(1, 0);
    EXPECT_EQ(WindowHeight(plain.GetWindowHandle()), 86);
}

TEST_F(PopupMenuTest, AddingOutsideTheRangeAppendsAndInsideInserts)
{
    AddTexts({"one", "two"});
    struct Case {
        int position;
        int result;
        int landsAt;
    };
    for (const Case& c : {Case{0, -1, 3}, Case{-1, -1, 4}, Case{5, -1, 5}, Case{1, 1, 1}, Case{3, 3, 3}}) {
        const int count = menu.ItemCount();
        EXPECT_EQ(menu.AddItem(c.position, {.text = "new", .value = c.position + 100}), c.result) << c.position;
        EXPECT_EQ(menu.ItemCount(), count + 1);
        EXPECT_EQ(menu.GetItemValue(c.landsAt), c.position + 100) << c.position;
    }
    EXPECT_EQ(menu.GetItemText(2), "one");
    PopupMenu windowless;
    EXPECT_EQ(windowless.AddItem(0, {.text = "x"}), 0);
    EXPECT_EQ(windowless.ItemCount(), 0);
    // Accessors out of range.
    EXPECT_EQ(menu.GetItemText(99), "");
    EXPECT_EQ(menu.RemoveItem(0), 0);
    EXPECT_EQ(menu.GetItemRect(99).bottom, 0);
}

TEST(PopupMenuPlacement, OpensLeftAndAboveNearEdgesAndStaysInsideTheWorkArea)
{
    const RECT screen{0, 0, 1280, 1024};
    struct Case {
        const char* name;
        int x, y;
        std::optional<RECT> taskbar;
        LONG left, top;
    };
    const Case cases[] = {
        {"free", 100, 100, std::nullopt, 100, 100},
        {"right edge", 1250, 100, std::nullopt, 1150, 100},
        {"bottom edge, no taskbar", 100, 1000, std::nullopt, 100, 914},
        {"bottom taskbar", 100, 960, RECT{0, 984, 1280, 1024}, 100, 874},
        {"bottom taskbar reached after opening above", 100, 1000, RECT{0, 984, 1280, 1024}, 100, 893},
        {"top taskbar, near the bottom", 100, 1000, RECT{0, 0, 1280, 40}, 100, 914},
        {"top taskbar, at the top", 100, 10, RECT{0, 0, 1280, 40}, 100, 40},
        {"left taskbar", 10, 1000, RECT{0, 0, 60, 1024}, 60, 914},
        {"right taskbar", 1200, 100, RECT{1220, 0, 1280, 1024}, 1100, 100},
    };
    for (const Case& c : cases) {
        const POINT at = PopupMenu::PlaceInWorkArea(c.x, c.y, 100, 86, screen, c.taskbar);
        EXPECT_EQ(at.x, c.left) << c.name;
        EXPECT_EQ(at.y, c.top) << c.name;
        EXPECT_GE(at.y, 0) << c.name;
        EXPECT_LE(at.y + 86, 1024) << c.name;
    }
}

TEST_F(PopupMenuTest, ShowingNearTheBottomKeepsTheWindowInsideTheWorkArea)
{
    AddTexts({"a", "b", "c"});
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    menu.ShowAtCursor(work.right - 5, work.bottom - 5);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PopupMenuActive(), 1);
    RECT r{};
    GetWindowRect(menu.GetWindowHandle(), &r);
    EXPECT_EQ(r.right, work.right - 5);
    EXPECT_EQ(r.bottom, work.bottom - 5);
    menu.Close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PopupMenuActive(), 0);
}

TEST_F(PopupMenuTest, ReleaseOnTheItemPressedHidesAndReportsIt)
{
    AddTexts({"a", "b"});
    menu.AddItem(0, {.separator = true});
    menu.AddItem(0, {.text = "off", .disabled = true});
    menu.ShowAtCursor(100, 100);
    ClickItem(3);   // separator: nothing
    ClickItem(4);   // disabled: nothing
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Shown());
    // Pressed on one item, released on another: nothing.
    MoveTo(1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(menu.GetItemRect(1)));
    MoveTo(2);
    Send(WM_LBUTTONUP, 0, Point(menu.GetItemRect(2)));
    EXPECT_TRUE(clicks.empty());
    ClickItem(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].window, menu.GetWindowHandle());
    EXPECT_EQ(clicks[0].item, 2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(menu.IsClosed());
}

TEST_F(PopupMenuTest, BorderBetweenItemsBelongsToTheUpperOne)
{
    AddTexts({"a", "b"});
    const RECT first = menu.GetItemRect(1);
    EXPECT_EQ(menu.HitTest(first.left, first.bottom), 1);
    EXPECT_EQ(menu.HitTest(first.left, first.bottom + 1), 2);
    EXPECT_EQ(menu.HitTest(first.left - 1, first.top), 0);
}

TEST_F(PopupMenuTest, CloseCallbackKeepsTheMenuUntilShownAgain)
{
    AddTexts({"a"});
    int asked = 0;
    menu.SetCloseCallback([&](HWND) { ++asked; return true; });
    menu.ShowAtCursor(100, 100);
    ClickItem(1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Shown());
    ClickItem(1);   // already closed once: no second ask
    EXPECT_EQ(asked, 1);
    menu.SetCloseCallback(nullptr);
    menu.ShowAtCursor(100, 100);
    menu.Close();
    EXPECT_FALSE(Shown());
}

TEST_F(PopupMenuTest, HotkeysFireOnTheReleaseOfTheirCapitalKey)
{
    menu.AddItem(0, {.text = "&open"});
    menu.AddItem(0, {.text = "&Add"});
    menu.AddItem(0, {.text = "end&"});
    menu.AddItem(0, {.text = "&2nd"});
    EXPECT_EQ(menu.Item(1)->hotkey, "o");
    EXPECT_EQ(menu.Item(3)->hotkey, "");
    menu.ShowAtCursor(100, 100);
    Send(WM_KEYUP, 'O');
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Shown());
    Send(WM_KEYUP, 'A');
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].item, 2);
    EXPECT_FALSE(Shown());
    menu.ShowAtCursor(100, 100);
    Send(WM_KEYUP, '2');
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].item, 4);
}

TEST_F(PopupMenuTest, HotkeyModifiersMustBeHeldExactly)
{
    menu.AddItem(0, {.text = "&Copy", .modifiers = kModifierCtrl});
    menu.AddItem(0, {.text = "&Move", .modifiers = kModifierCtrl | kModifierShift});
    struct Case {
        std::vector<int> held;
        int key;
        bool chosen;
    };
    const Case cases[] = {
        {{}, 'C', false},
        {{VK_CONTROL}, 'C', true},
        {{VK_CONTROL, VK_SHIFT}, 'C', false},   // Ctrl+Shift is not Ctrl
        {{VK_CONTROL, VK_MENU}, 'C', false},
        {{VK_CONTROL}, 'M', false},
        {{VK_CONTROL, VK_SHIFT}, 'M', true},
        {{VK_CONTROL, VK_SHIFT, VK_MENU}, 'M', false},
    };
    for (const Case& c : cases) {
        PopupMenu::SetKeyDownQuery([&c](int key) {
            for (int k : c.held)
                if (k == key) return true;
            return false;
        });
        clicks.clear();
        menu.ShowAtCursor(100, 100);
        Send(WM_KEYUP, static_cast<WPARAM>(c.key));
        EXPECT_EQ(clicks.size(), c.chosen ? 1u : 0u) << static_cast<char>(c.key) << " with " << c.held.size();
        EXPECT_EQ(Shown(), !c.chosen);
        menu.Close();
    }
}

TEST_F(PopupMenuTest, RadioGroupsEndAtSeparatorsAndChecksToggle)
{
    for (int i = 0; i < 3; ++i) menu.AddItem(0, {.text = "r", .radio = true});
    menu.AddItem(0, {.separator = true});
    menu.AddItem(0, {.text = "r", .radio = true, .checked = true});
    menu.AddItem(0, {.text = "c"});
    menu.ItemChecked(1, 1);
    menu.ItemChecked(3, 0);   // a radio item is checked whatever the value
    EXPECT_EQ(menu.ItemChecked(1), 0);
    EXPECT_EQ(menu.ItemChecked(2), 0);
    EXPECT_EQ(menu.ItemChecked(3), 1);
    EXPECT_EQ(menu.ItemChecked(5), 1);
    menu.ItemChecked(6, 1);
    EXPECT_EQ(menu.ItemChecked(6), 1);
    menu.ItemChecked(6, 0);
    EXPECT_EQ(menu.ItemChecked(6), 0);
    EXPECT_EQ(menu.ItemChecked(42, 1), 0);
}

TEST_F(PopupMenuTest, SubmenusOpenBesideTheirItemAndCloseWithTheChain)
{
    PopupMenu sub;
    ASSERT_NE(sub.CreateMenuWindow(host.hwnd, 120), nullptr);
    sub.AddItem(0, {.text = "inner"});
    int subClicks = 0;
    sub.SetClickCallback([&](HWND, int) { ++subClicks; });
    AddTexts({"a"});
    menu.AddItem(0, {.text = "more", .submenu = sub.GetWindowHandle()});
    menu.ShowAtCursor(100, 100, 1);
    MoveTo(2);
    ASSERT_TRUE(IsWindowVisible(sub.GetWindowHandle()));
    EXPECT_EQ(sub.CloseOnLeave(), 1);   // taken over from the parent
    RECT m{}, s{};
    GetWindowRect(menu.GetWindowHandle(), &m);
    GetWindowRect(sub.GetWindowHandle(), &s);
    EXPECT_EQ(s.left, m.left + menu.GetItemRect(2).right - 2 + 2);
    EXPECT_EQ(s.top, m.top + menu.GetItemRect(2).top - 2);
    MoveTo(1);
    EXPECT_FALSE(IsWindowVisible(sub.GetWindowHandle()));
    MoveTo(2);
    ASSERT_TRUE(IsWindowVisible(sub.GetWindowHandle()));
    // Choosing in the submenu hides it and its parent.
    SendMessageA(sub.GetWindowHandle(), WM_MOUSEMOVE, 0, Point(sub.GetItemRect(1)));
    SendMessageA(sub.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(sub.GetItemRect(1)));
    SendMessageA(sub.GetWindowHandle(), WM_LBUTTONUP, 0, Point(sub.GetItemRect(1)));
    EXPECT_EQ(subClicks, 1);
    EXPECT_FALSE(IsWindowVisible(sub.GetWindowHandle()));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PopupMenuActive(), 0);
}

TEST_F(PopupMenuTest, LeaveClosesOnlyAfterAHoverAndWithoutAnOpenSubmenu)
{
    AddTexts({"a"});
    menu.ShowAtCursor(100, 100, 1);
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(Shown());   // no hover yet
    Send(WM_MOUSEHOVER);
    EXPECT_TRUE(menu.IsHovered());
    Send(WM_MOUSELEAVE);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupMenuTest, HotChangesRedrawTwoItemsAndTheMarginStaysTransparent)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    HDC dc = menu.BackBuffer();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1, 2, 3}));
    // The margin around the shape is transparent; inside the shape is the nearly opaque fill.
    EXPECT_EQ(fixture::Pixel(dc, 0, 0) >> 24, 0u);
    EXPECT_LE(fixture::Pixel(dc, 139, 50) >> 24, 50u);   // at most the faint outer line
    const RECT r2 = menu.GetItemRect(2);
    const int px = r2.right - 8, py = (r2.top + r2.bottom) / 2;
    const std::uint32_t cold = fixture::Pixel(dc, px, py);
    EXPECT_GE(cold >> 24, 200u);
    menu.ResetDrawLog();
    MoveTo(1);
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1}));
    menu.ResetDrawLog();
    MoveTo(2);
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1, 2}));
    const std::uint32_t hot = fixture::Pixel(dc, px, py);
    EXPECT_LT(hot & 0xFF, cold & 0xFF);   // shaded with translucent black
    menu.ResetDrawLog();
    MoveTo(2);
    EXPECT_TRUE(menu.DrawLog().empty());
}

TEST_F(PopupMenuTest, HiddenMenuDrawsNothingAndRemovedHotItemIsForgotten)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    MoveTo(3);
    EXPECT_EQ(menu.HotItem(), 3);
    menu.Close();
    EXPECT_EQ(menu.BackBuffer(), nullptr);
    menu.ResetDrawLog();
    Send(WM_MOUSEHOVER);
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(menu.DrawLog().empty());
    MoveTo(3);
    EXPECT_EQ(menu.RemoveItem(3), 1);
    EXPECT_EQ(menu.HotItem(), 0);
    menu.ShowAtCursor(100, 100);
    Send(WM_MOUSELEAVE);
    Send(WM_LBUTTONUP);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PopupMenuTest, IconsAndMarksSitInTheIconColumn)
{
    ImageFrameList icons;
    ASSERT_GT(icons.LoadStrip(fixture::FrameStrip({SIZE{16, 16}}, {0xFFFF0000})), 0);
    PopupMenu iconMenu;
    ASSERT_NE(iconMenu.CreateMenuWindow(host.hwnd, 100, 30, &icons), nullptr);
    iconMenu.AddItem(0, {.text = "x", .imageIndex = 1});
    iconMenu.SetIconSize(18, 18);
    const Gdiplus::RectF box = iconMenu.IconBox(1);
    EXPECT_FLOAT_EQ(box.X, 5 + 2.5f);
    EXPECT_FLOAT_EQ(box.Y, 5 + 6.5f);
    EXPECT_FLOAT_EQ(box.Width, 18.0f);
    iconMenu.ShowAtCursor(100, 100);
    const std::uint32_t p = fixture::Pixel(iconMenu.BackBuffer(), static_cast<int>(box.X + 9), static_cast<int>(box.Y + 9));
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_GT((p >> 16) & 0xFF, 0xC0u);   // red icon
    iconMenu.Close();
}

TEST_F(PopupMenuTest, ShowAndHideCyclesKeepObjectCounts)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    MoveTo(1);
    menu.Close();
    const DWORD gdi = testsupport::GdiObjectCount(), user = testsupport::UserObjectCount();
    // Each show and hide waits on the X server under the emulated run (about 2 s), so a few cycles.
    for (int i = 0; i < 5; ++i) {
        menu.ShowAtCursor(100, 100);
        menu.Close();
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);
}

TEST_F(PopupMenuTest, DestroyedWindowCanBeBuiltAgainAndTheObjectFreesItsThunk)
{
    const int thunks = LiveThunkCount();
    {
        PopupMenu m;
        ASSERT_NE(m.CreateMenuWindow(host.hwnd), nullptr);
        m.AddItem(0, {.text = "a"});
        m.SetCursor(12);
        m.DestroyMenuWindow();
        EXPECT_EQ(m.GetWindowHandle(), nullptr);
        EXPECT_EQ(m.ItemCount(), 0);
        ASSERT_NE(m.CreateMenuWindow(host.hwnd), nullptr);
        EXPECT_EQ(m.AddItem(0, {.text = "b"}), -1);
        m.ShowAtCursor(10, 10);
    }
    EXPECT_EQ(LiveThunkCount(), thunks);
    EXPECT_EQ(PopupMenuActive(), 0);
}

} // namespace
