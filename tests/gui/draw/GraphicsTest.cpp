// Primitives drawn through Graphics onto a 32-bit ARGB image, a memory DC and a window DC.
#include "gui/draw/TextMeasure.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/Graphics.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

class GraphicsPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGdiplusStarted());
        // Passing stride 0 with no pixel buffer lets GDI+ allocate the 64 x 64 image; the tests
        // then read pixels nobody drew on as 0, fully transparent, so every expected colour is a
        // full 0xAARRGGBB value.
        ASSERT_EQ(GdipCreateBitmapFromScan0(64, 64, 0, PixelFormat32bppARGB, nullptr, &bitmap), Gdiplus::Ok);
        GdipCreateSolidFill(0xFFFF0000, &red);
        GdipCreateSolidFill(0xFF0000FF, &blue);
        GdipCreatePen1(0xFF00FF00, 1.0f, Gdiplus::UnitPixel, &green);
    }
    void TearDown() override
    {
        GdipDeleteBrush(red);
        GdipDeleteBrush(blue);
        GdipDeletePen(green);
        GdipDisposeImage(bitmap);
    }
    // Reads one pixel as 0xAARRGGBB, for example 0xFF0000FF for opaque blue; the value stays 0
    // when the read does not succeed.
    Gdiplus::ARGB Pixel(int x, int y)
    {
        Gdiplus::ARGB c = 0;
        GdipBitmapGetPixel(bitmap, x, y, &c);
        return c;
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpSolidFill* red = nullptr;
    Gdiplus::GpSolidFill* blue = nullptr;
    GpPen* green = nullptr;
};

} // namespace

TEST_F(GraphicsPixels, FillsAndLinesLandOnTheImage)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    EXPECT_NE(g.GetHandle(), nullptr);
    // A graphics made from an image has one handle that serves for drawing and is owned, so all
    // three getters agree.
    EXPECT_EQ(g.GetHandle(), g.GetDrawHandle());
    EXPECT_EQ(g.GetHandle(), g.GetOwnedHandle());
    EXPECT_EQ(g.FillRectangleI(red, 0, 0, 32, 32), 1);
    EXPECT_EQ(g.FillRectangle(blue, 32.0f, 32.0f, 32.0f, 32.0f), 1);
    EXPECT_EQ(g.DrawLineI(green, 0, 40, 20, 40), 1);
    // The ellipse's box runs from (4, 4) to (24, 24), so its centre is (14, 14); it is drawn after
    // the red square and covers it there, while (1, 1) lies outside the circle and stays red.
    EXPECT_EQ(g.FillEllipseI(blue, 4, 4, 20, 20), 1);
    // Along the triangle's slanted edge y = x - 40: at (62, 2), 2 < 22 puts the point inside; at
    // (42, 20), 20 > 2 puts it outside.
    std::vector<PointI> tri{PointI(40, 0), PointI(63, 0), PointI(63, 23)};
    EXPECT_EQ(g.FillPolygonI(red, tri), 1);
    // Release returns 1 only when a graphics was held, and leaves no handle behind.
    EXPECT_EQ(g.Release(), 1);
    EXPECT_EQ(g.GetHandle(), nullptr);

    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);        // red square corner, outside the circle
    EXPECT_EQ(Pixel(14, 14), 0xFF0000FFu);      // circle centre
    EXPECT_EQ(Pixel(40, 40), 0xFF0000FFu);      // blue square
    EXPECT_EQ(Pixel(10, 40), 0xFF00FF00u);      // the line
    EXPECT_EQ(Pixel(10, 45), 0u);               // untouched
    EXPECT_EQ(Pixel(62, 2), 0xFFFF0000u);       // inside the triangle
    EXPECT_EQ(Pixel(42, 20), 0u);               // outside it
}

TEST_F(GraphicsPixels, PointsAndCirclesUseTheirSizes)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    GpPen* wide = nullptr;
    GdipCreatePen1(0xFFFF0000, 4.0f, Gdiplus::UnitPixel, &wide);
    // A point is drawn as a filled circle as wide as the pen, so (11, 11) is inked and (16, 16), 6
    // pixels off, is not.
    EXPECT_EQ(g.DrawPointI(wide, 10, 10), 1);     // a filled 4 x 4 circle at (10, 10)
    // The pixel checks show that (30, 30) is the top-left corner and that 10.9 is cut to 10: the
    // circle spans rows 30 to 39, centred on (35, 35).
    EXPECT_EQ(g.FillCircleF(blue, 30, 30, 10.9f), 1);   // a 10 x 10 circle
    GdipDeletePen(wide);
    g.Release();
    EXPECT_EQ(Pixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(Pixel(16, 16), 0u);
    EXPECT_EQ(Pixel(35, 35), 0xFF0000FFu);
    EXPECT_EQ(Pixel(35, 40), 0u);               // a 10.9 circle would reach row 40
}

