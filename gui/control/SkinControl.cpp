// SkinControl: creation, registration, lookup, binding, destruction, timers and paint order.
#include "gui/control/SkinControl.h"

#include <memory>
#include <unordered_map>

#include "gui/control/PaintOrder.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

// Set by SetControlLifecycleHook; CallControlCallback forwards to it when non-null, with destroyed
// 0 on creation and 1 on teardown.
ControlLifecycleHook g_lifecycleHook = nullptr;

// The objects BindToControl saved, by the control that holds each; the one place a binding lives.
// A control that goes away leaves the table both as holder and as saved object, so an unbind
// never hands back a dead object.
std::unordered_map<const SkinControl*, SkinControl*>& SavedBindings()
{
    static auto* bindings = new std::unordered_map<const SkinControl*, SkinControl*>();  // outlives static objects
    return *bindings;
}

// Looked up by the object a variable currently holds; null when that object has no saved
// predecessor.
SkinControl* SavedBinding(const SkinControl* holder)
{
    const auto& bindings = SavedBindings();
    const auto found = bindings.find(holder);
    return found != bindings.end() ? found->second : nullptr;
}

void ForgetBindings(const SkinControl* control)
{
    auto& bindings = SavedBindings();
    bindings.erase(control);
    for (auto it = bindings.begin(); it != bindings.end();) {
        if (it->second == control)
            it = bindings.erase(it);
        else
            ++it;
    }
}

} // namespace

void CallControlCallback(HWND owner, std::int32_t container, std::int32_t id, std::int32_t kind, std::int32_t destroyed,
                         SkinControl* control)
{
    if (g_lifecycleHook) g_lifecycleHook(owner, container, id, kind, destroyed, control);
}

LRESULT CALLBACK CallDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

LONG_PTR SubstituteWindowProc() { return reinterpret_cast<LONG_PTR>(&CallDefWindowProc); }

void SetControlLifecycleHook(ControlLifecycleHook hook) { g_lifecycleHook = hook; }

std::int32_t GetControlKind(HWND owner, int id)
{
    WindowRecord* window = FindWindowRecord(owner);
    const ControlRecord* record = window ? window->LiveControl(id) : nullptr;
    return record ? record->kind : -1;
}

SkinControl* FindControlObject(HWND owner, int id)
{
    WindowRecord* window = FindWindowRecord(owner);
    // dynamic_cast gives null when the object at id is not a SkinControl.
    return window ? dynamic_cast<SkinControl*>(window->ControlObject(id)) : nullptr;
}

SkinControl::SkinControl() = default;

SkinControl::~SkinControl()
{
    // Bindings go first on every path, so no table entry names this object once it is gone.
    ForgetBindings(this);
    // A placed control gets the quiet teardown; one never placed only has timers and device
    // contexts to release.
    if (GetHandle() && GetId() >= 1) {
        Teardown(true);
    } else {
        KillAllTimers();
        for (AnimationEntry& entry : animations) DeleteDcIfAny(entry.imageDc);
        DeleteDcIfAny(memoryDc);
    }
}

std::int32_t SkinControl::Focusable() const
{
    const ControlRecord* record = OwnControlRecord();
    // A record at this id that names another object, or none, counts as not this control's and
    // gives 0.
    return record && record->controlObject == this ? record->focusable : 0;
}

ControlRecord* SkinControl::OwnRecord()
{
    ControlRecord* record = OwnControlRecord();
    return record && record->controlObject == this ? record : nullptr;
}

int SkinControl::RegisterInWindow(HWND owner, std::int32_t kind, std::int32_t container,
                                  std::int32_t focusableValue, std::int32_t clipInset, std::int32_t clipRadius)
{
    const int newId = RegisterControl(owner, *this);
    if (newId < 1) return 0;
    ControlRecord* record = OwnRecord();
    record->focusable = focusableValue;
    record->kind = kind;
    record->clipInset = clipInset;
    record->clipRadius = clipRadius;
    SetContainerId(container);
    if (container >= 1 && GetControlKind(owner, container) == kKindNotifiedContainer) {
        if (SkinControl* parent = FindControlObject(owner, container)) parent->ChildPlaced(newId, GetLocalBounds());
    }
    return newId;
}

