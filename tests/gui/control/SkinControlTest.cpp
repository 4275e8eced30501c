// Creation, registration, destruction, reuse, lookup and timers of the control base.
#include <gtest/gtest.h>

#include <memory>

#include "ControlFixture.h"
#include "gui/control/PaintOrder.h"
#include "gui/foundation/MethodThunk.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;
using fixture::At;
using fixture::MakeCursor;

namespace {

// Builds a vector from a braced list so expected id lists compare directly against the record's
// std::vector fields.
std::vector<std::int32_t> Ids(std::initializer_list<std::int32_t> ids) { return ids; }

int g_destroyedEvents = 0;
// Stands in as the destroyed-event callback; it counts calls in g_destroyedEvents and always
// returns 0.
std::int32_t __stdcall CountDestroyed(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    ++g_destroyedEvents;
    return 0;
}

bool g_marked = false;
// Thread timer procedure that only raises g_marked, used as a marker that time passed.
void CALLBACK Mark(HWND, UINT, UINT_PTR, DWORD) { g_marked = true; }

// Serves the thread's messages until done() holds.
template <typename Done>
void PumpUntil(Done done)
{
    // GetMessageA returns 0 on WM_QUIT and -1 on error, so the > 0 test stops the loop on both;
    // otherwise it blocks until a message arrives.
    MSG msg;
    while (!done() && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

} // namespace

// A window without the registry index property is no host: Create returns 0, leaves the id at 0
// and asks for no paint.
TEST(SkinControlCreate, RefusesAWindowWithoutRegistryIndex)
{
    fixture::PlainWindow plain;
    TestControl control;
    EXPECT_EQ(control.Create(plain.hwnd), 0);
    EXPECT_EQ(control.GetId(), 0);
    EXPECT_TRUE(control.paints.empty());
    // an index beyond the registry counts as none
    SetPropInt(plain.hwnd, kPropRegistryIndex, GetWindowRegistry().Count() + 5);
    EXPECT_EQ(control.Create(plain.hwnd), 0);
    // The property is removed so the plain window carries nothing over to its destructor.
    RemovePropA(plain.hwnd, kPropRegistryIndex);
}

// With no arguments a control gets bounds 0,0 to 100,60, back colour -1, fore colour 0, visible
// and enabled, name and kind text "0", sole place in the paint order and one paint request.
TEST(SkinControlCreate, DefaultsOfAControlWithNoArguments)
{
    Host host;
    TestControl control;
    const int id = control.Create(host.hwnd);
    // Ids start at 1 on a fresh host.
    ASSERT_EQ(id, 1);
    const ControlRecord* record = host.Control(id);
    EXPECT_EQ(record->Bounds().left, 0);
    EXPECT_EQ(record->Bounds().top, 0);
    EXPECT_EQ(record->Bounds().right, 100);
    EXPECT_EQ(record->Bounds().bottom, 60);
    EXPECT_EQ(control.ControlWidth(), 100);
    EXPECT_EQ(control.ControlHeight(), 60);
    EXPECT_EQ(control.BackColor(), -1);
    EXPECT_EQ(control.ForeColor(), 0);
    EXPECT_EQ(control.ControlVisible(), 1);
    EXPECT_EQ(control.ControlDisabled(), 0);
    EXPECT_EQ(record->Visible(), 1);
    EXPECT_EQ(record->requestedVisible, 1);
    EXPECT_EQ(record->hiddenByRequest, 0);
    EXPECT_EQ(record->controlObject, &control);
    EXPECT_EQ(control.Name(), "0");
    EXPECT_EQ(control.KindText(), "0");
    EXPECT_EQ(host.Record()->controlOrder, Ids({1}));
    EXPECT_EQ(control.paints, Ids({kPaintAndPresent}));  // the first paint is asked for
}

TEST(SkinControlCreate, GivenArgumentsReachTheObjectAndTheRecord)
{
    Host host;
    TestControl control;
    // At(container, left, top, width, height): the right edge is 7 + 30 = 37 and the bottom 9 + 12
    // = 21, as checked at the end.
    ControlPlacement p = At(0, 7, 9, 30, 12);
    p.text = "标签";
    p.backColor = 0;  // given as 0: not the same as not given
    p.foreColor = 0x123456;
    p.focusable = 1;
    p.disabled = 1;
    p.kind = kKindLabel;
    p.clipInset = 2;
    p.clipRadius = 3;
    const int id = control.Create(host.hwnd, p);
    ASSERT_EQ(id, 1);
    const ControlRecord* record = host.Control(id);
    EXPECT_EQ(control.ControlText(), "标签");
    EXPECT_EQ(control.BackColor(), 0);
    EXPECT_EQ(control.GetForeColor(), 0x123456);
    EXPECT_EQ(control.Focusable(), 1);
    EXPECT_EQ(record->focusable, 1);
    EXPECT_EQ(record->Disabled(), 1);
    EXPECT_EQ(record->kind, kKindLabel);
    EXPECT_EQ(record->clipInset, 2);
    EXPECT_EQ(record->clipRadius, 3);
    EXPECT_EQ(GetControlKind(host.hwnd, id), kKindLabel);
    // KindText gives the kind number as text, here "1" for kKindLabel.
    EXPECT_EQ(control.KindText(), "1");
    EXPECT_EQ(record->Bounds().right, 37);
    EXPECT_EQ(record->Bounds().bottom, 21);
}

// After Forget, a second Create with another place returns the existing id 1, keeps left at 1,
// adds no record and asks for no new paint.
TEST(SkinControlCreate, SecondCreateReturnsTheFirstIdAndChangesNothing)
{
    Host host;
    TestControl control;
    ASSERT_EQ(control.Create(host.hwnd, At(0, 1, 2)), 1);
    control.Forget();
    EXPECT_EQ(control.Create(host.hwnd, At(0, 50, 60)), 1);
    EXPECT_EQ(control.ControlLeft(), 1);
    EXPECT_EQ(host.Record()->ControlCount(), 1);
    EXPECT_TRUE(control.paints.empty());
}

// Record bounds are in window coordinates, offset by each container's origin: the child at 5,5 in
// a container at 100,40 spans 105,45 to 185,95, and the grandchild at 3,4 lands at 108,49.
// ControlLeft and ControlTop stay relative to the container.
TEST(SkinControlCreate, ChildrenArePlacedInsideTheirContainersAndNest)
{
    Host host;
    TestControl container, child, grandchild;
    const int c = container.Create(host.hwnd, At(0, 100, 40, 200, 100));
    const int a = child.Create(host.hwnd, At(c, 5, 5, 80, 50));
    const int g = grandchild.Create(host.hwnd, At(a, 3, 4, 10, 10));
    const RECT childBounds = host.Control(a)->Bounds();
    EXPECT_EQ(childBounds.left, 105);
    EXPECT_EQ(childBounds.top, 45);
    EXPECT_EQ(childBounds.right, 185);
    EXPECT_EQ(childBounds.bottom, 95);
    EXPECT_EQ(child.ControlLeft(), 5);
    EXPECT_EQ(child.ControlTop(), 5);
    EXPECT_EQ(host.Control(g)->Bounds().left, 108);
    EXPECT_EQ(host.Control(g)->Bounds().top, 49);
    EXPECT_EQ(ChildrenInPaintOrder(*host.Record(), c), Ids({a}));
    EXPECT_EQ(container.ChildIdList(), Ids({a}));  // told by the new child
    EXPECT_EQ(child.ChildIdList(), Ids({g}));
}

// -3 and 9 name no record and 2 was removed; each falls back to container 0, so left stays 4 with
// no offset.
TEST(SkinControlCreate, ContainerIdOutOfRangeOrRemovedPlacesTheControlOnTheWindow)
{
    Host host;
    TestControl first, gone, control;
    ASSERT_EQ(first.Create(host.hwnd, At(0, 10, 10)), 1);
    ASSERT_EQ(gone.Create(host.hwnd, At(0, 10, 10)), 2);
    gone.DestroyControl();
    for (int container : {-3, 9, 2}) {
        SCOPED_TRACE(container);
        const int id = control.Create(host.hwnd, At(container, 4, 4));
        ASSERT_GE(id, 1);
        EXPECT_EQ(control.GetContainerId(), 0);
        EXPECT_EQ(host.Control(id)->ContainerId(), 0);
        EXPECT_EQ(host.Control(id)->Bounds().left, 4);
        // Destroying at the end of each pass frees the id for the next pass.
        control.DestroyControl();
    }
}

// b goes after its sibling a but before a's child a1, and d, a top-level control, goes last: ci,
// ai, bi, a1i, di.
TEST(SkinControlCreate, PaintOrderPutsANewChildBehindItsPreviousSiblingAheadOfItsChildren)
{
    Host host;
    TestControl c, a, a1, b, d;
    const int ci = c.Create(host.hwnd, At(0, 0, 0, 300, 200));
    const int ai = a.Create(host.hwnd, At(ci, 0, 0));
    const int a1i = a1.Create(host.hwnd, At(ai, 0, 0));
    const int bi = b.Create(host.hwnd, At(ci, 0, 0));
    const int di = d.Create(host.hwnd, At(0, 0, 0));
    EXPECT_EQ(host.Record()->controlOrder, Ids({ci, ai, bi, a1i, di}));
}

// Visible() combines a control's own wish with its containers' state, while hiddenByRequest
// records only a control's own request to be hidden.
TEST(SkinControlCreate, VisibilityAgainstAHiddenContainer)
{
    Host host;
    TestControl container, shown, hidden;
    const int c = container.Create(host.hwnd, At(0, 0, 0, 200, 100));
    container.ControlVisible(0);
    ASSERT_EQ(host.Control(c)->Visible(), 0);

    const int s = shown.Create(host.hwnd, At(c, 1, 1));
    ControlPlacement p = At(c, 2, 2);
    p.visible = 0;
    const int h = hidden.Create(host.hwnd, p);
    // shown is hidden only because its container is hidden, so hiddenByRequest stays 0.
    EXPECT_EQ(host.Control(s)->Visible(), 0);
    EXPECT_EQ(shown.GetVisibleFlag(), 0);
    EXPECT_EQ(host.Control(s)->hiddenByRequest, 0);
    EXPECT_EQ(host.Control(h)->Visible(), 0);
    EXPECT_EQ(host.Control(h)->hiddenByRequest, 1);

    // Showing the container returns 1 and brings back shown but not hidden, which asked to be
    // hidden itself.
    EXPECT_EQ(container.ControlVisible(1), 1);
    EXPECT_EQ(host.Control(s)->Visible(), 1);
    EXPECT_EQ(shown.ControlVisible(), 1);
    EXPECT_EQ(host.Control(h)->Visible(), 0);
    EXPECT_EQ(hidden.ControlVisible(), 0);

    // showing a child of a hidden container leaves it hidden but not by its own request
    container.ControlVisible(0);
    // The call returns 0 because the container is hidden, but it records requestedVisible 1 and
    // clears hiddenByRequest, so showing the container on the next line makes hidden visible.
    EXPECT_EQ(hidden.ControlVisible(1), 0);
    EXPECT_EQ(host.Control(h)->hiddenByRequest, 0);
    EXPECT_EQ(host.Control(h)->requestedVisible, 1);
    container.ControlVisible(1);
    EXPECT_EQ(host.Control(h)->Visible(), 1);
}

// Destroying the container walks its tree depth first: the log reads c, then f and its child i,
// then s, and the destroyed callback fires once per control (4). Afterwards each record is marked
// removed with id, container and object cleared and kind -1, the paint order is empty, and each
// object has id 0, no handle and back colour 0.
TEST(SkinControlDestroy, ContainerGoesAfterItsChildrenAndEveryRecordEndsRemoved)
{
    Host host;
    std::vector<std::int32_t> log;
    TestControl container, first, second, inner;
    // All four objects append to one shared log, so the order of destruction can be checked.
    for (TestControl* t : {&container, &first, &second, &inner}) t->destroyLog = &log;
    const int c = container.Create(host.hwnd, At(0, 0, 0, 200, 100));
    const int f = first.Create(host.hwnd, At(c, 0, 0));
    const int s = second.Create(host.hwnd, At(c, 0, 0));
    const int i = inner.Create(host.hwnd, At(f, 0, 0));
    g_destroyedEvents = 0;
    for (TestControl* t : {&container, &first, &second, &inner}) t->SetOnDestroyed(&CountDestroyed);

    container.SendDestroy();
    EXPECT_EQ(log, Ids({c, f, i, s}));
    EXPECT_EQ(g_destroyedEvents, 4);
    for (int id : {c, f, s, i}) {
        SCOPED_TRACE(id);
        const ControlRecord* record = host.Control(id);
        EXPECT_EQ(record->removed, 1);
        EXPECT_EQ(record->Id(), 0);
        EXPECT_EQ(record->ContainerId(), 0);
        EXPECT_EQ(record->controlObject, nullptr);
        EXPECT_EQ(GetControlKind(host.hwnd, id), -1);
    }
    EXPECT_TRUE(host.Record()->controlOrder.empty());
    for (TestControl* t : {&container, &first, &second, &inner}) {
        EXPECT_EQ(t->GetId(), 0);
        EXPECT_EQ(t->GetHandle(), nullptr);
        EXPECT_EQ(t->BackColor(), 0);
    }
    // a second destroy reaches nobody
    EXPECT_EQ(SendToControlProc(c, host.hwnd, WM_DESTROY, 0, 0), -1);
}

// The child is first put in the top list; both message logs are cleared so only the destroy's
// messages are counted below.
TEST(SkinControlDestroy, ChildLeavesItsContainerListsAndTopListAndOnlyTopLevelControlsHideFirst)
{
    Host host;
    TestControl container, child;
    const int c = container.Create(host.hwnd, At(0, 0, 0, 200, 100));
    const int k = child.Create(host.hwnd, At(c, 0, 0));
    child.TopListMembership(true, true);
    container.Forget();
    child.Forget();
    child.DestroyControl();
    EXPECT_EQ(child.Count(WM_SHOWWINDOW), 0);  // a control in a container is not hidden first
    EXPECT_TRUE(ChildrenInPaintOrder(*host.Record(), c).empty());
    EXPECT_TRUE(container.ChildIdList().empty());
    EXPECT_EQ(container.Count(kCtlChildGone), 0);  // only for a kind-27 container
    EXPECT_EQ(host.Record()->controlOrder, Ids({c}));
    EXPECT_TRUE(host.Record()->topControlIds.empty());
    // ListIndexOf gives 0 here because the id is no longer in the list.
    EXPECT_EQ(ListIndexOf(host.Record()->topControlIds, k), 0);

    container.Forget();
    container.DestroyControl();
    ASSERT_GE(container.seen.size(), 1u);
    // A top-level container is sent WM_SHOWWINDOW with wParam 0 (hide) as its first message on
    // destruction.
    EXPECT_EQ(container.seen.front().message, static_cast<UINT>(WM_SHOWWINDOW));  // hidden first
    EXPECT_EQ(container.seen.front().wParam, 0);
}

// A container of kKindNotifiedContainer hears kCtlChildRegistered with the child's id on
// registration and on each move, and placed records the rectangle relative to it: 6,7 with size 20
// by 10 gives 6,7 to 26,17, and a move to 8,9 keeps the size, giving 8,9 to 28,19. Destruction
// sends kCtlChildGone once, and an ordinary container hears none of this.
TEST(SkinControlDestroy, NotifiedContainerHearsOfRegistrationMoveAndDestruction)
{
    Host host;
    TestControl container, child, plainParent, other;
    ControlPlacement cp = At(0, 0, 0, 200, 100);
    cp.kind = kKindNotifiedContainer;
    const int c = container.Create(host.hwnd, cp);
    const int k = child.Create(host.hwnd, At(c, 6, 7, 20, 10));
    ASSERT_EQ(container.Count(kCtlChildRegistered), 1);
    const fixture::Seen registered = container.seen.front();
    EXPECT_EQ(registered.message, static_cast<UINT>(kCtlChildRegistered));  // before the child's own steps finish
    EXPECT_EQ(registered.wParam, k);
    ASSERT_EQ(container.placed.size(), 1u);
    const RECT first{6, 7, 26, 17}, second{8, 9, 28, 19};
    EXPECT_TRUE(EqualRect(&container.placed[0], &first));
    child.MoveResizeControl(8, 9);
    EXPECT_EQ(container.Count(kCtlChildRegistered), 2);
    ASSERT_EQ(container.placed.size(), 2u);
    EXPECT_TRUE(EqualRect(&container.placed[1], &second));
    // an ordinary WM_MOVE of mode 3 names no place: the container hears nothing
    child.WindowProc(host.hwnd, WM_MOVE, 3, 0x00400040);
    EXPECT_EQ(container.Count(kCtlChildRegistered), 2);
    child.DestroyControl();
    EXPECT_EQ(container.Count(kCtlChildGone), 1);

    const int p = plainParent.Create(host.hwnd, At(0, 0, 0, 100, 100));
    other.Create(host.hwnd, At(p, 1, 1));
    EXPECT_EQ(plainParent.Count(kCtlChildRegistered), 0);
}

// The freed id 2 goes to the next control, so the record count stays 3 and the reused record has
// its text and font cleared.
TEST(SkinControlRegistry, DestroyedIdIsReusedWithoutGrowingTheLists)
{
    Host host;
    TestControl one, two, three, next;
    one.Create(host.hwnd, At(0, 0, 0));
    const int second = two.Create(host.hwnd, At(0, 0, 0));
    three.Create(host.hwnd, At(0, 0, 0));
    // Fields are filled in before destruction so the reuse can be seen to clear them.
    host.Control(second)->userText1 = "旧";
    host.Control(second)->font = std::make_shared<FontSpec>(MakeFontSpec("宋体", 0, 0, 30));
    two.DestroyControl();
    EXPECT_EQ(next.Create(host.hwnd, At(0, 0, 0)), 2);
    EXPECT_EQ(three.GetId(), 3);
    EXPECT_EQ(host.Record()->ControlCount(), 3);
    const ControlRecord* reused = host.Control(2);
    EXPECT_TRUE(reused->userText1.empty());
    EXPECT_EQ(reused->font, nullptr);  // a reused record starts clean
    EXPECT_EQ(reused->controlObject, &next);
    // the reused id went to the end of the paint order, once
    EXPECT_EQ(host.Record()->controlOrder, Ids({1, 3, 2}));
    // The width query on id 2 now reaches next, whose At placement without a size gives width 50.
    EXPECT_EQ(SendToControlProc(2, host.hwnd, kCtlGetWidth, 0, 0), 50);
}

// Lookups accept only a live id on a registered host: 0, -1, the removed bi, the never-issued 3
// and 1000, and an object address cut to int all fail, as do an unregistered window and a null
// owner.
TEST(SkinControlRegistry, KindAndObjectLookupRejectStaleAndOutOfRangeIds)
{
    Host host;
    fixture::PlainWindow plain;
    TestControl a, b;
    const int ai = a.Create(host.hwnd, At(0, 0, 0));
    const int bi = b.Create(host.hwnd, At(0, 0, 0));
    b.DestroyControl();
    EXPECT_EQ(FindControlObject(host.hwnd, ai), &a);
    const int rejected[] = {0, -1, bi, 3, 1000, static_cast<int>(reinterpret_cast<std::intptr_t>(&a))};
    for (int id : rejected) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindControlObject(host.hwnd, id), nullptr);
        EXPECT_EQ(GetControlKind(host.hwnd, id), -1);
    }
    EXPECT_EQ(FindControlObject(plain.hwnd, ai), nullptr);
    EXPECT_EQ(FindControlObject(nullptr, ai), nullptr);
    EXPECT_EQ(GetControlKind(plain.hwnd, ai), -1);
}

