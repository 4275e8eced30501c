/*
 * Builds arrow-head geometry and draws arrows and faded images through the Graphics wrapper. The
 * straight and filled arrows first offer the whole arrow to the target's draw hook, and draw the
 * shaft and a three-point head themselves only when no hook takes it. The notched arrow derives
 * its wings and notch from the tail-to-tip direction and strokes five lines with a pen made for
 * the call. Image drawing scales alpha through a colour matrix built per call.
 */
#include "gui/draw/Arrows.h"

#include "gui/draw/Graphics.h"

#include <cmath>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace ks {

namespace {
constexpr double kTolerance = 1e-7;
constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 3.1415926535 / 2;
// Half the angle between the wings, about pi/6 radians (30 degrees).
constexpr float kHeadHalfAngle = 0.5235988f;
} // namespace

double NearestWhole(double v)
{
    // Example: 2.5 gives 3 and -2.5 gives -3; the 1e-12 lifts magnitudes a hair under .5 up to the
    // next whole.
    const double magnitude = std::floor(std::fabs(v) + 1e-12 + 0.5);
    return v < 0 ? -magnitude : magnitude;
}

double ArcSine(double x)
{
    // Near ±1 the formula would divide by zero, so the limits are returned directly.
    if (std::fabs(x + 1) <= kTolerance) return -kHalfPi;
    if (std::fabs(x - 1) <= kTolerance) return kHalfPi;
    return std::atan(x / std::sqrt(-x * x + 1));
}

double ArcCosine(double x)
{
    if (std::fabs(x + 1) <= kTolerance) return kPi;
    if (std::fabs(x - 1) <= kTolerance) return 0;
    return std::atan(-x / std::sqrt(-x * x + 1)) + 2 * std::atan(1.0);
}

void BuildArrowHead(std::int32_t x0, std::int32_t y0, std::int32_t dx, std::int32_t dy, std::int32_t headSize,
                    std::vector<PointF32>& head)
{
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    double c = 0, s = 0;
    if (len > kTolerance) {
        // (c, s) is the unit vector from the tip back toward the start, the direction the wings
        // spread around.
        c = -dx / len;
        s = -dy / len;
    }
    const double a = kHeadHalfAngle;
    double s1, s2, c1, c2;
    // ArcSine returns only -pi/2..pi/2 and ArcCosine only 0..pi, so the sign of a is swapped where
    // the true back angle lies outside those ranges; wing 1 then sits at the back angle minus a
    // and wing 2 at plus a.
    if (c >= -kTolerance) {
        s1 = std::sin(ArcSine(s) - a);
        s2 = std::sin(ArcSine(s) + a);
    } else {
        s1 = std::sin(ArcSine(s) + a);
        s2 = std::sin(ArcSine(s) - a);
    }
    if (s >= -kTolerance) {
        c1 = std::cos(ArcCosine(c) - a);
        c2 = std::cos(ArcCosine(c) + a);
    } else {
        c1 = std::cos(ArcCosine(c) + a);
        c2 = std::cos(ArcCosine(c) - a);
    }
    const double tx = static_cast<double>(x0) + dx, ty = static_cast<double>(y0) + dy;
    const double d = headSize;
    head.clear();
    head.push_back({static_cast<float>(tx), static_cast<float>(ty)});
    // Example: dx 10, dy 0, size 10 give (c, s) = (-1, 0) and wing offsets (-8.66, 5) and (-8.66,
    // -5), rounded to (-9, 5) and (-9, -5) from the tip.
    head.push_back({static_cast<float>(NearestWhole(d * c1) + tx), static_cast<float>(NearestWhole(d * s1) + ty)});
    head.push_back({static_cast<float>(NearestWhole(d * c2) + tx), static_cast<float>(NearestWhole(d * s2) + ty)});
}

void NotchedArrowGeometry(const PointF32& tail, const PointF32& tip, PointF32& wingA, PointF32& notchB,
                          PointF32& wingC, double headAngle, double headLength, double notchDepth)
{
    const double p1x = tail.x, p1y = tail.y, p2x = tip.x, p2y = tip.y;
    double phi; // direction of w, radians
    // phi points from the tip back toward the tail; the axis cases avoid a zero x difference, and
    // a tail equal to the tip lands in the first case, along +y.
    if (p1x == p2x) {
        phi = (p1y >= p2y) ? kHalfPi : -kHalfPi;
    } else if (p1y == p2y) {
        phi = (p1x > p2x) ? 0.0 : kPi;
    } else {
        const double t = (p1y - p2y) / (p1x - p2x);
        double v = std::atan(t) * 180 / kPi;
        // atan covers only -90..90 degrees, so a tail left of the tip adds 180 to face back toward
        // it.
        if (p1x < p2x) v += 180;
        phi = v * kPi / 180;
    }
    const double g = headAngle * kPi / 180;
    const double wx = std::cos(phi), wy = std::sin(phi);
    // w is exact on the axes.
    const double ux = (p1x == p2x) ? 0.0 : (p1y == p2y ? (p1x > p2x ? 1.0 : -1.0) : wx);
    const double uy = (p1x == p2x) ? (p1y >= p2y ? 1.0 : -1.0) : (p1y == p2y ? 0.0 : wy);
    double ga = g, gc = -g;
    // For a tail directly left of the tip, wing A takes the phi - g side and wing C the phi + g
    // side.
    if (p1y == p2y && p1x < p2x) std::swap(ga, gc);
    wingA = {static_cast<float>(p2x + headLength * std::cos(phi + ga)),
             static_cast<float>(p2y + headLength * std::sin(phi + ga))};
    wingC = {static_cast<float>(p2x + headLength * std::cos(phi + gc)),
             static_cast<float>(p2y + headLength * std::sin(phi + gc))};
    // The notch lies notchDepth from the tip on the shaft line, toward the tail.
    notchB = {static_cast<float>(p2x + notchDepth * ux), static_cast<float>(p2y + notchDepth * uy)};
}

