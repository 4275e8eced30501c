// Painting of skinned windows: background layers, composition and its cache, pixels, snapshots,
// the cross-fade on window timer 768, image layers, title, region and the control pixel test.
#include "gui/window/SkinWindow.h"

#include <algorithm>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "TestWindow.h"
#include "WindowTestImages.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/MemoryDc.h"
#include "tests/gui/control/PaintingControl.h"

using namespace ks;
using namespace windowtest;

namespace {

// A hidden skinned window of the given size and colour (layered unless told otherwise).
SkinWindowOptions Plain(int w, int h, std::int32_t colour, int layeredValue = 1)
{
    SkinWindowOptions o;
    o.width = w;
    o.height = h;
    o.x = 10;
    o.y = 10;
    o.show = 0;
    o.backgroundColor = colour;
    o.layered = layeredValue;
    o.titleVisible = 0;
    return o;
}

struct Composed {
    HDC dc;
    explicit Composed(HDC d) : dc(d) {}
    ~Composed() { DeleteMemoryDc(dc); }
    std::uint32_t At(int x, int y) const { return ReadMemoryDcPixel(dc, x, y); }
};

int Alpha(std::uint32_t v) { return static_cast<int>(v >> 24); }
int Channel(std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// 0x00BBGGRR as the stored opaque pixel 0xFFRRGGBB.
std::uint32_t Opaque(std::uint32_t colorref)
{
    return 0xFF000000u | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// A 300 x 120 window on 0x202020 showing the title "Ab" without glow, painted once.
HWND CreateTitledWindow(SkinWindow& w)
{
    SkinWindowOptions o = Plain(300, 120, 0x202020);
    o.title = "Ab";
    o.titleVisible = 1;
    const HWND h = w.CreateSkinWindow(o);
    if (!h) return nullptr;
    w.TitleFont(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0);
    w.SkinWindowOnPaint();
    return h;
}

// Pixels of the area (rows from 0 at the most) for which the test holds.
template <typename Test>
int CountPixels(HDC dc, const RECT& area, Test test)
{
    int count = 0;
    for (int y = std::max<LONG>(0, area.top); y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(ReadMemoryDcPixel(dc, x, y))) ++count;
    return count;
}

bool Ink(std::uint32_t pixel) { return pixel != Opaque(0x202020); }

// Pixels of the title's first 60 columns that differ from the background colour.
int InkInTitle(HDC background, const RECT& title)
{
    return CountPixels(background, RECT{title.left, title.top, title.left + 60, title.bottom}, Ink);
}

} // namespace

TEST_F(SkinWindowTest, ARoundedWindowComposesToItsColourInsideAndTransparentCorners)
{
    SkinWindowOptions o = Plain(200, 120, 0x3B2A29);
    o.frame = 1;
    o.roundedFrame = 1;
    o.borderColor = 0x3B2A29;
    o.innerBorderColor = 0x3B2A29;
    o.innerBorderAlpha = 255;
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(o);
    ASSERT_NE(h, nullptr);
    Composed image(ComposeWindowImage(h));
    ASSERT_NE(image.dc, nullptr);
    EXPECT_EQ(image.At(100, 60), Opaque(0x3B2A29));
    EXPECT_EQ(image.At(10, 60), Opaque(0x3B2A29));
    for (POINT p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 119}, POINT{199, 119}}) {
        EXPECT_EQ(Alpha(image.At(p.x, p.y)), 0) << p.x << "," << p.y;
    }
    EXPECT_EQ(w.GetSkinPixel(100, 60), 0x3B2A29);
    EXPECT_EQ(w.HitTestPixel(0, 0), 1);
    EXPECT_EQ(w.HitTestPixel(100, 60), 0);
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, OpaqueBlackIsNoHoleForThePixelTests)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain(100, 80, 0x000000));
    ASSERT_NE(h, nullptr);
    DeleteMemoryDc(ComposeWindowImage(h));
    EXPECT_EQ(w.GetSkinPixel(50, 40), 0);
    EXPECT_EQ(w.HitTestPixel(50, 40), 0);  // black, but opaque

    fixture::PaintingControl control;
    control.colour = 0xFF000000;  // opaque black
    control.marker = 0;
    ASSERT_GE(control.Create(h, 10, 10, 40, 20), 1);
    fixture::PaintingControl hollow;
    hollow.colour = 0;
    hollow.marker = 0xFF000000;
    ASSERT_GE(hollow.Create(h, 60, 10, 30, 20), 1);
    EXPECT_EQ(SkinWindow::ControlPixelIsEmpty(h, control.GetId(), POINT{20, 10}), 0);
    EXPECT_EQ(SkinWindow::ControlPixelIsEmpty(h, hollow.GetId(), POINT{0, 0}), 0);
    EXPECT_EQ(SkinWindow::ControlPixelIsEmpty(h, hollow.GetId(), POINT{10, 10}), 1);

    // the rendered control alone: a PNG of its size, transparent where it draws nothing
    const Decoded png = Decode(SkinWindow::RenderControlImage(h, hollow.GetId()));
    EXPECT_EQ(png.width, 30u);
    EXPECT_EQ(png.height, 20u);
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, TheBackgroundImageLandsWhereItsPlacementPutsIt)
{
    struct Case {
        int mode;
        POINT red, notRed;
    };
    // a 20 x 10 red image on a 120 x 80 blue window
    const Case cases[] = {
        {0, {0, 0}, {25, 5}},
        {1, {119, 0}, {95, 5}},
        {2, {60, 40}, {45, 40}},
        {3, {110, 70}, {-1, -1}},
        {4, {5, 5}, {25, 5}},  // a layered window draws a tiled image once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SkinWindowOptions o = Plain(120, 80, 0xFF0000);
        o.backgroundImage = SolidImage(20, 10, 0xFFFF0000);
        o.imagePlacement = c.mode;
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        Composed image(ComposeWindowImage(h));
        EXPECT_EQ(image.At(c.red.x, c.red.y), 0xFFFF0000u);
        if (c.notRed.x >= 0) {
            EXPECT_EQ(image.At(c.notRed.x, c.notRed.y), 0xFF0000FFu);
        }
        DestroyWindow(h);
    }
}

