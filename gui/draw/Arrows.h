// Arrows (a shaft with a head at the end point) and images drawn with a constant opacity.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <vector>

namespace ks {

class Graphics;

struct PointF32 {
    float x = 0;
    float y = 0;
};

constexpr std::int32_t kDefaultArrowHeadSize = 10;

// Head of an arrow from (x0, y0) along (dx, dy): exactly three points, tip, wing 1, wing 2.
void BuildArrowHead(std::int32_t x0, std::int32_t y0, std::int32_t dx, std::int32_t dy, std::int32_t headSize,
                    std::vector<PointF32>& head);
double ArcSine(double x);
double ArcCosine(double x);
// Rounding half away from zero after 1e-12 is added to the magnitude.
double NearestWhole(double v);

// Wings A and C and the notch point B of an arrow head with its tip at `tip`; angle in degrees.
void NotchedArrowGeometry(const PointF32& tail, const PointF32& tip, PointF32& wingA, PointF32& notchB,
                          PointF32& wingC, double headAngle, double headLength, double notchDepth);

// The 5 x 5 identity with the alpha scale opacity / 255, put into the attributes.
void SetAlphaColorMatrix(Gdiplus::GpImageAttributes* attributes, std::int32_t opacity);

// These four draw through the Graphics primitives, so a draw hook of the target is offered the
// whole arrow first (codes 16, 17 and 31) and then each line, outline and fill on its own.

// Shaft with the pen, head outlined with the pen.
void GraphicsDrawArrowLine(Graphics& graphics, Gdiplus::GpPen* pen, const PointF32& start,
                           const PointF32& end, std::int32_t headSize = kDefaultArrowHeadSize);
// Shaft with the pen, head filled with the brush (not outlined).
void GraphicsFillArrow(Graphics& graphics, Gdiplus::GpBrush* brush, Gdiplus::GpPen* pen,
                       const PointF32& start, const PointF32& end, std::int32_t headSize = kDefaultArrowHeadSize);
// Five lines: tail to notch, wing A to tip, tip to wing C, wing C to notch, notch to wing A.
void GraphicsDrawNotchedArrow(Graphics& graphics, const PointF32& tail, const PointF32& tip,
                              double headAngle, double headLength, double notchDepth, Gdiplus::ARGB colour,
                              std::int32_t penWidth);
// Source part of the image into the destination with opacity 0..255 (truncated).
void GraphicsDrawImageAlpha(Graphics& graphics, Gdiplus::GpImage* image, float x, float y, float width,
                            float height, float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                            float opacity);

} // namespace ks
