// Whether the glyph cache may draw and measure text in place of GDI+ in this process. The cache
// composes text the way Wine's GDI+ does; another GDI+ (Windows') lays text out, rasterises,
// trims, aligns and honours text rendering hints and graphics settings its own way. So once per
// process, at the first text draw or measurement, a few short texts (Latin and Chinese, two
// faces, boxes and glyph positions, solid and gradient brushes, a clip) are drawn and measured
// both by GDI+ and from a cache of the check's own on memory DCs holding 32-bit DIBs, under each
// text rendering hint the cache's anti-aliased coverage is meant to reproduce, and the pixels and
// measured bounds are compared exactly. The plain samples decide each hint; the others each try
// some of the features a request may use (TextRequest.h: trimming with an ellipsis, no wrap,
// trailing spaces measured, alignments, hidden prefixes, the graphics' pixel offset and
// compositing quality...) in texts where a GDI+ honouring them draws otherwise, and decide those
// features under that hint. The cache then serves a request only when its graphics' hint was
// decided for and every feature the request uses matched under it; aliased and ClearType hints,
// uncomposable settings, and everything on a GDI+ that draws otherwise go to GDI+.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/draw/TextRequest.h"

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

// The hints a decision can name: SystemDefault to ClearTypeGridFit.
constexpr int kTextHintSlots = 6;

// The user's font smoothing (SPI_GETFONTSMOOTHING and SPI_GETFONTSMOOTHINGTYPE): what the
// SystemDefault hint follows, and may change while the program runs.
struct FontSmoothing {
    BOOL on = FALSE;
    UINT type = 0;
    bool operator==(const FontSmoothing&) const = default;
};
// The setting now (through the reader a test installed, if any).
FontSmoothing CurrentFontSmoothing();

// What the check found: the hints under which the plain samples matched, and under each of them
// the features whose samples matched too; and the font smoothing it saw, which SystemDefault
// text drew with.
struct TextRasterVerdict {
    TextHintSet hints = 0;
    TextFeatureSet features[kTextHintSlots] = {};
    FontSmoothing smoothing;

    TextFeatureSet Features(Gdiplus::TextRenderingHint hint) const;
    // True when a request using the features, on a graphics with the hint, may be served.
    bool Serves(Gdiplus::TextRenderingHint hint, TextFeatureSet request) const;
};

// True when the cache may serve a request using the features (TextRequest.h) on the graphics:
// the process's decision (made now if it has not been) lets the cache serve the graphics' text
// rendering hint and every one of the features under it; under SystemDefault only while the
// user's font smoothing is the one the check saw (read at each request).
bool TextRasterServes(Gdiplus::GpGraphics* graphics, TextFeatureSet request);

// The process's decision, made first if it has not been.
TextRasterVerdict CurrentTextRasterVerdict();
// The hints the process's decision lets the cache serve; 0: none.
TextHintSet TextRasterVerifiedHints();

// For tests of the check: a change to what the cache drew and measured for a sample (which uses
// the features) under a hint, made before it is compared with GDI+'s (pixels: premultiplied
// ARGB, row by row from the top).
struct TextRasterCheckSeam {
    std::function<void(Gdiplus::TextRenderingHint hint, TextFeatureSet sample, std::vector<std::uint32_t>& pixels,
                       Gdiplus::RectF& bounds)>
        alterComposed;
};

// Draws and measures the samples through GDI+ and from the cache and returns what matched: a
// hint when every plain sample came out the same under it, and under that hint each feature
// whose samples all came out the same. A plain sample that could not be drawn or measured either
// way (a face that is not installed, a call GDI+ refuses, one the cache cannot compose) decides
// nothing at all; a feature sample that could not, nothing for its features. Leaves the process's
// decision and its glyph cache as they were.
TextRasterVerdict CheckTextRaster(const TextRasterCheckSeam& seam = {});

// Seams for tests: decide without checking (verified: every hint the cache is made to reproduce
// with every feature it composes; not verified: none), or check again now and decide by what
// the check finds.
void ForceTextRasterDecision(bool verified);
void RecheckTextRaster(const TextRasterCheckSeam& seam = {});
// Seam for tests: the font smoothing setting is read by the reader given (null: the system's).
void SetFontSmoothingReader(FontSmoothing (*reader)());

} // namespace ks
