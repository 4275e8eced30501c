// Mouse routing to the window's windowless controls: which control gets a press, release, move,
// wheel or other button, the synthesized enter (WM_MOUSEHOVER) and leave (WM_MOUSELEAVE) of
// controls, the handlers of the controls and of the window itself, the window's size and move
// notices, and the window's own capture of the mouse.
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/MouseMessage.h"
#include "gui/window/SkinWindow.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

// GetEventHandler answers with a 32-bit value. That value is widened through intptr_t and
// reinterpreted as a handler pointer. A zero value, meaning no handler set, comes out as a null
// pointer, which every caller in this file tests before calling.
EventHandler AsHandler(std::int32_t value)
{
    return reinterpret_cast<EventHandler>(static_cast<std::intptr_t>(value));
}

// SendToControlProc takes 32-bit values. The message parameters are narrowed here, for both the
// WPARAM and LPARAM overloads.
std::int32_t Value(WPARAM wParam) { return static_cast<std::int32_t>(wParam); }
std::int32_t Value(LPARAM lParam) { return static_cast<std::int32_t>(lParam); }

} // namespace

// A record marked removed is treated as missing. The focus, frame-state and enter/leave code below
// therefore never touches a control that is still listed but removed.
ControlRecord* SkinWindow::LiveControlRecord(std::int32_t controlId) const
{
    ControlRecord* control = FindControlRecord(GetHandle(), controlId);
    return control && !control->removed ? control : nullptr;
}

// This is false for an unknown or removed control, so an id of 0 (the window itself) is never
// focusable.
bool SkinWindow::IsFocusableControl(std::int32_t controlId) const
{
    const ControlRecord* control = LiveControlRecord(controlId);
    return control && control->focusable != 0;
}

// An unknown or removed id is ignored. The states set in this file are 0 on leave or loss of
// focus, 1 on hover or focus, 2 on press and 3 on release.
void SkinWindow::SetControlFrameState(std::int32_t controlId, std::int32_t state)
{
    if (ControlRecord* control = LiveControlRecord(controlId)) control->frameState = state;
}

// Ids outside 1..ControlCount, including 0, give nullptr before any object lookup. A missing
// control object or an unset event also gives nullptr.
EventHandler SkinWindow::GetControlEventHandler(std::int32_t controlId, std::int32_t event)
{
    WindowRecord* record = FindWindowRecord(GetHandle());
    if (!record || controlId < 1 || controlId > record->ControlCount()) return nullptr;
    Component* control = record->ControlObject(controlId);
    return control ? AsHandler(control->GetEventHandler(event)) : nullptr;
}

// This looks up the window's own handler for event, as opposed to a control's. A zero value
// likewise gives nullptr.
EventHandler SkinWindow::OwnEventHandler(std::int32_t event) { return AsHandler(GetEventHandler(event)); }

// Unlike LiveControlRecord, this does not skip removed records. An unknown id gives the empty
// rectangle {0,0,0,0}.
RECT SkinWindow::GetControlBounds(std::int32_t controlId) const
{
    const ControlRecord* control = FindControlRecord(GetHandle(), controlId);
    return control ? control->Bounds() : RECT{0, 0, 0, 0};
}

