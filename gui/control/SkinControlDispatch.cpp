// SkinControl: the standard window procedure and the central message handler.
#include "gui/control/SkinControl.h"

#include <utility>

#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/HandlerValues.h"
#include "util/text/WipeText.h"

namespace ks {
namespace {

// The zero-terminated text at a command value; empty for 0.
std::string TextAt(WPARAM wParam) { return wParam ? std::string(reinterpret_cast<const char*>(wParam)) : std::string(); }

// Sets the class cursor of the owner window; because a control has no window of its own, the
// change applies wherever the pointer is over the owner, and to every window of that class, until
// the next call.
void SetClassCursor(HWND window, HCURSOR cursor)
{
    SetClassLongPtrA(window, GCLP_HCURSOR, static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(cursor)));
}

// Shared by all controls. Only WM_MOUSEHOVER writes it and WM_MOUSELEAVE never clears it, so it
// keeps the id of the last hovered control.
std::int32_t g_hoverControlId = 0;

// The two bounds codes answer with the address of one rectangle shared by every control, valid
// until the next bounds request on any control. The texts and id lists a code hands out are the
// control's own (see SkinControl), or point into its record.
RECT& BoundsReply()
{
    // One rectangle for every control: a second bounds request overwrites the first answer, so a
    // caller copies the rectangle before asking again.
    static RECT bounds{0, 0, 0, 0};
    return bounds;
}

std::int32_t RectReply(const RECT& rect)
{
    // Copies the rectangle into the shared one and answers with the shared one's address as a
    // 32-bit value.
    BoundsReply() = rect;
    return PointerValue(&BoundsReply());
}

// Keeps text as the answer held (taking over its memory, so that no copy is left behind) and
// gives its address.
std::int32_t TextReply(std::string& held, std::string&& text)
{
    WipeText(held);  // the previous answer is not left behind in freed memory
    held = std::move(text);
    WipeText(text);  // a short text stays behind in the moved-from object
    // The address stays valid until the next TextReply into the same held string.
    return PointerValue(held.c_str());
}

} // namespace

// Clears only the text reply; the name and child-id replies keep their contents.
void SkinControl::WipeTextReply() { WipeText(textReply_); }

std::int32_t SkinControl::ReplyText(std::string&& text) { return TextReply(textReply_, std::move(text)); }

std::int32_t HoverControlId() { return g_hoverControlId; }

// The order matters: the phase-0 hook sees every message, the pre-filter runs only while the owner
// is registered (index 1 or more), and a message the class answers in HandleMessage reaches
// neither the phase-1 hook nor the control base.
std::int32_t SkinControl::WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::int32_t firstValue = PointerValue(first);
    const std::int32_t w = static_cast<std::int32_t>(wParam), l = static_cast<std::int32_t>(lParam);
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 0, firstValue, GetId(), static_cast<std::int32_t>(message), w, l);
    // Only a pre-filter result of exactly 1 consumes the message; it then answers 0 instead of the
    // usual 1.
    if (GetWindowIndex() >= 1 && PreFilterMessage(firstValue, message, wParam, lParam) == 1) return 0;
    if (std::optional<std::int32_t> own = HandleMessage(first, message, wParam, lParam)) return *own;
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 1, firstValue, GetId(), static_cast<std::int32_t>(message), w, l);
    return CallDispatch(first, message, wParam, lParam);
}

// With no handler set, the event answers 1, the same as an unhandled message. The handler is
// stored as a 32-bit value and is called with the owner handle and the control id.
std::int32_t SkinControl::RaiseEvent(ComponentEvent event, std::int32_t value1, std::int32_t value2)
{
    const std::int32_t handler = GetEventHandler(event);
    if (handler == 0) return 1;
    return CallEventHandler(reinterpret_cast<EventHandler>(static_cast<std::intptr_t>(handler)), PointerValue(GetHandle()), GetId(),
                            value1, value2);
}

