/*
 * Holds the state shared by skinned windows and controls: geometry, visibility, text, a per-event
 * handler table, message and draw hooks, timers and a skin that no other component shares. A
 * component finds its registry entry through windowIndex and checks the registration generation.
 * OwnWindowRecord and OwnControlRecord return null once that entry is freed, removed or reused,
 * and most methods then do nothing. The optional-argument accessors set the field when given a
 * value and return the current one either way. CallbackThunk binds member functions to this object
 * as plain code addresses, which callback timers use as their procedures.
 */
#include "gui/foundation/Component.h"

#include <algorithm>

#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

// A skin counts as configured only when it exists and its mode is 1.
bool SkinConfigured(const std::shared_ptr<StateSkin>& skin) { return skin && skin->GetMode() == 1; }

std::shared_ptr<StateSkin> CopySkin(const std::shared_ptr<StateSkin>& skin)
{
    // A deep copy, so two components never point at one skin; a null source yields a fresh empty
    // skin.
    return skin ? std::make_shared<StateSkin>(*skin) : std::make_shared<StateSkin>();
}

} // namespace

// Each component starts with its own empty skin, and GDI+ startup is requested on construction.
Component::Component() : skin(std::make_shared<StateSkin>()) { EnsureGdiplusStarted(); }

Component::~Component()
{
    // Callback timers run through thunk addresses, so they are killed before thunks_ is cleared at
    // the end.
    for (UINT_PTR id : callbackTimers_) KillTimer(nullptr, id);
    callbackTimers_.clear();
    timer.Stop();
    ForgetComponent(*this);
    thunks_.Clear();
}

// Copies the public fields and deep-copies the skin. callbackTimers_, thunks_, registration and
// windowIndex are not copied, so timers and thunk addresses stay with the object that made them.
void Component::CopyFieldsFrom(const Component& other)
{
    if (this == &other) return;
    childIds = other.childIds;
    windowHandle = other.windowHandle;
    userPair = other.userPair;
    stateValue = other.stateValue;
    containerId = other.containerId;
    id = other.id;
    originX = other.originX;
    originY = other.originY;
    left = other.left;
    top = other.top;
    width = other.width;
    height = other.height;
    disabled = other.disabled;
    visible = other.visible;
    text = other.text;
    skinMode = other.skinMode;
    skin = CopySkin(other.skin);
    name = other.name;
    handlers = other.handlers;
    userValue = other.userValue;
    messageHook = other.messageHook;
    messageHookPhase = other.messageHookPhase;
    drawHook = other.drawHook;
    drawHookMode = other.drawHookMode;
    layoutCount = other.layoutCount;
    topLevel = other.topLevel;
}

// Returns a code address bound to this object that calls the chosen member; an enum value outside
// the switch gives nullptr.
void* Component::CallbackThunk(ComponentCallback which)
{
    switch (which) {
    case ComponentCallback::WindowProc: return thunks_.Get<&Component::WindowProc>(this);
    case ComponentCallback::Paint: return thunks_.Get<&Component::Paint>(this);
    case ComponentCallback::EventHandler: return thunks_.Get<&Component::GetEventHandler>(this);
    case ComponentCallback::Timer: return thunks_.Get<&Component::OnTimer>(this);
    case ComponentCallback::AnimationTimer: return thunks_.Get<&Component::OnAnimationTimer>(this);
    case ComponentCallback::ChildNotify: return thunks_.Get<&Component::OnChildNotify>(this);
    case ComponentCallback::PreFilter: return thunks_.Get<&Component::PreFilterMessage>(this);
    }
    return nullptr;
}

UINT_PTR Component::StartCallbackTimer(ComponentCallback which, UINT interval, UINT_PTR running)
{
    // Only the two timer callbacks can drive a Windows timer; any other choice returns 0 without
    // setting one.
    if (which != ComponentCallback::Timer && which != ComponentCallback::AnimationTimer) return 0;
    void* proc = CallbackThunk(which);
    if (!proc) return 0;
    // running is reused only when this component started it, so a foreign timer id is never
    // replaced.
    const bool own = running != 0 && std::find(callbackTimers_.begin(), callbackTimers_.end(), running) != callbackTimers_.end();
    // Timers have no window. A known id asks SetTimer to replace that timer, and 0 asks for a new
    // id.
    const UINT_PTR id = SetTimer(nullptr, own ? running : 0, interval, reinterpret_cast<TIMERPROC>(proc));
    // On failure the running timer is left as it was.
    if (id == 0) return 0;
    // If SetTimer handed back a different id, the old timer is stopped so only one stays alive.
    if (own && id != running) StopCallbackTimer(running);
    // A replaced timer keeps its id, so the list gets no duplicate entry.
    if (std::find(callbackTimers_.begin(), callbackTimers_.end(), id) == callbackTimers_.end()) callbackTimers_.push_back(id);
    return id;
}

