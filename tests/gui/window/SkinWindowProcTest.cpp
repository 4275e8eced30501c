// The window procedure of skinned windows: closing only on the library's request, the modal run's
// close, window commands on the direct path only, maximise and restore with the size limits,
// topmost and the layered switch, attached and bound windows, and dropped files.
#include "gui/window/SkinWindow.h"

#include <shlobj.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/foundation/HandlerValues.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/PopupMenuActive.h"
#include "gui/window/AttachedWindowSync.h"
#include "tests/common/StackMeasure.h"

using namespace ks;
using namespace windowtest;

namespace {

RECT WorkArea()
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

std::int32_t closingAnswer = 1;
int closingCalls = 0;
std::int32_t __stdcall OnClosing(std::int32_t)
{
    ++closingCalls;
    return closingAnswer;
}

} // namespace

TEST_F(SkinWindowTest, SystemCloseIsSwallowedUntilTheLibraryAsksAndTheClosingCallbackDecides)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    ASSERT_NE(h, nullptr);
    // Alt+F4, the system menu and the taskbar all arrive as SC_CLOSE
    EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0), 1);
    testsupport::PumpMessages();
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(Probe(w).CloseAllowed());

    // after the library's request a closing callback still has the last word: only 1 closes
    w.SetOnClosing(&OnClosing);
    closingCalls = 0;
    for (std::int32_t answer : {0, 2, -1}) {
        SCOPED_TRACE(answer);
        closingAnswer = answer;
        EXPECT_NE(w.PostClose(), 0);
        testsupport::PumpMessages();
        EXPECT_TRUE(IsWindow(h));
    }
    EXPECT_EQ(closingCalls, 3);
    closingAnswer = 1;
    EXPECT_NE(w.PostClose(), 0);
    testsupport::PumpMessages();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(closingCalls, 4);
    EXPECT_FALSE(Probe(w).CloseAllowed());  // reset with the window
}

namespace {

// What the window's destroyed handler and closed routine were called with.
struct ClosedCalls {
    static inline int handlerCalls = 0, routineCalls = 0;
    static inline std::int32_t values[5] = {};
    static inline int windowAlive = -1;
    static std::int32_t __stdcall Handler(std::int32_t window, std::int32_t id, std::int32_t value1,
                                          std::int32_t value2, std::int32_t value3)
    {
        ++handlerCalls;
        const std::int32_t seen[5] = {window, id, value1, value2, value3};
        std::copy(std::begin(seen), std::end(seen), values);
        windowAlive = IsWindow(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window))) ? 1 : 0;
        return 0;
    }
    static std::int32_t __stdcall Routine(std::int32_t)
    {
        ++routineCalls;
        return 0;
    }
};

// Closes the window the way a program does, from compiled code; 1 when the window is gone.
std::int32_t CloseByMessage(std::int32_t window)
{
    const HWND h = reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
    SendMessageA(h, WM_CLOSE, 0, 0);
    return IsWindow(h) ? 0 : 1;
}

} // namespace

TEST_F(SkinWindowTest, DestroyedHandlerIsCalledLikeAnEventHandlerAfterTheCloseAndKeepsTheStackBalanced)
{
    SkinWindow w;
    w.SetOnDestroyed(&ClosedCalls::Handler);
    for (int round = 0; round < 2; ++round) {  // the handler stays for the object's next window
        SCOPED_TRACE(round);
        const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
        ASSERT_NE(h, nullptr);
        ClosedCalls::handlerCalls = 0;
        std::fill(std::begin(ClosedCalls::values), std::end(ClosedCalls::values), -7);
        // called from assembly, so that a routine removing more than was pushed is seen
        const std::int32_t args[] = {PointerValue(h)};
        std::int32_t gone = 0;
        EXPECT_EQ(testsupport::CdeclStackDelta(reinterpret_cast<const void*>(&CloseByMessage), args, 1, &gone), 0);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(ClosedCalls::handlerCalls, 1);
        const std::int32_t expected[5] = {PointerValue(h), PointerValue(h), 0, 0, 0};
        EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), ClosedCalls::values));
        EXPECT_EQ(ClosedCalls::windowAlive, 1);  // after the close went through, before the destruction
    }

    // a closed routine set afterwards takes the handler's place, and the other way round
    w.SetOnClosed(&ClosedCalls::Routine);
    ClosedCalls::handlerCalls = ClosedCalls::routineCalls = 0;
    HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(ClosedCalls::routineCalls, 1);
    EXPECT_EQ(ClosedCalls::handlerCalls, 0);
    w.SetOnDestroyed(&ClosedCalls::Handler);
    h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ClosedCalls::routineCalls, 1);
    EXPECT_EQ(ClosedCalls::handlerCalls, 1);
}

