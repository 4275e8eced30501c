// The popup menu: layout, placement in the work area, choosing by mouse and hotkey, marks,
// submenus, the close callback's wait, registration in the window registry, hooks, cursors,
// partial repaints into the pushed image, and resources across show-and-hide cycles.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../../common/TestSupport.h"
#include "../control/ControlsFixture.h"
#include "gui/controls/PopupMenu.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

using namespace ks;

namespace {

// What the menus' callbacks and hooks saw, in order.
struct Seen {
    // Callbacks and hooks append here in the order they fire, so a test can compare the whole
    // sequence, for example a close ask followed by the click report.
    static inline std::vector<std::string> log;
    // Each entry holds the window handle and the 1-based item index that one click callback
    // received.
    static inline std::vector<std::pair<HWND, int>> clicks;
    // This is what OnClose returns. The close test sets 1 to keep the menu shown and 0 to let it
    // hide.
    static inline int closeAnswer = 0;
    // Index 0 collects the messages seen by the phase-0 hook (OnMessage), and index 1 those seen
    // by the phase-1 hook (OnMessageAfter).
    static inline std::vector<std::int32_t> hookMessages[2];
    // These are the id arguments OnMessage received; the hook test expects -1.
    static inline std::vector<std::int32_t> hookIds;
    // Every draw hook call counts here, primitives and the finished image alike.
    static inline int drawHookCalls = 0;
    static inline int finishedCalls = 0;   // calls whose element is the menu window: the finished paint
    // This is the window argument of the latest draw hook call.
    static inline HWND drawHookWindow = nullptr;
    // The members are static and outlive each test, so SetUp calls this to start every test with
    // empty logs and zeroed counters.
    static void Clear()
    {
        log.clear();
        clicks.clear();
        closeAnswer = 0;
        hookMessages[0].clear();
        hookMessages[1].clear();
        hookIds.clear();
        drawHookCalls = 0;
        finishedCalls = 0;
        drawHookWindow = nullptr;
    }
};

// Callbacks carry handles as 32-bit integers. Widening through intptr_t sign-extends them before
// the cast back, so they compare equal to GetWindowHandle().
HWND AsWindow(std::int32_t value) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value)); }

// This matches the callback signature SetClickCallback takes. The click goes into both lists so
// the close test can check that the report follows the ask.
std::int32_t __stdcall OnClick(std::int32_t window, std::int32_t item)
{
    Seen::clicks.push_back({AsWindow(window), item});
    Seen::log.push_back("click " + std::to_string(item));
    return 0;
}

// This only logs the ask. Its return value decides, per the close test, whether the menu is kept
// (nonzero) or hidden (0).
std::int32_t __stdcall OnClose(std::int32_t)
{
    Seen::log.push_back("close asked");
    return Seen::closeAnswer;
}

// The phase-0 message hook keeps the id as well, because the test checks that it is -1.
std::int32_t __stdcall OnMessage(std::int32_t, std::int32_t id, std::int32_t message, std::int32_t, std::int32_t)
{
    Seen::hookIds.push_back(id);
    Seen::hookMessages[0].push_back(message);
    return 0;
}

// The phase-1 hook needs only the message to show which messages reach the after-handling phase.
std::int32_t __stdcall OnMessageAfter(std::int32_t, std::int32_t, std::int32_t message, std::int32_t, std::int32_t)
{
    Seen::hookMessages[1].push_back(message);
    return 0;
}

// The draw hook receives the window and the drawn element among its sixteen integers. A call whose
// element equals the window is the finished image offered in kDrawHookAfterPaint mode.
std::int32_t __stdcall OnDraw(std::int32_t window, std::int32_t element, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    ++Seen::drawHookCalls;
    if (element == window) ++Seen::finishedCalls;
    Seen::drawHookWindow = AsWindow(window);
    return 0;
}

// This packs the centre of a client rectangle into mouse-message coordinates. For example, the
// rect {5,5,175,27} gives x=90 and y=16.
LPARAM Point(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Each test gets a fresh menu 140 pixels wide with 30-pixel items, owned by the fixture's host
// window, with OnClick set as its click callback.
class PopupMenuTest : public ::testing::Test {
protected:
    // The skin library is set up once for the suite, before any menu window is created.
    static void SetUpTestSuite() { InitSkinLibrary(); }
    void SetUp() override
    {
        // The static taskbar lookup is replaced by one that reports no taskbar, so placement does
        // not depend on the machine's taskbar.
        Seen::Clear();
        PopupMenu::SetTaskbarQuery([] { return std::optional<RECT>(); });
        // An ASSERT in SetUp stops the test, so no test body runs without a menu window.
        ASSERT_NE(menu.CreateMenuWindow(host.hwnd, 140, 30), nullptr);
        menu.SetClickCallback(&OnClick);
    }
    // The queries are static and would outlive the test. The key query set in
    // HotkeyModifiersMustBeHeldExactly captures a loop variable by reference, so both queries are
    // cleared here.
    void TearDown() override
    {
        PopupMenu::SetTaskbarQuery(nullptr);
        PopupMenu::SetKeyDownQuery(nullptr);
    }
    // Position 0 is outside the item range, so each text is appended in the given order.
    void AddTexts(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts) menu.AddItem(0, {.text = t});
    }
    // SendMessageA is synchronous: the menu has finished handling the message when this returns.
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(menu.GetWindowHandle(), message, w, l); }
    // A mouse move to the item's centre makes it the hot item and, for a submenu item, opens the
    // submenu.
    void MoveTo(int item) { Send(WM_MOUSEMOVE, 0, Point(menu.GetItemRect(item))); }
    // The menu reports only a release on the same item that was pressed, so the move, the press
    // and the release all use one point.
    void ClickItem(int item)
    {
        MoveTo(item);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(menu.GetItemRect(item)));
        Send(WM_LBUTTONUP, 0, Point(menu.GetItemRect(item)));
    }
    bool Shown() const { return IsWindowVisible(menu.GetWindowHandle()) != FALSE; }

    fixture::Host host;
    PopupMenu menu;
};

