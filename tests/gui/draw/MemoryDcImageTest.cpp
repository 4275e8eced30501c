// MemoryDcImage: loading into a memory DC, rotation, release, and resource use.
#include "gui/draw/MemoryDcImage.h"

#include "gui/draw/GdiPainter.h"
#include "StateSkinTestImages.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace ks;
using testimages::Bytes;
using testimages::DibDc;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// 20 x 10: left half red, right half blue.
Bytes HalfAndHalf()
{
    return testimages::MakePng(20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
}

// The image's DC copied into a readable DIB.
std::uint32_t PixelOf(const MemoryDcImage& image, int x, int y)
{
    DibDc copy(image.GetWidth(), image.GetHeight());
    BitBlt(copy.Dc(), 0, 0, image.GetWidth(), image.GetHeight(), image.GetDc(), 0, 0, SRCCOPY);
    return copy.At(x, y);
}

class MemoryDcImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

} // namespace

TEST_F(MemoryDcImageTest, LoadsBytesAtTheirSize)
{
    MemoryDcImage image;
    EXPECT_EQ(image.GetDc(), nullptr);
    ASSERT_EQ(image.LoadFromBytes(HalfAndHalf()), 1);
    EXPECT_NE(image.GetDc(), nullptr);
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    EXPECT_EQ(PixelOf(image, 2, 5), kRed);
    EXPECT_EQ(PixelOf(image, 17, 5), kBlue);
    EXPECT_EQ(image.Release(), 1);
    EXPECT_EQ(image.Release(), 0);
    EXPECT_EQ(image.GetDc(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
}

TEST_F(MemoryDcImageTest, RotatesAboutTheCentre)
{
    MemoryDcImage image;
    ASSERT_EQ(image.LoadFromBytes(HalfAndHalf(), 90), 1);
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    // a quarter turn: the left (red) half goes up, the right (blue) half down; the DC keeps 20 x 10
    EXPECT_EQ(PixelOf(image, 10, 1), kRed);
    EXPECT_EQ(PixelOf(image, 10, 8), kBlue);
    EXPECT_EQ(PixelOf(image, 1, 5) >> 24, 0u); // outside the turned image: transparent
    image.Release();
}

TEST_F(MemoryDcImageTest, LoadsGdiplusImagesAndRefusesEmptyInput)
{
    MemoryDcImage image;
    ASSERT_EQ(image.LoadFromBytes(HalfAndHalf()), 1);
    EXPECT_EQ(image.LoadFromBytes({}), 0); // releases the old DC first
    EXPECT_EQ(image.GetDc(), nullptr);
    EXPECT_EQ(image.LoadFromImage(nullptr), 0);
    Gdiplus::GpBitmap* bitmap = testimages::MakeBitmap(6, 4, [](int, int) { return kBlue; });
    ASSERT_EQ(image.LoadFromImage(bitmap), 1);
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(PixelOf(image, 5, 3), kBlue);
    Gdiplus::DllExports::GdipDisposeImage(bitmap); // the caller keeps its image
    EXPECT_EQ(image.LoadFromBytes(Bytes{1, 2, 3}), 1); // not an image: size 0
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
    image.Release();
}

TEST_F(MemoryDcImageTest, RepeatedLoadsKeepGdiObjectsAndMemory)
{
    const Bytes bytes = HalfAndHalf();
    DibDc target(40, 20);
    GdiPainter painter;
    painter.SetDc(target.Dc());
    auto round = [&](int n) {
        for (int i = 0; i < n; ++i) {
            MemoryDcImage image;
            image.LoadFromBytes(bytes, static_cast<float>(i % 3) * 30);
            painter.DrawImagePlaced(image, 0, 0, 40, 20, i % 11);
            image.Release();
        }
    };
    round(10);
    const DWORD gdiBefore = testsupport::GdiObjectCount();
    const SIZE_T bytesBefore = testsupport::PrivateBytes();
    round(300);
    EXPECT_EQ(testsupport::GdiObjectCount(), gdiBefore);
    EXPECT_LT(testsupport::PrivateBytes(), bytesBefore + 4 * 1024 * 1024);
}
