// What a text draw or measurement asks for beyond the plainest text: the string format's flags,
// alignments, trimming, prefixes and tab stops, the font's slant and lines, the graphics' pixel offset,
// compositing quality and text contrast, the brush, the characters' scripts, and the glyph flags
// of a draw at positions. Each setting
// the glyph cache composes the way this platform's GDI+ was seen to draw it is a feature of its
// own, so that the start-up check (TextRasterCheck.h) can compare each feature and the cache
// serve a request only when every feature it uses matched there. A setting the cache does not
// compose at all (right-to-left or vertical text, tab stops, underlined or struck-out fonts,
// gamma-corrected compositing, trimming by word or in a path...) marks
// the request uncomposable: it always goes to GDI+. So does a setting the check never compared:
// a gradient other than the plain one it samples, and characters of scripts other than the
// simple left-to-right ones of its samples (right-to-left, combining marks, shaped scripts).
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

namespace ks {

using TextFeatureSet = std::uint32_t;

namespace text_feature {
// (a font's weight is no feature: the cache realises the font GDI+ names, at whatever weight, and
// the plain samples are drawn in regular and bold faces; GDI+ may call a regular face bold when
// the face standing in for it is heavier)
constexpr TextFeatureSet kItalic = 1u << 0;
constexpr TextFeatureSet kNoWrap = 1u << 1;
constexpr TextFeatureSet kLineLimit = 1u << 2;
constexpr TextFeatureSet kTrailingSpaces = 1u << 3;  // StringFormatFlagsMeasureTrailingSpaces
constexpr TextFeatureSet kTypographic = 1u << 4;  // the generic typographic format itself
constexpr TextFeatureSet kAlignCenter = 1u << 5;
constexpr TextFeatureSet kAlignFar = 1u << 6;
constexpr TextFeatureSet kLineCenter = 1u << 7;
constexpr TextFeatureSet kLineFar = 1u << 8;
constexpr TextFeatureSet kEllipsis = 1u << 9;  // StringTrimmingEllipsisCharacter
constexpr TextFeatureSet kHiddenPrefix = 1u << 10;  // HotkeyPrefixHide
constexpr TextFeatureSet kTabCharacter = 1u << 11;  // a tab in the text (no tab stops set)
constexpr TextFeatureSet kRealizedAdvance = 1u << 12;  // glyph positions: only the first given
constexpr TextFeatureSet kPixelOffsetNone = 1u << 13;
constexpr TextFeatureSet kPixelOffsetHighQuality = 1u << 14;
constexpr TextFeatureSet kCompositingHighSpeed = 1u << 15;
constexpr TextFeatureSet kCompositingAssumeLinear = 1u << 16;
constexpr TextFeatureSet kNoTrimming = 1u << 17;  // StringTrimmingNone (a multi-line label's)
// Every feature above: the ones the cache composes and the check samples.
constexpr TextFeatureSet kComposable = (1u << 18) - 1;
// A setting the cache does not compose; never served.
constexpr TextFeatureSet kUncomposable = 1u << 31;
} // namespace text_feature

// The wrap mode of the gradient the start-up check samples; a gradient with another is not served,
// nor (TextComposer.h) one whose text reaches past its first tile, where the wrap mode tells.
constexpr Gdiplus::WrapMode kCheckedGradientWrap = Gdiplus::WrapModeTileFlipX;

// The graphics' settings that reach text: pixel offset, compositing quality, text contrast
// (only GDI+'s default 4 is composable).
TextFeatureSet GraphicsTextFeatures(Gdiplus::GpGraphics* graphics);
// The font's style bits: italic; underlined or struck out: uncomposable.
TextFeatureSet FontTextFeatures(Gdiplus::GpFont* font);
// The string format's settings (null: GDI+'s default layout, no features).
TextFeatureSet FormatTextFeatures(Gdiplus::GpStringFormat* format);

// The brush (null: none, as for a measurement): a solid colour, or a plain two-colour linear
// gradient as GDI+ makes one from two points or a rectangle with the checked wrap mode, uses no
// feature; a gradient with blend factors, preset colours, gamma correction, another wrap mode or
// a transformation of its own is uncomposable. (Other kinds of brush the cache refuses itself.)
TextFeatureSet BrushTextFeatures(Gdiplus::GpBrush* brush);
// The characters: a tab; right-to-left letters, combining marks, scripts whose letters are
// shaped or reordered (Arabic, Hebrew, the Indic scripts, Thai, Tibetan, Khmer, Hangul jamo...),
// surrogates and invisible format controls (joiners, direction marks) are uncomposable.
TextFeatureSet CharacterTextFeatures(const WCHAR* text, int length);

// A text laid out in a box by the format, with the font and brush (null for a measurement) on
// the graphics.
TextFeatureSet StringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush,
                                     Gdiplus::GpStringFormat* format, const WCHAR* text, int length);
// Glyphs of the text at positions with the driver-string flags.
TextFeatureSet DriverStringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                                           Gdiplus::GpBrush* brush, const WCHAR* text, int length, int flags);

} // namespace ks
