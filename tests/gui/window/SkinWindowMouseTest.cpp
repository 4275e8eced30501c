// Mouse routing to the windowless controls of a skinned window: presses with focus and handlers,
// releases and clicks, double clicks, other buttons, enter and leave, the wheel, a control holding
// the mouse, size and move notices, and the mouse-rest reports.
#include "SkinWindowProbe.h"
#include "InputTestSupport.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

using namespace ks;
using namespace inputtest;

namespace {

constexpr std::int32_t kLeftDownEvent = -1 - kEventLeftDown;
constexpr std::int32_t kLeftUpEvent = -1 - kEventLeftUp;
constexpr std::int32_t kClickEvent = -1 - kEventClick;

// Three controls: two focusable buttons side by side and a picture (not focusable) below.
struct Scene {
    SkinWindow window;
    HWND h = nullptr;
    LoggingControl a, b, picture;
    int ida = 0, idb = 0, idp = 0;
};

void Build(Scene& s, HWND h)
{
    s.h = h;
    s.ida = s.a.Create(h, 20, 20, 60, 30, true);
    s.idb = s.b.Create(h, 100, 20, 60, 30, true);
    s.idp = s.picture.Create(h, 20, 100, 80, 50, false);
    for (LoggingControl* c : {&s.a, &s.b, &s.picture}) c->SetOnLeftDown(&LoggingHandler<kEventLeftDown>);
    s.window.SetOnLeftDown(&LoggingHandler<kEventLeftDown>);
    Log().clear();
}

LRESULT Send(HWND h, UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageA(h, message, wParam, lParam); }

} // namespace

TEST_F(InputTest, APressMovesTheFocusThenReachesTheControlThenItsHandler)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    ASSERT_EQ(s.window.FocusControl(s.ida), 1);
    Log().clear();

    // on focusable b while a has the focus; the message goes on to its default processing
    EXPECT_EQ(s.window.SkinWindowOnLeftButtonDown(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(110, 30)), 1);
    const std::vector<Entry> expected = {
        {s.ida, WM_KILLFOCUS, MK_LBUTTON, At(110, 30), 0},
        {s.idb, WM_SETFOCUS, 1, At(110, 30), 0},
        {s.idb, WM_LBUTTONDOWN, MK_LBUTTON, At(110, 30), 0},
        {s.idb, kLeftDownEvent, 110, 30, 0},  // window client coordinates, no modifier keys
    };
    EXPECT_EQ(Only({WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}), expected);
    EXPECT_EQ(Probe(s.window).Input().FocusedControl(), s.idb);
    EXPECT_EQ(Probe(s.window).Input().HotControl(), s.idb);
    EXPECT_FALSE(Probe(s.window).FrameDrag().DragArmed());
    EXPECT_EQ(FindControlRecord(s.h, s.idb)->frameState, 2);
    EXPECT_EQ(GetFocus(), s.h);

    // on the picture: no focus change, the drag is armed, the picture still hears the press
    Log().clear();
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 120));
    EXPECT_EQ(Only({WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<Entry>{{s.idp, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 120), 0}, {s.idp, kLeftDownEvent, 30, 120, 0}}));
    EXPECT_EQ(Probe(s.window).Input().FocusedControl(), s.idb);
    EXPECT_TRUE(Probe(s.window).FrameDrag().DragArmed());

    // on the window itself, left of its client area: the focus goes, the window's own event has
    // the window handle in the id position and a negative x
    Log().clear();
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(-3, 150));
    EXPECT_EQ(Only({WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<Entry>{{s.idb, WM_KILLFOCUS, 0, 0, 0}, {0, kLeftDownEvent, -3, 150, 0}}));
    EXPECT_EQ(Probe(s.window).Input().FocusedControl(), 0);
    EXPECT_EQ(Probe(s.window).Input().HotControl(), 0);
    EXPECT_TRUE(Probe(s.window).FrameDrag().DragArmed());
}

TEST_F(InputTest, APressSwallowedByTheControlOrItsHandlerEndsTheMessage)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.picture.answers[WM_LBUTTONDOWN] = 0;
    EXPECT_EQ(s.window.SkinWindowOnLeftButtonDown(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 120)), 0);
    EXPECT_EQ(Only({WM_LBUTTONDOWN}), (std::vector<Entry>{{s.idp, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 120), 0}}));

    Log().clear();
    HandlerAnswer() = 0;
    EXPECT_EQ(s.window.SkinWindowOnLeftButtonDown(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30)), 0);
    EXPECT_EQ(Only({}), (std::vector<Entry>{{s.ida, kLeftDownEvent, 30, 30, 0}}));
}

