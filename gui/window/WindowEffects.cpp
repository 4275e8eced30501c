/*
 * Plays effect frames on a layered window and builds the perspective turn. ShowEffectFrame pushes
 * a frame's picture and hands it to the pacer, which sees it and then waits. PlayTurn3D projects
 * the card's corners for each of 20 angles, walks its top and bottom edges with RasterizeEdge, and
 * blends the squeezed image strip by strip between them.
 */
#include "gui/window/WindowEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/draw/DcBlit.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/draw/MemoryDc.h"

namespace ks {

namespace {

constexpr double kPi = 3.141592;

// A blend of the whole source rectangle into the destination rectangle, per-pixel alpha times
// the constant alpha; nothing for an empty rectangle.
void BlendStrip(HDC target, const RECT& to, HDC source, std::int32_t sourceX, std::int32_t sourceWidth,
                std::int32_t sourceHeight, std::uint8_t alpha)
{
    const std::int32_t w = to.right - to.left, h = to.bottom - to.top;
    // An empty destination or source skips the blend, so strips of zero or negative width draw
    // nothing.
    if (w <= 0 || h <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    AlphaBlendDc(target, to.left, to.top, w, h, source, sourceX, 0, sourceWidth, sourceHeight, alpha);
}

} // namespace

std::int32_t TruncateDouble(double value)
{
    return static_cast<std::int32_t>(value);
}

void EffectPacer::Pause(std::int32_t milliseconds)
{
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

EffectPacer& DefaultEffectPacer()
{
    // One function-local pacer is shared by every window that names none.
    static EffectPacer pacer;
    return pacer;
}

void ShowEffectFrame(HWND window, EffectPacer& pacer, const EffectFrame& frame)
{
    // An empty frame shows nothing: the window keeps its last picture.
    if (frame.width > 0 && frame.height > 0)
        UpdateLayeredFromDc(window, frame.picture, frame.alpha, frame.x, frame.y, frame.width, frame.height, 0, 0);
    pacer.FrameShown(window, frame);
    pacer.Pause(frame.delay);
}

HDC CaptureWindowPixels(HWND window)
{
    RECT r{};
    if (!GetWindowRect(window, &r)) return nullptr;
    HDC copy = CreateMemoryDcForRect(RECT{0, 0, r.right - r.left, r.bottom - r.top});
    if (!copy) return nullptr;
    if (HDC screen = GetWindowDC(window)) {
        // The whole window, frame included, is copied from its window DC; if that DC cannot be
        // had, the copy is returned without pixels copied into it.
        BitBlt(copy, 0, 0, r.right - r.left, r.bottom - r.top, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    }
    return copy;
}

TurnPoint ProjectTurnPoint(double x, double y, double angleDegrees, double distance)
{
    // Left-edge point (-100, -50) at 60 degrees from distance 600: z is about -86.6 and the turned
    // x -50, so s is about 1.169, giving (-58, -58).
    const double phi = angleDegrees * kPi / 180.0;
    const double z = x * std::sin(phi);
    const double turnedX = x * std::cos(phi);
    const double scale = distance / (distance + z);
    // s falls below zero only when z is below -distance.
    if (scale < -1e-7) return TurnPoint{0, 0};
    return TurnPoint{TruncateDouble(scale * turnedX), TruncateDouble(scale * y)};
}

std::vector<TurnPoint> RasterizeEdge(TurnPoint start, TurnPoint end)
{
    std::vector<TurnPoint> points{start};
    const std::int32_t dx = end.x - start.x, dy = end.y - start.y;
    const std::int32_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
    const std::int32_t lengthX = std::abs(dx), lengthY = std::abs(dy);
    // From (0, 0) to (4, 2): the slope is 0.5, and the error reaches 0 at x 1 and x 3, so the
    // points are (0, 0), (1, 1), (3, 2) and the end (4, 2).
    double error = -0.5;
    if (lengthX >= lengthY) {
        // flat: one step along x each time, a new row now and then
        const double slope = lengthX == 0 ? 0.0 : static_cast<double>(lengthY) / lengthX;
        std::int32_t y = start.y;
        for (std::int32_t i = 1, x = start.x + stepX; i <= lengthX; ++i, x += stepX) {
            error += slope;
            if (error >= 0) {
                y += stepY;
                error -= 1.0;
                points.push_back(TurnPoint{x, y});
            }
        }
    } else {
        const double slope = static_cast<double>(lengthX) / lengthY;
        std::int32_t x = start.x;
        for (std::int32_t i = 1, y = start.y + stepY; i <= lengthY; ++i, y += stepY) {
            error += slope;
            if (error >= 0) {
                x += stepX;
                error -= 1.0;
                points.push_back(TurnPoint{x, y});
            }
        }
    }
    // The end is appended even when the last step already reached it, and a zero-length edge gives
    // its point twice.
    points.push_back(end);
    return points;
}

void PlayTurn3D(HWND window, EffectPacer& pacer, std::int32_t width, std::int32_t height, HDC image, bool backwards)
{
    RECT placed{};
    GetWindowRect(window, &placed);
    // An image of 400 x 300 gives a 320 x 240 card, centre (200, 150) and viewing distance 840.
    const std::int32_t cardWidth = TruncateDouble(0.8 * width), cardHeight = TruncateDouble(0.8 * height);
    const std::int32_t centreX = TruncateDouble(width / 2.0), centreY = TruncateDouble(height / 2.0);
    const double distance = TruncateDouble(1.5 * (cardWidth + cardHeight));
    const double left = -cardWidth / 2.0, right = cardWidth / 2.0;
    const double top = -cardHeight / 2.0, bottom = cardHeight / 2.0;

    std::int32_t angle = backwards ? 180 : 0;
    for (std::int32_t f = 1; f <= 20; ++f) {
        angle += backwards ? -9 : 9;
        // past edge-on the card comes back face-on rather than showing its back
        const double geometryAngle = angle <= 90 ? angle : angle + 180;
        TurnPoint p1 = ProjectTurnPoint(left, top, geometryAngle, distance);
        TurnPoint p2 = ProjectTurnPoint(left, bottom, geometryAngle, distance);
        TurnPoint p3 = ProjectTurnPoint(right, bottom, geometryAngle, distance);
        TurnPoint p4 = ProjectTurnPoint(right, top, geometryAngle, distance);
        // The card is moved so its top edge's midpoint sits at the image centre horizontally, and
        // lowered so its centre row is the image's.
        const std::int32_t shift = TruncateDouble(centreX - (p1.x + p4.x) / 2.0);
        for (TurnPoint* p : {&p1, &p2, &p3, &p4}) {
            p->x += shift;
            p->y += centreY;
        }
        const std::vector<TurnPoint> topEdge = RasterizeEdge(p1, p4);
        const std::vector<TurnPoint> bottomEdge = RasterizeEdge(p2, p3);

        const MemoryDcOwner frameOwner(CreateMemoryDcForRect(RECT{0, 0, width, height}));
        HDC frame = frameOwner.Get();
        // The whole image is squeezed to the width between the top corners; a width of zero or
        // less draws no card into the frame.
        const std::int32_t squeezedWidth = p4.x - p1.x;
        if (frame && squeezedWidth > 0) {
            const MemoryDcOwner squeezedOwner(CreateMemoryDcForRect(RECT{0, 0, squeezedWidth, height}));
            if (HDC squeezed = squeezedOwner.Get()) {
                AlphaBlendDc(squeezed, 0, 0, squeezedWidth, height, image, 0, 0, width, height, 255);
                // Forwards, angle 9 gives alpha 84, and angle 180 gives full alpha.
                const auto alpha = static_cast<std::uint8_t>(std::min(255, angle + 75));
                std::int32_t sourceX = 0;
                // Strip j spans from top-edge point j to bottom-edge point j + 1; the edges are
                // walked only as far as the shorter list, and each strip takes the next columns of
                // the squeezed image.
                for (std::size_t j = 0; j + 1 < topEdge.size() && j + 1 < bottomEdge.size(); ++j) {
                    const RECT to{topEdge[j].x, topEdge[j].y, bottomEdge[j + 1].x, bottomEdge[j + 1].y};
                    const std::int32_t stripWidth = to.right - to.left;
                    BlendStrip(frame, to, squeezed, sourceX, stripWidth, height, alpha);
                    if (stripWidth > 0) sourceX += stripWidth;
                }
            }
        }
        EffectFrame shown;
        shown.x = placed.left;
        shown.y = placed.top;
        // Every frame covers the whole window at its current screen place.
        shown.width = placed.right - placed.left;
        shown.height = placed.bottom - placed.top;
        shown.alpha = 255;
        shown.delay = backwards ? 21 - f : f;
        shown.picture = frame;
        // When no frame DC could be made the pacer is not told, but the wait still happens so the
        // timing holds.
        if (frame) ShowEffectFrame(window, pacer, shown);
        else pacer.Pause(shown.delay);
    }
}

} // namespace ks
