// Where a skinned window's mouse and keyboard input goes: the control under the mouse (hot), the
// focused control and the one that takes the focus once the press is over, whether the mouse is
// inside the window, the real mouse capture the window holds, the timer of the mouse's rest, and
// the window's own cursor.
#pragma once
#include <windows.h>
#include <cstdint>
#include <utility>

namespace ks {

class InputRouting {
public:
    // Control ids; 0 is the window itself.
    std::int32_t HotControl() const { return hot_; }
    void SetHotControl(std::int32_t id) { hot_ = id; }
    std::int32_t FocusedControl() const { return focused_; }
    void SetFocusedControl(std::int32_t id) { focused_ = id; }
    // The control the last mouse move was forwarded to (for its leave and hover).
    std::int32_t LastMouseControl() const { return lastMouse_; }
    void SetLastMouseControl(std::int32_t id) { lastMouse_ = id; }
    // A control that asked for the focus while a press was handled; focused after it.
    std::int32_t PendingFocus() const { return pendingFocus_; }
    void SetPendingFocus(std::int32_t id) { pendingFocus_ = id; }
    std::int32_t TakePendingFocus() { return std::exchange(pendingFocus_, 0); }

    bool MouseInside() const { return mouseInside_; }
    void SetMouseInside(bool inside) { mouseInside_ = inside; }
    // The buttons of the last mouse move (MK_ flags).
    std::int32_t LastMouseButtons() const { return lastMouseButtons_; }
    void SetLastMouseButtons(std::int32_t buttons) { lastMouseButtons_ = buttons; }
    // A double click came and its release is still to come.
    bool DoubleClickPending() const { return doubleClickPending_; }
    void SetDoubleClickPending(bool pending) { doubleClickPending_ = pending; }
    // A key went down on the window itself since the last key up it saw.
    bool KeyDownSeen() const { return keyDownSeen_; }
    void SetKeyDownSeen(bool seen) { keyDownSeen_ = seen; }

    // The window holds the real mouse capture; a draggable window is not dragged meanwhile and
    // becomes draggable again when the capture ends.
    bool Capturing() const { return capturing_; }
    void BeginCapture(bool suspendedDragging)
    {
        capture_ = suspendedDragging ? Capture::DraggingSuspended : Capture::Plain;
        capturing_ = true;
    }
    bool CaptureEverBegun() const { return capture_ != Capture::None; }
    // The last capture begun suspended the window's dragging.
    bool DraggingSuspended() const { return capture_ == Capture::DraggingSuspended; }
    void EndCapture() { capturing_ = false; }

    // The 10 ms timer that runs while the mouse rests; elapsed milliseconds since the last move.
    UINT_PTR MouseRestTimer() const { return restTimer_; }
    bool IsMouseRestTimer(WPARAM id) const { return restTimer_ != 0 && id == restTimer_; }
    // A button-less move: the rest starts again at 0 ms, with the timer made once.
    void RestartMouseRest(HWND window, UINT_PTR timerId)
    {
        restElapsed_ = 0;
        if (restTimer_ == 0) restTimer_ = SetTimer(window, timerId, 10, nullptr);
    }
    void StopMouseRest(HWND window)
    {
        if (restTimer_ != 0) KillTimer(window, restTimer_);
        restTimer_ = 0;
    }
    // One tick: the milliseconds the mouse had rested before it.
    std::int32_t MouseRestTick()
    {
        restElapsed_ += 10;
        return restElapsed_ - 10;
    }

    // The window's own cursor (null: the class cursor) and whether the window made it.
    HCURSOR Cursor() const { return cursor_; }
    bool CursorOwned() const { return cursorOwned_; }
    void SetCursor(HCURSOR cursor, bool owned)
    {
        cursor_ = cursor;
        cursorOwned_ = cursor && owned;
    }

    // What belongs to one window: the controls named and the mouse's presence.
    void ForgetWindowState()
    {
        hot_ = focused_ = lastMouse_ = 0;
        mouseInside_ = false;
        cursor_ = nullptr;
        cursorOwned_ = false;
    }

private:
    enum class Capture { None, Plain, DraggingSuspended };

    std::int32_t hot_ = 0, focused_ = 0, lastMouse_ = 0, pendingFocus_ = 0;
    bool mouseInside_ = false;
    std::int32_t lastMouseButtons_ = 0;
    bool doubleClickPending_ = false;
    bool keyDownSeen_ = false;
    Capture capture_ = Capture::None;
    bool capturing_ = false;
    UINT_PTR restTimer_ = 0;
    std::int32_t restElapsed_ = 0;
    HCURSOR cursor_ = nullptr;
    bool cursorOwned_ = false;
};

} // namespace ks
