// Scroll bar painting: the colours derived from the base colour, each part in its normal, hot and
// pressed look, part skins, arrow glyphs turned toward their ends, and the paint into the back
// buffer and into a snapshot; checked at sample pixels.
#include <gtest/gtest.h>

#include <functional>

#include "ScrollBarFixture.h"
#include "gui/draw/Callbacks.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace scrollfixture;
using fixture::Host;
using Gdiplus::ARGB;

namespace {

int Alpha(ARGB c) { return static_cast<int>(c >> 24); }
int Red(ARGB c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(ARGB c) { return static_cast<int>((c >> 8) & 0xFF); }


// The bar drawn onto a transparent canvas of its size.
struct Drawn {
    explicit Drawn(ScrollBar& bar) : canvas(bar.ControlWidth(), bar.ControlHeight())
    {
        canvas.Draw([&](Graphics& g) { bar.PaintParts(g); });
    }
    ARGB At(int x, int y) const { return canvas.At(x, y); }
    bool Clear(int x, int y) const { return Alpha(At(x, y)) < 40; }
    // a solid pixel of the glyph: opaque and dark grey
    bool DarkGlyph(int x, int y) const { return Alpha(At(x, y)) > 150 && Red(At(x, y)) < 140; }
    testimages::Canvas canvas;
};

class ScrollBarPaintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    // A bar in pure red (COLORREF 0x0000FF) with the options over the defaults.
    template <class Bar> void Make(Bar& bar, std::function<void(ScrollBarOptions&)> change = {})
    {
        ScrollBarOptions o = At();
        o.baseColor = 0x0000FF;
        if (change) change(o);
        ASSERT_GT(bar.Create(host.hwnd, o), 0);
    }
    Host host;
};

} // namespace

TEST_F(ScrollBarPaintTest, TwentyThreeColoursDeriveFromTheBaseColour)
{
    VScrollBar rounded, flat;
    Make(rounded, [](ScrollBarOptions& o) { o.baseColor = 0x00336699; });
    Make(flat, [](ScrollBarOptions& o) {
        o.baseColor = 0x00336699;
        o.rounded = 0;
    });
    const ScrollBarColors expected = {
        0x50996633, 0x28996633, 0xC8996633, 0x64FFFFFF, 0x1E000000, 0xFFFFFFFF, 0x3C996633, 0x3C996633,
        0x64000000,  // thumb border: black in the rounded look
        0x28000000, 0xFAFFFFFF, 0xFAFFFFFF, 0x64FFFFFF, 0x50000000, 0x64FFFFFF, 0x3C000000,
        0x28000000, 0xFAFFFFFF, 0xFAFFFFFF, 0x64FFFFFF, 0x50000000, 0x64FFFFFF, 0x3C000000,
    };
    EXPECT_EQ(rounded.Colors(), expected);
    ScrollBarColors flatExpected = expected;
    flatExpected[kScrollColorThumbBorder] = 0x3C996633;  // the base colour in the flat look
    EXPECT_EQ(flat.Colors(), flatExpected);

    // replaced colours stay until the look is derived again
    ScrollBarColorChanges changes;
    changes[kScrollColorTrackFill] = 0xFF00FF00;
    rounded.SetColors(changes, 1);
    EXPECT_EQ(rounded.Colors()[kScrollColorTrackFill], 0xFF00FF00u);
    EXPECT_EQ(rounded.Colors()[kScrollColorTrackBorder], expected[kScrollColorTrackBorder]);
    rounded.DeriveColors();
    EXPECT_EQ(rounded.Colors(), expected);
}

