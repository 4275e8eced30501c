// The decision whether the glyph cache draws and measures text in place of GDI+: the check that
// compares the two on this GDI+, the graphics' hint that every call must have, and the features
// (format, font style, graphics settings) a call uses, each of which the check must have compared.
#include "gui/draw/TextRasterCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/TextRaster.h"
#include "util/text/TextConvert.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using Hint = Gdiplus::TextRenderingHint;

namespace {

class TextRasterDecision : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    // the decision this GDI+ deserves, for the tests that run after
    void TearDown() override
    {
        // The reader is cleared before the recheck, so the verdict left for later tests reads the
        // system's own smoothing setting and not a value a test returned through its reader.
        SetFontSmoothingReader(nullptr);
        RecheckTextRaster();
    }
};

// The outcome of DrawMeasureAndPlace's three wrapper calls: a plain draw, a measurement and a draw
// at glyph positions.
struct Route {
    std::size_t served = 0;  // of the three calls, those the cache served
    bool drew = false;       // the text reached the pixels either way
};

// Draws a string, measures it and draws glyphs at positions through the wrapper on a memory DC
// whose graphics has the hint and contrast.
Route DrawMeasureAndPlace(Hint hint, UINT contrast)
{
    GpFontOwner font(CreateGdipFont("宋体", 12));
    GpBrushOwner brush = OwnedSolidFill(0xFF000000);
    MemoryDcOwner dc(CreateMemoryDc(120, 40));
    // A missing font, brush or DC returns a Route whose drew is false, so every test's
    // EXPECT_TRUE(route.drew) fails as well.
    if (!font || !brush || !dc) {
        ADD_FAILURE() << "no font, brush or DC";
        return {};
    }
    DibView view;
    ViewDib(dc.Get(), view);
    // GdiFlush lets GDI's batched drawing reach the DIB before its stride times height bytes are
    // copied.
    const auto pixels = [&] {
        GdiFlush();
        return std::vector<std::uint8_t>(view.bits, view.bits + static_cast<std::size_t>(view.stride) * view.height);
    };
    // A snapshot of the fresh DC, taken before any drawing, which drew is compared against.
    const std::vector<std::uint8_t> blank = pixels();
    // TextRasterServed is a running count for the whole process, so only the difference after the
    // three calls belongs to this route.
    const std::size_t before = TextRasterServed();
    Graphics g;
    g.CreateFromHdc(dc.Get());
    // Hint and contrast go on the handle before any text call, because the cache's decision for
    // each call looks at them; contrasts 0 and 12 are refused where 4 is served.
    GdipSetTextRenderingHint(g.GetHandle(), hint);
    GdipSetTextContrast(g.GetHandle(), contrast);
    RectF bounds(0, 0, 0, 0);
    g.DrawString("设置 ab", font.Get(), brush.Get(), RectF(2, 2, 110, 18));
    g.MeasureString("设置 ab", font.Get(), RectF(2, 2, 110, 18), nullptr, bounds);
    // Two positions, one for each of the two characters, with CMAP lookup so the font maps the
    // characters to glyphs.
    g.DrawDriverString("设置", font.Get(), brush.Get(), {PointF(2, 34), PointF(14, 34)},
                       Gdiplus::DriverStringOptionsCmapLookup);
    g.Release();
    Route route;
    route.served = TextRasterServed() - before;
    // Changed pixels alone are not enough: drew also needs a positive measured width, so a
    // measurement that failed or came back empty marks the route as not drawn.
    route.drew = pixels() != blank && bounds.Width > 0;
    return route;
}

// The three hints that make up kComposableTextHints in these tests when the check passes; other
// hints are refused.
const Hint kComposable[] = {Gdiplus::TextRenderingHintSystemDefault, Gdiplus::TextRenderingHintAntiAlias,
                            Gdiplus::TextRenderingHintAntiAliasGridFit};

} // namespace