int SkinControl::CreateControlWindow(HWND owner, const ControlPlacement& p)
{
    // A control still owning its record just returns its id, so a second call registers nothing
    // twice.
    if (GetId() >= 1) {
        if (OwnRecord()) return GetId();
        // the owner went away under the control: what is left of that placement is forgotten
        KillAllTimers();
        SetId(0);
        SetContainerId(0);
        SetChildIds({});
    }
    WindowRecord* window = FindWindowRecord(owner);
    if (!window) return 0;
    std::int32_t container = p.container.value_or(0);
    // an id outside the list, or of a removed record, places the control on the window
    if (container < 1 || !window->LiveControl(container)) container = 0;
    SetHandle(owner);

    const std::int32_t x = p.x.value_or(0), y = p.y.value_or(0);
    // Unset fields default to a 100 by 60 box at 0,0, visible, enabled and kind 0.
    const std::int32_t w = p.width.value_or(100), h = p.height.value_or(60);
    const std::int32_t visibleValue = p.visible.value_or(1);
    const std::int32_t disabledValue = p.disabled.value_or(0);
    const std::int32_t kind = p.kind.value_or(0);
    const std::int32_t clipInset = p.clipInset.value_or(0), clipRadius = p.clipRadius.value_or(0);
    const std::int32_t focusableValue = p.focusable.value_or(0);
    Name(std::string("0"));  // the name "0"

    std::int32_t windowX = x, windowY = y;
    // x and y are local to the container; the window position adds the container's bounds, so x 5
    // in a container at left 20 gives windowX 25.
    if (container >= 1) {
        if (Component* parent = window->Control(container)->controlObject) {
            const RECT parentBounds = parent->GetBounds();
            windowX += parentBounds.left;
            windowY += parentBounds.top;
        }
    }

    ComponentLayout layout = BoundsLayout(windowX, windowY, x, y, w, h);
    layout.skinMode = p.skin ? p.skin->GetMode() : 0;
    // The skin is copied into a new shared StateSkin rather than referenced.
    if (p.skin) layout.skin = std::make_shared<StateSkin>(*p.skin);
    layout.visible = visibleValue;
    layout.disabled = disabledValue;
    SetLayout(layout);
    SetText(p.text);
    SetControlColors(p.backColor.value_or(-1), p.foreColor.value_or(0));

    const int newId = RegisterInWindow(owner, kind, container, focusableValue, clipInset, clipRadius);
    if (newId < 1) return 0;
    window = FindWindowRecord(owner);
    ControlRecord* record = OwnRecord();
    if (!window || !record) return 0;
    SetVisibleFlag(visibleValue);
    record->requestedVisible = visibleValue;
    kindText = std::to_string(kind);

    ControlRecord* parentRecord = container >= 1 ? window->LiveControl(container) : nullptr;
    if (!parentRecord) {
        // A top-level control is appended, so it is drawn after every entry already listed.
        window->controlOrder.push_back(newId);
    } else {
        // behind the last sibling (or the container) but ahead of that sibling's children
        const std::vector<std::int32_t> siblings = ChildrenInPaintOrder(*window, container);
        const std::int32_t anchor = siblings.empty() ? container : siblings.back();
        const int position = ListIndexOf(window->controlOrder, anchor);
        // When the anchor has no entry, the new id is not put into the paint order at all.
        if (position != 0) window->controlOrder.insert(window->controlOrder.begin() + position, newId);
    }
    // A requested hide sets hiddenByRequest; a visible control under a hidden container only loses
    // its visible flag, and requestedVisible stays 1.
    if (visibleValue == 0) {
        record->hiddenByRequest = 1;
    } else if (parentRecord && !parentRecord->Visible()) {
        SetVisibleFlag(0);
    }
    if (SkinControl* parent = Container()) parent->AddChildId(newId);
    CallControlCallback(owner, container, newId, kind, 0, this);
    storedWindowProc = reinterpret_cast<LONG_PTR>(GetPropA(owner, kPropPreviousProc));
    // The lifecycle hook is handed this object just above, so the id is checked again and the
    // repaint skipped when it no longer equals newId.
    if (GetId() == newId) RequestRepaint();
    return newId;
}

