// ControlOwner: what a control asks of the window that owns it. The skinned window implements it;
// controls and components reach their owner through FindControlOwner and call these methods.
// The window commands of the same meaning (CommandCodes.h) are only the outside interface: the
// window's command adapter calls the same methods.
#pragma once
#include <windows.h>

namespace ks {

class ControlOwner {
public:
    // The focused control's id, 0 when none (kWindowGetFocusedControl).
    virtual int FocusedControlId() = 0;
    // Records id as the focused control without sending focus messages (kWindowSetFocusedControl).
    virtual void SetFocusedControlId(int id) = 0;
    // The answer of the window's focus query (kWindowQueryFocus).
    virtual int QueryFocusedControl() = 0;
    // The control under the mouse, 0 when none (kWindowGetHotControl).
    virtual int HotControlId() = 0;
    // Moves the focus to control id; with foreground the window also comes to the front
    // (kWindowFocusControl, kWindowFocusControlForeground). true when the focus moved.
    virtual bool MoveFocusTo(int id, bool foreground) = 0;
    // true when the window shows a cursor of its own (kWindowHasOwnCursor).
    virtual bool HasOwnCursor() = 0;
    // The next paint composes the window image again (kWindowRecompose).
    virtual void RecomposeOnNextPaint() = 0;
    // Paints the window again; applyBounds first applies its stored bounds (kWindowRepaint).
    virtual void RepaintWindow(bool repaintFlag = false, bool applyBounds = false) = 0;
    // The window's skin layout changed: border and corner properties follow (kWindowLayoutChanged).
    virtual void ApplyLayoutChange() = 0;

protected:
    ~ControlOwner() = default;
};

// The registered window's object as a control owner; null for an unregistered window or an object
// that is not one.
ControlOwner* FindControlOwner(HWND window);

// Has a registered window compose its image again at its next paint; nothing for another window.
void RecomposeWindow(HWND window);

} // namespace ks
