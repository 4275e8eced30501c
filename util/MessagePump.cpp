/*
 * Dispatches the calling thread's waiting messages and keeps a WM_QUIT met inside nested waits:
 * each NestedMessageWait counts itself in thread-local state, and the outermost one's destructor
 * posts the held quit code again.
 */
#include "util/MessagePump.h"

#include <windows.h>

namespace ks {

namespace {
thread_local int t_waitDepth = 0;
thread_local bool t_quitHeld = false;
thread_local int t_quitCode = 0;
} // namespace

void ProcessPendingMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            if (t_waitDepth > 0) {
                t_quitHeld = true;
                t_quitCode = static_cast<int>(msg.wParam);
            } else {
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            // Messages behind the WM_QUIT stay queued for whoever dispatches next.
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

NestedMessageWait::NestedMessageWait()
{
    ++t_waitDepth;
}

NestedMessageWait::~NestedMessageWait()
{
    if (--t_waitDepth == 0 && t_quitHeld) {
        t_quitHeld = false;
        PostQuitMessage(t_quitCode);
    }
}

bool QuitHeldForOuterLoop()
{
    return t_quitHeld;
}

} // namespace ks
