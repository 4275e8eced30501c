// The decision whether the glyph cache draws and measures text in place of GDI+: the check that
// compares the two on this GDI+, and the graphics' hint and contrast that every call must have.
#include "gui/draw/TextRasterCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/TextRaster.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using Hint = Gdiplus::TextRenderingHint;

namespace {

class TextRasterDecision : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    // the decision this GDI+ deserves, for the tests that run after
    void TearDown() override { RecheckTextRaster(); }
};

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
    if (!font || !brush || !dc) {
        ADD_FAILURE() << "no font, brush or DC";
        return {};
    }
    DibView view;
    ViewDib(dc.Get(), view);
    const auto pixels = [&] {
        GdiFlush();
        return std::vector<std::uint8_t>(view.bits, view.bits + static_cast<std::size_t>(view.stride) * view.height);
    };
    const std::vector<std::uint8_t> blank = pixels();
    const std::size_t before = TextRasterServed();
    Graphics g;
    g.CreateFromHdc(dc.Get());
    GdipSetTextRenderingHint(g.GetHandle(), hint);
    GdipSetTextContrast(g.GetHandle(), contrast);
    RectF bounds(0, 0, 0, 0);
    g.DrawString("设置 ab", font.Get(), brush.Get(), RectF(2, 2, 110, 18));
    g.MeasureString("设置 ab", font.Get(), RectF(2, 2, 110, 18), nullptr, bounds);
    g.DrawDriverString("设置", font.Get(), brush.Get(), {PointF(2, 34), PointF(14, 34)},
                       Gdiplus::DriverStringOptionsCmapLookup);
    g.Release();
    Route route;
    route.served = TextRasterServed() - before;
    route.drew = pixels() != blank && bounds.Width > 0;
    return route;
}

const Hint kComposable[] = {Gdiplus::TextRenderingHintSystemDefault, Gdiplus::TextRenderingHintAntiAlias,
                            Gdiplus::TextRenderingHintAntiAliasGridFit};

} // namespace

TEST_F(TextRasterDecision, OnThisGdiplusTheCheckPassesAndTheCacheServesTheAntiAliasedHints)
{
    EXPECT_EQ(CheckTextRaster(), kComposableTextHints);
    RecheckTextRaster();
    EXPECT_EQ(TextRasterVerifiedHints(), kComposableTextHints);
    for (const Hint hint : kComposable) {
        SCOPED_TRACE(hint);
        const Route route = DrawMeasureAndPlace(hint, 4);
        EXPECT_EQ(route.served, 3u);
        EXPECT_TRUE(route.drew);
    }
}

TEST_F(TextRasterDecision, NotVerifiedEveryDrawAndMeasurementGoesToGdiplus)
{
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
        EXPECT_EQ(route.served, c.served ? 3u : 0u);
        EXPECT_TRUE(route.drew);
    }
}

TEST_F(TextRasterDecision, TheCheckFailsForAHintWhereTheCacheDrawsOrMeasuresOtherwise)
{
    // one pixel's alpha changed, under every hint or under one
    const auto flipPixel = [](bool every, Hint only) {
        return [every, only](Hint hint, std::vector<std::uint32_t>& pixels, Gdiplus::RectF&) {
            if (every || hint == only) pixels[pixels.size() / 2] ^= 0x01000000;
        };
    };
    const struct {
        const char* what;
        std::function<void(Hint, std::vector<std::uint32_t>&, Gdiplus::RectF&)> alter;
        TextHintSet verified;
    } cases[] = {
        {"nothing altered", nullptr, kComposableTextHints},
        {"a pixel under every hint", flipPixel(true, Gdiplus::TextRenderingHintSystemDefault), 0},
        {"a pixel under AntiAlias only", flipPixel(false, Gdiplus::TextRenderingHintAntiAlias),
         kComposableTextHints & ~TextHintBit(Gdiplus::TextRenderingHintAntiAlias)},
        {"the measured width by 1/64 under every hint",
         [](Hint, std::vector<std::uint32_t>&, Gdiplus::RectF& bounds) { bounds.Width += 1.0f / 64; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckTextRaster(TextRasterCheckSeam{c.alter}), c.verified);
    }

    // and the process's decision then says so: everything goes to GDI+
    RecheckTextRaster(TextRasterCheckSeam{cases[1].alter});
    EXPECT_EQ(TextRasterVerifiedHints(), 0u);
    const Route route = DrawMeasureAndPlace(Gdiplus::TextRenderingHintAntiAliasGridFit, 4);
    EXPECT_EQ(route.served, 0u);
    EXPECT_TRUE(route.drew);
}