namespace {

// Inside a modal run: a stray WM_NULL first, then the helper checks the window survived it and
// asks for the close the library's way.
struct ModalCloseScene {
    static inline SkinWindow* box = nullptr;
    static inline HWND helper = nullptr, other = nullptr;
    static inline int aliveAfterStrayNull = -1, otherEnabledDuringRun = -1;
    static LRESULT CALLBACK HelperProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m != WM_APP) return DefWindowProcA(w, m, wp, lp);
        aliveAfterStrayNull = IsWindow(box->GetHandle()) ? 1 : 0;
        otherEnabledDuringRun = IsWindowEnabled(other) ? 1 : 0;
        box->PostClose();
        return 0;
    }
    static std::int32_t __stdcall OnCreated(std::int32_t window)
    {
        const HWND h = reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
        PostMessageA(h, WM_NULL, 0, 0);          // any WM_NULL, not asked for by the box
        PostMessageA(helper, WM_APP, 0, 0);
        return 0;
    }
};

} // namespace

TEST_F(SkinWindowTest, ModalRunClosesOnlyOnItsOwnRequestAndEnablesTheWindowsAgain)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ModalCloseScene::HelperProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsModalCloseHelper";
    RegisterClassA(&wc);
    ModalCloseScene::helper = CreateWindowExA(0, "KsModalCloseHelper", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                              nullptr, nullptr);
    PlainForm other(WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    ModalCloseScene::other = other.hwnd;

    SkinWindow box;
    ModalCloseScene::box = &box;
    const HWND h = box.CreateSkinWindow({.width = 160, .height = 90, .layered = 0, .modal = 1,
                                         .onCreated = &ModalCloseScene::OnCreated});
    // the run returned: the window is gone, closed by its own request and no stray message
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ModalCloseScene::aliveAfterStrayNull, 1);
    EXPECT_EQ(ModalCloseScene::otherEnabledDuringRun, 0);
    EXPECT_TRUE(IsWindowEnabled(other.hwnd));
    EXPECT_EQ(SkinWindow::CountModalWindows(), -1);
    DestroyWindow(ModalCloseScene::helper);
}

TEST_F(SkinWindowTest, PostCloseOfAModalWindowPostsWmNullAndTheProcedureTurnsItIntoOneClose)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 120, .height = 80, .layered = 0});
    ASSERT_NE(h, nullptr);
    Probe(w).Modal().SetModal(true);  // as a modal window, without running its loop here
    EXPECT_NE(w.PostClose(), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, h, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
    testsupport::PumpMessages();
    EXPECT_FALSE(IsWindow(h));
}

namespace {

std::int32_t __stdcall RestHandler(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t __stdcall DrawHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return 0;
}

std::int32_t Direct(HWND h, std::int32_t code, std::int32_t wParam = 0, std::int32_t lParam = 0)
{
    return SendToWindowProc(h, static_cast<std::uint32_t>(code), wParam, lParam);
}

} // namespace