// BindToControl points the variable at the control object behind the id and returns the previous
// object; UnbindFromControl restores it once and returns 1, then 0. A stale id returns null and
// leaves the variable unchanged.
TEST(SkinControlRegistry, BindingAVariableToAnotherControlAndBack)
{
    Host host;
    TestControl mine, other;
    mine.Create(host.hwnd, At(0, 0, 0));
    const int oi = other.Create(host.hwnd, At(0, 0, 0));
    SkinControl* variable = &mine;
    EXPECT_EQ(SkinControl::BindToControl(variable, host.hwnd, oi), &mine);
    EXPECT_EQ(variable, &other);
    // a stale id binds nothing
    EXPECT_EQ(SkinControl::BindToControl(variable, host.hwnd, 77), nullptr);
    EXPECT_EQ(variable, &other);
    EXPECT_EQ(SkinControl::UnbindFromControl(variable), 1);
    EXPECT_EQ(variable, &mine);
    EXPECT_EQ(SkinControl::UnbindFromControl(variable), 0);
}

// StoreObjectControl refuses null (returns 0, variable unchanged) but stores any object, even one
// never created, and fills a null variable.
TEST(SkinControlRegistry, StoringAnObjectInAVariable)
{
    Host host;
    TestControl registered, loose;  // loose: never created on a window
    registered.Create(host.hwnd, At(0, 0, 0));
    SkinControl* variable = &registered;
    EXPECT_EQ(SkinControl::StoreObjectControl(variable, nullptr), 0);
    EXPECT_EQ(variable, &registered);
    EXPECT_EQ(SkinControl::StoreObjectControl(variable, &loose), 1);
    EXPECT_EQ(variable, &loose);
    SkinControl* empty = nullptr;
    EXPECT_EQ(SkinControl::StoreObjectControl(empty, &registered), 1);
    EXPECT_EQ(empty, &registered);
    // a variable that was bound names the stored object afterwards; the binding stays with the
    // object it was made for
    SkinControl* bound = &loose;
    // After this bind, bound names registered; storing loose then makes bound name loose.
    // Unbinding is looked up by the object the variable names: bound (loose) finds no binding,
    // while again (registered) finds it and gets loose back.
    ASSERT_EQ(SkinControl::BindToControl(bound, host.hwnd, registered.GetId()), &loose);
    EXPECT_EQ(SkinControl::StoreObjectControl(bound, &loose), 1);
    EXPECT_EQ(SkinControl::UnbindFromControl(bound), 0);
    EXPECT_EQ(bound, &loose);
    SkinControl* again = &registered;
    EXPECT_EQ(SkinControl::UnbindFromControl(again), 1);
    EXPECT_EQ(again, &loose);
}

