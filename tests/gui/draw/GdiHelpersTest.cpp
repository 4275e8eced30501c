// Colour, font, text measuring, DC, rotation, capsule and glow-text helpers.
#include "gui/draw/GdiHelpers.h"
#include "gui/draw/ImageEncoding.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

class GdiHelpers : public ::testing::Test {
protected:
    // GDI+ has to be running before any helper here; a failed start stops the test in SetUp.
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

// Reports one window and answers every other lookup with zero or null.
struct OneWindowRegistry : DrawHookRegistry {
    int WindowCount() const override { return 1; }
    int ControlCount(int) const override { return 0; }
    const void* Hook(int, int) const override { return nullptr; }
    int HookMode(int, int) const override { return 0; }
    const DrawContext* Context(int, int) const override { return nullptr; }
    int StateCode(int, int) const override { return 0; }
    int FillBrushMode(int) const override { return 0; }
};

int g_strings = 0, g_images = 0;
// Counts hook calls by the command value in the fifteenth argument: 52 into g_strings and 32 into
// g_images. It answers 0, and the pixel checks below need the drawing still to happen after that
// answer.
std::int32_t __stdcall CountingHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t command, std::int32_t)
{
    if (command == 52) ++g_strings;
    if (command == 32) ++g_images;
    return 0;
}

} // namespace

TEST_F(GdiHelpers, ColourConversions)
{
    EXPECT_EQ(ColorToArgb(0x12345678), 0xFF785634u);
    EXPECT_EQ(ColorToArgb(0x12345678, 0), 0x00785634u);
    // 0x00A74DDD has red 0xDD in its low byte, so with alpha 254 it becomes 0xFEDD4DA7.
    EXPECT_EQ(ColorToArgb(0x00A74DDD, 254), 0xFEDD4DA7u);
    std::uint8_t alpha = 0;
    EXPECT_EQ(ArgbToColorRef(0x80FF0000, alpha), 0x000000FFu);
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(ArgbToColorRef(0xFEDD4DA7, alpha), 0x00A74DDDu);
    EXPECT_EQ(alpha, 254);
}

TEST_F(GdiHelpers, FontsAndTextMeasuringWithTheCjkFace)
{
    GpFont* font = CreateGdipFont("宋体", 12);
    ASSERT_NE(font, nullptr);
    GdipDeleteFont(font);
    // An unknown face gives no font and leaves a nonzero status in LastGdiplusStatus.
    EXPECT_EQ(CreateGdipFont("没有这个字体", 12), nullptr);
    EXPECT_NE(LastGdiplusStatus, 0);

    int height = 0;
    RectF box;
    const int width = MeasureText("设置中文", "宋体", 12, 0, nullptr, &height, &box);
    EXPECT_GT(width, 30);
    EXPECT_GT(height, 10);
    EXPECT_GT(box.Width, 30.0f);
    EXPECT_GT(MeasureText("设置中文设置中文", "宋体", 12), width);   // twice the text, wider

    // an unknown face measures 1 x 1 with an all-zero box
    EXPECT_EQ(MeasureText("设置", "没有这个字体", 12, 0, nullptr, &height, &box), 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(box.Width, 0.0f);
    // Even empty text measures at least 1 in each direction.
    EXPECT_GE(MeasureText("", "宋体", 12, 0, nullptr, &height), 1);
    EXPECT_GE(height, 1);

    const std::string longText = "这是一段比较长的中文文字，用来检查换行 and some Latin words too";
    const SizePair line = MeasureTextInBox(longText, "宋体", 12);
    // A 100-pixel width limit wraps the line, making it narrower but taller.
    const SizePair wrapped = MeasureTextInBox(longText, "宋体", 12, 0, 100);
    EXPECT_GT(line.width, 100);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, line.height);
    // Unlike MeasureText's 1 x 1, the boxed measure of an unknown face is 0 x 0.
    const SizePair missing = MeasureTextInBox(longText, "没有这个字体", 12);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
}

