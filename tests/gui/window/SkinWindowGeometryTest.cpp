// Geometry, visibility, title and disabled state acting on the real window; object lookup and the
// modal count for good and bad arguments.
#include "gui/window/SkinWindow.h"

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/control/SkinControl.h"
#include "gui/foundation/Fonts.h"
#include "gui/foundation/SkinLibrary.h"

using namespace ks;
using namespace windowtest;

// Each setter returns the value it actually applied and resizes the real window. Heights have a
// floor of 30. Widths are floored only by the minimum tracking width, so with minTrack 200 a
// requested width of 50 comes back as 200.
TEST_F(SkinWindowTest, SizeSettersClampAndMoveTheWindow)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.x = 100, .y = 100, .width = 300, .height = 200, .layered = 0});
    ASSERT_NE(h, nullptr);
    // width picks Width or Height; minTrack is passed as the first argument of SetMaximizedBounds
    // before each call.
    struct Case {
        bool width;
        std::int32_t minTrack, value, expected;
    };
    const Case cases[] = {
        {false, 0, 10, 30},      // heights below 30 become 30
        {false, 0, 150, 150},
        {true, 0, 50, 50},       // widths are not clamped to 30
        {true, 0, 10, 10},
        {true, 200, 50, 200},    // but to the minimum tracking width
        {true, 200, 250, 250},
    };
    for (const Case& c : cases) {
        // Set again on every pass so that the 200 floor from one case cannot carry into the next
        // one.
        w.SetMaximizedBounds(c.minTrack, std::nullopt, std::nullopt, std::nullopt, 0);  // stored, limits off
        const std::int32_t result = c.width ? w.Width(c.value) : w.Height(c.value);
        EXPECT_EQ(result, c.expected) << c.width << " " << c.value;
        // Reading the real window rectangle shows the setter resized the window and did not only
        // store the value.
        const RECT r = WindowRectOf(h);
        EXPECT_EQ(c.width ? r.right - r.left : r.bottom - r.top, c.expected);
        EXPECT_EQ(c.width ? w.Width() : w.Height(), c.expected);
        EXPECT_EQ(c.width ? w.GetWidth() : w.GetHeight(), c.expected);  // the layout follows
        // Resizing keeps the window's left edge at the position it was created with.
        EXPECT_EQ(r.left, 100);
    }
}

// Each setter returns the value it applied, the matching getter reads it back, and the window
// itself shows the change.
TEST_F(SkinWindowTest, PositionTitleVisibilityAndDisabledStateRoundTrip)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.x = 100, .y = 100, .width = 300, .height = 200, .title = std::string("旧标题"),
                                       .layered = 0});
    ASSERT_NE(h, nullptr);

    EXPECT_EQ(w.Left(40), 40);
    EXPECT_EQ(w.Top(60), 60);
    EXPECT_EQ(w.Left(), 40);
    EXPECT_EQ(w.Top(), 60);
    const RECT r = WindowRectOf(h);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
    // Moving the window does not change its width.
    EXPECT_EQ(r.right - r.left, 300);

    // The caption is read back as narrow bytes and compared with the same narrow literals the
    // window was given.
    char text[64] = {};
    EXPECT_EQ(w.Text(), "旧标题");
    EXPECT_EQ(w.Text(std::string("新标题")), "新标题");
    GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ(text, "新标题");
    // With the second argument 0 the title is only stored, so GetText and the window caption now
    // differ.
    EXPECT_EQ(w.SkinWindowTitle(std::string("只存不发"), 0), "只存不发");
    GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ(text, "新标题");  // not sent
    EXPECT_EQ(w.GetText(), "只存不发");

    // The creation options leave show unset, and the window starts visible.
    EXPECT_EQ(w.Visible(), 1);
    EXPECT_EQ(w.Visible(0), 0);
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_EQ(w.Visible(), 0);
    EXPECT_EQ(w.Visible(1), 1);
    EXPECT_TRUE(IsWindowVisible(h));

    EXPECT_EQ(w.Disabled(1), 1);
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_EQ(w.Disabled(), 1);
    EXPECT_EQ(w.Disabled(0), 0);
    EXPECT_TRUE(IsWindowEnabled(h));

    // Topmost is checked through the WS_EX_TOPMOST bit of the extended style.
    EXPECT_EQ(w.Topmost(), 0);
    EXPECT_EQ(w.Topmost(1), 1);
    EXPECT_NE(ExStyleOf(h) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(w.Topmost(), 1);
    EXPECT_EQ(w.Topmost(0), 0);
    EXPECT_EQ(ExStyleOf(h) & WS_EX_TOPMOST, 0);
}

