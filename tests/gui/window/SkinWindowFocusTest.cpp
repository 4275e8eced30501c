// Focus among the windowless controls (FocusControl, Tab, the focus commands, activation) and
// the window's hit test.
#include "SkinWindowProbe.h"
#include "InputTestSupport.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowRegistry.h"

using namespace ks;
using namespace inputtest;

namespace {

// Seven controls in a row, 30 pixels apart; 2, 5 and 7 take the focus.
struct Row {
    SkinWindow window;
    HWND h = nullptr;
    LoggingControl controls[7];
    void Build(HWND owner, int kindOfFive = 0)
    {
        h = owner;
        for (int i = 0; i < 7; ++i) {
            const int id = i + 1;
            const bool focusable = id == 2 || id == 5 || id == 7;
            controls[i].Create(owner, 10 + 30 * i, 20, 25, 25, focusable, 0, id == 5 ? kindOfFive : 0);
        }
        Log().clear();
    }
    std::int32_t Focused() const { return Probe(window).Input().FocusedControl(); }
    void Tab() { SendMessageA(h, WM_KEYUP, VK_TAB, 0); }
};

} // namespace

TEST_F(InputTest, TabCyclesThroughTheFocusableControlsInIdOrderAndWraps)
{
    Row r;
    r.Build(MakeWindow(r.window));
    r.Tab();  // no focus yet: the lowest candidate
    EXPECT_EQ(r.Focused(), 2);
    ASSERT_EQ(r.window.FocusControl(5), 1);
    r.Tab();
    EXPECT_EQ(r.Focused(), 7);
    r.Tab();
    EXPECT_EQ(r.Focused(), 2);

    // hidden and disabled controls are passed over
    r.controls[4].ControlDisabled(1);
    r.Tab();
    EXPECT_EQ(r.Focused(), 7);
    r.controls[1].ControlVisible(0);
    r.Tab();
    EXPECT_EQ(r.Focused(), 7);  // 7 is the only one left: it keeps the focus
    r.controls[6].ControlDisabled(1);
    EXPECT_EQ(r.window.FocusNextControl(), 0);
}

TEST_F(InputTest, AControlOfTheKindThatKeepsTabStopsTabbing)
{
    Row r;
    r.Build(MakeWindow(r.window), kKindKeepsTab);
    ASSERT_EQ(r.window.FocusControl(5), 1);
    r.Tab();
    EXPECT_EQ(r.Focused(), 5);
}

