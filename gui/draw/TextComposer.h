// Text drawn and measured from a glyph cache the way Wine's GDI+ draws and measures it: lines and
// glyph places from GDI's advances, GDI's anti-aliased coverage, the same rounding and source-over
// blending on a memory DC that holds a 32-bit DIB section whose row order its pixels show
// (ProbeRowOrder), untransformed, unclipped by the DC and with no character extra both when the
// graphics was made and at the call (GraphicsDc), with a solid brush or a linear gradient whose
// first tile holds all the text (BrushPixels) and a font in pixel or world units. Where any of that does not
// hold, each routine does nothing and answers false. These routines do not ask whether the GDI+
// at hand draws the same way, nor look at the graphics' text rendering hint: TextRaster.h serves
// them only where that has been checked (TextRasterCheck.h).
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include "gui/draw/GlyphCache.h"
#include "gui/draw/GraphicsDc.h"

namespace ks {

// Glyphs at positions (one per character, or the first only with realized advances).
bool ComposeDriverString(GlyphCache& cache, Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                         int length, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::PointF* positions,
                         int flags, Gdiplus::GpMatrix* matrix);
// Text laid out in a box by a string format (null: the default layout).
bool ComposeString(GlyphCache& cache, Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                   int length, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::RectF& layout,
                   Gdiplus::GpStringFormat* format);
// The bounds of text laid out in a box, as GdipMeasureString gives them.
bool MeasureComposedString(GlyphCache& cache, Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                           int length, Gdiplus::GpFont* font, const Gdiplus::RectF& layout,
                           Gdiplus::GpStringFormat* format, Gdiplus::RectF& bounds);

} // namespace ks