TEST_F(GraphicsPixels, ImagesDrawScaledKeepingTheirAspect)
{
    Gdiplus::GpBitmap* source = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(20, 10, 0, PixelFormat32bppARGB, nullptr, &source), Gdiplus::Ok);
    {
        Graphics s;
        // The source is filled with opaque red, so every copy below shows where it landed.
        s.CreateFromImage(source);
        s.FillRectangleI(red, 0, 0, 20, 10);
        s.Release();
    }
    Graphics g;
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    // With the width left out, it follows the aspect ratio: a height of 5 times 20/10 gives a
    // width of 10, so (12, 3) and (8, 7) fall outside the copy.
    EXPECT_EQ(g.DrawImageScaledFI(source, 0, 0, std::nullopt, 5), 1);   // 10 x 5
    // At its own size, the copy covers x 0 to 19 and y 20 to 29; (19, 29) is its last pixel and
    // (20, 25) is just past it.
    EXPECT_EQ(g.DrawImageScaledI(source, 0, 20), 1);                    // its own 20 x 10
    // The 4 x 4 part taken at the source origin covers (40, 40) to (43, 43) and no further.
    EXPECT_EQ(g.DrawImagePartI(source, 40, 40, 0, 0, 4, 4), 1);         // 4 x 4 at (40, 40)
    g.Release();
    GdipDisposeImage(source);
    // This check asks only that the scaled copy is opaque at this point.
    EXPECT_EQ(Pixel(8, 3) >> 24, 0xFFu);
    EXPECT_EQ(Pixel(12, 3), 0u);
    EXPECT_EQ(Pixel(8, 7), 0u);
    EXPECT_EQ(Pixel(19, 29), 0xFFFF0000u);
    EXPECT_EQ(Pixel(20, 25), 0u);
    EXPECT_EQ(Pixel(43, 43), 0xFFFF0000u);
    EXPECT_EQ(Pixel(45, 45), 0u);
}

TEST_F(GraphicsPixels, StatusFollowsTheLastCall)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    // A failing call returns 0 and leaves GDI+'s status in LastGdiplusStatus; a succeeding one
    // sets it back to 0 (Ok).
    EXPECT_EQ(g.DrawLinesI(green, {}), 0);   // an empty list: GDI+ refuses it
    EXPECT_NE(LastGdiplusStatus, 0);
    EXPECT_EQ(g.DrawLineI(green, 0, 0, 5, 5), 1);
    EXPECT_EQ(LastGdiplusStatus, 0);

    std::vector<GpRegion*> regions{reinterpret_cast<GpRegion*>(1)};
    // With no font, GDI+ answers InvalidParameter, which is 2.
    EXPECT_EQ(g.MeasureCharacterRanges("abc", nullptr, RectF(0, 0, 10, 10), nullptr, 0, regions), 0);
    EXPECT_EQ(LastGdiplusStatus, 2);

    // The 7 is set beforehand so that the test can see whether a release with nothing held writes
    // the status.
    LastGdiplusStatus = 7;
    Graphics empty;
    EXPECT_EQ(empty.Release(), 0);           // nothing held: status untouched
    EXPECT_EQ(LastGdiplusStatus, 7);
    EXPECT_EQ(g.Release(), 1);
    EXPECT_EQ(LastGdiplusStatus, 0);
    EXPECT_EQ(g.Release(), 0);               // second release does nothing
}

TEST_F(GraphicsPixels, DrawsOnAMemoryDc)
{
    HDC dc = CreateMemoryDc(40, 40);
    ASSERT_NE(dc, nullptr);
    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc), 1);
    EXPECT_EQ(g.GetHdc(), dc);
    EXPECT_EQ(g.FillRectangleI(red, 0, 0, 20, 20), 1);
    EXPECT_EQ(g.DrawLineI(green, 0, 30, 39, 30), 1);
    g.Release();
    // After the release, GDI+ drawing has reached the DC, and the DC given to CreateFromHdc is
    // still reported.
    EXPECT_EQ(g.GetHdc(), dc);               // the given DC stays readable after a release
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    EXPECT_EQ(g.GetHdc(), dc);               // and through a creation from an image
    g.Release();
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 30), RGB(0, 255, 0));
    // The memory DC's bitmap starts black, and the fill stopped at x 20.
    EXPECT_EQ(GetPixel(dc, 30, 5), RGB(0, 0, 0));
    DeleteMemoryDc(dc);
}

