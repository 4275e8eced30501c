// The window procedure of every skinned window: the user message hook, a few early checks, one
// handler per message and the common tail (hook after, forwarding, default processing).
#include <windows.h>
#include <shellapi.h>

#include <utility>
#include <vector>

#include "gui/draw/MemoryDc.h"
#include "gui/foundation/ChildWindowClip.h"
#include "gui/window/InputState.h"
#include "gui/window/WindowQueries.h"
#include "gui/window/WindowStyles.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/Cursors.h"
#include "gui/foundation/PopupMenuActive.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/AttachedWindowSync.h"
#include "gui/window/MouseMessage.h"
#include "gui/window/SkinWindow.h"
#include "util/MessagePump.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

// True only for a non-null host whose property is exactly 1; a null host gives false in both
// helpers.
bool HostLayered(HWND host) { return host && GetPropInt(host, kPropLayered) == 1; }
bool HostFirstFrameShown(HWND host) { return host && GetPropInt(host, kPropFirstFrameShown) == 1; }

} // namespace

// The thunk's address is what the system calls; it forwards those calls to SystemWindowProc for
// this object.
void* SkinWindow::SystemProcThunk() { return OwnThunks().Get<&SkinWindow::SystemWindowProc>(this); }

std::int32_t SkinWindow::SystemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WindowProc reads and clears this flag first, so only a call that entered here counts as
    // coming from the system.
    enteredBySystem_ = true;
    return WindowProc(window, message, wParam, lParam);
}

// The common end of a message: the user hook in its after phase, the last message recorded,
// registered forwarding, then the previous procedure, whose result is the answer.
std::int32_t SkinWindow::Tail(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 1, PointerValue(window), input_.HotControl(), static_cast<std::int32_t>(message),
                        static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));
    lastMessage_ = static_cast<std::int32_t>(message);
    ForwardRegisteredMessage(window, message, wParam, lParam);
    return static_cast<std::int32_t>(CallPreviousProc(window, message, wParam, lParam));
}

std::int32_t SkinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the first frame of a call that came through the system counts as such: a direct call
    // made while handling it (SendToWindowProc) is the program's own.
    const bool fromSystem = std::exchange(enteredBySystem_, false);

    // The hook sees every message in its before phase, window commands included, before any
    // handling.
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 0, PointerValue(window), input_.HotControl(), static_cast<std::int32_t>(message),
                        static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));

    const WindowMessage m{window, message, wParam, lParam};
    // Window commands skip BeforeDispatch and the handler table altogether.
    if (IsWindowCommand(message)) return OnWindowCommandMessage(m, fromSystem);
    BeforeDispatch(m);
    // A handler that answers ends the message with that value. An empty answer goes on to Tail, so
    // default processing still runs after the handler's work.
    if (const MessageHandler handler = HandlerFor(message))
        if (const MessageAnswer answer = (this->*handler)(m)) return *answer;
    return Tail(window, message, wParam, lParam);
}

// Messages not listed go straight to Tail. Several messages share one handler, which tells them
// apart by m.message.
SkinWindow::MessageHandler SkinWindow::HandlerFor(UINT message)
{
    switch (message) {
    case WM_MOUSEACTIVATE: return &SkinWindow::OnMouseActivate;
    case WM_IME_COMPOSITION:
    case WM_SETCURSOR:
    case WM_CHAR:
    case WM_HOTKEY: return &SkinWindow::OnInputForFocusedControl;
    case WM_CREATE: return &SkinWindow::OnCreateMessage;
    case WM_CLOSE: return &SkinWindow::OnCloseMessage;
    case WM_DESTROY: return &SkinWindow::OnDestroyMessage;
    case WM_NCDESTROY: return &SkinWindow::OnNcDestroy;
    case WM_SHOWWINDOW: return &SkinWindow::OnShowWindow;
    case WM_ERASEBKGND: return &SkinWindow::OnEraseBackground;
    case WM_PAINT: return &SkinWindow::OnPaintMessage;
    case WM_SETTEXT: return &SkinWindow::OnSetText;
    case WM_GETMINMAXINFO: return &SkinWindow::OnGetMinMaxInfo;
    case WM_ENTERSIZEMOVE: return &SkinWindow::OnEnterSizeMove;
    case WM_EXITSIZEMOVE: return &SkinWindow::OnExitSizeMove;
    case WM_MOVING: return &SkinWindow::OnMoving;
    case WM_WINDOWPOSCHANGING: return &SkinWindow::OnWindowPosChanging;
    case WM_WINDOWPOSCHANGED: return &SkinWindow::OnWindowPosChanged;
    case WM_MOVE: return &SkinWindow::OnMove;
    case WM_SIZE: return &SkinWindow::OnSize;
    case WM_MOUSEMOVE: return &SkinWindow::OnMouseMove;
    case WM_MOUSEHOVER: return &SkinWindow::OnMouseHover;
    case WM_MOUSELEAVE: return &SkinWindow::OnMouseLeaveMessage;
    case WM_LBUTTONDOWN: return &SkinWindow::OnLeftButtonDownMessage;
    case WM_LBUTTONUP: return &SkinWindow::OnLeftButtonUpMessage;
    case WM_LBUTTONDBLCLK: return &SkinWindow::OnLeftDoubleClickMessage;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return &SkinWindow::OnRightButtonMessage;
    case WM_ACTIVATE: return &SkinWindow::OnActivate;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return &SkinWindow::OnFocusChange;
    case WM_IME_CHAR: return &SkinWindow::OnImeChar;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: return &SkinWindow::OnKey;
    case WM_SYSCOMMAND: return &SkinWindow::OnSysCommand;
    case WM_QUERYOPEN: return &SkinWindow::OnQueryOpen;
    case WM_MOUSEWHEEL: return &SkinWindow::OnMouseWheel;
    case WM_TIMER: return &SkinWindow::OnTimer;
    case WM_DROPFILES: return &SkinWindow::OnFilesDropped;
    case WM_NCLBUTTONDOWN: return &SkinWindow::OnNcLeftButtonDown;
    case WM_CAPTURECHANGED: return &SkinWindow::OnCaptureChanged;
    case WM_NULL: return &SkinWindow::OnNullMessage;
    default: return nullptr;
    }
}