TEST_F(InputTest, AReleaseOverTheFocusedControlIsItsClickUnlessItHasALeftUpHandler)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.a.SetOnClick(&LoggingHandler<kEventClick>);

    // press and release on a: the notice 1156, the click, and the focus applied again
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    Log().clear();
    Send(s.h, WM_LBUTTONUP, 0, At(31, 31));
    EXPECT_EQ(Only({WM_LBUTTONUP, kCtlClicked, WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<Entry>{{s.ida, WM_LBUTTONUP, 0, At(31, 31), 0},
                                  {s.ida, kCtlClicked, 0, At(31, 31), 0},
                                  {s.ida, kClickEvent, 0, 0, 0},
                                  {s.ida, WM_SETFOCUS, 0, 0, 0}}));
    EXPECT_EQ(Probe(s.window).Input().FocusedControl(), s.ida);
    EXPECT_EQ(Probe(s.window).Input().PendingFocus(), 0);

    // with a left-up handler that one runs, with the point, and no click is raised
    s.a.SetOnLeftUp(&LoggingHandler<kEventLeftUp>);
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    Log().clear();
    Send(s.h, WM_LBUTTONUP, 0, At(32, 33));
    EXPECT_EQ(Only({WM_LBUTTONUP, kCtlClicked}),
              (std::vector<Entry>{{s.ida, WM_LBUTTONUP, 0, At(32, 33), 0}, {s.ida, kLeftUpEvent, 32, 33, 0}}));

    // a release over a control that is not focused is no click either
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 120));
    Log().clear();
    Send(s.h, WM_LBUTTONUP, 0, At(30, 120));
    EXPECT_EQ(Only({WM_LBUTTONUP, kCtlClicked}), (std::vector<Entry>{{s.idp, WM_LBUTTONUP, 0, At(30, 120), 0}}));
}

TEST_F(InputTest, TheReleaseAfterADoubleClickRaisesNothing)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.a.SetOnDoubleClick(&LoggingHandler<kEventDoubleClick>);
    s.a.SetOnLeftUp(&LoggingHandler<kEventLeftUp>);
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    Send(s.h, WM_LBUTTONUP, 0, At(30, 30));
    Log().clear();
    Send(s.h, WM_LBUTTONDBLCLK, MK_LBUTTON, At(30, 30));
    Send(s.h, WM_LBUTTONUP, 0, At(30, 30));
    EXPECT_EQ(Only({WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
              (std::vector<Entry>{{s.ida, WM_LBUTTONDBLCLK, MK_LBUTTON, At(30, 30), 0},
                                  {s.ida, -1 - kEventDoubleClick, 30, 30, 0}}));
    // the next press ends that: its release is heard again
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    Log().clear();
    Send(s.h, WM_LBUTTONUP, 0, At(30, 30));
    EXPECT_EQ(Only({WM_LBUTTONUP}), (std::vector<Entry>{{s.ida, WM_LBUTTONUP, 0, At(30, 30), 0}, {s.ida, kLeftUpEvent, 30, 30, 0}}));
}

TEST_F(InputTest, MovesHoverLeaveRightButtonsAndTheWheelReachTheControlUnderTheMouse)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.b.SetOnRightDown(&LoggingHandler<kEventRightDown>);
    s.b.SetOnRightUp(&LoggingHandler<kEventRightUp>);
    s.window.SetOnRightUp(&LoggingHandler<kEventRightUp>);
    const std::initializer_list<std::int32_t> mouse = {WM_MOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE, WM_MOUSEWHEEL,
                                                       WM_RBUTTONDOWN, WM_RBUTTONUP};

    Send(s.h, WM_MOUSEMOVE, 0, At(30, 30));
    Log().clear();
    Send(s.h, WM_MOUSEMOVE, 0, At(110, 30));  // from a to b
    EXPECT_EQ(Only(mouse), (std::vector<Entry>{{s.idb, WM_MOUSEMOVE, 0, At(110, 30), 0},
                                               {s.ida, WM_MOUSELEAVE, 0, At(110, 30), 0},
                                               {s.idb, WM_MOUSEHOVER, 0, At(110, 30), 0}}));
    EXPECT_EQ(FindControlRecord(s.h, s.ida)->frameState, 0);
    EXPECT_EQ(FindControlRecord(s.h, s.idb)->frameState, 1);

    Log().clear();
    Send(s.h, WM_RBUTTONDOWN, MK_RBUTTON, At(111, 31));
    Send(s.h, WM_RBUTTONUP, 0, At(112, 32));
    Send(s.h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(500, 500));  // the wheel's own point is not tested
    EXPECT_EQ(Only(mouse), (std::vector<Entry>{{s.idb, WM_RBUTTONDOWN, MK_RBUTTON, At(111, 31), 0},
                                               {s.idb, -1 - kEventRightDown, 111, 31, 0},
                                               {s.idb, WM_RBUTTONUP, 0, At(112, 32), 0},
                                               {s.idb, -1 - kEventRightUp, 112, 32, 0},
                                               {s.idb, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(500, 500), 0}}));

    // leaving the window: b hears its leave; then the wheel goes nowhere and the window's own
    // right-up handler gets the window
    Log().clear();
    Send(s.h, WM_MOUSELEAVE, 0, 0);
    Send(s.h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(110, 30));
    Send(s.h, WM_RBUTTONUP, 0, At(250, 150));
    EXPECT_EQ(Only(mouse), (std::vector<Entry>{{s.idb, WM_MOUSELEAVE, 0, 0, 0}, {0, -1 - kEventRightUp, 250, 150, 0}}));
    EXPECT_EQ(Probe(s.window).Input().HotControl(), 0);
    EXPECT_FALSE(Probe(s.window).Input().MouseInside());
}

