// Messages sent to a control's window procedure at points of the owner window, as the owner
// window routes them, and timer ticks delivered by hand.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/control/SkinControl.h"
#include "gui/foundation/WindowRegistry.h"

namespace controlmessages {

inline std::int32_t Send(ks::SkinControl& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ks::SendToControlProc(control.GetId(), control.GetHandle(), message, static_cast<std::int32_t>(wParam),
                                 static_cast<std::int32_t>(lParam));
}

// A mouse message at a point of the owner window.
inline std::int32_t MouseAt(ks::SkinControl& control, UINT message, int x, int y)
{
    return Send(control, message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// A press and a release, as a click on the control.
inline void Click(ks::SkinControl& control, int x = 0, int y = 0)
{
    MouseAt(control, WM_LBUTTONDOWN, x, y);
    MouseAt(control, WM_LBUTTONUP, x, y);
}

// One tick of a control timer, as the system delivers it.
inline void Tick(ks::SkinControl& control, UINT_PTR timerId) { control.OnTimer(nullptr, WM_TIMER, timerId, GetTickCount()); }

} // namespace controlmessages
