// Images loaded from the bytes of each file format through their MemoryStream.
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"

#include <gtest/gtest.h>
#include <cstring>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

// A w x h bitmap: left half red, right half blue, opaque.
Gdiplus::GpBitmap* MakeTwoColourBitmap(int w, int h)
{
    Gdiplus::GpBitmap* b = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) GdipBitmapSetPixel(b, x, y, x < w / 2 ? 0xFFFF0000 : 0xFF0000FF);
    return b;
}

// Encodes a 16 x 8 two-colour bitmap in the format whose encoder has the given MIME type, or
// returns empty bytes when no encoder has it.
std::vector<std::uint8_t> EncodeAs(const char* mime)
{
    Gdiplus::GpBitmap* b = MakeTwoColourBitmap(16, 8);
    std::string clsid = FindEncoderClsidByMimeType(mime);
    std::vector<ImageEncoderInfo> list;
    ListImageEncoders(list);
    std::string format;
    for (const auto& e : list)
        if (e.mimeType == mime) format = e.formatId;
    std::vector<std::uint8_t> bytes = format.empty() ? std::vector<std::uint8_t>() : EncodeImageToBytes(b, format);
    GdipDisposeImage(b);
    return bytes;
}

// A 16 x 8 icon with one 32-bit image, left half red, right half blue, written by hand.
std::vector<std::uint8_t> MakeIcon()
{
    const int w = 16, h = 8;
    std::vector<std::uint8_t> out;
    auto put16 = [&](std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF); };
    // Each mask row holds 16 bits, two bytes, padded to four.
    const std::uint32_t maskRow = 4;   // 16 bits, padded to 32
    // 40 header bytes + 16 * 8 * 4 = 512 pixel bytes + 4 * 8 = 32 mask bytes, 584 in all.
    const std::uint32_t imageSize = 40 + w * h * 4 + maskRow * h;
    put16(0); put16(1); put16(1);                             // ICONDIR
    // The entry starts with width, height, a palette count of 0 and a reserved 0.
    out.push_back(w); out.push_back(h); out.push_back(0); out.push_back(0);
    // The image data starts at 6 + 16 = 22, after the six-byte directory and its one sixteen-byte
    // entry.
    put16(1); put16(32); put32(imageSize); put32(6 + 16);     // ICONDIRENTRY
    put32(40); put32(w); put32(h * 2); put16(1); put16(32);   // BITMAPINFOHEADER (height doubled)
    put32(0); put32(w * h * 4); put32(0); put32(0); put32(0); put32(0);
    for (int y = 0; y < h; ++y)                              // bottom-up BGRA
        for (int x = 0; x < w; ++x) put32(x < w / 2 ? 0xFFFF0000 : 0xFF0000FF);
    for (std::uint32_t i = 0; i < maskRow * h; ++i) out.push_back(0);   // AND mask: all opaque
    return out;
}

// A 16 x 8 two-colour GIF (palette red, blue), written by hand: LZW codes of 3 bits with a clear
// code after every two pixels, so the code width never grows.
std::vector<std::uint8_t> MakeGif()
{
    const int w = 16, h = 8;
    // The logical screen is 16 x 8; flags 0x80 declare a global palette, and its size field of 0
    // means 2 entries.
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a', w, 0, h, 0, 0x80, 0, 0,
                                     0xFF, 0, 0, 0, 0, 0xFF,                   // global palette: red, blue
                                     0x2C, 0, 0, 0, 0, w, 0, h, 0, 0, 2};      // image descriptor, min code size 2
    // With a minimum code size of 2 the clear code is 4, the end code 5, and codes start 3 bits
    // wide. After a clear the second pixel code adds table entry 6, and the next clear comes
    // before the table reaches 8, where codes would widen to 4 bits.
    std::vector<int> codes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 2) {
            codes.push_back(4);                    // clear
            // x below 8 uses palette index 0, red, and the rest use 1, blue.
            codes.push_back(x < w / 2 ? 0 : 1);
            codes.push_back(x + 1 < w / 2 ? 0 : 1);
        }
    codes.push_back(5);                            // end
    // 8 rows * 8 pairs * 3 codes + 1 end code = 193 codes of 3 bits, 579 bits packed into 73
    // bytes.
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        // Codes are packed least significant bit first, and each full byte is written as soon as
        // eight bits are waiting.
        acc |= static_cast<std::uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last 579 % 8 = 3 bits go out in a final padded byte.
    if (bits > 0) data.push_back(acc & 0xFF);
    // The image data goes out in sub-blocks of at most 255 bytes, each led by its length; the 73
    // bytes here fit in one.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = data.size() - i < 255 ? data.size() - i : 255;
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    // A zero-length block ends the image data and 0x3B ends the file.
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

Gdiplus::ARGB PixelOf(GpImage* image, int x, int y)
{
    Gdiplus::ARGB c = 0;
    GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), x, y, &c);
    return c;
}

