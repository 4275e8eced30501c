/*
 * Sends a text draw or measurement to the glyph cache when the process's check serves its hint and
 * features, and otherwise answers false so the caller uses GDI+. Each routine first refuses when
 * bypassed, on null graphics or text, or on a bad length. It then reads the request's features and
 * asks TextRasterServes, which may run the one-time check.
 */
#include "gui/draw/TextRaster.h"

#include <atomic>

#include "gui/draw/GlyphCache.h"
#include "gui/draw/TextComposer.h"
#include "gui/draw/TextRasterCheck.h"
#include "gui/draw/TextRequest.h"

namespace ks {

namespace {

std::atomic<bool> g_bypassed{false};
std::atomic<std::size_t> g_served{0};

// Counts only calls the cache completed: a served request whose compose fails still answers false
// and adds nothing.
bool Served(bool composed)
{
    if (composed) ++g_served;
    return composed;
}

} // namespace

void SetTextRasterBypassed(bool bypassed) { g_bypassed = bypassed; }

std::size_t TextRasterServed() { return g_served; }

bool RasterDriverString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                        Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::PointF* positions, int flags,
                        Gdiplus::GpMatrix* matrix)
{
    // Driver strings refuse zero length, whereas the box routines accept empty text.
    if (g_bypassed || !graphics || !text || length <= 0 ||
        !TextRasterServes(graphics, DriverStringRequestFeatures(graphics, font, brush, text, length, flags)))
        return false;
    return Served(
        ComposeDriverString(SharedGlyphCache(), graphics, dc, text, length, font, brush, positions, flags, matrix));
}

bool RasterString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                  Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::RectF& layout,
                  Gdiplus::GpStringFormat* format)
{
    if (g_bypassed || !graphics || !text || length < 0 ||
        !TextRasterServes(graphics, StringRequestFeatures(graphics, font, brush, format, text, length)))
        return false;
    return Served(ComposeString(SharedGlyphCache(), graphics, dc, text, length, font, brush, layout, format));
}

bool RasterMeasureString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                         Gdiplus::GpFont* font, const Gdiplus::RectF& layout, Gdiplus::GpStringFormat* format,
                         Gdiplus::RectF& bounds)
{
    // A null brush adds no features, so measuring is decided as drawing with a solid brush would
    // be.
    if (g_bypassed || !graphics || !text || length < 0 ||
        !TextRasterServes(graphics, StringRequestFeatures(graphics, font, nullptr, format, text, length)))
        return false;
    return Served(MeasureComposedString(SharedGlyphCache(), graphics, dc, text, length, font, layout, format, bounds));
}

} // namespace ks