// The hit control becomes both hot and pending focus before anything else happens. The pending
// focus is settled later by ApplyPendingFocus on the release. The answer is 0 as soon as a control
// procedure or a handler answers 0, otherwise 1.
std::int32_t SkinWindow::SkinWindowOnLeftButtonDown(HWND window, UINT, WPARAM wParam, LPARAM lParam)
{
    const WindowPoint at = MessagePoint(lParam);
    const std::int32_t hit = SkinWindowHitTest(at.x, at.y);
    input_.SetHotControl(hit);
    input_.SetPendingFocus(hit);
    EventHandler handler = nullptr;
    if (hit == 0) {
        // A press on the window itself, its frame band or a resize grip takes the focus away.
        if (const WindowRecord* record = FindWindowRecord(window); record && record->captureControlId > 0)
            SetControlFrameState(record->captureControlId, 0);
        // The focused control is told it lost focus, with zero parameters, before its id is
        // cleared. Once the id is cleared, it could no longer be found to notify.
        if (input_.FocusedControl() > 0) SendToControlProc(input_.FocusedControl(), window, WM_KILLFOCUS, 0, 0);
        input_.SetHotControl(0);
        input_.SetFocusedControl(0);
        // With no control hit, the window's own left-down handler is used. It runs at the end,
        // with the window's pointer value as the sender.
        handler = OwnEventHandler(kEventLeftDown);
    } else {
        const WindowRecord* record = FindWindowRecord(window);
        if (const std::int32_t holder = record ? record->captureControlId : 0; holder > 0) {
            // The press belongs to the control holding the mouse: no focus change, no drag, and
            // none pending for its release either.
            input_.SetPendingFocus(0);
            // The holding control's handler runs before its procedure, with the pressed state 2. A
            // handler answering 0 ends the press, and the procedure never sees it.
            if (EventHandler h = GetControlEventHandler(holder, kEventLeftDown)) {
                SetControlFrameState(holder, 2);
                if (CallEventHandler(h, PointerValue(window), holder, at.x, at.y, ModifierBits()) == 0) return 0;
            }
            // Without a handler, or when the handler answers nonzero, the holding control's
            // procedure decides the result.
            return SendToControlProc(holder, window, WM_LBUTTONDOWN, Value(wParam), Value(lParam));
        }
        // If the window lacks keyboard focus, the remembered focused control is forgotten. A press
        // on that same control is then treated as a new focus, and it gets WM_SETFOCUS again.
        if (GetFocus() != window) input_.SetFocusedControl(0);
        handler = GetControlEventHandler(hit, kEventLeftDown);
        // A non-focusable control takes the press but leaves both the window focus and the focused
        // control as they are.
        if (IsFocusableControl(hit)) {
            SetFocus(window);
            // The old control is always released first, with state 0 and WM_KILLFOCUS. Only then
            // does the new control get state 1 and WM_SETFOCUS, whose wParam is 1.
            if (hit != input_.FocusedControl()) {
                const std::int32_t old = input_.FocusedControl();
                input_.SetFocusedControl(hit);
                if (old > 0 && IsFocusableControl(old)) {
                    SetControlFrameState(old, 0);
                    SendToControlProc(old, window, WM_KILLFOCUS, Value(wParam), Value(lParam));
                }
                SetControlFrameState(hit, 1);
                SendToControlProc(hit, window, WM_SETFOCUS, 1, Value(lParam));
            }
        }
    }
    // Frame dragging is armed for a press on the window itself or on a non-focusable control. A
    // press on a focusable control never starts a drag.
    frame_.SetDragArmed(hit == 0 || !IsFocusableControl(hit));
    if (hit > 0) {
        // The pressed state 2 replaces the 1 that a newly focused control was just given.
        SetControlFrameState(hit, 2);
        // The control's own procedure sees the press first and may swallow it.
        if (SendToControlProc(hit, window, WM_LBUTTONDOWN, Value(wParam), Value(lParam)) == 0) return 0;
    }
    // The sender argument is the control id when a control was hit. Otherwise it is the window's
    // pointer value, matching the handler picked above.
    if (handler && CallEventHandler(handler, PointerValue(window), hit > 0 ? hit : PointerValue(window), at.x, at.y,
                                    ModifierBits()) == 0)
        return 0;
    return 1;
}

