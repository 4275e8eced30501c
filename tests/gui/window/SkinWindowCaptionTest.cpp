// The caption bar: its buttons, size and place for each face style, the minimum track size it
// sets, what a click on each button does with and without handlers, and the maximise button's
// change to "还原" and back.
#include "gui/window/SkinWindow.h"

#include <string>
#include <vector>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/foundation/WindowRegistry.h"

using namespace ks;
using namespace windowtest;

namespace {

constexpr std::int32_t kAllButtons = 31;

SkinWindowOptions Captioned(std::int32_t buttons, std::int32_t style, int show = 0)
{
    SkinWindowOptions o;
    o.x = 60;
    o.y = 50;
    o.width = 400;
    o.height = 300;
    o.show = show;
    o.backgroundColor = 0x604020;
    o.titleVisible = 0;
    o.captionButtons = buttons;
    o.captionButtonStyle = style;
    return o;
}

std::vector<std::string> Texts(const ButtonBar& bar)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= bar.GetButtonCount(); ++i) texts.push_back(bar.GetTipText(i));
    return texts;
}

POINT MinTrackSize(HWND window)
{
    MINMAXINFO info{};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info.ptMinTrackSize;
}

// A press and a release over button index of the caption bar, as the window routes them.
void ClickCaptionButton(const SkinWindow& w, std::int32_t index)
{
    const RECT bar = Probe(w).Caption().Bar().GetBounds();
    const RECT button = Probe(w).Caption().Bar().GetButtonRect(index);
    const LPARAM at = MAKELPARAM(bar.left + (button.left + button.right) / 2, bar.top + (button.top + button.bottom) / 2);
    SendToControlProc(Probe(w).Caption().Bar().GetId(), w.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, static_cast<std::int32_t>(at));
    SendToControlProc(Probe(w).Caption().Bar().GetId(), w.GetHandle(), WM_LBUTTONUP, 0, static_cast<std::int32_t>(at));
}

// What the caption handlers saw; each answers what the test sets.
struct HandlerLog {
    static inline std::vector<std::string> calls;
    static inline std::int32_t answer = 0;
    static void Reset(std::int32_t value)
    {
        calls.clear();
        answer = value;
    }
    static std::int32_t __stdcall Close(std::int32_t) { return calls.push_back("close"), answer; }
    static std::int32_t __stdcall Minimize(std::int32_t) { return calls.push_back("minimize"), answer; }
    static std::int32_t __stdcall Maximize(std::int32_t, std::int32_t maximize)
    {
        return calls.push_back("maximize " + std::to_string(maximize)), answer;
    }
    static std::int32_t __stdcall Menu(std::int32_t) { return calls.push_back("menu"), answer; }
    static std::int32_t __stdcall Skin(std::int32_t) { return calls.push_back("skin"), answer; }
};

} // namespace

TEST_F(SkinWindowTest, CaptionStyle0WithAllButtonsMakesTheBarTheMinimumTrackSizeHolds)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Captioned(kAllButtons, 0));
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(Probe(w).Caption().Bar().HasHandle());
    RECT client{};
    GetClientRect(h, &client);
    const std::int32_t b = Probe(w).Border().Width();

    const RECT bounds = w.GetCaptionBarBounds();
    EXPECT_EQ(bounds.right - bounds.left, 154);
    EXPECT_EQ(bounds.bottom - bounds.top, 21);
    EXPECT_EQ(bounds.left, client.right - 154 - b + 2);
    EXPECT_EQ(bounds.top, b - 2);
    EXPECT_EQ(Texts(Probe(w).Caption().Bar()), (std::vector<std::string>{"换肤", "菜单", "最小化", "最大化", "关闭"}));
    EXPECT_EQ(Probe(w).Caption().MaximizeButtonIndex(), 4);
    const std::int32_t widths[] = {28, 28, 28, 28, 42};
    for (std::int32_t i = 1; i <= 5; ++i) {
        const RECT r = Probe(w).Caption().Bar().GetButtonRect(i);
        EXPECT_EQ(r.right - r.left, widths[i - 1]) << i;
        EXPECT_EQ(r.bottom - r.top, 20) << i;
    }
    const ButtonBarItem close = Probe(w).Caption().Bar().GetButton(5);
    EXPECT_EQ(close.normalFrame, 27);
    EXPECT_EQ(close.hotFrame, 28);
    EXPECT_EQ(close.pressedFrame, 29);
    EXPECT_EQ(close.disabledFrame, 30);
    EXPECT_TRUE(close.caption.empty());  // the face carries the glyph; the text is the tip

    // the bar stands in front of everything else, its faces drawn: the close cross is opaque
    // white in the middle and the face is clear in its corners
    const WindowRecord* record = GetWindowRegistry().At(w.WindowIndex());
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->topControlIds.empty());
    EXPECT_EQ(record->topControlIds.front(), Probe(w).Caption().Bar().GetId());
    HDC image = ComposeWindowImage(h);
    const RECT closeRect = Probe(w).Caption().Bar().GetButtonRect(5);
    EXPECT_EQ(ReadMemoryDcPixel(image, bounds.left + closeRect.left + 20, bounds.top + closeRect.top + 9), 0xFFFFFFFFu);
    EXPECT_EQ(ReadMemoryDcPixel(image, bounds.left + closeRect.left + 1, bounds.top + closeRect.top + 1),
              ReadMemoryDcPixel(image, bounds.left - 10, bounds.top + closeRect.top + 1));
    DeleteMemoryDc(image);

    // the minimum track size holds the whole bar and its frame
    const POINT minimum = MinTrackSize(h);
    EXPECT_EQ(minimum.x, 154 + 2 * b);
    EXPECT_EQ(minimum.y, 30);

    // a resize keeps the bar in the top-right corner
    SetWindowPos(h, nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(w.GetCaptionBarBounds().left, 500 - 154 - b + (b > 0 ? 2 : 0));
}

