// Text composed from the glyph cache against GDI+'s own drawing of the same call, pixel for
// pixel, over fonts, sizes, styles, solid and gradient brushes, backgrounds with and without
// alpha, layouts and clips.
#include "gui/draw/TextRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/GlyphCache.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/TextRequest.h"
#include "tests/gui/draw/CallerText.h"
#include "tests/gui/draw/OneWindowRegistry.h"
#include "util/text/TextConvert.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using namespace ks::testing_draw;

namespace {

// Every surface in this file takes the size the caller-text helpers use, so all comparisons are
// between buffers of the same dimensions.
constexpr int kW = kCallerWidth, kH = kCallerHeight;

// Each test starts with GDI+ running and the shared glyph cache empty, so served counts and cache
// statistics never carry over from an earlier test.
class TextRaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every comparison needs GDI+, so a failure to start it ends the test here instead of
        // producing meaningless pixel differences.
        ASSERT_TRUE(EnsureGdiplusStarted());
        // With the cache emptied, the first cached draw in a test has to rasterize its glyphs
        // instead of finding them from a previous test.
        SharedGlyphCache().Clear();
    }
};

// Fills the DIB with a background: opaque, half transparent (premultiplied), clear, or a pattern
// of all three.
void FillBackground(HDC dc, int kind)
{
    DibView view;
    // An ASSERT in a void helper returns from the helper, so a DC without a viewable DIB leaves
    // the surface unfilled and the test already failed.
    ASSERT_TRUE(ViewDib(dc, view));
    // Flushing first makes any batched GDI drawing land before the pixels are overwritten
    // directly, so nothing pending can paint over the background later.
    GdiFlush();
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            // The colours are 32-bit values whose top byte is alpha, and the non-opaque ones are
            // premultiplied, matching the DIB's layout.
            std::uint32_t c = 0;
            switch (kind) {
            case 0: c = 0xFFFFFFFF; break;
            case 1: c = 0xFF29283B; break;
            case 2: c = 0x80402010; break;
            case 3: c = 0; break;
            // The pattern cycles on x+y: a remainder of 0 gives opaque grey, 1 a low-alpha colour,
            // 2 clear; for example, pixel (1,1) has sum 2 and is cleared.
            default: c = (x + y) % 3 == 0 ? 0xFF808080u : ((x + y) % 3 == 1 ? 0x40201008u : 0u); break;
            }
            view.Line(y)[x] = c;
        }
}

// Copies the surface into one flat byte array, row by row in the view's order, so two surfaces of
// equal size can be compared byte for byte.
std::vector<std::uint8_t> Pixels(HDC dc)
{
    // Flushes pending GDI work so the copy includes everything drawn so far.
    GdiFlush();
    DibView view;
    ViewDib(dc, view);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < view.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint8_t*>(view.Line(y));
        // Exactly width*4 bytes are taken from each row, so only pixel bytes enter the comparison,
        // whatever the row stride.
        bytes.insert(bytes.end(), line, line + static_cast<std::size_t>(view.width) * 4);
    }
    return bytes;
}

// Two memory DCs of the same size, one for the wrapper and one for GDI+, freed together by the
// destructor on every way out of a comparison.
struct Surfaces {
    HDC ours = CreateMemoryDc(kW, kH);
    HDC theirs = CreateMemoryDc(kW, kH);
    ~Surfaces()
    {
        DeleteMemoryDc(ours);
        DeleteMemoryDc(theirs);
    }
};

// Sets one of the clips: none, a rectangle, two rectangles.
void SetClip(GpGraphics* g, int clip)
{
    // Clip 1 replaces the clip with one rectangle; clip 0 leaves the graphics unclipped.
    if (clip == 1) GdipSetClipRectI(g, 15, 8, 120, 60, Gdiplus::CombineModeReplace);
    if (clip == 2) {
        // The first rectangle replaces any clip and the second is added by union; their x ranges
        // 0..60 and 90..190 do not meet, so text crossing the gap is cut in two places.
        GdipSetClipRectI(g, 0, 0, 60, 40, Gdiplus::CombineModeReplace);
        GdipSetClipRectI(g, 90, 20, 100, 60, Gdiplus::CombineModeUnion);
    }
}

// The result of one comparison: the worse of the two passes' pixel differences, and whether the
// first pass went through the cache.
struct Outcome {
    int different = 0;  // pixels that differ from GDI+'s
    bool cached = false;  // the cache served the first draw
};