TEST_F(ScrollBarPaintTest, TrackAndThumbInTheirNormalAndHotLooks)
{
    VScrollBar bar;
    Make(bar);
    {
        const Drawn idle(bar);
        // track: base at alpha 40; the thumb adds its base gradient at alpha 60 over it
        EXPECT_NEAR(Alpha(idle.At(7, 70)), 40, 4);
        EXPECT_GT(Red(idle.At(7, 70)), 200);
        EXPECT_LT(Green(idle.At(7, 70)), 40);
        EXPECT_NEAR(Alpha(idle.At(7, 30)), 91, 6);
        EXPECT_GT(Red(idle.At(7, 30)), 200);
        // the arrows of the rounded look have no face, only their glyphs
        EXPECT_TRUE(idle.Clear(1, 12));
        EXPECT_TRUE(idle.Clear(1, 88));
    }
    Mouse(bar, WM_MOUSEMOVE, 7, 30);
    ASSERT_EQ(bar.HoverPart(), kScrollPartThumb);
    const Drawn hot(bar);
    // a strong base fill under a white-to-black gradient across the thumb
    EXPECT_GT(Alpha(hot.At(7, 30)), 215);
    EXPECT_GT(Green(hot.At(3, 30)), Green(hot.At(10, 30)) + 25);
    EXPECT_NEAR(Alpha(hot.At(7, 70)), 40, 4);  // the track keeps its look
}

TEST_F(ScrollBarPaintTest, ArrowsInTheirNormalHotAndPressedLooks)
{
    VScrollBar bar;
    Make(bar);
    Mouse(bar, WM_MOUSEMOVE, 7, 5);
    ASSERT_EQ(bar.HoverPart(), kScrollPartMinArrow);
    {
        const Drawn hot(bar);  // white 250 to white 100 across
        EXPECT_GT(Alpha(hot.At(1, 12)), 200);
        EXPECT_GT(Red(hot.At(1, 12)), 240);
        EXPECT_LT(Alpha(hot.At(12, 12)), Alpha(hot.At(1, 12)) - 60);
        EXPECT_TRUE(hot.Clear(1, 88));  // the other arrow stays idle
    }
    Mouse(bar, WM_LBUTTONDOWN, 7, 5);
    {
        const Drawn pressed(bar);  // black 40 to white 250 across
        EXPECT_LT(Alpha(pressed.At(1, 12)), 110);
        EXPECT_LT(Red(pressed.At(1, 12)), 128);
        EXPECT_GT(Alpha(pressed.At(12, 12)), 200);
        EXPECT_GT(Red(pressed.At(12, 12)), 200);
    }
    Mouse(bar, WM_LBUTTONUP, 7, 5);
    Mouse(bar, WM_MOUSEMOVE, 7, 90);
    ASSERT_EQ(bar.HoverPart(), kScrollPartMaxArrow);
    const Drawn downHot(bar);
    EXPECT_GT(Alpha(downHot.At(1, 88)), 200);
    EXPECT_TRUE(downHot.Clear(1, 12));

    // the flat look fills idle arrows in white at alpha 100
    VScrollBar flat;
    Make(flat, [](ScrollBarOptions& o) { o.rounded = 0; });
    const Drawn idle(flat);
    EXPECT_NEAR(Alpha(idle.At(2, 12)), 100, 6);
    EXPECT_GT(Red(idle.At(2, 12)), 240);
    EXPECT_NEAR(Alpha(idle.At(2, 96)), 100, 6);
}

TEST_F(ScrollBarPaintTest, GlyphsPointTowardTheirEndsOfTheBar)
{
    // the glyph is a triangle pointing down, wide at its top (7 x 5)
    VScrollBar v;
    Make(v);
    const Drawn vertical(v);
    EXPECT_TRUE(vertical.DarkGlyph(8, 7));   // up: turned round, wide at the bottom (3, 4)
    EXPECT_TRUE(vertical.Clear(8, 5));
    EXPECT_TRUE(vertical.DarkGlyph(4, 91));  // down: as it is, wide at the top (3, 90)
    EXPECT_TRUE(vertical.Clear(4, 93));

    HScrollBar h;
    Make(h);
    const Drawn horizontal(h);
    EXPECT_TRUE(horizontal.DarkGlyph(7, 4));   // left: turned to 5 x 7, wide on the right (4, 3)
    EXPECT_TRUE(horizontal.Clear(5, 4));
    EXPECT_TRUE(horizontal.DarkGlyph(91, 8));  // right: turned the other way, wide on the left (90, 3)
    EXPECT_TRUE(horizontal.Clear(93, 8));
}

