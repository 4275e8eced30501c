/*
 * Tests the component base: its event handler table and the lookup that falls back to containers,
 * showing and hiding with children, layouts, reset and copies, timers, and the draw hooks and
 * focus frames kept in the window registry. Most tests use probe::Probe, which records each call
 * that reaches its methods, and RegisteredWindow, which registers a real hidden window with
 * controls so that record fields can be read back directly. Registry records are reused after
 * their objects end, so several tests check that a stale or destroyed object leaves a reused
 * record untouched.
 */
#include "gui/foundation/Component.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <vector>

#include "ComponentProbe.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/Callbacks.h"
#include "gui/foundation/MessageParams.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using probe::Probe;
using probe::RegisteredWindow;

namespace {

// Each recording handler or hook appends its five arguments here; tests clear it before use
// because every test in the file shares it.
std::vector<std::vector<std::int32_t>> g_handlerCalls;

// Returns 5 so a test can see that the handler's result passes back through CallEventHandler and
// SendMessage.
std::int32_t __stdcall RecordingHandler(std::int32_t window, std::int32_t id, std::int32_t v1, std::int32_t v2,
                                        std::int32_t v3)
{
    g_handlerCalls.push_back({window, id, v1, v2, v3});
    return 5;
}

// Returns 6 and differs in address from RecordingHandler, for checks of which handler a lookup
// found.
std::int32_t __stdcall OtherHandler(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 6; }

// A message hook of the same five-value shape, recorded in the same list; it returns 1.
std::int32_t __stdcall RecordingMessageHook(std::int32_t window, std::int32_t id, std::int32_t message,
                                            std::int32_t wParam, std::int32_t lParam)
{
    g_handlerCalls.push_back({window, id, message, wParam, lParam});
    return 1;
}

// A draw hook that does nothing; only its address is compared with what the records store.
std::int32_t __stdcall DrawHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return 0;
}

// Turns a pointer into the 32-bit integer form in which handlers, hooks and window handles are
// passed and returned.
std::int32_t Value(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
std::int32_t HandlerValue(EventHandler h) { return Value(reinterpret_cast<const void*>(h)); }

} // namespace

TEST(Component, FreshComponentIsEmpty)
{
    Probe c;
    EXPECT_EQ(c.GetId(), 0);
    EXPECT_EQ(c.WindowIndex(), 0);
    EXPECT_FALSE(c.IsRegistered());
    EXPECT_TRUE(c.GetText().empty());
    EXPECT_TRUE(c.GetName().empty());
    EXPECT_EQ(c.GetSkinMode(), 0);
    EXPECT_EQ(c.DrawHookModeValue(), 0);
    for (int e = 0; e < kComponentEventCount; ++e) EXPECT_EQ(c.GetEventHandler(e), 0) << e;
    EXPECT_EQ(c.GetEventHandler(-1), 0);
    EXPECT_EQ(c.GetEventHandler(18), 0);
    EXPECT_EQ(c.ShowWithChildren(), 0);  // no id: a window
    EXPECT_EQ(c.HasHandle(), 0);
}

TEST(Component, HandlersAreCalledWithWindowIdAndValuesInOrder)
{
    RegisteredWindow w(1);
    Probe& button = w.controls[0];
    button.SetOnLeftDown(RecordingHandler);
    g_handlerCalls.clear();
    // GetEventHandler returns the handler as an integer; the cast back must give exactly the
    // function that was set.
    const auto h = reinterpret_cast<EventHandler>(button.GetEventHandler(kEventLeftDown));
    ASSERT_EQ(h, &RecordingHandler);
    // CallEventHandler passes window, id and three values in that order; the id is 1 because this
    // control is the window's first registered control.
    EXPECT_EQ(CallEventHandler(h, Value(w.hwnd), button.GetId(), -3, 40, 2), 5);
    ASSERT_EQ(g_handlerCalls.size(), 1u);
    EXPECT_EQ(g_handlerCalls[0], (std::vector<std::int32_t>{Value(w.hwnd), 1, -3, 40, 2}));
    // a handler that is not set is skipped
    EXPECT_EQ(CallEventHandler(reinterpret_cast<EventHandler>(button.GetEventHandler(kEventRightDown)), 1, 1), 0);
    EXPECT_EQ(g_handlerCalls.size(), 1u);
    // the component's handler thunk answers the same lookup
    const std::int32_t e = kEventLeftDown;
    // The thunk is called with one value, the event index, and answers the same integer as
    // GetEventHandler.
    EXPECT_EQ(CallWithArgumentArray(button.GetEventHandlerThunk(), &e, 1), HandlerValue(RecordingHandler));
}

