// The window procedure of every skinned window: the user message hook, a few early checks, one
// handler per message and the common tail (hook after, forwarding, default processing).
#include <windows.h>
#include <shellapi.h>

#include <utility>
#include <vector>

#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowState.h"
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

bool HostLayered(HWND host) { return host && GetPropInt(host, kPropLayered) == 1; }
bool HostFirstFrameShown(HWND host) { return host && GetPropInt(host, kPropFirstFrameShown) == 1; }

} // namespace

void* SkinWindow::SystemProcThunk() { return OwnThunks().Get<&SkinWindow::SystemWindowProc>(this); }

std::int32_t SkinWindow::SystemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    enteredBySystem_ = true;
    return WindowProc(window, message, wParam, lParam);
}

std::int32_t SkinWindow::Tail(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CallUserMessageHook(messageHook, messageHookPhase, 1, PointerValue(window), hotControlId, static_cast<std::int32_t>(message),
                        static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));
    lastMessage = static_cast<std::int32_t>(message);
    ForwardRegisteredMessage(window, message, wParam, lParam);
    return static_cast<std::int32_t>(CallPreviousProc(window, message, wParam, lParam));
}

std::int32_t SkinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the first frame of a call that came through the system counts as such: a direct call
    // made while handling it (SendToWindowProc) is the program's own.
    const bool fromSystem = std::exchange(enteredBySystem_, false);

    CallUserMessageHook(messageHook, messageHookPhase, 0, PointerValue(window), hotControlId, static_cast<std::int32_t>(message),
                        static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));

    if (IsWindowCommand(message)) {
        // Private codes carry routines, addresses and object pointers: only the program's own
        // direct calls are served. Anything that came through the queue, from another thread or
        // another process, gets the default answer.
        HWND own = windowHandle ? windowHandle : window;
        if (fromSystem) return Tail(window, message, wParam, lParam);
        if (std::optional<std::int32_t> answer = HandleWindowCommand(window, message, wParam, lParam)) return *answer;
        if (!own || !IsWindow(own)) return 0;
        return Tail(own, message, wParam, lParam);
    }

    // early checks
    if (message == WM_LBUTTONDBLCLK) {
        if ((captionButtonSet & 2) != 0 && LParamY(lParam) <= captionDblClickHeight) {
            if (wasMaximized == 0) {
                wasMaximized = 1;
                MaximizeWindow();
            } else {
                wasMaximized = 0;
                RestoreWindow();
            }
        }
    } else if (mouseRestHandler && mouseRestTimerId != 0 && message != WM_TIMER && message < 1000 &&
               lastMessage != WM_TIMER && message != WM_NCHITTEST) {
        KillTimer(window, static_cast<UINT_PTR>(mouseRestTimerId));
        mouseRestTimerId = 0;
    }

    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click on this window while a popup menu is open: the menu takes no activation, so
        // activating the clicked top-level window is what makes it lose the activation and close.
        if (PopupMenuActive() != 0) {
            SetPopupMenuActive(0);
            SetActiveWindow(reinterpret_cast<HWND>(wParam));
        }
        break;
    case WM_IME_COMPOSITION:
    case WM_SETCURSOR:
    case WM_CHAR:
    case WM_HOTKEY:
        if (message == WM_SETCURSOR) lastMessage = WM_SETCURSOR;
        if (focusedControlId > 0)
            SendToControlProc(focusedControlId, window, message, static_cast<std::int32_t>(wParam),
                              static_cast<std::int32_t>(lParam));
        break;
    case WM_CREATE:
        if (origin_ == Origin::Created && !windowHandle) {
            AttachHandle(window);
            if (onCreated) onCreated(PointerValue(window));
        }
        break;
    case WM_CLOSE: {
        if (CloseSkinWindow(window, message, wParam, lParam) == 0) return 0;
        if (previousWindowProc && className.empty())
            SetPropA(window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc));
        if (modal && !modalWindowsEnabled) EnableWindowsDisabledForModal();
        if (onClosed) onClosed(PointerValue(window));
        break;
    }
    case WM_DESTROY:
        OnDestroyMessage(window);
        break;
    case WM_NCDESTROY: {
        if (hosted && HostLayered(hostWindow)) {
            RecomposeWindow(hostWindow);
            PostMessageA(hostWindow, WM_PAINT, 0, 0);
        }
        const Origin origin = origin_;
        const WNDPROC previous = previousWindowProc;
        if (window == windowHandle) DestroySkinWindow();
        if (origin == Origin::Subclassed && previous)
            return static_cast<std::int32_t>(CallWindowProcA(previous, window, message, wParam, lParam));
        return static_cast<std::int32_t>(DefWindowProcA(window, message, wParam, lParam));
    }
    case WM_SHOWWINDOW:
        OnShowWindow(window, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        return OnPaintMessage(window, lParam);
    case WM_SETTEXT:
        // The stored title follows the window text however it was set, so the title drawn now is
        // the new one; the default procedure stores the window text in the tail.
        if (lParam) SetText(reinterpret_cast<const char*>(lParam));
        DrawTitleText(nullptr, false);
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_EXITSIZEMOVE:
        frameDragActive = 0;
        inSizeMoveLoop = 0;
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(window, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_MOVE:
        SkinWindowOnMoved(window, message, wParam, lParam);
        if (hosted && HostFirstFrameShown(hostWindow)) {
            if (HostLayered(hostWindow)) {
                RecomposeWindow(hostWindow);
                PostMessageA(hostWindow, WM_PAINT, 0, 0);
            } else {
                recomposePending = 1;
                InvalidateRect(window, nullptr, FALSE);
                RecomposeBoundChildWindows(window);
            }
        } else if (!hosted && layered == 0 && frameEnabled == 0 && GetSkinPixel(0, 0) == 0x404040) {
            FirstPaintAfterShow();
        }
        break;
    case WM_SIZE:
        OnSize(window, message, wParam, lParam);
        break;
    case WM_MOUSEMOVE: {
        if (!mouseInside) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, window, 1};
            TrackMouseEvent(&track);
        }
        const WindowRecord* record = FindWindowRecord(window);
        const std::int32_t capture = record ? record->captureControlId : 0;
        if (capture == 0) {
            hotControlId = SkinWindowHitTest(LParamX(lParam), LParamY(lParam));
            if (!capturing && !frameDragActive) OnFrameMouseMove(window, lParam);
        }
        ForwardMouseToControls(window, lParam, wParam, 1);
        if (record && capture == 0 && frameDragActive == 1 && wParam == MK_LBUTTON) OnFrameMouseDown(window, lParam);
        if (wParam == 0 && mouseRestHandler) {
            mouseRestElapsed = 0;
            if (mouseRestTimerId == 0) {
                const UINT_PTR id = reinterpret_cast<UINT_PTR>(mouseRestHandler);
                mouseRestTimerId = static_cast<std::int32_t>(SetTimer(window, id, 10, nullptr));
            }
        }
        lastMouseButtons = static_cast<std::int32_t>(wParam);
        lastMessage = WM_MOUSEMOVE;
        break;
    }
    case WM_MOUSEHOVER:
        mouseInside = 1;
        if (windowCursor && reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)) != windowCursor) {
            SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(windowCursor));
            SetCursor(windowCursor);
        }
        SkinWindowOnMouseEnter(window, message, wParam, lParam);
        break;
    case WM_MOUSELEAVE: {
        mouseInside = 0;
        frameDragActive = 0;
        const WindowRecord* record = FindWindowRecord(window);
        if (record && record->captureControlId > 0)
            SendToControlProc(record->captureControlId, window, message, static_cast<std::int32_t>(wParam),
                              static_cast<std::int32_t>(lParam));
        ClearCaptureControl(window);
        SkinWindowOnMouseLeave(window, message, wParam, lParam);
        // The system move and size loops hold the capture until the button is released; the
        // cursor leaves the window whenever a size limit stops it following.
        if (!inSizeMoveLoop) SetMouseCapture(nullptr, kArrowCursor, window);
        hotControlId = 0;
        ForwardMouseToControls(window, lParam, wParam, 1);
        break;
    }
    case WM_LBUTTONDOWN:
        hotControlId = SkinWindowHitTest(LParamX(lParam), LParamY(lParam));
        lastMessage = WM_LBUTTONDOWN;
        doubleClickPending = 0;
        if (SkinWindowOnLeftButtonDown(window, message, wParam, lParam) == 0) return 0;
        break;
    case WM_LBUTTONUP:
        if (previousWindowProc && GetPropA(window, kPropPreviousProc) != reinterpret_cast<HANDLE>(previousWindowProc))
            SetPropA(window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc));
        if (doubleClickPending != 1) {
            frameDragActive = 0;
            lastMessage = WM_LBUTTONUP;
            if (SkinWindowOnLeftButtonUp(window, message, wParam, lParam) == 0) return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        lastMessage = WM_LBUTTONDBLCLK;
        doubleClickPending = 1;
        if (SkinWindowOnDoubleClick(window, message, wParam, lParam) == 0) return 0;
        break;
    case WM_RBUTTONDOWN:
        lastMessage = WM_RBUTTONDOWN;
        if (SkinWindowOnRightButtonDown(window, message, wParam, lParam) == 0) return 0;
        break;
    case WM_RBUTTONUP:
        lastMessage = WM_RBUTTONUP;
        if (SkinWindowOnRightButtonUp(window, message, wParam, lParam) == 0) return 0;
        break;
    case WM_RBUTTONDBLCLK:
        lastMessage = WM_RBUTTONDBLCLK;
        if (SkinWindowOnRightDoubleClick(window, message, wParam, lParam) == 0) return 0;
        break;
    case WM_ACTIVATE:
        lastMessage = WM_ACTIVATE;
        if ((wParam & 0xFFFF) == 0) {
            if (focusedControlId > 0)
                SendToControlProc(focusedControlId, window, WM_KILLFOCUS, static_cast<std::int32_t>(wParam),
                                  static_cast<std::int32_t>(lParam));
            if (EventHandler h = Handler(kEventLostFocus)) CallEventHandler(h, PointerValue(window), PointerValue(window));
        } else {
            if (focusedControlId > 0) {
                SetFocus(window);
                SendToControlProc(focusedControlId, window, WM_SETFOCUS, static_cast<std::int32_t>(wParam),
                                  static_cast<std::int32_t>(lParam));
            }
            if (EventHandler h = Handler(kEventGotFocus)) CallEventHandler(h, PointerValue(window), PointerValue(window));
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        lastMessage = static_cast<std::int32_t>(message);
        SetPropInt(window, kPropSkinState, message == WM_SETFOCUS ? kWindowSkinActive : kWindowSkinInactive);
        if (message == WM_SETFOCUS && GetForegroundWindow() != window) SetForegroundWindow(window);
        if (focusedControlId > 0)
            SendToControlProc(focusedControlId, window, message, static_cast<std::int32_t>(wParam),
                              static_cast<std::int32_t>(lParam));
        if (HasFocusFrame(GetWindowIndex(window), 0)) recomposePending = 1;
        break;
    case WM_IME_CHAR:
        if (focusedControlId > 0) {
            SendToControlProc(focusedControlId, window, message, static_cast<std::int32_t>(wParam),
                              static_cast<std::int32_t>(lParam));
            lastMessage = WM_IME_CHAR;
            return 1;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        if (OnKey(window, message, wParam, lParam, down) == 0) return 0;
        break;
    }
    case WM_SYSCOMMAND:
        return OnSysCommand(window, wParam, lParam);
    case WM_QUERYOPEN:
        minimized = 0;
        maximized = wasMaximized;
        if (!hosted) {
            restoringFromMinimize = 1;
            if (const WindowRecord* record = FindWindowRecord(window))
                for (HWND bound : record->boundWindows)
                    if (IsWindowVisible(bound)) PostMessageA(bound, WM_PAINT, 0, 0);
        }
        SyncShadowWindow(window, 1);
        break;
    case WM_MOUSEWHEEL:
        ForwardWheel(window, message, wParam, lParam);
        break;
    case WM_TIMER:
        if (fadeTimerId != 0 && wParam == static_cast<WPARAM>(fadeTimerId) && window == windowHandle) {
            FadeTick();
            return 0;
        }
        if (mouseRestTimerId != 0 && wParam == static_cast<WPARAM>(mouseRestTimerId)) MouseRestTick(window);
        break;
    case WM_DROPFILES:
        OnFilesDropped(window, reinterpret_cast<HDROP>(wParam), lParam);
        lastMessage = WM_DROPFILES;
        return WM_DROPFILES;
    case WM_NCLBUTTONDOWN:
        if (!layered && maximized == 1 && HasDialogFrameStyle(window) &&
            (wParam == HTBOTTOM || wParam == HTLEFT || wParam == HTRIGHT)) {
            lastMessage = WM_NCLBUTTONDOWN;
            return 0;
        }
        break;
    case WM_ENTERSIZEMOVE:
        inSizeMoveLoop = 1;
        movedInMoveLoop = 0;
        break;
    case WM_MOVING:
        movedInMoveLoop = 1;
        break;
    case WM_CAPTURECHANGED:
        // The move loop's last WM_MOVING is followed by the position messages of the move itself,
        // so the loop is known by its WM_MOVING, not by the message handled last.
        if (lastMessage == WM_MOVING || movedInMoveLoop == 1) {
            movedInMoveLoop = 0;
            frameDragActive = 0;
            SkinWindowOnLeftButtonUp(window, message, wParam, lParam);
        }
        if (lastMessage == WM_SYSCOMMAND && frameDragActive == 1 && !IsKeyDown(VK_LBUTTON) && doubleClickPending == 0) {
            frameDragActive = 0;
            SkinWindowOnLeftButtonUp(window, message, wParam, lParam);
        }
        break;
    case WM_NULL:
        // Only the close that the library itself asked for (PostClose) turns into SC_CLOSE, once;
        // any other WM_NULL is the no-op it is everywhere else.
        if (modal == 1 && closeAllowed == 1 && closedFromModalLoop == 0) {
            closedFromModalLoop = 1;
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        break;
    default:
        break;
    }
    return Tail(window, message, wParam, lParam);
}

void SkinWindow::OnDestroyMessage(HWND window)
{
    if (EventHandler h = Handler(kEventDestroyed)) CallEventHandler(h, PointerValue(window), PointerValue(window));
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return;
    // Each step may change the list: visit it by position, looking the record up again.
    for (int id = 1; (record = FindWindowRecord(window)) && id <= record->ControlCount(); ++id) {
        ControlRecord* control = record->LiveControl(id);
        if (!control || control->containerId != 0) continue;
        SendToControlProc(id, window, WM_DESTROY, 0, 0);
        if ((record = FindWindowRecord(window)) == nullptr) return;
        if (ControlRecord* again = record->Control(id); again && again->backBufferDc) {
            DeleteMemoryDc(again->backBufferDc);
            again->backBufferDc = nullptr;
        }
    }
}

std::int32_t SkinWindow::OnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool down)
{
    if (down) keyDownSeen = 1;
    if (focusedControlId > 0) {
        if (SendToControlProc(focusedControlId, window, message, static_cast<std::int32_t>(wParam),
                              static_cast<std::int32_t>(lParam)) == 0) {
            lastMessage = static_cast<std::int32_t>(message);
            return 0;
        }
    } else if (EventHandler h = Handler(down ? kEventKeyDown : kEventKeyUp)) {
        const std::int32_t modifiers = ModifierBits();
        bool call = down;
        if (!down && keyDownSeen == 1) {
            keyDownSeen = 0;
            call = true;
        }
        if (call && CallEventHandler(h, PointerValue(window), static_cast<std::int32_t>(wParam), modifiers) == 0) {
            lastMessage = static_cast<std::int32_t>(message);
            return 0;
        }
    }
    if (!down && wParam == VK_TAB) FocusNextControl();
    return 1;
}

