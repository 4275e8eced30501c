// Arrow heads, notched arrow geometry, arrows drawn on an image and images drawn with an opacity.
#include "gui/draw/Arrows.h"

#include "StateSkinTestImages.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace Gdiplus::DllExports;

// Halves move away from zero (2.5 → 3, −2.5 → −3). Anything else goes to the nearest whole (−0.4 →
// 0, 8.66 → 9).
TEST(ArrowsTest, NearestRoundsHalfAwayFromZero)
{
    const std::pair<double, double> cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {8.66, 9}, {-8.66, -9}};
    for (auto [in, out] : cases) EXPECT_EQ(NearestWhole(in), out) << in;
}

// The tip is (x0+dx, y0+dy). Each wing lies size·cos 30° back along the shaft and size·sin 30°
// across it, rounded to whole numbers. Size 10 on (100, 0): back 8.66 → 9, giving x 91, and across
// ±5. Size 20: back 17.32 → 17, across ±10. Size 0 puts all three points on the tip.
TEST(ArrowsTest, HeadPointsFollowTheShaft)
{
    struct Case {
        int x0, y0, dx, dy, size;
        float tip[2], wing1[2], wing2[2];
    };
    const Case cases[] = {
        {0, 0, 100, 0, 10, {100, 0}, {91, 5}, {91, -5}},
        {0, 0, 0, 100, 10, {0, 100}, {-5, 91}, {5, 91}},
        {10, 10, 0, 0, 10, {10, 10}, {15, 5}, {5, 15}},
        {0, 0, 100, 0, 20, {100, 0}, {83, 10}, {83, -10}},
        {0, 0, 100, 0, 0, {100, 0}, {100, 0}, {100, 0}},
        {50, 50, -40, 0, 10, {10, 50}, {19, 45}, {19, 55}},
    };
    for (const Case& c : cases) {
        // Starting with four points shows the call replaces the vector's contents rather than
        // appending to them.
        std::vector<PointF32> head{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
        BuildArrowHead(c.x0, c.y0, c.dx, c.dy, c.size, head);
        ASSERT_EQ(head.size(), 3u);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " +" << c.dx << "," << c.dy << " size " << c.size);
        EXPECT_FLOAT_EQ(head[0].x, c.tip[0]);
        EXPECT_FLOAT_EQ(head[0].y, c.tip[1]);
        EXPECT_FLOAT_EQ(head[1].x, c.wing1[0]);
        EXPECT_FLOAT_EQ(head[1].y, c.wing1[1]);
        EXPECT_FLOAT_EQ(head[2].x, c.wing2[0]);
        EXPECT_FLOAT_EQ(head[2].y, c.wing2[1]);
    }
}

// EXPECT_DOUBLE_EQ allows only a few ULPs, so the ends must come out on π written as 3.1415926535.
// Values inside the range match std::asin and std::acos within 1e-12.
TEST(ArrowsTest, ArcFunctionsHandleTheEnds)
{
    EXPECT_DOUBLE_EQ(ArcSine(1), 3.1415926535 / 2);
    EXPECT_DOUBLE_EQ(ArcSine(-1), -3.1415926535 / 2);
    EXPECT_DOUBLE_EQ(ArcCosine(1), 0);
    EXPECT_DOUBLE_EQ(ArcCosine(-1), 3.1415926535);
    EXPECT_NEAR(ArcSine(0.5), std::asin(0.5), 1e-12);
    EXPECT_NEAR(ArcCosine(0.5), std::acos(0.5), 1e-12);
}

// a and w are the wings and b is the notch, none of them rounded. Tip (100, 0), angle 30, length
// 10, depth 6: wings at 100 − 10·cos 30° = 91.34 and ±5, notch at 100 − 6 = 94. A tail equal to
// the tip gives the same points as a shaft pointing up to (0, 0). Angle 0 puts both wings on the
// shaft: 10 back from (30, 40) along (0.6, 0.8) is (24, 32), and the notch 5 back is (27, 36).
TEST(ArrowsTest, NotchedArrowGeometry)
{
    struct Case {
        PointF32 tail, tip;
        double angle, length, depth;
        PointF32 a, b, c;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 30, 10, 6, {91.339746f, 5}, {94, 0}, {91.339746f, -5}},
        {{100, 0}, {0, 0}, 30, 10, 6, {8.660254f, 5}, {6, 0}, {8.660254f, -5}},
        {{0, 100}, {0, 0}, 30, 10, 6, {-5, 8.660254f}, {0, 6}, {5, 8.660254f}},
        {{0, 0}, {0, 100}, 30, 10, 6, {5, 91.339746f}, {0, 94}, {-5, 91.339746f}},
        {{0, 0}, {0, 0}, 30, 10, 6, {-5, 8.660254f}, {0, 6}, {5, 8.660254f}},
        {{0, 0}, {30, 40}, 0, 10, 5, {24, 32}, {27, 36}, {24, 32}},
    };
    for (const Case& c : cases) {
        PointF32 a, b, w;
        NotchedArrowGeometry(c.tail, c.tip, a, b, w, c.angle, c.length, c.depth);
        SCOPED_TRACE(testing::Message() << "tail " << c.tail.x << "," << c.tail.y << " tip " << c.tip.x << ","
                                        << c.tip.y);
        EXPECT_NEAR(a.x, c.a.x, 1e-3);
        EXPECT_NEAR(a.y, c.a.y, 1e-3);
        EXPECT_NEAR(b.x, c.b.x, 1e-3);
        EXPECT_NEAR(b.y, c.b.y, 1e-3);
        EXPECT_NEAR(w.x, c.c.x, 1e-3);
        EXPECT_NEAR(w.y, c.c.y, 1e-3);
    }
}

