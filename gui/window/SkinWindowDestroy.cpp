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
            if (msg.message == WM_NULL && msg.hwnd && msg.hwnd == GetHandle() && closeAllowed_ &&
                !modalRun_.ClosedFromLoop()) {
                modalRun_.SetClosedFromLoop(true);
                PostMessageA(msg.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (GetHandle()) {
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
    } else if (hosting_.Hosted()) {
        for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(window, child, nullptr, nullptr))
            if (boundChild(child) && GetPropInt(child, kPropHiddenByVisible) == 0) ShowWindow(child, SW_SHOWNA);
    }
    if (hosting_.Hosted() && show_.FirstShowPending()) {
        show_.SetFirstShowPending(false);
        SetPropInt(GetHandle(), kPropFirstFrameShown, 1);
        SkinWindowOnPaint(0, 1);
    } else {
        SkinWindowOnPaint(0, 0);
    }
    composition_.SetRecomposePending(true);
    if (GetPropInt(window, kPropLayered) == 1) PostMessageA(window, WM_PAINT, 0, 0);
}

void SkinWindow::EnableWindowsDisabledForModal()
{
    if (!modalRun_.WindowsEnabled()) {
        for (HWND w : modalRun_.DisabledWindows())
            if (IsWindow(w)) EnableWindow(w, TRUE);
        modalRun_.DisabledWindows().clear();
        modalRun_.SetWindowsEnabled(true);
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
    const HWND window = GetHandle();

    // timers and the DCs of the background image and the fade
    effects_.StopFade(window, true);
    if (window) RemovePropA(window, kPropFadeDc);
    fadeUnderlayDc_.Reset();
    backgroundImageDc_.Reset();
    closeAllowed_ = false;
    background_.SetImageSize(0, 0);
    caption_.Frames().Clear();
    ReplaceWindowCursor(nullptr, false, false);  // a cursor the window made is freed

    // the host's attachment entry
    if (hosting_.Host() && window) {
        if (GetPropInt(hosting_.Host(), kPropManaged) == 1) {
            if (WindowRecord* host = FindWindowRecord(hosting_.Host())) {
                for (AttachedWindowEntry& entry : host->attachedWindows)
                    if (entry.window == window) {
                        entry.detached = 1;
                        break;
                    }
            }
        } else if (GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0) {
            SendMessageA(hosting_.Host(), kHostWindowDetached, 0, reinterpret_cast<LPARAM>(window));
        }
    }

    if (hosting_.Hosted() && window)
        if (WindowRecord* host = FindWindowRecord(hosting_.Host())) std::erase(host->boundWindows, window);

    if (window) SetPropA(window, kPropBackgroundDc, nullptr);  // the composed image goes with the record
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
    layoutBaseBounds_ = RECT{};
    layoutControlIds_.clear();
    ResetComponent();
    SetTopLevel(1);
}

void SkinWindow::ResetWindowFields()
{
    SetHandle(nullptr);
    hosting_.Forget();
    show_.Forget();
    modalRun_.SetModal(false);
    modalRun_.SetWindowsEnabled(false);
    events_.ForgetWindowRoutines();
    effects_.ForgetWindowSettings();
    frame_.ForgetWindowSettings();
    input_.ForgetWindowState();
    caption_.ForgetWindowSettings();
    background_.ForgetWindowSettings();
    composition_.ForgetWindowSettings();
    border_.ForgetWindowSettings();
    previousWindowProc_ = nullptr;
    origin_ = Origin::None;
}

} // namespace ks