TEST(Component, SettersStoreEachEventUnderItsIndex)
{
    Probe c;
    using Setter = void (Component::*)(EventHandler);
    const struct {
        Setter set;
        ComponentEvent event;
    } cases[] = {{&Component::SetOnLeftDown, kEventLeftDown},       {&Component::SetOnLeftUp, kEventLeftUp},
                 {&Component::SetOnRightDown, kEventRightDown},     {&Component::SetOnRightUp, kEventRightUp},
                 {&Component::SetOnClick, kEventClick},             {&Component::SetOnDoubleClick, kEventDoubleClick},
                 {&Component::SetOnRightDoubleClick, kEventRightDoubleClick},
                 {&Component::SetOnMouseEnter, kEventMouseEnter},   {&Component::SetOnMouseLeave, kEventMouseLeave},
                 {&Component::SetOnKeyDown, kEventKeyDown},         {&Component::SetOnKeyUp, kEventKeyUp},
                 {&Component::SetOnGotFocus, kEventGotFocus},       {&Component::SetOnLostFocus, kEventLostFocus},
                 {&Component::SetOnDestroyed, kEventDestroyed},     {&Component::SetOnTimer, kEventTimerTick}};
    // Each setter is tried on a fresh component so exactly one slot is set, which shows that no
    // setter writes a neighbouring index.
    for (const auto& c2 : cases) {
        Probe fresh;
        (fresh.*c2.set)(RecordingHandler);
        for (int e = 0; e < kComponentEventCount; ++e)
            EXPECT_EQ(fresh.GetEventHandler(e), e == c2.event ? HandlerValue(RecordingHandler) : 0) << e;
    }
    // Unlike the setters in the table, which return nothing, SetOnMoved and SetOnResized return
    // the handler they stored.
    EXPECT_EQ(c.SetOnMoved(RecordingHandler), &RecordingHandler);
    EXPECT_EQ(c.SetOnResized(OtherHandler), &OtherHandler);
    EXPECT_EQ(c.GetEventHandler(kEventMoved), HandlerValue(RecordingHandler));
    EXPECT_EQ(c.GetEventHandler(kEventResized), HandlerValue(OtherHandler));
}

TEST(Component, LookupFallsBackToTheContainerAndSetsTheStateCode)
{
    RegisteredWindow w(1);
    Probe& container = w.controls[0];
    Probe child, grandChild;
    w.AddControl(child, container.GetId());
    w.AddControl(grandChild, child.GetId());
    container.SetOnLeftDown(RecordingHandler);
    container.SetOnDestroyed(RecordingHandler);
    container.SetOnTimer(RecordingHandler);

    // Neither the grandchild nor its own container has a left-down handler, so the lookup climbs
    // two levels to the outer control.
    EXPECT_EQ(grandChild.GetEventHandler(kEventLeftDown), HandlerValue(RecordingHandler));
    // A left-down lookup also sets the asker's frameState to 2, even when the handler was found in
    // a container.
    EXPECT_EQ(w.record->Control(grandChild.GetId())->frameState, 2);
    EXPECT_EQ(grandChild.GetEventHandler(kEventReserved), 0);
    EXPECT_EQ(grandChild.GetEventHandler(kEventDestroyed), 0);  // never asks the container
    // Like the destroyed event, the timer tick is not taken from the container, although the
    // container has one set.
    EXPECT_EQ(grandChild.GetEventHandler(kEventTimerTick), 0);
    child.SetOnLeftDown(OtherHandler);
    // The nearest container with a handler wins: once child has its own, the grandchild finds that
    // one first.
    EXPECT_EQ(grandChild.GetEventHandler(kEventLeftDown), HandlerValue(OtherHandler));

    const struct {
        ComponentEvent event;
        std::int32_t state;
    } states[] = {{kEventLeftDown, 2}, {kEventLeftUp, 3}, {kEventMouseEnter, 1},
                  {kEventMouseLeave, 0}, {kEventGotFocus, 1}, {kEventLostFocus, 0}};
    // Each lookup overwrites the 9 with its event's code: 2 for left down, 3 for left up, 1 for
    // enter or got focus, 0 for leave or lost focus.
    for (const auto& s : states) {
        w.record->Control(child.GetId())->frameState = 9;
        child.GetEventHandler(s.event);
        EXPECT_EQ(w.record->Control(child.GetId())->frameState, s.state) << s.event;
    }
    // Click has no state code, so the 9 stays.
    w.record->Control(child.GetId())->frameState = 9;
    child.GetEventHandler(kEventClick);
    EXPECT_EQ(w.record->Control(child.GetId())->frameState, 9);

    // a container that cannot be reached gives no handler (never -1)
    Probe orphan;
    // The orphan has no window, so container id 4 leads nowhere.
    orphan.SetContainerId(4);
    EXPECT_EQ(orphan.GetEventHandler(kEventLeftDown), 0);
}

// A control without its own handler asks its container through the container's procedure.
TEST(Component, TheContainerIsAskedForAHandlerThroughItsProcedure)
{
    RegisteredWindow w(1);
    Probe& container = w.controls[0];
    Probe child;
    w.AddControl(child, container.GetId());
    container.calls.clear();
    // The container's procedure answers with its own GetEventHandler, which finds nothing either,
    // so the result is 0 after a single query.
    EXPECT_EQ(child.GetEventHandler(kEventKeyDown), 0);
    ASSERT_EQ(container.Count(probe::kWindowProc, kCtlGetEventHandler), 1);
    // The query carries the event index in wParam and 0 in lParam.
    EXPECT_EQ(container.calls[0].c, static_cast<std::int32_t>(kEventKeyDown));
    EXPECT_EQ(container.calls[0].d, 0);
}