// Draws with the wrapper (the cache's route) on one surface, twice (the second time from glyphs
// already cached), and with GDI+ on the other, each after the same background and clip.
Outcome CompareDraw(int background, int clip, const std::function<void(Graphics&)>& ours,
                    const std::function<void(GpGraphics*)>& theirs)
{
    // Both surfaces live only for this comparison and are freed on return.
    Surfaces s;
    // The reference is drawn first, with its own graphics deleted before its pixels are read, so
    // GDI+ has finished writing into the DIB.
    FillBackground(s.theirs, background);
    {
        GpGraphics* g = nullptr;
        GdipCreateFromHDC(s.theirs, &g);
        SetClip(g, clip);
        theirs(g);
        GdipDeleteGraphics(g);
    }
    // The reference is captured once and both passes of the wrapper are compared against it.
    const std::vector<std::uint8_t> reference = Pixels(s.theirs);
    Outcome outcome;
    // Emptying the cache makes the first pass fill it and the second draw from glyphs the first
    // left behind, so one call checks both the cold and the warm route.
    SharedGlyphCache().Clear();
    for (int pass = 0; pass < 2; ++pass) {
        // The background is refilled on every pass so the second drawing does not land on top of
        // the first.
        FillBackground(s.ours, background);
        // The served count is a running total, so only its rise during this pass says whether the
        // cache drew.
        const std::size_t served = TextRasterServed();
        Graphics g;
        g.CreateFromHdc(s.ours);
        SetClip(g.GetHandle(), clip);
        ours(g);
        // The graphics is released before the pixels are read so its drawing is complete.
        g.Release();
        // Only the first pass is recorded; the cache was empty then, so a rise shows the cache
        // route taking the draw from nothing.
        if (pass == 0) outcome.cached = TextRasterServed() > served;
        // Taking the maximum means a mismatch in either pass, cold or warm, fails the comparison.
        outcome.different = std::max(outcome.different, DifferentPixels(Pixels(s.ours), reference));
    }
    return outcome;
}

// A font to create: face name, size in the given GDI+ unit, GDI+ style flags, and the unit itself.
struct FontCase {
    const char* face;
    float size;
    int style;
    int unit;
};
// Mixes world and pixel units, a fractional size (16.5), and bold and italic styles, so each part
// of glyph selection and placement is compared.
const FontCase kFonts[] = {
    {"宋体", 12, 0, Gdiplus::UnitWorld},       {"宋体", 9, 0, Gdiplus::UnitPixel},
    {"微软雅黑", 12, 0, Gdiplus::UnitPixel},   {"微软雅黑", 16.5f, Gdiplus::FontStyleBold, Gdiplus::UnitWorld},
    {"宋体", 14, Gdiplus::FontStyleItalic, Gdiplus::UnitWorld},
};
// Brushes: three solid colours; a horizontal gradient with preset colours (a selection's look);
// a slanted one with blend factors, flipped; one between two translucent colours, tiled; a plain
// slanted one between two translucent colours, flipped as the start-up check's and long enough
// that its first tile holds every text. The gradients other than the last are settings the check
// never compared: GDI+ draws them.
constexpr int kBrushes = 7;
// Solid kinds 0 to 2 and the long flipped gradient (kind 6) are the brushes the cache is expected
// to draw; kinds 3 to 5 must always be left to GDI+, and the tests check both.
bool PlainBrush(int kind) { return kind < 3 || kind == 6; }
GpBrushOwner MakeBrush(int kind)
{
    // The alphas 0xFE, 0xFF and 0x80 give a nearly opaque, an opaque and a half-transparent solid
    // colour.
    static const Gdiplus::ARGB kColours[] = {0xFE202020, 0xFFFF0000, 0x80336699};
    if (kind < 3) {
        Gdiplus::GpSolidFill* b = nullptr;
        GdipCreateSolidFill(kColours[kind], &b);
        return GpBrushOwner(b);
    }
    Gdiplus::GpLineGradient* g = nullptr;
    // Positions repeated at 0.2 and 0.63 give hard colour edges: along the 141-pixel span from x
    // 9, the brush turns white at about x 37.2 and back at about x 97.8.
    if (kind == 3) {
        const Gdiplus::PointF from(9, 0), to(150, 0);
        GdipCreateLineBrush(&from, &to, 0xFE000000, 0xFE000000, Gdiplus::WrapModeTile, &g);
        const Gdiplus::ARGB colours[6] = {0xFE000000, 0xFE000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFE000000, 0xFE000000};
        const float positions[6] = {0, 0.2f, 0.2f, 0.63f, 0.63f, 1};
        GdipSetLinePresetBlend(g, colours, positions, 6);
    } else if (kind == 4) {
        const Gdiplus::PointF from(0, 0), to(70, 35);
        // TileFlipX mirrors every second tile of the 70 by 35 gradient, so text beyond the first
        // tile meets reversed colours.
        GdipCreateLineBrush(&from, &to, 0xFF2040C0, 0xFFE0A000, Gdiplus::WrapModeTileFlipX, &g);
        // Blend factors reach 80% of the way to the end colour by 30% of the length, and the rest
        // over the remaining 70%.
        const float factors[3] = {0, 0.8f, 1}, positions[3] = {0, 0.3f, 1};
        GdipSetLineBlend(g, factors, positions, 3);
    } else if (kind == 5) {
        // A gradient only 30 pixels long and tiled, so a single text spans several repeats of it.
        const Gdiplus::PointF from(30, 10), to(60, 10);
        GdipCreateLineBrush(&from, &to, 0x40FF0000, 0xC00000FF, Gdiplus::WrapModeTile, &g);
    } else {
        // From (-8,-6) to (700,160), its first tile covers every box here, so no text reaches the
        // flip.
        const Gdiplus::PointF from(-8, -6), to(700, 160);
        GdipCreateLineBrush(&from, &to, 0x40FF0000, 0xC00000FF, kCheckedGradientWrap, &g);
    }
    return GpBrushOwner(g);
}
// Plain ASCII, mixed Chinese and Latin, a wrapping text with a CRLF break, leading and trailing
// spaces, and a tab and an ampersand, the hotkey-prefix character that format 6 hides.
const char* const kTexts[] = {
    "value 1234",
    "设置中文 Device 42",
    "一行很长的中文文字，和一些 Latin words that wrap\r\n第二行 second line",
    // (a first word wider than the box after leading spaces makes GDI+ read before the text)
    "  lead and trailing spaces   ",
    "tab\there & prefix",
};