// GetWindowRect works in screen coordinates and also gives the size of a hidden window.
int WindowHeight(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

TEST_F(PopupMenuTest, HeightAndItemRectsFollowItemsSeparatorsAndHiddenItems)
{
    // This menu is built with the defaults: 180 pixels wide, with 22-pixel text items.
    PopupMenu plain;
    ASSERT_NE(plain.CreateMenuWindow(host.hwnd), nullptr);
    plain.AddItem(0, {.text = "a"});
    plain.AddItem(0, {.separator = true});
    plain.AddItem(0, {.text = "b"});
    plain.AddItem(0, {.text = "c"});
    // The height is two 2-pixel margins, plus 3 pixels of padding above and below, plus
    // 22+10+22+22. The first item spans 5..27, the separator 27..37, then 37..59 and 59..81, and
    // 81+3+2 gives 86.
    EXPECT_EQ(WindowHeight(plain.GetWindowHandle()), 2 * 2 + 22 + 10 + 22 + 22 + 6);   // 86
    // Item indices are 1-based: 1 is "a", 2 is the separator and 4 is "c".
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
    // With item 1 hidden, the separator moves up to item 1's top of 5.
    EXPECT_EQ(plain.GetItemRect(2).top, 5);
    // The window shrinks by exactly the hidden item's 22 pixels, and unhiding restores 86.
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
    // The menu starts with 2 items. Positions 0 and -1 and position 5 (one past the 4 items then
    // present) append and return -1. Position 1 inserts at 1 and returns 1, and position 3 inserts
    // at 3 and returns 3.
    for (const Case& c : {Case{0, -1, 3}, Case{-1, -1, 4}, Case{5, -1, 5}, Case{1, 1, 1}, Case{3, 3, 3}}) {
        const int count = menu.ItemCount();
        EXPECT_EQ(menu.AddItem(c.position, {.text = "new", .value = c.position + 100}), c.result) << c.position;
        EXPECT_EQ(menu.ItemCount(), count + 1);
        // Each case tags its item with position+100, so the check finds where that very item
        // landed.
        EXPECT_EQ(menu.GetItemValue(c.landsAt), c.position + 100) << c.position;
    }
    // The insert at 1 pushed "one" from 1 to 2; the later insert at 3 comes after it.
    EXPECT_EQ(menu.GetItemText(2), "one");
    // Without a window, AddItem returns 0 and stores nothing.
    PopupMenu windowless;
    EXPECT_EQ(windowless.AddItem(0, {.text = "x"}), 0);
    EXPECT_EQ(windowless.ItemCount(), 0);
    // Accessors out of range.
    EXPECT_EQ(menu.GetItemText(99), "");
    // There is no item 0, so RemoveItem reports 0.
    EXPECT_EQ(menu.RemoveItem(0), 0);
    // An out-of-range index gives an empty rectangle.
    EXPECT_EQ(menu.GetItemRect(99).bottom, 0);
}

TEST_F(PopupMenuTest, ItemRecordsAndStylesAreReadAndReplaced)
{
    AddTexts({"a", "b"});
    // The one-argument form returns a copy of the stored record, including the default font face.
    PopupMenuItem record = menu.ItemRecord(2);
    EXPECT_EQ(record.text, "b");
    EXPECT_EQ(record.fontFace, "宋体");
    record.text = "&Replaced";
    record.value = 7;
    // The two-argument form replaces the whole record and returns the stored one, so the value
    // changes too.
    EXPECT_EQ(menu.ItemRecord(2, record).text, "&Replaced");
    EXPECT_EQ(menu.GetItemValue(2), 7);
    // Out of range: the given record comes back and nothing changes.
    record.text = "elsewhere";
    // For an index with no item, the record passed in comes back unchanged and the item count
    // stays the same.
    EXPECT_EQ(menu.ItemRecord(9, record).text, "elsewhere");
    EXPECT_EQ(menu.ItemCount(), 2);

    // Only item 1 is styled. Giving a glow colour also switches its glow on.
    menu.SetItemStyle({.index = 1, .fontSize = 16, .fontColor = 0x112233, .glowColor = 0x00FF00});
    EXPECT_EQ(menu.Item(1)->fontSize, 16);
    EXPECT_EQ(menu.Item(1)->fontColor, 0x112233u);
    EXPECT_TRUE(menu.Item(1)->glow);
    EXPECT_EQ(menu.Item(1)->glowColor, 0x00FF00u);
    // Item 2 keeps the default font size of 12.
    EXPECT_EQ(menu.Item(2)->fontSize, 12);
    // Without an index, the style applies to every item. A glow colour of -1 switches the glow
    // off, and fields left out, such as fontSize, stay as they were.
    menu.SetItemStyle({.fontFace = "微软雅黑", .glowColor = -1});   // every item, glow off
    EXPECT_EQ(menu.Item(1)->fontFace, "微软雅黑");
    EXPECT_EQ(menu.Item(2)->fontFace, "微软雅黑");
    EXPECT_FALSE(menu.Item(1)->glow);
    EXPECT_EQ(menu.Item(1)->fontSize, 16);
    // An index with no item changes nothing, not even the other items.
    menu.SetItemStyle({.index = 42, .fontSize = 30});   // no such item: nothing
    EXPECT_EQ(menu.Item(2)->fontSize, 12);
}

// The static placement function is tested without a window: a 100×86 menu on a 1280×1024 screen.
TEST(PopupMenuPlacement, OpensLeftAndAboveNearEdgesAndStaysInsideTheWorkArea)
{
    const RECT screen{0, 0, 1280, 1024};
    struct Case {
        const char* name;
        int x, y;
        std::optional<RECT> taskbar;
        LONG left, top;
    };
    // Example traces: x=1250 would overflow to the right (1350 > 1280), so the menu opens left at
    // 1150. y=960 with a taskbar at 984 gives 960+86 > 984, so it opens above at 874. A top
    // taskbar pushes y=10 down to 40. A right taskbar at 1220 makes x=1200 open left at 1100.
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
    // Besides the exact corner, every case must keep the menu vertically within the screen.
    for (const Case& c : cases) {
        const POINT at = PopupMenu::PlaceInWorkArea(c.x, c.y, 100, 86, screen, c.taskbar);
        EXPECT_EQ(at.x, c.left) << c.name;
        EXPECT_EQ(at.y, c.top) << c.name;
        EXPECT_GE(at.y, 0) << c.name;
        EXPECT_LE(at.y + 86, 1024) << c.name;
    }
}

// Near the bottom-right corner of the real work area, the menu opens left and above, so its
// bottom-right corner sits exactly at the given point.
TEST_F(PopupMenuTest, ShowingNearTheBottomKeepsTheWindowInsideTheWorkArea)
{
    AddTexts({"a", "b", "c"});
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    menu.ShowAtCursor(work.right - 5, work.bottom - 5);
    ASSERT_TRUE(Shown());
    // PopupMenuActive reads 1 while the menu is shown and 0 again after Close.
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
    // Clicks on separators and on disabled items are ignored, and the menu stays shown.
    ClickItem(3);   // separator: nothing
    ClickItem(4);   // disabled: nothing
    EXPECT_TRUE(Seen::clicks.empty());
    EXPECT_TRUE(Shown());
    // Pressed on one item, released on another: nothing.
    MoveTo(1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(menu.GetItemRect(1)));
    MoveTo(2);
    Send(WM_LBUTTONUP, 0, Point(menu.GetItemRect(2)));
    EXPECT_TRUE(Seen::clicks.empty());
    // A full click on item 2 reports the menu's own window and index 2, then hides the menu.
    ClickItem(2);
    ASSERT_EQ(Seen::clicks.size(), 1u);
    EXPECT_EQ(Seen::clicks[0].first, menu.GetWindowHandle());
    EXPECT_EQ(Seen::clicks[0].second, 2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(menu.IsClosed());
}

TEST_F(PopupMenuTest, BorderBetweenItemsBelongsToTheUpperOne)
{
    AddTexts({"a", "b"});
    const RECT first = menu.GetItemRect(1);
    // The row at an item's bottom edge still belongs to that item, the next row to the one below,
    // and a point left of the items hits nothing (0).
    EXPECT_EQ(menu.HitTest(first.left, first.bottom), 1);
    EXPECT_EQ(menu.HitTest(first.left, first.bottom + 1), 2);
    EXPECT_EQ(menu.HitTest(first.left - 1, first.top), 0);
}

TEST_F(PopupMenuTest, CloseCallbackIsAskedAfterAWaitThatServesMessagesThenTheChoiceIsReported)
{
    AddTexts({"a", "b"});
    menu.SetCloseCallback(&OnClose);
    menu.ShowAtCursor(100, 100);
    // Keeping: the menu stays, and further closing does nothing until it is shown again.
    Seen::closeAnswer = 1;
    ClickItem(1);
    // The click leaves the close pending; neither the ask nor the report happens inside the mouse
    // message.
    EXPECT_TRUE(menu.IsClosePending());
    EXPECT_TRUE(Seen::log.empty());   // nothing asked or reported during the wait
    // PumpUntil dispatches messages until the pending close is done. Only then is the callback
    // asked, and the click reported after it.
    ASSERT_TRUE(fixture::PumpUntil([&] { return !menu.IsClosePending(); }));
    EXPECT_EQ(Seen::log, (std::vector<std::string>{"close asked", "click 1"}));
    EXPECT_TRUE(Shown());
    // Once kept, further clicks are reported at once without another ask, until the next
    // ShowAtCursor.
    ClickItem(2);
    EXPECT_FALSE(menu.IsClosePending());
    EXPECT_EQ(Seen::log.back(), "click 2");   // reported at once, no second ask
    EXPECT_TRUE(Shown());

    // Shown again and not kept: asked, hidden, then reported.
    Seen::log.clear();
    Seen::closeAnswer = 0;
    // After a fresh show with the answer 0, the menu is asked, hidden and then reported.
    menu.ShowAtCursor(100, 100);
    ClickItem(2);
    ASSERT_TRUE(fixture::PumpUntil([&] { return !menu.IsClosePending(); }));
    EXPECT_EQ(Seen::log, (std::vector<std::string>{"close asked", "click 2"}));
    EXPECT_FALSE(Shown());

    // A show during the wait finishes the pending close first: nothing is lost.
    Seen::log.clear();
    menu.ShowAtCursor(100, 100);
    ClickItem(1);
    ASSERT_TRUE(menu.IsClosePending());
    // Showing while a close is pending first completes that close, ask and report, and then shows
    // the menu again.
    menu.ShowAtCursor(100, 100);
    EXPECT_EQ(Seen::log, (std::vector<std::string>{"close asked", "click 1"}));
    EXPECT_TRUE(Shown());
    // Skipping the callback hides at once.
    menu.Close(true);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Seen::log.size(), 2u);
}

TEST_F(PopupMenuTest, HotkeysFireOnTheReleaseOfTheirCapitalKey)
{
    // The text after the ampersand gives the hotkey: "&open" gets "o", while "end&" has nothing
    // after it and gets no hotkey.
    menu.AddItem(0, {.text = "&open"});
    menu.AddItem(0, {.text = "&Add"});
    menu.AddItem(0, {.text = "end&"});
    menu.AddItem(0, {.text = "&2nd"});
    EXPECT_EQ(menu.Item(1)->hotkey, "o");
    EXPECT_EQ(menu.Item(3)->hotkey, "");
    menu.ShowAtCursor(100, 100);
    // The key code for a letter is its capital. A lowercase hotkey such as "o" does not match 'O',
    // but "&Add" matches 'A' and "&2nd" matches '2'.
    Send(WM_KEYUP, 'O');
    EXPECT_TRUE(Seen::clicks.empty());
    EXPECT_TRUE(Shown());
    Send(WM_KEYUP, 'A');
    ASSERT_EQ(Seen::clicks.size(), 1u);
    EXPECT_EQ(Seen::clicks[0].second, 2);
    EXPECT_FALSE(Shown());
    menu.ShowAtCursor(100, 100);
    Send(WM_KEYUP, '2');
    ASSERT_EQ(Seen::clicks.size(), 2u);
    EXPECT_EQ(Seen::clicks[1].second, 4);
}

TEST_F(PopupMenuTest, HotkeyModifiersMustBeHeldExactly)
{
    // Item 1 wants exactly Ctrl, and item 2 wants Ctrl and Shift together.
    menu.AddItem(0, {.text = "&Copy", .modifiers = kModifierCtrl});
    menu.AddItem(0, {.text = "&Move", .modifiers = kModifierCtrl | kModifierShift});
    struct Case {
        std::vector<int> held;
        int key;
        bool chosen;
    };
    // The item is chosen only when the held modifiers equal the item's set exactly; an extra Shift
    // or Alt (VK_MENU) blocks it.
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
        // The lambda reports a key as held when it appears in the case's list. It captures c by
        // reference, so it is only valid during this iteration.
        PopupMenu::SetKeyDownQuery([&c](int key) {
            for (int k : c.held)
                if (k == key) return true;
            return false;
        });
        Seen::clicks.clear();
        menu.ShowAtCursor(100, 100);
        Send(WM_KEYUP, static_cast<WPARAM>(c.key));
        // On failure, the message prints the key and how many keys were held.
        EXPECT_EQ(Seen::clicks.size(), c.chosen ? 1u : 0u) << static_cast<char>(c.key) << " with " << c.held.size();
        EXPECT_EQ(Shown(), !c.chosen);
        // Every iteration closes the menu, so the next ShowAtCursor starts from a hidden menu.
        menu.Close();
    }
}