int SkinControl::TopListMembership(bool insert, bool change)
{
    WindowRecord* window = OwnWindowRecord();
    if (!window) return 0;
    std::vector<std::int32_t>& top = window->topControlIds;
    // With change false this only reports membership as 1 or 0; an insert puts the id at the front
    // even when it is already listed, and a removal drops just the first occurrence.
    if (!change) return ListIndexOf(top, GetId()) != 0 ? 1 : 0;
    if (insert) {
        top.insert(top.begin(), GetId());
        return 1;
    }
    RemoveFirst(top, GetId());
    return 0;
}

SkinControl* SkinControl::BindToControl(SkinControl*& variable, HWND owner, int targetId)
{
    SkinControl* target = FindControlObject(owner, targetId);
    if (!target) return nullptr;  // nothing but a live control can be bound
    if (SkinControl* saved = SavedBinding(variable)) variable = saved;  // undo an earlier binding
    // After the restore, binding to the object already held changes and saves nothing.
    if (target == variable) return variable;
    SkinControl* previous = variable;
    variable = target;
    // The previous object is saved under the new target for a later unbind: a variable holding A
    // bound to B stores B to A and returns A; binding it to C then restores A first, stores C to A
    // and leaves B's entry.
    if (previous)
        SavedBindings()[target] = previous;
    else
        SavedBindings().erase(target);
    return previous;
}

int SkinControl::UnbindFromControl(SkinControl*& variable, int)
{
    // The second argument is not used; without a saved object the variable is left alone and 0
    // returned.
    SkinControl* saved = SavedBinding(variable);
    if (!saved) return 0;
    SavedBindings().erase(variable);
    return StoreObjectControl(variable, saved);
}

SkinControl* SkinControl::FindComponentObjectControl(SkinControl*& variable, HWND owner, std::intptr_t idOrObject)
{
    // 0 and -1 never match; values from 1 to the owner's control count are read as ids, any other
    // value as an object address searched in every registered window.
    if (idOrObject == 0 || idOrObject == -1) return nullptr;
    SkinControl* found = nullptr;
    WindowRecord* window = FindWindowRecord(owner);
    if (window && idOrObject >= 1 && idOrObject <= window->ControlCount()) {
        found = dynamic_cast<SkinControl*>(window->ControlObject(static_cast<int>(idOrObject)));
    } else {
        WindowRegistry& registry = GetWindowRegistry();
        for (int w = 1; w <= registry.Count() && !found; ++w) {
            WindowRecord* record = registry.At(w);
            if (!record) continue;
            for (int id = 1; id <= record->ControlCount() && !found; ++id) {
                Component* object = record->ControlObject(id);
                if (object && reinterpret_cast<std::intptr_t>(object) == idOrObject)
                    found = dynamic_cast<SkinControl*>(object);
            }
        }
    }
    // A miss leaves the variable alone; a hit returns the old value, which is null both on a miss
    // and when the variable held null.
    if (!found) return nullptr;
    SkinControl* before = variable;
    variable = found;
    return before;
}

int SkinControl::StoreObjectControl(SkinControl*& variable, SkinControl* object)
{
    if (!object) return 0;
    variable = object;
    return 1;
}

void SkinControl::SendDestroy() { SendToSelf(WM_DESTROY, 0, 0); }

std::int32_t SkinControl::SendToSelf(UINT message, std::int32_t wParam, std::int32_t lParam)
{
    if (!OwnRecord()) return -1;
    // wParam passes through uint32 and is zero-extended, so -1 arrives as 0xFFFFFFFF, while lParam
    // keeps its sign.
    return WindowProc(GetHandle(), message, static_cast<WPARAM>(static_cast<std::uint32_t>(wParam)), lParam);
}

std::int32_t SkinControl::SendToControl(std::int32_t otherId, UINT message, std::int32_t wParam, std::int32_t lParam)
{
    return OwnRecord() ? SendToControlProc(otherId, GetHandle(), message, wParam, lParam) : -1;
}