TEST_F(GdiHelpers, MemoryDcsCopiesAndBlends)
{
    HDC src = CreateMemoryDc(10, 10);
    ASSERT_NE(src, nullptr);
    RECT all{0, 0, 10, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(src, &all, red);
    DeleteObject(red);

    HDC dst = CreateMemoryDc(10, 10);
    EXPECT_EQ(StretchCopyDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10), 1);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(255, 0, 0));
    // NOTSRCCOPY inverts the source: red 255, 0, 0 lands as 0, 255, 255.
    EXPECT_EQ(StretchCopyDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10, NOTSRCCOPY), 1);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(0, 255, 255));
    // Constant alpha 255 copies the source fully, turning the inverted pixel red again.
    EXPECT_NE(BlendDcConstantAlpha(dst, 0, 0, 10, 10, src, 0, 0, 10, 10, 255), 0);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(255, 0, 0));
    EXPECT_NE(AlphaBlendDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10), 0);

    // With false, the DC stays usable after the copy. With the default, the DC is taken and is
    // gone afterwards, while the returned bitmap is 32 bits per pixel.
    HBITMAP kept = CopyDcToBitmap(src, 10, 10, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(GetObjectType(src), static_cast<DWORD>(OBJ_MEMDC));   // still usable
    HBITMAP taken = CopyDcToBitmap(src, 10, 10);
    EXPECT_EQ(GetObjectType(src), 0u);                               // gone with its bitmap
    BITMAP info{};
    GetObject(taken, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(kept);
    DeleteObject(taken);
    DeleteMemoryDc(dst);

    // from image bytes: the image's own size
    Gdiplus::GpBitmap* b = nullptr;
    GdipCreateBitmapFromScan0(8, 6, 0, PixelFormat32bppARGB, nullptr, &b);
    const std::vector<std::uint8_t> png = EncodeImageToBytes(b);
    GdipDisposeImage(b);
    // The 1 x 1 size gives way to the decoded image, so the selected bitmap is 8 x 6.
    HDC fromBytes = CreateMemoryDc(1, 1, png);
    GetObject(GetCurrentObject(fromBytes, OBJ_BITMAP), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 6);
    DeleteMemoryDc(fromBytes);
}

TEST_F(GdiHelpers, RotationAboutAPointAndCapsules)
{
    for (int order : {0, 1}) {
        Gdiplus::GpBitmap* b = nullptr;
        GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &b);
        Gdiplus::GpGraphics* g = nullptr;
        GdipGetImageGraphicsContext(b, &g);
        // Rotating 90 degrees about (10, 10) sends (20, 10) to (10, 20): the offset (10, 0) turns
        // into (0, 10). Both order values must give this result for a single rotation.
        EXPECT_TRUE(RotateWorldAboutPoint(g, 90, PointF(10, 10), order));
        Gdiplus::GpPointF p(20, 10);
        GdipTransformPoints(g, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &p, 1);
        EXPECT_NEAR(p.X, 10, 0.01) << order;
        EXPECT_NEAR(p.Y, 20, 0.01) << order;
        GdipDeleteGraphics(g);
        GdipDisposeImage(b);
    }
    struct Case {
        std::optional<float> diameter;
        float height;
    };
    // Without a diameter the capsule spans the full height of 30; with 20 it is 20 high. The width
    // stays 100 in both cases.
    for (const Case& c : {Case{std::nullopt, 30}, Case{20.0f, 20}}) {
        GpPath* path = nullptr;
        GdipCreatePath(Gdiplus::FillModeAlternate, &path);
        AddCapsulePath(path, 5, 7, 100, 30, c.diameter);
        Gdiplus::GpRectF bounds;
        GdipGetPathWorldBounds(path, &bounds, nullptr, nullptr);
        EXPECT_NEAR(bounds.X, 5, 0.5);
        EXPECT_NEAR(bounds.Y, 7, 0.5);
        EXPECT_NEAR(bounds.Width, 100, 0.5);
        EXPECT_NEAR(bounds.Height, c.height, 0.5);
        GdipDeletePath(path);
    }
}

TEST_F(GdiHelpers, GlowTextDrawsTextHaloAndGlowThroughTheCanvasHook)
{
    OneWindowRegistry registry;
    const DrawHookRegistry* previous = SetDrawHookRegistry(&registry);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The window carries property "Fc_lbID" set to 1 until it is removed after the loop.
    SetPropA(window, "Fc_lbID", reinterpret_cast<HANDLE>(1));
    HDC dc = CreateMemoryDc(120, 40);
    RECT all{0, 0, 120, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    for (int radius : {4, 0, 200}) {   // 0 and larger than the box: no blurred glow, text as usual
        SCOPED_TRACE(radius);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Graphics canvas;
        ASSERT_EQ(canvas.CreateFromHdc(dc, nullptr,
                                       static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&CountingHook)),
                                       window, 1),
                  1);
        // Counters are reset for each radius, so each pass is counted on its own.
        g_strings = g_images = 0;
        GlowTextOptions options;
        options.glowRadius = radius;
        // Read as COLORREF, 0x000000FF is red, which the red count below looks for; 0x0000FF00 is
        // green.
        DrawTextGlow(canvas, "设置中文", RectF(10, 10, 100, 24), 0x000000FF, 0x0000FF00, options);
        canvas.Release();
        EXPECT_EQ(g_strings, 5);                     // four halo draws and the text
        EXPECT_EQ(g_images, radius == 4 ? 1 : 0);    // the blurred glow
        int red = 0, tinted = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // Red text pixels have high red and low green; any pixel that is not white counts
                // as tinted.
                if (GetRValue(c) > 150 && GetGValue(c) < 100) ++red;
                if (c != RGB(255, 255, 255)) {
                    ++tinted;
                    // Nothing may be drawn left of or above the text box's corner at (10, 10),
                    // halo and glow included.
                    EXPECT_GE(x, 10);
                    EXPECT_GE(y, 10);
                }
            }
        EXPECT_GT(red, 20);          // the text itself
        EXPECT_GT(tinted, red + 20); // halo and glow around it
    }
    DeleteMemoryDc(dc);
    RemovePropA(window, "Fc_lbID");
    DestroyWindow(window);
    // Restores the previous registry, so later tests see the one they had.
    SetDrawHookRegistry(previous);
}
