// The shape every control paint follows, as one object:
//
//   void MyControl::Paint(std::int32_t code, std::int32_t, std::int32_t) {
//       ControlPaint paint(*this, code);
//       if (!paint.Ready()) return;          // hidden or not registered: nothing to draw
//       Graphics& g = paint.Canvas();        // the back buffer, or a snapshot bitmap
//       ... draw the look at (0, 0), paint.Width() x paint.Height() ...
//   }                                        // finished here (or by paint.Finish())
//
// It takes a new back buffer (PrepareBackBuffer). When a snapshot was requested it draws into a
// 32-bit ARGB bitmap of the control's size instead and finishes by storing that bitmap as PNG
// bytes (no focus frame, no hook, no presenting). Otherwise it finishes with the focus frame and
// the draw hook (FinishControlPaint) and, for a non-zero paint code, presents the control.
// The Graphics is always released before the bitmap or DC it draws on goes.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"

namespace ks {

class SkinControl;

class ControlPaint {
public:
    ControlPaint(SkinControl& control, std::int32_t code);
    ~ControlPaint() { Finish(); }
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    bool Ready() const { return ready_; }
    bool Capturing() const { return static_cast<bool>(bitmap_); }
    Graphics& Canvas() { return graphics_; }
    // The back buffer (0 while capturing a snapshot).
    HDC Dc() const { return dc_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Ends the paint; later calls do nothing.
    void Finish();

private:
    SkinControl& control_;
    std::int32_t code_;
    bool ready_ = false;
    bool finished_ = false;
    HDC dc_ = nullptr;
    GpBitmapOwner bitmap_;
    std::int32_t width_ = 0, height_ = 0;
    Graphics graphics_;
};

} // namespace ks