// A string format: 0 none, 1 the list's caption (no wrap, centred line, ellipsis), 2 far and far,
// 3 centred with line limit, 4 the generic default, 5 the generic typographic, 6 hidden prefixes.
Gdiplus::GpStringFormat* MakeFormat(int kind, GpStringFormatOwner& owner)
{
    // Formats made here are handed to owner; kinds 4 and 5 return GDI+'s generic formats without
    // handing them over, so owner deletes only formats this function created.
    Gdiplus::GpStringFormat* f = nullptr;
    switch (kind) {
    // A null format makes both sides use GDI+'s default layout.
    case 0: return nullptr;
    case 1:
        // One line, centred vertically in the box, with an ellipsis where the text is cut.
        GdipCreateStringFormat(Gdiplus::StringFormatFlagsNoWrap, LANG_NEUTRAL, &f);
        GdipSetStringFormatLineAlign(f, Gdiplus::StringAlignmentCenter);
        GdipSetStringFormatTrimming(f, Gdiplus::StringTrimmingEllipsisCharacter);
        break;
    case 2:
        GdipCreateStringFormat(0, LANG_NEUTRAL, &f);
        GdipSetStringFormatAlign(f, Gdiplus::StringAlignmentFar);
        GdipSetStringFormatLineAlign(f, Gdiplus::StringAlignmentFar);
        break;
    case 3:
        // With LineLimit, only whole lines that fit in the box are laid out, and each is centred
        // horizontally.
        GdipCreateStringFormat(Gdiplus::StringFormatFlagsLineLimit, LANG_NEUTRAL, &f);
        GdipSetStringFormatAlign(f, Gdiplus::StringAlignmentCenter);
        break;
    case 4: GdipStringFormatGetGenericDefault(&f); return f;
    case 5: GdipStringFormatGetGenericTypographic(&f); return f;
    default:
        GdipCreateStringFormat(0, LANG_NEUTRAL, &f);
        // An ampersand then marks a hotkey and is not drawn, and neither is its underline.
        GdipSetStringFormatHotkeyPrefix(f, Gdiplus::HotkeyPrefixHide);
        break;
    }
    owner.Reset(f);
    return f;
}

// Fractional origins test sub-pixel placement; the third box has zero width and height, which GDI+
// treats as a point to lay out from, with no wrapping or clipping.
const RectF kBoxes[] = {RectF(10.3f, 5.7f, 150, 30), RectF(4, 4, 80, 70), RectF(20.5f, 10.5f, 0, 0)};

} // namespace

// 5 fonts, 7 formats, 5 texts and 3 boxes make 525 cases, each compared in pixels and then in
// measured bounds.
TEST_F(TextRaster, DrawStringGivesGdiplusPixelsOverFontsFormatsBackgroundsAndClips)
{
    // cases drives the cycling of background, clip and brush; plainCases and cached feed the final
    // ratio check.
    int cases = 0, plainCases = 0, cached = 0;
    for (const FontCase& fc : kFonts) {
        GpFontOwner font(CreateGdipFont(fc.face, fc.size, fc.style, fc.unit));
        ASSERT_TRUE(font);
        for (int formatKind = 0; formatKind <= 6; ++formatKind) {
            GpStringFormatOwner owner;
            Gdiplus::GpStringFormat* format = MakeFormat(formatKind, owner);
            for (const char* text : kTexts)
                for (const RectF& box : kBoxes) {
                    // backgrounds, colours and clips in turn rather than all combinations
                    const int background = cases % 5, clip = cases % 3;
                    // The periods 5, 3 and 7 differ, so over 525 cases many combinations occur;
                    // for example, case 8 gives background 3, clip 2 and brush 1.
                    const int brushKind = cases % kBrushes;
                    ++cases;
                    // The trace labels each failure with the full case, since the loops give no
                    // other way to tell which of the 525 failed.
                    SCOPED_TRACE(std::string(fc.face) + " " + std::to_string(fc.size) + " style " +
                                 std::to_string(fc.style) + " format " + std::to_string(formatKind) + " text \"" +
                                 text + "\" box " + std::to_string(box.Width) + " background " +
                                 std::to_string(background) + " clip " + std::to_string(clip) + " brush " +
                                 std::to_string(brushKind));
                    // A fresh brush per case keeps brush state set by one draw from reaching the
                    // next.
                    GpBrushOwner brush = MakeBrush(brushKind);
                    GpBrush* b = brush.Get();
                    // The wrapper takes the narrow text and converts it itself; GDI+ gets this
                    // converted copy, so both draw the same characters.
                    const std::wstring wide = AnsiToWide(text);
                    const Outcome outcome = CompareDraw(
                        background, clip, [&](Graphics& g) { g.DrawString(text, font.Get(), b, box, format); },
                        [&](GpGraphics* g) {
                            GdipDrawString(g, wide.c_str(), static_cast<INT>(wide.size()), font.Get(), &box, format, b);
                        });
                    EXPECT_EQ(outcome.different, 0);
                    // Plain-brush cases are counted toward the served ratio, while any other brush
                    // must never be drawn by the cache.
                    if (PlainBrush(brushKind)) {
                        ++plainCases;
                        if (outcome.cached) ++cached;
                    } else {
                        EXPECT_FALSE(outcome.cached);
                    }

                    // and the measured box is GDI+'s
                    HDC dc = CreateMemoryDc(8, 8);
                    // Both measurements run on one graphics, the wrapper's and then GDI+'s call
                    // through its handle, so they share every setting.
                    Graphics g;
                    g.CreateFromHdc(dc);
                    RectF ours(0, 0, 0, 0), theirs(0, 0, 0, 0);
                    g.MeasureString(text, font.Get(), box, format, ours);
                    GdipMeasureString(g.GetHandle(), wide.c_str(), static_cast<INT>(wide.size()), font.Get(), &box,
                                      format, &theirs, nullptr, nullptr);
                    // The bounds are compared with exact float equality, so the wrapper's
                    // measurement must match GDI+'s to the bit.
                    EXPECT_EQ(ours.X, theirs.X);
                    EXPECT_EQ(ours.Y, theirs.Y);
                    EXPECT_EQ(ours.Width, theirs.Width);
                    EXPECT_EQ(ours.Height, theirs.Height);
                    g.Release();
                    DeleteMemoryDc(dc);
                }
        }
    }
    // with a solid or plain gradient brush, all but the formats only GDI+ can lay out (none among
    // these) and lines of only spaces
    EXPECT_GE(cached * 10, plainCases * 9);
}