TEST_F(ScrollBarPaintTest, HorizontalBarDrawsAlongX)
{
    HScrollBar bar;
    Make(bar);
    const Drawn idle(bar);
    EXPECT_NEAR(Alpha(idle.At(70, 7)), 40, 4);  // track
    EXPECT_NEAR(Alpha(idle.At(30, 7)), 91, 6);  // thumb from x 16
    EXPECT_TRUE(idle.Clear(12, 1));             // arrows have no face
    // the track runs up to the right arrow (not shortened as the vertical one)
    EXPECT_NEAR(Alpha(idle.At(82, 7)), 40, 6);

    // a short thumb keeps its length here; the vertical bar draws it 10 long
    bar.SetThumbLength(4);
    bar.Position(50);
    bar.PlaceThumb();
    const Drawn shortThumb(bar);
    EXPECT_EQ(bar.GetThumbLength(), 4);
    const int x = bar.GetPartRects().thumb.left;
    EXPECT_NEAR(Alpha(shortThumb.At(x + 1, 7)), 91, 8);
    EXPECT_NEAR(Alpha(shortThumb.At(x + 6, 7)), 40, 6);

    VScrollBar v;
    Make(v);
    v.SetThumbLength(0);
    const Drawn raised(v);
    EXPECT_NEAR(Alpha(raised.At(7, 20)), 91, 8);
    // the drawing does not store the raised length: the owner's 0 (nothing to scroll) stays
    EXPECT_EQ(v.GetThumbLength(), 0);
}

TEST_F(ScrollBarPaintTest, AnAutoHidingBarFadesInWhenEnteredAndOutWhenLeft)
{
    VScrollBar bar;
    Make(bar, [](ScrollBarOptions& o) { o.autoHide = 1; });
    auto buffer = [&] { return host.Control(bar.GetId())->backBufferDc.Get(); };
    auto pumpUntilFaded = [&] { return PumpUntil([&] { return bar.AnimationTimerId() == 0; }); };
    ASSERT_NE(buffer(), nullptr);
    EXPECT_EQ(GetPixel(buffer(), 7, 70) & 0xFFFFFF, 0u);  // invisible until entered

    Mouse(bar, WM_MOUSEMOVE, 7, 70);
    EXPECT_NE(bar.AnimationTimerId(), 0u);  // the first step ran at once; the rest follow on the timer
    ASSERT_TRUE(pumpUntilFaded());
    const COLORREF track = GetPixel(buffer(), 7, 70);
    EXPECT_GT(GetRValue(track), 0);  // premultiplied red at alpha 40
    EXPECT_EQ(GetGValue(track), 0);

    // a press stops a running fade at once, with the new look in place
    Send(bar, WM_MOUSELEAVE);
    EXPECT_NE(bar.AnimationTimerId(), 0u);
    Mouse(bar, WM_LBUTTONDOWN, 7, 70);
    EXPECT_EQ(bar.AnimationTimerId(), 0u);
    Mouse(bar, WM_LBUTTONUP, 7, 70);

    Mouse(bar, WM_MOUSEMOVE, 7, 70);
    ASSERT_TRUE(pumpUntilFaded());
    Send(bar, WM_MOUSELEAVE);
    ASSERT_TRUE(pumpUntilFaded());
    EXPECT_EQ(GetPixel(buffer(), 7, 70) & 0xFFFFFF, 0u);  // faded out to nothing
}

