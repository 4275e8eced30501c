/*
 * Draws and measures text for this Graphics. ANSI strings are first converted by AnsiToWideBytes
 * into a byte vector of wide characters, and the Alt variants take such a vector directly.
 * WideText and WideLength read that vector up to its first NUL or its end. Drawing goes through
 * Plain, so a draw hook may take the command; otherwise DrawStringNow or DrawDriverStringNow try
 * the glyph-cache raster path and fall back to the GDI+ call when it declines. Measuring is never
 * offered to the hook, and each method leaves its GDI+ status in LastGdiplusStatus.
 */
#include "gui/draw/GraphicsPrimitive.h"

#include "gui/draw/TextRaster.h"

#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- text

// Text is composed from cached glyphs where that draws what GDI+ would (TextRaster.h), else by GDI+.
namespace {

int DrawStringNow(GpGraphics* graphics, const GraphicsDc& dc, const std::vector<std::uint8_t>& wide, GpFont* font,
                  GpBrush* brush, const RectF& layout, GpStringFormat* format)
{
    // A successful raster draw is reported as Gdiplus::Ok, the same status GDI+ would give.
    if (RasterString(graphics, dc, WideText(wide), WideLength(wide), font, brush, layout, format))
        return Gdiplus::Ok;
    return GdipDrawString(graphics, WideText(wide), WideLength(wide), font, &layout, format, brush);
}

int DrawDriverStringNow(GpGraphics* graphics, const GraphicsDc& dc, const std::vector<std::uint8_t>& wide,
                        GpFont* font, GpBrush* brush, const std::vector<PointF>& positions, int flags,
                        GpMatrix* matrix)
{
    const int length = WideLength(wide);
    // The raster path needs one position per character, so it is tried only when positions has at
    // least length entries; with fewer, GDI+ handles the call.
    if (positions.size() >= static_cast<std::size_t>(length > 0 ? length : 0) &&
        RasterDriverString(graphics, dc, WideText(wide), length, font, brush, positions.data(), flags, matrix))
        return Gdiplus::Ok;
    // GDI+ takes driver strings as UINT16 code units, the same 16-bit width as WCHAR on Windows.
    return GdipDrawDriverString(graphics, reinterpret_cast<const UINT16*>(WideText(wide)), length, font, brush,
                                positions.data(), flags, matrix);
}

} // namespace

int Graphics::DrawString(const std::string& text, GpFont* font, GpBrush* brush, const RectF& layout,
                         GpStringFormat* format)
{
    // The hook is given text.c_str(), the ANSI bytes, while the raster path and GDI+ use this
    // converted wide copy.
    const std::vector<std::uint8_t> wide = AnsiToWideBytes(text);
    return Plain(
        kDrawString, [&] { return V5{Ref(&layout), Ref(text.c_str()), Ref(brush), Ref(font), Ref(format)}; },
        [&] { return DrawStringNow(drawHandle_, textDc_, wide, font, brush, layout, format); });
}

// Wide twin of DrawString; the hook gets the wide buffer's address instead of the ANSI text.
int Graphics::DrawStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush, const RectF& layout,
                            GpStringFormat* format)
{
    return Plain(
        kDrawStringWide, [&] { return V5{Ref(&layout), Ref(WideText(wide)), Ref(brush), Ref(font), Ref(format)}; },
        [&] { return DrawStringNow(drawHandle_, textDc_, wide, font, brush, layout, format); });
}

int Graphics::MeasureString(const std::string& text, GpFont* font, const RectF& layout, GpStringFormat* format,
                            RectF& bounds)
{
    return MeasureStringAlt(AnsiToWideBytes(text), font, layout, format, bounds);
}

int Graphics::MeasureStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                               GpStringFormat* format, RectF& bounds)
{
    // A raster result counts as success; only when the raster path declines is GdipMeasureString
    // asked.
    if (RasterMeasureString(drawHandle_, textDc_, WideText(wide), WideLength(wide), font, layout, format, bounds))
        LastGdiplusStatus = Gdiplus::Ok;
    else
        LastGdiplusStatus = GdipMeasureString(drawHandle_, WideText(wide), WideLength(wide), font, &layout, format,
                                              &bounds, nullptr, nullptr);
    return Ok();
}

int Graphics::MeasureCharacterRanges(const std::string& text, GpFont* font, const RectF& layout,
                                     GpStringFormat* format, int rangeCount, std::vector<GpRegion*>& regions)
{
    return MeasureCharacterRangesAlt(AnsiToWideBytes(text), font, layout, format, rangeCount, regions);
}

int Graphics::MeasureCharacterRangesAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                                        GpStringFormat* format, int rangeCount, std::vector<GpRegion*>& regions)
{
    // A count below 1 fails early with InvalidParameter and leaves regions untouched.
    if (rangeCount < 1) {
        LastGdiplusStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    // Every slot gets a fresh region before measuring. If a creation fails, 0 is returned, and the
    // regions already created stay in the vector for the caller to delete.
    regions.assign(static_cast<std::size_t>(rangeCount), nullptr);
    for (auto& region : regions) {
        LastGdiplusStatus = GdipCreateRegion(&region);
        if (LastGdiplusStatus != 0) return 0;
    }
    // rangeCount must match the ranges set on format, and each region receives the bounds of one
    // range. This call has no raster path.
    LastGdiplusStatus = GdipMeasureCharacterRanges(drawHandle_, WideText(wide), WideLength(wide), font, layout,
                                                   format, rangeCount, regions.data());
    return Ok();
}

int Graphics::DrawDriverString(const std::string& text, GpFont* font, GpBrush* brush,
                               const std::vector<PointF>& positions, int flags, GpMatrix* matrix)
{
    const std::vector<std::uint8_t> wide = AnsiToWideBytes(text);
    return Plain(
        kDrawDriverString, [&] { return V5{Ref(&positions), Ref(text.c_str()), Ref(brush), Ref(font), Ref(matrix)}; },
        [&] { return DrawDriverStringNow(drawHandle_, textDc_, wide, font, brush, positions, flags, matrix); });
}

// Wide twin of DrawDriverString; the hook gets the wide buffer's address instead of the ANSI text.
int Graphics::DrawDriverStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush,
                                  const std::vector<PointF>& positions, int flags, GpMatrix* matrix)
{
    return Plain(
        kDrawDriverStringWide,
        [&] { return V5{Ref(&positions), Ref(WideText(wide)), Ref(brush), Ref(font), Ref(matrix)}; },
        [&] { return DrawDriverStringNow(drawHandle_, textDc_, wide, font, brush, positions, flags, matrix); });
}

} // namespace ks
