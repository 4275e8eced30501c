// GdiPainter: placement modes, blends, tiles and clip regions on a DIB-backed DC.
#include "gui/draw/GdiPainter.h"

#include "gui/draw/MemoryDcImage.h"
#include "StateSkinTestImages.h"

#include <gtest/gtest.h>

using namespace ks;
using testimages::Bytes;
using testimages::DibDc;

namespace {

// Opaque ARGB red and blue, compared directly with DIB pixels.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// 10 x 6 red image whose top-left pixel is blue.
Bytes Marked10x6()
{
    // The single blue pixel marks the image's top-left corner, so tests can tell where the image
    // landed and which way up.
    return testimages::MakePng(10, 6, [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; });
}

class GdiPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGdiplusStarted());
        // Each test starts with the marked image loaded, and TearDown releases it.
        ASSERT_EQ(image.LoadFromBytes(Marked10x6()), 1);
    }
    void TearDown() override { image.Release(); }
    MemoryDcImage image;
};

} // namespace

TEST(PlacementTest, ModesPlaceTheImage)
{
    struct Case {
        int mode;
        RECT expected;
    };
    // Rectangle 100, 50, 30 x 20 and a 10 x 6 image. Mode 1: left = 100 + 30 - 10 = 120. Mode 2:
    // left = 100 + (30 - 10) / 2 = 110 and top = 50 + (20 - 6) / 2 = 57. Modes 3 and 4 fill the
    // rectangle. Modes 11 and -1 fall back to mode 0's top-left.
    const Case cases[] = {{0, {100, 50, 110, 56}},  {1, {120, 50, 130, 56}},  {2, {110, 57, 120, 63}},
                          {3, {100, 50, 130, 70}},  {4, {100, 50, 130, 70}},  {5, {100, 64, 110, 70}},
                          {6, {120, 64, 130, 70}},  {7, {110, 64, 120, 70}},  {8, {120, 57, 130, 63}},
                          {9, {110, 50, 120, 56}},  {10, {100, 57, 110, 63}}, {11, {100, 50, 110, 56}},
                          {-1, {100, 50, 110, 56}}};
    for (const Case& c : cases) {
        const RECT r = PlacementRect(c.mode, 100, 50, 30, 20, 10, 6);
        EXPECT_EQ(r.left, c.expected.left) << c.mode;
        EXPECT_EQ(r.top, c.expected.top) << c.mode;
        EXPECT_EQ(r.right, c.expected.right) << c.mode;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.mode;
    }
    const RECT centred = PlacementRect(2, 0, 0, 7, 3, 10, 6); // (7 - 10) / 2 truncates to -1
    EXPECT_EQ(centred.left, -1);
    // The top is (3 - 6) / 2 = -1.5, also truncated to -1.
    EXPECT_EQ(centred.top, -1);
}

TEST_F(GdiPainterTest, PlacedImagesLandWhereTheModeSays)
{
    struct Case {
        std::optional<int> mode;
        int x, y; // expected top-left (the blue pixel)
    };
    const Case cases[] = {{0, 100, 50}, {1, 120, 50}, {2, 110, 57}, {5, 100, 64}, {6, 120, 64},
                          {7, 110, 64}, {8, 120, 57}, {9, 110, 50}, {10, 100, 57}, {std::nullopt, 100, 50}};
    for (const Case& c : cases) {
        // A fresh all-zero DIB for each case, so any pixel outside the image reads 0.
        DibDc target(200, 100);
        GdiPainter painter;
        // SetDc hands back the previous DC, which is none for a new painter.
        EXPECT_EQ(painter.SetDc(target.Dc()), nullptr);
        EXPECT_EQ(painter.DrawImagePlaced(image, 100, 50, 30, 20, c.mode), 1);
        SCOPED_TRACE(c.mode.value_or(-99));
        EXPECT_EQ(target.At(c.x, c.y), kBlue);
        // Blue at the top-left, red at the far corner (9, 5) and nothing just past either edge:
        // the image is drawn unscaled at 10 x 6.
        EXPECT_EQ(target.At(c.x + 9, c.y + 5), kRed);
        EXPECT_EQ(target.At(c.x + 10, c.y + 5), 0u);
        EXPECT_EQ(target.At(c.x - 1, c.y), 0u);
    }
}