// FindComponentObjectControl takes either an id, looked up on the given owner, or an object
// address. An address is accepted even for another window's control or with an unregistered owner,
// but not for an object never placed or a small number like 0x10. On success it returns the
// variable's previous object.
TEST(SkinControlRegistry, FindingAControlObjectByIdOrByObject)
{
    Host host, other;
    TestControl first, second, elsewhere, loose;  // loose: never created on a window
    const int firstId = first.Create(host.hwnd, At(0, 0, 0));
    const int secondId = second.Create(host.hwnd, At(0, 0, 0));
    elsewhere.Create(other.hwnd, At(0, 0, 0));
    // Turns an object's address into the integer argument the lookup expects.
    const auto value = [](const SkinControl& c) { return reinterpret_cast<std::intptr_t>(&c); };
    struct Case {
        const char* what;
        HWND owner;
        std::intptr_t idOrObject;
        SkinControl* found;  // null: nothing found, variable unchanged
    };
    const Case cases[] = {
        {"first id", host.hwnd, firstId, &first},
        {"second id", host.hwnd, secondId, &second},
        {"id 0", host.hwnd, 0, nullptr},
        {"id -1", host.hwnd, -1, nullptr},
        {"object of this window", host.hwnd, value(second), &second},
        {"object of another window", host.hwnd, value(elsewhere), &elsewhere},
        {"object, owner not registered", GetDesktopWindow(), value(first), &first},
        {"object never placed", host.hwnd, value(loose), nullptr},
        {"unreadable value", host.hwnd, 0x10, nullptr},
    };
    for (const Case& c : cases) {
        SkinControl* variable = &loose;
        SkinControl* before = SkinControl::FindComponentObjectControl(variable, c.owner, c.idOrObject);
        EXPECT_EQ(before, c.found ? &loose : nullptr) << c.what;
        EXPECT_EQ(variable, c.found ? c.found : &loose) << c.what;
    }
    // a removed control's id finds nothing
    const std::intptr_t gone = secondId;
    second.DestroyControl();
    SkinControl* variable = &first;
    EXPECT_EQ(SkinControl::FindComponentObjectControl(variable, host.hwnd, gone), nullptr);
    EXPECT_EQ(variable, &first);
}