std::int32_t SkinControl::DispatchControlMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND owner = GetHandle();
    const std::int32_t w = static_cast<std::int32_t>(wParam), l = static_cast<std::int32_t>(lParam);
    switch (message) {
    case WM_DESTROY:
        // The event is raised before the teardown, so its handler still finds the control
        // registered.
        RaiseEvent(kEventDestroyed);
        DestroyControl();
        return 1;
    case WM_MOVE: {
        // the rectangle comes only from RequestMove; an ordinary WM_MOVE carries a position, which
        // is never read as one
        const std::optional<RECT> requested = std::exchange(requestedBounds_, std::nullopt);
        // Mode 3 changes no bounds. It only tells a container of kind kKindNotifiedContainer where
        // the child sits, and only when a rectangle came with the request and the control is still
        // registered.
        if (w == 3) {
            SkinControl* container = requested && GetContainerId() >= 1 && GetControlKind(owner, GetContainerId()) == kKindNotifiedContainer
                                         ? FindControlObject(owner, GetContainerId())
                                         : nullptr;
            if (container && OwnRecord()) container->ChildPlaced(GetId(), *requested);
        } else if (requested) {
            const RECT& r = *requested;
            // Example: rect {10,20,110,80} with mode 2 gives bounds (10,20,100,60) with present 1
            // and repaint 1. Mode 1 gives present 0 and repaint 1; modes 0 and 4 give 0 and 0.
            SetControlBounds(r.left, r.top, r.right - r.left, r.bottom - r.top, w == 2 ? 1 : 0, w != 0 && w != 4 ? 1 : 0);
        } else {
            // Without a rectangle the bounds stay as they are, but the present and repaint flags
            // of the mode still apply.
            SetControlBounds(std::nullopt, std::nullopt, std::nullopt, std::nullopt, w == 2 ? 1 : 0, w != 0 && w != 4 ? 1 : 0);
        }
        return 1;
    }
    case WM_SIZE:
    // Size changes and paint requests only repaint the back buffer; nothing is presented here.
    case WM_PAINT:
        Paint(kPaintBackBufferOnly);
        return 1;
    case WM_SETFOCUS: {
        const HWND focused = GetFocus();
        const LONG_PTR substitute = SubstituteWindowProc();
        // When a real child window of the owner holds the focus, the owner's previous-procedure
        // property is set to the substitute, so that child sends its unhandled messages to
        // DefWindowProcA. The check on storedWindowProc skips this when the substitute is already
        // the stored value.
        if (storedWindowProc != substitute && focused != owner && focused && GetParent(focused) == owner)
            SetPropA(owner, kPropPreviousProc, reinterpret_cast<HANDLE>(substitute));
        // The keyboard focus then moves to the owner itself, because the control has no window to
        // take it.
        SetFocus(owner);
        SetForegroundWindow(owner);
        RaiseEvent(kEventGotFocus);
        return 1;
    }
    case WM_KILLFOCUS: {
        // Puts the stored value back only when one is stored; a zero value leaves the property as
        // it is.
        if (storedWindowProc != 0) SetPropA(owner, kPropPreviousProc, reinterpret_cast<HANDLE>(storedWindowProc));
        RaiseEvent(kEventLostFocus);
        const ControlRecord* record = OwnRecord();
        // Only these two kinds repaint and present on focus loss, so their focus look goes away.
        if (record && (record->kind == kKindRepaintOnFocusLoss || record->kind == kKindCheckBox)) Paint(kPaintAndPresent);
        return 1;
    }
    case WM_SHOWWINDOW: {
        const std::int32_t before = GetVisibleFlag();
        // The high word of lParam is 1 when an ancestor caused the change. Example: lParam
        // 0x00010001 gives a low-word flag of 1 and fromAncestor true.
        const bool fromAncestor = ((l >> 16) & 0xFFFF) == 1;
        ShowWithChildren(IsOne(w), IsOne(l & 0xFFFF), fromAncestor ? std::optional<std::int32_t>(1) : std::nullopt);
        // Compares the flag before and after, so kCtlShowChanged is sent only when the visibility
        // really flipped and the control has an id.
        if (GetId() >= 1 && (before != 0) != (GetVisibleFlag() != 0)) SendToSelf(kCtlShowChanged, w, l);
        return 1;
    }
    case WM_MOUSEHOVER:
        g_hoverControlId = GetId();
        // The control's cursor becomes the class cursor only when the control has a cursor and the
        // owner keeps no cursor of its own.
        if (ControlOwner* windowOwner = cursor ? Owner() : nullptr; windowOwner && !windowOwner->HasOwnCursor())
            SetClassCursor(owner, cursor);
        RaiseEvent(kEventMouseEnter);
        return 1;
    case WM_MOUSELEAVE:
        // Restores the window's cursor only if its property holds one; otherwise the control's
        // cursor stays as the class cursor.
        if (HANDLE windowCursor = GetPropA(owner, kPropWindowCursor))
            SetClassCursor(owner, static_cast<HCURSOR>(windowCursor));
        RaiseEvent(kEventMouseLeave);
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Key events return the handler's result, with the modifier bits as the second value.
        return RaiseEvent(kEventKeyDown, w, ModifierBits());
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return RaiseEvent(kEventKeyUp, w, ModifierBits());
    case WM_MOUSEWHEEL:
        // Forwarded only when the flag is exactly 1 and the control sits in a container; otherwise
        // the wheel is swallowed with 1.
        if (wheelToContainer == 1 && GetContainerId() >= 1)
            SendToControl(GetContainerId(), WM_MOUSEWHEEL, w, l);
        return 1;
    default:
        break;
    }
    bool handled = false;
    const std::int32_t result = DispatchCommand(first, message, wParam, lParam, handled);
    // A message that no code recognises still answers 1.
    return handled ? result : 1;
}