int Component::StopCallbackTimer(UINT_PTR id)
{
    // Ids this component did not start are neither killed nor reported as stopped.
    auto it = std::find(callbackTimers_.begin(), callbackTimers_.end(), id);
    if (it == callbackTimers_.end()) return 0;
    callbackTimers_.erase(it);
    // 0 also for a timer already killed past the component (KillTimer with its id)
    return KillTimer(nullptr, id) != FALSE ? 1 : 0;
}

WindowRecord* Component::OwnWindowRecord() const
{
    // Registration 0 means the component was never registered.
    if (registration == 0) return nullptr;
    WindowRecord* record = GetWindowRegistry().At(windowIndex);
    if (!record || record->freeForReuse) return nullptr;
    // A control checks the generation of its own control record, and a window checks the window
    // record's. For example, control 3 with registration 7 finds its window only while control 3
    // exists, is not removed and carries generation 7.
    if (id >= 1) {
        const ControlRecord* control = record->Control(id);
        return control && !control->removed && control->generation == registration ? record : nullptr;
    }
    return record->generation == registration ? record : nullptr;
}

ControlRecord* Component::OwnControlRecord() const
{
    // A window-level component (id below 1) has no control record.
    WindowRecord* record = id >= 1 ? OwnWindowRecord() : nullptr;
    return record ? record->Control(id) : nullptr;
}

// 0 stands for "not registered"; otherwise the stored registry index.
int Component::RegisteredWindowIndex() const { return OwnWindowRecord() ? windowIndex : 0; }

std::int32_t Component::GetEventHandler(std::int32_t event)
{
    const std::int32_t container = GetContainerId();
    if (event < 0 || event >= kComponentEventCount) return 0;
    // Per event index, the frame state written into the control record: event 0 gives 2, event 8
    // gives 1, event 9 gives 0, and -1 leaves the state alone.
    static const std::int32_t kStateCodes[kComponentEventCount] = {2, 3, -1, -1, -1, -1, -1, -1, 1, 0,
                                                                   -1, -1, -1, -1, 1, 0, -1, -1};
    if (kStateCodes[event] >= 0) {
        if (ControlRecord* record = OwnControlRecord()) record->frameState = kStateCodes[event];
    }
    const std::int32_t handler = PointerValue(reinterpret_cast<const void*>(handlers[static_cast<std::size_t>(event)]));
    // For events up to kEventLostFocus, a control without its own handler borrows its container's.
    if (event <= kEventLostFocus && handler == 0 && container >= 1) {
        // the container is asked through its own procedure, so its hooks see the question
        const std::int32_t answer = SendToControlProc(container, windowHandle, kCtlGetEventHandler, event, 0);
        return answer == -1 ? 0 : answer;  // an unreachable container has no handler to give
    }
    return handler;
}

std::int32_t Component::Left(std::optional<std::int32_t> value)
{
    if (value) left = *value;
    return left;
}

std::int32_t Component::Top(std::optional<std::int32_t> value)
{
    if (value) top = *value;
    return top;
}

std::int32_t Component::Width(std::optional<std::int32_t> value)
{
    if (value) width = *value;
    return width;
}

std::int32_t Component::Height(std::optional<std::int32_t> value)
{
    if (value) height = *value;
    return height;
}

std::int32_t Component::Disabled(std::optional<std::int32_t> value)
{
    if (value) disabled = *value;
    return disabled;
}

std::int32_t Component::Visible(std::optional<std::int32_t> value)
{
    if (value) visible = *value;
    return visible;
}

std::string Component::Text(std::optional<std::string> value)
{
    if (value) text = *value;
    return text;
}