std::int32_t SkinControl::SendToOwner(UINT message, std::int32_t wParam, std::int32_t lParam)
{
    return OwnRecord() ? SendToWindowProc(GetHandle(), message, wParam, lParam) : -1;
}

void SkinControl::DestroyControl() { Teardown(false); }

void SkinControl::Teardown(bool quiet)
{
    if (!GetHandle()) return;
    const HWND owner = GetHandle();
    const std::int32_t ownId = GetId();
    const std::int32_t container = GetContainerId();
    const int index = GetWindowIndex();
    const ControlRecord* own = OwnRecord();
    const bool registered = own != nullptr;
    const std::int32_t kind = registered ? own->kind : 0;

    // Only a cursor this control owns is destroyed; a borrowed one is just dropped.
    if (cursor && ownsCursor) DestroyCursor(cursor);
    cursor = nullptr;
    ownsCursor = false;
    // Timers go first: a tick must never reach a control that is half torn down.
    KillAllTimers();
    // An object that is going away is unregistered at once: nothing may call into it any more.
    if (quiet && registered) UnregisterControl(owner, ownId);
    if (registered) {
        // Only a non-quiet teardown of a top-level control hides it first.
        if (!quiet && container == 0) ControlVisible(0);
        // In quiet mode the hook gets a null object instead of this one.
        CallControlCallback(owner, container, ownId, kind, 1, quiet ? nullptr : this);
        if (SkinControl* parent = container >= 1 ? FindControlObject(owner, container) : nullptr)
            parent->RemoveChildId(ownId);
        // The child list is copied before the children are sent WM_DESTROY, so the loop walks a
        // fixed list whatever those messages change.
        const std::vector<std::int32_t> children = ChildIdList();
        for (std::int32_t child : children) SendToControlProc(child, owner, WM_DESTROY, 0, 0);
    }
    for (AnimationEntry& entry : animations) DeleteDcIfAny(entry.imageDc);
    animations.clear();

    WindowRecord* window = GetWindowRegistry().At(index);
    // Quiet mode fetches the record by id, since OwnRecord only answers while the record names
    // this object and in that mode the control was unregistered above.
    ControlRecord* record = !registered || !window ? nullptr : quiet ? window->Control(ownId) : OwnRecord();
    if (record) {
        record->backBufferDc.Reset();
        if (container >= 1 && GetControlKind(owner, container) == kKindNotifiedContainer)
            if (SkinControl* parent = FindControlObject(owner, container)) parent->ChildGone(ownId);
        if (!quiet) UnregisterControl(owner, ownId);
        // The window is fetched again by index and checked against the owner handle, so a slot
        // holding another window's record is left alone.
        window = GetWindowRegistry().At(index);
        if (window && window->windowHandle == owner) {
            RemoveFirst(window->topControlIds, ownId);
            // Only a listed control has its entry removed; RemoveFromChildLists with false then
            // strips its children's subtrees while the direct children keep their own entries.
            if (ListIndexOf(window->controlOrder, ownId) != 0) {
                RemoveFirst(window->controlOrder, ownId);
                RemoveFromChildLists(*window, ownId, false);
            }
        }
    }
    ReleaseControlResources();
}

void SkinControl::ReleaseControlResources()
{
    KillAllTimers();
    for (AnimationEntry& entry : animations) DeleteDcIfAny(entry.imageDc);
    animations.clear();
    animationTimerId = 0;
    freeValue = 0;
    font = FontSpec{};
    backColor = 0;
    DeleteDcIfAny(memoryDc);
    memoryDc = nullptr;
    foreColor = 0;
    storedWindowProc = 0;
    // Teardown destroys an owned cursor before this runs; here it is only dropped.
    cursor = nullptr;
    ownsCursor = false;
    methodThunks_.Clear();
    ResetComponent();
}

void* SkinControl::GetControlMethodThunk(std::int32_t methodNumber, std::int32_t argumentCount)
{
    const ControlMethods methods = OwnMethods();
    // Thunks come from the method table of this control, looked up by method number and argument
    // count.
    return methodThunks_.FromTable(methodNumber, methods.routines, methods.context, argumentCount);
}