TEST_F(GraphicsPixels, DrawsOnAWindowDcAndGivesItBack)
{
    HWND w = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 80, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    Graphics g;
    ASSERT_EQ(g.CreateFromWindow(w), 1);
    EXPECT_EQ(g.GetWindow(), w);
    EXPECT_EQ(g.GetHookProp(), 0);   // not a registered window: no hook target
    EXPECT_EQ(g.FillRectangleI(blue, 0, 0, 40, 40), 1);
    // The synchronous flush pushes the blue fill onto the window before the graphics is replaced.
    GdipFlush(g.GetHandle(), Gdiplus::FlushIntentionSync);
    // creating again gives back the first DC and deletes the first graphics
    ASSERT_EQ(g.CreateFromWindow(w, 1), 1);
    EXPECT_EQ(g.FillRectangleI(red, 40, 40, 40, 40), 1);
    EXPECT_EQ(g.Release(), 1);
    HDC dc = GetDC(w);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 60, 60), RGB(255, 0, 0));
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST_F(GraphicsPixels, TextIsDrawnAndMeasuredWithTheCjkFont)
{
    GpFont* font = CreateGdipFont("宋体", 16, 0, Gdiplus::UnitPixel);
    ASSERT_NE(font, nullptr);
    Graphics g;
    ASSERT_EQ(g.CreateFromImage(bitmap), 1);
    RectF bounds;
    EXPECT_EQ(g.MeasureString("设置", font, RectF(0, 0, 0, 0), nullptr, bounds), 1);
    EXPECT_GT(bounds.Width, 20.0f);
    EXPECT_GT(bounds.Height, 14.0f);
    EXPECT_EQ(g.DrawString("设置", font, red, RectF(0, 0, 64, 32)), 1);

    // three character ranges: three new regions, the caller's afterwards
    GpStringFormat* format = nullptr;
    GdipCreateStringFormat(0, 0, &format);
    const Gdiplus::CharacterRange ranges[3] = {{0, 1}, {1, 1}, {2, 1}};
    GdipSetStringFormatMeasurableCharacterRanges(format, 3, ranges);
    std::vector<GpRegion*> regions;
    EXPECT_EQ(g.MeasureCharacterRanges("设置a", font, RectF(0, 0, 100, 40), format, 3, regions), 1);
    ASSERT_EQ(regions.size(), 3u);
    for (GpRegion* r : regions) {
        EXPECT_NE(r, nullptr);
        GdipDeleteRegion(r);
    }
    GdipDeleteStringFormat(format);
    g.Release();
    GdipDeleteFont(font);
    int inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) inked += (Pixel(x, y) >> 24) != 0;
    EXPECT_GT(inked, 20);
}

TEST_F(GraphicsPixels, WholeWindowFlagDrawsOverTheFrame)
{
    // a captioned child window: its frame is drawn into the parent's surface, where it can be read
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 160, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    HWND w = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_CAPTION | WS_VISIBLE, 20, 20, 120, 100, parent, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(parent);
    UpdateWindow(w);
    POINT origin{0, 0};
    MapWindowPoints(w, parent, &origin, 1);   // client origin in the parent's client area
    // The child sits at y 20 in the parent's client area, so frameY is the height of the caption
    // and border above its client area; for example, a client origin at y 45 gives 25.
    const int frameY = origin.y - 20;
    ASSERT_GT(frameY, 2);   // a caption above the client area

    Graphics whole;
    // With the flag set, drawing starts at the window's top-left corner, so the red fill covers
    // the caption as well as the client area.
    ASSERT_EQ(whole.CreateFromWindow(w, 1), 1);
    EXPECT_EQ(whole.FillRectangleI(red, 0, 0, 200, 200), 1);
    whole.Release();
    Graphics inner;
    ASSERT_EQ(inner.CreateFromWindow(w), 1);
    EXPECT_EQ(inner.FillRectangleI(blue, 0, 0, 200, 200), 1);   // clipped to the client area
    inner.Release();

    HDC dc = GetDC(parent);
    // The point halfway down the frame, 20 + frameY / 2 (32 when frameY is 25), lies in the
    // caption, which only the whole-window fill reached.
    EXPECT_EQ(GetPixel(dc, origin.x + 5, 20 + frameY / 2), RGB(255, 0, 0));   // in the caption
    EXPECT_EQ(GetPixel(dc, origin.x + 5, origin.y + 5), RGB(0, 0, 255));     // in the client area
    // (10, 10) lies above and to the left of the child, whose window starts at (20, 20), so no
    // fill through it reached this point.
    EXPECT_NE(GetPixel(dc, 10, 10), RGB(255, 0, 0));                         // outside the child
    ReleaseDC(parent, dc);
    DestroyWindow(parent);
}