TEST_F(SkinWindowTest, WindowCommandsAnswerOnTheDirectPath)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .backgroundColor = 0x3B2A29, .backgroundAlpha = 200,
                                       .layered = 0});
    ASSERT_NE(h, nullptr);

    EXPECT_EQ(Direct(h, kWindowGetBackColor), 0x3B2A29);
    EXPECT_EQ(Direct(h, kWindowGetBackAlpha), 200);

    std::string text = "用户文本";
    EXPECT_EQ(Direct(h, kWindowSetUserText, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(text.c_str()))), 0);
    EXPECT_EQ(Probe(w).UserText(), text);
    text = "changed";  // a copy was kept
    const auto* answered = reinterpret_cast<const char*>(static_cast<std::intptr_t>(Direct(h, kWindowGetUserText)));
    EXPECT_EQ(std::string(answered), "用户文本");
    // The answer is a copy, not the window's own text: changing the text leaves it as it was.
    Direct(h, kWindowSetUserText, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>("另一段较长的用户文本")));
    EXPECT_NE(static_cast<const void*>(answered), static_cast<const void*>(Probe(w).UserText().c_str()));
    EXPECT_EQ(std::string(answered), "用户文本");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(static_cast<std::intptr_t>(Direct(h, kWindowGetUserText)))),
              "另一段较长的用户文本");

    Probe(w).Composition().SetRecomposePending(false);
    EXPECT_EQ(Direct(h, kWindowRecompose), 0);
    EXPECT_TRUE(Probe(w).Composition().RecomposePending());
    EXPECT_EQ(Probe(w).LastMessage(), kWindowRecompose);

    // focus and hover ids
    Direct(h, kWindowSetFocusedControl, 3);
    EXPECT_EQ(Direct(h, kWindowGetFocusedControl), 3);
    Direct(h, kWindowSetHotControl, 5);
    EXPECT_EQ(Direct(h, kWindowGetHotControl), 5);
    EXPECT_EQ(Direct(h, kWindowHotControlEarly), 5);

    // the window's own cursor
    EXPECT_EQ(Direct(h, kWindowHasOwnCursor), 0);
    const HCURSOR cursor = LoadCursorA(nullptr, IDC_CROSS);
    Probe(w).Input().SetCursor(cursor, false);
    EXPECT_EQ(Direct(h, kWindowHasOwnCursor), 1);
    Direct(h, kWindowRestoreClassCursor);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(h, GCLP_HCURSOR)), cursor);

    // routines and objects
    Direct(h, kWindowSetMouseRestHandler, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&RestHandler)));
    EXPECT_EQ(Probe(w).Events().OnMouseRest(), &RestHandler);
    EXPECT_EQ(Direct(h, kWindowGetObject), static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&w)));
    EXPECT_EQ(Direct(h, kWindowGetObjectAlt), static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&w)));
    auto* variable = reinterpret_cast<SkinWindow**>(static_cast<std::intptr_t>(Direct(h, kWindowGetObjectVariable)));
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(*variable, &w);

    // the draw hook: set with mode 1 or 0, read back as hook and mode
    const auto hook = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&DrawHook));
    Direct(h, kWindowDrawHook, hook, 1);
    EXPECT_EQ(Direct(h, kWindowDrawHook, 0, 0), hook);
    EXPECT_EQ(Direct(h, kWindowDrawHook, 0, 1), 1);
    Direct(h, kWindowDrawHook, hook, 2);
    EXPECT_EQ(Direct(h, kWindowDrawHook, 0, 1), 0);

    // focusing a control the window cannot focus answers 0 and stores nothing
    Probe(w).Input().SetPendingFocus(0);
    EXPECT_EQ(Direct(h, kWindowFocusControl, 99), 0);
    EXPECT_EQ(Direct(h, kWindowFocusControlForeground, 99), 0);
    EXPECT_EQ(Probe(w).Input().PendingFocus(), 0);
}