UINT_PTR SkinControl::StartControlTimer(UINT interval)
{
    // An unregistered control gets no timer; a nonzero id is recorded so KillAllTimers can stop it
    // later.
    if (!OwnRecord()) return 0;
    const UINT_PTR timerId = StartCallbackTimer(ComponentCallback::Timer, interval);
    if (timerId != 0) timers.push_back(timerId);
    return timerId;
}

BOOL SkinControl::StopControlTimer(UINT_PTR timerId)
{
    // The id leaves the list even when stopping it fails.
    RemoveTimerId(timerId);
    return StopCallbackTimer(timerId) != 0 ? TRUE : FALSE;  // only the control's own timers
}

void SkinControl::RemoveTimerId(UINT_PTR timerId)
{
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (*it == timerId) {
            timers.erase(it);
            return;
        }
    }
}

void SkinControl::KillAllTimers()
{
    for (UINT_PTR timerId : timers) StopCallbackTimer(timerId);
    timers.clear();
    // The animation timer is kept apart from timers and stopped here as well.
    if (animationTimerId != 0) StopCallbackTimer(animationTimerId);
    animationTimerId = 0;
}

int SkinControl::SetControlZOrder(std::int32_t command)
{
    // 0 does nothing and is not recorded; any other command is stored in lastZOrderCommand even if
    // it then fails.
    if (command == 0) return 0;
    lastZOrderCommand = command;
    WindowRecord* window = OwnWindowRecord();
    if (!window || !OwnRecord()) return 0;
    const std::int32_t container = GetContainerId();
    ControlRecord* parent = container >= 1 ? window->LiveControl(container) : nullptr;
    // Commands are mapped to the control's level: inside a container -1 and -2 become the sibling
    // forms -4 and -3; on the window -4 and -3 become -1 and -2, and the neighbour swaps -5 and -6
    // are refused.
    if (parent) {
        if (command == -1) command = -4;
        if (command == -2) command = -3;
    } else {
        if (command == -4) command = -1;
        if (command == -3) command = -2;
        if (command == -5 || command == -6) return 0;
    }
    if (command == -1 || command == -2) {
        // The other top-level controls take record order from TopLevelControlIds, not their
        // present paint order; -2 puts this control last, -1 first, and the whole paint order is
        // rebuilt from that list.
        std::vector<std::int32_t> top = TopLevelControlIds(*window);
        if (!RemoveFirst(top, GetId())) return 0;
        if (command == -2)
            top.push_back(GetId());
        else
            top.insert(top.begin(), GetId());
        RebuildPaintOrder(*window, top);
        return 1;
    }
    if (command <= -3 && command >= -6) {
        // Siblings come in paint order; -3 moves this control to the end, -4 to the start, -5
        // swaps it with the next and -6 with the previous. A swap with no neighbour changes
        // nothing yet still rebuilds and returns 1.
        std::vector<std::int32_t> siblings = ChildrenInPaintOrder(*window, container);
        const int position = ListIndexOf(siblings, GetId());
        if (position == 0) return 0;
        const std::size_t at = static_cast<std::size_t>(position - 1);
        if (command == -3 || command == -4) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
            if (command == -3)
                siblings.push_back(GetId());
            else
                siblings.insert(siblings.begin(), GetId());
        } else if (command == -5 && at + 1 < siblings.size()) {
            std::swap(siblings[at], siblings[at + 1]);
        } else if (command == -6 && at > 0) {
            std::swap(siblings[at], siblings[at - 1]);
        }
        RebuildSubtree(*window, container, siblings);
        return 1;
    }
    // Commands below -6 fail; a positive one is a 1-based position in the whole paint order, and
    // this control's block moves right behind that entry: with order [4,2,9] and command 3 the
    // target is 9. 1 is returned even when MoveChildTree refuses a target that is this control or
    // inside its subtree.
    if (command < 0) return 0;
    const std::int32_t target = ZOrderIdAt(*window, command);
    if (target == 0 || ListIndexOf(window->controlOrder, GetId()) == 0) return 0;
    MoveChildTree(*window, GetId(), target, false);
    return 1;
}

} // namespace ks