std::int32_t Component::ShowWithChildren(std::optional<std::int32_t> show, std::optional<std::int32_t> repaint,
                                         std::optional<std::int32_t> fromContainer)
{
    // Id 0 is the window itself, which this method does not serve.
    if (id == 0) return 0;
    // With no show value this only reads the visible flag.
    if (!show) return visible;
    ControlRecord* record = OwnControlRecord();
    if (!record) return 0;
    const std::int32_t v = *show;
    // A show passed down by the container must not override an explicit hide: a control hidden on
    // request stays hidden. A direct call records whether it was a hide request.
    if (fromContainer) {
        if (record->hiddenByRequest) {
            visible = 0;
            return 0;
        }
        visible = v;
    } else {
        visible = v;
        record->hiddenByRequest = v == 0 ? 1 : 0;
    }
    const HWND window = windowHandle;
    // A copy, since the messages sent below may change childIds.
    const std::vector<std::int32_t> children = childIds;
    // For v = 1, a child that was not hidden on request gets WM_SHOWWINDOW 1; a child hidden on
    // request has its flag cleared and gets WM_SHOWWINDOW 0. Both carry the container mark.
    for (std::int32_t child : children) {
        ControlRecord* childRecord = FindControlRecord(window, child);
        if (!childRecord || childRecord->removed) continue;
        if (!childRecord->hiddenByRequest) {
            SendToControlProc(child, window, WM_SHOWWINDOW, v != 0 ? 1 : 0, kShowFromContainer);
        } else {
            if (Component* hidden = childRecord->controlObject) hidden->SetVisibleFlag(0);
            SendToControlProc(child, window, WM_SHOWWINDOW, 0, kShowFromContainer);
        }
    }
    // Hiding the focused control leaves the window with no focused control.
    if (ControlOwner* owner = v == 0 ? FindControlOwner(window) : nullptr; owner && owner->FocusedControlId() == id)
        owner->SetFocusedControlId(0);
    // Fetched again because the messages above may have changed the registry.
    record = OwnControlRecord();
    // Paged containers are not painted here; other controls paint in mode 9 unless repaint is 0.
    if (record && record->kind != kKindPagedContainer) Paint(repaint.value_or(1) != 0 ? 9 : 0);
    return visible;
}

// Only the fields set in layout change, but the skin is replaced by a private copy on every call.
// layoutCount counts the calls. From the second call on, a top-level component with skin mode 1
// and a configured skin asks its window owner to apply the layout change; the first call (count 1)
// never does.
void Component::SetLayout(const ComponentLayout& layout)
{
    if (layout.originX) originX = *layout.originX;
    if (layout.originY) originY = *layout.originY;
    if (layout.left) left = *layout.left;
    if (layout.top) top = *layout.top;
    if (layout.width) width = *layout.width;
    if (layout.height) height = *layout.height;
    if (layout.skinMode) skinMode = *layout.skinMode;
    skin = CopySkin(layout.skin ? layout.skin : skin);  // never shared
    if (layout.visible) visible = *layout.visible;
    if (layout.disabled) disabled = *layout.disabled;
    ++layoutCount;
    if (layout.topLevel) topLevel = *layout.topLevel;
    if (skinMode == 1 && SkinConfigured(skin) && layoutCount >= 2 && topLevel == 1) {
        if (ControlOwner* owner = FindControlOwner(windowHandle)) owner->ApplyLayoutChange();
    }
}

void Component::SetHandler(ComponentEvent event, EventHandler handler)
{
    // The reserved slot cannot be set here, though Handler still reads it.
    if (event < 0 || event >= kComponentEventCount || event == kEventReserved) return;
    handlers[static_cast<std::size_t>(event)] = handler;
}

EventHandler Component::Handler(ComponentEvent event) const
{
    if (event < 0 || event >= kComponentEventCount) return nullptr;
    return handlers[static_cast<std::size_t>(event)];
}

int Component::GetChildIds(std::vector<std::int32_t>& out) const
{
    out = childIds;
    // Returns the number of ids copied.
    return static_cast<int>(out.size());
}

int Component::RemoveChildId(std::int32_t value)
{
    auto it = std::find(childIds.begin(), childIds.end(), value);
    // When the id is absent, the list is unchanged and its size is returned; a removal returns 1.
    if (it == childIds.end()) return static_cast<int>(childIds.size());
    childIds.erase(it);
    return 1;
}