TEST(Component, HidingAContainerHidesItsChildrenAndShowingSparesThoseHiddenByThemselves)
{
    RegisteredWindow w(1);
    Probe& container = w.controls[0];
    Probe a, b;
    w.AddControl(a, container.GetId());
    w.AddControl(b, container.GetId());
    // Hiding b on its own marks hiddenByRequest, which later keeps it hidden when its container is
    // shown.
    EXPECT_EQ(b.ShowWithChildren(0), 0);
    EXPECT_EQ(w.record->Control(b.GetId())->hiddenByRequest, 1);

    // Hiding the container clears the visible flag of a both in the object and in the record, but
    // does not mark a as hidden by request.
    EXPECT_EQ(container.ShowWithChildren(0), 0);
    EXPECT_EQ(a.GetVisibleFlag(), 0);
    EXPECT_EQ(w.record->Control(a.GetId())->Visible(), 0);
    EXPECT_EQ(w.record->Control(a.GetId())->hiddenByRequest, 0);

    // Showing brings back a but not b, whose own request stands.
    EXPECT_EQ(container.ShowWithChildren(1), 1);
    EXPECT_EQ(a.GetVisibleFlag(), 1);
    EXPECT_EQ(w.record->Control(a.GetId())->Visible(), 1);
    EXPECT_EQ(b.GetVisibleFlag(), 0);
    EXPECT_EQ(w.record->Control(b.GetId())->Visible(), 0);
    EXPECT_GE(container.Count(probe::kPaint), 2);
    // The container's last recorded call is a paint whose first value is 9.
    EXPECT_EQ(container.calls.back().method, probe::kPaint);
    EXPECT_EQ(container.calls.back().a, 9);
    EXPECT_EQ(a.ShowWithChildren(0, 0), 0);
    EXPECT_EQ(a.calls.back().a, 0);  // repaint 0 paints with code 0

    // A container of kind kKindPagedContainer is shown without any paint call.
    w.record->Control(container.GetId())->kind = kKindPagedContainer;
    container.calls.clear();
    container.ShowWithChildren(1);
    EXPECT_EQ(container.Count(probe::kPaint), 0);
}

TEST(Component, HidingTheFocusedControlLeavesTheWindowWithoutFocus)
{
    RegisteredWindow w(2);
    // Control 2 holds the focus: hiding control 1 leaves it, while hiding control 2 sets the
    // window's focused id to 0.
    w.window.focusedId = 2;
    w.controls[0].ShowWithChildren(0);
    EXPECT_EQ(w.window.focusedId, 2);
    w.controls[1].ShowWithChildren(0);
    EXPECT_EQ(w.window.focusedId, 0);
}

TEST(Component, ShowOnUnregisteredComponentDoesNothing)
{
    Probe c;
    // An id without a registration: ShowWithChildren returns 0 and leaves the visible flag as it
    // was.
    c.SetId(3);
    c.SetVisibleFlag(1);
    EXPECT_EQ(c.ShowWithChildren(0), 0);
    EXPECT_EQ(c.GetVisibleFlag(), 1);
}

TEST(Component, SecondLayoutOfASkinnedWindowAnnouncesTheChange)
{
    // A window without controls, so only the window object's own Direct calls are counted.
    RegisteredWindow w;
    w.window.calls.clear();
    ComponentLayout layout;
    layout.left = 5;
    layout.width = 300;
    layout.skinMode = 1;
    layout.skin = std::make_shared<StateSkin>();
    layout.skin->SetColors(0xFF112233);  // a configured skin
    layout.topLevel = 1;
    // The first layout of the window makes no call under that code.
    w.window.SetLayout(layout);
    EXPECT_EQ(w.window.Count(probe::kDirect, 97571), 0);
    EXPECT_EQ(w.window.GetLeft(), 5);
    EXPECT_EQ(w.window.GetWidth(), 300);
    // An empty layout still raises the layout count to 2, and for this skinned top-level window
    // that second layout makes the one recorded call.
    w.window.SetLayout({});
    EXPECT_EQ(w.window.Count(probe::kDirect, 97571), 1);
    EXPECT_EQ(w.window.GetLeft(), 5);  // values not given stay
    EXPECT_EQ(w.window.GetLayoutCount(), 2);
    EXPECT_NE(w.window.GetSkin(), layout.skin);  // the skin is stored as a copy
    // The stored copy keeps mode 1 of the configured skin it came from.
    EXPECT_EQ(w.window.GetSkin()->GetMode(), 1);
    // a control never announces
    Probe control;
    control.SetSkinMode(1);
    // Layouts of a control, with topLevel set and then cleared, add nothing to the window's count.
    control.SetLayout(layout);
    layout.topLevel = 0;
    control.SetLayout(layout);
    EXPECT_EQ(w.window.Count(probe::kDirect, 97571), 1);
}

TEST(Component, ResetKeepsNameDisabledFlagAndDestroyedHandler)
{
    Probe c;
    c.Name(std::string("btn"));
    c.Disabled(1);
    c.SetOnDestroyed(RecordingHandler);
    c.SetOnClick(RecordingHandler);
    c.SetOnTimer(RecordingHandler);
    c.SetText("caption");
    c.SetPair16(3, 4);
    // Designated initializers leave every other layout field at its default.
    c.SetLayout({.originX = 1, .originY = 2, .left = 3, .top = 4, .width = 5, .height = 6});
    c.AddChildId(7);
    c.SetMessageHook(RecordingMessageHook, 1);
    // Afterwards only the name, disabled flag, destroyed handler and the pair from SetPair16
    // remain; text, bounds, message hook, layout count and child ids are cleared.
    c.ResetComponent();
    EXPECT_EQ(c.Name(), "btn");
    EXPECT_EQ(c.GetDisabledFlag(), 1);
    EXPECT_EQ(c.GetEventHandler(kEventDestroyed), HandlerValue(RecordingHandler));
    EXPECT_EQ(c.GetEventHandler(kEventClick), 0);
    EXPECT_EQ(c.GetEventHandler(kEventTimerTick), 0);
    EXPECT_EQ(c.GetPair16()[0], 3);
    EXPECT_EQ(c.GetText(), "");
    EXPECT_EQ(c.GetBounds().right, 0);
    EXPECT_EQ(c.GetMessageHook(0), 0);
    EXPECT_EQ(c.GetLayoutCount(), 0);
    std::vector<std::int32_t> ids{1};
    // GetChildIds returns 0: the child id 7 added before the reset is gone.
    EXPECT_EQ(c.GetChildIds(ids), 0);
}