// The variable was bound by an object that was then deleted; unbinding returns 0 and leaves it at
// other, so the deleted pointer is never handed back. A later binding survives other being
// destroyed and created again: unbinding returns 1 and restores third.
TEST(SkinControlRegistry, UnbindingNeverHandsBackADeletedObject)
{
    Host host;
    TestControl other;
    const int oi = other.Create(host.hwnd, At(0, 0, 0));
    SkinControl* variable = nullptr;
    {
        auto mine = std::make_unique<TestControl>();
        mine->Create(host.hwnd, At(0, 0, 0));
        variable = mine.get();
        EXPECT_EQ(SkinControl::BindToControl(variable, host.hwnd, oi), mine.get());
        EXPECT_EQ(variable, &other);
    }
    EXPECT_EQ(SkinControl::UnbindFromControl(variable), 0);
    EXPECT_EQ(variable, &other);
    // a binding made after the holder was destroyed and created again starts fresh
    TestControl third;
    SkinControl* second = &third;
    EXPECT_EQ(SkinControl::BindToControl(second, host.hwnd, oi), &third);
    other.DestroyControl();
    const int again = other.Create(host.hwnd, At(0, 0, 0));
    ASSERT_GE(again, 1);
    EXPECT_EQ(SkinControl::UnbindFromControl(second), 1);
    EXPECT_EQ(second, &third);
}

