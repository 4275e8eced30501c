#include "gui/draw/TextRequest.h"

#include <algorithm>
#include <iterator>

#include "gui/draw/GdiplusOwners.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace text_feature;

namespace {

// The contrast a graphics starts with.
constexpr UINT kDefaultContrast = 4;

// The flags the cache lays out as GDI+ does; the generic typographic format's own flags
// (no fitting of the black box, no clip) come only with that format.
constexpr INT kComposableFlags = Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsLineLimit |
                                 Gdiplus::StringFormatFlagsMeasureTrailingSpaces;

TextFeatureSet AlignmentFeatures(Gdiplus::StringAlignment align, TextFeatureSet centre, TextFeatureSet farSide)
{
    switch (align) {
    case Gdiplus::StringAlignmentNear: return 0;
    case Gdiplus::StringAlignmentCenter: return centre;
    case Gdiplus::StringAlignmentFar: return farSide;
    default: return kUncomposable;
    }
}

// Characters the check never drew: combining marks, right-to-left and shaped scripts, jamo,
// surrogates, invisible format and direction controls (first and last of each range, ascending).
struct CharRange {
    WCHAR first, last;
};
constexpr CharRange kUncheckedCharacters[] = {
    {0x00AD, 0x00AD},  // soft hyphen
    {0x0300, 0x036F},  // combining diacritical marks
    {0x0483, 0x0489},  // Cyrillic combining marks
    {0x0590, 0x08FF},  // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic
    {0x0900, 0x0DFF},  // Devanagari to Sinhala
    {0x0E00, 0x0FFF},  // Thai, Lao, Tibetan
    {0x1000, 0x109F},  // Myanmar
    {0x1100, 0x11FF},  // Hangul jamo
    {0x135D, 0x135F},  // Ethiopic combining marks
    {0x1700, 0x18AF},  // Philippine scripts, Khmer, Mongolian
    {0x1900, 0x1CFF},  // Limbu to Vedic extensions, combining marks
    {0x1DC0, 0x1DFF},  // combining marks supplement
    {0x200B, 0x200F},  // zero-width space, joiners, direction marks
    {0x2028, 0x202E},  // line and paragraph separators, embeddings and overrides
    {0x2060, 0x206F},  // invisible operators, isolates
    {0x20D0, 0x20FF},  // combining marks for symbols
    {0x2CEF, 0x2CF1},  // Coptic combining marks
    {0x2D7F, 0x2D7F},  // Tifinagh joiner
    {0x2DE0, 0x2DFF},  // Cyrillic combining letters
    {0x302A, 0x302F},  // ideographic tone marks
    {0x3099, 0x309A},  // combining kana voicing marks
    {0xA66F, 0xA67D},  // Cyrillic combining marks
    {0xA69E, 0xA69F},
    {0xA6F0, 0xA6F1},  // Bamum combining marks
    {0xA800, 0xABFF},  // Syloti Nagri to Meetei Mayek
    {0xD7B0, 0xDFFF},  // Hangul jamo extended, surrogates
    {0xFB1D, 0xFDFF},  // Hebrew and Arabic presentation forms
    {0xFE00, 0xFE0F},  // variation selectors
    {0xFE20, 0xFE2F},  // combining half marks
    {0xFE70, 0xFEFF},  // Arabic presentation forms, zero-width no-break space
    {0xFFF9, 0xFFFB},  // interlinear annotation
};

bool Unchecked(WCHAR c)
{
    const auto* after = std::upper_bound(std::begin(kUncheckedCharacters), std::end(kUncheckedCharacters), c,
                                         [](WCHAR value, const CharRange& r) { return value < r.first; });
    return after != std::begin(kUncheckedCharacters) && c <= std::prev(after)->last;
}

bool SameElements(Gdiplus::GpMatrix* a, const Gdiplus::REAL (&b)[6])
{
    Gdiplus::REAL e[6] = {};
    return GdipGetMatrixElements(a, e) == Gdiplus::Ok && std::equal(std::begin(e), std::end(e), std::begin(b));
}

bool SameRect(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// True when another gradient has the rectangle and the transformation given.
bool GradientShaped(Gdiplus::GpLineGradient* made, const Gdiplus::RectF& rect, const Gdiplus::REAL (&elements)[6])
{
    if (!made) return false;
    const GpBrushOwner owner(made);
    Gdiplus::RectF r;
    Gdiplus::GpMatrix* m = nullptr;
    if (GdipGetLineRect(made, &r) != Gdiplus::Ok || !SameRect(r, rect) || GdipCreateMatrix(&m) != Gdiplus::Ok)
        return false;
    const GpMatrixOwner matrix(m);
    return GdipGetLineTransform(made, m) == Gdiplus::Ok && SameElements(m, elements);
}

// True when the gradient's transformation is the one GDI+ gives a gradient it makes itself over
// the same rectangle: from two of its corners or opposite side midpoints, or from the rectangle
// in one of its directions; false for a transformation set, turned or scaled afterwards.
bool MadeTransform(Gdiplus::GpLineGradient* line, const Gdiplus::RectF& rect, Gdiplus::GpMatrix* transform)
{
    Gdiplus::REAL elements[6] = {};
    if (GdipGetMatrixElements(transform, elements) != Gdiplus::Ok) return false;
    BOOL identity = FALSE;
    if (GdipIsMatrixIdentity(transform, &identity) == Gdiplus::Ok && identity) return true;
    Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile;
    GdipGetLineWrapMode(line, &wrap);
    const float left = rect.X, top = rect.Y, right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
    const float midX = rect.X + rect.Width / 2, midY = rect.Y + rect.Height / 2;
    const Gdiplus::PointF ends[][2] = {
        {{left, top}, {right, bottom}},   {{right, bottom}, {left, top}}, {{left, bottom}, {right, top}},
        {{right, top}, {left, bottom}},   {{left, midY}, {right, midY}},  {{right, midY}, {left, midY}},
        {{midX, top}, {midX, bottom}},    {{midX, bottom}, {midX, top}},
    };
    for (const auto& pair : ends) {
        Gdiplus::GpLineGradient* made = nullptr;
        GdipCreateLineBrush(&pair[0], &pair[1], 0xFF000000, 0xFFFFFFFF, wrap, &made);
        if (GradientShaped(made, rect, elements)) return true;
    }
    for (const Gdiplus::LinearGradientMode mode :
         {Gdiplus::LinearGradientModeHorizontal, Gdiplus::LinearGradientModeVertical,
          Gdiplus::LinearGradientModeForwardDiagonal, Gdiplus::LinearGradientModeBackwardDiagonal}) {
        Gdiplus::GpLineGradient* made = nullptr;
        GdipCreateLineBrushFromRect(&rect, 0xFF000000, 0xFFFFFFFF, mode, wrap, &made);
        if (GradientShaped(made, rect, elements)) return true;
    }
    return false;
}

} // namespace

TextFeatureSet BrushTextFeatures(Gdiplus::GpBrush* brush)
{
    Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
    if (!brush || GdipGetBrushType(brush, &type) != Gdiplus::Ok || type != Gdiplus::BrushTypeLinearGradient) return 0;
    auto* line = static_cast<Gdiplus::GpLineGradient*>(brush);
    BOOL gamma = TRUE;
    Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile;
    INT blends = 0, presets = 0;
    if (GdipGetLineGammaCorrection(line, &gamma) != Gdiplus::Ok || gamma ||
        GdipGetLineWrapMode(line, &wrap) != Gdiplus::Ok || wrap != kCheckedGradientWrap ||
        GdipGetLinePresetBlendCount(line, &presets) != Gdiplus::Ok || presets != 0 ||
        GdipGetLineBlendCount(line, &blends) != Gdiplus::Ok || blends != 1)
        return kUncomposable;
    Gdiplus::REAL factor = 0, position = 0;
    if (GdipGetLineBlend(line, &factor, &position, 1) != Gdiplus::Ok || factor != 1 || position != 1)
        return kUncomposable;
    Gdiplus::RectF rect;
    Gdiplus::GpMatrix* m = nullptr;
    if (GdipGetLineRect(line, &rect) != Gdiplus::Ok || GdipCreateMatrix(&m) != Gdiplus::Ok) return kUncomposable;
    const GpMatrixOwner transform(m);
    if (GdipGetLineTransform(line, m) != Gdiplus::Ok || !MadeTransform(line, rect, m)) return kUncomposable;
    return 0;
}

TextFeatureSet CharacterTextFeatures(const WCHAR* text, int length)
{
    TextFeatureSet features = 0;
    for (int i = 0; text && i < length; ++i) {
        const WCHAR c = text[i];
        if (c < 0x00AD) {
            if (c == L'\t') features |= kTabCharacter;
        } else if (Unchecked(c)) {
            return kUncomposable;
        }
    }
    return features;
}

TextFeatureSet GraphicsTextFeatures(Gdiplus::GpGraphics* graphics)
{
    if (!graphics) return kUncomposable;
    TextFeatureSet features = 0;
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeDefault;
    if (GdipGetPixelOffsetMode(graphics, &offset) != Gdiplus::Ok) return kUncomposable;
    switch (offset) {
    case Gdiplus::PixelOffsetModeDefault: break;
    case Gdiplus::PixelOffsetModeNone: features |= kPixelOffsetNone; break;
    case Gdiplus::PixelOffsetModeHighQuality: features |= kPixelOffsetHighQuality; break;
    default: return kUncomposable;
    }
    Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityDefault;
    if (GdipGetCompositingQuality(graphics, &quality) != Gdiplus::Ok) return kUncomposable;
    switch (quality) {
    case Gdiplus::CompositingQualityDefault: break;
    case Gdiplus::CompositingQualityHighSpeed: features |= kCompositingHighSpeed; break;
    case Gdiplus::CompositingQualityAssumeLinear: features |= kCompositingAssumeLinear; break;
    default: return kUncomposable;  // gamma-corrected blending
    }
    UINT contrast = 0;
    if (GdipGetTextContrast(graphics, &contrast) != Gdiplus::Ok || contrast != kDefaultContrast) return kUncomposable;
    return features;
}

TextFeatureSet FontTextFeatures(Gdiplus::GpFont* font)
{
    INT style = 0;
    if (!font || GdipGetFontStyle(font, &style) != Gdiplus::Ok) return kUncomposable;
    if (style & (Gdiplus::FontStyleUnderline | Gdiplus::FontStyleStrikeout)) return kUncomposable;
    return (style & Gdiplus::FontStyleItalic) ? kItalic : 0;
}

TextFeatureSet FormatTextFeatures(Gdiplus::GpStringFormat* format)
{
    if (!format) return 0;
    Gdiplus::GpStringFormat* typographic = nullptr;
    GdipStringFormatGetGenericTypographic(&typographic);
    TextFeatureSet features = 0;
    INT flags = 0;
    if (GdipGetStringFormatFlags(format, &flags) != Gdiplus::Ok) return kUncomposable;
    if (format == typographic) {
        features |= kTypographic;
    } else {
        if (flags & ~kComposableFlags) return kUncomposable;
        Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingCharacter;
        if (GdipGetStringFormatTrimming(format, &trimming) != Gdiplus::Ok) return kUncomposable;
        if (trimming == Gdiplus::StringTrimmingEllipsisCharacter)
            features |= kEllipsis;
        else if (trimming == Gdiplus::StringTrimmingNone)
            features |= kNoTrimming;
        else if (trimming != Gdiplus::StringTrimmingCharacter)
            return kUncomposable;
    }
    if (flags & Gdiplus::StringFormatFlagsNoWrap) features |= kNoWrap;
    if (flags & Gdiplus::StringFormatFlagsLineLimit) features |= kLineLimit;
    if (flags & Gdiplus::StringFormatFlagsMeasureTrailingSpaces) features |= kTrailingSpaces;

    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear, lineAlign = Gdiplus::StringAlignmentNear;
    INT hotkey = Gdiplus::HotkeyPrefixNone, tabStops = 0;
    LANGID language = 0;
    Gdiplus::StringDigitSubstitute digits = Gdiplus::StringDigitSubstituteUser;
    if (GdipGetStringFormatAlign(format, &align) != Gdiplus::Ok ||
        GdipGetStringFormatLineAlign(format, &lineAlign) != Gdiplus::Ok ||
        GdipGetStringFormatHotkeyPrefix(format, &hotkey) != Gdiplus::Ok ||
        GdipGetStringFormatTabStopCount(format, &tabStops) != Gdiplus::Ok ||
        GdipGetStringFormatDigitSubstitution(format, &language, &digits) != Gdiplus::Ok)
        return kUncomposable;
    features |= AlignmentFeatures(align, kAlignCenter, kAlignFar) | AlignmentFeatures(lineAlign, kLineCenter, kLineFar);
    if (hotkey == Gdiplus::HotkeyPrefixHide)
        features |= kHiddenPrefix;
    else if (hotkey != Gdiplus::HotkeyPrefixNone)
        return kUncomposable;  // shown prefixes are underlined
    if (tabStops != 0 || digits != Gdiplus::StringDigitSubstituteUser) return kUncomposable;
    return features;
}

TextFeatureSet StringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush,
                                     Gdiplus::GpStringFormat* format, const WCHAR* text, int length)
{
    return GraphicsTextFeatures(graphics) | FontTextFeatures(font) | FormatTextFeatures(format) |
           BrushTextFeatures(brush) | CharacterTextFeatures(text, length);
}

TextFeatureSet DriverStringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                                           Gdiplus::GpBrush* brush, const WCHAR* text, int length, int flags)
{
    constexpr int kCmap = Gdiplus::DriverStringOptionsCmapLookup;
    constexpr int kRealized = Gdiplus::DriverStringOptionsRealizedAdvance;
    TextFeatureSet features = GraphicsTextFeatures(graphics) | FontTextFeatures(font) | BrushTextFeatures(brush) |
                              CharacterTextFeatures(text, length);
    if (flags == (kCmap | kRealized))
        features |= kRealizedAdvance;
    else if (flags != kCmap)
        return kUncomposable;
    return features;
}

} // namespace ks