// There are three cases: a control holding the mouse, the hot control from the press, or the
// window itself. A path that ends with a click or with a left-up handler also applies the pending
// focus. A path that ends with neither leaves the pending focus pending.
std::int32_t SkinWindow::SkinWindowOnLeftButtonUp(HWND window, UINT, WPARAM wParam, LPARAM lParam)
{
    const WindowRecord* record = FindWindowRecord(window);
    const std::int32_t holder = record ? record->captureControlId : 0;
    const std::int32_t hot = input_.HotControl();
    EventHandler handler = nullptr;
    if (holder > 0) {
        // The holding control always gets the release first, and its answer is ignored. A click
        // handler then finishes the release with answer 1 and bypasses any left-up handler.
        SendToControlProc(holder, window, WM_LBUTTONUP, Value(wParam), Value(lParam));
        if (EventHandler click = GetControlEventHandler(holder, kEventClick)) {
            CallEventHandler(click, PointerValue(window), holder);
            ApplyPendingFocus();
            return 1;
        }
        // Finished as a plain release of the hot control, without sending the release again.
        handler = GetControlEventHandler(hot, kEventLeftUp);
        SetControlFrameState(hot, 3);
    } else if (hot > 0) {
        SetControlFrameState(hot, 3);
        handler = GetControlEventHandler(hot, kEventLeftUp);
        // A procedure answering 0 swallows the release, but the pending focus is still applied
        // first.
        if (SendToControlProc(hot, window, WM_LBUTTONUP, Value(wParam), Value(lParam)) == 0) {
            ApplyPendingFocus();
            return 0;
        }
        if (hot == input_.FocusedControl() && !handler) {
            // A release over the focused control without a left-up handler is its click.
            if (SkinControl* control = FindControlObject(window, hot)) control->ReleasedAsClick(wParam, lParam);
            if (EventHandler click = GetControlEventHandler(hot, kEventClick)) {
                CallEventHandler(click, PointerValue(window), hot);
                // After a click handler runs, the focused id is cleared before the pending focus
                // is applied. ApplyPendingFocus therefore starts from no focused control.
                input_.SetFocusedControl(0);
                ApplyPendingFocus();
            }
            return 1;
        }
    } else {
        handler = OwnEventHandler(kEventLeftUp);
        // Here hot is 0, so the window's click handler runs only when no control is focused and
        // the window has no left-up handler.
        if (input_.FocusedControl() == input_.HotControl() && !handler) {
            if (EventHandler click = OwnEventHandler(kEventClick)) {
                CallEventHandler(click, PointerValue(window), PointerValue(window));
                ApplyPendingFocus();
                return 1;
            }
        }
    }
    if (!handler) return 1;  // the pending focus stays pending
    ApplyPendingFocus();
    const WindowPoint at = MessagePoint(lParam);
    // The handler's answer is returned as it is. RouteButton, by contrast, turns any nonzero
    // answer into 1.
    return CallEventHandler(handler, PointerValue(window), hot > 0 ? hot : PointerValue(window), at.x, at.y,
                            ModifierBits());
}

// No hit test is done here. The message goes to the hot control recorded earlier, or to the window
// when that id is 0. A procedure answering 0 swallows the message before any handler, and a
// handler's answer is reduced to 0 or 1.
std::int32_t SkinWindow::RouteButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ComponentEvent event)
{
    const std::int32_t hot = input_.HotControl();
    if (hot > 0 && SendToControlProc(hot, window, message, Value(wParam), Value(lParam)) == 0) return 0;
    EventHandler handler = hot > 0 ? GetControlEventHandler(hot, event) : OwnEventHandler(event);
    if (!handler) return 1;
    const WindowPoint at = MessagePoint(lParam);
    return CallEventHandler(handler, PointerValue(window), hot > 0 ? hot : PointerValue(window), at.x, at.y,
                            ModifierBits()) == 0
               ? 0
               : 1;
}

std::int32_t SkinWindow::SkinWindowOnDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteButton(window, message, wParam, lParam, kEventDoubleClick);
}

// The right-button and double-click entry points differ only in the event whose handler
// RouteButton looks up.
std::int32_t SkinWindow::SkinWindowOnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteButton(window, message, wParam, lParam, kEventRightDown);
}

std::int32_t SkinWindow::SkinWindowOnRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteButton(window, message, wParam, lParam, kEventRightUp);
}

std::int32_t SkinWindow::SkinWindowOnRightDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteButton(window, message, wParam, lParam, kEventRightDoubleClick);
}

// The trailing argument is ignored, and the parameters come in the order lParam, wParam. Example:
// the last control is 3 and the hot control is 5. Control 3 gets state 0 and WM_MOUSELEAVE, then
// control 5 gets state 1 and WM_MOUSEHOVER. If hot equals last, only the move is sent.
void SkinWindow::ForwardMouseToControls(HWND window, LPARAM lParam, WPARAM wParam, std::int32_t)
{
    const WindowRecord* record = FindWindowRecord(window);
    if (const std::int32_t holder = record ? record->captureControlId : 0; holder > 0) {
        // While a control holds the mouse, moves go to it alone: no enter or leave.
        SendToControlProc(holder, window, WM_MOUSEMOVE, Value(wParam), Value(lParam));
        return;
    }
    const std::int32_t hot = input_.HotControl();
    // The move reaches the hot control only if it is live and visible. The enter and leave below
    // check only that the control is live.
    if (const ControlRecord* control = LiveControlRecord(hot); control && control->Visible())
        SendToControlProc(hot, window, WM_MOUSEMOVE, Value(wParam), Value(lParam));
    if (hot == input_.LastMouseControl()) return;
    const std::int32_t last = input_.LastMouseControl();
    // The new id is stored before leave and hover are sent. A move arriving while they run
    // therefore compares against the new control.
    input_.SetLastMouseControl(hot);
    if (last > 0 && LiveControlRecord(last)) {
        SetControlFrameState(last, 0);
        SendToControlProc(last, window, WM_MOUSELEAVE, Value(wParam), Value(lParam));
    }
    if (hot > 0 && LiveControlRecord(hot)) {
        SetControlFrameState(hot, 1);
        SendToControlProc(hot, window, WM_MOUSEHOVER, Value(wParam), Value(lParam));
    }
}

