// Small owners of the GDI+ pens, brushes and formats the list view's painters make for one step.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"

namespace ks {

// The names of the draw contexts of a row and of a cell of a row.
inline const char* const kRowContextNames = "表项索引";
inline const char* const kCellContextNames = "表项索引|列索引";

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

// The list's two-line frame: black at alpha 50 along the edge, white at alpha 80 inside it.
inline void PaintListFrame(Graphics& graphics, int width, int height)
{
    GpPenOwner dark = SolidPen(0x000000, 50);
    graphics.DrawRectangle(dark.Get(), 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1));
    GpPenOwner light = SolidPen(0xFFFFFF, 80);
    graphics.DrawRectangle(light.Get(), 1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3));
}

} // namespace ks