TEST_F(GdiPainterTest, StretchAndTileFillTheRectangle)
{
    DibDc stretched(200, 100);
    GdiPainter painter;
    painter.SetDc(stretched.Dc());
    // Stretch fills all 30 x 20: the last pixel (129, 69) is set, (130, 70) is not, and the corner
    // stays blue.
    painter.DrawImagePlaced(image, 100, 50, 30, 20, kPlaceStretch);
    EXPECT_EQ(stretched.At(129, 69), kRed);
    EXPECT_EQ(stretched.At(100, 50), kBlue);
    EXPECT_EQ(stretched.At(130, 70), 0u);

    DibDc tiled(60, 30);
    painter.SetDc(tiled.Dc());
    EXPECT_EQ(painter.DrawImagePlaced(image, 5, 5, 25, 13, kPlaceTile), 1);
    // Tiles repeat every 10 across and 6 down, each starting with its blue corner.
    for (int tx : {0, 10, 20})
        for (int ty : {0, 6, 12}) EXPECT_EQ(tiled.At(5 + tx, 5 + ty), kBlue) << tx << "," << ty;
    EXPECT_EQ(tiled.At(5 + 24, 5 + 12), kRed);
    EXPECT_EQ(tiled.At(5 + 25, 5 + 12), 0u); // cut at 25 x 13
    EXPECT_EQ(tiled.At(5 + 20, 5 + 13), 0u);
}

TEST_F(GdiPainterTest, BlendsWithAlphaAndParts)
{
    DibDc target(60, 30);
    GdiPainter painter;
    painter.SetDc(target.Dc());
    EXPECT_EQ(painter.BlendImageAt(image, 0, 0), 1);
    EXPECT_EQ(target.At(0, 0), kBlue);
    // BlendImage scales the image to 20 x 12 at x 20, so its last pixel is (39, 11).
    EXPECT_EQ(painter.BlendImage(image, 20, 0, 20, 12), 1);
    EXPECT_EQ(target.At(39, 11), kRed);
    EXPECT_EQ(painter.BlendImagePart(image, 45, 0, 5, 5, 0, 0, 5, 5, 128), 1);
    // Alpha 128 over transparent black gives alpha and blue both near 255 * 128 / 255 = 128.
    const std::uint32_t half = target.At(45, 0);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2); // premultiplied blue
    // The part from (1, 1) is 4 x 4 and all red. Placed bottom-right in the 20 x 10 box at (0,
    // 15), it covers x 16..19 and y 21..24, so (15, 21) stays empty.
    EXPECT_EQ(painter.DrawImagePartPlaced(image, 0, 15, 20, 10, 1, 1, 4, 4, kPlaceBottomRight), 1);
    EXPECT_EQ(target.At(19, 24), kRed);
    EXPECT_EQ(target.At(15, 21), 0u);
    // Tiles of the 4 x 4 top-left part repeat every 4, so (4, 4) is the blue corner of the second
    // tile on the diagonal.
    EXPECT_EQ(painter.DrawImagePartPlaced(image, 0, 0, 25, 13, 0, 0, 4, 4, kPlaceTile), 1);
    EXPECT_EQ(target.At(4, 4), kBlue);
}

