// Colour-key marks, icons as PNG, the work area, centring offsets and the background-image helpers.
#include "gui/window/WindowImageHelpers.h"

#include <gtest/gtest.h>

#include "WindowTestImages.h"

using namespace ks;
using windowtest::Bytes;
using windowtest::Decode;
using windowtest::MakeImage;

namespace {

// The key colour is opaque magenta. The cases below show that a lower alpha, or a red value one
// step off, does not count as a mark.
constexpr Gdiplus::ARGB kKey = 0xFFFF00FF;
// Every pixel that is not set to the key gets this background grey.
constexpr Gdiplus::ARGB kGrey = 0xFF808080;

// The 41 x 24 strip of three 13 x 24 faces separated by full-height key columns at x = 13 and 27.
Bytes StripWithKeyColumns(const char* mime)
{
    // Columns 13 and 27 are key-coloured in every row, so row 1 holds marks at x = 13 and x = 27.
    // The strip counts as marked only when its format keeps the exact colours.
    return MakeImage(41, 24, [](int x, int) { return x == 13 || x == 27 ? kKey : kGrey; }, mime);
}

// A w x h grey image with a single pixel at (px, py) set to colour, so one candidate mark can be
// placed exactly.
Bytes GreyWithPixel(int w, int h, int px, int py, Gdiplus::ARGB colour)
{
    return MakeImage(w, h, [=](int x, int y) { return x == px && y == py ? colour : kGrey; });
}

} // namespace

TEST(HasColorKeyMarks, FindsMarksOnlyInTheSecondRowOrColumnOfOpaquePngs)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int expected;
    };
    // A case expects 1 only when an exact opaque key pixel lies in row 1 or column 1 of a
    // decodable PNG. Row 0, (0, 0), interior pixels, JPEG output, a one-pixel-high image and
    // non-image bytes all expect 0.
    const Case cases[] = {
        {"strip with key columns", StripWithKeyColumns("image/png"), 1},
        {"the same strip as JPEG", StripWithKeyColumns("image/jpeg"), 0},
        {"frames stacked vertically", MakeImage(24, 41, [](int, int y) { return y == 13 ? kKey : kGrey; }), 1},
        {"only (0, 0) is magenta", GreyWithPixel(20, 20, 0, 0, kKey), 0},
        {"magenta in row 0 only", GreyWithPixel(20, 20, 7, 0, kKey), 0},
        {"one mark in row 1 near the left", GreyWithPixel(20, 20, 1, 1, kKey), 1},
        {"one mark in row 1 at the last column", GreyWithPixel(20, 20, 19, 1, kKey), 1},
        {"one mark in column 1 at the last row", GreyWithPixel(20, 20, 1, 19, kKey), 1},
        {"a mark off row 1 and column 1", GreyWithPixel(20, 20, 10, 10, kKey), 0},
        {"semi-transparent magenta", GreyWithPixel(20, 20, 5, 1, 0xC8FF00FF), 0},
        {"a near-magenta", GreyWithPixel(20, 20, 5, 1, 0xFFFE00FF), 0},
        {"one pixel high", MakeImage(30, 1, [](int, int) { return kKey; }), 0},
        {"empty bytes", Bytes(), 0},
        {"no image", Bytes(100, 0x41), 0},
    };
    // If JPEG encoding gave no bytes, the JPEG case would pass trivially on empty input, so the
    // test stops here instead.
    ASSERT_FALSE(cases[1].bytes.empty());  // the JPEG encoder is there
    for (const Case& c : cases) EXPECT_EQ(HasColorKeyMarks(c.bytes), c.expected) << c.what;
}

