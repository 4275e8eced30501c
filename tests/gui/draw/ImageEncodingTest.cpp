// Image encoders and encoding images into bytes.
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"

#include <gtest/gtest.h>
#include <cstring>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

// Each test gets a fresh 40 x 30 ARGB bitmap whose pixel (x, y) has red x * 6 and green y * 8, so
// every pixel carries its own position; the largest values, 234 and 232, still fit in one byte
// each.
class ImageEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGdiplusStarted());
        GdipCreateBitmapFromScan0(40, 30, 0, PixelFormat32bppARGB, nullptr, &bitmap);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) GdipBitmapSetPixel(bitmap, x, y, 0xFF000000 | (x * 6 << 16) | (y * 8 << 8));
    }
    void TearDown() override { GdipDisposeImage(bitmap); }
    Gdiplus::GpBitmap* bitmap = nullptr;
};

} // namespace

TEST_F(ImageEncoding, ListsTheEncodersWithTheirTexts)
{
    std::vector<ImageEncoderInfo> list;
    // The returned count must equal the number of entries written into the vector.
    const int n = ListImageEncoders(list);
    ASSERT_GT(n, 0);
    EXPECT_EQ(static_cast<int>(list.size()), n);
    bool png = false;
    for (const auto& e : list) {
        // A CLSID string is a braced GUID: 32 hex digits, four hyphens and two braces make 38
        // characters.
        EXPECT_EQ(e.clsid.size(), 38u);
        if (e.mimeType == "image/png") {
            png = true;
            EXPECT_EQ(e.formatId, PngFormatId);
            // The PNG entry's CLSID must be what both lookups return, the one by format id and the
            // one by MIME type.
            EXPECT_EQ(e.clsid, FindEncoderClsid(PngFormatId));
            EXPECT_EQ(e.clsid, FindEncoderClsidByMimeType("image/png"));
            EXPECT_GT(e.signatureCount, 0);
            // The pattern holds signatureCount signatures of signatureSize bytes each, back to
            // back.
            EXPECT_EQ(e.signaturePattern.size(), static_cast<std::size_t>(e.signatureCount * e.signatureSize));
        }
    }
    EXPECT_TRUE(png);
    EXPECT_EQ(FindEncoderClsid("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), "");   // exact comparison
    // Lookups that match no encoder return an empty string.
    EXPECT_EQ(FindEncoderClsidByMimeType("image/none"), "");
}

TEST_F(ImageEncoding, EncodesToPngByDefaultAndRoundTrips)
{
    // With no format given the encoder writes PNG; a LastGdiplusStatus of 0 marks success.
    const std::vector<std::uint8_t> png = EncodeImageToBytes(bitmap);
    EXPECT_EQ(LastGdiplusStatus, 0);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 8, "IEND\xae\x42\x60\x82", 8), 0);   // nothing after IEND
    Image image;
    ASSERT_EQ(image.LoadFromBytes(png), 0);
    Gdiplus::ARGB c = 0;
    GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image.GetHandle()), 10, 10, &c);
    // Pixel (10, 10) of the fixture has red 10 * 6 = 60 and green 10 * 8 = 80, so a lossless round
    // trip gives back exactly that colour.
    EXPECT_EQ(c, 0xFF000000u | (60u << 16) | (80u << 8));
    image.Dispose();
}

TEST_F(ImageEncoding, UnknownFormatGivesNothingAndAFailure)
{
    // A format id that no encoder has yields no bytes and leaves a non-zero status in
    // LastGdiplusStatus.
    const std::vector<std::uint8_t> bytes = EncodeImageToBytes(bitmap, "{00000000-1111-2222-3333-444444444444}");
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(LastGdiplusStatus, 0);
}

TEST_F(ImageEncoding, EncodesWithAParameterList)
{
    std::vector<ImageEncoderInfo> list;
    ListImageEncoders(list);
    // The JPEG format id is found by scanning the encoder list for its MIME type.
    std::string jpeg;
    for (const auto& e : list)
        if (e.mimeType == "image/jpeg") jpeg = e.formatId;
    ASSERT_FALSE(jpeg.empty());
    // Builds a one-entry parameter list whose single value is the 32-bit quality, copied in as
    // four raw bytes.
    auto quality = [&](std::uint32_t q) {
        EncoderParameterRecord p;
        p.guid = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";   // quality
        p.numberOfValues = 1;
        p.type = 4;                                            // long
        p.values.resize(4);
        std::memcpy(p.values.data(), &q, 4);
        return std::vector<EncoderParameterRecord>{p};
    };
    const std::vector<std::uint8_t> plain = EncodeImageToBytes(bitmap, jpeg);
    ASSERT_FALSE(plain.empty());
    // Every JPEG stream begins with the FF D8 start-of-image marker.
    EXPECT_EQ(plain[0], 0xFF);
    EXPECT_EQ(plain[1], 0xD8);
    const std::vector<std::uint8_t> low = EncodeImageToBytes(bitmap, jpeg, quality(5));
    const std::vector<std::uint8_t> high = EncodeImageToBytes(bitmap, jpeg, quality(100));
    // Only success is checked for both qualities; the sizes of the two results are not compared.
    EXPECT_FALSE(low.empty());
    EXPECT_FALSE(high.empty());
}
