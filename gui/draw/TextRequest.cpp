#include "gui/draw/TextRequest.h"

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

} // namespace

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

TextFeatureSet StringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                                     Gdiplus::GpStringFormat* format, const WCHAR* text, int length)
{
    TextFeatureSet features = GraphicsTextFeatures(graphics) | FontTextFeatures(font) | FormatTextFeatures(format);
    for (int i = 0; text && i < length; ++i)
        if (text[i] == L'\t') {
            features |= kTabCharacter;
            break;
        }
    return features;
}

TextFeatureSet DriverStringRequestFeatures(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, int flags)
{
    constexpr int kCmap = Gdiplus::DriverStringOptionsCmapLookup;
    constexpr int kRealized = Gdiplus::DriverStringOptionsRealizedAdvance;
    TextFeatureSet features = GraphicsTextFeatures(graphics) | FontTextFeatures(font);
    if (flags == (kCmap | kRealized))
        features |= kRealizedAdvance;
    else if (flags != kCmap)
        return kUncomposable;
    return features;
}

} // namespace ks