std::int32_t SkinWindow::OnSysCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE:
        minimized = 0;
        maximized = 1;
        ShowMaximizeFaces(true);
        SyncShadowWindow(window, 0);
        break;
    case SC_RESTORE:
        if (minimized == 0) ShowMaximizeFaces(false);
        minimized = 0;
        maximized = wasMaximized;
        SyncShadowWindow(window, 1);
        lastMessage = WM_SYSCOMMAND;
        return static_cast<std::int32_t>(CallPreviousProc(window, WM_SYSCOMMAND, wParam, lParam));
    case SC_MINIMIZE:
        wasMaximized = maximized;
        minimized = 1;
        maximized = 0;
        SyncShadowWindow(window, 0);
        break;
    case SC_CLOSE:
        // The system menu, Alt+F4 and the taskbar close nothing until the library asks (PostClose).
        if (closeAllowed == 0) {
            lastMessage = WM_SYSCOMMAND;
            return 1;
        }
        break;
    default:
        break;
    }
    return Tail(window, WM_SYSCOMMAND, wParam, lParam);
}

void SkinWindow::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (!info) return;
    if (maximized) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // The maximised window covers the work area from its origin.
        if (!layered && HasDialogFrameStyle(windowHandle))
            info->ptMaxPosition = POINT{0, 0};
        else
            info->ptMaxPosition = POINT{work.left, work.top};
        const SIZE minimum = MinimumTrackSize();
        info->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        info->ptMaxTrackSize = info->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    } else if (sizeLimitsOn == 1) {
        const SIZE minimum = MinimumTrackSize();
        info->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        info->ptMaxTrackSize = info->ptMaxSize = POINT{maxWidth, maxHeight};
    }
}

