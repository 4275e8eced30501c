#include "gui/draw/TextComposer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "gui/draw/BrushPixels.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/GraphicsDc.h"
#include "gui/draw/MemoryDc.h"

namespace ks {

using namespace Gdiplus::DllExports;
using Gdiplus::GpGraphics;

namespace {

// GDI+ works its layout out in the processor's extended precision and keeps floats: the same
// sums here.
using Extended = long double;
Extended Wide(float v) { return v; }
float Float(Extended v) { return static_cast<float>(v); }

// GDI+'s rounding of a coordinate to a pixel.
int RoundCoordinate(float v) { return static_cast<int>(std::floor(Wide(v) + 0.5L)); }

// True when the graphics' world and page map one unit to one pixel at the same place (the DC's
// own mapping is GraphicsDc's to ask).
bool Untransformed(GpGraphics* graphics)
{
    Gdiplus::Unit unit = Gdiplus::UnitDisplay;
    if (GdipGetPageUnit(graphics, &unit) != Gdiplus::Ok) return false;
    if (unit != Gdiplus::UnitDisplay) {
        float scale = 0;
        if (unit != Gdiplus::UnitPixel || GdipGetPageScale(graphics, &scale) != Gdiplus::Ok || scale != 1.0f)
            return false;
    }
    Gdiplus::GpMatrix* m = nullptr;
    if (GdipCreateMatrix(&m) != Gdiplus::Ok) return false;
    const GpMatrixOwner matrix(m);
    BOOL identity = FALSE;
    return GdipGetWorldTransform(graphics, m) == Gdiplus::Ok && GdipIsMatrixIdentity(m, &identity) == Gdiplus::Ok &&
           identity;
}

// Where composed text goes: the DIB's pixels and the rectangles it may touch (none listed:
// anywhere on the DIB).
struct Target {
    DibView view;
    bool clipped = false;
    std::vector<RECT> clip;
};

bool ResolveTarget(GpGraphics* graphics, const GraphicsDc& made, Target& target)
{
    // a memory DC holding a 32-bit BI_RGB section, with no clip or meta region of its own (GDI+
    // clips its draw by either) and no mapping or character extra, both when the graphics was
    // made and now
    HDC dc = made.Get();
    if (!made.DrawsPlainly() || !ViewDib(dc, target.view)) return false;
    Gdiplus::CompositingMode mode = Gdiplus::CompositingModeSourceOver;
    if (GdipGetCompositingMode(graphics, &mode) != Gdiplus::Ok || mode != Gdiplus::CompositingModeSourceOver)
        return false;
    if (!Untransformed(graphics)) return false;
    // the header's row order is not to be trusted (a top-down section may say bottom-up): the
    // pixels say it; a DIB whose rows cannot be told apart so goes to GDI+ (this also flushes what
    // GDI drew on the DIB into its pixels before they are read)
    if (!ProbeRowOrder(dc, target.view)) return false;

    Gdiplus::GpRegion* r = nullptr;
    if (GdipCreateRegion(&r) != Gdiplus::Ok) return false;
    const GpRegionOwner region(r);
    BOOL infinite = FALSE;
    if (GdipGetClip(graphics, r) != Gdiplus::Ok || GdipIsInfiniteRegion(r, graphics, &infinite) != Gdiplus::Ok)
        return false;
    if (infinite) return true;
    HRGN h = nullptr;
    if (GdipGetRegionHRgn(r, nullptr, &h) != Gdiplus::Ok) return false;
    if (!h) return true;
    target.clipped = true;
    const DWORD size = GetRegionData(h, 0, nullptr);
    std::vector<std::uint8_t> data(size);
    const bool read = size >= sizeof(RGNDATAHEADER) && GetRegionData(h, size, reinterpret_cast<RGNDATA*>(data.data())) == size;
    DeleteObject(h);
    if (!read) return false;
    const auto* rgn = reinterpret_cast<const RGNDATA*>(data.data());
    const auto* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
    target.clip.assign(rects, rects + rgn->rdh.nCount);
    return true;
}

// The face GDI+ draws the font with on this graphics; null for fonts in other units.
GlyphFace* FaceOf(GlyphCache& cache, GpGraphics* graphics, Gdiplus::GpFont* font)
{
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    if (GdipGetFontUnit(font, &unit) != Gdiplus::Ok || (unit != Gdiplus::UnitWorld && unit != Gdiplus::UnitPixel))
        return nullptr;
    LOGFONTW logical{};
    if (GdipGetLogFontW(font, graphics, &logical) != Gdiplus::Ok) return nullptr;
    return cache.Face(logical);
}

// A run of glyphs made into one mask: their coverage summed (at most full) over their joint box.
struct Run {
    RECT box{};  // empty: no glyph covers anything
    std::vector<std::uint8_t> mask;
};

// Makes the run of glyphs with their origins in pixels; false when the font could not give a glyph.
bool MaskRun(GlyphFace& face, const WCHAR* text, int length, std::vector<POINT>& at, bool realizedAdvance, Run& run)
{
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    std::vector<const CachedGlyph*> glyphs(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const CachedGlyph& g = face.Glyph(text[i]);
        if (g.failed) return false;
        glyphs[static_cast<std::size_t>(i)] = &g;
        const POINT p = at[static_cast<std::size_t>(i)];
        if (g.width > 0 && g.height > 0) {
            minX = std::min(minX, static_cast<int>(p.x) + g.originX);
            minY = std::min(minY, static_cast<int>(p.y) - g.originY);
            maxX = std::max(maxX, static_cast<int>(p.x) + g.originX + g.width);
            maxY = std::max(maxY, static_cast<int>(p.y) - g.originY + g.height);
        }
        if (realizedAdvance && i + 1 < length) at[static_cast<std::size_t>(i) + 1] = POINT{p.x + g.advance, p.y};
    }
    if (minX >= maxX || minY >= maxY) return true;
    run.box = RECT{minX, minY, maxX, maxY};
    const int w = maxX - minX, h = maxY - minY;
    run.mask.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int i = 0; i < length; ++i) {
        const CachedGlyph& g = *glyphs[static_cast<std::size_t>(i)];
        if (g.width <= 0 || g.height <= 0) continue;
        const int left = static_cast<int>(at[static_cast<std::size_t>(i)].x) + g.originX - minX;
        const int top = static_cast<int>(at[static_cast<std::size_t>(i)].y) - g.originY - minY;
        for (int y = 0; y < g.height; ++y) {
            const std::uint8_t* from = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
            std::uint8_t* to = run.mask.data() + static_cast<std::size_t>(top + y) * w + left;
            for (int x = 0; x < g.width; ++x) to[x] = static_cast<std::uint8_t>(std::min(64, to[x] + from[x]));
        }
    }
    return true;
}

bool Empty(const Run& run) { return run.box.left >= run.box.right || run.box.top >= run.box.bottom; }

// True when the brush colours every run's pixels as the start-up check saw GDI+ colour them: a
// gradient only within its first tile.
bool ColoursAsChecked(BrushPixels& colours, const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        if (!Empty(run) && !colours.InFirstTile(run.box)) return false;
    return true;
}

// Lays the run over the target's pixels: the coverage times the colour's alpha, premultiplied and
// laid over the pixels. False, with nothing drawn, when the brush cannot be placed.
bool BlendRun(const Target& target, const Run& run, BrushPixels& colours)
{
    if (Empty(run)) return true;
    const RECT& box = run.box;
    const LONG w = box.right - box.left;
    if (!colours.Place(box.left, box.top)) return false;
    auto blend = [&](RECT r) {
        r.left = std::max({r.left, box.left, 0L});
        r.top = std::max({r.top, box.top, 0L});
        r.right = std::min({r.right, box.right, static_cast<LONG>(target.view.width)});
        r.bottom = std::min({r.bottom, box.bottom, static_cast<LONG>(target.view.height)});
        for (LONG y = r.top; y < r.bottom; ++y) {
            std::uint32_t* line = target.view.Line(static_cast<int>(y));
            const std::uint8_t* m = run.mask.data() + static_cast<std::size_t>(y - box.top) * static_cast<std::size_t>(w);
            for (LONG x = r.left; x < r.right; ++x) {
                if (m[x - box.left] == 0) continue;
                const Gdiplus::ARGB colour = colours.At(static_cast<int>(x), static_cast<int>(y));
                const unsigned a = (colour >> 24) * m[x - box.left] / 64;
                if (a == 0) continue;
                const unsigned red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
                const std::uint32_t d = line[x];
                const unsigned rest = 255 - a;
                const unsigned b = (blue * a + 127) / 255 + ((d & 0xFF) * rest + 127) / 255;
                const unsigned g = (green * a + 127) / 255 + (((d >> 8) & 0xFF) * rest + 127) / 255;
                const unsigned rr = (red * a + 127) / 255 + (((d >> 16) & 0xFF) * rest + 127) / 255;
                const unsigned aa = a + ((d >> 24) * rest + 127) / 255;
                line[x] = b | (g << 8) | (rr << 16) | (aa << 24);
            }
        }
    };
    if (!target.clipped)
        blend(RECT{LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX});
    else
        for (const RECT& r : target.clip) blend(r);
    return true;
}

// ---------------------------------------------------------------- layout in a box

struct FormatInfo {
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
    INT flags = 0;
    INT hotkey = Gdiplus::HotkeyPrefixNone;
    bool typographic = false;  // no margins left and right
};

bool ReadFormat(Gdiplus::GpStringFormat* format, FormatInfo& info)
{
    if (!format) return true;
    if (GdipGetStringFormatAlign(format, &info.align) != Gdiplus::Ok ||
        GdipGetStringFormatLineAlign(format, &info.lineAlign) != Gdiplus::Ok ||
        GdipGetStringFormatFlags(format, &info.flags) != Gdiplus::Ok ||
        GdipGetStringFormatHotkeyPrefix(format, &info.hotkey) != Gdiplus::Ok)
        return false;
    Gdiplus::GpStringFormat* typographic = nullptr;
    GdipStringFormatGetGenericTypographic(&typographic);
    info.typographic = format == typographic;
    // a copy of the typographic format keeps its margins off and cannot be told from a format
    // that only shares its flags
    if (!info.typographic && (info.flags & Gdiplus::StringFormatFlagsNoFitBlackBox)) return false;
    // shown hotkey prefixes are underlined: GDI+ draws those
    return info.hotkey != Gdiplus::HotkeyPrefixShow;
}

struct LaidLine {
    int start = 0, count = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

// The lines GDI+ makes of the characters (tabs and prefix marks already taken out) in a box
// whose left edge is at margin and top at top; false when they cannot be made the same way.
bool LayOut(GlyphFace& face, const std::wstring& s, float left, float top, float width, float height,
            const FormatInfo& format, std::vector<LaidLine>& lines)
{
    int nwidth = static_cast<int>(width), nheight = static_cast<int>(height);
    if (!nwidth) nwidth = INT_MAX;
    if (!nheight) nheight = INT_MAX;
    const int length = static_cast<int>(s.size());
    const int lineHeight = face.LineHeight();
    int sum = 0, used = 0;
    while (sum < length) {
        // the characters whose extent fits the width; past a line break that fits nothing further
        // matters (the line ends there), so the count stops after it and a line costs its own
        // length, not the rest of the text's
        int fit = 0;
        unsigned extent = 0;
        while (fit < length - sum) {
            const wchar_t c = s[static_cast<std::size_t>(sum + fit)];
            extent += static_cast<unsigned>(face.Advance(c));
            if (extent > static_cast<unsigned>(nwidth)) break;
            ++fit;
            if (c == L'\n') break;
        }
        const int fitted = fit;
        if (fit == 0) break;
        int lret = 0;
        while (lret < fit && s[static_cast<std::size_t>(sum + lret)] != L'\n') ++lret;
        int lineEnd = 0;
        auto at = [&](int i) { return s[static_cast<std::size_t>(sum + i)]; };
        if (lret < fit) {
            lineEnd = fit = lret;
        } else if (fit < length - sum) {
            if (at(fit) == L' ') {
                while (sum + fit < length && at(fit) == L' ') ++fit;
            } else if (!(format.flags & Gdiplus::StringFormatFlagsNoWrap)) {
                while (at(fit - 1) != L' ') {
                    --fit;
                    if (fit == 0) {
                        fit = fitted;
                        break;
                    }
                }
            }
            lineEnd = fit;
            while (lineEnd > 0 && at(lineEnd - 1) == L' ') --lineEnd;
            if (lineEnd == 0) return false;  // a line of nothing but spaces: GDI+ reads before it
        } else {
            lineEnd = fit;
        }
        int lineWidth = 0;
        for (int i = 0; i < lineEnd; ++i) lineWidth += face.Advance(at(i));
        const int cy = lineEnd > 0 ? lineHeight : 0;
        LaidLine line;
        line.start = sum;
        line.count = lineEnd;
        line.width = static_cast<float>(lineWidth);
        if (used + cy > nheight) {
            if (format.flags & Gdiplus::StringFormatFlagsLineLimit) break;
            line.height = static_cast<float>(nheight - (used + cy));
        } else {
            line.height = static_cast<float>(cy);
        }
        line.y = top + static_cast<float>(used);
        switch (format.align) {
        case Gdiplus::StringAlignmentCenter: line.x = Float(Wide(left) + (Wide(width) / 2) - (Wide(line.width) / 2)); break;
        case Gdiplus::StringAlignmentFar: line.x = Float(Wide(left) + width - line.width); break;
        default: line.x = left; break;
        }
        lines.push_back(line);
        sum += fit + (lret < fitted ? 1 : 0);
        used += cy;
        if (used > nheight) break;
        if (lret == fitted && (format.flags & Gdiplus::StringFormatFlagsNoWrap)) break;
    }
    return true;
}

// The characters GDI+ lays out: tabs left out, and with hidden prefixes the marks.
std::wstring LaidCharacters(const WCHAR* text, int length, const FormatInfo& format)
{
    std::wstring s;
    s.reserve(static_cast<std::size_t>(length));
    bool seenPrefix = false;
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'\t') continue;
        if (!seenPrefix && format.hotkey != Gdiplus::HotkeyPrefixNone && text[i] == L'&') {
            seenPrefix = true;
            continue;
        }
        seenPrefix = false;
        s.push_back(text[i]);
    }
    return s;
}

