#include "gui/draw/TextRasterCheck.h"

#include <atomic>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/GlyphCache.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/TextComposer.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

using namespace text_feature;

// The contrast a graphics starts with: the samples are drawn with it, and only it is served.
constexpr UINT kContrast = 4;

constexpr Gdiplus::TextRenderingHint kCandidates[] = {Gdiplus::TextRenderingHintSystemDefault,
                                                      Gdiplus::TextRenderingHintAntiAlias,
                                                      Gdiplus::TextRenderingHintAntiAliasGridFit};

constexpr int kWidth = 160, kHeight = 48;

enum class Layout { Box, Positions, RealizedPositions };
enum class Paint { Solid, Translucent, Gradient };
// None: GDI+'s default layout; Centred: both ways; Label: the label's and list cell's one line
// cut with an ellipsis; FarTrailing: far both ways with trailing spaces measured; Typographic:
// the generic typographic format; HiddenPrefix: prefix marks taken out; Untrimmed: a multi-line
// label's wrapped lines, not trimmed where its box cuts them.
enum class Format { None, Centred, Label, FarTrailing, Typographic, HiddenPrefix, Untrimmed };

// One sample: a text in a face, laid out in a box or at glyph positions (from the box's
// origin on), on a background (premultiplied ARGB), by a graphics with a pixel offset and
// compositing quality, clipped or not.
struct Sample {
    const char* face;
    float size;
    int style;
    Gdiplus::Unit unit;
    const wchar_t* text;
    Layout layout;
    Format format;
    Gdiplus::RectF box;
    std::uint32_t background;
    Paint paint;
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeDefault;
    Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityDefault;
    bool clipped = false;
};

// The plain samples: the program's default face at its default size wrapping past its box's
// foot under a clip, and glyph positions of its bold face (as the edit box draws its lines) with a
// gradient over half-transparent pixels. Each other sample tries features where a GDI+ honouring them draws
// otherwise: two lines of bold text centred over clear pixels; a label's line too long for its
// box, cut with an ellipsis, and one with trailing spaces set at the far corner; the typographic
// format; a hidden prefix, a tab and an italic face; realized advances with the edit box's
// graphics settings; a box with the button face's pixel offset; lines wrapped past the foot of
// their box, not trimmed.
const Sample kSamples[] = {
    {"宋体", 12, 0, Gdiplus::UnitWorld, L"\u8BBE\u7F6E Device 42 \u548C\u4E00\u884C\u653E\u4E0D\u4E0B\u7684\u6587\u5B57",
     Layout::Box, Format::None, Gdiplus::RectF(3.5f, 2.25f, 150, 20), 0xFFFFFFFF, Paint::Solid,
     Gdiplus::PixelOffsetModeDefault, Gdiplus::CompositingQualityDefault, true},
    {"宋体", 12, Gdiplus::FontStyleBold, Gdiplus::UnitPixel, L"\u8BBE\u7F6E ab 42", Layout::Positions, Format::None,
     Gdiplus::RectF(3.4f, 30.6f, 0, 0), 0x80402010, Paint::Gradient},
    {"微软雅黑", 15, Gdiplus::FontStyleBold, Gdiplus::UnitPixel,
     L"\u5B89\u88C5\u9A71\u52A8 value\r\n\u7B2C\u4E8C\u884C wrap", Layout::Box, Format::Centred,
     Gdiplus::RectF(2, 1.5f, 120, 44), 0, Paint::Translucent},
    {"宋体", 12, 0, Gdiplus::UnitWorld, L"\u6807\u7B7E\u6587\u5B57 with a long tail   ", Layout::Box, Format::Label,
     Gdiplus::RectF(2.5f, 3, 90, 16), 0xFFFFFFFF, Paint::Solid},
    {"宋体", 12, 0, Gdiplus::UnitPixel, L"ab \u8BBE\u7F6E   ", Layout::Box, Format::FarTrailing,
     Gdiplus::RectF(4, 2, 140, 30), 0xFFFFFFFF, Paint::Solid},
    {"微软雅黑", 12, 0, Gdiplus::UnitPixel, L"Typo \u8BBE\u7F6E ab", Layout::Box, Format::Typographic,
     Gdiplus::RectF(1.5f, 2, 150, 20), 0xFFFFFFFF, Paint::Solid},
    {"宋体", 14, Gdiplus::FontStyleItalic, Gdiplus::UnitWorld, L"&File\t\u8BBE\u7F6E ab", Layout::Box,
     Format::HiddenPrefix, Gdiplus::RectF(3, 2, 150, 24), 0xFFFFFFFF, Paint::Solid},
    {"宋体", 12, 0, Gdiplus::UnitPixel, L"\u8BBE\u7F6E ab 42", Layout::RealizedPositions, Format::None,
     Gdiplus::RectF(3.4f, 20.6f, 0, 0), 0x80402010, Paint::Solid, Gdiplus::PixelOffsetModeNone,
     Gdiplus::CompositingQualityAssumeLinear},
    {"宋体", 12, 0, Gdiplus::UnitWorld, L"\u6309\u94AE Button", Layout::Box, Format::None,
     Gdiplus::RectF(5.25f, 3.5f, 120, 20), 0x80402010, Paint::Translucent, Gdiplus::PixelOffsetModeHighQuality,
     Gdiplus::CompositingQualityHighSpeed},
    {"宋体", 12, 0, Gdiplus::UnitWorld, L"\u591A\u884C\u6807\u7B7E wraps past the foot of its box", Layout::Box,
     Format::Untrimmed, Gdiplus::RectF(2.5f, 3, 100, 22), 0xFFFFFFFF, Paint::Solid},
};