TEST(Component, SkinAndTimerAreOwnedMembers)
{
    Probe a;
    // A new component already has a skin in mode 0, and setting colours moves it to mode 1.
    ASSERT_NE(a.GetSkin(), nullptr);
    EXPECT_EQ(a.GetSkin()->GetMode(), 0);
    a.GetSkin()->SetColors(0xFF00FF00);
    a.SetText("ok");
    // Clone builds a new Probe and copies through AssignFrom, so the copy gets its own skin object
    // with the same state.
    std::unique_ptr<Probe> b = a.Clone();
    ASSERT_NE(b->GetSkin(), a.GetSkin());  // deep copy
    EXPECT_EQ(b->GetSkin()->GetMode(), 1);
    EXPECT_EQ(b->GetText(), "ok");
    // Clearing the copy's skin resets its mode without touching the original.
    b->ClearSkin();
    EXPECT_EQ(b->GetSkin()->GetMode(), 0);
    EXPECT_EQ(a.GetSkin()->GetMode(), 1);
    // Assignment copies the skin's state, mode 0, into a's own skin object rather than sharing
    // b's.
    a.AssignFrom(*b);
    EXPECT_EQ(a.GetSkin()->GetMode(), 0);
    EXPECT_NE(a.GetSkin(), b->GetSkin());
}

TEST(Component, CloneOfARegisteredControlIsNotRegistered)
{
    RegisteredWindow w(1);
    Probe& control = w.controls[0];
    ASSERT_TRUE(control.IsRegistered());
    std::unique_ptr<Probe> copy = control.Clone();
    EXPECT_EQ(copy->GetId(), control.GetId());  // the fields, not the registration
    EXPECT_FALSE(copy->IsRegistered());
    EXPECT_EQ(copy->OwnControlRecord(), nullptr);
    copy.reset();  // its end leaves the original's record alone
    EXPECT_EQ(w.record->ControlObject(1), &control);
    EXPECT_TRUE(control.IsRegistered());
}

namespace {
// Counts ticks from TickHandler; the timer test resets it before waiting on it.
int g_ticks = 0;
std::int32_t __stdcall TickHandler(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    ++g_ticks;
    return 0;
}
} // namespace

TEST(Component, ComponentTimerRunsTheTickHandlerAndStops)
{
    Probe c;
    c.SetId(3);
    c.SetOnTimer(TickHandler);
    g_ticks = 0;
    // With a tick handler set, ComponentTimer(10) returns 0 and starts the component's own timer
    // under its id, 3.
    EXPECT_EQ(c.ComponentTimer(10), 0);
    EXPECT_TRUE(c.OwnTimer().Running());
    EXPECT_EQ(c.OwnTimer().TimerId(), 3);
    // Waits at most 200 rounds of 5 ms, pumping messages so the timer's ticks are dispatched,
    // until two ticks have been seen.
    for (int i = 0; i < 200 && g_ticks < 2; ++i) {
        Sleep(5);
        testsupport::PumpMessages();
    }
    EXPECT_GE(g_ticks, 2);
    // An interval of 0 stops the timer.
    EXPECT_EQ(c.ComponentTimer(0), 0);
    EXPECT_FALSE(c.OwnTimer().Running());
}

TEST(Component, BoundsAndChildIds)
{
    Probe c;
    c.SetLayout({.originX = 10, .originY = 20, .left = 1, .top = 2, .width = 30, .height = 40});
    // GetBounds starts at the origin 10, 20 and GetLocalBounds at left and top 1, 2; both add
    // width 30 and height 40, so bottom = 20 + 40 = 60 and local right = 1 + 30 = 31.
    const RECT b = c.GetBounds(), l = c.GetLocalBounds();
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.bottom, 60);
    EXPECT_EQ(l.left, 1);
    EXPECT_EQ(l.right, 31);
    c.AddChildId(4);
    c.AddChildId(5);
    // A repeated id is kept, so the list holds 4, 5, 4.
    c.AddChildId(4);
    // Only the first 4 is removed and 1 comes back, leaving 5, 4.
    EXPECT_EQ(c.RemoveChildId(4), 1);
    EXPECT_EQ(c.RemoveChildId(9), 2);  // none removed: the number held
    std::vector<std::int32_t> ids;
    EXPECT_EQ(c.GetChildIds(ids), 2);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 4}));
}

