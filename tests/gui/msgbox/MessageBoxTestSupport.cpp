/*
 * Finds and presses pool boxes, forwards box callbacks to functions a test sets, and runs a
 * timer-driven step script. Script::Run replaces any earlier script and arms a 10 ms thread timer.
 * Tick runs the front step and drops it once it answers true, and after 2000 ticks it fails the
 * test and closes every box. PumpUntil and CloseEveryBox serve the thread's messages so that
 * timers and callbacks can fire.
 */
#include "MessageBoxTestSupport.h"

using namespace ks;

namespace msgboxtest {

// Pool slots are numbered from 1. The non-null check keeps a null window from matching a box that
// has no window.
SkinMessageBox* BoxShowing(HWND window)
{
    MessageBoxPool& pool = GetMessageBoxPool();
    for (int i = 1; i <= pool.Count(); ++i)
        if (SkinMessageBox* box = pool.At(i); box->windowHandle && box->windowHandle == window) return box;
    return nullptr;
}

void PressThroughControl(SkinMessageBox& box, int n)
{
    ASSERT_GT(box.GetButton(n).GetId(), 0) << "button " << n << " was not created";
    SendToControlProc(box.GetButton(n).GetId(), box.windowHandle, WM_KEYUP, VK_SPACE, 0);
}

std::int32_t __stdcall Callbacks::Built(std::int32_t window)
{
    if (onBuilt) onBuilt(AsWindow(window));
    return 0;
}

std::int32_t __stdcall Callbacks::Closed(std::int32_t window)
{
    if (onClosed) onClosed(AsWindow(window));
    return 0;
}

std::vector<Script::Step> Script::steps_;

void Script::Run(std::vector<Step> steps)
{
    Stop();
    steps_ = std::move(steps);
    ticks_ = 0;
    timer_ = SetTimer(nullptr, 0, 10, &Script::Tick);
}

void Script::Stop()
{
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    steps_.clear();
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // A step that opens a modal box re-enters Tick from that box's loop, so skipping here keeps
    // one step running at a time.
    if (running_) return;
    if (steps_.empty()) {
        Stop();
        return;
    }
    if (++ticks_ > 2000) {
        ADD_FAILURE() << "the script did not finish; " << steps_.size() << " steps left";
        Stop();
        CloseEveryBox();
        return;
    }
    running_ = true;
    // The step is copied first because it may call Stop, which clears steps_ while the step is
    // still running.
    const Step step = steps_.front();
    const bool done = step();
    running_ = false;
    if (done && !steps_.empty()) steps_.erase(steps_.begin());
}

bool PumpUntil(const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    MSG msg{};
    // Unsigned subtraction keeps the 20 s limit correct when the tick count wraps.
    while (!done() && GetTickCount() - start < 20000) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
    return done();
}

void CloseEveryBox()
{
    MessageBoxPool& pool = GetMessageBoxPool();
    for (int i = 1; i <= pool.Count(); ++i) {
        const HWND open = pool.At(i)->window.GetHandle();
        if (open && IsWindow(open)) DestroyWindow(open);
    }
    testsupport::PumpMessages();
}

} // namespace msgboxtest