// What a sample is drawn with, made once for every hint and both ways.
struct Tools {
    GpFontOwner font;
    GpBrushOwner brush;
    GpStringFormatOwner ownFormat;
    Gdiplus::GpStringFormat* format = nullptr;
    std::vector<Gdiplus::PointF> positions;
};

bool MakeFormat(Format kind, Tools& tools)
{
    if (kind == Format::None) return true;
    if (kind == Format::Typographic) return GdipStringFormatGetGenericTypographic(&tools.format) == Gdiplus::Ok;
    const INT flags = kind == Format::Label ? Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsLineLimit |
                                                 Gdiplus::StringFormatFlagsMeasureTrailingSpaces
                      : kind == Format::FarTrailing ? Gdiplus::StringFormatFlagsMeasureTrailingSpaces
                                                    : 0;
    tools.ownFormat = OwnedStringFormat(flags);
    Gdiplus::GpStringFormat* f = tools.format = tools.ownFormat.Get();
    if (!f) return false;
    switch (kind) {
    case Format::Centred:
        return GdipSetStringFormatAlign(f, Gdiplus::StringAlignmentCenter) == Gdiplus::Ok &&
               GdipSetStringFormatLineAlign(f, Gdiplus::StringAlignmentCenter) == Gdiplus::Ok;
    case Format::Label: return GdipSetStringFormatTrimming(f, Gdiplus::StringTrimmingEllipsisCharacter) == Gdiplus::Ok;
    case Format::FarTrailing:
        return GdipSetStringFormatAlign(f, Gdiplus::StringAlignmentFar) == Gdiplus::Ok &&
               GdipSetStringFormatLineAlign(f, Gdiplus::StringAlignmentFar) == Gdiplus::Ok;
    case Format::HiddenPrefix: return GdipSetStringFormatHotkeyPrefix(f, Gdiplus::HotkeyPrefixHide) == Gdiplus::Ok;
    case Format::Untrimmed: return GdipSetStringFormatTrimming(f, Gdiplus::StringTrimmingNone) == Gdiplus::Ok;
    default: return true;
    }
}

bool Make(const Sample& sample, Tools& tools)
{
    tools.font.Reset(CreateGdipFont(sample.face, sample.size, sample.style, sample.unit));
    if (!tools.font) return false;
    if (sample.paint == Paint::Gradient) {
        const Gdiplus::PointF from(0, 0), to(70, 35);
        Gdiplus::GpLineGradient* gradient = nullptr;
        if (GdipCreateLineBrush(&from, &to, 0xFF2040C0, 0xFFE0A000, kCheckedGradientWrap, &gradient) !=
            Gdiplus::Ok)
            return false;
        tools.brush.Reset(gradient);
    } else {
        tools.brush = OwnedSolidFill(sample.paint == Paint::Solid ? 0xFE202020 : 0x80336699);
    }
    if (!tools.brush || !MakeFormat(sample.format, tools)) return false;
    if (sample.layout != Layout::Box) {
        float x = sample.box.X;
        for (const wchar_t* c = sample.text; *c; ++c) {
            tools.positions.emplace_back(x, sample.box.Y);
            x += *c < 0x80 ? 6.5f : 12.25f;
        }
    }
    return true;
}