TEST_F(TextRaster, DrawDriverStringGivesGdiplusPixelsAtGivenAndRealizedPositions)
{
    // Chinese characters, spaces and ASCII in one run, so the origins below step by two different
    // widths.
    const std::wstring text = AnsiToWide("设置 value 中文 42");
    std::vector<PointF> origins;
    // Starting at x 3.4, ASCII advances 6.5 and other characters 12.25, and every third glyph sits
    // half a pixel lower: the first origin is (3.4, 21.1) and the second, after 设, is (15.65,
    // 20.6).
    float x = 3.4f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        origins.emplace_back(x, 20.6f + (i % 3 == 0 ? 0.5f : 0.0f));
        x += text[i] < 128 ? 6.5f : 12.25f;
    }
    // The wrapper takes the UTF-16 text as raw bytes with a zero terminating unit; copying
    // size()*2 bytes relies on the 2-byte wchar_t of Windows.
    std::vector<std::uint8_t> wide((text.size() + 1) * 2, 0);
    std::memcpy(wide.data(), text.data(), text.size() * 2);
    int n = 0;
    for (const FontCase& fc : kFonts)
        for (const int flags : {1, 5}) {  // cmap lookup; with realized advances
            GpFontOwner font(CreateGdipFont(fc.face, fc.size, fc.style, fc.unit));
            ASSERT_TRUE(font);
            // Cycled as in the DrawString test, so across 10 cases most brushes, backgrounds and
            // clips appear.
            const int brushKind = n % kBrushes;
            const int background = n % 5, clip = n % 3;
            ++n;
            SCOPED_TRACE(std::string(fc.face) + " flags " + std::to_string(flags) + " brush " + std::to_string(brushKind));
            GpBrushOwner brush = MakeBrush(brushKind);
            GpBrush* b = brush.Get();
            const Outcome outcome = CompareDraw(
                background, clip, [&](Graphics& g) { g.DrawDriverStringAlt(wide, font.Get(), b, origins, flags); },
                [&](GpGraphics* g) {
                    // GDI+ gets the same UTF-16 units, origins and flags with no matrix, so only
                    // the rasterization route differs.
                    GdipDrawDriverString(g, reinterpret_cast<const UINT16*>(text.c_str()), static_cast<INT>(text.size()),
                                         font.Get(), b, origins.data(), flags, nullptr);
                });
            EXPECT_EQ(outcome.different, 0);
            // Here the cache must draw exactly when the brush is plain, for both flag values.
            EXPECT_EQ(outcome.cached, PlainBrush(brushKind));
        }
}

namespace {

// A world transform that only shifts.
constexpr XFORM kShifted{1, 0, 0, 1, 37, 11};

} // namespace

TEST_F(TextRaster, TextOnACallersOwnDibSectionIsGdiplusWhicheverWayItsRowsRun)
{
    // The caller-text helper draws into a DIB section made by the caller, not by this file's
    // memory DCs.
    const CallerText text;
    ASSERT_TRUE(text.Ready());
    const std::vector<RectF> boxes{RectF(6.5f, 4.25f, 200, 60)};
    // A positive height makes a bottom-up section and a negative one a top-down section, following
    // BITMAPINFOHEADER.
    for (const int height : {kH, -kH}) {
        SCOPED_TRACE(height > 0 ? "bottom-up" : "top-down");
        // Both sections run the same way, so their byte buffers compare directly.
        CallerDib ours(height), theirs(height);
        ASSERT_FALSE(ours.Bytes().empty());
        const std::size_t before = TextRasterServed();
        text.DrawOurs(ours.Dc(), boxes);
        // the pixels show which way the rows run, so the cache serves the section either way
        EXPECT_EQ(TextRasterServed() - before, 2u);
        text.DrawTheirs(theirs.Dc(), boxes);
        // The pixels must match in either row order.
        EXPECT_EQ(DifferentPixels(ours.Bytes(), theirs.Bytes()), 0);
    }
}