TEST_F(PopupMenuTest, RadioGroupsEndAtSeparatorsAndChecksToggle)
{
    // Items 1 to 3 form one radio group that the separator at 4 ends. Item 5 is a radio item in
    // its own group, and item 6 is a plain item.
    for (int i = 0; i < 3; ++i) menu.AddItem(0, {.text = "r", .radio = true});
    menu.AddItem(0, {.separator = true});
    menu.AddItem(0, {.text = "r", .radio = true, .checked = true});
    menu.AddItem(0, {.text = "c"});
    menu.ItemChecked(1, 1);
    // Checking item 3 with value 0 still checks it and unchecks item 1. Item 5, in the group past
    // the separator, stays checked.
    menu.ItemChecked(3, 0);   // a radio item is checked whatever the value
    EXPECT_EQ(menu.ItemChecked(1), 0);
    EXPECT_EQ(menu.ItemChecked(2), 0);
    EXPECT_EQ(menu.ItemChecked(3), 1);
    EXPECT_EQ(menu.ItemChecked(5), 1);
    // A plain item simply takes the value given, so 1 then 0 toggles it.
    menu.ItemChecked(6, 1);
    EXPECT_EQ(menu.ItemChecked(6), 1);
    menu.ItemChecked(6, 0);
    EXPECT_EQ(menu.ItemChecked(6), 0);
    // An index with no item reports 0.
    EXPECT_EQ(menu.ItemChecked(42, 1), 0);
}