TEST_F(TextRasterDecision, OnThisGdiplusTheCheckPassesAndTheCacheServesTheAntiAliasedHints)
{
    // and every feature the cache composes was sampled and matched under each of them
    const TextRasterVerdict verdict = CheckTextRaster();
    // A passing check verifies exactly the composable hints, and under each of them every
    // composable feature.
    EXPECT_EQ(verdict.hints, kComposableTextHints);
    for (const Hint hint : kComposable) EXPECT_EQ(verdict.Features(hint), text_feature::kComposable) << hint;
    // RecheckTextRaster makes the process's decision, which TextRasterVerifiedHints then reads
    // back.
    RecheckTextRaster();
    EXPECT_EQ(TextRasterVerifiedHints(), kComposableTextHints);
    for (const Hint hint : kComposable) {
        SCOPED_TRACE(hint);
        const Route route = DrawMeasureAndPlace(hint, 4);
        // Three served means the draw, the measurement and the draw at positions, all at contrast
        // 4.
        EXPECT_EQ(route.served, 3u);
        EXPECT_TRUE(route.drew);
    }
}

TEST_F(TextRasterDecision, NotVerifiedEveryDrawAndMeasurementGoesToGdiplus)
{
    // Forcing the decision to false skips the check, and the wrapper hands every call to GDI+.
    // GDI+ still draws, so drew holds while served stays 0.
    ForceTextRasterDecision(false);
    EXPECT_EQ(TextRasterVerifiedHints(), 0u);
    for (const Hint hint : kComposable) {
        SCOPED_TRACE(hint);
        const Route route = DrawMeasureAndPlace(hint, 4);
        EXPECT_EQ(route.served, 0u);
        EXPECT_TRUE(route.drew);
    }
}

TEST_F(TextRasterDecision, VerifiedOnlyTheHintsAndContrastTheCheckComparedAreServed)
{
    // Forcing true verifies without running a check. Even so, a call is served only under a
    // composable hint at contrast 4: AntiAlias at contrast 12 is refused just as the single-bit
    // and ClearType hints are.
    ForceTextRasterDecision(true);
    const struct {
        Hint hint;
        UINT contrast;
        bool served;
    } cases[] = {
        {Gdiplus::TextRenderingHintAntiAliasGridFit, 4, true},
        {Gdiplus::TextRenderingHintSingleBitPerPixelGridFit, 4, false},  // the check box's caption
        {Gdiplus::TextRenderingHintSingleBitPerPixel, 4, false},         // the image box's text
        {Gdiplus::TextRenderingHintClearTypeGridFit, 4, false},          // glow text when asked
        {Gdiplus::TextRenderingHintAntiAliasGridFit, 0, false},
        {Gdiplus::TextRenderingHintAntiAlias, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hint) + " contrast " + std::to_string(c.contrast));
        const Route route = DrawMeasureAndPlace(c.hint, c.contrast);
        // It is all three calls or none, because the hint and contrast belong to the graphics and
        // so decide for every call made on it.
        EXPECT_EQ(route.served, c.served ? 3u : 0u);
        EXPECT_TRUE(route.drew);
    }
}