TEST_F(SkinWindowTest, FrameLinesLieOnTheEdgesInTheirColours)
{
    struct Case {
        int layeredValue;
        std::uint32_t x0, x1, x2;  // pixels (0, 40), (1, 40), (2, 40)
    };
    const std::uint32_t border = Opaque(0x0000FF), inner = Opaque(0x00FF00), body = Opaque(0xFF0000);
    const Case cases[] = {
        {0, border, inner, body},   // border over inner, then the inner line
        {1, border, border, inner}, // outer, middle (border over inner) and inner lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layeredValue);
        SkinWindowOptions o = Plain(100, 80, 0xFF0000, c.layeredValue);
        o.frame = 1;
        o.borderColor = 0x0000FF;
        o.borderAlpha = 255;
        o.innerBorderColor = 0x00FF00;
        o.innerBorderAlpha = 255;
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        w.SkinWindowOnPaint();
        HDC bg = w.GetBackgroundDc();
        EXPECT_EQ(ReadMemoryDcPixel(bg, 0, 40), c.x0);
        EXPECT_EQ(ReadMemoryDcPixel(bg, 1, 40), c.x1);
        EXPECT_EQ(ReadMemoryDcPixel(bg, 2, 40), c.x2);
        EXPECT_EQ(ReadMemoryDcPixel(bg, 50, 40), body);
        DestroyWindow(h);
    }
}