// Returns the component to its unplaced state. disabled, name, userPair, registration and the
// Destroyed handler survive, and the component timer is stopped through ComponentTimer(0).
void Component::ResetComponent()
{
    childIds.clear();
    windowHandle = nullptr;
    stateValue = containerId = id = 0;
    originX = originY = left = top = width = height = 0;
    visible = skinMode = layoutCount = topLevel = userValue = 0;
    messageHook = nullptr;
    messageHookPhase = 0;
    drawHook = nullptr;
    drawHookMode = 0;
    for (int e = 0; e < kComponentEventCount; ++e)
        if (e != kEventDestroyed) handlers[static_cast<std::size_t>(e)] = nullptr;
    text.clear();
    ClearSkin();
    ComponentTimer(0);
}

// Collects the visible, non-removed controls in the same container as controlId whose bounds
// intersect it. The walk runs from the highest control number down, so with controls 2, 5 and 7
// overlapping control 4, out holds 7, 5, 2. Returns the count, or 0 when this component or the
// target is not registered.
int Component::FindOverlappingControls(int controlId, std::vector<std::int32_t>& out)
{
    WindowRecord* record = OwnWindowRecord();
    if (!record) return 0;
    out.clear();
    const ControlRecord* target = record ? record->Control(controlId) : nullptr;
    if (!target) return 0;
    const RECT rect = target->Bounds();
    const std::int32_t container = target->ContainerId();
    for (int n = record->ControlCount(); n >= 1; --n) {
        const ControlRecord* other = record->Control(n);
        if (n == controlId || other->removed || !other->Visible() || other->ContainerId() != container) continue;
        RECT overlap;
        const RECT otherBounds = other->Bounds();
        if (IntersectRect(&overlap, &rect, &otherBounds)) out.push_back(n);
    }
    return static_cast<int>(out.size());
}

std::string Component::Name(std::optional<std::string> value)
{
    if (value) name = *value;
    return name;
}

int Component::ClearSkin()
{
    if (!skin) skin = std::make_shared<StateSkin>();
    skin->Clear();
    return 1;
}

std::int32_t Component::ComponentTimer(std::optional<std::int32_t> interval, std::optional<std::int32_t> threadMode)
{
    // With no interval nothing changes and 0 is returned.
    if (!interval) return 0;
    if (*interval == 0) {
        timer.Stop();
        return 0;
    }
    const EventHandler tick = handlers[kEventTimerTick];
    // A timer needs a tick handler; without one, -1 is returned and no timer starts.
    if (!tick) return -1;
    // Only threadMode 1 selects mode 1; any other value, or none, selects 0.
    timer.Start(PointerValue(windowHandle), *interval, reinterpret_cast<const void*>(tick), 1, threadMode.value_or(0) == 1 ? 1 : 0,
                id);
    return 0;
}

std::int32_t Component::TimerValue(std::optional<std::int32_t> value)
{
    if (value) userValue = *value;
    return userValue;
}

void Component::SetMessageHook(MessageHookProc hook, std::int32_t phase)
{
    messageHook = hook;
    messageHookPhase = phase;
}

std::int32_t Component::GetMessageHook(int selector) const
{
    // Selector 0 gives the hook address as an integer; any other selector gives the phase it runs
    // in.
    return selector == 0 ? PointerValue(reinterpret_cast<const void*>(messageHook)) : messageHookPhase;
}

// With applyToAll, a window hands the hook to controls 1 through ControlCount, and a control hands
// it to its childIds. Receivers are called with applyToAll false, so the hook goes down one level
// only.
void Component::SetDrawHook(DrawHookProc hook, bool everyPrimitive, bool applyToAll)
{
    drawHook = hook;
    drawHookMode = everyPrimitive ? kDrawHookPerPrimitive : kDrawHookAfterPaint;
    WindowRecord* record = applyToAll ? OwnWindowRecord() : nullptr;
    if (!record || !hook) return;  // a null hook is not handed down
    // a window hands the hook to all its controls, a control to its children; they take it in
    // its mode, not passing it on
    std::vector<std::int32_t> receivers = id >= 1 ? childIds : std::vector<std::int32_t>();
    if (id < 1)
        for (int n = 1; n <= record->ControlCount(); ++n) receivers.push_back(n);
    const HWND window = windowHandle;
    for (std::int32_t receiver : receivers) {
        // The window record is looked up again for each receiver rather than held across the
        // calls.
        WindowRecord* again = FindWindowRecord(window);  // a receiver's change may reach the registry
        if (Component* object = again ? again->ControlObject(receiver) : nullptr)
            object->SetDrawHook(hook, drawHookMode == kDrawHookPerPrimitive, false);
    }
}