void SkinWindow::OnWindowPosChanging(HWND window, WINDOWPOS* pos)
{
    if (!pos || pos->cx <= 0 || pos->cy <= 0 || (pos->flags & SWP_NOSIZE)) return;
    bool changed = true;
    if (pos->cx == canvasWidth && pos->cy == canvasHeight) {
        grewOnLastSize = 0;
        changed = false;
    } else {
        grewOnLastSize = (pos->cx > canvasWidth || pos->cy > canvasHeight) ? 1 : 0;
    }
    if (pos->y < 0 && keepClientHeightAboveTop) {
        RECT client{};
        GetClientRect(window, &client);
        pos->cy = client.bottom - client.top;
    }
    canvasWidth = pos->cx;
    canvasHeight = pos->cy;
    const std::int32_t w = PointerValue(window);
    if (changed && IsWindowShown(window)) {
        if (onSizeChanging) onSizeChanging(w, pos->cx, pos->cy);
        if (!hosted || (GetWindowIndex(hostWindow) > 0 && GetPropInt(hostWindow, kPropHostRegistryIndex) <= 0))
            SkinWindowOnPaint(0, 0);
    } else {
        if (grewOnLastSize == 1) SkinWindowOnPaint(0, 0);
        if (onPositionChanging) onPositionChanging(w, pos->x, pos->y);
    }
}