TEST_F(SkinWindowTest, ImageLayersAreDrawnInOrderStretchedOrCut)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain(120, 80, 0xFF0000));
    ASSERT_NE(h, nullptr);
    HDC small = CreateMemoryDcForRect(RECT{0, 0, 10, 10});
    fixture::FillDib(small, RECT{0, 0, 10, 10}, 0xFF00FF00);
    HDC large = CreateMemoryDcForRect(RECT{0, 0, 40, 40});
    fixture::FillDib(large, RECT{0, 0, 40, 40}, 0xFFFFFF00);
    fixture::FillDib(large, RECT{20, 0, 40, 40}, 0xFF000000);
    EXPECT_EQ(w.AddDcLayer(small, 10, 10, 0, 0, 20, 20), 1);
    EXPECT_EQ(w.AddDcLayer(large, 40, 40, 50, 0, 20, 20), 2);
    EXPECT_EQ(w.AddImageLayer(SolidImage(8, 8, 0xFF00FFFF)), 3);  // the whole window ...
    EXPECT_EQ(w.ImageLayerBounds(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0), 1);
    EXPECT_EQ(w.ImageLayerBounds(3, 100, 60, 10, 10, 0), 1);         // ... moved to a corner
    EXPECT_EQ(w.ImageLayerBounds(4, 0, 0, 1, 1), 0);
    EXPECT_EQ(w.ImageLayerBounds(0, 0, 0, 1, 1), 0);
    w.SkinWindowOnPaint();
    Composed image(ComposeWindowImage(h));
    EXPECT_EQ(image.At(19, 19), 0xFF00FF00u);   // the small source stretched to 20 x 20
    EXPECT_EQ(image.At(69, 19), 0xFFFFFF00u);   // the large one cut to its top-left 20 x 20
    EXPECT_EQ(image.At(75, 5), 0xFF0000FFu);
    EXPECT_EQ(image.At(105, 65), 0xFF00FFFFu);
    EXPECT_EQ(image.At(95, 65), 0xFF0000FFu);
    DestroyWindow(h);
    DeleteMemoryDc(small);
    DeleteMemoryDc(large);
}

TEST_F(SkinWindowTest, TheBmpSnapshotIsTheComposedWindowAtItsSizeOrStretched)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain(120, 80, 0x00FF00));
    ASSERT_NE(h, nullptr);
    std::string format;
    const Bytes bmp = w.SnapshotBmpBytes(&format);
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(format, "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}");
    const Decoded plain = Decode(bmp);
    EXPECT_EQ(plain.width, 120u);
    EXPECT_EQ(plain.height, 80u);
    EXPECT_EQ(plain.Pixel(60, 40) & 0xFFFFFF, 0x00FF00u);
    const Decoded stretched = Decode(w.SnapshotBmpBytes(nullptr, 60, 160));
    EXPECT_EQ(stretched.width, 60u);
    EXPECT_EQ(stretched.height, 160u);
    DestroyWindow(h);
}

namespace {

// Dispatches the window's fade ticks one by one, recording "Fc_Jbtmd" after each.
std::vector<std::int32_t> RunFade(SkinWindow& w, std::vector<std::uint32_t>* pixels)
{
    std::vector<std::int32_t> alphas;
    MSG msg;
    for (int guard = 0; guard < 200 && Probe(w).Effects().FadeTimerId() != 0; ++guard) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) break;
        const bool tick = msg.hwnd == w.GetHandle() && msg.message == WM_TIMER && msg.wParam == 768;
        DispatchMessageA(&msg);
        if (!tick) continue;
        alphas.push_back(GetPropInt(w.GetHandle(), "Fc_Jbtmd"));
        if (pixels) pixels->push_back(ReadMemoryDcPixel(GetPropDc(w.GetHandle(), "Fcsx_gycj"), 50, 40));
    }
    return alphas;
}

} // namespace