TEST(Component, OverlappingControlsComeTopmostFirst)
{
    RegisteredWindow w(5);
    // Control 1 covers 0 to 50; controls 2 and 3 overlap it, control 4 does not, and control 5
    // overlaps but is moved into another container.
    const RECT rects[5] = {{0, 0, 50, 50}, {40, 40, 80, 80}, {10, 10, 20, 20}, {100, 100, 120, 120}, {0, 0, 5, 5}};
    for (int i = 0; i < 5; ++i) {
        Probe& c = w.controls[static_cast<std::size_t>(i)];
        c.SetOriginX(rects[i].left);
        c.SetOriginY(rects[i].top);
        c.SetWidth(rects[i].right - rects[i].left);
        c.SetHeight(rects[i].bottom - rects[i].top);
    }
    w.controls[2].SetVisibleFlag(0);  // hidden
    w.controls[4].SetContainerId(2);  // other container
    // The 99 placed beforehand is gone, so the output is replaced, not appended to.
    std::vector<std::int32_t> out{99};
    EXPECT_EQ(w.controls[0].FindOverlappingControls(1, out), 1);
    EXPECT_EQ(out, (std::vector<std::int32_t>{2}));
    w.controls[2].SetVisibleFlag(1);
    EXPECT_EQ(w.controls[0].FindOverlappingControls(1, out), 2);
    // With control 3 visible again both overlaps are found, listed 3 before 2.
    EXPECT_EQ(out, (std::vector<std::int32_t>{3, 2}));
    // Marking control 2's record removed drops it, leaving one overlap.
    w.record->Control(2)->removed = 1;
    EXPECT_EQ(w.controls[0].FindOverlappingControls(1, out), 1);
    EXPECT_EQ(w.controls[0].FindOverlappingControls(6, out), 0);  // beyond the list
    Probe unregistered;
    out = {1};
    // An unregistered component has no window record to search and returns 0.
    EXPECT_EQ(unregistered.FindOverlappingControls(1, out), 0);
    EXPECT_EQ(out.size(), 1u);  // left alone
}

TEST(Component, DrawHookAppliedToAllControlsOfAWindow)
{
    RegisteredWindow w(3);
    // With both flags true, the window record and all three controls get the hook with mode 1.
    w.window.SetDrawHook(DrawHook, true, true);
    EXPECT_EQ(w.record->DrawHook(), &DrawHook);
    EXPECT_EQ(w.record->DrawHookMode(), 1);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(w.record->Control(id)->DrawHook(), &DrawHook) << id;
        EXPECT_EQ(w.record->Control(id)->DrawHookMode(), 1);
        // GetDrawHook(1) answers the mode; GetDrawHook(0) answers the hook's address as an
        // integer.
        EXPECT_EQ(w.controls[static_cast<std::size_t>(id - 1)].GetDrawHook(1), 1);
    }
    // hook 0 to all: the controls take it as a query and keep theirs
    w.window.SetDrawHook(nullptr, false, true);
    EXPECT_EQ(w.record->DrawHook(), nullptr);
    EXPECT_EQ(w.record->Control(2)->DrawHook(), &DrawHook);
    // a control passes it to its children only
    Probe child;
    w.AddControl(child, 1);
    // From a control the hook reaches the child's record with the mode passed, 0.
    w.controls[0].SetDrawHook(DrawHook, false, true);
    EXPECT_EQ(w.record->Control(child.GetId())->DrawHook(), &DrawHook);
    EXPECT_EQ(w.record->Control(child.GetId())->DrawHookMode(), 0);
    EXPECT_EQ(w.controls[0].GetDrawHook(0), Value(reinterpret_cast<const void*>(&DrawHook)));
}

TEST(Component, DrawContextIsRecordedOnlyForPerPrimitiveHooks)
{
    RegisteredWindow w(1);
    Probe& c = w.controls[0];
    // With the hook's mode false, the context is not stored and value1 stays 0.
    c.SetDrawHook(DrawHook, false);
    c.SetDrawContext(1, 2, 3, 4, std::string("项目索引"));
    EXPECT_EQ(w.record->Control(1)->drawContext.value1, 0);
    // With mode true the context is recorded; the value given as nullopt is stored as 0 and the
    // names text is kept as given.
    c.SetDrawHook(DrawHook, true);
    c.SetDrawContext(1, 2, std::nullopt, 4, std::string("表项索引|列索引"));
    const DrawContext& ctx = w.record->Control(1)->drawContext;
    EXPECT_EQ(ctx.value1, 1);
    EXPECT_EQ(ctx.value3, 0);
    EXPECT_EQ(ctx.value4, 4);
    EXPECT_EQ(ctx.names, "表项索引|列索引");
    w.window.SetDrawHook(DrawHook, true);
    // For the window record, values not given are stored as 0 and the names as an empty text.
    w.window.SetDrawContext(9);
    EXPECT_EQ(w.record->drawContext.value1, 9);
    EXPECT_EQ(w.record->drawContext.names, "");
}

TEST(Component, MessageHookRunsInItsPhaseOnly)
{
    g_handlerCalls.clear();
    // The hook belongs to phase 1, so a call in phase 0 skips it and a call in phase 1 runs it
    // with window 10, id 2, the message and its two values.
    CallUserMessageHook(RecordingMessageHook, 1, 0, 10, 2, WM_KEYDOWN, 65, 0);
    EXPECT_TRUE(g_handlerCalls.empty());
    CallUserMessageHook(RecordingMessageHook, 1, 1, 10, 2, WM_KEYDOWN, 65, 7);
    ASSERT_EQ(g_handlerCalls.size(), 1u);
    EXPECT_EQ(g_handlerCalls[0], (std::vector<std::int32_t>{10, 2, WM_KEYDOWN, 65, 7}));
    // A null hook is skipped.
    CallUserMessageHook(nullptr, 0, 0, 1, 1, 1, 1, 1);
    EXPECT_EQ(g_handlerCalls.size(), 1u);
    Probe c;
    // With its default second value, the hook is answered by GetMessageHook(0), while
    // GetMessageHook(1) gives 0.
    c.SetMessageHook(RecordingMessageHook);
    EXPECT_EQ(c.GetMessageHook(0), Value(reinterpret_cast<const void*>(&RecordingMessageHook)));
    EXPECT_EQ(c.GetMessageHook(1), 0);
}

