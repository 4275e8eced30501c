#include "gui/draw/GraphicsPrimitive.h"


namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- pen family

int Graphics::DrawPoint(GpPen* pen, float x, float y)
{
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    const float s = static_cast<float>(Trunc(width)) + 0.4f;
    const RectF rec(x, y, s, s);
    int result = 0;
    if (!(found && Offer(11, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, rec.X, rec.Y, rec.Width, rec.Height);
    GdipDeleteBrush(brush);
    return result;
}

int Graphics::DrawPointI(GpPen* pen, int x, int y)
{
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    const int s = Trunc(static_cast<float>(Trunc(width)) + 0.4f);
    const RectI rec(x, y, s, s);
    int result = 0;
    if (!(found && Offer(12, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(s),
                             static_cast<float>(s));
    GdipDeleteBrush(brush);
    return result;
}

#define KS_PEN_RECORD(code, rec, call)                                                                             \
    return Pen(                                                                                                     \
        pen, code, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&rec), Ref(pen), w, c, 0}; },              \
        [&] { return call; })
#define KS_PEN_LIST(code, list, call)                                                                              \
    return Pen(                                                                                                     \
        pen, code,                                                                                                  \
        [&](std::int32_t w, std::int32_t c) {                                                                      \
            return V5{Ref(&list), Ref(pen), w, c, static_cast<std::int32_t>(list.size())};                         \
        },                                                                                                          \
        [&] { return call; })

int Graphics::DrawLine(GpPen* pen, float x1, float y1, float x2, float y2)
{
    const RectF rec(x1, y1, x2, y2);
    KS_PEN_RECORD(56, rec, GdipDrawLine(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height));
}

int Graphics::DrawLineI(GpPen* pen, int x1, int y1, int x2, int y2)
{
    const RectI rec(x1, y1, x2, y2);
    KS_PEN_RECORD(57, rec, GdipDrawLineI(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height));
}

int Graphics::DrawLines(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(58, points, GdipDrawLines(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawLinesI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(59, points, GdipDrawLinesI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawArc(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, 54, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArc(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawArcI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, 55, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArcI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawBezier(GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const RectF a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, 1, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezier(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int Graphics::DrawBezierI(GpPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const RectI a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, 2, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezierI(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int Graphics::DrawBeziers(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(3, points, GdipDrawBeziers(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawBeziersI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(4, points, GdipDrawBeziersI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawRectangle(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_PEN_RECORD(18, rec, GdipDrawRectangle(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawRectangleI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_PEN_RECORD(19, rec, GdipDrawRectangleI(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawRectangles(GpPen* pen, const std::vector<RectF>& rects)
{
    KS_PEN_LIST(20, rects, GdipDrawRectangles(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::DrawRectanglesI(GpPen* pen, const std::vector<RectI>& rects)
{
    KS_PEN_LIST(21, rects, GdipDrawRectanglesI(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::DrawCircle(GpPen* pen, float x, float y, float diameter)
{
    return DrawEllipse(pen, x, y, diameter, diameter);
}

int Graphics::DrawCircleF(GpPen* pen, int x, int y, float diameter)
{
    return DrawEllipseI(pen, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::DrawEllipse(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_PEN_RECORD(50, rec, GdipDrawEllipse(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawEllipseI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_PEN_RECORD(51, rec, GdipDrawEllipseI(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawPie(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, 9, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPie(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPieI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, 10, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPieI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPolygon(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(13, points, GdipDrawPolygon(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawPolygonI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(14, points, GdipDrawPolygonI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawPath(GpPen* pen, GpPath* path)
{
    return Pen(
        pen, 24, [&](std::int32_t w, std::int32_t c) { return V5{Ref(path), Ref(pen), w, c, 0}; },
        [&] { return GdipDrawPath(drawHandle_, pen, path); });
}

int Graphics::DrawCurve(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(25, points, GdipDrawCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(26, points, GdipDrawCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, 27, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

int Graphics::DrawCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, 28, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

int Graphics::DrawCurve3(GpPen* pen, const std::vector<PointF>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, 29, [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                  tension);
        });
}

int Graphics::DrawCurve3I(GpPen* pen, const std::vector<PointI>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, 30, [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                   tension);
        });
}

int Graphics::DrawClosedCurve(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(5, points, GdipDrawClosedCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawClosedCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(8, points, GdipDrawClosedCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawClosedCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, 6, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

int Graphics::DrawClosedCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, 7, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

#undef KS_PEN_RECORD
#undef KS_PEN_LIST

} // namespace ks