TEST_F(SkinWindowTest, AFadedBackgroundChangeRunsOnTimer768ThroughItsAlphasAndEndsOnTheNewBackground)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain(100, 80, 0xFF0000));  // blue
    ASSERT_NE(h, nullptr);
    DeleteMemoryDc(ComposeWindowImage(h));
    w.ChangeBackgroundImage(0x0000FF, std::nullopt, std::nullopt, std::nullopt, 1, 5);  // to red
    EXPECT_EQ(Probe(w).Effects().FadeTimerId(), 768u);
    EXPECT_EQ(GetPropInt(h, "Fc_Bjjbz"), 1);
    EXPECT_EQ(GetPropInt(h, "Fc_Jbtmd"), 25);
    EXPECT_EQ(ReadMemoryDcPixel(GetPropDc(h, "Fcsx_gycj"), 50, 40), 0xFF0000FFu);  // still the old one

    std::vector<std::uint32_t> pixels;
    const std::vector<std::int32_t> alphas = RunFade(w, &pixels);
    EXPECT_EQ(alphas, (std::vector<std::int32_t>{25, 50, 75, 100, 125, 150, 175, 200, 225, 0}));
    ASSERT_EQ(pixels.size(), 10u);
    EXPECT_NEAR(Channel(pixels[0], 16), 25, 2);  // the first tick shows the new one at 25
    for (std::size_t i = 1; i < pixels.size(); ++i) EXPECT_GT(Channel(pixels[i], 16), Channel(pixels[i - 1], 16));
    EXPECT_EQ(pixels.back(), 0xFFFF0000u);
    EXPECT_EQ(GetPropInt(h, "Fc_Bjjbz"), 0);
    EXPECT_EQ(GetPropA(h, "Fc_Jbcj"), nullptr);
    EXPECT_EQ(Probe(w).FadeUnderlayDc(), nullptr);

    // without a fade the change shows at once
    w.ChangeBackgroundImage(0x00FF00);
    EXPECT_EQ(ReadMemoryDcPixel(GetPropDc(h, "Fcsx_gycj"), 50, 40), 0xFF00FF00u);
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, TheCaptionRectangleFollowsBorderIconAndWidth)
{
    struct Case {
        int border;      // skin-less frame gives 2
        bool icon;
        int left, top;
    };
    const Case cases[] = {{0, false, 6, 6}, {0, true, 26, 6}, {1, false, 6, 6}};
    for (const Case& c : cases) {
        SkinWindowOptions o = Plain(300, 200, 0x202020);
        o.title = "Title";
        if (c.icon) o.iconImage = SolidImage(16, 16, 0xFFFFFFFF);
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        Probe(w).Border().SetWidth(c.border);
        w.MeasureCaption();
        EXPECT_EQ(Probe(w).Caption().TextRect().left, c.left);
        EXPECT_EQ(Probe(w).Caption().TextRect().top, c.top);
        EXPECT_EQ(Probe(w).Caption().TextRect().bottom, c.top + Probe(w).Caption().Title().size + 3);
        SetWindowTextA(h, std::string(200, 'W').c_str());
        w.MeasureCaption();
        EXPECT_EQ(Probe(w).Caption().TextRect().right, 200);  // cut 100 pixels before the right edge
        DestroyWindow(h);
    }
}

TEST_F(SkinWindowTest, ANewTitleRedrawsOnlyTheTitleArea)
{
    SkinWindow w;
    const HWND h = CreateTitledWindow(w);
    ASSERT_NE(h, nullptr);
    HDC bg = w.GetBackgroundDc();
    const RECT title = Probe(w).Caption().TextRect();
    auto inkInTitle = [&] { return InkInTitle(bg, title); };
    const int before = inkInTitle();
    EXPECT_GT(before, 0);
    fixture::FillDib(bg, RECT{200, 80, 210, 90}, 0xFF123456);  // a mark outside the title
    w.SetText("AbAbAbAb");
    w.DrawTitleText(nullptr, false);
    EXPECT_EQ(w.GetBackgroundDc(), bg);
    EXPECT_GT(inkInTitle(), before);
    EXPECT_EQ(ReadMemoryDcPixel(bg, 205, 85), 0xFF123456u);
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, OnlyANonLayeredRoundedWindowGetsARegionOneLargerThanItsClientArea)
{
    struct Case {
        int layeredValue, frame, rounded;
        bool region;
    };
    const Case cases[] = {{1, 1, 1, false}, {0, 1, 1, true}, {0, 0, 0, false}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        SkinWindowOptions o = Plain(150, 100, 0x808080, c.layeredValue);
        o.frame = c.frame;
        o.roundedFrame = c.rounded;
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        w.ApplyRoundRegion();
        HRGN probe = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(h, probe);
        EXPECT_EQ(kind != ERROR, c.region) << c.layeredValue << c.frame << c.rounded;
        if (c.region) {
            RECT box{};
            GetRgnBox(probe, &box);
            EXPECT_GE(box.right, 150);
            EXPECT_GE(box.bottom, 100);
        }
        DeleteObject(probe);
        DestroyWindow(h);
    }
    SkinWindow none;
    EXPECT_EQ(none.GetSkinPixel(1, 1), -1);
}