TEST_F(TextRaster, TextOnACallersOwnDcIsGdiplusWhateverStateTheDcHolds)
{
    // every piece of DC state GDI+ draws through, set the same on both sections: where the cache
    // would not draw the same pixels it leaves the text to GDI+, and it changes no pixel of its own
    const CallerText text;
    ASSERT_TRUE(text.Ready());
    // Three boxes, which is why a served drawing raises the count by three.
    const std::vector<RectF> boxes = CallerBoxes();
    // set applies one piece of DC state; the two flags choose a masked section and whether the
    // cache is expected to draw.
    struct Case {
        const char* what;
        void (*set)(HDC);
        bool masks;   // a section with colour masks
        bool served;  // the cache draws the three texts
    };
    // Only the DC with nothing set, or with advanced mode and no transform, is expected to be
    // drawn by the cache; every other state must go to GDI+.
    const Case cases[] = {
        {"nothing set", [](HDC) {}, false, true},
        {"advanced mode, no transform", [](HDC dc) { SetGraphicsMode(dc, GM_ADVANCED); }, false, true},
        {"meta region", [](HDC dc) {
             // SelectClipRgn copies the region, so the handle can be deleted before SetMetaRgn
             // turns the selected clip into the meta region.
             HRGN r = CreateRectRgn(0, 0, 50, 50);
             SelectClipRgn(dc, r);
             DeleteObject(r);
             SetMetaRgn(dc);
         }, false, false},
        {"meta region and a clip", [](HDC dc) {
             // The meta region is 0..120 by 0..60; the same handle is reshaped to 30..200 by
             // 10..80 and selected as the clip, so drawing is limited to where the two overlap.
             HRGN r = CreateRectRgn(0, 0, 120, 60);
             SelectClipRgn(dc, r);
             SetMetaRgn(dc);
             SetRectRgn(r, 30, 10, 200, 80);
             SelectClipRgn(dc, r);
             DeleteObject(r);
         }, false, false},
        {"clip region", [](HDC dc) {
             HRGN r = CreateRectRgn(0, 0, 50, 50);
             SelectClipRgn(dc, r);
             DeleteObject(r);
         }, false, false},
        {"right-to-left layout", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }, false, false},
        {"window origin", [](HDC dc) { SetWindowOrgEx(dc, -7, -3, nullptr); }, false, false},
        {"viewport origin", [](HDC dc) { SetViewportOrgEx(dc, 5, 2, nullptr); }, false, false},
        {"anisotropic, one to one", [](HDC dc) {
             // One-to-one extents leave the scale unchanged, yet the anisotropic mode alone is
             // enough to leave the text to GDI+.
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             SetViewportExtEx(dc, 1, 1, nullptr);
         }, false, false},
        {"anisotropic, mirrored", [](HDC dc) {
             // A viewport extent of -1 flips x, and the origin at kW-1 keeps the mirrored picture
             // on the surface: logical x 0 lands on device column kW-1.
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             SetViewportExtEx(dc, -1, 1, nullptr);
             SetViewportOrgEx(dc, kW - 1, 0, nullptr);
         }, false, false},
        {"world transform", [](HDC dc) {
             SetGraphicsMode(dc, GM_ADVANCED);
             // A pure shift of 37 across and 11 down.
             SetWorldTransform(dc, &kShifted);
         }, false, false},
        // Windows refuses the switch back while a transform is set; Wine keeps the transform
        {"world transform kept after the switch back", [](HDC dc) {
             SetGraphicsMode(dc, GM_ADVANCED);
             SetWorldTransform(dc, &kShifted);
             SetGraphicsMode(dc, GM_COMPATIBLE);
         }, false, false},
        {"colour masks", [](HDC) {}, true, false},
    };
    // Each case runs in both row orders.
    for (const Case& c : cases)
        for (const int height : {kH, -kH}) {
            SCOPED_TRACE(std::string(c.what) + (height > 0 ? ", bottom-up" : ", top-down"));
            CallerDib ours(height, c.masks), theirs(height, c.masks);
            ASSERT_FALSE(ours.Bytes().empty());
            // The same state goes on both DCs so the GDI+ reference draws under it too.
            c.set(ours.Dc());
            c.set(theirs.Dc());
            const std::size_t before = TextRasterServed();
            text.DrawOurs(ours.Dc(), boxes);
            // Three serves when the cache draws; otherwise none at all, so no part of a refused
            // draw goes through the cache.
            EXPECT_EQ(TextRasterServed() - before, c.served ? 3u : 0u);
            text.DrawTheirs(theirs.Dc(), boxes);
            EXPECT_EQ(DifferentPixels(ours.Bytes(), theirs.Bytes()), 0);
        }
}