// Adding inserts at the front, so a, b, a gives ai, bi, ai; removing takes out the first
// occurrence, leaving bi, ai. With the second argument false the call only reports membership, 0
// on the empty list and 1 once a is in it. A control never created cannot be added.
TEST(SkinControlRegistry, TopListInsertsAtTheFrontAndRemovesTheFirstOccurrence)
{
    Host host;
    TestControl a, b;
    const int ai = a.Create(host.hwnd, At(0, 0, 0));
    const int bi = b.Create(host.hwnd, At(0, 0, 0));
    EXPECT_EQ(a.TopListMembership(false, false), 0);
    EXPECT_EQ(a.TopListMembership(true, true), 1);
    EXPECT_EQ(b.TopListMembership(true, true), 1);
    EXPECT_EQ(a.TopListMembership(true, true), 1);
    EXPECT_EQ(host.Record()->topControlIds, Ids({ai, bi, ai}));
    EXPECT_EQ(a.TopListMembership(false, true), 0);
    EXPECT_EQ(host.Record()->topControlIds, Ids({bi, ai}));
    EXPECT_EQ(a.TopListMembership(false, false), 1);
    TestControl loose;
    EXPECT_EQ(loose.TopListMembership(true, true), 0);
}

// The gone window's registry record is handed to the next host, so every call on stale must leave
// the new owner's record 1 untouched: not removed, visible, no font, left 30, fresh as its object,
// top list empty and paint order just 1.
TEST(SkinControlRegistry, ControlOfAGoneWindowLeavesTheRecordsNextOwnerAlone)
{
    TestControl stale, orphan;
    auto first = std::make_unique<Host>();
    const int index = first->index;
    ASSERT_EQ(stale.Create(first->hwnd, At(0, 1, 2)), 1);
    ASSERT_EQ(orphan.Create(first->hwnd, At(0, 1, 2)), 2);
    // This timer belongs to the old window; by the end orphan has none running.
    orphan.StartControlTimer(1000);
    first.reset();  // the window goes; its record is free for the next one

    Host second;
    ASSERT_EQ(second.index, index);  // the same record, a new owner
    TestControl fresh;
    ASSERT_EQ(fresh.Create(second.hwnd, At(0, 30, 40)), 1);
    stale.ControlVisible(0);
    stale.SetControlFont({.size = 30});
    stale.TopListMembership(true, true);
    stale.SetControlZOrder(-1);
    stale.MoveResizeControl(90, 90);
    stale.DestroyControl();
    const ControlRecord* record = second.Control(1);
    EXPECT_EQ(record->removed, 0);
    EXPECT_EQ(record->Visible(), 1);
    EXPECT_EQ(record->font, nullptr);
    EXPECT_EQ(record->Bounds().left, 30);
    EXPECT_EQ(record->controlObject, &fresh);
    EXPECT_TRUE(second.Record()->topControlIds.empty());
    EXPECT_EQ(second.Record()->controlOrder, Ids({1}));
    // created again, a control left over from the gone window takes a place of its own
    EXPECT_EQ(orphan.GetId(), 2);
    // Created on the new host, orphan gets id 2 there and is appended to the paint order.
    EXPECT_EQ(orphan.Create(second.hwnd, At(0, 5, 5)), 2);
    EXPECT_EQ(second.Control(2)->controlObject, &orphan);
    EXPECT_EQ(second.Record()->controlOrder, Ids({1, 2}));
    EXPECT_EQ(orphan.RunningTimers().size(), 0u);
}