TEST(ArrowsTest, ArrowsLandOnTheImage)
{
    testimages::Canvas canvas(120, 40);
    GpPen* pen = nullptr;
    // The colours are ARGB: 0xFF0000FF is opaque blue and 0xFFFF0000 opaque red.
    GdipCreatePen1(0xFF0000FF, 1.0f, Gdiplus::UnitPixel, &pen);
    Gdiplus::GpSolidFill* red = nullptr;
    GdipCreateSolidFill(0xFFFF0000, &red);
    canvas.Draw([&](Graphics& g) {
        GraphicsDrawArrowLine(g, pen, {0, 10}, {100, 10}, 20);
        // With no head size given, the filled head's corners (100, 30), (91, 35), (91, 25) match
        // those of BuildArrowHead at size 10.
        GraphicsFillArrow(g, red, pen, {0, 30}, {100, 30});
    });
    EXPECT_EQ(canvas.At(50, 10), 0xFF0000FFu);  // shaft
    EXPECT_EQ(canvas.At(83, 5), 0xFF0000FFu);   // head outline from wing (83, 0) to wing (83, 20)
    EXPECT_EQ(canvas.At(90, 7), 0u);            // inside the outlined head: not filled
    EXPECT_EQ(canvas.At(110, 10), 0u);          // beyond the tip
    EXPECT_EQ(canvas.At(95, 31), 0xFFFF0000u);  // inside the filled head (100, 30), (91, 35), (91, 25)
    EXPECT_EQ(canvas.At(89, 33), 0u);           // left of the filled head
    EXPECT_EQ(canvas.At(60, 30), 0xFF0000FFu);  // filled arrow's shaft
    GdipDeleteBrush(red);
    GdipDeletePen(pen);
}

TEST(ArrowsTest, NotchedArrowDrawsItsOutline)
{
    testimages::Canvas canvas(120, 40);
    // Angle 30, length 20, depth 10 put the notch 10 back from the tip, at x = 90.
    canvas.Draw([](Graphics& g) { GraphicsDrawNotchedArrow(g, {0, 20}, {100, 20}, 30, 20, 10, 0xFF00FF00, 1); });
    EXPECT_EQ(canvas.At(40, 20), 0xFF00FF00u); // shaft up to the notch at x = 90
    EXPECT_EQ(canvas.At(95, 20), 0u);          // between notch and tip: no line
    EXPECT_EQ(canvas.At(110, 20), 0u);
}

TEST(ArrowsTest, ImageAlphaScalesOpacity)
{
    // The left half of the source is red and the right half green. Only the green part reaches the
    // canvas.
    Gdiplus::GpBitmap* source = testimages::MakeBitmap(4, 4, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF00FF00u; });
    struct Case {
        float opacity;
        std::uint32_t alpha;
    };
    // Opacity runs from 0 to 255. 127.9 gives an alpha of 127, within the tolerance of 1.
    for (Case c : {Case{255, 255}, Case{127.9f, 127}, Case{0, 0}}) {
        testimages::Canvas canvas(8, 8);
        // The part (2, 0, 2, 2) of the source is drawn into (2, 2, 2, 2), so (3, 3) lies inside it
        // and (1, 1) outside.
        canvas.Draw([&](Graphics& g) { GraphicsDrawImageAlpha(g, source, 2, 2, 2, 2, 2, 0, 2, 2, c.opacity); });
        SCOPED_TRACE(c.opacity);
        const Gdiplus::ARGB p = canvas.At(3, 3);
        EXPECT_NEAR(static_cast<int>(p >> 24), static_cast<int>(c.alpha), 1);
        if (c.alpha) { // the source part (2, 0, 2, 2) is green
            EXPECT_EQ((p >> 16) & 0xFF, 0u);
            EXPECT_GE((p >> 8) & 0xFF, 0xF0u);
        }
        if (c.alpha == 255) {
            EXPECT_EQ(p, 0xFF00FF00u);
        }
        EXPECT_EQ(canvas.At(1, 1), 0u);
    }
    GdipDisposeImage(source);
}