TEST_F(TextRaster, TextFollowsTheDcAsGdiplusTookItWhenTheGraphicsWasMade)
{
    // GDI+ takes the DC's clip, mapping and bitmap when a graphics is made from it and keeps them,
    // and follows the character extra at each call: state there at the making and gone before the
    // text, or a character extra set at either time, leaves the text to GDI+, drawn and measured
    const CallerText text;
    ASSERT_TRUE(text.Ready());
    const std::vector<RectF> boxes = CallerBoxes();
    // before runs before the graphics is made, and after runs once it exists but before any text;
    // the two flags give the expected serves for drawing and for measuring separately.
    struct Case {
        const char* what;
        void (*before)(const CallerDib&);  // before the graphics is made
        void (*after)(const CallerDib&);   // after it is made, before any text
        bool drawsServed;                  // the cache draws the three texts
        bool measuresServed;               // the cache measures the three
    };
    const Case cases[] = {
        {"nothing set", [](const CallerDib&) {}, [](const CallerDib&) {}, true, true},
        {"clip (0,0)-(50,50)", [](const CallerDib& d) {
             HRGN r = CreateRectRgn(0, 0, 50, 50);
             SelectClipRgn(d.Dc(), r);
             DeleteObject(r);
         }, [](const CallerDib& d) { SelectClipRgn(d.Dc(), nullptr); }, false, true},
        {"viewport origin (20,10)", [](const CallerDib& d) { SetViewportOrgEx(d.Dc(), 20, 10, nullptr); },
         [](const CallerDib& d) { SetViewportOrgEx(d.Dc(), 0, 0, nullptr); }, false, false},
        {"window origin (-20,-10)", [](const CallerDib& d) { SetWindowOrgEx(d.Dc(), -20, -10, nullptr); },
         [](const CallerDib& d) { SetWindowOrgEx(d.Dc(), 0, 0, nullptr); }, false, false},
        {"world transform", [](const CallerDib& d) {
             SetGraphicsMode(d.Dc(), GM_ADVANCED);
             SetWorldTransform(d.Dc(), &kShifted);
         }, [](const CallerDib& d) {
             ModifyWorldTransform(d.Dc(), nullptr, MWT_IDENTITY);
             SetGraphicsMode(d.Dc(), GM_COMPATIBLE);
         }, false, false},
        {"right-to-left layout", [](const CallerDib& d) { SetLayout(d.Dc(), LAYOUT_RTL); },
         [](const CallerDib& d) { SetLayout(d.Dc(), 0); }, false, false},
        {"anisotropic, two units across to a pixel", [](const CallerDib& d) {
             SetMapMode(d.Dc(), MM_ANISOTROPIC);
             SetWindowExtEx(d.Dc(), 2, 1, nullptr);
             SetViewportExtEx(d.Dc(), 1, 1, nullptr);
         }, [](const CallerDib& d) { SetMapMode(d.Dc(), MM_TEXT); }, false, false},
        {"the section selected only after", [](const CallerDib& d) { d.Deselect(); },
         [](const CallerDib& d) { d.Reselect(); }, false, true},
        {"character extra 5 before", [](const CallerDib& d) { SetTextCharacterExtra(d.Dc(), 5); },
         [](const CallerDib&) {}, false, false},
        {"character extra 5 after", [](const CallerDib&) {},
         [](const CallerDib& d) { SetTextCharacterExtra(d.Dc(), 5); }, false, false},
    };
    for (const Case& c : cases)
        for (const int height : {kH, -kH}) {
            SCOPED_TRACE(std::string(c.what) + (height > 0 ? ", bottom-up" : ", top-down"));
            CallerDib ours(height), theirs(height);
            ASSERT_FALSE(ours.Bytes().empty());
            std::vector<RectF> ourBounds, theirBounds;
            // before runs on the section before the helper makes its graphics; after is passed in
            // for the helper to run once the graphics exists.
            c.before(ours);
            const std::size_t before = TextRasterServed();
            text.DrawOurs(ours.Dc(), boxes, [&] { c.after(ours); }, &ourBounds);
            // Draw and measure serves add up: nothing set gives 6, the clip case 0+3=3, and the
            // mapping cases 0.
            EXPECT_EQ(TextRasterServed() - before, (c.drawsServed ? 3u : 0u) + (c.measuresServed ? 3u : 0u));
            // The reference goes through the same sequence of state changes, so GDI+ keeps the
            // same state on both sides.
            c.before(theirs);
            text.DrawTheirs(theirs.Dc(), boxes, [&] { c.after(theirs); }, &theirBounds);
            EXPECT_EQ(DifferentPixels(ours.Bytes(), theirs.Bytes()), 0);
            // The measured bounds must match as well as the pixels.
            ExpectSameBounds(ourBounds, theirBounds);
        }
}