TEST_F(SkinWindowTest, PercentageCornersAreClampedAndClosed)
{
    using namespace Gdiplus::DllExports;
    struct Case {
        int percent;
        float arcWidth;
    };
    for (const Case c : {Case{0, 1.0f}, Case{50, 50.0f}, Case{150, 100.0f}}) {
        Gdiplus::GpPath* path = nullptr;
        GdipCreatePath(Gdiplus::FillModeAlternate, &path);
        const GpPathOwner owned(path);
        EXPECT_EQ(SkinWindow::AddWindowRoundRectPath(path, 0, 0, 100, 60, c.percent), 1);
        Gdiplus::RectF bounds;
        GdipGetPathWorldBounds(path, &bounds, nullptr, nullptr);
        EXPECT_NEAR(bounds.Width, 100.0f, 0.5f);
        EXPECT_NEAR(bounds.Height, 60.0f, 0.5f);
        // the first arc starts at (100 - rw / 2, 0) on the top edge
        INT count = 0;
        GdipGetPointCount(path, &count);
        std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
        GdipGetPathPoints(path, points.data(), count);
        ASSERT_GT(count, 0);
        EXPECT_NEAR(points[0].X, 100.0f - c.arcWidth / 2, 0.6f);
    }
}

TEST_F(SkinWindowTest, ThePaintMessageDrawsTheFirstFrameThenCopiesTheCache)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain(120, 80, 0x3050A0, 0));
    ASSERT_NE(h, nullptr);
    Probe(w).Show().SetAwaitingFirstSize(false);
    Probe(w).Show().SetFirstShowPending(true);
    Probe(w).Composition().SetRecomposePending(true);
    SendMessageA(h, WM_PAINT, 0, 0);
    EXPECT_FALSE(Probe(w).Composition().RecomposePending());
    EXPECT_FALSE(Probe(w).Show().FirstShowPending());
    EXPECT_EQ(GetPropInt(h, kPropFirstFrameShown), 1);
    HDC cache = GetPropDc(h, kPropComposedDc);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(GetPixel(cache, 60, 60), static_cast<COLORREF>(0x3050A0));
    // without a pending recomposition the paint only copies: a mark in the cache stays
    SetPixel(cache, 5, 70, RGB(1, 2, 3));
    SendMessageA(h, WM_PAINT, 0, 0);
    EXPECT_EQ(GetPixel(GetPropDc(h, kPropComposedDc), 5, 70), RGB(1, 2, 3));
    EXPECT_EQ(Probe(w).LastMessage(), static_cast<std::int32_t>(WM_PAINT));
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, SettingTheWindowTextDrawsTheNewTitle)
{
    SkinWindow w;
    const HWND h = CreateTitledWindow(w);
    ASSERT_NE(h, nullptr);
    HDC bg = w.GetBackgroundDc();
    const RECT title = Probe(w).Caption().TextRect();
    auto inkInTitle = [&] { return InkInTitle(bg, title); };
    const int before = inkInTitle();
    EXPECT_GT(before, 0);
    SetWindowTextA(h, "AbAbAbAb");  // straight to the window, not through the object
    EXPECT_EQ(w.GetText(), "AbAbAbAb");
    char stored[32] = {};
    GetWindowTextA(h, stored, sizeof stored);
    EXPECT_STREQ(stored, "AbAbAbAb");
    EXPECT_GT(inkInTitle(), before);
    DestroyWindow(h);
}