// GDI+ lays text out in boxes of at most this size.
constexpr float kLongest = static_cast<float>(1 << 23);

// The box's width after the margins, as GDI+ works it out; false when nothing fits.
bool InnerWidth(const Gdiplus::RectF& layout, float margin, float& width)
{
    width = layout.Width;
    if (width >= 0.5f) {
        width = static_cast<float>(width - margin * 2.0);
        if (width < 0.5f) return false;
    }
    if (width >= kLongest) width = kLongest;
    return true;
}

float HeightLimit(const Gdiplus::RectF& layout) { return layout.Height >= kLongest ? kLongest : layout.Height; }

float MarginOf(Gdiplus::GpFont* font, const FormatInfo& format)
{
    float size = 0;
    GdipGetFontSize(font, &size);
    return format.typographic ? 0.0f : static_cast<float>(size / 6.0);
}

// The height GDI+ measures for the text laid out in the box with no height limit.
bool MeasuredHeight(GlyphFace& face, const std::wstring& s, const Gdiplus::RectF& layout, float margin,
                    const FormatInfo& format, float& height)
{
    float width = 0;
    if (!InnerWidth(layout, margin, width)) return false;
    std::vector<LaidLine> lines;
    if (!LayOut(face, s, layout.X + margin, layout.Y, width, 0, format, lines)) return false;
    height = 0;
    for (const LaidLine& line : lines) height = std::max(height, Float((Wide(line.height) + line.y) - layout.Y));
    return true;
}

} // namespace