// With no window created, Disabled and Visible report 0 even when asked for 1. Left, Top and Text
// still store and return their values, and ApplyBounds reports 0.
TEST_F(SkinWindowTest, PropertyMethodsWithoutAWindowOnlyStore)
{
    SkinWindow w;
    EXPECT_EQ(w.Disabled(1), 0);
    EXPECT_EQ(w.Visible(1), 0);
    EXPECT_EQ(w.Visible(), 0);
    EXPECT_EQ(w.Width(), 0);
    EXPECT_EQ(w.Left(5), 5);
    EXPECT_EQ(w.Left(), 5);
    EXPECT_EQ(w.Top(7), 7);
    EXPECT_EQ(w.GetLocalBounds().top, 7);
    EXPECT_EQ(w.ApplyBounds(1, 2, 3, 4), 0);
    EXPECT_EQ(w.Text(std::string("标题")), "标题");
}

TEST_F(SkinWindowTest, TitleFontFallsBackAndStoresDefaults)
{
    SkinWindow w;
    // The arguments are face, colour, size, style, glow, glow colour and glow radius; the size 0
    // falls back to 14.
    w.TitleFont(std::string("不存在的字体"), 0x123456, 0, 2, 0, 0x654321, 6);
    EXPECT_EQ(Probe(w).Caption().Title().face, IsFontInstalled("微软雅黑") ? "微软雅黑" : "宋体");
    EXPECT_EQ(Probe(w).Caption().Title().size, 14);  // a size below 1
    EXPECT_EQ(Probe(w).Caption().Title().color, 0x123456);
    EXPECT_EQ(Probe(w).Caption().Title().style, 2);
    EXPECT_FALSE(Probe(w).Caption().Title().glow);
    EXPECT_EQ(Probe(w).Caption().Title().glowColor, 0x654321);
    EXPECT_EQ(Probe(w).Caption().Title().glowRadius, 6);
    // std::nullopt for the colour leaves the stored colour as it was.
    w.TitleFont(std::string("宋体"), std::nullopt, 20);
    EXPECT_EQ(Probe(w).Caption().Title().face, "宋体");
    EXPECT_EQ(Probe(w).Caption().Title().size, 20);
    EXPECT_EQ(Probe(w).Caption().Title().color, 0x123456);  // not given: kept
    w.TitleFont(std::string(""));
    EXPECT_EQ(Probe(w).Caption().Title().face, IsFontInstalled("微软雅黑") ? "微软雅黑" : "宋体");
}