// A control holding the mouse takes the wheel message ahead of the hot control. With neither, the
// message is dropped. The message code is passed through as received.
void SkinWindow::ForwardWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowRecord* record = FindWindowRecord(window);
    std::int32_t target = record ? record->captureControlId : 0;
    if (target <= 0) target = input_.HotControl();
    if (target > 0) SendToControlProc(target, window, message, Value(wParam), Value(lParam));
}

// The handler gets the window's pointer value and 0, with no coordinates.
void SkinWindow::SkinWindowOnMouseEnter(HWND window, UINT, WPARAM, LPARAM)
{
    if (EventHandler h = OwnEventHandler(kEventMouseEnter)) CallEventHandler(h, PointerValue(window), 0);
}

// As with entering, only the window's pointer value and 0 are passed.
void SkinWindow::SkinWindowOnMouseLeave(HWND window, UINT, WPARAM, LPARAM)
{
    if (EventHandler h = OwnEventHandler(kEventMouseLeave)) CallEventHandler(h, PointerValue(window), 0);
}

// Ids are walked from 1 to ControlCount, skipping ids with no control object. Any notice other
// than kCtlParentResized is delivered as a move.
void SkinWindow::NotifyEveryControl(HWND window, std::uint32_t notice, WPARAM wParam, LPARAM lParam)
{
    const WindowRecord* record = FindWindowRecord(window);
    const int count = record ? record->ControlCount() : 0;
    for (int id = 1; id <= count; ++id) {
        SkinControl* control = FindControlObject(window, id);
        if (!control) continue;
        if (notice == kCtlParentResized)
            control->OwnerResized(wParam, lParam);
        else
            control->OwnerMoved(wParam, lParam);
    }
}

// A positive first entry in layoutControlIds_ selects the anchored layout. Otherwise, controls are
// told about the resize only when the window has a positive host-parent property. The handler then
// gets the width and height, read from lParam as x and y.
void SkinWindow::SkinWindowOnResized(HWND window, UINT, WPARAM wParam, LPARAM lParam)
{
    const EventHandler handler = OwnEventHandler(kEventResized);
    const WindowPoint size = MessagePoint(lParam);
    if (!layoutControlIds_.empty() && layoutControlIds_.front() > 0)
        ApplyAnchoredLayout(size.x, size.y);
    else if (GetPropInt(window, kPropHostParentId) > 0)
        NotifyEveryControl(window, kCtlParentResized, wParam, lParam);
    if (handler) CallEventHandler(handler, PointerValue(window), size.x, size.y);
}

// Controls hear about the move only under the same host-parent property as on resize. The handler
// gets the position that lParam carries.
void SkinWindow::SkinWindowOnMoved(HWND window, UINT, WPARAM wParam, LPARAM lParam)
{
    const EventHandler handler = OwnEventHandler(kEventMoved);
    if (GetPropInt(window, kPropHostParentId) > 0) NotifyEveryControl(window, kCtlParentMoved, wParam, lParam);
    const WindowPoint at = MessagePoint(lParam);
    if (handler) CallEventHandler(handler, PointerValue(window), at.x, at.y);
}

// The current draggable flag is saved in input_ before dragging is switched off. The result of
// SetMouseCapture is passed back to the caller.
std::int32_t SkinWindow::BeginMouseCapture()
{
    const bool suspendDragging = frame_.Draggable();  // dragging the window body is off while captured
    frame_.SetDraggable(false);
    const std::int32_t result = SetMouseCapture(GetHandle());
    input_.BeginCapture(suspendDragging);
    return result;
}

// This does nothing unless BeginMouseCapture has run. The saved draggable flag is restored before
// the capture is released and the capture state is ended.
void SkinWindow::ReleaseMouseCapture()
{
    if (!input_.CaptureEverBegun()) return;
    frame_.SetDraggable(input_.DraggingSuspended());
    ReleaseCapture();
    input_.EndCapture();
}

} // namespace ks