TEST_F(SkinWindowTest, WindowCommandsFromTheQueueOrAnotherThreadGetTheDefaultAnswer)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0});
    ASSERT_NE(h, nullptr);
    static const char kForeign[] = "foreign";
    const auto address = static_cast<WPARAM>(reinterpret_cast<std::intptr_t>(kForeign));

    // the same numbers as ordinary messages: same thread, posted, and from another thread
    EXPECT_EQ(SendMessageA(h, kWindowGetObject, 0, 0), 0);
    EXPECT_EQ(SendMessageA(h, kWindowGetUserText, 0, 0), 0);
    EXPECT_EQ(SendMessageA(h, kWindowSetUserText, address, 0), 0);
    PostMessageA(h, kWindowSetUserText, address, 0);
    PostMessageA(h, kWindowSetMouseRestHandler, static_cast<WPARAM>(reinterpret_cast<std::intptr_t>(&RestHandler)), 0);
    testsupport::PumpMessages();
    LRESULT fromThread = -1;
    std::thread other([&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(h, kWindowGetObject, 0, 0, SMTO_BLOCK, 20000, &result);
        fromThread = static_cast<LRESULT>(result);
    });
    while (fromThread == -1) {  // serve the cross-thread send
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
        testsupport::PumpMessages();
    }
    other.join();
    EXPECT_EQ(fromThread, 0);
    EXPECT_TRUE(Probe(w).UserText().empty());
    EXPECT_EQ(Probe(w).Events().OnMouseRest(), nullptr);

    // a direct call made while handling a system message is the program's own again
    EXPECT_EQ(Direct(h, kWindowGetObject), static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&w)));
}

TEST_F(SkinWindowTest, MaximiseMinimiseAndRestoreKeepTheStateAndTheLayeredBorder)
{
    auto skin = std::make_shared<StateSkin>();
    skin->SetColors(0xFF3366CC, 0, 0, 0, 0, 6, 12);
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.x = 40, .y = 50, .width = 300, .height = 200, .skin = skin, .frame = 1});
    ASSERT_NE(h, nullptr);
    const RECT before = WindowRectOf(h);
    const std::int32_t border = Probe(w).Border().Width();
    const std::int32_t borderProperty = Prop(h, "CK_bkdkd");

    w.MaximizeWindow();
    EXPECT_EQ(w.IsMaximized(), 1);
    EXPECT_EQ(Prop(h, "CK_bkdkd"), 3);  // framed, not flush: 3 while maximised
    const RECT work = WorkArea();
    const RECT r = WindowRectOf(h);
    EXPECT_EQ(r.right - r.left, work.right - work.left);
    EXPECT_EQ(r.bottom - r.top, work.bottom - work.top);
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.top, work.top);

    // minimising remembers the maximised state; restoring brings it back
    w.MinimizeWindow();
    EXPECT_EQ(w.IsMinimized(), 1);
    EXPECT_EQ(w.IsMaximized(), 0);
    EXPECT_TRUE(Probe(w).Show().RememberedMaximized());
    w.RestoreWindow();
    EXPECT_EQ(w.IsMinimized(), 0);
    EXPECT_EQ(w.IsMaximized(), 1);

    w.RestoreWindow();
    EXPECT_EQ(w.IsMaximized(), 0);
    EXPECT_EQ(Probe(w).Border().Width(), border);
    EXPECT_EQ(Prop(h, "CK_bkdkd"), borderProperty);
    const RECT after = WindowRectOf(h);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right - after.left, 300);

    // a double click on the caption band toggles, with a maximise button only
    Probe(w).Caption().SetButtonSet(2);
    Probe(w).Caption().SetDoubleClickHeight(30);
    SendMessageA(h, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 31));
    EXPECT_EQ(w.IsMaximized(), 0);
    SendMessageA(h, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 30));
    EXPECT_EQ(w.IsMaximized(), 1);
    SendMessageA(h, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(w.IsMaximized(), 0);
}