bool ComposeDriverString(GlyphCache& cache, GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                         int length, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::PointF* positions,
                         int flags, Gdiplus::GpMatrix* matrix)
{
    constexpr int kCmap = Gdiplus::DriverStringOptionsCmapLookup;
    constexpr int kRealized = Gdiplus::DriverStringOptionsRealizedAdvance;
    if (!graphics || !text || length <= 0 || !font || !brush || !positions || matrix) return false;
    if (flags != kCmap && flags != (kCmap | kRealized)) return false;
    Target target;
    BrushPixels colours;
    if (!colours.Read(brush) || !ResolveTarget(graphics, dc, target)) return false;
    const bool realized = (flags & kRealized) != 0;
    std::vector<POINT> at(static_cast<std::size_t>(length));
    for (int i = 0; i < (realized ? 1 : length); ++i)
        at[static_cast<std::size_t>(i)] = POINT{RoundCoordinate(positions[i].X), RoundCoordinate(positions[i].Y)};
    std::lock_guard<std::mutex> hold(cache.Lock());
    GlyphFace* face = FaceOf(cache, graphics, font);
    if (!face) return false;
    std::vector<Run> runs(1);
    const bool drawn = MaskRun(*face, text, length, at, realized, runs[0]) && ColoursAsChecked(colours, runs) &&
                       BlendRun(target, runs[0], colours);
    cache.Trim();
    return drawn;
}