void SkinWindow::OnWindowPosChanged(HWND window, const WINDOWPOS* pos)
{
    if (!pos) return;
    // A child's position is in its parent's coordinates; an owned top-level window's on the screen.
    RECT now{};
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)
        now = WindowRectInParent(window);
    else
        GetWindowRect(window, &now);
    const std::int32_t x = (pos->flags & SWP_NOMOVE) ? now.left : pos->x;
    const std::int32_t y = (pos->flags & SWP_NOMOVE) ? now.top : pos->y;
    const std::int32_t cx = (pos->flags & SWP_NOSIZE) ? now.right - now.left : pos->cx;
    const std::int32_t cy = (pos->flags & SWP_NOSIZE) ? now.bottom - now.top : pos->cy;
    RECT host{};
    if (hostWindow && attachedToHost == 1) {
        GetWindowRect(hostWindow, &host);
        WindowRecord* hostRecord = GetPropInt(hostWindow, kPropManaged) == 1 ? FindWindowRecord(hostWindow) : nullptr;
        if (hostRecord && attachIndex > 0 && attachIndex <= static_cast<int>(hostRecord->attachedWindows.size())) {
            AttachedWindowEntry& entry = hostRecord->attachedWindows[static_cast<std::size_t>(attachIndex - 1)];
            entry.offsetX = x - host.left;
            entry.offsetY = y - host.top;
        } else if (GetPropInt(hostWindow, kPropHostRegistryIndex) > 0 && frameDragActive == 1) {
            SendMessageA(hostWindow, 1080, static_cast<WPARAM>(((y - host.top) << 16) | ((x - host.left) & 0xFFFF)),
                         reinterpret_cast<LPARAM>(window));
        }
    }
    if (window == windowHandle) {
        ComponentLayout layout;
        layout.originX = x;
        layout.originY = y;
        layout.left = x - host.left;
        layout.top = y - host.top;
        layout.width = cx;
        layout.height = cy;
        SetLayout(layout);
    }
    if (hosted && GetPropInt(hostWindow, kPropHostRegistryIndex) > 0) recomposePending = 1;
    SyncAttachedWindows(window);
    SyncShadowWindow(window);
}