std::int32_t SkinControl::DispatchCommand(HWND first, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const HWND owner = GetHandle();
    const std::int32_t w = static_cast<std::int32_t>(wParam), l = static_cast<std::int32_t>(lParam);
    // Every recognised code counts as handled; only the default case clears the flag.
    handled = true;
    ControlRecord* record = OwnRecord();
    // Gives the address of the record's own string, valid until that field is set again; 0 while
    // the control is unregistered.
    auto recordText = [&](std::string ControlRecord::*field) -> std::int32_t {
        return record ? PointerValue((record->*field).c_str()) : 0;
    };
    auto setRecordText = [&](std::string ControlRecord::*field) {
        // Text at wParam 0 stores an empty string. The answer is 1 even when there is no record
        // and nothing was stored.
        if (record) record->*field = TextAt(wParam);
        return 1;
    };
    switch (static_cast<std::int32_t>(message)) {
    case kCtlSetColors: SetControlColors(w, l); return 1;
    case kCtlGetBackColor: return BackColor();
    case kCtlGetForeColor: return GetForeColor();
    case kCtlChildCreated: AddChildId(w); return 1;
    case kCtlGetBounds: return RectReply(GetBounds());
    case kCtlIsVisible: return GetVisibleFlag() != 0 ? 1 : 0;
    case kCtlChildDestroyed: RemoveChildId(w); return 1;
    case kCtlGetLocalBounds: return RectReply(GetLocalBounds());
    case kCtlPresent: PresentToParent(); return 1;
    case kCtlStopAnimations: StopAnimations(); return 1;
    case kCtlGetWidth: return ControlWidth();
    case kCtlGetHeight: return ControlHeight();
    case kCtlDestroy:
        // Runs the whole procedure with WM_DESTROY, so the hooks, the class's handling, the
        // destroyed event and DestroyControl all happen before SendDestroy.
        WindowProc(first, WM_DESTROY, 0, 0);
        SendDestroy();
        return 1;
    // Answers with the address of the vector object itself, which is refilled on each request.
    case kCtlGetChildIds: GetChildIds(childIdReply_); return PointerValue(&childIdReply_);
    case kCtlResize: MoveResizeControl(std::nullopt, std::nullopt, w, l); return 1;
    case kCtlMoveAndPresent: MoveResizeControl(w, l, std::nullopt, std::nullopt, 1); return 1;
    case kCtlHasHandle: return HasHandle();
    case kCtlSetText: {
        // the text comes at lParam, or at wParam when lParam is 0; no text changes nothing
        const WPARAM at = lParam != 0 ? static_cast<WPARAM>(lParam) : wParam;
        if (at == 0) return 0;
        // the text may be a password: neither it nor the setter's answer is left in freed memory
        std::string answer = Text(TextAt(at));
        WipeText(answer);
        return 1;
    }
    case kCtlSetBackColor: BackColor(w); return 1;
    // Only the number is given, so SetControlCursor takes its standard-cursor branch.
    case kCtlSetStandardCursor: SetControlCursor({.number = w}); return 1;
    case kCtlGetText: return ReplyText(Text());
    case kCtlSetVisible: ControlVisible(w != 0 ? 1 : 0); return 1;
    case kCtlGetName: return TextReply(nameReply_, Name());
    case kCtlSetName: Name(TextAt(wParam)); return 1;
    case kCtlSetUserValue: if (record) record->userValue = w; return 1;
    case kCtlGetUserValue: return record ? record->userValue : 0;
    case kCtlGetCursor: return PointerValue(cursor);
    case kCtlGetUserText1: return recordText(&ControlRecord::userText1);
    case kCtlSetUserText1: return setRecordText(&ControlRecord::userText1);
    case kCtlSetForeColor: ForeColor(w); return 1;
    case kCtlKindText:
        // A non-zero lParam reads the kind text; a zero lParam stores the text at wParam instead.
        if (l != 0) return PointerValue(kindText.c_str());
        kindText = TextAt(wParam);
        return 1;
    case kCtlGetUserText2: return recordText(&ControlRecord::userText2);
    case kCtlSetUserText2: return setRecordText(&ControlRecord::userText2);
    case kCtlGetUserText3: return recordText(&ControlRecord::userText3);
    case kCtlSetUserText3: return setRecordText(&ControlRecord::userText3);
    case kCtlSetTopHeight: MoveResizeControl(std::nullopt, w, std::nullopt, l); return 1;
    // wParam is the left and lParam the width; the top and height stay as they are.
    case kCtlSetLeftWidth: MoveResizeControl(w, std::nullopt, l); return 1;
    case kCtlSetHeight: MoveResizeControl(std::nullopt, std::nullopt, std::nullopt, w); return 1;
    case kCtlSetWidth: MoveResizeControl(std::nullopt, std::nullopt, w); return 1;
    case kCtlRepaint: RequestRepaint(); return 1;
    case kCtlSetLeft:
        ControlLeft(w);
        // Repaints only when lParam is positive; kCtlSetTop never repaints.
        if (l > 0) RequestRepaint();
        return 1;
    case kCtlSetTop: ControlTop(w); return 1;
    case kCtlGetVisible: return IsOne(ControlVisible());
    case kCtlGetBackColorAlt: return BackColor();
    case kCtlGetForeColorAlt: return ForeColor();
    case kCtlGetLeft: return ControlLeft();
    case kCtlGetTop: return ControlTop();
    case kCtlSetCursorFile: SetControlCursor({.file = TextAt(wParam)}); return 1;
    case kCtlGetEventHandler: return GetEventHandler(w);
    case kCtlShowDirect: {
        const std::int32_t requested = IsOne(w);
        // IsOne turns any value other than 1 (2, for example) into hide; nothing is done when the
        // visibility already matches.
        if (requested != ControlVisible()) ShowWithChildren(requested, IsOne(l));
        return 1;
    }
    case kCtlWheelToContainer: wheelToContainer = w != 0 ? 1 : 0; return 1;
    case kCtlPixelHitTest:
        // lParam 1 reads the flag; any other value stores IsOne(wParam) and answers 1.
        if (l == 1) return pixelHitTest;
        pixelHitTest = IsOne(w);
        return 1;
    case kCtlFocus: SetFocusedControlSelf(IsOne(w)); return 1;
    case kCtlGetMouseTransparent: return mouseTransparent;
    case kCtlDrawHook:
        // wParam 0 reads the hook of slot lParam. Otherwise the setter gets two flags: lParam
        // equal to 1, and first equal to 1.
        if (w == 0) return GetDrawHook(l);
        SetDrawHook(reinterpret_cast<DrawHookProc>(wParam), l == 1, PointerValue(first) == 1);
        return 1;
    case kCtlGetObject: return PointerValue(static_cast<Component*>(this));
    case kCtlGetObjectVariable:
        objectVariable_ = this;
        // The variable is reset before its address goes out, so any caller gets the control back.
        // kCtlGetObjectAlt does no reset and reads whatever the variable holds now.
        return IdentityMethod(objectVariable_);
    case kCtlGetObjectVariableAlt:
        objectVariable_ = this;
        return IdentityMethod2(objectVariable_);
    case kCtlGetObjectAlt: return DerefMethod(objectVariable_);
    case kCtlMethodThunk:
    // wParam is the method number and lParam the argument count; a null thunk answers 0.
    case kCtlMethodThunkAlt: return PointerValue(GetControlMethodThunk(w, l));
    case kCtlRelayoutX: RelayoutControl(w, std::nullopt, std::nullopt, std::nullopt, l != 0); return 1;
    case kCtlRelayoutY: RelayoutControl(std::nullopt, w, std::nullopt, std::nullopt, l != 0); return 1;
    case kCtlRelayoutWidth: RelayoutControl(std::nullopt, std::nullopt, w, std::nullopt, l != 0); return 1;
    case kCtlRelayoutHeight: RelayoutControl(std::nullopt, std::nullopt, std::nullopt, w, l != 0); return 1;
    // Here wParam is the repaint flag and lParam the notify flag of the children.
    case kCtlRelayout: RelayoutControl(std::nullopt, std::nullopt, std::nullopt, std::nullopt, w != 0, l != 0); return 1;
    case kCtlCreateMemoryDc: return PointerValue(CreateControlMemoryDc());
    case kCtlReloadFont: ReloadFont(); return 1;
    case kCtlCurrentPage: return CurrentPage();
    case kCtlClicked: ReleasedAsClick(wParam, lParam); return 1;
    case kCtlParentResized: OwnerResized(wParam, lParam); return 1;
    case kCtlParentMoved: OwnerMoved(wParam, lParam); return 1;
    case kCtlShowChanged: ShowChanged(w, l); return 1;
    case kCtlPresentAlt: PresentToParent(); return 1;
    // wParam 1 gives a fresh DC that the caller owns; any other value gives the control's own back
    // buffer.
    case kCtlGetBackBufferDc: return PointerValue(GetBackBufferDc(w == 1));
    case kCtlBlendOntoParent: return BlendOntoParent(reinterpret_cast<HDC>(wParam), l);
    case kCtlStateValue:
        // wParam 0 reads the state as 0 or 1; otherwise the state is set from lParam and the
        // control repaints.
        if (w == 0) return GetStateValue() != 0 ? 1 : 0;
        SetStateValue(l != 0 ? 1 : 0);
        RequestRepaint();
        return 1;
    case kCtlClassCursor: SetClassCursor(owner, cursor); return 1;
    default:
        // An unknown code is left to the caller, whose answer is 1.
        handled = false;
        return 1;
    }
}

} // namespace ks
