#include "gui/draw/GraphicsPrimitive.h"


namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- brush family

GpBrush* Graphics::ResolveFillBrush(GpBrush* brush, int& replaced, int& type) const
{
    Gdiplus::BrushType t = Gdiplus::BrushTypeSolidColor;
    GdipGetBrushType(brush, &t);
    type = static_cast<int>(t);
    replaced = 0;
    if (t == Gdiplus::BrushTypeSolidColor) return brush;
    if (!IsWindow(hookWindow_)) return brush;
    if (!GetDrawHookRegistry() || hookWindowIndex_ < 1 || hookWindowIndex_ > GetDrawHookRegistry()->WindowCount()) return brush;
    const int mode = GetDrawHookRegistry()->FillBrushMode(hookWindowIndex_);
    if (mode == 0) return brush;
    if (mode == 1) return nullptr;
    Gdiplus::ARGB color = 0;
    switch (t) {
    case Gdiplus::BrushTypeHatchFill:
        GdipGetHatchForegroundColor(reinterpret_cast<Gdiplus::GpHatch*>(brush), &color);
        break;
    case Gdiplus::BrushTypeLinearGradient: {
        Gdiplus::ARGB colors[2] = {0, 0};
        GdipGetLineColors(reinterpret_cast<Gdiplus::GpLineGradient*>(brush), colors);
        color = colors[0] != 0 ? colors[0] : colors[1];
        break;
    }
    case Gdiplus::BrushTypePathGradient: {
        auto* pg = reinterpret_cast<Gdiplus::GpPathGradient*>(brush);
        GdipGetPathGradientCenterColor(pg, &color);
        if (color == 0) {
            INT count = 0;
            GdipGetPathGradientSurroundColorCount(pg, &count);
            if (count > 0) {
                std::vector<Gdiplus::ARGB> colors(static_cast<std::size_t>(count), 0);
                GdipGetPathGradientSurroundColorsWithCount(pg, colors.data(), &count);
                for (Gdiplus::ARGB c : colors)
                    if (c != 0) {
                        color = c;
                        break;
                    }
            }
        }
        break;
    }
    default:
        return nullptr;
    }
    Gdiplus::GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(color, &solid);
    replaced = 1;
    return solid;
}

#define KS_BRUSH_RECORD(code, rec, call)                                                                           \
    return Brush(                                                                                                   \
        brush, code, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Ref(b), t, 0, 0}; },                   \
        [&](GpBrush* b) { return call; })
#define KS_BRUSH_LIST(code, list, call)                                                                            \
    return Brush(                                                                                                   \
        brush, code,                                                                                                \
        [&](GpBrush* b, std::int32_t t) {                                                                          \
            return V5{Ref(&list), Ref(b), t, static_cast<std::int32_t>(list.size()), 0};                            \
        },                                                                                                          \
        [&](GpBrush* b) { return call; })

int Graphics::FillRectangle(GpBrush* brush, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_BRUSH_RECORD(68, rec, GdipFillRectangle(drawHandle_, b, x, y, width, height));
}

int Graphics::FillRectangleI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_BRUSH_RECORD(69, rec, GdipFillRectangleI(drawHandle_, b, x, y, width, height));
}

int Graphics::FillRectangles(GpBrush* brush, const std::vector<RectF>& rects)
{
    KS_BRUSH_LIST(70, rects, GdipFillRectangles(drawHandle_, b, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::FillRectanglesI(GpBrush* brush, const std::vector<RectI>& rects)
{
    KS_BRUSH_LIST(71, rects, GdipFillRectanglesI(drawHandle_, b, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::FillPolygon(GpBrush* brush, const std::vector<PointF>& points, int fillMode)
{
    return Brush(
        brush, 66,
        [&](GpBrush* b, std::int32_t t) {
            return V5{Ref(&points), Ref(b), t, static_cast<std::int32_t>(points.size()), fillMode};
        },
        [&](GpBrush* b) {
            return GdipFillPolygon(drawHandle_, b, points.data(), static_cast<INT>(points.size()),
                                   static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillPolygonI(GpBrush* brush, const std::vector<PointI>& points, int fillMode)
{
    return Brush(
        brush, 67,
        [&](GpBrush* b, std::int32_t t) {
            return V5{Ref(&points), Ref(b), t, static_cast<std::int32_t>(points.size()), fillMode};
        },
        [&](GpBrush* b) {
            return GdipFillPolygonI(drawHandle_, b, points.data(), static_cast<INT>(points.size()),
                                    static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillCircle(GpBrush* brush, float x, float y, float diameter)
{
    return FillEllipse(brush, x, y, diameter, diameter);
}

int Graphics::FillCircleF(GpBrush* brush, int x, int y, float diameter)
{
    return FillEllipseI(brush, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::FillEllipse(GpBrush* brush, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_BRUSH_RECORD(74, rec, GdipFillEllipse(drawHandle_, b, x, y, width, height));
}

int Graphics::FillEllipseI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_BRUSH_RECORD(75, rec, GdipFillEllipseI(drawHandle_, b, x, y, width, height));
}

int Graphics::FillPie(GpBrush* brush, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Brush(
        brush, 64, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPie(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPieI(GpBrush* brush, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Brush(
        brush, 65, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPieI(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPath(GpBrush* brush, GpPath* path)
{
    return Brush(
        brush, 72, [&](GpBrush* b, std::int32_t t) { return V5{Ref(path), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillPath(drawHandle_, b, path); });
}

int Graphics::FillClosedCurve(GpBrush* brush, const std::vector<PointF>& points)
{
    KS_BRUSH_LIST(60, points,
                  GdipFillClosedCurve(drawHandle_, b, points.data(), static_cast<INT>(points.size())));
}

int Graphics::FillClosedCurveI(GpBrush* brush, const std::vector<PointI>& points)
{
    KS_BRUSH_LIST(61, points,
                  GdipFillClosedCurveI(drawHandle_, b, points.data(), static_cast<INT>(points.size())));
}

int Graphics::FillClosedCurve2(GpBrush* brush, const std::vector<PointF>& points, float tension, int fillMode)
{
    return Brush(
        brush, 62,
        [&](GpBrush* b, std::int32_t) {
            return V5{Ref(&points), Ref(b), Trunc(tension), fillMode, static_cast<std::int32_t>(points.size())};
        },
        [&](GpBrush* b) {
            return GdipFillClosedCurve2(drawHandle_, b, points.data(), static_cast<INT>(points.size()), tension,
                                        static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillClosedCurve2I(GpBrush* brush, const std::vector<PointI>& points, float tension, int fillMode)
{
    return Brush(
        brush, 63,
        [&](GpBrush* b, std::int32_t) {
            return V5{Ref(&points), Ref(b), Trunc(tension), fillMode, static_cast<std::int32_t>(points.size())};
        },
        [&](GpBrush* b) {
            return GdipFillClosedCurve2I(drawHandle_, b, points.data(), static_cast<INT>(points.size()), tension,
                                         static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillRegion(GpBrush* brush, GpRegion* region)
{
    return Brush(
        brush, 73, [&](GpBrush* b, std::int32_t t) { return V5{Ref(region), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillRegion(drawHandle_, b, region); });
}

#undef KS_BRUSH_RECORD
#undef KS_BRUSH_LIST

} // namespace ks
