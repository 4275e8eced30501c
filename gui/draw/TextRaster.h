// Text drawn and measured from the process's glyph cache instead of through GDI+, wherever that
// is known to give GDI+'s own pixels and bounds: the cache can compose the call (TextComposer.h)
// and this GDI+ has been seen to draw as the cache does under the graphics' text rendering hint
// with every feature the call uses (its format's flags, trimming and alignments, its font's style,
// its graphics' pixel offset, compositing quality and contrast, its brush and its characters:
// TextRequest.h, TextRasterCheck.h). Where either does not hold, each routine does nothing and answers false,
// and the caller draws or measures through GDI+. Drawing and measuring follow the same decision,
// so that boxes measured here hold the text drawn here.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <cstddef>

#include "gui/draw/GraphicsDc.h"

namespace ks {

// Glyphs at positions (one per character, or the first only with realized advances).
bool RasterDriverString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                        Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::PointF* positions, int flags,
                        Gdiplus::GpMatrix* matrix);
// Text laid out in a box by a string format (null: the default layout).
bool RasterString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                  Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::RectF& layout,
                  Gdiplus::GpStringFormat* format);
// The bounds of text laid out in a box, as GdipMeasureString gives them.
bool RasterMeasureString(Gdiplus::GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text, int length,
                         Gdiplus::GpFont* font, const Gdiplus::RectF& layout, Gdiplus::GpStringFormat* format,
                         Gdiplus::RectF& bounds);

// Sends every text draw and measurement to GDI+ (true) or lets the cache serve them again; for
// comparing the two.
void SetTextRasterBypassed(bool bypassed);

// The draws and measurements the cache has served since the process started.
std::size_t TextRasterServed();

} // namespace ks