TEST_F(TextRasterDecision, TheCheckFailsForAHintWhereTheCacheDrawsOrMeasuresOtherwise)
{
    // one pixel's alpha changed, under every hint or under one
    const auto flipPixel = [](bool every, Hint only) {
        return [every, only](Hint hint, TextFeatureSet, std::vector<std::uint32_t>& pixels, Gdiplus::RectF&) {
            if (every || hint == only) pixels[pixels.size() / 2] ^= 0x01000000;
        };
    };
    const struct {
        const char* what;
        std::function<void(Hint, TextFeatureSet, std::vector<std::uint32_t>&, Gdiplus::RectF&)> alter;
        // The hints the check is expected to verify with that alteration applied.
        TextHintSet verified;
    } cases[] = {
        {"nothing altered", nullptr, kComposableTextHints},
        {"a pixel under every hint", flipPixel(true, Gdiplus::TextRenderingHintSystemDefault), 0},
        {"a pixel under AntiAlias only", flipPixel(false, Gdiplus::TextRenderingHintAntiAlias),
         kComposableTextHints & ~TextHintBit(Gdiplus::TextRenderingHintAntiAlias)},
        {"the measured width by 1/64 under every hint",
         [](Hint, TextFeatureSet, std::vector<std::uint32_t>&, Gdiplus::RectF& bounds) { bounds.Width += 1.0f / 64; },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A one-step change in a single pixel, or a width off by 1/64, is enough to drop a hint,
        // so the comparison is exact. A flip under AntiAlias alone drops only that hint's bit.
        EXPECT_EQ(CheckTextRaster(TextRasterCheckSeam{c.alter}).hints, c.verified);
    }

    // and the process's decision then says so: everything goes to GDI+
    RecheckTextRaster(TextRasterCheckSeam{cases[1].alter});
    EXPECT_EQ(TextRasterVerifiedHints(), 0u);
    // With no hint verified, even the anti-aliased grid-fit hint at contrast 4, served when the
    // check passes, goes to GDI+.
    const Route route = DrawMeasureAndPlace(Gdiplus::TextRenderingHintAntiAliasGridFit, 4);
    EXPECT_EQ(route.served, 0u);
    EXPECT_TRUE(route.drew);
}

namespace {

// One draw and measurement (or, with driver flags, one draw at glyph positions) with the settings
// a request may carry; whether the cache is to serve it.
struct Request {
    const char* what;
    std::function<void(GpGraphics*)> graphics;         // the graphics' settings, or none
    int style;                                         // the font's
    std::function<void(Gdiplus::GpStringFormat*)> format;  // set on a new format; none: no format
    const char* text;
    // Whether the test expects the wrapper's calls to be served; RunRequest itself never reads it.
    bool served;
    int driverFlags = -1;  // at positions with these flags instead of in a box
    bool typographic = false;  // the generic typographic format
    std::function<GpBrushOwner()> brush = nullptr;  // none: a solid colour
    const wchar_t* wide = nullptr;  // the text in UTF-16 instead of text
};

struct Done {
    // Wrapper calls counted as served during the request: at most 2 in a box and at most 1 at
    // positions.
    std::size_t served = 0;
    int different = 0;  // pixels the wrapper drew otherwise than GDI+
    bool sameBounds = true;
};

// Draws the request through the wrapper on one memory DC and straight through GDI+ on another.
Done RunRequest(const Request& r)
{
    constexpr int kW = 170, kH = 44;
    // The font is sized in world units and carries the request's style, so bold, italic, underline
    // and strikeout reach both sides.
    GpFontOwner font(CreateGdipFont("宋体", 12, r.style, Gdiplus::UnitWorld));
    // A brush factory replaces the default solid fill, whose alpha is 0xFE rather than 0xFF.
    GpBrushOwner brush = r.brush ? r.brush() : OwnedSolidFill(0xFE203040);
    GpStringFormatOwner own;
    Gdiplus::GpStringFormat* format = nullptr;
    // The generic typographic format is used as GDI+ returns it and stays outside own, so nothing
    // here deletes it. A format callback instead gets a new owned format with flags 0.
    if (r.typographic) {
        GdipStringFormatGetGenericTypographic(&format);
    } else if (r.format) {
        own = OwnedStringFormat(0);
        format = own.Get();
        r.format(format);
    }
    // The same fractional box goes to both the wrapper and GDI+.
    const RectF box(3.5f, 2.25f, 96, 30);
    const std::wstring wide = r.wide ? std::wstring(r.wide) : ks::AnsiToWide(r.text);
    std::vector<PointF> positions;
    // There is one position per element of the source string, 6.5 apart from x 3.4, so the third
    // sits at 3.4 + 13 = 16.4. For narrow text this counts bytes, which can differ from the UTF-16
    // length.
    for (int i = 0; r.wide ? r.wide[i] : r.text[i]; ++i) positions.emplace_back(3.4f + 6.5f * static_cast<float>(i), 30.6f);
    // UTF-16 bytes plus a two-byte zero terminator for the Alt calls: "ab" gives 6 bytes, and the
    // last two stay zero from the fill.
    std::vector<std::uint8_t> bytes((wide.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), wide.data(), wide.size() * 2);
    // Padding gives GdipDrawDriverString a position for every UTF-16 unit, even when the narrow
    // string had fewer elements.
    positions.resize(std::max(positions.size(), wide.size()));

    MemoryDcOwner ours(CreateMemoryDc(kW, kH)), theirs(CreateMemoryDc(kW, kH));
    const auto pixels = [](HDC dc) {
        GdiFlush();
        DibView view;
        ViewDib(dc, view);
        return std::vector<std::uint8_t>(view.bits, view.bits + static_cast<std::size_t>(view.stride) * view.height);
    };
    Done done;
    RectF ourBounds(0, 0, 0, 0), theirBounds(0, 0, 0, 0);
    // The difference is taken at the end of the first block, so it counts only the wrapper's
    // calls; the second block calls GDI+ directly.
    const std::size_t before = TextRasterServed();
    {
        Graphics g;
        g.CreateFromHdc(ours.Get());
        // Both sides get the same graphics settings, so any pixel difference comes from the
        // drawing path alone.
        if (r.graphics) r.graphics(g.GetHandle());
        // Driver flags take precedence over wide text. Wide text goes through the Alt calls that
        // take UTF-16 bytes, and narrow text goes through the string overloads.
        if (r.driverFlags >= 0) {
            g.DrawDriverStringAlt(bytes, font.Get(), brush.Get(), positions, r.driverFlags);
        } else if (r.wide) {
            g.DrawStringAlt(bytes, font.Get(), brush.Get(), box, format);
            g.MeasureStringAlt(bytes, font.Get(), box, format, ourBounds);
        } else {
            g.DrawString(r.text, font.Get(), brush.Get(), box, format);
            g.MeasureString(r.text, font.Get(), box, format, ourBounds);
        }
        g.Release();
    }
    done.served = TextRasterServed() - before;
    {
        GpGraphics* made = nullptr;
        GdipCreateFromHDC(theirs.Get(), &made);
        // The owner holds the GDI+ graphics for this block only, so the graphics is released
        // before the pixels are read.
        const GpGraphicsOwner g(made);
        if (r.graphics) r.graphics(made);
        // The length leaves out the terminator, giving GDI+ the exact count of UTF-16 units.
        const INT length = static_cast<INT>(wide.size());
        if (r.driverFlags >= 0) {
            GdipDrawDriverString(made, reinterpret_cast<const UINT16*>(wide.c_str()), length, font.Get(), brush.Get(),
                                 positions.data(), r.driverFlags, nullptr);
        } else {
            GdipDrawString(made, wide.c_str(), length, font.Get(), &box, format, brush.Get());
            // The two trailing nulls decline the counts of characters fitted and lines filled,
            // since only the bounds are compared.
            GdipMeasureString(made, wide.c_str(), length, font.Get(), &box, format, &theirBounds, nullptr, nullptr);
        }
    }
    const std::vector<std::uint8_t> a = pixels(ours.Get()), b = pixels(theirs.Get());
    // Pixels are compared four bytes at a time, and i + 3 < size keeps every compare inside the
    // buffer; each differing pixel counts once.
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) ++done.different;
    // Bounds must match exactly, with no tolerance for float rounding.
    done.sameBounds = ourBounds.X == theirBounds.X && ourBounds.Y == theirBounds.Y &&
                      ourBounds.Width == theirBounds.Width && ourBounds.Height == theirBounds.Height;
    return done;
}

void Flags(Gdiplus::GpStringFormat* f, INT flags) { GdipSetStringFormatFlags(f, flags); }
void Trim(Gdiplus::GpStringFormat* f, Gdiplus::StringTrimming t) { GdipSetStringFormatTrimming(f, t); }

constexpr int kCmap = Gdiplus::DriverStringOptionsCmapLookup;
constexpr int kRealized = Gdiplus::DriverStringOptionsRealizedAdvance;
// The text is far wider than the 96-wide box, so formats that wrap, trim or clip each have
// something to do.
constexpr const char* kLong = "设置 Device 42 and a tail that runs past the box";

} // namespace