namespace {

// One registered window whose window-level hook is offered every primitive.
struct ArrowHookRegistry : DrawHookRegistry {
    const void* hook = nullptr;
    HWND registered = nullptr;  // the one registered window
    // Only the registered window gets a nonzero index. Every other query answers the same for any
    // index, so the one hook and context serve whatever the drawing code asks for.
    int WindowIndex(HWND w) const override { return w && w == registered ? 1 : 0; }
    int WindowCount() const override { return 1; }
    int ControlCount(int) const override { return 0; }
    const void* Hook(int, int) const override { return hook; }
    int HookMode(int, int) const override { return 1; }
    const DrawContext* Context(int, int) const override { return &context; }
    int StateCode(int, int) const override { return 0; }
    int FillBrushMode(int) const override { return 0; }
    DrawContext context;
};

// The commands the hook was offered, in order, and the ends of the last whole arrow.
std::vector<std::int32_t> g_commands;
std::int32_t g_takeOver = 0; // command the hook takes over, 0 = none
PointF32 g_start, g_end;

// The command arrives as the 15th of the 16 values. For the two whole-arrow commands, the 5th and
// 6th hold the addresses of the start and end points. Returning 1 takes the command over.
std::int32_t __stdcall ArrowHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t v5, std::int32_t v6,
                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t command, std::int32_t)
{
    g_commands.push_back(command);
    if (command == kDrawArrowLine || command == kFillArrow) {
        g_start = *reinterpret_cast<const PointF32*>(v5);
        g_end = *reinterpret_cast<const PointF32*>(v6);
    }
    return command == g_takeOver ? 1 : 0;
}

} // namespace

// Each arrow is first offered whole. When the hook declines, the line and the head are offered
// separately and drawn. When it takes the arrow over, nothing else is offered and the shaft stays
// blank. The registry is installed before the window is made and put back at the end.
TEST(ArrowsHookTest, WholeArrowOfferedFirstThenEachPrimitive)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    ArrowHookRegistry registry;
    registry.hook = reinterpret_cast<const void*>(&ArrowHook);
    const DrawHookRegistry* previous = SetDrawHookRegistry(&registry);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    registry.registered = window;
    testimages::DibDc target(120, 40);
    GpPen* pen = nullptr;
    GdipCreatePen1(0xFF0000FF, 1.0f, Gdiplus::UnitPixel, &pen);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0xFFFF0000, &brush);
    struct Case {
        std::int32_t takeOver;
        bool fill;
        std::vector<std::int32_t> commands;
        bool drawn;
    };
    const Case cases[] = {{0, false, {kDrawArrowLine, kDrawLine, kDrawPolygon}, true},
                          {kDrawArrowLine, false, {kDrawArrowLine}, false},
                          {0, true, {kFillArrow, kDrawLine, kFillPolygon}, true},
                          {kFillArrow, true, {kFillArrow}, false}};
    for (const Case& c : cases) {
        testimages::DibDc canvas(120, 40);
        Graphics g;
        // Passing the window makes the graphics belong to the registered window, so the hook is
        // consulted.
        ASSERT_EQ(g.CreateFromHdc(canvas.Dc(), nullptr, 0, window), 1);
        g_commands.clear();
        g_takeOver = c.takeOver;
        if (c.fill) GraphicsFillArrow(g, brush, pen, {0, 10}, {100, 10});
        else GraphicsDrawArrowLine(g, pen, {0, 10}, {100, 10});
        g.Release();
        SCOPED_TRACE(testing::Message() << "take over " << c.takeOver << " fill " << c.fill);
        EXPECT_EQ(g_commands, c.commands);
        EXPECT_EQ(g_start.x, 0.0f);
        EXPECT_EQ(g_end.x, 100.0f);
        EXPECT_EQ(canvas.At(50, 10) != 0, c.drawn);
    }
    {
        // the notched arrow offers its five lines; the alpha image is offered whole
        Gdiplus::GpBitmap* image = testimages::MakeBitmap(4, 4, [](int, int) { return 0xFF00FF00u; });
        testimages::DibDc canvas(120, 40);
        Graphics g;
        ASSERT_EQ(g.CreateFromHdc(canvas.Dc(), nullptr, 0, window), 1);
        g_commands.clear();
        // Only the alpha image is taken over. The notched arrow is not offered whole, and its five
        // lines still reach the canvas.
        g_takeOver = kDrawImageAlpha;
        GraphicsDrawNotchedArrow(g, {0, 20}, {100, 20}, 30, 10, 6, 0xFF0000FF, 1);
        GraphicsDrawImageAlpha(g, image, 0, 0, 4, 4, 0, 0, 4, 4, 255);
        g.Release();
        EXPECT_EQ(g_commands, (std::vector<std::int32_t>{kDrawLine, kDrawLine, kDrawLine, kDrawLine, kDrawLine, kDrawImageAlpha}));
        EXPECT_NE(canvas.At(50, 20), 0u);
        EXPECT_EQ(canvas.At(1, 1), 0u); // the image was taken over
        GdipDisposeImage(image);
    }
    GdipDeleteBrush(brush);
    GdipDeletePen(pen);
    DestroyWindow(window);
    SetDrawHookRegistry(previous);
}
