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

// The contrast a graphics starts with: the samples are drawn with it, and only it is served.
constexpr UINT kContrast = 4;

constexpr Gdiplus::TextRenderingHint kCandidates[] = {Gdiplus::TextRenderingHintSystemDefault,
                                                      Gdiplus::TextRenderingHintAntiAlias,
                                                      Gdiplus::TextRenderingHintAntiAliasGridFit};

constexpr int kWidth = 160, kHeight = 48;

enum class Layout { Box, CentredBox, Positions };
enum class Paint { Solid, Translucent, Gradient };

// One sample: a text in a face, laid out in a box or at glyph positions (from the box's
// origin on), on a background (premultiplied ARGB).
struct Sample {
    const char* face;
    float size;
    int style;
    Gdiplus::Unit unit;
    const wchar_t* text;
    Layout layout;
    Gdiplus::RectF box;
    std::uint32_t background;
    Paint paint;
};

// The program's default face at its default size, two lines of bold text in the other face over
// clear pixels in a centred box, and glyph positions (as the edit box draws its lines) with a
// gradient over half-transparent pixels.
const Sample kSamples[] = {
    {"宋体", 12, 0, Gdiplus::UnitWorld, L"\u8BBE\u7F6E Device 42", Layout::Box, Gdiplus::RectF(3.5f, 2.25f, 150, 20),
     0xFFFFFFFF, Paint::Solid},
    {"微软雅黑", 15, Gdiplus::FontStyleBold, Gdiplus::UnitPixel,
     L"\u5B89\u88C5\u9A71\u52A8 value\r\n\u7B2C\u4E8C\u884C wrap", Layout::CentredBox,
     Gdiplus::RectF(2, 1.5f, 120, 44), 0, Paint::Translucent},
    {"宋体", 12, 0, Gdiplus::UnitPixel, L"\u8BBE\u7F6E ab 42", Layout::Positions, Gdiplus::RectF(3.4f, 30.6f, 0, 0),
     0x80402010, Paint::Gradient},
};

// What a sample is drawn with, made once for every hint and both ways.
struct Tools {
    GpFontOwner font;
    GpBrushOwner brush;
    GpStringFormatOwner format;
    std::vector<Gdiplus::PointF> positions;
};

bool Make(const Sample& sample, Tools& tools)
{
    tools.font.Reset(CreateGdipFont(sample.face, sample.size, sample.style, sample.unit));
    if (!tools.font) return false;
    if (sample.paint == Paint::Gradient) {
        const Gdiplus::PointF from(0, 0), to(70, 35);
        Gdiplus::GpLineGradient* gradient = nullptr;
        if (GdipCreateLineBrush(&from, &to, 0xFF2040C0, 0xFFE0A000, Gdiplus::WrapModeTileFlipX, &gradient) !=
            Gdiplus::Ok)
            return false;
        tools.brush.Reset(gradient);
    } else {
        tools.brush = OwnedSolidFill(sample.paint == Paint::Solid ? 0xFE202020 : 0x80336699);
    }
    if (!tools.brush) return false;
    if (sample.layout == Layout::CentredBox) {
        tools.format = OwnedStringFormat(0);
        if (!tools.format || GdipSetStringFormatAlign(tools.format.Get(), Gdiplus::StringAlignmentCenter) != Gdiplus::Ok ||
            GdipSetStringFormatLineAlign(tools.format.Get(), Gdiplus::StringAlignmentCenter) != Gdiplus::Ok)
            return false;
    }
    if (sample.layout == Layout::Positions) {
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
    Gdiplus::GpStringFormat* format = tools.format.Get();
    {
        Gdiplus::GpGraphics* made = nullptr;
        if (GdipCreateFromHDC(dc, &made) != Gdiplus::Ok) return false;
        const GpGraphicsOwner graphics(made);
        if (GdipSetTextRenderingHint(made, hint) != Gdiplus::Ok || GdipSetTextContrast(made, kContrast) != Gdiplus::Ok)
            return false;
        if (sample.layout == Layout::Positions) {
            constexpr int kFlags = Gdiplus::DriverStringOptionsCmapLookup;
            const bool drawn =
                cache ? ComposeDriverString(*cache, made, dc, text, length, font, brush, tools.positions.data(), kFlags,
                                            nullptr)
                      : GdipDrawDriverString(made, reinterpret_cast<const UINT16*>(text), length, font, brush,
                                             tools.positions.data(), kFlags, nullptr) == Gdiplus::Ok;
            if (!drawn) return false;
            out.bounds = Gdiplus::RectF();
        } else {
            const bool drawn =
                cache ? ComposeString(*cache, made, dc, text, length, font, brush, sample.box, format) &&
                            MeasureComposedString(*cache, made, dc, text, length, font, sample.box, format, out.bounds)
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

std::mutex g_deciding;
std::atomic<bool> g_decided{false};
std::atomic<TextHintSet> g_verified{0};

void Decide(TextHintSet verified)
{
    g_verified = verified;
    g_decided.store(true, std::memory_order_release);
}

} // namespace

TextHintSet CheckTextRaster(const TextRasterCheckSeam& seam)
{
    if (!EnsureGdiplusStarted()) return 0;
    std::vector<Tools> tools(std::size(kSamples));
    for (std::size_t i = 0; i < std::size(kSamples); ++i)
        if (!Make(kSamples[i], tools[i])) return 0;
    GlyphCache cache;  // the check's own: the process's cache is left as it was
    TextHintSet verified = 0;
    for (const Gdiplus::TextRenderingHint hint : kCandidates) {
        bool same = true;
        for (std::size_t i = 0; same && i < std::size(kSamples); ++i) {
            Drawn theirs, ours;
            if (!Draw(kSamples[i], tools[i], hint, nullptr, theirs) || !Draw(kSamples[i], tools[i], hint, &cache, ours))
                return 0;
            if (seam.alterComposed) seam.alterComposed(hint, ours.pixels, ours.bounds);
            same = Same(ours, theirs);
        }
        if (same) verified |= TextHintBit(hint);
    }
    return verified;
}

TextHintSet TextRasterVerifiedHints()
{
    if (!g_decided.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> hold(g_deciding);
        if (!g_decided.load(std::memory_order_acquire)) Decide(CheckTextRaster());
    }
    return g_verified;
}

bool TextRasterServes(Gdiplus::GpGraphics* graphics)
{
    const TextHintSet verified = TextRasterVerifiedHints();
    if (!verified || !graphics) return false;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    UINT contrast = 0;
    return GdipGetTextRenderingHint(graphics, &hint) == Gdiplus::Ok && (verified & TextHintBit(hint)) != 0 &&
           GdipGetTextContrast(graphics, &contrast) == Gdiplus::Ok && contrast == kContrast;
}

void ForceTextRasterDecision(bool verified)
{
    std::lock_guard<std::mutex> hold(g_deciding);
    Decide(verified ? kComposableTextHints : 0);
}

void RecheckTextRaster(const TextRasterCheckSeam& seam)
{
    std::lock_guard<std::mutex> hold(g_deciding);
    Decide(CheckTextRaster(seam));
}

} // namespace ks