// FindComponentObject tries the window's property first, then p as a registry position, then p as
// an object address; on a match it writes the found window object into the variable and returns
// what the variable held, otherwise it leaves the variable alone and returns null.
TEST_F(SkinWindowTest, FindComponentObjectTakesOnlyLiveRecordsAndObjects)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 100, .height = 60, .layered = 0});
    ASSERT_NE(h, nullptr);
    // Being a live object makes it a recognisable marker: a success must return it as the
    // variable's earlier content.
    SkinWindow unrelated;  // an object, but no record names it
    Component* const marker = &unrelated;
    // A window the library does not manage, so its handle matches no property and the lookup falls
    // through to p.
    PlainForm plain(WS_POPUP, 0, 0, 10, 10);
    // Its address is readable memory that holds no object, so the address path must reject it.
    int stackValue = 12345;

    struct Case {
        const char* what;
        HWND window;
        std::intptr_t p;
        bool found;
    };
    const Case cases[] = {
        {"by the window's property", h, 0, true},
        {"by the window, whatever p is", h, 0x7FFF0000, true},
        {"by registry position", plain.hwnd, w.WindowIndex(), true},
        {"by the object's address", plain.hwnd, reinterpret_cast<std::intptr_t>(&w), true},
        {"0", plain.hwnd, 0, false},
        {"-1", nullptr, -1, false},
        {"a position beyond the registry", nullptr, GetWindowRegistry().Count() + 1, false},
        {"an address that is no object", plain.hwnd, reinterpret_cast<std::intptr_t>(&stackValue), false},
        {"an unmapped address", nullptr, 0x7FFF0000, false},
        {"an object that no record names", nullptr, reinterpret_cast<std::intptr_t>(&unrelated), false},
    };
    for (const Case& c : cases) {
        // The variable is reset on every pass so each case starts from the marker.
        Component* variable = marker;
        Component* result = SkinWindow::FindComponentObject(variable, c.window, c.p);
        if (c.found) {
            EXPECT_EQ(variable, &w) << c.what;
            EXPECT_EQ(result, marker) << c.what;  // the object named before
        } else {
            EXPECT_EQ(variable, marker) << c.what;  // unchanged
            EXPECT_EQ(result, nullptr) << c.what;
        }
    }

    // a destroyed window's record position names nothing any more
    const int index = w.WindowIndex();
    // Once the window is destroyed, both its registry position and the object's address stop
    // resolving, even though w itself is still alive.
    DestroyWindow(h);
    Component* variable = marker;
    EXPECT_EQ(SkinWindow::FindComponentObject(variable, nullptr, index), nullptr);
    EXPECT_EQ(variable, marker);
    EXPECT_EQ(SkinWindow::FindComponentObject(variable, nullptr, reinterpret_cast<std::intptr_t>(&w)), nullptr);
}

// GetWindowObject only writes and answers for a managed handle. StoreObject refuses null with 0
// and otherwise writes the object and returns 1.
TEST_F(SkinWindowTest, WindowObjectStoreAndModalCount)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 100, .height = 60, .layered = 0});
    PlainForm plain(WS_POPUP, 0, 0, 10, 10);
    SkinWindow other;
    Component* variable = &other;
    EXPECT_EQ(SkinWindow::GetWindowObject(variable, plain.hwnd), nullptr);
    EXPECT_EQ(variable, &other);
    EXPECT_EQ(SkinWindow::GetWindowObject(variable, nullptr), nullptr);
    EXPECT_EQ(SkinWindow::GetWindowObject(variable, h), &other);
    EXPECT_EQ(variable, &w);

    EXPECT_EQ(SkinWindow::StoreObject(variable, nullptr), 0);
    EXPECT_EQ(variable, &w);
    EXPECT_EQ(SkinWindow::StoreObject(variable, &other), 1);
    EXPECT_EQ(variable, &other);

    EXPECT_EQ(SkinWindow::CountModalWindows(), -1);  // none: -1, not 0
    // The modal flag is set directly on the registry record and cleared again two lines later, so
    // later counts see no modal window.
    GetWindowRegistry().At(w.WindowIndex())->modalRunning = 1;
    EXPECT_EQ(SkinWindow::CountModalWindows(), 1);
    GetWindowRegistry().At(w.WindowIndex())->modalRunning = 0;

    EXPECT_EQ(SkinWindow::FindAttachedWindow(plain.hwnd), 0);  // not a managed window
    EXPECT_EQ(SkinWindow::FindAttachedWindow(h), 0);            // no detached entry
}

namespace {

// A windowless control that notes the messages delivered to it.
class NoteControl : public Component {
public:
    // Every message delivered is appended in order, so the test can count both who received it and
    // how often.
    std::vector<UINT> messages;
    std::int32_t WindowProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        messages.push_back(message);
        return 0;
    }
    void Paint(std::int32_t, std::int32_t, std::int32_t) override {}
};

// A control with no look that counts the WM_MOVE messages reaching it.
class PlainControl : public SkinControl {
public:
    // HandleMessage returns std::nullopt, so WM_MOVE is only counted and then goes on to the
    // control's normal processing.
    int moves = 0;
    void Paint(std::int32_t, std::int32_t, std::int32_t) override {}

protected:
    std::optional<std::int32_t> HandleMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_MOVE) ++moves;
        return std::nullopt;
    }
};

} // namespace