TEST(Component, TimerAndValues)
{
    Probe c;
    EXPECT_EQ(c.ComponentTimer(0), 0);
    EXPECT_EQ(c.ComponentTimer(100), -1);  // no tick handler
    EXPECT_EQ(c.ComponentTimer(), 0);
    EXPECT_EQ(c.TimerValue(), 0);
    // TimerValue and Left store a given value and return it; called without one they read it back.
    EXPECT_EQ(c.TimerValue(12), 12);
    EXPECT_EQ(c.TimerValue(), 12);
    EXPECT_EQ(c.SetId(4), 4);
    EXPECT_EQ(c.Left(7), 7);
    EXPECT_EQ(c.Left(), 7);
    EXPECT_EQ(c.Text(std::string("标题")), "标题");
}

TEST(Component, FocusFrameSettingsNeedARegisteredWindow)
{
    Probe unregistered;
    // An unregistered control has no record to hold the settings, so the call returns 0.
    EXPECT_EQ(unregistered.FocusFrameSettings(2, 0, 0xFFFF0000u), 0);
    RegisteredWindow w(1);
    w.window.calls.clear();
    // The first nullopt leaves hotColor at 0; the size, normal and pressed colours and dash style
    // 1 are stored in the control's record.
    EXPECT_EQ(w.controls[0].FocusFrameSettings(2, 0, 0xFFFF0000u, std::nullopt, 0xFF00FF00u, std::nullopt, 1, 1), 1);
    const FocusFrame& f = w.record->Control(1)->focusFrame;
    EXPECT_EQ(f.size, 2);
    EXPECT_EQ(f.normalColor, 0xFFFF0000u);
    EXPECT_EQ(f.hotColor, 0u);
    EXPECT_EQ(f.pressedColor, 0xFF00FF00u);
    EXPECT_EQ(f.dashStyle, 1);
    EXPECT_EQ(w.window.Count(probe::kDirect, 97546), 1);  // repaint asked of the window
    // HasFocusFrame looks the frame up by window index and control id.
    EXPECT_EQ(HasFocusFrame(w.index, 1), 1);
    // On the window object the settings go to the window record itself.
    EXPECT_EQ(w.window.FocusFrameSettings(3), 1);
    EXPECT_EQ(w.record->focusFrame.size, 3);
}

namespace {

// A window object that raises its left-down event the way the skinned window does: window
// handle, then the window handle as the id of its own event, x, y and the modifier bits.
class MouseWindow : public Probe {
public:
    // A left button press raises the left-down handler; every other message goes to the default
    // window procedure.
    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN) {
            const auto h = reinterpret_cast<EventHandler>(GetEventHandler(kEventLeftDown));
            // Control sets bit 1 and Shift bit 2; the button bits themselves are not passed on.
            const std::int32_t modifiers = (wParam & MK_CONTROL ? 1 : 0) | (wParam & MK_SHIFT ? 2 : 0);
            // LParamX and LParamY read the coordinates as signed values, which is how -12 and -3
            // arrive negative.
            return CallEventHandler(h, Value(window), Value(window), LParamX(lParam), LParamY(lParam), modifiers);
        }
        return static_cast<std::int32_t>(DefWindowProcA(window, message, wParam, lParam));
    }
};

} // namespace