TEST_F(TextRasterDecision, ARequestIsServedOnlyWhenEverySettingItUsesIsOneTheCheckCompared)
{
    using namespace Gdiplus;
    // Starts from the real check's verdict rather than one a previous test forced.
    RecheckTextRaster();
    const Request requests[] = {
        // served: what the cache composes and the check compared on this GDI+
        {"no format", nullptr, 0, nullptr, kLong, true},
        {"a label's line", nullptr, 0,
         [](GpStringFormat* f) {
             Flags(f, StringFormatFlagsNoWrap | StringFormatFlagsLineLimit | StringFormatFlagsMeasureTrailingSpaces);
             Trim(f, StringTrimmingEllipsisCharacter);
         },
         "标签 with trailing spaces   ", true},
        {"a list cell", nullptr, 0,
         [](GpStringFormat* f) {
             Flags(f, StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
             Trim(f, StringTrimmingEllipsisCharacter);
             GdipSetStringFormatLineAlign(f, StringAlignmentCenter);
         },
         kLong, true},
        {"far both ways", nullptr, 0,
         [](GpStringFormat* f) {
             GdipSetStringFormatAlign(f, StringAlignmentFar);
             GdipSetStringFormatLineAlign(f, StringAlignmentFar);
         },
         "ab 设置", true},
        {"typographic", nullptr, 0, nullptr, "Typo 设置", true, -1, true},
        {"hidden prefix and a tab", nullptr, 0, [](GpStringFormat* f) { GdipSetStringFormatHotkeyPrefix(f, HotkeyPrefixHide); },
         "&File\t设置", true},
        {"bold italic", nullptr, FontStyleBold | FontStyleItalic, nullptr, kLong, true},
        {"a button face's pixel offset", [](GpGraphics* g) { GdipSetPixelOffsetMode(g, PixelOffsetModeHighQuality); }, 0,
         nullptr, kLong, true},
        {"the edit box's settings",
         [](GpGraphics* g) {
             GdipSetPixelOffsetMode(g, PixelOffsetModeNone);
             GdipSetCompositingQuality(g, CompositingQualityAssumeLinear);
         },
         0, nullptr, kLong, true},
        {"high-speed compositing", [](GpGraphics* g) { GdipSetCompositingQuality(g, CompositingQualityHighSpeed); }, 0,
         nullptr, kLong, true},
        {"a multi-line label's lines, not trimmed", nullptr, 0, [](GpStringFormat* f) { Trim(f, StringTrimmingNone); },
         kLong, true},
        {"glyphs at positions", nullptr, 0, nullptr, "设置 ab", true, kCmap},
        {"glyphs with realized advances", nullptr, 0, nullptr, "设置 ab", true, kCmap | kRealized},
        // to GDI+: what the cache does not compose
        {"right to left", nullptr, 0, [](GpStringFormat* f) { Flags(f, StringFormatFlagsDirectionRightToLeft); }, kLong, false},
        {"vertical", nullptr, 0, [](GpStringFormat* f) { Flags(f, StringFormatFlagsDirectionVertical); }, kLong, false},
        {"no clip", nullptr, 0, [](GpStringFormat* f) { Flags(f, StringFormatFlagsNoClip); }, kLong, false},
        {"no font fallback", nullptr, 0, [](GpStringFormat* f) { Flags(f, StringFormatFlagsNoFontFallback); }, kLong, false},
        {"format controls shown", nullptr, 0, [](GpStringFormat* f) { Flags(f, StringFormatFlagsDisplayFormatControl); },
         kLong, false},
        {"trimming by word", nullptr, 0, [](GpStringFormat* f) { Trim(f, StringTrimmingWord); }, kLong, false},
        {"ellipsis after a word", nullptr, 0, [](GpStringFormat* f) { Trim(f, StringTrimmingEllipsisWord); }, kLong, false},
        {"ellipsis in a path", nullptr, 0, [](GpStringFormat* f) { Trim(f, StringTrimmingEllipsisPath); }, kLong, false},
        {"tab stops",
         nullptr, 0,
         [](GpStringFormat* f) {
             const REAL stops[] = {40, 40};
             GdipSetStringFormatTabStops(f, 0, 2, stops);
         },
         "a\tb\t设置", false},
        {"national digits", nullptr, 0,
         [](GpStringFormat* f) { GdipSetStringFormatDigitSubstitution(f, LANG_ARABIC, StringDigitSubstituteNational); },
         "value 1234", false},
        {"underlined", nullptr, FontStyleUnderline, nullptr, kLong, false},
        {"struck out", nullptr, FontStyleStrikeout, nullptr, kLong, false},
        {"underlined at positions", nullptr, FontStyleUnderline, nullptr, "设置 ab", false, kCmap},
        {"vertical glyphs", nullptr, 0, nullptr, "设置 ab", false, kCmap | DriverStringOptionsVertical},
        {"gamma-corrected compositing",
         [](GpGraphics* g) { GdipSetCompositingQuality(g, CompositingQualityGammaCorrected); }, 0, nullptr, kLong, false},
        {"high-quality compositing", [](GpGraphics* g) { GdipSetCompositingQuality(g, CompositingQualityHighQuality); }, 0,
         nullptr, kLong, false},
        {"half-pixel offset", [](GpGraphics* g) { GdipSetPixelOffsetMode(g, PixelOffsetModeHalf); }, 0, nullptr, kLong,
         false},
        {"high-speed pixel offset", [](GpGraphics* g) { GdipSetPixelOffsetMode(g, PixelOffsetModeHighSpeed); }, 0, nullptr,
         kLong, false},
        {"another contrast", [](GpGraphics* g) { GdipSetTextContrast(g, 2); }, 0, nullptr, kLong, false},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        const Done done = RunRequest(r);
        // A served box request counts two calls, the draw and the measurement. A served request at
        // positions counts one draw, and a refused one counts none.
        EXPECT_EQ(done.served, r.served ? (r.driverFlags >= 0 ? 1u : 2u) : 0u);
        // either way the pixels and bounds are GDI+'s own here
        EXPECT_EQ(done.different, 0);
        EXPECT_TRUE(done.sameBounds);
    }
}

TEST_F(TextRasterDecision, AFeatureWhoseSampleDiffersGoesToGdiplusAndTheRestStaysServed)
{
    using text_feature::kAlignCenter;
    using text_feature::kEllipsis;
    using text_feature::kItalic;
    using text_feature::kPixelOffsetHighQuality;
    using text_feature::kRealizedAdvance;
    using text_feature::kTrailingSpaces;
    // what a GDI+ honouring the feature would draw or measure otherwise, under every hint
    const auto alterWhere = [](TextFeatureSet feature, bool bounds) {
        return TextRasterCheckSeam{[feature, bounds](Hint, TextFeatureSet sample, std::vector<std::uint32_t>& pixels,
                                                     Gdiplus::RectF& measured) {
            if (!(sample & feature)) return;
            if (bounds)
                measured.Width += 3;
            else
                pixels[pixels.size() / 3] ^= 0x00010000;
        }};
    };
    const struct {
        const char* what;
        TextFeatureSet feature;
        bool bounds;
    } cases[] = {
        {"an ellipsis drawn", kEllipsis, false},
        {"trailing spaces measured", kTrailingSpaces, true},
        {"a half-pixel offset", kPixelOffsetHighQuality, false},
        {"an italic face", kItalic, false},
        {"realized advances", kRealizedAdvance, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRasterVerdict verdict = CheckTextRaster(alterWhere(c.feature, c.bounds));
        // A mismatch in one feature's samples leaves every hint verified; only that feature drops
        // out of each hint's set.
        EXPECT_EQ(verdict.hints, kComposableTextHints);
        for (const Hint hint : kComposable) {
            EXPECT_EQ(verdict.Features(hint) & c.feature, 0u);
            EXPECT_NE(verdict.Features(hint) & kAlignCenter, 0u);  // a feature tried apart from it stays
            // Serves refuses any call that needs the dropped feature, while a call that needs no
            // feature is still served.
            EXPECT_FALSE(verdict.Serves(hint, c.feature));
            EXPECT_TRUE(verdict.Serves(hint, 0));
        }
    }

    // the process decides so: a label's ellipsis goes to GDI+, plain text is still served
    RecheckTextRaster(alterWhere(kEllipsis, false));
    const Request label{"label", nullptr, 0,
                        [](Gdiplus::GpStringFormat* f) {
                            Flags(f, Gdiplus::StringFormatFlagsNoWrap);
                            Trim(f, Gdiplus::StringTrimmingEllipsisCharacter);
                        },
                        kLong, false};
    const Request plain{"plain", nullptr, 0, nullptr, kLong, true};
    // The label uses ellipsis trimming, so neither its draw nor its measurement is served, while
    // plain text keeps both.
    EXPECT_EQ(RunRequest(label).served, 0u);
    EXPECT_EQ(RunRequest(plain).served, 2u);
}

namespace {

// A two-colour gradient as the check samples it, with one more setting made by the function; by
// default long enough that its first tile holds the whole request.
std::function<GpBrushOwner()> Gradient(std::function<void(Gdiplus::GpLineGradient*)> setting,
                                       Gdiplus::WrapMode wrap = kCheckedGradientWrap,
                                       Gdiplus::PointF to = Gdiplus::PointF(180, 90))
{
    // The factory makes a fresh brush on each call, so every request draws with its own gradient.
    return [setting, wrap, to] {
        const Gdiplus::PointF from(0, 0);
        Gdiplus::GpLineGradient* g = nullptr;
        // The gradient runs from the origin to `to`. With the default end (180, 90), the DC's far
        // corner (170, 44) projects to (170·180 + 44·90) / (180² + 90²) = 34560 / 40500 ≈ 0.85 of
        // the way along, so the first run of the gradient covers everything drawn.
        GdipCreateLineBrush(&from, &to, 0xFF2040C0, 0xFFE0A000, wrap, &g);
        // The setting is applied only when the brush was created; a failed creation passes a null
        // brush to the owner.
        if (g && setting) setting(g);
        return GpBrushOwner(g);
    };
}

// The value ReadTestSmoothing returns; tests set it to control what the decision reads as the
// system's smoothing.
FontSmoothing g_readSmoothing;
FontSmoothing ReadTestSmoothing() { return g_readSmoothing; }

} // namespace

TEST_F(TextRasterDecision, WhatTheCheckNeverComparedGoesToGdiplusAndStillDrawsAsGdiplus)
{
    using namespace Gdiplus;
    RecheckTextRaster();
    // Preset colours with a hard step from black to white at 0.3.
    const auto presets = [](GpLineGradient* g) {
        const ARGB colours[4] = {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
        const REAL positions[4] = {0, 0.3f, 0.3f, 1};
        GdipSetLinePresetBlend(g, colours, positions, 4);
    };
    const Request requests[] = {
        // still served: the plain gradient the check samples, made from points or from a rectangle,
        // where its first tile holds the text, and simple scripts
        {"a plain gradient", nullptr, 0, nullptr, kLong, true, -1, false, Gradient(nullptr)},
        {"a plain gradient at positions", nullptr, 0, nullptr, "设置 ab", true, kCmap, false, Gradient(nullptr)},
        {"a plain gradient over a rectangle", nullptr, 0, nullptr, kLong, true, -1, false,
         [] {
             const RectF rect(0, 0, 180, 50);
             GpLineGradient* g = nullptr;
             GdipCreateLineBrushFromRect(&rect, 0xFF2040C0, 0xFFE0A000, LinearGradientModeForwardDiagonal,
                                         kCheckedGradientWrap, &g);
             return GpBrushOwner(g);
         }},
        {"accented Latin, precomposed", nullptr, 0, nullptr, nullptr, true, -1, false, nullptr, L"caf\u00E9 na\u00EFve"},
        // to GDI+: the plain gradient where the text runs past its first tile (GDI+ tiles and mirrors
        // in sums of its own), and gradients other than the plain one
        {"a plain gradient past its first tile", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient(nullptr, kCheckedGradientWrap, PointF(70, 35))},
        {"past its first tile, at positions", nullptr, 0, nullptr, "设置 ab value 42 and more", false, kCmap, false,
         Gradient(nullptr, kCheckedGradientWrap, PointF(40, 0))},
        {"a gamma-corrected gradient", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient([](GpLineGradient* g) { GdipSetLineGammaCorrection(g, TRUE); })},
        {"a gradient of preset colours", nullptr, 0, nullptr, kLong, false, -1, false, Gradient(presets)},
        {"preset colours at positions (a selection)", nullptr, 0, nullptr, "设置 ab", false, kCmap, false,
         Gradient(presets)},
        {"blend factors", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient([](GpLineGradient* g) {
             const REAL factors[3] = {0, 0.8f, 1}, positions[3] = {0, 0.3f, 1};
             GdipSetLineBlend(g, factors, positions, 3);
         })},
        {"a bell-shaped blend", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient([](GpLineGradient* g) { GdipSetLineSigmaBlend(g, 0.5f, 1.0f); })},
        {"tiled", nullptr, 0, nullptr, kLong, false, -1, false, Gradient(nullptr, WrapModeTile)},
        {"flipped both ways", nullptr, 0, nullptr, kLong, false, -1, false, Gradient(nullptr, WrapModeTileFlipXY)},
        {"a transformation of its own", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient([](GpLineGradient* g) { GdipScaleLineTransform(g, 1.0f, 2.5f, MatrixOrderAppend); })},
        {"a shifted gradient", nullptr, 0, nullptr, kLong, false, -1, false,
         Gradient([](GpLineGradient* g) { GdipTranslateLineTransform(g, 7, 3, MatrixOrderAppend); })},
        // to GDI+: scripts the samples never held
        {"Hebrew", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u05E9\u05DC\u05D5\u05DD ab"},
        {"Arabic", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u0645\u0631\u062D\u0628\u0627 ab"},
        {"Arabic at positions", nullptr, 0, nullptr, nullptr, false, kCmap, false, nullptr, L"\u0645\u0631\u062D ab"},
        {"a combining accent", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"cafe\u0301 ab"},
        {"Thai", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"},
        {"Devanagari", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u0928\u092E\u0938\u094D\u0924\u0947"},
        {"Hangul jamo", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u1100\u1161\u11A8 ab"},
        {"a surrogate pair", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\xD840\xDC00 ab"},
        {"a right-to-left mark", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"ab\u200Fcd"},
        {"a combining kana mark", nullptr, 0, nullptr, nullptr, false, -1, false, nullptr, L"\u304B\u3099 ab"},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        const Done done = RunRequest(r);
        // a measurement uses no brush: with a gradient refused it is still served
        const std::size_t measured = r.brush && r.driverFlags < 0 ? 1u : 0u;
        // For example, a box request refused for its gradient expects 1, its measurement. A
        // request refused at positions, or refused for its script with no brush, expects 0.
        EXPECT_EQ(done.served, r.served ? (r.driverFlags >= 0 ? 1u : 2u) : measured);
        EXPECT_EQ(done.different, 0);
        EXPECT_TRUE(done.sameBounds);
    }
}

TEST_F(TextRasterDecision, SystemDefaultTextIsServedOnlyWhileTheFontSmoothingIsTheOneTheCheckSaw)
{
    // The test reader starts at the system's current smoothing, so the check sees the real setting
    // through it.
    g_readSmoothing = CurrentFontSmoothing();
    SetFontSmoothingReader(&ReadTestSmoothing);
    // This recheck reads the smoothing through the installed test reader.
    RecheckTextRaster();
    const FontSmoothing seen = g_readSmoothing;
    const Request plain{"plain", nullptr, 0, nullptr, kLong, true};
    const struct {
        const char* what;
        FontSmoothing now;
        Hint hint;
        bool served;
    } cases[] = {
        {"as the check saw it", seen, Gdiplus::TextRenderingHintSystemDefault, true},
        {"smoothing turned over", FontSmoothing{!seen.on, seen.type}, Gdiplus::TextRenderingHintSystemDefault, false},
        {"another kind of smoothing",
         FontSmoothing{seen.on, seen.type == FE_FONTSMOOTHINGCLEARTYPE ? UINT{FE_FONTSMOOTHINGSTANDARD}
                                                                        : UINT{FE_FONTSMOOTHINGCLEARTYPE}},
         Gdiplus::TextRenderingHintSystemDefault, false},
        {"another setting, an explicit hint", FontSmoothing{!seen.on, seen.type},
         Gdiplus::TextRenderingHintAntiAliasGridFit, true},
        {"back as the check saw it", seen, Gdiplus::TextRenderingHintSystemDefault, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader's value changes between requests without a recheck. Whether SystemDefault
        // text is served is therefore decided per call against the smoothing the check saw, while
        // an explicit hint is served whatever setting is read.
        g_readSmoothing = c.now;
        Request r = plain;
        const Hint hint = c.hint;
        r.graphics = [hint](GpGraphics* g) { GdipSetTextRenderingHint(g, hint); };
        const Done done = RunRequest(r);
        EXPECT_EQ(done.served, c.served ? 2u : 0u);
        EXPECT_EQ(done.different, 0);
        EXPECT_TRUE(done.sameBounds);
        // The three-call route follows the same rule: all three calls are served or none.
        EXPECT_EQ(DrawMeasureAndPlace(c.hint, 4).served, c.served ? 3u : 0u);
    }
    SetFontSmoothingReader(nullptr);
}
