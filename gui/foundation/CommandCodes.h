// Custom message codes that one part of the library sends straight to a window's or a
// control's window procedure (SendToWindowProc, SendToControlProc); never posted.
#pragma once
#include <cstdint>

namespace ks {

enum WindowCommand : std::int32_t {
    kWindowGetFocusedControl = 1186,  // returns the focused control's id, 0 when none
    kWindowSetFocusedControl = 1187,  // wParam = control id to focus, 0 = none
    kWindowRepaint = 97546,           // both values 0
    kWindowLayoutChanged = 97571,     // re-compose the skinned image; both values 0
};

enum ControlCommand : std::int32_t {
    kControlGetBounds = 1154,         // address of {left, top, right, bottom} in window coordinates
    kControlGetLocalBounds = 1158,    // the same relative to the container
    kControlChildRegistered = 1181,
    kControlChildDestroyed = 1182,
    kControlTextChanged = 1183,
    kControlFontChanged = 1188,
    kControlRepaint = 97546,          // paint code 9
    kControlGetEventHandler = 97561,  // wParam = event index; answers its GetEventHandler
    kControlDrawHook = 97574,         // wParam = hook (0 = query), lParam = mode / selector
    kControlReloadFont = 97589,
};

// lParam mark of a WM_SHOWWINDOW that a container sends to its children.
constexpr std::int32_t kShowFromContainer = 0x10000;

} // namespace ks