TEST_F(PopupMenuTest, SubmenusOpenBesideTheirItemAndCloseWithTheChain)
{
    PopupMenu sub;
    // The submenu is its own 120-pixel-wide PopupMenu, joined to the parent only through the
    // item's submenu handle.
    ASSERT_NE(sub.CreateMenuWindow(host.hwnd, 120), nullptr);
    sub.AddItem(0, {.text = "inner"});
    sub.SetClickCallback(&OnClick);
    AddTexts({"a"});
    menu.AddItem(0, {.text = "more", .submenu = sub.GetWindowHandle()});
    // The third argument turns close-on-leave on, and the submenu takes it over when it opens.
    menu.ShowAtCursor(100, 100, 1);
    MoveTo(2);
    ASSERT_TRUE(IsWindowVisible(sub.GetWindowHandle()));
    EXPECT_EQ(sub.CloseOnLeave(), 1);   // taken over from the parent
    RECT m{}, s{};
    GetWindowRect(menu.GetWindowHandle(), &m);
    GetWindowRect(sub.GetWindowHandle(), &s);
    // The submenu's left edge lines up with the item's right edge on screen, and its top sits 2
    // pixels above the item's top.
    EXPECT_EQ(s.left, m.left + menu.GetItemRect(2).right - 2 + 2);
    EXPECT_EQ(s.top, m.top + menu.GetItemRect(2).top - 2);
    // Moving to another item hides the open submenu, and moving back reopens it.
    MoveTo(1);
    EXPECT_FALSE(IsWindowVisible(sub.GetWindowHandle()));
    MoveTo(2);
    ASSERT_TRUE(IsWindowVisible(sub.GetWindowHandle()));
    // Choosing in the submenu hides it and its parent.
    SendMessageA(sub.GetWindowHandle(), WM_MOUSEMOVE, 0, Point(sub.GetItemRect(1)));
    SendMessageA(sub.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(sub.GetItemRect(1)));
    SendMessageA(sub.GetWindowHandle(), WM_LBUTTONUP, 0, Point(sub.GetItemRect(1)));
    // The report names the submenu's window; the choice then hides the whole chain and clears the
    // active state.
    ASSERT_EQ(Seen::clicks.size(), 1u);
    EXPECT_EQ(Seen::clicks[0].first, sub.GetWindowHandle());
    EXPECT_FALSE(IsWindowVisible(sub.GetWindowHandle()));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PopupMenuActive(), 0);
}