std::int32_t Component::GetDrawHook(int selector) const
{
    // Selector 0 gives the hook address, and any other selector gives its mode.
    return selector == 0 ? PointerValue(reinterpret_cast<const void*>(drawHook)) : drawHookMode;
}

// Edits the focus frame of this control's record, or the window's frame when the registry has no
// control record for this id. The mode is applied first, so colours given in the same call are
// stored for the new mode. Mode 0 stores colours and the dash style. Mode 1 turns each given
// colour into a size-by-size glow image. Returns 0 when unregistered, otherwise 1.
int Component::FocusFrameSettings(std::optional<std::int32_t> size, std::optional<std::int32_t> mode,
                                  std::optional<std::uint32_t> normalColor, std::optional<std::uint32_t> hotColor,
                                  std::optional<std::uint32_t> pressedColor, std::optional<std::uint32_t> disabledColor,
                                  std::optional<std::int32_t> dashStyle, std::optional<std::int32_t> repaint)
{
    WindowRecord* record = OwnWindowRecord();
    if (!record) return 0;
    ControlRecord* control = record->Control(id);
    FocusFrame& frame = control ? control->focusFrame : record->focusFrame;
    if (mode) frame.mode = *mode;
    if (size) frame.size = *size;
    if (frame.mode == 0) {
        if (normalColor) frame.normalColor = *normalColor;
        if (hotColor) frame.hotColor = *hotColor;
        if (pressedColor) frame.pressedColor = *pressedColor;
        if (disabledColor) frame.disabledColor = *disabledColor;
        if (dashStyle) frame.dashStyle = *dashStyle;
    } else if (frame.mode == 1) {
        const std::optional<std::uint32_t> colors[4] = {normalColor, hotColor, pressedColor, disabledColor};
        std::vector<std::uint8_t>* images[4] = {&frame.normalImage, &frame.hotImage, &frame.pressedImage,
                                                &frame.disabledImage};
        for (int i = 0; i < 4; ++i)
            if (colors[i]) *images[i] = MakeGlowImage(*colors[i], frame.size, frame.size, true, 0.1f);
        // Margins are one more than the frame size: size 4 gives margins of 5 on every side.
        const LONG margin = frame.size + 1;
        frame.margins = {margin, margin, margin, margin};
        // At window level the glow images also become the window's skin; for size 4 the float
        // argument is 1.
        if (!control) {
            skinMode = 1;
            if (!skin) skin = std::make_shared<StateSkin>();
            skin->SetImages(frame.normalImage, frame.hotImage, frame.pressedImage, frame.disabledImage, frame.size,
                            static_cast<float>(frame.size - 3),
                            SkinRect{frame.margins.left, frame.margins.top, frame.margins.right, frame.margins.bottom},
                            windowHandle);
        }
    }
    // Repainting happens only for repaint exactly 1, and it repaints the whole window through its
    // owner.
    if (repaint && *repaint == 1) {
        if (ControlOwner* owner = FindControlOwner(windowHandle)) owner->RepaintWindow();
    }
    return 1;
}

void Component::SetDrawContext(std::optional<std::int32_t> value1, std::optional<std::int32_t> value2,
                               std::optional<std::int32_t> value3, std::optional<std::int32_t> value4,
                               std::optional<std::string> names)
{
    // Drawing context is recorded only while a draw hook is set and its mode is at least 1.
    if (drawHookMode < 1 || !drawHook) return;
    WindowRecord* record = OwnWindowRecord();
    if (!record) return;
    DrawContext* context = &record->drawContext;
    if (id >= 1) {
        ControlRecord* control = record->Control(id);
        if (!control) return;  // an id outside the window's controls records nothing
        context = &control->drawContext;
    }
    // Each field is overwritten: missing values become 0 and missing names an empty text.
    context->value1 = value1.value_or(0);
    context->value2 = value2.value_or(0);
    context->value3 = value3.value_or(0);
    context->value4 = value4.value_or(0);
    context->names = names.value_or(std::string());
}

void CallUserMessageHook(MessageHookProc hook, std::int32_t phaseSetting, std::int32_t currentPhase, std::int32_t window,
                         std::int32_t id, std::int32_t message, std::int32_t wParam, std::int32_t lParam)
{
    // The hook runs only in the phase it was registered for; its result is discarded.
    if (hook && phaseSetting == currentPhase) CallMessageHook(hook, window, id, message, wParam, lParam);
}

} // namespace ks