TEST_F(ScrollBarPaintTest, EmptyDisabledAndAutoHiddenBars)
{
    VScrollBar bar;
    Make(bar, [](ScrollBarOptions& o) { o.maximum = 1; });
    const Drawn empty(bar);
    for (int y = 0; y < 100; y += 3) EXPECT_EQ(empty.At(7, y), 0u) << y;

    VScrollBar disabled;
    Make(disabled);
    disabled.ControlDisabled(1);
    const Drawn noThumb(disabled);
    EXPECT_NEAR(Alpha(noThumb.At(7, 30)), 40, 4);  // track only
    EXPECT_TRUE(noThumb.DarkGlyph(8, 7));

    VScrollBar hiding;
    Make(hiding, [](ScrollBarOptions& o) { o.autoHide = 1; });
    const Drawn hidden(hiding);
    EXPECT_EQ(hidden.At(7, 30), 0u);
    EXPECT_EQ(hidden.At(7, 70), 0u);
    Mouse(hiding, WM_MOUSEMOVE, 7, 70);
    const Drawn shown(hiding);
    EXPECT_NEAR(Alpha(shown.At(7, 70)), 40, 4);
    Send(hiding, WM_MOUSELEAVE);
    const Drawn gone(hiding);
    EXPECT_EQ(gone.At(7, 70), 0u);
}

TEST_F(ScrollBarPaintTest, PartSkinsReplaceTheDrawingAndFollowTheState)
{
    VScrollBar bar;
    Make(bar);
    StateSkin track, thumb, up, down;
    // images without slice markers: each is drawn whole at its own size where the bar places it
    ASSERT_EQ(track.SetImagesNineGrid(testimages::SolidPng(8, 68, 0xFF0000FF)), 1);  // blue
    ASSERT_EQ(thumb.SetImagesNineGrid(testimages::SolidPng(12, 12, 0xFF00FF00), testimages::SolidPng(12, 12, 0xFFFFFF00),
                                      testimages::SolidPng(12, 12, 0xFFFF8000)),
              1);  // green, yellow when hot, orange when pressed
    ASSERT_EQ(up.SetImagesNineGrid(testimages::SolidPng(14, 15, 0xFF00FFFF)), 1);  // cyan
    bar.SetPartSkins(track, thumb, up, down);
    {
        const Drawn skinned(bar);
        EXPECT_EQ(skinned.At(7, 70), 0xFF0000FFu);  // track from (3, 15)
        EXPECT_EQ(skinned.At(1, 70), 0u);
        EXPECT_EQ(skinned.At(7, 20), 0xFF00FF00u);  // thumb from (1, 16)
        EXPECT_EQ(skinned.At(8, 7), 0xFF00FFFFu);   // the skin, no glyph over it
        EXPECT_TRUE(skinned.DarkGlyph(4, 91));      // the down arrow has no skin: vector look
    }
    Mouse(bar, WM_MOUSEMOVE, 7, 30);
    EXPECT_EQ(Drawn(bar).At(7, 20), 0xFFFFFF00u);
    Mouse(bar, WM_LBUTTONDOWN, 7, 30);
    EXPECT_EQ(Drawn(bar).At(7, 20), 0xFFFF8000u);
    Mouse(bar, WM_LBUTTONUP, 7, 30);
    // the bar owns copies: the caller's skins may go
    track.Clear();
    thumb.Clear();
    EXPECT_EQ(Drawn(bar).At(7, 70), 0xFF0000FFu);
}

TEST_F(ScrollBarPaintTest, PaintFillsTheBackBufferAndASnapshotTakesItsPng)
{
    VScrollBar bar;
    Make(bar);
    bar.Paint(kPaintBackBufferOnly);
    const HDC buffer = host.Control(bar.GetId())->backBufferDc.Get();
    ASSERT_NE(buffer, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(GetCurrentObject(buffer, OBJ_BITMAP), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 14);
    EXPECT_EQ(info.bmHeight, 100);
    const COLORREF thumbPixel = GetPixel(buffer, 7, 30);
    EXPECT_NE(thumbPixel, CLR_INVALID);
    EXPECT_NE(thumbPixel, GetPixel(buffer, 7, 95));  // thumb against the empty corner of an arrow

    const std::vector<std::uint8_t> bytes = bar.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
    ASSERT_GT(bytes.size(), 1u);
    const testimages::Decoded png(bytes);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 14);
    EXPECT_EQ(png.Height(), 100);
    EXPECT_NEAR(Alpha(png.At(7, 70)), 40, 4);
    EXPECT_NEAR(Alpha(png.At(7, 30)), 91, 6);

    // a hidden bar gets no back buffer
    bar.ControlVisible(0);
    bar.Paint(kPaintBackBufferOnly);
    EXPECT_EQ(host.Control(bar.GetId())->backBufferDc.Get(), nullptr);
}