std::int32_t SkinWindow::OnWindowCommandMessage(const WindowMessage& m, bool fromSystem)
{
    // Private codes carry routines, addresses and object pointers: only the program's own direct
    // calls are served. Anything that came through the queue, from another thread or another
    // process, gets the default answer.
    HWND own = GetHandle() ? GetHandle() : m.window;
    // Only calls made directly while no system call is being handled reach the command handler.
    if (fromSystem) return Tail(m.window, m.message, m.wParam, m.lParam);
    // A command the handler answers ends here. Otherwise the tail runs on the object's handle, or
    // 0 is returned when neither that handle nor the message's window is a live window.
    if (std::optional<std::int32_t> answer = HandleWindowCommand(m.window, m.message, m.wParam, m.lParam)) return *answer;
    if (!own || !IsWindow(own)) return 0;
    return Tail(own, m.message, m.wParam, m.lParam);
}

void SkinWindow::BeforeDispatch(const WindowMessage& m)
{
    if (m.message == WM_LBUTTONDBLCLK) {
        // a double click on the caption of a window with a maximise button maximises or restores
        if ((caption_.ButtonSet() & 2) != 0 && LParamY(m.lParam) <= caption_.DoubleClickHeight()) {
            // The remembered flag picks the action, so double clicks alternate between maximising
            // and restoring. SC_RESTORE and WM_QUERYOPEN read the same flag.
            if (!show_.RememberedMaximized()) {
                show_.SetRememberedMaximized(true);
                MaximizeWindow();
            } else {
                show_.SetRememberedMaximized(false);
                RestoreWindow();
            }
        }
    } else if (events_.OnMouseRest() && input_.MouseRestTimer() != 0 && m.message != WM_TIMER && m.message < 1000 &&
               lastMessage_ != WM_TIMER && m.message != WM_NCHITTEST) {
        // any other input ends the mouse's rest
        input_.StopMouseRest(m.window);
    }
}

