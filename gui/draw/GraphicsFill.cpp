/*
 * Implements the fill primitives of Graphics. Each fill hands the private Brush template three
 * things: a draw command, a maker of the five hook values from a brush and its GDI+ type, and a
 * GDI+ call on drawHandle_ that takes the brush to fill with. ResolveFillBrush reads the hook
 * window's fill-brush mode from the registry and decides whether a non-solid brush is kept,
 * refused or replaced by a solid one. The circle fills forward to the ellipse fills.
 */
#include "gui/draw/GraphicsPrimitive.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- brush family

GpBrush* Graphics::ResolveFillBrush(GpBrush* brush, int& replaced, int& type) const
{
    // t starts as solid, so unless GDI+ reports another type, the brush passes through unchanged.
    Gdiplus::BrushType t = Gdiplus::BrushTypeSolidColor;
    GdipGetBrushType(brush, &t);
    type = static_cast<int>(t);
    replaced = 0;
    // Solid brushes are never replaced or refused, whatever the window's mode.
    if (t == Gdiplus::BrushTypeSolidColor) return brush;
    // With no live hook window, no registry, or a window index outside the registry, the brush is
    // kept.
    if (!IsWindow(hookWindow_)) return brush;
    if (!GetDrawHookRegistry() || hookWindowIndex_ < 1 || hookWindowIndex_ > GetDrawHookRegistry()->WindowCount()) return brush;
    const int mode = GetDrawHookRegistry()->FillBrushMode(hookWindowIndex_);
    // Mode 0 keeps the brush, and mode 1 refuses it with nullptr and replaced 0. Any other mode
    // reduces the brush to a solid fill of one representative colour.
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
        // A first colour of 0 is skipped: colours {0, c} give c, while {0, 0} give 0 and so a
        // solid fill of colour 0.
        color = colors[0] != 0 ? colors[0] : colors[1];
        break;
    }
    case Gdiplus::BrushTypePathGradient: {
        auto* pg = reinterpret_cast<Gdiplus::GpPathGradient*>(brush);
        GdipGetPathGradientCenterColor(pg, &color);
        // The centre colour is used unless it is 0. In that case the first non-zero surround
        // colour is taken, and if every surround colour is 0 the colour stays 0.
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
    // Any other type, such as a texture brush, is refused with nullptr while replaced stays 0.
    default:
        return nullptr;
    }
    Gdiplus::GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(color, &solid);
    // replaced = 1 tells the caller that the returned solid fill is its to delete; the input brush
    // is left untouched.
    replaced = 1;
    return solid;
}

int Graphics::FillRectangle(GpBrush* brush, float x, float y, float width, float height)
{
    // The record is a local, so its address in the hook values holds only during this call.
    const RectF rec(x, y, width, height);
    return Brush(brush, kFillRectangle, BrushRecordValues(&rec),
                 [&](GpBrush* b) { return GdipFillRectangle(drawHandle_, b, x, y, width, height); });
}

int Graphics::FillRectangleI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    return Brush(brush, kFillRectangleI, BrushRecordValues(&rec),
                 [&](GpBrush* b) { return GdipFillRectangleI(drawHandle_, b, x, y, width, height); });
}

int Graphics::FillRectangles(GpBrush* brush, const std::vector<RectF>& rects)
{
    // The hook gets the list through BrushListValues, while GDI+ gets its data and its size cast
    // to INT.
    return Brush(brush, kFillRectangles, BrushListValues(rects),
                 [&](GpBrush* b) {
                     return GdipFillRectangles(drawHandle_, b, rects.data(), static_cast<INT>(rects.size()));
                 });
}

int Graphics::FillRectanglesI(GpBrush* brush, const std::vector<RectI>& rects)
{
    return Brush(brush, kFillRectanglesI, BrushListValues(rects),
                 [&](GpBrush* b) {
                     return GdipFillRectanglesI(drawHandle_, b, rects.data(), static_cast<INT>(rects.size()));
                 });
}

int Graphics::FillPolygon(GpBrush* brush, const std::vector<PointF>& points, int fillMode)
{
    return Brush(
        brush, kFillPolygon,
        [&](GpBrush* b, std::int32_t t) {
            // Hook values: points, brush, brush type, point count, fill mode.
            return V5{Ref(&points), Ref(b), t, static_cast<std::int32_t>(points.size()), fillMode};
        },
        [&](GpBrush* b) {
            // A fillMode of 0 is FillModeAlternate and 1 is FillModeWinding.
            return GdipFillPolygon(drawHandle_, b, points.data(), static_cast<INT>(points.size()),
                                   static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillPolygonI(GpBrush* brush, const std::vector<PointI>& points, int fillMode)
{
    return Brush(
        brush, kFillPolygonI,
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
    // Forwarded to FillEllipse, so a hook sees kFillEllipse with equal width and height, not a
    // circle command.
    return FillEllipse(brush, x, y, diameter, diameter);
}

int Graphics::FillCircleF(GpBrush* brush, int x, int y, float diameter)
{
    // The diameter goes through Trunc to fill FillEllipseI's integer width and height, so the hook
    // sees kFillEllipseI.
    return FillEllipseI(brush, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::FillEllipse(GpBrush* brush, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    return Brush(brush, kFillEllipse, BrushRecordValues(&rec),
                 [&](GpBrush* b) { return GdipFillEllipse(drawHandle_, b, x, y, width, height); });
}

int Graphics::FillEllipseI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    return Brush(brush, kFillEllipseI, BrushRecordValues(&rec),
                 [&](GpBrush* b) { return GdipFillEllipseI(drawHandle_, b, x, y, width, height); });
}

int Graphics::FillPie(GpBrush* brush, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    // Hook values: rectangle record, Trunc of the start and sweep angles, brush, brush type. GDI+
    // still gets the float angles.
    return Brush(
        brush, kFillPie,
        [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPie(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPieI(GpBrush* brush, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Brush(
        brush, kFillPieI,
        [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPieI(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPath(GpBrush* brush, GpPath* path)
{
    // Hook values: path, brush, brush type, then two zeros.
    return Brush(
        brush, kFillPath, [&](GpBrush* b, std::int32_t t) { return V5{Ref(path), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillPath(drawHandle_, b, path); });
}

int Graphics::FillClosedCurve(GpBrush* brush, const std::vector<PointF>& points)
{
    return Brush(brush, kFillClosedCurve, BrushListValues(points),
                 [&](GpBrush* b) {
                     return GdipFillClosedCurve(drawHandle_, b, points.data(), static_cast<INT>(points.size()));
                 });
}

int Graphics::FillClosedCurveI(GpBrush* brush, const std::vector<PointI>& points)
{
    return Brush(brush, kFillClosedCurveI, BrushListValues(points),
                 [&](GpBrush* b) {
                     return GdipFillClosedCurveI(drawHandle_, b, points.data(), static_cast<INT>(points.size()));
                 });
}

int Graphics::FillClosedCurve2(GpBrush* brush, const std::vector<PointF>& points, float tension, int fillMode)
{
    // The brush type is ignored here. The hook values are points, brush, Trunc of the tension,
    // fill mode and point count, an order unlike FillPolygon's.
    return Brush(
        brush, kFillClosedCurve2,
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
        brush, kFillClosedCurve2I,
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
    // Same layout as FillPath, with the region in place of the path.
    return Brush(
        brush, kFillRegion, [&](GpBrush* b, std::int32_t t) { return V5{Ref(region), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillRegion(drawHandle_, b, region); });
}

} // namespace ks
