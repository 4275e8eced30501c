// Custom message codes that one part of the library sends straight to a window's or a
// control's window procedure (SendToWindowProc, SendToControlProc); never posted.
#pragma once
#include <cstdint>

namespace ks {

// Served by a skinned window only on the direct path (SendToWindowProc): the same numbers arriving
// through the message queue or from another thread get the default answer.
enum WindowCommand : std::int32_t {
    kWindowFocusControl = 1160,       // wParam = control id; 1 when the focus moved
    kWindowGetBackColor = 1163,       // the background colour, -1 = none
    kWindowGetBackAlpha = 1164,
    kWindowQueryFocus = 1165,         // the answer of the window's focus query
    kWindowRecompose = 1166,          // the next paint recomposes the window image
    kWindowGetHotControl = 1184,      // the control under the mouse
    kWindowGetFocusedControl = 1186,  // returns the focused control's id, 0 when none
    kWindowSetFocusedControl = 1187,  // wParam = control id to focus, 0 = none; no focus messages
    kWindowSetHotControl = 1285,      // wParam = control id
    kWindowGetUserText = 97533,       // address of the window's user text
    kWindowSetUserText = 97534,       // wParam = address of a zero-terminated text
    kWindowHasOwnCursor = 97545,      // 1 when the window shows a cursor of its own
    kWindowRepaint = 97546,           // wParam 1: repaint flag; lParam 1: apply the stored bounds first
    kWindowFocusControlForeground = 97560,  // like 1160, and the window comes to the front
    kWindowLayoutChanged = 97571,     // re-compose the skinned image; both values 0
    kWindowDrawHook = 97574,          // wParam = hook (0 = query), lParam = mode / selector
    kWindowGetObject = 97575,         // the window object
    kWindowGetObjectVariable = 97576, // the address of the variable that holds the window object
    kWindowGetObjectAlt = 97577,      // the window object
    kWindowHotControlEarly = 97585,   // the control under the mouse, answered before any other work
    kWindowAnchorBegin = 97590,       // remember the window bounds for anchored layout
    kWindowAnchorControl = 97591,     // wParam = control id to lay out with the window size
    kWindowAnchorApply = 97592,       // wParam, lParam = the new client width and height
    kWindowSetMouseRestHandler = 97597,  // wParam = handler
    kWindowRestoreClassCursor = 97604,   // the window's own cursor becomes the class cursor again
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