// A new title font with redraw shows at once: the title is drawn again into the background
// layer, and the window's image carries it.
TEST_F(SkinWindowTest, ANewTitleFontWithRedrawDrawsTheTitleAtOnce)
{
    SkinWindow w;
    const HWND h = CreateTitledWindow(w);
    ASSERT_NE(h, nullptr);
    const RECT title = Probe(w).Caption().TextRect();
    auto redIn = [&](HDC dc) {
        return CountPixels(dc, RECT{title.left, title.top - 3, title.left + 60, title.bottom}, [](std::uint32_t v) {
            return Channel(v, 16) > 160 && Channel(v, 8) < 90 && Channel(v, 0) < 90;
        });
    };
    ASSERT_EQ(redIn(w.GetBackgroundDc()), 0);
    w.TitleFont(std::nullopt, 0x0000FF, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, 1);  // red, no glow
    EXPECT_GT(redIn(w.GetBackgroundDc()), 20);
    SendMessageA(h, WM_PAINT, 0, 0);
    Composed image(ComposeWindowImage(h));
    ASSERT_NE(image.dc, nullptr);
    EXPECT_GT(redIn(image.dc), 20);
    // without redraw the font is only stored: the title drawn stays as it was
    w.TitleFont(std::nullopt, 0x00FF00, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, 0);
    EXPECT_GT(redIn(w.GetBackgroundDc()), 20);
    DestroyWindow(h);
}

// A title drawn again alone leaves nothing of the one before it: a longer title followed by the
// short one, and a larger title font followed by the smaller one.
TEST_F(SkinWindowTest, ATitleDrawnAgainLeavesNothingOfALongerOrLargerTitleBefore)
{
    SkinWindow w;
    const HWND h = CreateTitledWindow(w);
    ASSERT_NE(h, nullptr);
    const RECT title = Probe(w).Caption().TextRect();
    // ink of the title's row to the right of the short title, and below its row
    auto inkRight = [&] { return CountPixels(w.GetBackgroundDc(), RECT{title.right + 4, title.top - 3, 190, title.bottom + 3}, Ink); };
    auto inkBelow = [&] { return CountPixels(w.GetBackgroundDc(), RECT{title.left, title.bottom + 4, 190, title.bottom + 30}, Ink); };
    ASSERT_EQ(inkRight(), 0);
    ASSERT_EQ(inkBelow(), 0);
    SetWindowTextA(h, "AbAbAbAbAbAbAbAb");
    EXPECT_GT(inkRight(), 0);
    SetWindowTextA(h, "Ab");
    EXPECT_EQ(inkRight(), 0);
    EXPECT_GT(InkInTitle(w.GetBackgroundDc(), title), 0);

    w.TitleFont(std::nullopt, std::nullopt, 36, std::nullopt, 0, std::nullopt, std::nullopt, 1);
    EXPECT_GT(inkBelow(), 0);
    w.TitleFont(std::nullopt, std::nullopt, 12, std::nullopt, 0, std::nullopt, std::nullopt, 1);
    EXPECT_EQ(inkBelow(), 0);
    EXPECT_EQ(inkRight(), 0);
    EXPECT_GT(InkInTitle(w.GetBackgroundDc(), title), 0);
    DestroyWindow(h);
}

namespace {

// An after-paint draw hook that fills a red 64 x 10 box in the title's row, right of the title.
constexpr RECT kHookBox{150, 0, 214, 10};
int hookTop = 0;

std::int32_t __stdcall RedBoxHook(std::int32_t, std::int32_t, std::int32_t graphics, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    const GpBrushOwner red = OwnedSolidFill(0xFFFF0000);
    Gdiplus::DllExports::GdipFillRectangleI(reinterpret_cast<Gdiplus::GpGraphics*>(static_cast<std::intptr_t>(graphics)), red.Get(),
                                           kHookBox.left, hookTop + kHookBox.top, kHookBox.right - kHookBox.left,
                                           kHookBox.bottom - kHookBox.top);
    return 0;
}

} // namespace