void SkinWindow::OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MeasureCaption();
    ApplyRoundRegion();
    PlaceCaptionBar(LParamX(lParam));
    SkinWindowOnResized(window, message, wParam, lParam);
    const bool shown = IsWindowVisible(window) != FALSE;
    const bool ownLayered = GetPropInt(window, kPropLayered) == 1;
    if (ownLayered && shown) {
        recomposePending = 1;
        PostMessageA(window, WM_PAINT, 0, 0);
    } else if (shown && !ownLayered && !hosted) {
        recomposePending = 1;
        if (const WindowRecord* record = FindWindowRecord(window)) {
            const std::vector<HWND> bound = record->boundWindows;  // a nested message may change the list
            for (HWND child : bound) {
                if (!IsWindow(child) || !IsWindowVisible(child)) continue;
                if (restoringFromMinimize) {
                    if (GetParent(child) == window) RefreshChildWindows(child, true);
                } else {
                    RecomposeWindow(child);
                    InvalidateRect(child, nullptr, FALSE);
                }
            }
        }
        restoringFromMinimize = 0;
        if (awaitingFirstSize) {
            awaitingFirstSize = 0;
            PostMessageA(window, WM_PAINT, 0, 0);
        }
    } else if (hosted && shown) {
        recomposePending = 1;
        if (HostLayered(hostWindow) && HostFirstFrameShown(hostWindow)) {
            RecomposeWindow(hostWindow);
            PostMessageA(hostWindow, WM_PAINT, 0, 0);
        }
    }
}

