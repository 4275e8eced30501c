// Moving and sizing a skinned window by its own area and frame bands: whether it may be dragged
// or sized, how wide the bands are, whether a press armed a drag, whether the system's move or
// size loop runs, and the size limits the window answers on WM_GETMINMAXINFO.
#pragma once
#include <cstdint>

#include "gui/window/WindowSizeLimits.h"

namespace ks {

class FrameDragState {
public:
    bool Draggable() const { return draggable_; }
    void SetDraggable(bool on) { draggable_ = on; }
    bool Sizable() const { return sizable_; }
    void SetSizable(bool on) { sizable_ = on; }
    // The width of the bands along the edges that start a size loop (default 3).
    std::int32_t DragMargin() const { return dragMargin_; }
    void SetDragMargin(std::int32_t margin) { dragMargin_ = margin; }

    // A left press on the window's own area (or a control that takes no focus) arms the drag;
    // the first move with the button down then starts the move or size loop.
    bool DragArmed() const { return dragArmed_; }
    void SetDragArmed(bool armed) { dragArmed_ = armed; }

    // The system move or size loop, and whether a WM_MOVING came since it started.
    bool InSizeMoveLoop() const { return inSizeMoveLoop_; }
    void EnterSizeMoveLoop()
    {
        inSizeMoveLoop_ = true;
        movedInLoop_ = false;
    }
    void ExitSizeMoveLoop()
    {
        dragArmed_ = false;
        inSizeMoveLoop_ = false;
    }
    bool MovedInLoop() const { return movedInLoop_; }
    void SetMovedInLoop(bool moved) { movedInLoop_ = moved; }

    // A caption drag the window started: a position above the screen's top keeps the window's
    // client height.
    bool KeepAboveTop() const { return keepAboveTop_; }
    void SetKeepAboveTop(bool on) { keepAboveTop_ = on; }

    WindowSizeLimits& Limits() { return limits_; }
    const WindowSizeLimits& Limits() const { return limits_; }

    // What belongs to one window; the band width stays for the object's next window.
    void ForgetWindowSettings()
    {
        draggable_ = sizable_ = dragArmed_ = keepAboveTop_ = false;
        limits_ = WindowSizeLimits{};
    }

private:
    bool draggable_ = false;
    bool sizable_ = false;
    std::int32_t dragMargin_ = 3;
    bool dragArmed_ = false;
    bool inSizeMoveLoop_ = false;
    bool movedInLoop_ = false;
    bool keepAboveTop_ = false;
    WindowSizeLimits limits_;
};

} // namespace ks