TEST_F(SkinWindowTest, CaptionBarSizeFollowsTheButtonSetAndTheStyle)
{
    struct Case {
        std::int32_t buttons, style;
        bool bar;
        std::int32_t width;  // of the bar, and so of the minimum track size less the frame
        std::vector<std::string> texts;
        std::int32_t firstNormalFrame;
    };
    const Case cases[] = {
        {kAllButtons, 1, true, 39 + 4 * 28, {"换肤", "菜单", "最小化", "最大化", "关闭"}, 16},
        {1 | 4, 1, true, 39 + 28, {"最小化", "关闭"}, 10},
        {2 | 8, 0, true, 56, {"菜单", "最大化"}, 11},
        {1 | 4, 2, false, 28, {}, 0},  // no faces: no bar, yet the other buttons count
    };
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Captioned(kAllButtons, 0));
    ASSERT_NE(h, nullptr);
    const std::int32_t b = Probe(w).Border().Width();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " style " << c.style);
        w.RefreshCaptionBar(c.buttons, c.style);
        EXPECT_EQ(w.GetCaptionButtonFlags(), c.style);
        EXPECT_EQ(Probe(w).Caption().Bar().HasHandle() != 0, c.bar);
        EXPECT_EQ(MinTrackSize(h).x, c.width + 2 * b);
        if (!c.bar) {
            EXPECT_EQ(w.GetCaptionBarBounds().right, 0);
            continue;
        }
        const RECT bounds = w.GetCaptionBarBounds();
        EXPECT_EQ(bounds.right - bounds.left, c.width);
        EXPECT_EQ(bounds.top, b - (c.style == 0 ? 2 : 3));
        EXPECT_EQ(Texts(Probe(w).Caption().Bar()), c.texts);
        EXPECT_EQ(Probe(w).Caption().Bar().GetButton(1).normalFrame, c.firstNormalFrame);
        EXPECT_EQ(Probe(w).Caption().Frames().GetFrameCount(), 0);  // the strip is held only while building
    }
    // an empty set takes the old bar away and leaves the track size alone
    w.RefreshCaptionBar(kAllButtons, 0);
    ASSERT_TRUE(Probe(w).Caption().Bar().HasHandle());
    w.RefreshCaptionBar(0);
    EXPECT_FALSE(Probe(w).Caption().Bar().HasHandle());
    EXPECT_EQ(MinTrackSize(h).x, 154 + 2 * b);
}