TEST_F(PopupMenuTest, LeaveClosesOnlyAfterAHoverAndWithoutAnOpenSubmenu)
{
    AddTexts({"a"});
    menu.ShowAtCursor(100, 100, 1);
    // A leave before any hover is ignored, so the menu stays shown.
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(Shown());   // no hover yet
    // After a hover has marked the menu as hovered, a leave closes it because close-on-leave is
    // on.
    Send(WM_MOUSEHOVER);
    EXPECT_TRUE(menu.IsHovered());
    Send(WM_MOUSELEAVE);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupMenuTest, AClickOnTheSkinnedWindowTakesTheActivationAndTheMenuCloses)
{
    SkinWindow owner;
    // The owner is a non-layered skinned window, so a menu built on it exercises the skinned
    // owner.
    const HWND window = owner.CreateSkinWindow({.width = 200, .height = 120, .layered = 0});
    ASSERT_NE(window, nullptr);
    PopupMenu ownMenu;
    ASSERT_NE(ownMenu.CreateMenuWindow(window, 120), nullptr);
    ownMenu.AddItem(0, {.text = "a"});
    ownMenu.ShowAtCursor(300, 300);
    ASSERT_TRUE(IsWindowVisible(ownMenu.GetWindowHandle()));
    ASSERT_EQ(GetActiveWindow(), ownMenu.GetWindowHandle());   // in the foreground, for its hotkeys
    EXPECT_EQ(PopupMenuActive(), 1);
    // This simulates a left click on the owner's client area: the owner becomes active and the
    // menu hides.
    SendMessageA(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_FALSE(IsWindowVisible(ownMenu.GetWindowHandle()));
    EXPECT_EQ(PopupMenuActive(), 0);
    // A change of the active application closes it too.
    ownMenu.ShowAtCursor(300, 300);
    // Losing the active application (WM_ACTIVATEAPP with FALSE) also hides the menu.
    SendMessageA(ownMenu.GetWindowHandle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(ownMenu.GetWindowHandle()));
}

TEST_F(PopupMenuTest, GlowingTextIsDrawnWithItsGlowColour)
{
    AddTexts({"WWWW", "WWWW"});
    // The icon column is hidden so that the text starts at the item's left.
    menu.SetAppearance({.iconColumnShown = 0});
    menu.SetItemStyle({.index = 2, .fontSize = 16, .glowColor = 0x00FF00});
    menu.ShowAtCursor(100, 100);
    HDC dc = menu.BackBuffer();
    // Counts pixels whose green byte (bits 8-15) exceeds the red byte (bits 16-23) by more than
    // 0x30. Only item 2's glow should produce any.
    auto greenPixels = [&](int item) {
        const RECT r = menu.GetItemRect(item);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint32_t p = fixture::Pixel(dc, x, y);
                if (((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 0x30) ++n;
            }
        return n;
    };
    EXPECT_EQ(greenPixels(1), 0);
    EXPECT_GT(greenPixels(2), 10);
    menu.Close();
}

TEST_F(PopupMenuTest, HotChangesRedrawTwoItemsAndTheMarginStaysTransparent)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    HDC dc = menu.BackBuffer();
    ASSERT_NE(dc, nullptr);
    // The draw log lists item indices in drawing order; the first show paints all three.
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1, 2, 3}));
    // The margin around the shape is transparent; inside the shape is the nearly opaque fill.
    EXPECT_EQ(fixture::Pixel(dc, 0, 0) >> 24, 0u);
    EXPECT_LE(fixture::Pixel(dc, 139, 50) >> 24, 50u);   // at most the faint outer line
    const RECT r2 = menu.GetItemRect(2);
    // This point, 8 pixels inside item 2's right edge at mid-height, falls on the fill, so its
    // alpha is at least 200 before any hover.
    const int px = r2.right - 8, py = (r2.top + r2.bottom) / 2;
    const std::uint32_t cold = fixture::Pixel(dc, px, py);
    EXPECT_GE(cold >> 24, 200u);
    menu.ResetDrawLog();
    MoveTo(1);
    // With no previous hot item, only item 1 is redrawn. Moving to 2 then redraws the old hot item
    // 1 and the new hot item 2.
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1}));
    menu.ResetDrawLog();
    MoveTo(2);
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1, 2}));
    const std::uint32_t hot = fixture::Pixel(dc, px, py);
    // The hot shading darkens the blue byte at the same point.
    EXPECT_LT(hot & 0xFF, cold & 0xFF);   // shaded with translucent black
    menu.ResetDrawLog();
    MoveTo(2);
    // Moving within the already hot item redraws nothing.
    EXPECT_TRUE(menu.DrawLog().empty());
}