TEST_F(TextRaster, AFlippedGradientPastItsFirstTileStillDrawsAsGdiplus)
{
    // the start-up check's kind of gradient, but short: the text runs on into its second, mirrored
    // tile and beyond, and from the middle, into the tiles before its first
    const auto flipped = [](float fromX, float toX, float toY) {
        Gdiplus::GpLineGradient* g = nullptr;
        const Gdiplus::PointF from(fromX, 0), to(toX, toY);
        GdipCreateLineBrush(&from, &to, 0xFF2040C0, 0xFFE0A000, kCheckedGradientWrap, &g);
        return GpBrushOwner(g);
    };
    struct Case {
        const char* what;
        GpBrushOwner brush;
    };
    // 0 to 120 is shorter than the 215-wide box, so the text reaches the mirrored second tile; the
    // slanted one repeats faster along its slope; starting at x 90 puts everything left of it in
    // tiles before the first.
    const Case cases[] = {
        {"along x", flipped(0, 120, 0)},
        {"slanted", flipped(0, 70, 35)},
        {"from the middle", flipped(90, 150, 10)},
    };
    const char* const texts[] = {"设置中文 Device 42 和更多的中文文字 wide", "value 1234 and a long tail of words"};
    // Driver strings here look glyphs up through the cmap, without realized advances.
    const int cmap = Gdiplus::DriverStringOptionsCmapLookup;
    int n = 0;
    for (const Case& c : cases)
        for (const FontCase& fc : {kFonts[0], kFonts[3]})
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(c.what) + " " + fc.face + " \"" + text + "\"");
                GpFontOwner font(CreateGdipFont(fc.face, fc.size, fc.style, fc.unit));
                ASSERT_TRUE(font);
                GpBrush* b = c.brush.Get();
                const std::wstring wide = AnsiToWide(text);
                // A box 215 wide, well past each gradient's first tile.
                const RectF box(2.5f, 3.25f, 215, 80);
                // Only the background cycles; there is no clip, so the text is cut only by the
                // box.
                const int background = n++ % 5;
                const Outcome boxed = CompareDraw(
                    background, 0, [&](Graphics& g) { g.DrawString(text, font.Get(), b, box); },
                    [&](GpGraphics* g) {
                        GdipDrawString(g, wide.c_str(), static_cast<INT>(wide.size()), font.Get(), &box, nullptr, b);
                    });
                EXPECT_EQ(boxed.different, 0);
                // Unlike brush kind 6, whose first tile holds every text, these short gradients
                // are expected to go to GDI+ every time.
                EXPECT_FALSE(boxed.cached);

                std::vector<PointF> origins;
                // Fixed 5.5-pixel steps on the baseline y 60.4; the tenth glyph, for example, sits
                // at x 1.5+5.5*9 = 51.
                for (std::size_t i = 0; i < wide.size(); ++i)
                    origins.emplace_back(1.5f + 5.5f * static_cast<float>(i), 60.4f);
                // UTF-16 bytes with a zero terminating unit, as the wrapper's driver-string entry
                // takes them.
                std::vector<std::uint8_t> bytes((wide.size() + 1) * 2, 0);
                std::memcpy(bytes.data(), wide.data(), wide.size() * 2);
                const Outcome placed = CompareDraw(
                    background, 0, [&](Graphics& g) { g.DrawDriverStringAlt(bytes, font.Get(), b, origins, cmap); },
                    [&](GpGraphics* g) {
                        GdipDrawDriverString(g, reinterpret_cast<const UINT16*>(wide.c_str()),
                                             static_cast<INT>(wide.size()), font.Get(), b, origins.data(), cmap, nullptr);
                    });
                EXPECT_EQ(placed.different, 0);
                EXPECT_FALSE(placed.cached);
            }
}