struct Drawn {
    std::vector<std::uint32_t> pixels;
    Gdiplus::RectF bounds;
    TextFeatureSet features = 0;  // what the request uses
};

// Draws the sample under the hint on a canvas of its own, and measures it, by GDI+ (no cache) or
// from the cache; false when that could not be done.
bool Draw(const Sample& sample, const Tools& tools, Gdiplus::TextRenderingHint hint, GlyphCache* cache, Drawn& out)
{
    MemoryDcOwner canvas(CreateMemoryDc(kWidth, kHeight));
    DibView view;
    if (!canvas || !ViewDib(canvas.Get(), view)) return false;
    GdiFlush();
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) view.Line(y)[x] = sample.background;

    HDC dc = canvas.Get();
    const WCHAR* text = sample.text;
    const int length = static_cast<int>(std::wcslen(text));
    GpFont* font = tools.font.Get();
    GpBrush* brush = tools.brush.Get();
    Gdiplus::GpStringFormat* format = tools.format;
    {
        const GraphicsDc target(dc);
        Gdiplus::GpGraphics* made = nullptr;
        if (GdipCreateFromHDC(dc, &made) != Gdiplus::Ok) return false;
        const GpGraphicsOwner graphics(made);
        if (GdipSetTextRenderingHint(made, hint) != Gdiplus::Ok || GdipSetTextContrast(made, kContrast) != Gdiplus::Ok ||
            GdipSetPixelOffsetMode(made, sample.offset) != Gdiplus::Ok ||
            GdipSetCompositingQuality(made, sample.quality) != Gdiplus::Ok)
            return false;
        if (sample.clipped && GdipSetClipRectI(made, 10, 0, 120, kHeight, Gdiplus::CombineModeReplace) != Gdiplus::Ok)
            return false;
        if (sample.layout != Layout::Box) {
            const int flags = Gdiplus::DriverStringOptionsCmapLookup |
                              (sample.layout == Layout::RealizedPositions ? Gdiplus::DriverStringOptionsRealizedAdvance : 0);
            out.features = DriverStringRequestFeatures(made, font, brush, text, length, flags);
            const bool drawn =
                cache ? ComposeDriverString(*cache, made, target, text, length, font, brush, tools.positions.data(), flags,
                                            nullptr)
                      : GdipDrawDriverString(made, reinterpret_cast<const UINT16*>(text), length, font, brush,
                                             tools.positions.data(), flags, nullptr) == Gdiplus::Ok;
            if (!drawn) return false;
            out.bounds = Gdiplus::RectF();
        } else {
            out.features = StringRequestFeatures(made, font, brush, format, text, length);
            const bool drawn =
                cache ? ComposeString(*cache, made, target, text, length, font, brush, sample.box, format) &&
                            MeasureComposedString(*cache, made, target, text, length, font, sample.box, format, out.bounds)
                      : GdipDrawString(made, text, length, font, &sample.box, format, brush) == Gdiplus::Ok &&
                            GdipMeasureString(made, text, length, font, &sample.box, format, &out.bounds, nullptr,
                                              nullptr) == Gdiplus::Ok;
            if (!drawn) return false;
        }
    }
    GdiFlush();
    out.pixels.clear();
    out.pixels.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    for (int y = 0; y < view.height; ++y) out.pixels.insert(out.pixels.end(), view.Line(y), view.Line(y) + view.width);
    return true;
}

bool Same(const Drawn& a, const Drawn& b)
{
    return a.pixels == b.pixels && a.bounds.X == b.bounds.X && a.bounds.Y == b.bounds.Y &&
           a.bounds.Width == b.bounds.Width && a.bounds.Height == b.bounds.Height;
}

int Slot(Gdiplus::TextRenderingHint hint)
{
    const int slot = static_cast<int>(hint);
    return slot >= 0 && slot < kTextHintSlots ? slot : -1;
}

std::mutex g_deciding;
std::atomic<bool> g_decided{false};
std::atomic<TextHintSet> g_hints{0};
std::atomic<TextFeatureSet> g_features[kTextHintSlots];
std::atomic<BOOL> g_smoothingOn{FALSE};
std::atomic<UINT> g_smoothingType{0};
std::atomic<FontSmoothing (*)()> g_smoothingReader{nullptr};

void Decide(const TextRasterVerdict& verdict)
{
    for (int i = 0; i < kTextHintSlots; ++i) g_features[i] = verdict.features[i];
    g_smoothingOn = verdict.smoothing.on;
    g_smoothingType = verdict.smoothing.type;
    g_hints = verdict.hints;
    g_decided.store(true, std::memory_order_release);
}