TEST(HasColorKeyMarks, OversizedBytesAreNeverDecoded)
{
    const Bytes strip = StripWithKeyColumns("image/png");
    ASSERT_EQ(HasColorKeyMarks(strip), 1);
    Bytes padded = strip;  // bytes after the image's end do not change the picture
    // One byte under kColorKeyScanLimit, the padded PNG is still decoded and its marks are still
    // found.
    padded.resize(kColorKeyScanLimit - 1, 0);
    EXPECT_EQ(HasColorKeyMarks(padded), 1);
    // At exactly the limit the answer is 0 without decoding, so the limit is an exclusive upper
    // bound on the byte count.
    padded.resize(kColorKeyScanLimit, 0);
    EXPECT_EQ(HasColorKeyMarks(padded), 0);
}

TEST(GetImageFormatText, NamesPngAndNothingForNoImage)
{
    // A null bitmap gives empty text.
    EXPECT_EQ(GetImageFormatText(nullptr), "");
    const Bytes png = StripWithKeyColumns("image/png");
    IStream* stream = nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, png.size());
    std::memcpy(GlobalLock(memory), png.data(), png.size());
    GlobalUnlock(memory);
    // With TRUE the stream takes over the global memory and frees it on its last Release, so the
    // test never calls GlobalFree.
    ASSERT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), S_OK);
    Gdiplus::GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap), Gdiplus::Ok);
    EXPECT_EQ(GetImageFormatText(bitmap), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // The bitmap is disposed before the stream is released, because a GDI+ bitmap made from a
    // stream keeps reading from it while it lives.
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    stream->Release();
}

TEST(LoadIconAsPng, OneEntryPerIdAndAMissingModuleLeavesTheArray)
{
    // A sentinel entry shows whether a failed load touches the vector.
    std::vector<Bytes> out = {Bytes{1, 2, 3}};
    LoadIconAsPng("C:\\no\\such\\module.dll", {1}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (Bytes{1, 2, 3}));

    // user32 carries the system's standard icons (application, hand, question, ...).
    LoadIconAsPng("user32.dll", {32512, 0x7FFF, 32513}, out);
    // There is now one entry per requested ID, so the earlier sentinel was replaced rather than
    // appended to.
    ASSERT_EQ(out.size(), 3u);
    ASSERT_GT(out[0].size(), 8u);
    const windowtest::Decoded first = Decode(out[0]);
    EXPECT_GT(first.width, 0u);
    EXPECT_EQ(first.width, first.height);
    // An ID the module has no icon for leaves an empty entry in its place, which keeps later
    // entries lined up with their IDs.
    EXPECT_TRUE(out[1].empty());
    EXPECT_GT(Decode(out[2]).width, 0u);
    EXPECT_EQ(out[0][1], 'P');  // "\x89PNG"
}