TEST_F(InputTest, AControlHoldingTheMouseGetsItsMovesPressesWheelAndReleaseAnywhere)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.a.SetOnClick(&LoggingHandler<kEventClick>);
    Send(s.h, WM_MOUSEMOVE, 0, At(30, 30));
    SetCaptureControl(s.h, s.ida);
    Log().clear();

    Send(s.h, WM_MOUSEMOVE, MK_LBUTTON, At(250, 150));  // outside a, over nothing
    Send(s.h, WM_MOUSEMOVE, MK_LBUTTON, At(110, 30));   // over b: no enter or leave
    Send(s.h, WM_LBUTTONDOWN, MK_LBUTTON, At(110, 30)); // a press over b belongs to a
    Send(s.h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(110, 30));
    Send(s.h, WM_LBUTTONUP, 0, At(-20, 400));
    EXPECT_EQ(Only({WM_MOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_LBUTTONUP,
                    WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<Entry>{{s.ida, WM_MOUSEMOVE, MK_LBUTTON, At(250, 150), 0},
                                  {s.ida, WM_MOUSEMOVE, MK_LBUTTON, At(110, 30), 0},
                                  {s.ida, kLeftDownEvent, 110, 30, 0},
                                  {s.ida, WM_LBUTTONDOWN, MK_LBUTTON, At(110, 30), 0},
                                  {s.ida, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(110, 30), 0},
                                  {s.ida, WM_LBUTTONUP, 0, At(-20, 400), 0},
                                  {s.ida, kClickEvent, 0, 0, 0}}));
    EXPECT_EQ(Probe(s.window).Input().FocusedControl(), 0);  // the press over b gave b no focus, then or later
    ClearCaptureControl(s.h);
}

TEST_F(InputTest, SizeAndMoveReachTheHandlersAndTheControlsOnlyWhenAsked)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.window.SetOnResized(&LoggingHandler<kEventResized>);
    s.window.SetOnMoved(&LoggingHandler<kEventMoved>);
    Send(s.h, WM_SIZE, 0, At(280, 190));
    Send(s.h, WM_MOVE, 0, At(-10, 60));
    EXPECT_EQ(Only({kCtlParentResized, kCtlParentMoved}),
              (std::vector<Entry>{{280, -1 - kEventResized, 190, 0, 0}, {-10, -1 - kEventMoved, 60, 0, 0}}));

    SetPropA(s.h, kPropHostParentId, reinterpret_cast<HANDLE>(1));
    Log().clear();
    Send(s.h, WM_SIZE, 0, At(280, 190));
    EXPECT_EQ(Only({kCtlParentResized}), (std::vector<Entry>{{s.ida, kCtlParentResized, 0, At(280, 190), 0},
                                                              {s.idb, kCtlParentResized, 0, At(280, 190), 0},
                                                              {s.idp, kCtlParentResized, 0, At(280, 190), 0},
                                                              {280, -1 - kEventResized, 190, 0, 0}}));
    RemovePropA(s.h, kPropHostParentId);
}

namespace {

struct RestCall {
    std::int32_t hot, x, y, elapsed;
};
std::vector<RestCall> restCalls;
std::int32_t __stdcall OnRest(std::int32_t, std::int32_t hot, std::int32_t x, std::int32_t y, std::int32_t elapsed)
{
    restCalls.push_back({hot, x, y, elapsed});
    return 0;
}

// Dispatches messages until the predicate holds or the deadline passes.
template <typename Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs = 20000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (done()) break;
        }
    }
    return true;
}

} // namespace

TEST_F(InputTest, MouseRestReportsCountTenMillisecondStepsAndRestartAfterAMove)
{
    Scene s;
    Build(s, MakeWindow(s.window));
    s.window.SetMouseRestHandler(&OnRest);
    restCalls.clear();
    Send(s.h, WM_MOUSEMOVE, 0, At(110, 30));  // over b
    ASSERT_NE(Probe(s.window).Input().MouseRestTimer(), 0u);
    ASSERT_TRUE(PumpUntil([] { return restCalls.size() >= 4; }));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(restCalls[i].elapsed, static_cast<std::int32_t>(10 * i));
        EXPECT_EQ(restCalls[i].hot, s.idb);
    }
    // the cursor relative to b's rectangle
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(s.h, &cursor);
    EXPECT_EQ(restCalls[0].x, cursor.x - 100);
    EXPECT_EQ(restCalls[0].y, cursor.y - 20);

    // a button-less move restarts the count at 0
    restCalls.clear();
    Send(s.h, WM_MOUSEMOVE, 0, At(250, 150));
    ASSERT_TRUE(PumpUntil([] { return restCalls.size() >= 2; }));
    EXPECT_EQ(restCalls[0].elapsed, 0);
    EXPECT_EQ(restCalls[0].hot, 0);
    EXPECT_EQ(restCalls[1].elapsed, 10);
    s.window.SetMouseRestHandler(nullptr);
    Probe(s.window).Input().StopMouseRest(s.h);
}