void DecideOnce()
{
    if (!g_decided.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> hold(g_deciding);
        if (!g_decided.load(std::memory_order_acquire)) Decide(CheckTextRaster());
    }
}

} // namespace

FontSmoothing CurrentFontSmoothing()
{
    if (FontSmoothing (*reader)() = g_smoothingReader.load()) return reader();
    FontSmoothing now;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &now.on, 0)) now.on = FALSE;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &now.type, 0)) now.type = 0;
    return now;
}

void SetFontSmoothingReader(FontSmoothing (*reader)()) { g_smoothingReader = reader; }

TextFeatureSet TextRasterVerdict::Features(Gdiplus::TextRenderingHint hint) const
{
    const int slot = Slot(hint);
    return slot >= 0 && (hints & TextHintBit(hint)) ? features[slot] : 0;
}

bool TextRasterVerdict::Serves(Gdiplus::TextRenderingHint hint, TextFeatureSet request) const
{
    return (hints & TextHintBit(hint)) != 0 && (request & ~Features(hint)) == 0;
}

TextRasterVerdict CheckTextRaster(const TextRasterCheckSeam& seam)
{
    TextRasterVerdict verdict;
    if (!EnsureGdiplusStarted()) return verdict;
    verdict.smoothing = CurrentFontSmoothing();
    std::vector<Tools> tools(std::size(kSamples));
    std::vector<bool> made(std::size(kSamples));
    for (std::size_t i = 0; i < std::size(kSamples); ++i) made[i] = Make(kSamples[i], tools[i]);
    GlyphCache cache;  // the check's own: the process's cache is left as it was
    for (const Gdiplus::TextRenderingHint hint : kCandidates) {
        bool plain = true;
        TextFeatureSet tried = 0, failed = 0;
        for (std::size_t i = 0; plain && i < std::size(kSamples); ++i) {
            Drawn theirs, ours;
            const bool drawn = made[i] && Draw(kSamples[i], tools[i], hint, nullptr, theirs) &&
                               Draw(kSamples[i], tools[i], hint, &cache, ours);
            if (drawn && seam.alterComposed) seam.alterComposed(hint, ours.features, ours.pixels, ours.bounds);
            const TextFeatureSet features = theirs.features;
            const bool same = drawn && ours.features == features && Same(ours, theirs);
            if (features == 0 || (features & kUncomposable)) {
                plain = same;  // a plain sample, or one whose features could not be read, decides the hint
            } else {
                tried |= features;
                if (!same) failed |= features;
            }
        }
        if (!plain) continue;
        verdict.hints |= TextHintBit(hint);
        verdict.features[Slot(hint)] = tried & ~failed & kComposable;
    }
    return verdict;
}

TextRasterVerdict CurrentTextRasterVerdict()
{
    DecideOnce();
    TextRasterVerdict verdict;
    verdict.hints = g_hints;
    for (int i = 0; i < kTextHintSlots; ++i) verdict.features[i] = g_features[i];
    verdict.smoothing = FontSmoothing{g_smoothingOn, g_smoothingType};
    return verdict;
}

TextHintSet TextRasterVerifiedHints()
{
    DecideOnce();
    return g_hints;
}

bool TextRasterServes(Gdiplus::GpGraphics* graphics, TextFeatureSet request)
{
    // no verdict holds an uncomposable feature, so such a request is never served
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    if (!graphics || GdipGetTextRenderingHint(graphics, &hint) != Gdiplus::Ok) return false;
    const TextRasterVerdict verdict = CurrentTextRasterVerdict();
    if (!verdict.Serves(hint, request)) return false;
    // SystemDefault draws as the user's font smoothing says, which may have changed since the check
    return hint != Gdiplus::TextRenderingHintSystemDefault || CurrentFontSmoothing() == verdict.smoothing;
}

void ForceTextRasterDecision(bool verified)
{
    std::lock_guard<std::mutex> hold(g_deciding);
    TextRasterVerdict verdict;
    verdict.smoothing = CurrentFontSmoothing();
    if (verified) {
        verdict.hints = kComposableTextHints;
        for (const Gdiplus::TextRenderingHint hint : kCandidates) verdict.features[Slot(hint)] = kComposable;
    }
    Decide(verdict);
}

void RecheckTextRaster(const TextRasterCheckSeam& seam)
{
    std::lock_guard<std::mutex> hold(g_deciding);
    Decide(CheckTextRaster(seam));
}

} // namespace ks
