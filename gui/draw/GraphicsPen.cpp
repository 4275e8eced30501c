/*
 * Draws outlines with a GDI+ pen, in float and integer (I) variants. Most methods pass the shared
 * Pen pattern a command code, a value builder and a lambda that makes the GDI+ call. Pen reads the
 * pen's truncated width and its ARGB colour only when a hook exists, hands them to the builder,
 * and offers the five values to the hook. It falls back to GDI+ when the hook declines. The
 * builders come from PenRecordValues or PenListValues, or are written inline when a command
 * carries extra values such as angles or tension. Points do not use Pen: they become filled
 * ellipses drawn with a temporary brush.
 */
#include "gui/draw/GraphicsPrimitive.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- pen family

int Graphics::DrawPoint(GpPen* pen, float x, float y)
{
    // The hook presence is checked first, but the temporary brush is built either way, so both
    // paths end in the same cleanup.
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    // A point is drawn as a filled ellipse, so the pen's width and colour are read out and turned
    // into a solid brush of the same colour.
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    // The diameter is the truncated pen width plus 0.4: width 2.7 gives 2.4, and width 0.5 gives
    // 0.4, so a pen thinner than 1 still yields a nonzero size.
    const float s = static_cast<float>(Trunc(width)) + 0.4f;
    const RectF rec(x, y, s, s);
    int result = 0;
    // If the hook takes the command, result stays 0 and nothing is filled; otherwise FillEllipse's
    // result is returned.
    if (!(found && Offer(kDrawPoint, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, rec.X, rec.Y, rec.Width, rec.Height);
    // The brush is deleted on both paths. The hook receives only its address, so it must not keep
    // the brush past this call.
    GdipDeleteBrush(brush);
    return result;
}

// Integer variant of DrawPoint; the fill still goes through the float FillEllipse.
int Graphics::DrawPointI(GpPen* pen, int x, int y)
{
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    // Truncating again drops the 0.4: width 2.7 gives 2, and a pen under 1 wide gives size 0.
    const int s = Trunc(static_cast<float>(Trunc(width)) + 0.4f);
    const RectI rec(x, y, s, s);
    int result = 0;
    if (!(found && Offer(kDrawPointI, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(s),
                             static_cast<float>(s));
    GdipDeleteBrush(brush);
    return result;
}

int Graphics::DrawLine(GpPen* pen, float x1, float y1, float x2, float y2)
{
    // rec is not a rectangle here. X and Y hold the start point, Width and Height hold the end
    // point, and the GDI+ call reads them back that way.
    const RectF rec(x1, y1, x2, y2);
    return Pen(pen, kDrawLine, PenRecordValues(&rec, pen),
               [&] { return GdipDrawLine(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height); });
}

int Graphics::DrawLineI(GpPen* pen, int x1, int y1, int x2, int y2)
{
    const RectI rec(x1, y1, x2, y2);
    return Pen(pen, kDrawLineI, PenRecordValues(&rec, pen),
               [&] { return GdipDrawLineI(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height); });
}

// The hook gets the vector's address and, as the fifth value, its length. GDI+ gets data() and the
// size cast to INT.
int Graphics::DrawLines(GpPen* pen, const std::vector<PointF>& points)
{
    return Pen(pen, kDrawLines, PenListValues(points, pen),
               [&] { return GdipDrawLines(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawLinesI(GpPen* pen, const std::vector<PointI>& points)
{
    return Pen(pen, kDrawLinesI, PenListValues(points, pen),
               [&] { return GdipDrawLinesI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

// The builder drops the width that Pen supplies to make room for the truncated start and sweep
// angles; for example, 45.9 degrees reaches the hook as 45. GDI+ gets the exact floats, and the
// colour stays last.
int Graphics::DrawArc(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, kDrawArc,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArc(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawArcI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, kDrawArcI,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArcI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

// The four control points travel to the hook packed two per RectF: a holds points 1 and 2, and b
// holds points 3 and 4.
int Graphics::DrawBezier(GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const RectF a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, kDrawBezier, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezier(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

// Integer twin of DrawBezier with the same packing.
int Graphics::DrawBezierI(GpPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const RectI a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, kDrawBezierI, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezierI(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int Graphics::DrawBeziers(GpPen* pen, const std::vector<PointF>& points)
{
    return Pen(pen, kDrawBeziers, PenListValues(points, pen),
               [&] { return GdipDrawBeziers(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawBeziersI(GpPen* pen, const std::vector<PointI>& points)
{
    return Pen(pen, kDrawBeziersI, PenListValues(points, pen),
               [&] { return GdipDrawBeziersI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawRectangle(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    return Pen(pen, kDrawRectangle, PenRecordValues(&rec, pen),
               [&] { return GdipDrawRectangle(drawHandle_, pen, x, y, width, height); });
}

int Graphics::DrawRectangleI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    return Pen(pen, kDrawRectangleI, PenRecordValues(&rec, pen),
               [&] { return GdipDrawRectangleI(drawHandle_, pen, x, y, width, height); });
}

int Graphics::DrawRectangles(GpPen* pen, const std::vector<RectF>& rects)
{
    return Pen(pen, kDrawRectangles, PenListValues(rects, pen),
               [&] { return GdipDrawRectangles(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())); });
}

int Graphics::DrawRectanglesI(GpPen* pen, const std::vector<RectI>& rects)
{
    return Pen(pen, kDrawRectanglesI, PenListValues(rects, pen),
               [&] { return GdipDrawRectanglesI(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())); });
}

// A circle is an ellipse with equal sides, so it goes through DrawEllipse and reaches the hook as
// kDrawEllipse.
int Graphics::DrawCircle(GpPen* pen, float x, float y, float diameter)
{
    return DrawEllipse(pen, x, y, diameter, diameter);
}

// The float diameter is truncated, so 9.8 draws a 9x9 ellipse through DrawEllipseI.
int Graphics::DrawCircleF(GpPen* pen, int x, int y, float diameter)
{
    return DrawEllipseI(pen, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::DrawEllipse(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    return Pen(pen, kDrawEllipse, PenRecordValues(&rec, pen),
               [&] { return GdipDrawEllipse(drawHandle_, pen, x, y, width, height); });
}

int Graphics::DrawEllipseI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    return Pen(pen, kDrawEllipseI, PenRecordValues(&rec, pen),
               [&] { return GdipDrawEllipseI(drawHandle_, pen, x, y, width, height); });
}

// Same value layout as DrawArc: the angles replace the width.
int Graphics::DrawPie(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, kDrawPie,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPie(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPieI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, kDrawPieI,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPieI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPolygon(GpPen* pen, const std::vector<PointF>& points)
{
    return Pen(pen, kDrawPolygon, PenListValues(points, pen),
               [&] { return GdipDrawPolygon(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawPolygonI(GpPen* pen, const std::vector<PointI>& points)
{
    return Pen(pen, kDrawPolygonI, PenListValues(points, pen),
               [&] { return GdipDrawPolygonI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

// The hook gets the path handle's value, followed by the pen, its width and its colour.
int Graphics::DrawPath(GpPen* pen, GpPath* path)
{
    return Pen(
        pen, kDrawPath, [&](std::int32_t w, std::int32_t c) { return V5{Ref(path), Ref(pen), w, c, 0}; },
        [&] { return GdipDrawPath(drawHandle_, pen, path); });
}

int Graphics::DrawCurve(GpPen* pen, const std::vector<PointF>& points)
{
    return Pen(pen, kDrawCurve, PenListValues(points, pen),
               [&] { return GdipDrawCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    return Pen(pen, kDrawCurveI, PenListValues(points, pen),
               [&] { return GdipDrawCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

// Tension reaches the hook truncated, so 0.5 arrives as 0, while GDI+ gets the float.
int Graphics::DrawCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, kDrawCurve2,
        [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

int Graphics::DrawCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, kDrawCurve2I,
        [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

// offset, the index of the first point to draw from, goes only to GDI+. The hook sees the points,
// the segment count and the truncated tension, and, as in DrawArc, it does not get the pen width.
int Graphics::DrawCurve3(GpPen* pen, const std::vector<PointF>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, kDrawCurve3,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                  tension);
        });
}

// Integer twin of DrawCurve3 with the same hook values.
int Graphics::DrawCurve3I(GpPen* pen, const std::vector<PointI>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, kDrawCurve3I,
        [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                   tension);
        });
}

// A closed curve joins the last point back to the first; the hook values match DrawCurve's.
int Graphics::DrawClosedCurve(GpPen* pen, const std::vector<PointF>& points)
{
    return Pen(pen, kDrawClosedCurve, PenListValues(points, pen),
               [&] { return GdipDrawClosedCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

int Graphics::DrawClosedCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    return Pen(pen, kDrawClosedCurveI, PenListValues(points, pen),
               [&] { return GdipDrawClosedCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())); });
}

// Same layout as DrawCurve2, with the closed-curve command.
int Graphics::DrawClosedCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, kDrawClosedCurve2,
        [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

int Graphics::DrawClosedCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, kDrawClosedCurve2I,
        [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

} // namespace ks