// The hook receives owner, container, id, kind, a destroyed flag and the object: creation gives
// destroyed 0 and destruction 1. CallControlCallback forwards its values as given, and once the
// hook is null it calls nothing, so exactly three calls are recorded.
TEST(SkinControlRegistry, LifecycleHookHearsCreationAndDestruction)
{
    Host host;
    struct Call {
        std::int32_t container, id, kind, destroyed;
    };
    // Static, so the lambda reaches it without any capture.
    static std::vector<Call> calls;
    calls.clear();
    SetControlLifecycleHook([](HWND, std::int32_t container, std::int32_t id, std::int32_t kind, std::int32_t destroyed,
                               SkinControl*) { calls.push_back({container, id, kind, destroyed}); });
    TestControl control;
    ControlPlacement p = At(0, 0, 0);
    p.kind = kKindPictureBox;
    const int id = control.Create(host.hwnd, p);
    control.DestroyControl();
    // Called directly, it hands the hook exactly its values; without a hook it does nothing.
    CallControlCallback(host.hwnd, 7, 8, 9, 1, nullptr);
    SetControlLifecycleHook(nullptr);
    CallControlCallback(host.hwnd, 1, 2, 3, 0, nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].kind, kKindPictureBox);
    EXPECT_EQ(calls[0].destroyed, 0);
    EXPECT_EQ(calls[1].id, id);
    EXPECT_EQ(calls[1].destroyed, 1);
    EXPECT_EQ(calls[2].container, 7);
    EXPECT_EQ(calls[2].id, 8);
    EXPECT_EQ(calls[2].kind, 9);
    EXPECT_EQ(calls[2].destroyed, 1);
}

