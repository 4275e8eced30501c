// Whether the glyph cache may draw and measure text in place of GDI+ in this process. The cache
// composes text the way Wine's GDI+ does; another GDI+ (Windows') lays text out, rasterises and
// honours text rendering hints its own way. So once per process, at the first text draw or
// measurement, a few short texts (Latin and Chinese, two faces, a box, a caption box and glyph
// positions, solid and gradient brushes) are drawn and measured both by GDI+ and from a cache of
// the check's own on memory DCs holding 32-bit DIBs, under each text rendering hint the cache's
// anti-aliased coverage is meant to reproduce, and the pixels and measured bounds are compared
// exactly. The cache then serves a graphics only when its hint is one under which every sample
// matched and its text contrast is the one the samples were drawn with; aliased and ClearType
// hints, and everything on a GDI+ that draws otherwise, go to GDI+.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ks {

// A set of text rendering hints: bit h for hint h.
using TextHintSet = unsigned;
constexpr TextHintSet TextHintBit(Gdiplus::TextRenderingHint hint)
{
    return static_cast<unsigned>(hint) < 32 ? TextHintSet{1} << static_cast<unsigned>(hint) : 0;
}
// The hints the cache is made to reproduce: SystemDefault, AntiAlias and AntiAliasGridFit.
constexpr TextHintSet kComposableTextHints = TextHintBit(Gdiplus::TextRenderingHintSystemDefault) |
                                             TextHintBit(Gdiplus::TextRenderingHintAntiAlias) |
                                             TextHintBit(Gdiplus::TextRenderingHintAntiAliasGridFit);

// True when the cache may serve a text draw or measurement on the graphics: the process's
// decision (made now if it has not been) lets the cache serve the graphics' text rendering hint,
// and its text contrast is GDI+'s default, the one the check drew with.
bool TextRasterServes(Gdiplus::GpGraphics* graphics);

// The hints the process's decision lets the cache serve, deciding first if it has not; 0: none.
TextHintSet TextRasterVerifiedHints();

// For tests of the check: a change to what the cache drew and measured for a sample under a
// hint, made before it is compared with GDI+'s (pixels: premultiplied ARGB, row by row from the
// top).
struct TextRasterCheckSeam {
    std::function<void(Gdiplus::TextRenderingHint hint, std::vector<std::uint32_t>& pixels, Gdiplus::RectF& bounds)>
        alterComposed;
};

// Draws and measures the samples through GDI+ and from the cache and returns the hints under
// which every sample came out the same; 0 when a sample could not be drawn or measured either
// way (a face that is not installed, a call GDI+ refuses, one the cache cannot compose). Leaves
// the process's decision and its glyph cache as they were.
TextHintSet CheckTextRaster(const TextRasterCheckSeam& seam = {});

// Seams for tests: decide without checking (verified: every hint the cache is made to
// reproduce; not verified: none), or check again now and decide by what the check finds.
void ForceTextRasterDecision(bool verified);
void RecheckTextRaster(const TextRasterCheckSeam& seam = {});

} // namespace ks