TEST_F(InputTest, FocusControlAnnouncesTheChangeAndRefusesWhatCannotTakeTheFocus)
{
    Row r;
    r.Build(MakeWindow(r.window));
    ASSERT_EQ(r.window.FocusControl(2), 1);
    Log().clear();
    EXPECT_EQ(r.window.FocusControl(5), 1);
    EXPECT_EQ(Only({WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<Entry>{{2, WM_KILLFOCUS, 0, 0, 0}, {5, WM_SETFOCUS, 0, 0, 0}}));

    // again on the focused control: one WM_SETFOCUS, no WM_KILLFOCUS
    Log().clear();
    EXPECT_EQ(r.window.FocusControl(5), 1);
    EXPECT_EQ(Only({WM_SETFOCUS, WM_KILLFOCUS}), (std::vector<Entry>{{5, WM_SETFOCUS, 0, 0, 0}}));

    // a label, an id outside the window's controls, and the window's commands: 0, nothing sent
    Log().clear();
    for (std::int32_t id : {1, 0, 8, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(r.window.FocusControl(id), 0);
        EXPECT_EQ(SendToWindowProc(r.h, kWindowFocusControl, id), 0);
        EXPECT_EQ(SendToWindowProc(r.h, kWindowFocusControlForeground, id), 0);
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(r.Focused(), 5);
    EXPECT_EQ(r.window.IsFocusedControl(5), 1);
    EXPECT_EQ(r.window.IsFocusedControl(2), 0);
    EXPECT_EQ(SendToWindowProc(r.h, kWindowFocusControl, 7), 1);
    EXPECT_EQ(SendToWindowProc(r.h, kWindowQueryFocus), 7);

    // a disabled control directly on the window may take it; one in a disabled container not
    r.controls[1].ControlDisabled(1);
    EXPECT_EQ(r.window.FocusControl(2), 1);
    LoggingControl box, inner;
    const int boxId = box.Create(r.h, 10, 80, 100, 60, false);
    const int innerId = inner.Create(r.h, 5, 5, 20, 20, true, boxId);
    EXPECT_EQ(r.window.FocusControl(innerId), 1);
    box.ControlDisabled(1);
    EXPECT_EQ(r.window.FocusControl(2), 1);
    EXPECT_EQ(r.window.FocusControl(innerId), 0);
    EXPECT_EQ(r.Focused(), 2);
}

TEST_F(InputTest, KeysGoToTheFocusedControlOrTheWindowsHandlersAndActivationKeepsTheFocus)
{
    Row r;
    r.Build(MakeWindow(r.window));
    r.window.SetOnKeyUp(&LoggingHandler<kEventKeyUp>);
    // without a focused control: one key-up event per key-down that reached the window
    SendMessageA(r.h, WM_KEYDOWN, 'A', 0);
    SendMessageA(r.h, WM_KEYUP, 'A', 0);
    SendMessageA(r.h, WM_KEYUP, 'A', 0);
    EXPECT_EQ(Only({WM_KEYDOWN, WM_KEYUP}), (std::vector<Entry>{{'A', -1 - kEventKeyUp, 0, 0, 0}}));

    ASSERT_EQ(r.window.FocusControl(5), 1);
    Log().clear();
    SendMessageA(r.h, WM_KEYDOWN, 'B', 0);
    SendMessageA(r.h, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(r.h, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(Only({WM_KEYDOWN, WM_KEYUP, WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<Entry>{{5, WM_KEYDOWN, 'B', 0, 0}, {5, WM_KILLFOCUS, WA_INACTIVE, 0, 0},
                                  {5, WM_SETFOCUS, WA_ACTIVE, 0, 0}}));
    EXPECT_EQ(r.Focused(), 5);
}

// --- hit testing ---

TEST_F(InputTest, HitTestFindsTheTopMostHittableControlInsideItsContainers)
{
    SkinWindow w;
    const HWND h = MakeWindow(w, 40, 40, 300, 200);
    LoggingControl under, over, box, child, edge;
    const int idUnder = under.Create(h, 20, 20, 100, 60, false);
    const int idOver = over.Create(h, 60, 40, 100, 60, false);        // created later: above
    const int idBox = box.Create(h, 150, 100, 60, 40, false);
    const int idChild = child.Create(h, 40, 20, 50, 50, false, idBox); // reaches beyond its box
    const int idEdge = edge.Create(h, 0, 150, 40, 50, false);          // touches the window edges

    struct Case {
        int x, y, expected;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
            EXPECT_EQ(w.SkinWindowHitTest(c.x, c.y), c.expected);
        }
    };
    check({{30, 30, idUnder}, {70, 50, idOver}, {120, 80, idOver}, {195, 125, idChild}, {205, 135, idChild},
           {215, 130, 0},   // inside the child, outside its box
           {180, 110, idBox}, {10, 170, idEdge},
           {1, 170, 0},     // the frame band: the window itself
           {10, 199, 0}, {250, 20, 0}, {-5, 30, 0}});

    // hidden or disabled: the point finds what lies below
    over.ControlVisible(0);
    check({{70, 50, idUnder}});
    over.ControlVisible(1);
    over.ControlDisabled(1);
    check({{70, 50, idUnder}});
    // a disabled container hides its children
    box.ControlDisabled(1);
    check({{195, 125, 0}});

    // a focus frame of extent 3 moves the hit area right and down
    ControlRecord* frame = FindControlRecord(h, idUnder);
    frame->focusFrame.size = 3;
    frame->focusFrame.normalColor = 0xFF000000;
    check({{20, 30, 0}, {22, 30, 0}, {23, 30, idUnder}, {123, 83, idUnder}, {124, 30, 0}});
}

TEST_F(InputTest, HitTestLeavesTheGripsToTheFrameAndAsksTheTopListAtTheCursor)
{
    SkinWindow w;
    const HWND h = MakeWindow(w, 40, 40, 300, 200, 0, 1);
    Probe(w).Border().SetWidth(2);
    LoggingControl whole, top;
    const int idWhole = whole.Create(h, 0, 0, 300, 200, false);
    EXPECT_EQ(w.SkinWindowHitTest(150, 100), idWhole);
    EXPECT_EQ(w.SkinWindowHitTest(296, 196), 0);  // bottom-right grip
    EXPECT_EQ(w.SkinWindowHitTest(4, 195), 0);    // bottom-left grip
    EXPECT_EQ(w.SkinWindowHitTest(150, 195), idWhole);

    // a control of the top list is found under the live cursor, whatever point is asked
    const int idTop = top.Create(h, 200, 20, 40, 40, false);
    ASSERT_EQ(whole.SetControlZOrder(-2), 1);  // whole is now drawn after top
    ASSERT_EQ(top.TopListMembership(true, true), 1);
    EXPECT_EQ(w.SkinWindowHitTest(210, 30), idWhole);  // the cursor is far away: paint order decides
    SetCursorPos(40 + 210, 40 + 30);
    EXPECT_EQ(w.SkinWindowHitTest(20, 150), idTop);
    SetCursorPos(40 + 30, 40 + 30);  // over whole, away from top
    EXPECT_EQ(w.SkinWindowHitTest(210, 30), idWhole);
    SetCursorPos(1270, 1010);
}