std::int32_t SkinWindow::OnEraseBackground(HWND window, HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    if (GetPropInt(window, kPropLayered) != 1 && restoringFromMinimize) {
        // restoring from the taskbar: the cached image stands in until the window repaints
        ExcludeVisibleChildren(window, dc);
        if (HDC image = GetPropDc(window, kPropComposedDc))
            BitBlt(dc, 0, 0, canvasWidth, canvasHeight, image, 0, 0, SRCCOPY);
    }
    lastMessage = WM_ERASEBKGND;
    return 1;
}

std::int32_t SkinWindow::OnPaintMessage(HWND window, LPARAM lParam)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (recomposePending) {
        if (!awaitingFirstSize) {
            if (lParam == 5)
                PaintWithFade();
            else
                PaintFirstFrame();
        }
        EndPaint(window, &paint);
        recomposePending = 0;
    } else {
        RECT client{};
        GetClientRect(window, &client);
        if (dc) {
            ExcludeVisibleChildren(window, dc);
            if (HDC image = GetPropDc(window, kPropComposedDc))
                BitBlt(dc, 0, 0, client.right, client.bottom, image, 0, 0, SRCCOPY);
        }
        EndPaint(window, &paint);
    }
    lastMessage = WM_PAINT;
    return 0;
}

void SkinWindow::OnShowWindow(HWND window, WPARAM wParam, LPARAM lParam)
{
    SyncAttachedWindows(window, 1, 1, static_cast<std::int32_t>(wParam));
    AfterFirstShow(window, wParam, lParam);
    if (wParam > 0) {
        if (HostFirstFrameShown(hostWindow)) SyncShadowWindow(window, 1);
    } else {
        SyncShadowWindow(window, 0);
    }
    if (!hosted) return;
    if (HostLayered(hostWindow)) {
        if (HostFirstFrameShown(hostWindow)) {
            RecomposeWindow(hostWindow);
            PostMessageA(hostWindow, WM_PAINT, 0, 5);
        }
    } else {
        recomposePending = 1;
        PostMessageA(window, WM_PAINT, 0, firstShowPending ? 0 : 5);
    }
}

void SkinWindow::OnFilesDropped(HWND window, HDROP drop, LPARAM lParam)
{
    if (!drop) return;
    if (onFilesDropped) {
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        RECT r{};
        GetWindowRect(window, &r);
        const WindowPoint at = CursorPosFromOrigin(r.left, r.top);
        hotControlId = SkinWindowHitTest(at.x, at.y);
        for (UINT i = 0; i < count; ++i) {
            // Each path whole, however long: the handler never sees a cut name.
            const UINT length = DragQueryFileA(drop, i, nullptr, 0);
            std::vector<char> path(length + 1, '\0');
            DragQueryFileA(drop, i, path.data(), length + 1);
            onFilesDropped(PointerValue(window), path.data(), static_cast<std::int32_t>(lParam), hotControlId);
            ProcessPendingMessages();
        }
    }
    DragFinish(drop);  // released with or without a handler
}

void SkinWindow::MouseRestTick(HWND window)
{
    mouseRestElapsed += 10;
    WindowPoint at = CursorPosInClient(window);
    if (hotControlId > 0) {
        const SkinRect r = QueryControlRect(window, hotControlId);
        at.x -= r.v1;
        at.y -= r.v2;
    }
    CallEventHandler(mouseRestHandler, PointerValue(window), hotControlId, at.x, at.y, mouseRestElapsed - 10);
}

} // namespace ks