TEST_F(SkinWindowTest, SizeLimitsReachMinMaxInfoAndTheMaximisedOriginIsItsPosition)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 300, .height = 200, .layered = 0});
    ASSERT_NE(h, nullptr);
    const RECT work = WorkArea();
    auto ask = [&] {
        MINMAXINFO info{};
        info.ptReserved = POINT{-7, -7};
        info.ptMaxPosition = POINT{-9, -9};
        info.ptMinTrackSize = info.ptMaxTrackSize = info.ptMaxSize = POINT{-5, -5};
        SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    };
    MINMAXINFO info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, -5);  // no limits: untouched
    EXPECT_EQ(info.ptMaxSize.x, -5);

    w.SetMaximizedBounds(250, 120);
    info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, 250);
    EXPECT_EQ(info.ptMinTrackSize.y, 120);
    EXPECT_EQ(info.ptMaxTrackSize.x, work.right - work.left);  // the maximum defaults to the work area
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
    w.SetMaximizedBounds(std::nullopt, std::nullopt, 400, 300);
    info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, 250);
    EXPECT_EQ(info.ptMaxTrackSize.x, 400);
    EXPECT_EQ(info.ptMaxSize.y, 300);
    w.SetMaximizedBounds(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0);
    EXPECT_EQ(ask().ptMinTrackSize.x, -5);

    // maximised: the origin goes into ptMaxPosition, never into the reserved member
    Probe(w).Show().SetMaximized(true);
    info = ask();
    EXPECT_EQ(info.ptReserved.x, -7);
    EXPECT_EQ(info.ptMaxPosition.x, work.left);
    EXPECT_EQ(info.ptMaxPosition.y, work.top);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
    Probe(w).Show().SetMaximized(false);
}

TEST_F(SkinWindowTest, TopmostBringToFrontAndTheLayeredSwitchTakeEffect)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 150, .height = 100});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(w.Topmost(), 0);
    EXPECT_EQ(w.Topmost(1), 1);
    EXPECT_NE(ExStyleOf(h) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(w.Topmost(), 1);
    w.BringToFront(0);
    EXPECT_EQ(ExStyleOf(h) & WS_EX_TOPMOST, 0);
    w.BringToFront(1);
    EXPECT_NE(ExStyleOf(h) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(w.Topmost(0), 0);
    EXPECT_EQ(ExStyleOf(h) & WS_EX_TOPMOST, 0);

    w.LayeredMode(0);
    EXPECT_EQ(ExStyleOf(h) & WS_EX_LAYERED, 0);
    EXPECT_EQ(Prop(h, "FC_Jytm"), 0);
    EXPECT_FALSE(Probe(w).Composition().Layered());
    w.LayeredMode(1);
    EXPECT_NE(ExStyleOf(h) & WS_EX_LAYERED, 0);
    EXPECT_EQ(Prop(h, "FC_Jytm"), 1);
    EXPECT_TRUE(Probe(w).Composition().Layered());
}

TEST_F(SkinWindowTest, AttachedWindowsFollowTheirHostsMovesAndVisibility)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.x = 100, .y = 100, .width = 400, .height = 300, .layered = 0});
    ASSERT_NE(h, nullptr);
    PlainForm form(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    SkinWindow attached;
    ASSERT_EQ(attached.SkinWindowAttachForm(form.hwnd, {.owner = h, .moveWithOwner = 1, .layered = 0}), form.hwnd);
    ShowWindow(form.hwnd, SW_SHOWNA);
    const RECT a0 = WindowRectOf(form.hwnd);

    MoveWindow(h, 150, 130, 400, 300, TRUE);
    testsupport::PumpMessages();
    RECT a = WindowRectOf(form.hwnd);
    EXPECT_EQ(a.left, a0.left + 50);
    EXPECT_EQ(a.top, a0.top + 30);
    EXPECT_EQ(a.right - a.left, a0.right - a0.left);  // the size stays

    // moving the attached window itself changes the offset it keeps
    MoveWindow(form.hwnd, a.left + 5, a.top + 7, a.right - a.left, a.bottom - a.top, TRUE);
    MoveWindow(h, 160, 130, 400, 300, TRUE);
    a = WindowRectOf(form.hwnd);
    EXPECT_EQ(a.left, a0.left + 50 + 5 + 10);
    EXPECT_EQ(a.top, a0.top + 30 + 7);

    ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(form.hwnd));
    ShowWindow(h, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));
    // a host that is visible already and is shown again hides nothing
    SendMessageA(h, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));
}