TEST_F(TextRaster, WhatTheCacheCannotServeStillDrawsThroughGdiplus)
{
    GpFontOwner font(CreateGdipFont("宋体", 12));
    ASSERT_TRUE(font);
    // a hatch brush, a transformed graphics, a font in points: GDI+ draws them as before
    Gdiplus::GpHatch* hatch = nullptr;
    GdipCreateHatchBrush(Gdiplus::HatchStyleCross, 0xFFFF0000, 0xFF0000FF, &hatch);
    GpBrushOwner hatchBrush(hatch);
    Gdiplus::GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(0xFF000000, &solid);
    GpBrushOwner solidBrush(solid);
    // The same face sized in points, a unit the cache is expected not to take.
    GpFontOwner points(CreateGdipFont("宋体", 9, 0, Gdiplus::UnitPoint));
    const RectF box(5, 5, 200, 40);
    struct Case {
        const char* what;
        std::function<void(Graphics&)> ours;
        std::function<void(GpGraphics*)> theirs;
    };
    const std::wstring w = AnsiToWide("设置 value");
    const Case cases[] = {
        {"hatch", [&](Graphics& g) { g.DrawString("设置 value", font.Get(), hatch, box); },
         [&](GpGraphics* g) { GdipDrawString(g, w.c_str(), static_cast<INT>(w.size()), font.Get(), &box, nullptr, hatch); }},
        {"rotated",
         [&](Graphics& g) {
             // The rotation goes onto the wrapper's own handle before it draws, so both graphics
             // hold the same 10-degree transform.
             GdipRotateWorldTransform(g.GetHandle(), 10, Gdiplus::MatrixOrderPrepend);
             g.DrawString("设置 value", font.Get(), solid, box);
         },
         [&](GpGraphics* g) {
             GdipRotateWorldTransform(g, 10, Gdiplus::MatrixOrderPrepend);
             GdipDrawString(g, w.c_str(), static_cast<INT>(w.size()), font.Get(), &box, nullptr, solid);
         }},
        {"points", [&](Graphics& g) { g.DrawString("设置 value", points.Get(), solid, box); },
         [&](GpGraphics* g) { GdipDrawString(g, w.c_str(), static_cast<INT>(w.size()), points.Get(), &box, nullptr, solid); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // White background and no clip: only the brush, transform or unit differs between cases.
        const Outcome outcome = CompareDraw(0, 0, c.ours, c.theirs);
        EXPECT_EQ(outcome.different, 0);
        // Each of these must be left to GDI+ even though its pixels match.
        EXPECT_FALSE(outcome.cached);
    }
}

TEST_F(TextRaster, TheCacheStaysWithinItsLimits)
{
    GlyphCache& cache = SharedGlyphCache();
    constexpr std::size_t kBytes = 24 * 1024;
    // At most two faces and 24 KiB of glyph data, small enough that the rounds below must evict.
    cache.SetLimits(2, kBytes);
    HDC dc = CreateMemoryDc(400, 60);
    Graphics g;
    g.CreateFromHdc(dc);
    Gdiplus::GpSolidFill* b = nullptr;
    GdipCreateSolidFill(0xFF000000, &b);
    GpBrushOwner brush(b);
    std::size_t most = 0;
    for (int round = 0; round < 12; ++round) {
        // round%4 sets the size and round%2 the face, so four face and size pairs cycle (微软雅黑 12,
        // 宋体 13, 微软雅黑 14, 宋体 15), more than the two-face limit.
        GpFontOwner font(CreateGdipFont(round % 2 ? "宋体" : "微软雅黑", 12.0f + static_cast<float>(round % 4), 0, 0));
        std::wstring text;
        // Thirty code points stepping by 3 from 0x4E00+97*round: round 0 uses 0x4E00..0x4E57 and
        // round 1 starts at 0x4E61, so no two rounds share characters.
        for (int i = 0; i < 30; ++i) text.push_back(static_cast<wchar_t>(0x4E00 + round * 97 + i * 3));
        std::vector<std::uint8_t> wide((text.size() + 1) * 2, 0);
        std::memcpy(wide.data(), text.data(), text.size() * 2);
        g.DrawStringAlt(wide, font.Get(), b, RectF(0, 0, 400, 60));
        const GlyphCache::Stats stats = cache.GetStats();
        // The limits are checked after every draw, not only at the end.
        EXPECT_LE(stats.bytes, kBytes);
        EXPECT_LE(stats.faces, 2u);
        most = std::max(most, stats.glyphs);
    }
    EXPECT_GT(most, 20u);  // it did hold glyphs between the starts afresh
    g.Release();
    DeleteMemoryDc(dc);
    // Wide limits are set before leaving so later tests do not run under this test's small ones.
    cache.SetLimits(32, 8u << 20);
}

TEST_F(TextRaster, TheDrawHookStillSeesAndCanTakeEachTextDraw)
{
    // Static, because the hook is a plain function with no captures and reaches these only as
    // statics.
    static int offered = 0;
    static std::int32_t answer = 0;
    struct Hook {
        // Counts only the text-draw commands, both DrawString and the wide driver string, and
        // returns the answer set for the pass.
        static std::int32_t __stdcall Proc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                           std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                           std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t command,
                                           std::int32_t)
        {
            if (command == kDrawString || command == kDrawDriverStringWide) ++offered;
            return answer;
        }
    };
    testing_draw::OneWindowRegistry registry;
    // The previous registry is kept and restored at the end, so other tests keep their hook setup.
    const DrawHookRegistry* previous = SetDrawHookRegistry(&registry);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    registry.registered = window;
    GpFontOwner font(CreateGdipFont("宋体", 12));
    Gdiplus::GpSolidFill* b = nullptr;
    GdipCreateSolidFill(0xFF000000, &b);
    GpBrushOwner brush(b);
    const std::wstring text = L"ab";
    // "ab" in UTF-16 little-endian followed by a zero unit.
    std::vector<std::uint8_t> wide{'a', 0, 'b', 0, 0, 0};
    for (const std::int32_t taken : {0, 1}) {
        SCOPED_TRACE(taken);
        answer = taken;
        offered = 0;
        HDC dc = CreateMemoryDc(60, 30);
        FillBackground(dc, 0);
        // The untouched white surface, to tell whether anything was drawn.
        const std::vector<std::uint8_t> blank = Pixels(dc);
        Graphics g;
        g.CreateFromHdc(dc, nullptr, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&Hook::Proc)), window, 1);
        g.DrawString("ab", font.Get(), b, RectF(2, 2, 50, 20));
        g.DrawDriverStringAlt(wide, font.Get(), b, {PointF(2, 20), PointF(10, 20)});
        g.Release();
        // One offer for the DrawString call and one for the driver string, whatever the hook
        // answers.
        EXPECT_EQ(offered, 2);
        // When the hook answers 1 it takes both draws and the surface stays blank; when it answers
        // 0 the text is drawn.
        EXPECT_EQ(DifferentPixels(Pixels(dc), blank) == 0, taken == 1);
        DeleteMemoryDc(dc);
    }
    DestroyWindow(window);
    SetDrawHookRegistry(previous);
}
