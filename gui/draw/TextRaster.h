// Text drawn and measured from the glyph cache instead of through GDI+, where that gives what
// GDI+ gives: the same lines and glyph places, the same coverage, rounding and source-over
// blending on a memory DC that holds a 32-bit DIB section, untransformed, with a solid or linear
// gradient brush (BrushPixels) and a font in pixel or world units. Where any of that does not hold, each routine does nothing and
// answers false, and the caller draws or measures through GDI+.
#pragma once
#include <windows.h>
#include <gdiplus.h>

namespace ks {

// Glyphs at positions (one per character, or the first only with realized advances).
bool RasterDriverString(Gdiplus::GpGraphics* graphics, HDC dc, const WCHAR* text, int length, Gdiplus::GpFont* font,
                        Gdiplus::GpBrush* brush, const Gdiplus::PointF* positions, int flags,
                        Gdiplus::GpMatrix* matrix);
// Text laid out in a box by a string format (null: the default layout).
bool RasterString(Gdiplus::GpGraphics* graphics, HDC dc, const WCHAR* text, int length, Gdiplus::GpFont* font,
                  Gdiplus::GpBrush* brush, const Gdiplus::RectF& layout, Gdiplus::GpStringFormat* format);
// The bounds of text laid out in a box, as GdipMeasureString gives them.
bool RasterMeasureString(Gdiplus::GpGraphics* graphics, HDC dc, const WCHAR* text, int length, Gdiplus::GpFont* font,
                         const Gdiplus::RectF& layout, Gdiplus::GpStringFormat* format, Gdiplus::RectF& bounds);

// Sends every text draw and measurement to GDI+ (true) or lets the cache serve them again; for
// comparing the two.
void SetTextRasterBypassed(bool bypassed);

} // namespace ks
