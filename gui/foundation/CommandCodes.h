// The numbered window commands and control codes of the library's outside interface: a program
// sends them straight to a skinned window's or a control's window procedure (SendToWindowProc,
// SendToControlProc); never posted. The library itself calls the methods behind them: only the
// adapters (SkinWindow::HandleWindowCommand, the control base's dispatch) read these numbers.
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
    kWindowGetUserText = 97533,       // address of a copy of the window's user text (valid until the next request)
    kWindowSetUserText = 97534,       // wParam = address of a zero-terminated text
    kWindowHasOwnCursor = 97545,      // 1 when the window shows a cursor of its own
    kWindowRepaint = 97546,           // wParam 1: repaint flag; lParam 1: apply the stored bounds first
    kWindowFocusControlForeground = 97560,  // like kWindowFocusControl, and the window comes to the front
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

// Served by the control base (DispatchControlMessage) on the direct path (SendToControlProc).
// "text at wParam" means wParam carries the address of a zero-terminated code-page-936 text.
enum ControlCode : std::int32_t {
    kCtlSetColors = 1150,            // wParam back colour, lParam fore colour; no repaint
    kCtlGetBackColor = 1151,
    kCtlGetForeColor = 1152,
    kCtlChildCreated = 1153,         // wParam = the new child's id
    kCtlGetBounds = 1154,            // address of the bounds in window coordinates
    kCtlIsVisible = 1155,
    kCtlClicked = 1156,              // notice; served by the control classes that want it
    kCtlChildDestroyed = 1157,       // wParam = the child's id
    kCtlGetLocalBounds = 1158,       // address of the bounds relative to the container
    kCtlParentResized = 1159,        // notice: the window was resized (WM_SIZE values)
    kCtlParentMoved = 1161,          // notice: the window was moved (WM_MOVE values)
    kCtlPresent = 1162,
    kCtlChildRegistered = 1181,      // notice to a kind-27 container
    kCtlChildGone = 1182,            // notice to a kind-27 container
    kCtlStopAnimations = 1183,       // the control's text changed
    kCtlFontChanged = 1188,          // notice to the control itself
    kCtlGetWidth = 2977,
    kCtlGetHeight = 7792,
    kCtlDestroy = 9750,
    kCtlGetChildIds = 9751,          // address of a copy of the child-id list
    kCtlResize = 9975,               // wParam width, lParam height; no repaint
    kCtlMoveAndPresent = 99750,      // wParam x, lParam y
    kCtlHasHandle = 97520,
    kCtlSetText = 97521,             // text at lParam, else at wParam (none: answers 0); through the control's Text()
    kCtlSetBackColor = 97522,        // with repaint
    kCtlSetStandardCursor = 97524,   // wParam = standard cursor number
    kCtlGetText = 97525,             // address of the control's own copy of its Text()
    kCtlSetVisible = 97526,
    kCtlGetName = 97527,             // address of a copy of the name
    kCtlSetName = 97528,             // text at wParam
    kCtlSetUserValue = 97529,
    kCtlGetUserValue = 97530,
    kCtlGetCursor = 97532,
    kCtlGetUserText1 = 97533,
    kCtlSetUserText1 = 97534,
    kCtlSetForeColor = 97535,        // with repaint
    kCtlKindText = 97536,            // lParam != 0: read; 0: replace with the text at wParam
    kCtlGetUserText2 = 97537,
    kCtlSetUserText2 = 97538,
    kCtlGetUserText3 = 97539,
    kCtlSetUserText3 = 97540,
    kCtlSetTopHeight = 97541,        // no repaint
    kCtlSetLeftWidth = 97542,        // no repaint
    kCtlSetHeight = 97543,           // no repaint
    kCtlSetWidth = 97544,            // no repaint
    kCtlRepaint = 97546,
    kCtlSetLeft = 97547,             // lParam > 0: repaint afterwards
    kCtlSetTop = 97548,
    kCtlGetVisible = 97551,
    kCtlGetBackColorAlt = 97552,
    kCtlGetForeColorAlt = 97553,
    kCtlGetLeft = 97555,
    kCtlGetTop = 97556,
    kCtlSetCursorFile = 97559,       // text at wParam: path of a cursor file
    kCtlGetEventHandler = 97561,     // wParam = event index
    kCtlShowDirect = 97562,          // wParam 1 show, lParam 1 repaint; no container checks
    kCtlWheelToContainer = 97563,
    kCtlPixelHitTest = 97564,        // lParam 1: read; else set to (wParam == 1)
    kCtlFocus = 97570,               // wParam 1: also bring the window to the front
    kCtlGetMouseTransparent = 97572,
    kCtlMethodThunk = 97573,         // wParam = own method number, lParam = argument count
    kCtlDrawHook = 97574,            // wParam hook (0 = read), lParam mode / selector
    kCtlGetObject = 97575,
    kCtlGetObjectVariable = 97576,   // the address of the variable that holds the control object
    kCtlGetObjectAlt = 97577,        // what that variable holds: the control object
    kCtlShowChanged = 97578,         // notice to the control itself after WM_SHOWWINDOW
    kCtlRelayoutX = 97579,           // wParam value, lParam repaint flag
    kCtlRelayoutY = 97580,
    kCtlRelayoutWidth = 97581,
    kCtlRelayoutHeight = 97582,
    kCtlRelayout = 97583,            // wParam repaint, lParam notify children
    kCtlCreateMemoryDc = 97584,
    kCtlReloadFont = 97589,
    kCtlPresentAlt = 97593,
    kCtlGetBackBufferDc = 97594,
    kCtlBlendOntoParent = 97595,
    kCtlStateValue = 97598,          // wParam 0: read; else set to (lParam != 0)
    kCtlMethodThunkAlt = 97599,      // as kCtlMethodThunk
    kCtlClassCursor = 97604,         // the owner's class cursor becomes the control's cursor
    kCtlGetObjectVariableAlt = 97605, // as kCtlGetObjectVariable
    kCtlCurrentPage = 97606,         // question to a kind-9 container
};

// Notices sent to a host window of another component (one carrying "Hw_lbID") about a skinned
// window it holds; lParam is always the skinned window.
enum HostNotice : std::uint32_t {
    kHostWindowAttached = 0x435,  // wParam = offset y << 16 | offset x from the host's top left
    kHostWindowDetached = 0x436,  // wParam 0: the window is being destroyed
    kHostWindowBound = 0x437,     // wParam = background alpha << 16 | background colour (low 16 bits)
};

// lParam mark of a WM_SHOWWINDOW that a container sends to its children.
constexpr std::int32_t kShowFromContainer = 0x10000;

} // namespace ks