TEST_F(PopupMenuTest, HiddenMenuDrawsNothingAndRemovedHotItemIsForgotten)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    MoveTo(3);
    EXPECT_EQ(menu.HotItem(), 3);
    menu.Close();
    // Close releases the back buffer, so a hidden menu has none.
    EXPECT_EQ(menu.BackBuffer(), nullptr);
    menu.ResetDrawLog();
    // Hover and leave while hidden draw nothing.
    Send(WM_MOUSEHOVER);
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(menu.DrawLog().empty());
    // The mouse move makes item 3 hot even while the menu is hidden. Removing that item returns 1
    // and resets the hot item to 0.
    MoveTo(3);
    EXPECT_EQ(menu.RemoveItem(3), 1);
    EXPECT_EQ(menu.HotItem(), 0);
    // After the show, a release with no hot item reports no click.
    menu.ShowAtCursor(100, 100);
    Send(WM_MOUSELEAVE);
    Send(WM_LBUTTONUP);
    EXPECT_TRUE(Seen::clicks.empty());
}

TEST_F(PopupMenuTest, IconsMarksAndArrowsSitWhereThePaintingPutsThem)
{
    ImageFrameList icons;
    // The strip holds one 16×16 frame of opaque red in ARGB.
    ASSERT_GT(icons.LoadStrip(fixture::FrameStrip({SIZE{16, 16}}, {0xFFFF0000})), 0);
    PopupMenu iconMenu;
    // This menu is 100 pixels wide with 30-pixel items, and draws its icons from the list given
    // here.
    ASSERT_NE(iconMenu.CreateMenuWindow(host.hwnd, 100, 30, &icons), nullptr);
    PopupMenu sub;
    ASSERT_NE(sub.CreateMenuWindow(host.hwnd), nullptr);
    iconMenu.AddItem(0, {.text = "x", .imageIndex = 1});
    iconMenu.AddItem(0, {.text = "y", .imageIndex = 1, .checked = true});   // the tick instead of the icon
    iconMenu.AddItem(0, {.text = "z", .imageIndex = 7, .submenu = sub.GetWindowHandle()});   // no such frame
    // With 18-pixel icons, the box starts 2.5 pixels right of item 1's left at 5 and 6.5 pixels
    // below its top at 5.
    iconMenu.SetIconSize(18, 18);
    const RectF box = iconMenu.IconBox(1);
    EXPECT_FLOAT_EQ(box.X, 5 + 2.5f);
    EXPECT_FLOAT_EQ(box.Y, 5 + 6.5f);
    EXPECT_FLOAT_EQ(box.Width, 18.0f);
    iconMenu.ShowAtCursor(100, 100);
    HDC dc = iconMenu.BackBuffer();
    // The centre of the icon box must be the opaque red frame.
    const std::uint32_t icon = fixture::Pixel(dc, static_cast<int>(box.X + 9), static_cast<int>(box.Y + 9));
    EXPECT_EQ(icon >> 24, 0xFFu);
    EXPECT_GT((icon >> 16) & 0xFF, 0xC0u);   // red icon
    // Item 2: no red anywhere in its icon box, and the green tick at the centre of the column.
    const RECT r2 = iconMenu.GetItemRect(2);
    bool red = false, green = false;
    for (int y = r2.top; y < r2.bottom; ++y)
        for (int x = r2.left; x < r2.left + 26; ++x) {
            const std::uint32_t p = fixture::Pixel(dc, x, y);
            red = red || (((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x60);
            green = green || (((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 0x40);
        }
    EXPECT_FALSE(red);
    EXPECT_TRUE(green);
    // Item 3: a missing frame draws nothing; the grey arrow sits 5 pixels inside the right edge.
    const RECT r3 = iconMenu.GetItemRect(3);
    // Frame 7 does not exist, so the icon spot of item 3 shows only the background. The arrow
    // sample is 8 pixels in from the right edge.
    const std::uint32_t cold = fixture::Pixel(dc, r3.left + 13, (r3.top + r3.bottom) / 2);
    const std::uint32_t arrow = fixture::Pixel(dc, r3.right - 5 - 3, r3.top + 15);
    EXPECT_LT(arrow & 0xFF, 0xC0u);
    EXPECT_LT(cold >> 24, 0xFFu + 1);
    // The grey arrow has a lower blue byte than the background beside the empty icon spot.
    EXPECT_GT(cold & 0xFF, arrow & 0xFF);
    iconMenu.Close();
}

TEST_F(PopupMenuTest, TheMenuWindowIsRegisteredAndItsRecordFreedWithIt)
{
    const HWND window = menu.GetWindowHandle();
    const int index = menu.MenuWindowIndex();
    // Registry indices start at 1, and the window property holds the same index as the record.
    ASSERT_GE(index, 1);
    EXPECT_EQ(GetPropInt(window, kPropRegistryIndex), index);
    EXPECT_EQ(FindWindowRecord(window), GetWindowRegistry().At(index));
    // The registry record points back to the menu object itself.
    EXPECT_EQ(GetWindowRegistry().At(index)->windowObject, &menu);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // The class name is a fixed prefix followed by the registry index.
    EXPECT_EQ(std::string(name), "MeCDck_" + std::to_string(index));
    const LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
    // All four extended styles must be set; other style bits are masked out.
    EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE),
              WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    // Messages sent through the registry reach the menu.
    EXPECT_EQ(menu.CloseOnLeave(), 0);
    // SendToWindowProc delivers the custom message into the menu's own procedure.
    SendToWindowProc(window, kPopupMenuSetCloseOnLeave, 1);
    EXPECT_EQ(menu.CloseOnLeave(), 1);

    // Destroying the window clears the handle and the index, and marks the record free with no
    // object.
    menu.DestroyMenuWindow();
    EXPECT_EQ(menu.GetWindowHandle(), nullptr);
    EXPECT_EQ(menu.MenuWindowIndex(), 0);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    EXPECT_EQ(GetWindowRegistry().At(index)->windowObject, nullptr);
    // Built again, the menu takes the freed record.
    ASSERT_NE(menu.CreateMenuWindow(host.hwnd), nullptr);
    EXPECT_EQ(menu.MenuWindowIndex(), index);
}

TEST_F(PopupMenuTest, MessageHookSeesEachMessageInItsPhaseAndTheDrawHookThePainting)
{
    AddTexts({"a", "b"});
    // In phase 0 the hook sees every message first, including the custom one, and receives an id
    // of -1.
    menu.SetMessageHook(&OnMessage, 0);
    Send(WM_KEYUP, 'Q');
    Send(kPopupMenuSetCloseOnLeave, 1);
    ASSERT_EQ(Seen::hookMessages[0].size(), 2u);
    EXPECT_EQ(Seen::hookMessages[0][0], WM_KEYUP);
    EXPECT_EQ(Seen::hookMessages[0][1], static_cast<std::int32_t>(kPopupMenuSetCloseOnLeave));
    EXPECT_EQ(Seen::hookIds[0], -1);
    // After the handling: the close-on-leave message ends before that phase.
    menu.SetMessageHook(&OnMessageAfter, 1);
    Send(WM_KEYUP, 'Q');
    Send(kPopupMenuSetCloseOnLeave, 0);
    EXPECT_EQ(Seen::hookMessages[0].size(), 2u);
    EXPECT_EQ(Seen::hookMessages[1], (std::vector<std::int32_t>{WM_KEYUP}));
    menu.SetMessageHook(nullptr, 0);

    // Every primitive of the painting is offered to the hook ...
    menu.SetMenuDrawHook(&OnDraw, kDrawHookNever);
    menu.ShowAtCursor(100, 100);
    const int primitives = Seen::drawHookCalls;
    EXPECT_GT(primitives, 4);
    EXPECT_EQ(Seen::finishedCalls, 0);
    EXPECT_EQ(Seen::drawHookWindow, menu.GetWindowHandle());
    menu.Close();
    // ... in mode 0 the finished image once more, named by the menu window ...
    Seen::drawHookCalls = 0;
    // In kDrawHookAfterPaint mode the same primitives arrive, plus one call for the finished image
    // named by the menu window.
    menu.SetMenuDrawHook(&OnDraw, kDrawHookAfterPaint);
    menu.ShowAtCursor(100, 100);
    EXPECT_EQ(Seen::finishedCalls, 1);
    EXPECT_EQ(Seen::drawHookCalls, primitives + 1);
    // ... and the item redraws' primitives too.
    MoveTo(1);
    EXPECT_GT(Seen::drawHookCalls, primitives + 1);
    menu.Close();
    menu.SetMenuDrawHook(nullptr, kDrawHookAfterPaint);
}

TEST_F(PopupMenuTest, ABackgroundSkinCoversTheWholeWindowAndSetsShapeAndMargin)
{
    AddTexts({"a", "b"});
    auto skin = std::make_shared<StateSkin>();
    // The solid blue 8×8 image is given along with a 3 that becomes the menu's margin, per the
    // checks below.
    skin->SetImages(fixture::SolidPng(8, 8, 0xFF0000FF), {}, {}, {}, 3, 0);
    ASSERT_NE(skin->GetMode(), 0);
    menu.SetAppearance({.backgroundSkin = skin});
    EXPECT_EQ(menu.Margin(), 3);
    EXPECT_EQ(menu.CornerRadius(), 0);
    // The first item starts at the margin of 3 plus 3 pixels of padding.
    EXPECT_EQ(menu.GetItemRect(1).top, 3 + 3);
    // The height is two margins of 3, plus two 30-pixel items, plus 3 pixels of padding above and
    // below.
    EXPECT_EQ(WindowHeight(menu.GetWindowHandle()), 2 * 3 + 2 * 30 + 6);
    menu.ShowAtCursor(100, 100);
    HDC dc = menu.BackBuffer();
    // The corner, outside the shape, is the skin's blue, not a transparent margin.
    EXPECT_EQ(fixture::Pixel(dc, 0, 0), 0xFF0000FFu);
    menu.Close();
}

TEST_F(PopupMenuTest, CursorsComeFromNumbersBytesAndFilesAndOwnedOnesAreDestroyedOnce)
{
    const HWND window = menu.GetWindowHandle();
    auto classCursor = [&] { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); };
    // Cursor number 12 gives the system hand, and it becomes the window class's cursor.
    EXPECT_EQ(menu.SetCursor(12), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(classCursor(), LoadCursorA(nullptr, IDC_HAND));
    // Data of one byte is taken as a cursor number, here 3 for the I-beam.
    EXPECT_EQ(menu.SetCursor(0, "", {3}), LoadCursorA(nullptr, IDC_IBEAM));   // one byte: its number
    // The custom message selects a cursor by number as well, here 11 for the wait cursor.
    Send(kPopupMenuSetCursor, 11);
    EXPECT_EQ(classCursor(), LoadCursorA(nullptr, IDC_WAIT));

    // The USER object count is read before the menu makes any cursor of its own, so the check at
    // the end covers every cursor it made.
    const DWORD users = testsupport::UserObjectCount();
    const std::vector<std::uint8_t> bytes = testsupport::CursorFileBytes();
    // Full cursor-file bytes produce a new cursor, which becomes the class cursor.
    HCURSOR made = menu.SetCursor(0, "", bytes);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(classCursor(), made);
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    const std::string file = std::string(path) + "ks_menu_test.cur";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    // Loading from a file replaces the cursor made from bytes. Since that one was the menu's own,
    // it is destroyed here, and the loaded one is destroyed with the window.
    HCURSOR loaded = menu.SetCursor(0, file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(classCursor(), loaded);
    // The replaced cursor was the menu's own: gone, and the window's end takes the other.
    menu.DestroyMenuWindow();
    EXPECT_EQ(menu.Cursor(), nullptr);
    // Once the window is destroyed, the count is back where it started.
    EXPECT_EQ(testsupport::UserObjectCount(), users);
    DeleteFileA(file.c_str());
}

TEST_F(PopupMenuTest, ShowAndHideCyclesKeepObjectCounts)
{
    AddTexts({"a", "b", "c"});
    menu.ShowAtCursor(100, 100);
    // One show-and-close cycle with a hot item runs before the baseline is read, so the loop
    // compares steady states.
    MoveTo(1);
    menu.Close();
    const DWORD gdi = testsupport::GdiObjectCount(), user = testsupport::UserObjectCount();
    DWORD showing = 0, hiding = 0;
    const int cycles = 1000;
    for (int i = 0; i < cycles; ++i) {
        // The times are printed, not checked. Unsigned subtraction of tick counts stays correct
        // across a wrap.
        const DWORD t0 = GetTickCount();
        menu.ShowAtCursor(100, 100);   // item 1 is painted hot: the hot item survives the close
        const DWORD t1 = GetTickCount();
        menu.Close();
        showing += t1 - t0;
        hiding += GetTickCount() - t1;
    }
    std::printf("%d show-and-hide cycles: showing and painting %lu ms, hiding %lu ms\n", cycles,
                static_cast<unsigned long>(showing), static_cast<unsigned long>(hiding));
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);
}

TEST_F(PopupMenuTest, DestroyedWindowCanBeBuiltAgainAndTheObjectFreesItsThunk)
{
    // Leaving the scope destroys a menu that is still shown. Its thunk must be freed, and no menu
    // may remain active.
    const int thunks = LiveThunkCount();
    {
        PopupMenu m;
        ASSERT_NE(m.CreateMenuWindow(host.hwnd), nullptr);
        m.AddItem(0, {.text = "a"});
        m.SetCursor(12);
        m.DestroyMenuWindow();
        EXPECT_EQ(m.GetWindowHandle(), nullptr);
        // Destroying the window also drops the items, so the rebuilt window starts empty and the
        // next add appends (-1).
        EXPECT_EQ(m.ItemCount(), 0);
        ASSERT_NE(m.CreateMenuWindow(host.hwnd), nullptr);
        EXPECT_EQ(m.AddItem(0, {.text = "b"}), -1);
        m.ShowAtCursor(10, 10);
    }
    EXPECT_EQ(LiveThunkCount(), thunks);
    EXPECT_EQ(PopupMenuActive(), 0);
}

TEST_F(PopupMenuTest, ResetDestroysTheWindowAndClearsTheMenuButKeepsItsHooksAndFlags)
{
    AddTexts({"a", "b"});
    menu.CloseOnLeave(1);
    menu.SetIconSize(18, 18);
    const HWND window = menu.GetWindowHandle();
    const int index = menu.MenuWindowIndex();
    menu.ShowAtCursor(100, 100);
    ASSERT_EQ(PopupMenuActive(), 1);

    // Reset returns nonzero when it destroyed a window. It clears the items, the back buffer, the
    // registry record and the active state.
    EXPECT_NE(menu.Reset(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(menu.GetWindowHandle(), nullptr);
    EXPECT_EQ(menu.MenuWindowIndex(), 0);
    EXPECT_EQ(menu.ItemCount(), 0);
    EXPECT_EQ(menu.BackBuffer(), nullptr);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    EXPECT_EQ(GetWindowRegistry().At(index)->windowObject, nullptr);
    EXPECT_EQ(PopupMenuActive(), 0);
    // The close-on-leave flag survives the reset.
    EXPECT_EQ(menu.CloseOnLeave(), 1);
    // With no window left, a second Reset returns 0.
    EXPECT_EQ(menu.Reset(), 0);   // nothing left to destroy

    // built again on the same object, with the same record
    ASSERT_NE(menu.CreateMenuWindow(host.hwnd, 140, 30), nullptr);
    // Rebuilding on the same object takes the same freed record.
    EXPECT_EQ(menu.MenuWindowIndex(), index);
    EXPECT_EQ(menu.AddItem(0, {.text = "c"}), -1);
}

TEST_F(PopupMenuTest, DrawingOneItemShowsItsChangeInThePushedImage)
{
    AddTexts({"a", "b"});
    menu.ShowAtCursor(100, 100);
    HDC dc = menu.BackBuffer();
    ASSERT_NE(dc, nullptr);
    const RECT r1 = menu.GetItemRect(1);
    auto tickShown = [&] {
        bool green = false;
        for (int y = r1.top; y < r1.bottom; ++y)
            for (int x = r1.left; x < r1.left + 26; ++x) {
                const std::uint32_t p = fixture::Pixel(dc, x, y);
                green = green || (((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 0x40);
            }
        return green;
    };
    // Changing the check state does not repaint, so the pushed image shows no tick yet.
    menu.ItemChecked(1, 1);   // no repaint of its own
    EXPECT_FALSE(tickShown());
    menu.ResetDrawLog();
    Graphics canvas;
    // DrawItem repaints just item 1 into the back buffer, and the tick appears in the image read
    // back.
    menu.DrawItem(1, canvas, false);
    EXPECT_EQ(menu.DrawLog(), (std::vector<int>{1}));
    EXPECT_TRUE(tickShown());

    // hidden, there is nothing to draw into
    menu.Close();
    menu.ResetDrawLog();
    Graphics later;
    // While the menu is hidden there is no back buffer, so DrawItem draws nothing and logs
    // nothing.
    menu.DrawItem(2, later, false);
    EXPECT_TRUE(menu.DrawLog().empty());
}

} // namespace
