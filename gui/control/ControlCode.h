// The custom codes that windows, containers and controls send straight to a control's window
// procedure (SendToControlProc) and that the control base serves in DispatchControlMessage.
// "text at wParam" means wParam carries the address of a zero-terminated code-page-936 text.
#pragma once
#include <cstdint>

namespace ks {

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
    kCtlSetText = 97521,             // text at wParam
    kCtlSetBackColor = 97522,        // with repaint
    kCtlSetStandardCursor = 97524,   // wParam = standard cursor number
    kCtlGetText = 97525,             // address of a copy of the text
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
    kCtlDrawHook = 97574,            // wParam hook (0 = read), lParam mode / selector
    kCtlGetObject = 97575,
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
    kCtlClassCursor = 97604,         // the owner's class cursor becomes the control's cursor
    kCtlCurrentPage = 97606,         // question to a kind-9 container
};

} // namespace ks