TEST_F(SkinWindowTest, CaptionButtonsCallTheirHandlersOrDoTheirCommands)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Captioned(kAllButtons, 0));
    ASSERT_NE(h, nullptr);
    w.SetCaptionHandlers(&HandlerLog::Menu, &HandlerLog::Skin, &HandlerLog::Minimize, &HandlerLog::Maximize,
                         &HandlerLog::Close);
    // one thunk serves the bar for the window's life
    EXPECT_EQ(w.CaptionClickThunk(), w.CaptionClickThunk());

    // handlers answering 1 take the place of the commands
    HandlerLog::Reset(1);
    for (std::int32_t i = 1; i <= 5; ++i) ClickCaptionButton(w, i);
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"skin", "menu", "minimize", "maximize 1", "close"}));
    EXPECT_FALSE(Probe(w).CloseAllowed());
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_EQ(w.IsMinimized(), 0);

    // with the defaults off "关闭" does nothing at all, while "菜单" still calls its handler
    HandlerLog::Reset(0);
    w.SetCaptionFlag(1);
    ClickCaptionButton(w, 5);
    ClickCaptionButton(w, 4);
    ClickCaptionButton(w, 2);
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"menu"}));
    EXPECT_FALSE(Probe(w).CloseAllowed());
    w.SetCaptionFlag(0);

    // an index outside the bar matches no button; an unregistered window is refused
    HandlerLog::Reset(0);
    EXPECT_EQ(w.OnCaptionButtonClick(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(h)), 1, 9), 1);
    testsupport::MessageCounter plain(WM_NULL);
    EXPECT_EQ(w.OnCaptionButtonClick(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(plain.Handle())), 1, 5), 0);
    EXPECT_TRUE(HandlerLog::calls.empty());

    // a handler answering 0 lets the command run: "关闭" asks the window to close, and it goes
    ClickCaptionButton(w, 5);
    EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(Probe(w).CloseAllowed());
    testsupport::PumpMessages();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(SkinWindowTest, MaximiseButtonTurnsIntoRestoreAndBack)
{
    for (std::int32_t style : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(Captioned(kAllButtons, style, 1));
        ASSERT_NE(h, nullptr);
        HandlerLog::Reset(0);
        w.SetCaptionHandlers(nullptr, nullptr, nullptr, &HandlerLog::Maximize, nullptr);
        const std::int32_t index = Probe(w).Caption().MaximizeButtonIndex();
        ASSERT_EQ(index, 4);

        ClickCaptionButton(w, index);
        EXPECT_EQ(w.IsMaximized(), 1);
        EXPECT_TRUE(IsZoomed(h));
        ButtonBarItem button = Probe(w).Caption().Bar().GetButton(index);
        EXPECT_EQ(Probe(w).Caption().Bar().GetTipText(index), "还原");
        EXPECT_EQ(button.normalFrame, style == 0 ? 23 : 7);
        EXPECT_EQ(button.pressedFrame, style == 0 ? 25 : 9);
        EXPECT_EQ(button.disabledFrame, style == 0 ? 26 : 4);  // style 1 keeps its fourth face
        // the bar follows the wider window
        RECT client{};
        GetClientRect(h, &client);
        EXPECT_EQ(w.GetCaptionBarBounds().right, client.right - Probe(w).Border().Width() + (Probe(w).Border().Width() > 0 ? 2 : 0));

        ClickCaptionButton(w, index);
        EXPECT_EQ(w.IsMaximized(), 0);
        EXPECT_FALSE(IsZoomed(h));
        button = Probe(w).Caption().Bar().GetButton(index);
        EXPECT_EQ(Probe(w).Caption().Bar().GetTipText(index), "最大化");
        EXPECT_EQ(button.normalFrame, style == 0 ? 19 : 4);
        EXPECT_EQ(HandlerLog::calls, (std::vector<std::string>{"maximize 1", "maximize 0"}));
    }
}

TEST_F(SkinWindowTest, CaptionBarComesBackWithTheNextWindowOfTheObject)
{
    SkinWindow w;
    ASSERT_NE(w.CreateSkinWindow(Captioned(kAllButtons, 0)), nullptr);
    DestroyWindow(w.GetHandle());
    EXPECT_FALSE(Probe(w).Caption().Bar().HasHandle());
    const HWND again = w.CreateSkinWindow(Captioned(1 | 2, 0));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(Probe(w).Caption().Bar().HasHandle());
    EXPECT_EQ(Texts(Probe(w).Caption().Bar()), (std::vector<std::string>{"最大化", "关闭"}));
    EXPECT_EQ(Probe(w).Caption().MaximizeButtonIndex(), 1);
}

TEST_F(SkinWindowTest, RebuildingTheCaptionBarLeavesNothingBehind)
{
    SkinWindow w;
    ASSERT_NE(w.CreateSkinWindow(Captioned(kAllButtons, 0)), nullptr);
    for (std::int32_t style : {1, 0}) w.RefreshCaptionBar(kAllButtons, style);
    const DWORD gdi = testsupport::GdiObjectCount(), user = testsupport::UserObjectCount();
    const int thunks = LiveThunkCount();
    for (int i = 0; i < 4; ++i) w.RefreshCaptionBar(kAllButtons, i % 2);
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);  // the bar's tooltip window goes with it
    EXPECT_EQ(LiveThunkCount(), thunks);
}