TEST_F(SkinWindowTest, BoundChildrenAreRecomposedAndRefreshedDownToTheFirstHiddenOne)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.width = 300, .height = 200, .layered = 0});
    ASSERT_NE(h, nullptr);
    PlainForm shownChild(WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, "", h);
    PlainForm hiddenChild(WS_CHILD, 100, 10, 80, 60, "", h);
    PlainForm grandChild(WS_CHILD | WS_VISIBLE, 5, 5, 30, 30, "", shownChild.hwnd);
    SkinWindow bound, boundHidden, boundGrand;
    ASSERT_EQ(bound.BindForeignWindow(shownChild.hwnd), shownChild.hwnd);
    ASSERT_EQ(boundHidden.BindForeignWindow(hiddenChild.hwnd), hiddenChild.hwnd);
    ASSERT_EQ(boundGrand.BindForeignWindow(grandChild.hwnd), grandChild.hwnd);
    testsupport::PumpMessages();

    for (SkinWindow* each : {&bound, &boundHidden, &boundGrand}) Probe(*each).Composition().SetRecomposePending(false);
    RecomposeBoundChildWindows(h);
    EXPECT_TRUE(Probe(bound).Composition().RecomposePending());
    EXPECT_TRUE(Probe(boundGrand).Composition().RecomposePending());
    EXPECT_FALSE(Probe(boundHidden).Composition().RecomposePending());  // hidden: neither it nor what is below it

    // the window's WM_SIZE asks its visible bound windows to recompose
    for (SkinWindow* each : {&bound, &boundHidden}) Probe(*each).Composition().SetRecomposePending(false);
    SetWindowPos(h, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Probe(bound).Composition().RecomposePending());
    EXPECT_FALSE(Probe(boundHidden).Composition().RecomposePending());

    // hiding the host hides its bound children
    ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(shownChild.hwnd));
}

namespace {

std::string droppedPath;
std::int32_t droppedControl = -1;
std::int32_t __stdcall OnDropped(std::int32_t, const char* path, std::int32_t, std::int32_t controlId)
{
    droppedPath = path;
    droppedControl = controlId;
    return 0;
}

// A drop handle holding one ANSI path, as the shell makes it.
HDROP MakeDrop(const std::string& path)
{
    const SIZE_T size = sizeof(DROPFILES) + path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

} // namespace

TEST_F(SkinWindowTest, DroppedFilesReachTheHandlerWholeAndTheDropIsReleasedEitherWay)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .layered = 0, .acceptFiles = 1});
    ASSERT_NE(h, nullptr);

    // no handler: answered, and the drop is still released
    HDROP first = MakeDrop("C:\\a.txt");
    EXPECT_EQ(SendMessageA(h, WM_DROPFILES, reinterpret_cast<WPARAM>(first), 0), 563);
    EXPECT_EQ(GlobalSize(first), 0u);

    Probe(w).Events().SetOnFilesDropped(&OnDropped);
    const std::string longPath = "C:\\" + std::string(300, 'd') + "\\文件.wav";
    HDROP second = MakeDrop(longPath);
    EXPECT_EQ(SendMessageA(h, WM_DROPFILES, reinterpret_cast<WPARAM>(second), 0), 563);
    EXPECT_EQ(droppedPath, longPath);  // not cut at 256 bytes
    EXPECT_EQ(droppedControl, 0);
    EXPECT_EQ(GlobalSize(second), 0u);
}

TEST_F(SkinWindowTest, MouseActivationWhileAPopupMenuIsOpenClearsTheFlagAndActivatesTheWindow)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 160, .height = 100, .layered = 0});
    ASSERT_NE(h, nullptr);
    PlainForm other(WS_POPUP | WS_VISIBLE, 300, 0, 60, 40);
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);

    // No menu open: the activation is left to the system's default handling.
    SetActiveWindow(other.hwnd);
    ASSERT_EQ(GetActiveWindow(), other.hwnd);
    SetPopupMenuActive(0);
    SendMessageA(h, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(h), click);
    EXPECT_EQ(GetActiveWindow(), other.hwnd);
    EXPECT_EQ(PopupMenuActive(), 0);

    // A menu open: the flag goes and the window being activated becomes active.
    SetPopupMenuActive(1);
    SendMessageA(h, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(h), click);
    EXPECT_EQ(PopupMenuActive(), 0);
    EXPECT_EQ(GetActiveWindow(), h);
}