void SetAlphaColorMatrix(GpImageAttributes* attributes, std::int32_t opacity)
{
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<float>(opacity / 255.0);
    GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &matrix, nullptr,
                                      ColorMatrixFlagsDefault);
}

namespace {

void HeadFor(const PointF32& start, const PointF32& end, std::int32_t headSize, std::vector<PointF32>& head)
{
    // Start and delta are truncated toward zero separately: start x 0.5 and end x 10.2 give x0 0
    // and dx 9, so the tip lands at 9.
    BuildArrowHead(static_cast<std::int32_t>(start.x), static_cast<std::int32_t>(start.y),
                   static_cast<std::int32_t>(static_cast<double>(end.x) - start.x),
                   static_cast<std::int32_t>(static_cast<double>(end.y) - start.y), headSize, head);
}

} // namespace

namespace {

bool HookTakesOver(const Graphics& graphics, DrawCommand command, std::int32_t v5, std::int32_t v6, std::int32_t v7,
                   std::int32_t v8, std::int32_t v9)
{
    if (!graphics.HasDrawHook(graphics.GetHookProp(), graphics.GetHookElement())) return false;
    // A nonzero answer means the hook drew the arrow itself, so the caller returns without
    // drawing.
    return graphics.CallDrawHook(graphics.GetHookWindow(), graphics.GetHookProp(), graphics.GetHookElement(),
                                 graphics.GetHookDc(), v5, v6, v7, v8, v9, command) != 0;
}

std::vector<PointF> HeadPoints(const PointF32& start, const PointF32& end, std::int32_t headSize)
{
    std::vector<PointF32> head;
    HeadFor(start, end, headSize, head);
    std::vector<PointF> points;
    for (const PointF32& p : head) points.emplace_back(p.x, p.y);
    return points;
}

} // namespace

void GraphicsDrawArrowLine(Graphics& graphics, GpPen* pen, const PointF32& start, const PointF32& end,
                           std::int32_t headSize)
{
    // Pen width and colour are read only when a hook exists, and are passed as truncated integers
    // next to references to the end points and pen.
    if (graphics.HasDrawHook(graphics.GetHookProp(), graphics.GetHookElement())) {
        REAL width = 0;
        ARGB colour = 0;
        GdipGetPenWidth(pen, &width);
        GdipGetPenColor(pen, &colour);
        if (HookTakesOver(graphics, kDrawArrowLine, HookRef(&start), HookRef(&end), HookRef(pen),
                          static_cast<std::int32_t>(width), static_cast<std::int32_t>(colour))) {
            return;
        }
    }
    graphics.DrawLine(pen, start.x, start.y, end.x, end.y);
    graphics.DrawPolygon(pen, HeadPoints(start, end, headSize));
}

void GraphicsFillArrow(Graphics& graphics, GpBrush* brush, GpPen* pen, const PointF32& start, const PointF32& end,
                       std::int32_t headSize)
{
    if (HookTakesOver(graphics, kFillArrow, HookRef(&start), HookRef(&end), HookRef(brush), HookRef(pen), 0)) return;
    graphics.DrawLine(pen, start.x, start.y, end.x, end.y);
    graphics.FillPolygon(brush, HeadPoints(start, end, headSize));
}

void GraphicsDrawNotchedArrow(Graphics& graphics, const PointF32& tail, const PointF32& tip, double headAngle,
                              double headLength, double notchDepth, ARGB colour, std::int32_t penWidth)
{
    PointF32 a, b, c;
    NotchedArrowGeometry(tail, tip, a, b, c, headAngle, headLength, notchDepth);
    GpPen* pen = nullptr;
    GdipCreatePen1(colour, static_cast<REAL>(penWidth), UnitPixel, &pen);
    graphics.DrawLine(pen, tail.x, tail.y, b.x, b.y);
    graphics.DrawLine(pen, a.x, a.y, tip.x, tip.y);
    graphics.DrawLine(pen, tip.x, tip.y, c.x, c.y);
    graphics.DrawLine(pen, c.x, c.y, b.x, b.y);
    graphics.DrawLine(pen, b.x, b.y, a.x, a.y);
    if (pen) GdipDeletePen(pen);
}

void GraphicsDrawImageAlpha(Graphics& graphics, GpImage* image, float x, float y, float width, float height,
                            float sourceX, float sourceY, float sourceWidth, float sourceHeight, float opacity)
{
    const RectF destination(x, y, width, height);
    const RectF source(sourceX, sourceY, sourceWidth, sourceHeight);
    // The hook gets references to both rectangles and the image, with opacity truncated to an
    // integer.
    if (HookTakesOver(graphics, kDrawImageAlpha, HookRef(&destination), HookRef(&source), HookRef(image),
                      static_cast<std::int32_t>(opacity), 0)) {
        return;
    }
    GpImageAttributes* attributes = nullptr;
    // Attributes carry only the alpha scale and are created and disposed on every call.
    GdipCreateImageAttributes(&attributes);
    SetAlphaColorMatrix(attributes, static_cast<std::int32_t>(opacity));
    GdipDrawImageRectRect(graphics.GetDrawHandle(), image, x, y, width, height, sourceX, sourceY, sourceWidth,
                          sourceHeight, UnitPixel, attributes, nullptr, nullptr);
    GdipDisposeImageAttributes(attributes);
}

} // namespace ks
