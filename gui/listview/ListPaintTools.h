// Small owners of the GDI+ pens, brushes and formats the list view's painters make for one step.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"

namespace ks {

// Colour 0x00BBGGRR at the low byte of alpha.
inline Gdiplus::ARGB ListArgb(std::int32_t colour, std::int32_t alpha)
{
    return ColorToArgb(static_cast<std::uint32_t>(colour), static_cast<std::uint8_t>(alpha & 0xFF));
}

inline GpBrushOwner SolidBrush(std::int32_t colour, std::int32_t alpha)
{
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::DllExports::GdipCreateSolidFill(ListArgb(colour, alpha), &brush);
    return GpBrushOwner(brush);
}

inline GpPenOwner SolidPen(std::int32_t colour, std::int32_t alpha, float width = 1.0f)
{
    Gdiplus::GpPen* pen = nullptr;
    Gdiplus::DllExports::GdipCreatePen1(ListArgb(colour, alpha), width, Gdiplus::UnitWorld, &pen);
    return GpPenOwner(pen);
}

// A linear gradient running straight down from (x, top) to (x, bottom), tiled.
inline GpBrushOwner DownGradient(float x, float top, float bottom, Gdiplus::ARGB from, Gdiplus::ARGB to)
{
    const Gdiplus::PointF a(x, top), b(x, bottom);
    Gdiplus::GpLineGradient* brush = nullptr;
    Gdiplus::DllExports::GdipCreateLineBrush(&a, &b, from, to, Gdiplus::WrapModeTile, &brush);
    return GpBrushOwner(brush);
}

} // namespace ks