// A 1 ms timer is pumped until two ticks arrive; a second timer makes two running. Destruction
// kills both, and the id of the first no longer exists afterwards.
TEST(SkinControlTimers, TicksReachTheControlAndStopWithItsDestruction)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd, At(0, 0, 0));
    const UINT_PTR timer = control.StartControlTimer(1);
    ASSERT_NE(timer, 0u);
    PumpUntil([&] { return control.timerTicks >= 2; });
    EXPECT_GE(control.timerTicks, 2);
    control.StartControlTimer(1);
    EXPECT_EQ(control.RunningTimers().size(), 2u);

    control.DestroyControl();  // its thunks are freed: every timer must be gone first
    EXPECT_TRUE(control.RunningTimers().empty());
    const int ticks = control.timerTicks;
    // a marker timer of our own proves that time passed and the queue was served
    g_marked = false;
    // A 30 ms thread timer with no window; once it fires the queue has been served and the tick
    // count must not have moved.
    const UINT_PTR marker = SetTimer(nullptr, 0, 30, &Mark);
    PumpUntil([] { return g_marked; });
    KillTimer(nullptr, marker);
    EXPECT_EQ(control.timerTicks, ticks);
    EXPECT_FALSE(KillTimer(nullptr, timer));  // no longer exists
}