SkinWindow::MessageAnswer SkinWindow::OnMouseActivate(const WindowMessage& m)
{
    // A click on this window while a popup menu is open: the menu takes no activation, so
    // activating the clicked top-level window is what makes it lose the activation and close.
    if (PopupMenuActive() != 0) {
        SetPopupMenuActive(0);
        // The wParam of WM_MOUSEACTIVATE is the top-level window of the one clicked. No answer is
        // given, so the default procedure still decides the activation.
        SetActiveWindow(reinterpret_cast<HWND>(m.wParam));
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnInputForFocusedControl(const WindowMessage& m)
{
    // Recorded before the focused control sees the message; all four messages then reach the tail
    // as well.
    if (m.message == WM_SETCURSOR) lastMessage_ = WM_SETCURSOR;
    SendToFocusedControl(m);
    return std::nullopt;
}

// Returns 1 when no control has the focus. The override lets OnActivate send WM_KILLFOCUS or
// WM_SETFOCUS while keeping the activation message's parameters, which are cut to 32 bits.
std::int32_t SkinWindow::SendToFocusedControl(const WindowMessage& m, std::optional<UINT> message)
{
    if (input_.FocusedControl() <= 0) return 1;
    return SendToControlProc(input_.FocusedControl(), m.window, message.value_or(m.message), static_cast<std::int32_t>(m.wParam),
                             static_cast<std::int32_t>(m.lParam));
}

SkinWindow::MessageAnswer SkinWindow::OnCreateMessage(const WindowMessage& m)
{
    // Only a created window that has no handle yet attaches here, on its first WM_CREATE; any
    // other WM_CREATE passes through untouched.
    if (origin_ == Origin::Created && !GetHandle()) {
        // A title the creation left out (SkinWindowCreate.cpp), stored as the window text by the
        // default procedure: nothing is drawn before the window is attached.
        const std::string title = GetText();
        if (!TitleFitsCreation(title)) DefaultProc(m.window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
        AttachHandle(m.window);
        // The creation callback runs after the attachment, so it sees a fully attached object.
        if (const WindowHandleProc created = events_.OnCreated()) created(PointerValue(m.window));
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnCloseMessage(const WindowMessage& m)
{
    // A close the skin refuses is answered 0 without the tail, so the default procedure never
    // destroys the window.
    if (CloseSkinWindow(m.window, m.message, m.wParam, m.lParam) == 0) return 0;
    if (previousWindowProc_ && className_.empty())
        SetPropA(m.window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc_));
    // Windows that the modal run disabled are enabled again before the close goes on.
    if (modalRun_.Modal() && !modalRun_.WindowsEnabled()) EnableWindowsDisabledForModal();
    events_.NotifyClosed(PointerValue(m.window));
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnNcDestroy(const WindowMessage& m)
{
    // A layered host is recomposed and repainted so that its image no longer holds this window.
    if (hosting_.Hosted() && HostLayered(hosting_.Host())) {
        RecomposeWindow(hosting_.Host());
        PostMessageA(hosting_.Host(), WM_PAINT, 0, 0);
    }
    // Origin and previous procedure are copied first because DestroySkinWindow runs in between.
    // Every path answers itself, so the tail does not run for this message.
    const Origin origin = origin_;
    const WNDPROC previous = previousWindowProc_;
    if (m.window == GetHandle()) DestroySkinWindow();
    if (origin == Origin::Subclassed && previous)
        return static_cast<std::int32_t>(CallWindowProcA(previous, m.window, m.message, m.wParam, m.lParam));
    return static_cast<std::int32_t>(DefWindowProcA(m.window, m.message, m.wParam, m.lParam));
}

SkinWindow::MessageAnswer SkinWindow::OnSetText(const WindowMessage& m)
{
    // The stored title follows the window text however it was set, so the title drawn now is the
    // new one; the default procedure stores the window text in the tail.
    if (m.lParam) SetText(reinterpret_cast<const char*>(m.lParam));
    DrawTitleText(nullptr, false);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnEnterSizeMove(const WindowMessage&)
{
    // The size-move loop flag keeps OnMouseLeaveMessage from releasing the mouse capture during a
    // system move or size.
    frame_.EnterSizeMoveLoop();
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnExitSizeMove(const WindowMessage&)
{
    frame_.ExitSizeMoveLoop();
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMoving(const WindowMessage&)
{
    // Marks a move inside the loop; OnCaptureChanged reads and clears it.
    frame_.SetMovedInLoop(true);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMove(const WindowMessage& m)
{
    SkinWindowOnMoved(m.window, m.message, m.wParam, m.lParam);
    // When the host has shown its first frame, a layered host recomposes as a whole. Otherwise
    // this window recomposes on its next paint, invalidated without erasing, and its bound child
    // windows follow.
    if (hosting_.Hosted() && HostFirstFrameShown(hosting_.Host())) {
        if (HostLayered(hosting_.Host())) {
            RecomposeWindow(hosting_.Host());
            PostMessageA(hosting_.Host(), WM_PAINT, 0, 0);
        } else {
            composition_.SetRecomposePending(true);
            InvalidateRect(m.window, nullptr, FALSE);
            RecomposeBoundChildWindows(m.window);
        }
    } else if (!hosting_.Hosted() && !composition_.Layered() && !border_.Enabled() && GetSkinPixel(0, 0) == 0x404040) {
        FirstPaintAfterShow();
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMouseMove(const WindowMessage& m)
{
    // Tracking is requested only while the mouse is not known to be inside. The hover time of 1 ms
    // brings WM_MOUSEHOVER almost at once, and that sets MouseInside, which ends further requests.
    if (!input_.MouseInside()) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m.window, 1};
        TrackMouseEvent(&track);
    }
    const WindowRecord* record = FindWindowRecord(m.window);
    const std::int32_t capture = record ? record->captureControlId : 0;
    // While a control holds the capture, hit testing and frame handling are skipped, and the hot
    // control stays as it was.
    if (capture == 0) {
        input_.SetHotControl(SkinWindowHitTest(LParamX(m.lParam), LParamY(m.lParam)));
        if (!input_.Capturing() && !frame_.DragArmed()) OnFrameMouseMove(m.window, m.lParam);
    }
    ForwardMouseToControls(m.window, m.lParam, m.wParam, 1);
    // An armed frame drag with only the left button down is handed to the frame's mouse-down
    // handling on each move.
    if (record && capture == 0 && frame_.DragArmed() && m.wParam == MK_LBUTTON) OnFrameMouseDown(m.window, m.lParam);
    if (m.wParam == 0 && events_.OnMouseRest()) {
        input_.RestartMouseRest(m.window, reinterpret_cast<UINT_PTR>(events_.OnMouseRest()));
    }
    input_.SetLastMouseButtons(static_cast<std::int32_t>(m.wParam));
    lastMessage_ = WM_MOUSEMOVE;
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMouseHover(const WindowMessage& m)
{
    input_.SetMouseInside(true);
    // The class cursor is changed, which applies to every window of the class, and the cursor is
    // set at once rather than on the next WM_SETCURSOR.
    if (input_.Cursor() && reinterpret_cast<HCURSOR>(GetClassLongPtrA(m.window, GCLP_HCURSOR)) != input_.Cursor()) {
        SetClassLongPtrA(m.window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(input_.Cursor()));
        SetCursor(input_.Cursor());
    }
    SkinWindowOnMouseEnter(m.window, m.message, m.wParam, m.lParam);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMouseLeaveMessage(const WindowMessage& m)
{
    input_.SetMouseInside(false);
    frame_.SetDragArmed(false);
    const WindowRecord* record = FindWindowRecord(m.window);
    // The capture control hears of the leave before the capture is cleared.
    if (record && record->captureControlId > 0)
        SendToControlProc(record->captureControlId, m.window, m.message, static_cast<std::int32_t>(m.wParam),
                          static_cast<std::int32_t>(m.lParam));
    ClearCaptureControl(m.window);
    SkinWindowOnMouseLeave(m.window, m.message, m.wParam, m.lParam);
    // The system move and size loops hold the capture until the button is released; the cursor
    // leaves the window whenever a size limit stops it following.
    if (!frame_.InSizeMoveLoop()) SetMouseCapture(nullptr, kArrowCursor, m.window);
    input_.SetHotControl(0);
    // Forwarded after the hot control is reset, so no control is hot while the controls handle the
    // leave.
    ForwardMouseToControls(m.window, m.lParam, m.wParam, 1);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnLeftButtonDownMessage(const WindowMessage& m)
{
    input_.SetHotControl(SkinWindowHitTest(LParamX(m.lParam), LParamY(m.lParam)));
    lastMessage_ = WM_LBUTTONDOWN;
    // A new press clears the double-click mark, so the release that follows is handled again.
    input_.SetDoubleClickPending(false);
    // A handler result of 0 answers 0 and skips the default procedure; any other result continues
    // to the tail.
    if (SkinWindowOnLeftButtonDown(m.window, m.message, m.wParam, m.lParam) == 0) return 0;
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnLeftButtonUpMessage(const WindowMessage& m)
{
    // The stored previous-procedure property is put back whenever something has changed it.
    if (previousWindowProc_ && GetPropA(m.window, kPropPreviousProc) != reinterpret_cast<HANDLE>(previousWindowProc_))
        SetPropA(m.window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc_));
    // The release that follows a double click is not handed to the skin's button-up handling, but
    // it still reaches the tail.
    if (input_.DoubleClickPending() != 1) {
        frame_.SetDragArmed(false);
        lastMessage_ = WM_LBUTTONUP;
        if (SkinWindowOnLeftButtonUp(m.window, m.message, m.wParam, m.lParam) == 0) return 0;
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnLeftDoubleClickMessage(const WindowMessage& m)
{
    lastMessage_ = WM_LBUTTONDBLCLK;
    // This mark makes the next button-up skip the skin's handling; the next button-down clears it.
    input_.SetDoubleClickPending(true);
    if (SkinWindowOnDoubleClick(m.window, m.message, m.wParam, m.lParam) == 0) return 0;
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnRightButtonMessage(const WindowMessage& m)
{
    lastMessage_ = static_cast<std::int32_t>(m.message);
    // A result of 0 from the right-button handler ends the message with 0; any other result goes
    // on to the tail.
    std::int32_t result = 1;
    if (m.message == WM_RBUTTONDOWN)
        result = SkinWindowOnRightButtonDown(m.window, m.message, m.wParam, m.lParam);
    else if (m.message == WM_RBUTTONUP)
        result = SkinWindowOnRightButtonUp(m.window, m.message, m.wParam, m.lParam);
    else
        result = SkinWindowOnRightDoubleClick(m.window, m.message, m.wParam, m.lParam);
    if (result == 0) return 0;
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnActivate(const WindowMessage& m)
{
    lastMessage_ = WM_ACTIVATE;
    const std::int32_t window = PointerValue(m.window);
    // A low word of 0 means deactivation: the focused control is told that it lost the focus, and
    // the lost-focus handler runs.
    if ((m.wParam & 0xFFFF) == 0) {
        SendToFocusedControl(m, WM_KILLFOCUS);
        if (EventHandler h = Handler(kEventLostFocus)) CallEventHandler(h, window, window);
    } else {
        // On activation the window takes the keyboard focus only when a control has it, and that
        // control then gets WM_SETFOCUS.
        if (input_.FocusedControl() > 0) {
            SetFocus(m.window);
            SendToFocusedControl(m, WM_SETFOCUS);
        }
        if (EventHandler h = Handler(kEventGotFocus)) CallEventHandler(h, window, window);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnFocusChange(const WindowMessage& m)
{
    lastMessage_ = static_cast<std::int32_t>(m.message);
    // The skin state follows the focus. Gaining the focus also brings the window to the
    // foreground, and a window with a focus frame recomposes on its next paint.
    SetPropInt(m.window, kPropSkinState, m.message == WM_SETFOCUS ? kWindowSkinActive : kWindowSkinInactive);
    if (m.message == WM_SETFOCUS && GetForegroundWindow() != m.window) SetForegroundWindow(m.window);
    SendToFocusedControl(m);
    if (HasFocusFrame(GetWindowIndex(m.window), 0)) composition_.SetRecomposePending(true);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnImeChar(const WindowMessage& m)
{
    // Without a focused control the message goes to the tail. With one, the answer 1 skips the
    // default procedure, which would otherwise turn it into WM_CHAR messages.
    if (input_.FocusedControl() <= 0) return std::nullopt;
    SendToFocusedControl(m);
    lastMessage_ = WM_IME_CHAR;
    return 1;
}

SkinWindow::MessageAnswer SkinWindow::OnQueryOpen(const WindowMessage& m)
{
    // Restoring from minimised brings back the maximised state remembered at SC_MINIMIZE. The
    // empty answer lets the default procedure allow the restore.
    show_.SetMinimized(false);
    show_.SetMaximized(show_.RememberedMaximized());
    if (!hosting_.Hosted()) {
        // WM_ERASEBKGND and WM_SIZE read this flag; WM_SIZE clears it on the first size of the
        // restore.
        show_.SetRestoringFromMinimize(true);
        if (const WindowRecord* record = FindWindowRecord(m.window))
            for (HWND bound : record->boundWindows)
                if (IsWindowVisible(bound)) PostMessageA(bound, WM_PAINT, 0, 0);
    }
    SyncShadowWindow(m.window, 1);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnMouseWheel(const WindowMessage& m)
{
    ForwardWheel(m.window, m.message, m.wParam, m.lParam);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnTimer(const WindowMessage& m)
{
    // Only this object's own window's fade timer is answered 0 without the tail. A mouse-rest tick
    // still goes to the tail.
    if (effects_.IsFadeTimer(m.wParam) && m.window == GetHandle()) {
        FadeTick();
        return 0;
    }
    if (input_.IsMouseRestTimer(m.wParam)) MouseRestTick(m.window);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnNcLeftButtonDown(const WindowMessage& m)
{
    // a maximised dialog-framed window is not sized from its edges
    if (!composition_.Layered() && show_.Maximized() && HasDialogFrameStyle(m.window) &&
        (m.wParam == HTBOTTOM || m.wParam == HTLEFT || m.wParam == HTRIGHT)) {
        lastMessage_ = WM_NCLBUTTONDOWN;
        return 0;
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnCaptureChanged(const WindowMessage& m)
{
    // The move loop's last WM_MOVING is followed by the position messages of the move itself, so
    // the loop is known by its WM_MOVING, not by the message handled last.
    if (lastMessage_ == WM_MOVING || frame_.MovedInLoop()) {
        frame_.SetMovedInLoop(false);
        frame_.SetDragArmed(false);
        SkinWindowOnLeftButtonUp(m.window, m.message, m.wParam, m.lParam);
    }
    // The second case counts as a release: a drag still armed after a system command, with the
    // left button already up and no double click pending.
    if (lastMessage_ == WM_SYSCOMMAND && frame_.DragArmed() && !IsKeyDown(VK_LBUTTON) && !input_.DoubleClickPending()) {
        frame_.SetDragArmed(false);
        SkinWindowOnLeftButtonUp(m.window, m.message, m.wParam, m.lParam);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnNullMessage(const WindowMessage& m)
{
    // Only the close that the library itself asked for (PostClose) turns into SC_CLOSE, once; any
    // other WM_NULL is the no-op it is everywhere else.
    if (modalRun_.Modal() && closeAllowed_ && !modalRun_.ClosedFromLoop()) {
        modalRun_.SetClosedFromLoop(true);
        PostMessageA(m.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnDestroyMessage(const WindowMessage& m)
{
    const HWND window = m.window;
    // The destroyed handler runs before any control is torn down.
    if (EventHandler h = Handler(kEventDestroyed)) CallEventHandler(h, PointerValue(window), PointerValue(window));
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return std::nullopt;
    // Each step may change the list: visit it by position, looking the record up again.
    for (int id = 1; (record = FindWindowRecord(window)) && id <= record->ControlCount(); ++id) {
        ControlRecord* control = record->LiveControl(id);
        // Only top-level controls are sent WM_DESTROY here.
        if (!control || control->ContainerId() != 0) continue;
        SendToControlProc(id, window, WM_DESTROY, 0, 0);
        if ((record = FindWindowRecord(window)) == nullptr) return std::nullopt;
        // The control is looked up again because the send may have changed the list; its back
        // buffer is freed after it has handled its own destruction.
        if (ControlRecord* again = record->Control(id)) again->backBufferDc.Reset();
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnKey(const WindowMessage& m)
{
    const HWND window = m.window;
    const UINT message = m.message;
    const WPARAM wParam = m.wParam;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    // Every key-down is noted, whether or not a control or handler takes it.
    if (down) input_.SetKeyDownSeen(true);
    if (input_.FocusedControl() > 0) {
        // The focused control sees keys first; its answer 0 ends the message, and no window
        // handler runs then.
        if (SendToFocusedControl(m) == 0) {
            lastMessage_ = static_cast<std::int32_t>(message);
            return 0;
        }
    } else if (EventHandler h = Handler(down ? kEventKeyDown : kEventKeyUp)) {
        const std::int32_t modifiers = ModifierBits();
        bool call = down;
        // A key-up reaches the handler only when a key-down was seen since the last key-up. The
        // mark is cleared here, so one up is reported per run of downs.
        if (!down && input_.KeyDownSeen()) {
            input_.SetKeyDownSeen(false);
            call = true;
        }
        if (call && CallEventHandler(h, PointerValue(window), static_cast<std::int32_t>(wParam), modifiers) == 0) {
            lastMessage_ = static_cast<std::int32_t>(message);
            return 0;
        }
    }
    // Releasing Tab moves the focus on, unless a control or handler answered 0 above.
    if (!down && wParam == VK_TAB) FocusNextControl();
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnSysCommand(const WindowMessage& m)
{
    const HWND window = m.window;
    const WPARAM wParam = m.wParam;
    const LPARAM lParam = m.lParam;
    // The low four bits of the command code are masked off before the match.
    switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE:
        show_.SetMinimized(false);
        show_.SetMaximized(true);
        ShowMaximizeFaces(true);
        SyncShadowWindow(window, 0);
        break;
    case SC_RESTORE:
        if (!show_.Minimized()) ShowMaximizeFaces(false);
        show_.SetMinimized(false);
        show_.SetMaximized(show_.RememberedMaximized());
        SyncShadowWindow(window, 1);
        lastMessage_ = WM_SYSCOMMAND;
        // A restore goes straight to the previous procedure, skipping the tail, so neither the
        // after hook nor forwarding runs for it.
        return static_cast<std::int32_t>(CallPreviousProc(window, WM_SYSCOMMAND, wParam, lParam));
    case SC_MINIMIZE:
        show_.SetRememberedMaximized(show_.Maximized());
        show_.SetMinimized(true);
        show_.SetMaximized(false);
        SyncShadowWindow(window, 0);
        break;
    case SC_CLOSE:
        // The system menu, Alt+F4 and the taskbar close nothing until the library asks (PostClose).
        if (closeAllowed_ == 0) {
            lastMessage_ = WM_SYSCOMMAND;
            return 1;
        }
        // A modal window's own close, turned into SC_CLOSE once by its loop, may come round while
        // a modal window opened since keeps it disabled. The default procedure ignores SC_CLOSE
        // for a disabled window, and the close would be lost with the window left open for good:
        // it is handed on as the default procedure hands on an enabled window's.
        if (modalRun_.Modal() && modalRun_.ClosedFromLoop() && !IsWindowEnabled(window)) {
            lastMessage_ = WM_SYSCOMMAND;
            SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return Tail(window, WM_SYSCOMMAND, wParam, lParam);
}

SkinWindow::MessageAnswer SkinWindow::OnGetMinMaxInfo(const WindowMessage& m)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
    if (!info) return std::nullopt;
    // When maximised, the window fills the work area: a work area of 0,0 to 1920,1040 gives a
    // maximum and maximum track size of 1920 x 1040, while the minimum track size comes from the
    // frame limits.
    if (show_.Maximized()) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // The maximised window covers the work area from its origin.
        if (!composition_.Layered() && HasDialogFrameStyle(GetHandle()))
            info->ptMaxPosition = POINT{0, 0};
        else
            info->ptMaxPosition = POINT{work.left, work.top};
        const SIZE minimum = frame_.Limits().MinimumTrackSize();
        info->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        info->ptMaxTrackSize = info->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    } else {
        frame_.Limits().FillTrackSizes(*info);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnWindowPosChanging(const WindowMessage& m)
{
    const HWND window = m.window;
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.lParam);
    // Only real size changes are handled; moves without a size and empty sizes pass through
    // untouched.
    if (!pos || pos->cx <= 0 || pos->cy <= 0 || (pos->flags & SWP_NOSIZE)) return std::nullopt;
    bool changed = true;
    if (pos->cx == composition_.CanvasWidth() && pos->cy == composition_.CanvasHeight()) {
        composition_.SetGrewOnLastSize(false);
        changed = false;
    } else {
        composition_.SetGrewOnLastSize(pos->cx > composition_.CanvasWidth() || pos->cy > composition_.CanvasHeight());
    }
    // A window placed above the top of the screen with this option keeps the client height instead
    // of the height asked for.
    if (pos->y < 0 && frame_.KeepAboveTop()) {
        RECT client{};
        GetClientRect(window, &client);
        pos->cy = client.bottom - client.top;
    }
    // The canvas size recorded here is what PaintSize and the compositions use from now on.
    composition_.SetCanvasSize(pos->cx, pos->cy);
    const std::int32_t w = PointerValue(window);
    // A visible window whose size changed runs the sizing callback and repaints its background,
    // unless it is hosted by a host with a window index whose registry index is positive.
    if (changed && IsWindowVisible(window)) {
        if (const WindowValuesProc sizing = events_.OnSizeChanging()) sizing(w, pos->cx, pos->cy);
        if (!hosting_.Hosted() || (GetWindowIndex(hosting_.Host()) > 0 && GetPropInt(hosting_.Host(), kPropHostRegistryIndex) <= 0))
            SkinWindowOnPaint(0, 0);
    } else {
        // Otherwise the background is repainted only when the canvas grew, and the position
        // callback runs.
        if (composition_.GrewOnLastSize()) SkinWindowOnPaint(0, 0);
        if (const WindowValuesProc moving = events_.OnPositionChanging()) moving(w, pos->x, pos->y);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnWindowPosChanged(const WindowMessage& m)
{
    const HWND window = m.window;
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
    if (!pos) return std::nullopt;
    // A child's position is in its parent's coordinates; an owned top-level window's on the screen.
    RECT now{};
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)
        now = WindowRectInParent(window);
    else
        GetWindowRect(window, &now);
    // Parts the flags leave unchanged are taken from the current rectangle.
    const std::int32_t x = (pos->flags & SWP_NOMOVE) ? now.left : pos->x;
    const std::int32_t y = (pos->flags & SWP_NOMOVE) ? now.top : pos->y;
    const std::int32_t cx = (pos->flags & SWP_NOSIZE) ? now.right - now.left : pos->cx;
    const std::int32_t cy = (pos->flags & SWP_NOSIZE) ? now.bottom - now.top : pos->cy;
    RECT host{};
    if (hosting_.Host() && hosting_.AttachedToHost()) {
        GetWindowRect(hosting_.Host(), &host);
        WindowRecord* hostRecord = GetPropInt(hosting_.Host(), kPropManaged) == 1 ? FindWindowRecord(hosting_.Host()) : nullptr;
        // The attach index counts from 1, and the stored offsets are relative to the host's window
        // rectangle.
        if (hostRecord && hosting_.AttachIndex() > 0 && hosting_.AttachIndex() <= static_cast<int>(hostRecord->attachedWindows.size())) {
            AttachedWindowEntry& entry = hostRecord->attachedWindows[static_cast<std::size_t>(hosting_.AttachIndex() - 1)];
            entry.offsetX = x - host.left;
            entry.offsetY = y - host.top;
        } else if (GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0 && frame_.DragArmed()) {
            // The offset is packed with y in the high 16 bits and x in the low 16: an offset of
            // 20,10 gives 0x000A0014.
            SendMessageA(hosting_.Host(), 1080, static_cast<WPARAM>(((y - host.top) << 16) | ((x - host.left) & 0xFFFF)),
                         reinterpret_cast<LPARAM>(window));
        }
    }
    // Without an attached host the host rectangle stays zero, so left and top equal x and y.
    if (window == GetHandle()) {
        ComponentLayout layout;
        layout.originX = x;
        layout.originY = y;
        layout.left = x - host.left;
        layout.top = y - host.top;
        layout.width = cx;
        layout.height = cy;
        SetLayout(layout);
    }
    if (hosting_.Hosted() && GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0) composition_.SetRecomposePending(true);
    SyncAttachedWindows(window);
    SyncShadowWindow(window);
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnSize(const WindowMessage& m)
{
    const HWND window = m.window;
    const LPARAM lParam = m.lParam;
    MeasureCaption();
    ApplyRoundRegion();
    // The caption bar is placed from the new client width in the low word of lParam.
    PlaceCaptionBar(LParamX(lParam));
    SkinWindowOnResized(window, m.message, m.wParam, lParam);
    const bool shown = IsWindowVisible(window) != FALSE;
    const bool ownLayered = GetPropInt(window, kPropLayered) == 1;
    if (ownLayered && shown) {
        composition_.SetRecomposePending(true);
        PostMessageA(window, WM_PAINT, 0, 0);
    } else if (shown && !ownLayered && !hosting_.Hosted()) {
        composition_.SetRecomposePending(true);
        if (const WindowRecord* record = FindWindowRecord(window)) {
            // The bound windows are visited from a copy of the list.
            const std::vector<HWND> bound = record->boundWindows;  // a nested message may change the list
            for (HWND child : bound) {
                if (!IsWindow(child) || !IsWindowVisible(child)) continue;
                // After a restore from minimised, only direct children are refreshed; otherwise
                // each bound window is recomposed and invalidated without erasing.
                if (show_.RestoringFromMinimize()) {
                    if (GetParent(child) == window) RefreshChildWindows(child, true);
                } else {
                    RecomposeWindow(child);
                    InvalidateRect(child, nullptr, FALSE);
                }
            }
        }
        show_.SetRestoringFromMinimize(false);
        // OnPaintMessage composes nothing while the first size is awaited; that first size posts
        // the paint that composes.
        if (show_.AwaitingFirstSize()) {
            show_.SetAwaitingFirstSize(false);
            PostMessageA(window, WM_PAINT, 0, 0);
        }
    } else if (hosting_.Hosted() && shown) {
        composition_.SetRecomposePending(true);
        if (HostLayered(hosting_.Host()) && HostFirstFrameShown(hosting_.Host())) {
            RecomposeWindow(hosting_.Host());
            PostMessageA(hosting_.Host(), WM_PAINT, 0, 0);
        }
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnEraseBackground(const WindowMessage& m)
{
    const HWND window = m.window;
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    SetBkMode(dc, TRANSPARENT);
    // A window that is not layered, being restored from minimised, shows the cached image until it
    // repaints.
    if (GetPropInt(window, kPropLayered) != 1 && show_.RestoringFromMinimize()) {
        // restoring from the taskbar: the cached image stands in until the window repaints
        ExcludeVisibleChildren(window, dc);
        if (HDC image = GetPropDc(window, kPropComposedDc))
            BitBlt(dc, 0, 0, composition_.CanvasWidth(), composition_.CanvasHeight(), image, 0, 0, SRCCOPY);
    }
    lastMessage_ = WM_ERASEBKGND;
    // The answer 1 reports the background as erased, so the default procedure never fills it with
    // the class brush.
    return 1;
}

SkinWindow::MessageAnswer SkinWindow::OnPaintMessage(const WindowMessage& m)
{
    const HWND window = m.window;
    const LPARAM lParam = m.lParam;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (composition_.RecomposePending()) {
        if (!show_.AwaitingFirstSize()) {
            // Posted paints carry lParam 5 for the fade path, as OnShowWindow and other handlers
            // post them; any other value composes the first frame. The pending flag is cleared
            // even when composing was skipped.
            if (lParam == 5)
                PaintWithFade();
            else
                PaintFirstFrame();
        }
        EndPaint(window, &paint);
        composition_.SetRecomposePending(false);
    } else {
        // With nothing to recompose, the cached image is blitted to the paint DC, around visible
        // children.
        RECT client{};
        GetClientRect(window, &client);
        if (dc) {
            ExcludeVisibleChildren(window, dc);
            if (HDC image = GetPropDc(window, kPropComposedDc))
                BitBlt(dc, 0, 0, client.right, client.bottom, image, 0, 0, SRCCOPY);
        }
        EndPaint(window, &paint);
    }
    lastMessage_ = WM_PAINT;
    // The paint is always answered 0, so the tail does not run for WM_PAINT.
    return 0;
}

SkinWindow::MessageAnswer SkinWindow::OnShowWindow(const WindowMessage& m)
{
    const HWND window = m.window;
    const WPARAM wParam = m.wParam;
    SyncAttachedWindows(window, 1, 1, static_cast<std::int32_t>(wParam));
    AfterFirstShow(window, wParam, m.lParam);
    if (wParam > 0) {
        // The shadow is shown only when the host has shown its first frame, which is never the
        // case without a host.
        if (HostFirstFrameShown(hosting_.Host())) SyncShadowWindow(window, 1);
    } else {
        SyncShadowWindow(window, 0);
    }
    if (!hosting_.Hosted()) return std::nullopt;
    if (HostLayered(hosting_.Host())) {
        if (HostFirstFrameShown(hosting_.Host())) {
            RecomposeWindow(hosting_.Host());
            PostMessageA(hosting_.Host(), WM_PAINT, 0, 5);
        }
    } else {
        composition_.SetRecomposePending(true);
        // A window still waiting for its first show is painted without the fade path; later shows
        // post lParam 5 for it.
        PostMessageA(window, WM_PAINT, 0, show_.FirstShowPending() ? 0 : 5);
    }
    return std::nullopt;
}

SkinWindow::MessageAnswer SkinWindow::OnFilesDropped(const WindowMessage& m)
{
    lastMessage_ = WM_DROPFILES;
    DropFiles(m.window, reinterpret_cast<HDROP>(m.wParam), m.lParam);
    // The answer is the message's own value.
    return WM_DROPFILES;
}

void SkinWindow::DropFiles(HWND window, HDROP drop, LPARAM lParam)
{
    if (!drop) return;
    if (const FilesDroppedProc dropped = events_.OnFilesDropped()) {
        // The index 0xFFFFFFFF asks for the number of files rather than a name.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        RECT r{};
        GetWindowRect(window, &r);
        const WindowPoint at = CursorPosFromOrigin(r.left, r.top);
        // The hot control is taken once, from the cursor relative to the window's origin, for
        // every file of the drop.
        input_.SetHotControl(SkinWindowHitTest(at.x, at.y));
        for (UINT i = 0; i < count; ++i) {
            // Each path whole, however long: the handler never sees a cut name.
            const UINT length = DragQueryFileA(drop, i, nullptr, 0);
            std::vector<char> path(length + 1, '\0');
            DragQueryFileA(drop, i, path.data(), length + 1);
            dropped(PointerValue(window), path.data(), static_cast<std::int32_t>(lParam), input_.HotControl());
            // Pending messages are handled after each file, so the window keeps answering while a
            // handler works.
            ProcessPendingMessages();
        }
    }
    DragFinish(drop);  // released with or without a handler
}

void SkinWindow::MouseRestTick(HWND window)
{
    const std::int32_t rested = input_.MouseRestTick();
    WindowPoint at = CursorPosInClient(window);
    if (input_.HotControl() > 0) {
        const SkinRect r = QueryControlRect(window, input_.HotControl());
        at.x -= r.v1;
        at.y -= r.v2;
    }
    // The handler gets the window, the hot control, the cursor position and the count returned by
    // the tick above.
    CallEventHandler(events_.OnMouseRest(), PointerValue(window), input_.HotControl(), at.x, at.y, rested);
}

} // namespace ks