namespace {

struct HookSeen {
    std::int32_t position, maximum, minimum;
    std::string names;
};
std::vector<HookSeen> g_hookSeen;
std::int32_t g_hookAnswer = 0;

std::int32_t __stdcall WatchPrimitives(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t ctx1,
                                       std::int32_t ctx2, std::int32_t ctx3, std::int32_t, std::int32_t names,
                                       std::int32_t, std::int32_t)
{
    const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    g_hookSeen.push_back({ctx1, ctx2, ctx3, text ? std::string(text) : std::string()});
    return g_hookAnswer;
}

} // namespace

TEST_F(ScrollBarPaintTest, TheDrawHookSeesEveryPrimitiveWithTheBarsValuesAndCanTakeThemOver)
{
    VScrollBar bar;
    Make(bar);
    bar.Position(37, 0);
    bar.SetDrawHook(&WatchPrimitives, true);
    g_hookSeen.clear();
    g_hookAnswer = 0;
    bar.Paint(kPaintBackBufferOnly);
    // track, thumb gradient and border, two glyphs; then the release of the graphics
    ASSERT_EQ(g_hookSeen.size(), 6u);
    EXPECT_EQ(g_hookSeen.back().names, PaintDoneText);
    g_hookSeen.pop_back();
    for (const HookSeen& seen : g_hookSeen) {
        EXPECT_EQ(seen.position, 37);
        EXPECT_EQ(seen.maximum, 100);
        EXPECT_EQ(seen.minimum, 1);
        EXPECT_EQ(seen.names, "当前位置|最大位置|最小位置");
    }
    EXPECT_TRUE(host.Control(bar.GetId())->drawContext.names.empty());  // cleared after drawing

    // a hook that answers non-zero draws in the bar's place: nothing of the bar's own look remains
    g_hookAnswer = 1;
    bar.Paint(kPaintBackBufferOnly);
    const HDC buffer = host.Control(bar.GetId())->backBufferDc.Get();
    ASSERT_NE(buffer, nullptr);
    for (int y = 0; y < 100; y += 5) EXPECT_EQ(GetPixel(buffer, 7, y) & 0xFFFFFF, 0u) << y;
    bar.SetDrawHook(nullptr);
}

// The part skins by method number (24 of the vertical bar): each arrow's skin is followed by a
// value that is not read.
TEST_F(ScrollBarPaintTest, PartSkinsByNumberSkipTheValueAfterEachArrow)
{
    VScrollBar bar;
    Make(bar);
    StateSkin track, thumb, up;
    ASSERT_EQ(track.SetImagesNineGrid(testimages::SolidPng(8, 68, 0xFF0000FF)), 1);  // blue
    ASSERT_EQ(thumb.SetImagesNineGrid(testimages::SolidPng(12, 12, 0xFF00FF00)), 1);  // green
    ASSERT_EQ(up.SetImagesNineGrid(testimages::SolidPng(14, 15, 0xFF00FFFF)), 1);     // cyan
    auto value = [](const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); };
    // the unread values are no objects: reading either would crash
    const std::int32_t values[] = {value(&track), value(&thumb), value(&up), 0x7, 0, 0x9};
    CallWithArgumentArray(bar.GetControlMethodThunk(24, 6), values, 6);
    const Drawn skinned(bar);
    EXPECT_EQ(skinned.At(7, 70), 0xFF0000FFu);
    EXPECT_EQ(skinned.At(7, 20), 0xFF00FF00u);
    EXPECT_EQ(skinned.At(8, 7), 0xFF00FFFFu);
    EXPECT_TRUE(skinned.DarkGlyph(4, 91));  // no down-arrow skin: the vector look
}