TEST(Component, MousePositionLeftOfAndAboveTheWindowArrivesNegative)
{
    MouseWindow object;
    // The thunk is a plain window procedure for the class that routes each message to
    // MouseWindow::WindowProc.
    void* proc = object.GetWindowProcThunk();
    WNDCLASSA wc{};
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(proc);
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsMouseProbeClass";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    object.SetOnLeftDown(RecordingHandler);
    g_handlerCalls.clear();
    // MK_SHIFT gives modifiers 2, and the 5 is RecordingHandler's result passed back through
    // SendMessage.
    EXPECT_EQ(SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-12, -3)), 5);
    EXPECT_EQ(SendMessageA(w, WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(40, 70)), 5);
    ASSERT_EQ(g_handlerCalls.size(), 2u);
    EXPECT_EQ(g_handlerCalls[0], (std::vector<std::int32_t>{Value(w), Value(w), -12, -3, 2}));
    EXPECT_EQ(g_handlerCalls[1], (std::vector<std::int32_t>{Value(w), Value(w), 40, 70, 1}));
    object.SetOnLeftDown(nullptr);  // not set: skipped, the message still answers
    EXPECT_EQ(SendMessageA(w, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(g_handlerCalls.size(), 2u);
    DestroyWindow(w);
    // Unregistering frees the class name for a later registration.
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST(Component, StaleLinksOfAnEndedRegistrationReachNothing)
{
    // a window object whose window went away, and a control whose control was destroyed
    Probe staleWindow;
    HWND first = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // This registration ends before the next window takes the same index, so staleWindow's link
    // must no longer reach that record.
    const int index = RegisterWindow(first, staleWindow);
    ASSERT_GE(index, 1);
    ASSERT_EQ(UnregisterWindow(first), 1);
    DestroyWindow(first);

    RegisteredWindow next(1);  // the next window takes the same record
    ASSERT_EQ(next.index, index);
    Probe staleControl;
    const int id = next.AddControl(staleControl, 0);
    // The freed id is handed to successor, so staleControl still holds an id that now belongs to
    // another object.
    ASSERT_EQ(UnregisterControl(next.hwnd, id), 1);
    Probe successor;
    ASSERT_EQ(next.AddControl(successor, 0), id);  // the same control id, a new registration

    // Every write through a stale object must land nowhere; the checks after the loop find the
    // reused records unchanged.
    for (Probe* stale : {&staleWindow, &staleControl}) {
        EXPECT_FALSE(stale->IsRegistered());
        EXPECT_EQ(stale->OwnWindowRecord(), nullptr);
        EXPECT_EQ(stale->RegisteredWindowIndex(), 0);
        stale->SetDrawHook(DrawHook, true);
        EXPECT_EQ(stale->FocusFrameSettings(3, 0, 0xFF00FF00), 0);
        stale->SetDrawContext(5, 6, 7, 8, std::string("旧"));
    }
    EXPECT_EQ(staleWindow.WindowIndex(), index);  // kept for reading only
    EXPECT_EQ(staleControl.OwnControlRecord(), nullptr);
    EXPECT_EQ(next.record->DrawHook(), nullptr);
    EXPECT_EQ(next.record->focusFrame.size, 0);
    EXPECT_EQ(next.record->drawContext.value1, 0);
    const ControlRecord* control = next.record->Control(id);
    EXPECT_EQ(control->DrawHook(), nullptr);
    EXPECT_EQ(control->focusFrame.size, 0);
    EXPECT_EQ(control->drawContext.names, "");
    EXPECT_EQ(control->controlObject, &successor);
    // nor does a stale object's end touch its successor
    UnregisterControl(next.hwnd, 99);
    EXPECT_EQ(next.record->ControlObject(id), &successor);
}

TEST(Component, ReusedRecordsStartClean)
{
    int index = 0;
    {
        RegisteredWindow w(2);
        index = w.index;
        // The window and control records are filled with values other than defaults so that reuse
        // can be seen to clear them.
        w.window.SetDrawHook(DrawHook, true, true);
        w.window.SetDrawContext(1, 2, 3, 4, std::string("名"));
        w.record->solidBrushMode = 2;
        w.record->focusFrame.size = 4;
        w.record->controlOrder = {1, 2};
        // Freeing control 2 and adding another gives id 2 again, with a record cleared of the hook
        // that was set on the whole window.
        UnregisterControl(w.hwnd, 2);
        Probe again;
        ASSERT_EQ(w.AddControl(again, 0), 2);
        const ControlRecord* reused = w.record->Control(2);
        EXPECT_EQ(reused->DrawHook(), nullptr);
        EXPECT_EQ(reused->DrawHookMode(), 0);
        EXPECT_EQ(reused->removed, 0);
        EXPECT_EQ(reused->controlObject, &again);
    }
    // The first window ended with its scope, so this one takes the same index and must find each
    // checked field back at its default.
    RegisteredWindow w;
    ASSERT_EQ(w.index, index);
    EXPECT_EQ(w.record->DrawHook(), nullptr);
    EXPECT_EQ(w.record->DrawHookMode(), 0);
    EXPECT_EQ(w.record->drawContext.names, "");
    EXPECT_EQ(w.record->solidBrushMode, 0);
    EXPECT_EQ(w.record->focusFrame.size, 0);
    EXPECT_TRUE(w.record->controlOrder.empty());
    EXPECT_EQ(w.record->ControlCount(), 0);
    EXPECT_EQ(w.record->windowObject, &w.window);
}

TEST(Component, AComponentThatGoesAwayLeavesNoPointerInTheRegistry)
{
    RegisteredWindow w(1);
    auto control = std::make_unique<Probe>();
    const int id = w.AddControl(*control, 0);
    // Destroying the object clears its pointer in the record and marks the record removed.
    control.reset();
    EXPECT_EQ(w.record->ControlObject(id), nullptr);
    EXPECT_EQ(w.record->Control(id)->removed, 1);
    // With no object to call, SendToControlProc returns -1.
    EXPECT_EQ(SendToControlProc(id, w.hwnd, WM_USER), -1);  // nothing left to call
    {
        auto window = std::make_unique<Probe>();
        HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        const int index = RegisterWindow(h, *window);
        // Destroying the window object also takes its window out of the registry, so the index
        // lookup gives 0.
        window.reset();
        EXPECT_EQ(GetWindowIndex(h), 0);  // its window left the registry with it
        EXPECT_EQ(GetWindowRegistry().At(index)->windowObject, nullptr);
        EXPECT_EQ(SendToWindowProc(h, WM_USER), -1);
        DestroyWindow(h);
    }
}

TEST(Component, ThousandCreateAndDestroyCyclesLeaveNothingBehind)
{
    RegisteredWindow w;
    // Counts of live thunks, GDI objects and user objects taken before the cycles and compared
    // after them.
    const int thunks = LiveThunkCount();
    const DWORD gdi = testsupport::GdiObjectCount();
    const DWORD user = testsupport::UserObjectCount();
    for (int i = 0; i < 1000; ++i) {
        auto c = std::make_unique<Probe>();
        // Id 1 comes back each time because the removed record of the destroyed control is reused.
        ASSERT_EQ(w.AddControl(*c, 0), 1) << i;  // the removed record is reused each time
        for (ComponentCallback k : {ComponentCallback::WindowProc, ComponentCallback::Paint, ComponentCallback::EventHandler,
                                    ComponentCallback::Timer, ComponentCallback::AnimationTimer,
                                    ComponentCallback::ChildNotify, ComponentCallback::PreFilter})
            ASSERT_NE(c->CallbackThunk(k), nullptr);
        ASSERT_NE(c->StartCallbackTimer(ComponentCallback::Timer, 60000), 0u);
        ASSERT_NE(c->StartCallbackTimer(ComponentCallback::AnimationTimer, 60000), 0u);
        c->GetSkin()->SetColors(0xFF112233);
        // The seven callbacks give one thunk each while the component lives; the two timers add no
        // thunk of their own.
        ASSERT_EQ(LiveThunkCount(), thunks + 7);
    }
    // After the loop the counts match the baselines, so each destroyed component gave back what it
    // took.
    EXPECT_EQ(LiveThunkCount(), thunks);
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);
    EXPECT_EQ(w.record->ControlCount(), 1);
}

TEST(Component, CallbackTimersReachTheirMethodAndDieWithTheComponent)
{
    auto c = std::make_unique<Probe>();
    const UINT_PTR tick = c->StartCallbackTimer(ComponentCallback::Timer, 10);
    const UINT_PTR animation = c->StartCallbackTimer(ComponentCallback::AnimationTimer, 10);
    ASSERT_NE(tick, 0u);
    ASSERT_NE(animation, 0u);
    EXPECT_EQ(c->StartCallbackTimer(ComponentCallback::Paint, 10), 0u);  // not a timer procedure
    EXPECT_EQ(c->StartCallbackTimer(ComponentCallback::Timer, 10, tick), tick);  // restarted, not doubled
    EXPECT_EQ(c->CallbackTimerCount(), 2);
    MSG msg;
    // GetMessageA blocks until a message arrives, so each round dispatches one; the loop ends once
    // both timer methods have run.
    for (int i = 0; i < 2000 && (c->Count(probe::kOnTimer) == 0 || c->Count(probe::kOnAnimationTimer) == 0); ++i) {
        if (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);  // waits for the next message
    }
    EXPECT_GE(c->Count(probe::kOnTimer), 1);
    EXPECT_GE(c->Count(probe::kOnAnimationTimer), 1);
    // StopCallbackTimer returns 1 the first time and 0 for a timer already stopped.
    EXPECT_EQ(c->StopCallbackTimer(animation), 1);
    EXPECT_EQ(c->StopCallbackTimer(animation), 0);
    EXPECT_FALSE(KillTimer(nullptr, animation));  // the stopped timer no longer exists
    c.reset();
    // The other timer died with the component: a tick would call into its freed thunk.
    EXPECT_FALSE(KillTimer(nullptr, tick));
}

// The identity of a component and of the variable that names it.
TEST(Component, IdentityOfTheObjectAndOfItsVariable)
{
    Probe a, b;
    Component* variable = &a;
    // DerefMethod reads the object address held in the variable, IdentityMethod and
    // IdentityMethod2 give the variable's own address, and StoreToOut writes a new object pointer,
    // or null, into the variable.
    const std::int32_t addressOfA = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&a));
    EXPECT_EQ(a.GetObjectPointer(), addressOfA);
    EXPECT_EQ(Component::DerefMethod(variable), addressOfA);
    const std::int32_t addressOfVariable = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&variable));
    EXPECT_EQ(Component::IdentityMethod(variable), addressOfVariable);
    EXPECT_EQ(Component::IdentityMethod2(variable), addressOfVariable);
    EXPECT_EQ(Component::StoreToOut(variable, &b), 1);
    EXPECT_EQ(variable, &b);
    EXPECT_EQ(Component::DerefMethod(variable), b.GetObjectPointer());
    EXPECT_EQ(Component::StoreToOut(variable, nullptr), 1);
    EXPECT_EQ(variable, nullptr);
}

// The same for a variable of a derived type, as every window and control variable is: the
// address given is that variable's own, not one of a converted copy.
TEST(Component, IdentityOfAVariableOfADerivedType)
{
    Probe a, b;
    Probe* variable = &a;
    const std::int32_t addressOfVariable = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&variable));
    EXPECT_EQ(Component::IdentityMethod(variable), addressOfVariable);
    EXPECT_EQ(Component::IdentityMethod2(variable), addressOfVariable);
    EXPECT_EQ(Component::DerefMethod(variable), a.GetObjectPointer());
    EXPECT_EQ(Component::StoreToOut(variable, &b), 1);
    EXPECT_EQ(variable, &b);
    EXPECT_EQ(Component::DerefMethod(variable), b.GetObjectPointer());
    EXPECT_EQ(Component::StoreToOut(variable, nullptr), 1);
    EXPECT_EQ(variable, nullptr);
    // A null variable dereferences to 0.
    EXPECT_EQ(Component::DerefMethod(variable), 0);
}