// What the window's draw hook drew over its finished background stays when the title alone is
// drawn again, by a new window text or by a new title font with redraw.
TEST_F(SkinWindowTest, ATitleDrawnAgainKeepsWhatTheDrawHookDrewInItsRow)
{
    SkinWindow w;
    const HWND h = CreateTitledWindow(w);
    ASSERT_NE(h, nullptr);
    const RECT title = Probe(w).Caption().TextRect();
    hookTop = title.top;
    w.SetDrawHook(&RedBoxHook, false, false);
    w.SkinWindowOnPaint();
    auto red = [&](HDC dc) {
        return CountPixels(dc, RECT{title.left, title.top - 3, 300, title.bottom + 3}, [](std::uint32_t v) { return v == 0xFFFF0000u; });
    };
    ASSERT_EQ(red(w.GetBackgroundDc()), 640);
    SetWindowTextA(h, "AbAbAbAb");
    EXPECT_EQ(red(w.GetBackgroundDc()), 640);
    EXPECT_GT(InkInTitle(w.GetBackgroundDc(), title), 0);
    w.TitleFont(std::nullopt, 0x00FF00, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, 1);  // green, redrawn
    EXPECT_EQ(red(w.GetBackgroundDc()), 640);
    Composed image(ComposeWindowImage(h));
    ASSERT_NE(image.dc, nullptr);
    EXPECT_EQ(red(image.dc), 640);
    // the new title font shows too
    EXPECT_GT(CountPixels(w.GetBackgroundDc(), RECT{title.left, title.top - 3, title.left + 60, title.bottom},
                          [](std::uint32_t v) { return Channel(v, 8) > 160 && Channel(v, 16) < 90; }),
              20);
    DestroyWindow(h);
}

TEST(SkinWindowDc, TheWholeWindowDcLeavesOutItsVisibleDirectChildren)
{
    // a framed window, so that the window's rectangle and its client area have different origins
    TestWindow top(WS_OVERLAPPEDWINDOW, 40, 50, 200, 150);
    ASSERT_NE(top.hwnd, nullptr);
    TestWindow shown(WS_CHILD | WS_VISIBLE, 10, 12, 30, 20, top.hwnd);
    TestWindow hidden(WS_CHILD, 60, 12, 20, 20, top.hwnd);
    TestWindow inner(WS_CHILD | WS_VISIBLE, 2, 2, 5, 5, shown.hwnd);  // a grandchild: inside its parent
    ASSERT_TRUE(shown.hwnd && hidden.hwnd && inner.hwnd);
    ShowWindow(top.hwnd, SW_SHOWNOACTIVATE);  // a child of a hidden window is not visible

    RECT window{}, child{};
    GetWindowRect(top.hwnd, &window);
    GetWindowRect(shown.hwnd, &child);
    POINT client{0, 0};
    ClientToScreen(top.hwnd, &client);
    const int cx = client.x - window.left, cy = client.y - window.top;  // client origin in the window
    ASSERT_TRUE(cx > 0 && cy > 0);
    ASSERT_EQ(child.left - window.left, cx + 10);

    HDC dc = SkinWindow::GetWindowDcWithoutChildren(top.hwnd);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), top.hwnd);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(dc, clip), 1);
    struct Case {
        int x, y;  // window coordinates
        bool inClip;
    };
    const Case cases[] = {
        {cx + 10, cy + 12, false}, {cx + 39, cy + 31, false},  // the visible child's corners
        {cx + 25, cy + 20, false},                            // over its own child
        {cx + 9, cy + 12, true},   {cx + 40, cy + 12, true},   {cx + 10, cy + 32, true},  // beside it
        {cx + 65, cy + 20, true},                             // the hidden child
        {10, 12, true},                                       // the child's client position, in the caption
        {1, 1, true},                                         // the frame
    };
    for (const Case& c : cases) EXPECT_EQ(PtInRegion(clip, c.x, c.y) != 0, c.inClip) << c.x << "," << c.y;
    DeleteObject(clip);
    EXPECT_EQ(ReleaseDC(top.hwnd, dc), 1);

    // once the child is hidden nothing is left out: the DC has no clip region of its own
    ShowWindow(shown.hwnd, SW_HIDE);
    dc = SkinWindow::GetWindowDcWithoutChildren(top.hwnd);
    clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0);
    DeleteObject(clip);
    ReleaseDC(top.hwnd, dc);
}
