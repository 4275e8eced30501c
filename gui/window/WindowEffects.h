// The frames of a window's opening and closing effects: each frame is a picture pushed onto the
// layered window with UpdateLayeredWindow at a place, size and constant alpha, followed by a short
// pause. An EffectPacer sees every frame after it was shown and does the pausing, so the
// sequence can be watched (and the waits skipped) without changing the effects.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

namespace ks {

// The effects' geometry is worked out in double precision and truncated toward zero
// (0.3 x 400 is 120).
std::int32_t TruncateDouble(double value);

// One frame as it was shown.
struct EffectFrame {
    std::int32_t x = 0, y = 0;           // screen position of the window
    std::int32_t width = 0, height = 0;  // the part of the picture shown, from its top-left
    std::int32_t alpha = 255;            // constant alpha of the frame
    std::int32_t delay = 0;              // milliseconds the effect waits after the frame
    HDC picture = nullptr;               // the frame's picture; valid only during FrameShown
};

// One change of a frame's rectangle: x = trunc(x + dx), y = trunc(y + dy), then the size grows
// by (dw, dh). Half steps (dx or dy of s / 2) make the centred effects.
struct FrameStep {
    double dx = 0, dy = 0;
    std::int32_t dw = 0, dh = 0;
    void ApplyTo(EffectFrame& frame) const
    {
        frame.x = TruncateDouble(frame.x + dx);
        frame.y = TruncateDouble(frame.y + dy);
        frame.width += dw;
        frame.height += dh;
    }
    FrameStep Reversed() const { return FrameStep{-dx, -dy, -dw, -dh}; }
};

// Sees the frames of an effect and paces them. The default waits with Sleep.
class EffectPacer {
public:
    virtual ~EffectPacer() = default;
    virtual void FrameShown(HWND window, const EffectFrame& frame) {}
    virtual void Pause(std::int32_t milliseconds);
};

// The pacer used when a window names none.
EffectPacer& DefaultEffectPacer();

// Shows the top-left frame.width x frame.height of the picture on the layered window at the
// frame's place and alpha (nothing is pushed for an empty size), tells the pacer and pauses for
// the frame's delay.
void ShowEffectFrame(HWND window, EffectPacer& pacer, const EffectFrame& frame);

// The window's current pixels on the screen as a new memory DC of its window size (the caller
// deletes it with DeleteMemoryDc); null when none could be made.
HDC CaptureWindowPixels(HWND window);

// A point of the turning card after projection.
struct TurnPoint {
    std::int32_t x = 0, y = 0;
};

// The card point (x, y, 0) turned by angle degrees about the vertical axis and seen from
// distance: scale s = distance / (distance + x sin a), point (trunc(s x cos a), trunc(s y)),
// or (0, 0) when s is below -1e-7.
TurnPoint ProjectTurnPoint(double x, double y, double angleDegrees, double distance);

// The points a digital line walk from start to end records: the start, every point where the
// walk moves on to a new row (edges flatter than 45 degrees) or column (steeper ones), and the end.
std::vector<TurnPoint> RasterizeEdge(TurnPoint start, TurnPoint end);

// The perspective turn of the window's image (width x height): 20 frames of a card of 80 % of
// the image turning about its vertical axis, edge-on half way, shown over the whole window.
// Forwards the frame angles run 9 to 180 degrees with f ms after frame f; backwards 171 down to
// 0 with 21 - f ms. Each strip of the card is blended at constant alpha angle + 75.
void PlayTurn3D(HWND window, EffectPacer& pacer, std::int32_t width, std::int32_t height, HDC image, bool backwards);

} // namespace ks