// A listed message goes to exactly one control, chosen in the order capture, then focus, then hot.
// Unlisted messages reach no control.
TEST_F(SkinWindowTest, ListedMessagesGoToTheCaptureThenFocusedThenHotControl)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    ASSERT_NE(h, nullptr);
    NoteControl first, second, third;
    ASSERT_EQ(RegisterControl(h, first), 1);
    ASSERT_EQ(RegisterControl(h, second), 2);
    ASSERT_EQ(RegisterControl(h, third), 3);
    constexpr UINT kListed = WM_APP + 7, kOther = WM_APP + 8;
    // ForwardedMessages is a shared list, so the test clears it before it ends to keep other tests
    // unaffected.
    ForwardedMessages().push_back(kListed);

    // Returns the 1-based number of the single control that received the message, 0 if none did,
    // or the negated total if more than one did. For example, two deliveries give -2, which never
    // equals a control number.
    auto deliveredTo = [&](UINT message) {
        for (NoteControl* c : {&first, &second, &third}) c->messages.clear();
        SendMessageA(h, message, 0, 0);
        int target = 0, count = 0;
        for (int i = 0; i < 3; ++i) {
            NoteControl* c = i == 0 ? &first : i == 1 ? &second : &third;
            count += static_cast<int>(c->messages.size());
            if (!c->messages.empty()) target = i + 1;
        }
        return count > 1 ? -count : target;
    };
    EXPECT_EQ(deliveredTo(kListed), 0);  // no capture, focused or hot control: nothing
    Probe(w).Input().SetHotControl(3);
    EXPECT_EQ(deliveredTo(kListed), 3);
    Probe(w).Input().SetFocusedControl(2);
    EXPECT_EQ(deliveredTo(kListed), 2);
    // Capture is set directly on the registry record; control 1 then wins over both the focused
    // control and the hot control.
    GetWindowRegistry().At(w.WindowIndex())->captureControlId = 1;
    EXPECT_EQ(deliveredTo(kListed), 1);
    EXPECT_EQ(deliveredTo(kOther), 0);   // not listed
    ForwardedMessages().clear();
    EXPECT_EQ(deliveredTo(kListed), 0);  // the list is empty again
    DestroyWindow(h);
}

// IsForwardableMessage refuses the window's own move, size, show and destroy messages and the
// private control codes. Ordinary messages such as WM_CHAR and WM_TIMER are accepted.
TEST_F(SkinWindowTest, TheForwardingListRefusesPrivateCodesAndMessagesWithPrivateFormsOnTheControlPath)
{
    const UINT refused[] = {WM_MOVE, WM_SIZE, WM_SHOWWINDOW, WM_DESTROY, kCtlSetText, kCtlGetBounds,
                            kCtlBlendOntoParent, kCtlDrawHook, kWindowRecompose, kWindowGetHotControl,
                            kCtlMoveAndPresent, kCtlDestroy};
    for (UINT message : refused) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(IsForwardableMessage(message));
    }
    for (UINT message : {static_cast<UINT>(WM_APP + 7), static_cast<UINT>(WM_CHAR), static_cast<UINT>(WM_TIMER)})
        EXPECT_TRUE(IsForwardableMessage(message));

    // an ordinary WM_MOVE of the window with WM_MOVE listed: the focused control stays in place
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    ASSERT_NE(h, nullptr);
    PlainControl control;
    ASSERT_GE(control.CreateControlWindow(h, {.x = 10, .y = 20, .width = 30, .height = 40}), 1);
    Probe(w).Input().SetFocusedControl(control.GetId());
    ForwardedMessages().push_back(WM_MOVE);
    // MAKELPARAM packing puts the new position at x 64, y 64. Even with WM_MOVE listed for
    // forwarding, the focused control must not be moved or receive the message.
    SendMessageA(h, WM_MOVE, 0, 0x00400040);
    ForwardedMessages().clear();
    // The control was created at x 10, y 20 with size 30 by 40, so its unchanged rectangle is left
    // 10, top 20, right 40, bottom 60.
    const RECT bounds = control.GetBounds(), expected{10, 20, 40, 60};
    EXPECT_TRUE(EqualRect(&bounds, &expected));
    EXPECT_EQ(control.moves, 0);
    DestroyWindow(h);
}