bool ComposeString(GlyphCache& cache, GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                   int length, Gdiplus::GpFont* font, Gdiplus::GpBrush* brush, const Gdiplus::RectF& layout,
                   Gdiplus::GpStringFormat* format)
{
    if (!graphics || !text || length < 0 || !font || !brush) return false;
    FormatInfo info;
    Target target;
    BrushPixels colours;
    if (!ReadFormat(format, info) || !colours.Read(brush) || !ResolveTarget(graphics, dc, target)) return false;
    const std::wstring s = LaidCharacters(text, length, info);
    const float margin = MarginOf(font, info);

    std::lock_guard<std::mutex> hold(cache.Lock());
    GlyphFace* face = FaceOf(cache, graphics, font);
    if (!face) return false;
    float offsetY = 0;
    if (format && info.lineAlign != Gdiplus::StringAlignmentNear) {
        float measured = 0;
        Gdiplus::RectF unlimited = layout;
        unlimited.Height = 0;
        if (!MeasuredHeight(*face, s, unlimited, margin, info, measured)) return true;  // nothing fits
        offsetY = info.lineAlign == Gdiplus::StringAlignmentCenter ? Float((Wide(layout.Height) - measured) / 2)
                                                                   : Float(Wide(layout.Height) - measured);
    }
    float width = 0;
    if (!InnerWidth(layout, margin, width)) return true;  // nothing fits: GDI+ draws nothing
    std::vector<LaidLine> lines;
    if (!LayOut(*face, s, margin, 0.0f, width, HeightLimit(layout), info, lines)) return false;
    // every line masked and its colours known first: a font that cannot give a glyph, or a brush
    // that would colour a pixel otherwise than the check compared, leaves the whole text to GDI+
    const float x0 = layout.X, y0 = layout.Y + offsetY;
    const float ascent = static_cast<float>(face->Ascent());
    std::vector<Run> runs;
    runs.reserve(lines.size());
    for (const LaidLine& line : lines) {
        if (line.count <= 0) continue;
        const float x = x0 + line.x, y = Float(Wide(y0) + line.y + ascent);
        std::vector<POINT> at(static_cast<std::size_t>(line.count));
        at[0] = POINT{RoundCoordinate(x), RoundCoordinate(y)};
        runs.emplace_back();
        if (!MaskRun(*face, s.data() + line.start, line.count, at, true, runs.back())) return false;
    }
    bool drawn = ColoursAsChecked(colours, runs);
    for (std::size_t i = 0; drawn && i < runs.size(); ++i) drawn = BlendRun(target, runs[i], colours);
    cache.Trim();
    return drawn;
}

