// The modal run of a window and the release of a window's record and state when it is destroyed.
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

bool SkinWindow::RunModalLoop()
{
    MSG msg{};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // the loop outside ends too
                return false;
            }
            // Only this window's own close request (PostClose) becomes SC_CLOSE, and only once;
            // any other WM_NULL passes as the no-op it is.
            if (msg.message == WM_NULL && msg.hwnd && msg.hwnd == windowHandle && closeAllowed == 1 &&
                closedFromModalLoop == 0) {
                closedFromModalLoop = 1;
                PostMessageA(msg.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (windowHandle) {
            WaitMessage();
        } else {
            return true;
        }
    }
}

void SkinWindow::AfterFirstShow(HWND window, WPARAM shown, LPARAM)
{
    auto boundChild = [](HWND child) {
        return GetPropInt(child, kPropBoundForeign) == 1 && GetPropA(child, kPropSelfBound) != child;
    };
    if (shown == 0) {
        for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(window, child, nullptr, nullptr))
            if (boundChild(child)) ShowWindow(child, SW_HIDE);
        SetPropA(window, kPropBackgroundDc, nullptr);
        backgroundDc_.Reset();
    } else if (hosted) {
        for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(window, child, nullptr, nullptr))
            if (boundChild(child) && GetPropInt(child, kPropHiddenByVisible) == 0) ShowWindow(child, SW_SHOWNA);
    }
    if (hosted && firstShowPending) {
        firstShowPending = 0;
        SetPropInt(windowHandle, kPropFirstFrameShown, 1);
        SkinWindowOnPaint(0, 1);
    } else {
        SkinWindowOnPaint(0, 0);
    }
    composition_.SetRecomposePending(true);
    if (GetPropInt(window, kPropLayered) == 1) PostMessageA(window, WM_PAINT, 0, 0);
}

void SkinWindow::EnableWindowsDisabledForModal()
{
    if (!modalWindowsEnabled) {
        for (HWND w : disabledForModal)
            if (IsWindow(w)) EnableWindow(w, TRUE);
        disabledForModal.clear();
        modalWindowsEnabled = 1;
    }
    if (WindowRecord* record = OwnWindowRecord()) record->modalRunning = 0;
}

namespace {

// The properties this library puts on a registered window.
const char* const kOwnProperties[] = {kPropRegistryIndex, kPropPreviousProc, kPropManaged,   kPropLayered,
                                      kPropBorderWidth,   kPropCornerSize,   kPropWindowCursor, kPropComposedDc,
                                      kPropBackgroundDc,  kPropSkinState,    kPropFirstFrameShown, kPropBoundForeign,
                                      kPropBoundHost,     kPropHiddenByVisible};

} // namespace

void SkinWindow::DestroySkinWindow()
{
    const HWND window = windowHandle;

    // timers and the DCs of the background image and the fade
    effects_.StopFade(window, true);
    if (window) RemovePropA(window, kPropFadeDc);
    fadeUnderlayDc_.Reset();
    backgroundImageDc_.Reset();
    closeAllowed = 0;
    background_.SetImageSize(0, 0);
    caption_.Frames().Clear();
    ReplaceWindowCursor(nullptr, false, false);  // a cursor the window made is freed

    // the host's attachment entry
    if (hostWindow && window) {
        if (GetPropInt(hostWindow, kPropManaged) == 1) {
            if (WindowRecord* host = FindWindowRecord(hostWindow)) {
                for (AttachedWindowEntry& entry : host->attachedWindows)
                    if (entry.window == window) {
                        entry.detached = 1;
                        break;
                    }
            }
        } else if (GetPropInt(hostWindow, kPropHostRegistryIndex) > 0) {
            SendMessageA(hostWindow, kHostWindowDetached, 0, reinterpret_cast<LPARAM>(window));
        }
    }

    if (hosted && window)
        if (WindowRecord* host = FindWindowRecord(hostWindow)) std::erase(host->boundWindows, window);

    if (window) {
        SetPropA(window, kPropBackgroundDc, nullptr);
        DeleteMemoryDc(static_cast<HDC>(GetPropA(window, kPropComposedDc)));  // the composer's cache
    }
    backgroundDc_.Reset();
    captionBackgroundDc_.Reset();

    // A modal run's disabled windows come back however the window went away.
    EnableWindowsDisabledForModal();

    if (WindowRecord* record = OwnWindowRecord()) record->modalRunning = 0;
    ReleaseWindowRecord(*this);  // controls released, record free for reuse
    if (window && IsWindow(window)) {
        RestoreWindowProc(window);
        for (const char* name : kOwnProperties) RemovePropA(window, name);
    }
    ReleaseIcons();
    ResetWindowFields();

    SkinWindowInit();
    layoutBaseBounds = RECT{};
    layoutControlIds.clear();
    ResetComponent();
    topLevel = 1;
}

void SkinWindow::ResetWindowFields()
{
    hostWindow = nullptr;
    windowHandle = nullptr;
    wasMaximized = maximized = minimized = 0;
    attachedToHost = attachIndex = 0;
    hosted = boundAsPopup = modal = 0;
    events_.ForgetWindowRoutines();
    effects_.ForgetWindowSettings();
    frame_.ForgetWindowSettings();
    input_.ForgetWindowState();
    caption_.ForgetWindowSettings();
    background_.ForgetWindowSettings();
    composition_.ForgetWindowSettings();
    border_.ForgetWindowSettings();
    firstShowPending = 0;
    restoringFromMinimize = modalWindowsEnabled = 0;
    previousWindowProc = nullptr;
    origin_ = Origin::None;
}

} // namespace ks