TEST(WorkArea, SizeIsThePrimaryWorkAreaAndLiesOnTheScreen)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    // The expected sizes come straight from SPI_GETWORKAREA, and neither may exceed the primary
    // screen's size.
    EXPECT_EQ(GetWorkAreaWidth(), area.right - area.left);
    EXPECT_EQ(GetWorkAreaHeight(), area.bottom - area.top);
    EXPECT_GT(GetWorkAreaWidth(), 0);
    EXPECT_LE(GetWorkAreaWidth(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(GetWorkAreaHeight(), GetSystemMetrics(SM_CYSCREEN));
}

TEST(CentreOffset, HalvesTheDifferencesAndAnswersTheAskedAxis)
{
    struct Case {
        float ow, oh, iw, ih;
        int vertical;
        float result, x, y;
    };
    // Each offset is half of outer minus inner: x = (300 - 48) / 2 = 126 and y = (200 - 57) / 2 =
    // 71.5. With vertical 1 the call returns y and with 0 it returns x. An inner size larger than
    // the outer gives negatives, for example (10 - 30) / 2 = -10.
    const Case cases[] = {
        {300, 200, 48, 57, 1, 71.5f, 126, 71.5f},
        {300, 200, 48, 57, 0, 126, 126, 71.5f},
        {10, 10, 30, 11, 0, -10, -10, -0.5f},
        {0, 0, 0, 0, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both fields start at -1, a value no case expects, so each case proves that x and y are
        // both written.
        OffsetPair out{-1, -1};
        EXPECT_FLOAT_EQ(CentreOffset(c.ow, c.oh, c.iw, c.ih, c.vertical, &out), c.result);
        EXPECT_FLOAT_EQ(out.x, c.x);
        EXPECT_FLOAT_EQ(out.y, c.y);
    }
    // With the defaults no out record is written, and the horizontal offset, 126, is returned.
    EXPECT_FLOAT_EQ(CentreOffset(300, 200, 48, 57), 126);  // no out record
}

TEST(AverageImageColor, GivesTheColourOfAPlainImageAsColorRef)
{
    // ARGB 0xFF102030 has red 0x10 and blue 0x30. COLORREF puts red in the low byte, giving
    // 0x302010.
    EXPECT_EQ(AverageImageColor(windowtest::SolidImage(16, 9, 0xFF102030)), 0x302010u);
    // JPEG shifts colours slightly, so only the high nibble of each channel is compared: red must
    // stay near 0xF0 and green and blue near 0.
    EXPECT_EQ(AverageImageColor(windowtest::SolidImage(3, 3, 0xFFFF0000, "image/jpeg")) & 0xF0F0F0, 0x0000F0u);
    // Empty bytes and bytes that are no image both give 0.
    EXPECT_EQ(AverageImageColor(Bytes()), 0u);
    EXPECT_EQ(AverageImageColor(Bytes(50, 7)), 0u);
}

TEST(FadeImageEdges, FadesTheBottomAndOneSideIntoTheColour)
{
    const Bytes red = windowtest::SolidImage(100, 50, 0xFFFF0000);
    const std::uint32_t blue = 0xFF0000;  // COLORREF

    // With no band width the band is 30 pixels and the right side fades. On this 100 x 50 image
    // that changes columns 70 to 99 and rows 20 to 49.
    const windowtest::Decoded right = Decode(FadeImageEdges(red, std::nullopt, blue));
    ASSERT_EQ(right.width, 100u);
    ASSERT_EQ(right.height, 50u);
    EXPECT_EQ(right.Pixel(0, 0), 0xFFFF0000u);    // outside both bands (band = 30)
    EXPECT_EQ(right.Pixel(69, 19), 0xFFFF0000u);  // just before both bands
    EXPECT_EQ(right.Pixel(5, 0), 0xFFFF0000u);    // the left edge keeps its colour
    const Gdiplus::ARGB rightEdge = right.Pixel(99, 5);
    // COLORREF 0xFF0000 is blue, which sits in the low byte of an ARGB value; near the edge the
    // blend is mostly that colour.
    EXPECT_GT(rightEdge & 0xFF, 0xC0u) << std::hex << rightEdge;            // mostly blue
    EXPECT_LT((rightEdge >> 16) & 0xFF, 0x40u) << std::hex << rightEdge;   // little red left
    const Gdiplus::ARGB bottom = right.Pixel(10, 49);
    EXPECT_GT(bottom & 0xFF, 0xC0u) << std::hex << bottom;

    // A 10-pixel band with false for the side fades the left columns instead, and narrows the
    // bottom band to the last rows.
    const windowtest::Decoded left = Decode(FadeImageEdges(red, 10, blue, false));
    EXPECT_GT(left.Pixel(0, 5) & 0xFF, 0xC0u);            // the left edge is blue now
    EXPECT_EQ(left.Pixel(99, 5), 0xFFFF0000u);            // and the right one red
    EXPECT_EQ(left.Pixel(50, 30), 0xFFFF0000u);           // a 10-pixel band: y 41 on
    EXPECT_GT(left.Pixel(50, 49) & 0xFF, 0xC0u);

    // Empty input gives empty output.
    EXPECT_TRUE(FadeImageEdges(Bytes(), std::nullopt, blue).empty());
}