// The object is deleted while still registered: its destructor kills the timer and marks record 1
// removed with no object, so a message to id 1 returns -1.
TEST(SkinControlTimers, ObjectGoingAwayWhileRegisteredKillsItsTimersAndLeavesNoDanglingRecord)
{
    Host host;
    UINT_PTR timer = 0;
    {
        auto control = std::make_unique<TestControl>();
        control->Create(host.hwnd, At(0, 0, 0));
        timer = control->StartControlTimer(5);
        ASSERT_NE(timer, 0u);
    }
    EXPECT_FALSE(KillTimer(nullptr, timer));
    EXPECT_EQ(host.Control(1)->removed, 1);
    EXPECT_EQ(host.Control(1)->controlObject, nullptr);
    EXPECT_EQ(SendToControlProc(1, host.hwnd, kCtlGetWidth, 0, 0), -1);
}

// Each cycle makes a child of the container and a grandchild, gives them cursors and timers, and
// tears them down by DestroyControl on even passes and by destructors on odd ones. After a
// ten-cycle warm-up, 1000 cycles must leave GDI, USER, thunk and record counts unchanged.
TEST(SkinControlLeaks, ThousandCreateAndDestroyCyclesLeaveCountsWhereTheyWere)
{
    Host host;
    TestControl container;
    container.Create(host.hwnd, At(0, 0, 0, 300, 200));
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            TestControl a, b;
            const int ai = a.Create(host.hwnd, At(container.GetId(), 1, 1));
            b.Create(host.hwnd, At(ai, 1, 1));
            a.SetControlCursor({.number = 12});
            a.SetControlCursor({.handle = MakeCursor()});  // owned: destroyed with the control
            b.SetControlCursor({.bytes = std::vector<std::uint8_t>{3}});
            a.StartControlTimer(1000);
            b.StartControlTimer(1000);
            if (i % 2 == 0) a.DestroyControl();  // else the objects' destructors tear them down
        }
    };
    cycle(10);  // first-use allocations out of the way
    const DWORD gdi = testsupport::GdiObjectCount();
    const DWORD user = testsupport::UserObjectCount();
    const int thunks = LiveThunkCount();
    const int records = host.Record()->ControlCount();
    cycle(1000);
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);
    EXPECT_EQ(LiveThunkCount(), thunks);
    EXPECT_EQ(host.Record()->ControlCount(), records);  // records are reused
}

// The six callback thunks are null before Create, made on registration, returned unchanged on
// later calls, and gone again after DestroyControl.
TEST(SkinControlRegistry, OwnCallbackThunksExistOnlyWhileRegistered)
{
    Host host;
    TestControl control;
    EXPECT_EQ(control.GetOwnWindowProcThunk(), nullptr);
    EXPECT_EQ(control.GetOwnPreFilterThunk(), nullptr);
    control.Create(host.hwnd);
    void* const thunks[] = {control.GetOwnWindowProcThunk(), control.GetOwnPreFilterThunk(),
                            control.GetOwnTimerProcThunk(), control.GetOwnAnimationTimerThunk(),
                            control.GetOwnChildNotifyThunk(), control.GetOwnPaintThunk()};
    for (void* thunk : thunks) EXPECT_NE(thunk, nullptr);
    EXPECT_EQ(control.GetOwnWindowProcThunk(), thunks[0]);  // kept, not made again
    const std::int32_t args[4] = {static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)), kCtlGetWidth, 0, 0};
    // Calling the window procedure thunk with the host handle and kCtlGetWidth returns the default
    // width 100.
    EXPECT_EQ(CallWithArgumentArray(thunks[0], args, 4), 100);
    control.DestroyControl();
    EXPECT_EQ(control.GetOwnWindowProcThunk(), nullptr);
}

// When the container object leaves its scope, the child and grandchild records are removed too,
// and the child gets exactly one WM_DESTROY; other keeps its id and stays alone in the paint
// order.
TEST(SkinControlDestroy, ContainerObjectGoingAwayTakesItsChildrenWithIt)
{
    Host host;
    TestControl child, grandchild, other;
    const int o = other.Create(host.hwnd, At(0, 0, 0));
    int c = 0, k = 0, g = 0;
    {
        TestControl container;
        c = container.Create(host.hwnd, At(0, 10, 10, 200, 100));
        k = child.Create(host.hwnd, At(c, 1, 1));
        g = grandchild.Create(host.hwnd, At(k, 1, 1));
    }
    for (int id : {c, k, g}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(host.Control(id)->removed, 1);
        EXPECT_EQ(host.Control(id)->controlObject, nullptr);
    }
    EXPECT_EQ(child.GetId(), 0);
    EXPECT_EQ(grandchild.GetId(), 0);
    EXPECT_EQ(child.Count(WM_DESTROY), 1);
    EXPECT_EQ(host.Record()->controlOrder, Ids({o}));
    EXPECT_EQ(other.GetId(), o);
}