bool MeasureComposedString(GlyphCache& cache, GpGraphics* graphics, const GraphicsDc& dc, const WCHAR* text,
                           int length, Gdiplus::GpFont* font, const Gdiplus::RectF& layout,
                           Gdiplus::GpStringFormat* format, Gdiplus::RectF& bounds)
{
    if (!graphics || !text || length < 0 || !font) return false;
    FormatInfo info;
    if (!ReadFormat(format, info) || !dc.MeasuresPlainly() || !Untransformed(graphics)) return false;
    const std::wstring s = LaidCharacters(text, length, info);
    const float margin = MarginOf(font, info);
    std::lock_guard<std::mutex> hold(cache.Lock());
    GlyphFace* face = FaceOf(cache, graphics, font);
    if (!face) return false;
    float width = 0;
    if (!InnerWidth(layout, margin, width)) return false;  // GDI+ leaves the bounds as they were
    std::vector<LaidLine> lines;
    if (!LayOut(*face, s, layout.X + margin, layout.Y, width, HeightLimit(layout), info, lines)) return false;
    bounds = Gdiplus::RectF(layout.X, layout.Y, 0, 0);
    for (const LaidLine& line : lines) {
        bounds.Width = std::max(bounds.Width, line.width);
        const float h = Float((Wide(line.height) + line.y) - layout.Y);
        if (h > bounds.Height) bounds.Height = h;
    }
    if (!lines.empty()) bounds.Width = static_cast<float>(bounds.Width + margin * 2.0);
    cache.Trim();
    return true;
}

} // namespace ks