// Compares all four channels, alpha included, each within the tolerance.
bool Near(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance)
{
    for (int s = 0; s < 32; s += 8) {
        const int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

class ImageFromBytes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

} // namespace

TEST_F(ImageFromBytes, EveryFormatLoadsOutlivesItsBytesAndEncodesBackToPng)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int tolerance;
    };
    // Each case must load as a 16 x 8 image; JPEG is lossy, so its colours may drift by up to 60
    // per channel.
    std::vector<Case> cases = {
        {"png", EncodeAs("image/png"), 0},
        {"jpeg", EncodeAs("image/jpeg"), 60},
        {"bmp", EncodeAs("image/bmp"), 0},
        {"gif", MakeGif(), 0},
        {"ico", MakeIcon(), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        Image image;
        ASSERT_EQ(image.LoadFromBytes(c.bytes), 0);
        EXPECT_EQ(LastGdiplusStatus, 0);
        c.bytes.assign(c.bytes.size(), 0xCD);   // the source bytes are overwritten and freed
        c.bytes.clear();
        c.bytes.shrink_to_fit();
        // The image still works after its source vector has been overwritten and freed, so it does
        // not read from that vector.
        ASSERT_NE(image.GetHandle(), nullptr);
        UINT w = 0, h = 0;
        GdipGetImageWidth(image.GetHandle(), &w);
        GdipGetImageHeight(image.GetHandle(), &h);
        EXPECT_EQ(w, 16u);
        EXPECT_EQ(h, 8u);
        // drawn through Graphics onto a fresh bitmap
        Gdiplus::GpBitmap* target = nullptr;
        GdipCreateBitmapFromScan0(16, 8, 0, PixelFormat32bppARGB, nullptr, &target);
        Graphics g;
        g.CreateFromImage(target);
        EXPECT_EQ(g.DrawImageRectI(image.GetHandle(), 0, 0), 1);
        g.Release();
        // (2, 4) lies in the red left half and (13, 4) in the blue right half; the actual value is
        // printed in hex on failure.
        EXPECT_TRUE(Near(PixelOf(target, 2, 4), 0xFFFF0000, c.tolerance)) << std::hex << PixelOf(target, 2, 4);
        EXPECT_TRUE(Near(PixelOf(target, 13, 4), 0xFF0000FF, c.tolerance)) << std::hex << PixelOf(target, 13, 4);
        GdipDisposeImage(target);

        // Re-encoding with no format gives PNG, which must load back at the same width.
        const std::vector<std::uint8_t> png = EncodeImageToBytes(image.GetHandle());
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        Image again;
        ASSERT_EQ(again.LoadFromBytes(png), 0);
        GdipGetImageWidth(again.GetHandle(), &w);
        EXPECT_EQ(w, 16u);
        again.Dispose();
        image.Dispose();
        EXPECT_EQ(image.GetHandle(), nullptr);
        EXPECT_EQ(image.Stream().GetHandle(), nullptr);   // block freed after the image
    }
}

TEST_F(ImageFromBytes, CorruptOrTruncatedBytesGiveNoImageAndAFailure)
{
    const std::vector<std::uint8_t> png = EncodeAs("image/png");
    const std::vector<std::uint8_t> jpeg = EncodeAs("image/jpeg");
    std::vector<std::uint8_t> badHeader = png;
    badHeader[1] = 'X';
    std::vector<std::uint8_t> garbage(300);
    // A fixed byte pattern, i * 37 + 11 cut to 8 bits.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // The cases are empty bytes, garbage, a broken PNG signature, PNG and JPEG prefixes of several
    // lengths, a bitmap header cut after four bytes, and a bare icon directory announcing one
    // image with no entry after it.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        garbage,
        badHeader,
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
        std::vector<std::uint8_t>(png.begin(), png.begin() + 30),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),
        {'B', 'M', 0xFF, 0xFF},
        {0, 0, 1, 0, 1, 0},
    };
    int index = 0;
    for (const auto& bytes : cases) {
        SCOPED_TRACE(index++);
        Image image;
        const std::int32_t status = image.LoadFromBytes(bytes);
        EXPECT_NE(status, 0);
        // The returned status and LastGdiplusStatus must agree, and no handle is left behind.
        EXPECT_EQ(LastGdiplusStatus, status);
        EXPECT_EQ(image.GetHandle(), nullptr);
        image.Dispose();
    }
}

TEST_F(ImageFromBytes, DisposeOfAHandleGivenFromElsewhere)
{
    Image image;
    // A handle set from outside has no stream behind it.
    image.SetHandle(MakeTwoColourBitmap(4, 4));
    EXPECT_EQ(image.Stream().GetHandle(), nullptr);
    image.Dispose();
    EXPECT_EQ(image.GetHandle(), nullptr);
    // reloading after a dispose works
    ASSERT_EQ(image.LoadFromBytes(EncodeAs("image/png")), 0);
    image.Dispose();
}