TEST_F(GdiPainterTest, EmptyImagesAreRefused)
{
    MemoryDcImage empty;
    DibDc target(20, 20);
    GdiPainter painter;
    painter.SetDc(target.Dc());
    // An unloaded image is refused with 0 by every draw and blend.
    EXPECT_EQ(painter.DrawImagePlaced(empty, 0, 0, 10, 10), 0);
    EXPECT_EQ(painter.BlendImage(empty, 0, 0, 10, 10), 0);
    EXPECT_EQ(painter.BlendImageAt(empty, 0, 0), 0);
    EXPECT_EQ(painter.BlendImagePart(empty, 0, 0, 10, 10, 0, 0, 5, 5), 0);
    EXPECT_EQ(painter.DrawImagePartPlaced(empty, 0, 0, 10, 10, 0, 0, 5, 5, kPlaceTile), 0);
    // parts outside the image, zero and negative sizes: no blend, no crash
    EXPECT_EQ(painter.BlendImagePart(image, 0, 0, 10, 10, 50, 50, 5, 5), 0);
    EXPECT_EQ(painter.DrawImagePartPlaced(image, 0, 0, 10, 10, 0, 0, 0, 0, kPlaceTile), 0);
    // Return values are not checked here; the only check is that nothing is drawn, read at (10,
    // 10) below.
    painter.DrawImagePlaced(image, 0, 0, 0, 0, kPlaceTile);
    painter.DrawImagePlaced(image, 0, 0, -5, -5, kPlaceTile);
    painter.DrawImagePlaced(image, 0, 0, -5, -5, kPlaceStretch);
    EXPECT_EQ(target.At(10, 10), 0u);
}

TEST_F(GdiPainterTest, ClipRegions)
{
    DibDc target(60, 40);
    GdiPainter painter;
    painter.SetDc(target.Dc());
    HDC dc = target.Dc();
    // ClipRect takes x, y, width and height: 10 to 30 stays visible, and a single rectangle
    // reports SIMPLEREGION.
    EXPECT_EQ(painter.ClipRect(10, 10, 20, 20), SIMPLEREGION);
    EXPECT_TRUE(PtVisible(dc, 15, 15));
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_FALSE(PtVisible(dc, 30, 30));
    // Mode 1 takes the 5 x 5 square at (15, 15) out of the clip, leaving a frame: (16, 16) is
    // hidden and (12, 12) still shows.
    EXPECT_EQ(painter.ClipRect(15, 15, 5, 5, 1), COMPLEXREGION);
    EXPECT_FALSE(PtVisible(dc, 16, 16));
    EXPECT_TRUE(PtVisible(dc, 12, 12));
    painter.ResetClip();
    EXPECT_TRUE(PtVisible(dc, 5, 5));

    HRGN a = CreateRectRgn(0, 0, 20, 20);
    HRGN b = CreateRectRgn(10, 10, 30, 30);
    EXPECT_EQ(painter.SelectClipRegion(a), SIMPLEREGION);
    // RGN_OR joins the two overlapping squares into one complex region; RGN_AND with b then leaves
    // exactly b.
    EXPECT_EQ(painter.SelectClipRegion(b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtVisible(dc, 25, 25));
    EXPECT_EQ(painter.SelectClipRegion(b, RGN_AND), SIMPLEREGION);
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    EXPECT_EQ(painter.SelectClipRegion(a, 9), SIMPLEREGION); // unknown mode: replaces
    EXPECT_TRUE(PtVisible(dc, 5, 5));
    // The test still deletes both regions itself after selecting them.
    DeleteObject(a);
    DeleteObject(b);

    Gdiplus::GpPath* path = nullptr;
    Gdiplus::DllExports::GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    Gdiplus::DllExports::GdipAddPathRectangleI(path, 20, 20, 10, 10);
    painter.ResetClip();
    // With no mode the path replaces the clip. With RGN_AND it is intersected with 0..24, leaving
    // 20..24.
    painter.ClipToPath(path);
    EXPECT_TRUE(PtVisible(dc, 25, 25));
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    painter.ResetClip();
    painter.ClipRect(0, 0, 24, 24);
    painter.ClipToPath(path, RGN_AND);
    EXPECT_TRUE(PtVisible(dc, 22, 22));
    EXPECT_FALSE(PtVisible(dc, 26, 26));
    EXPECT_FALSE(PtVisible(dc, 5, 5));
    Gdiplus::DllExports::GdipDeletePath(path);

    // the clip limits the blend
    painter.ResetClip();
    painter.ClipRect(0, 0, 3, 3);
    painter.BlendImage(image, 0, 0, 10, 6);
    EXPECT_EQ(target.At(2, 2), kRed);
    EXPECT_EQ(target.At(4, 4), 0u);
}
