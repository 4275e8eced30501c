/*
 * Checks HasColorKeyMarks, which returns 1 only when an opaque PNG has exact magenta somewhere in
 * its second row or second column, and GetImageFormatText, which gives the format GUID of a
 * decoded GDI+ image as text. Test images come from testimages::MakeEncodedImage through
 * MakeImage, as PNG unless another MIME type is given.
 */
#include "gui/draw/ImageInspection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "StateSkinTestImages.h"

using namespace ks;
using testimages::Bytes;

namespace {

Bytes MakeImage(int w, int h, const std::function<Gdiplus::ARGB(int, int)>& fill, const char* mime = "image/png")
{
    return testimages::MakeEncodedImage(w, h, fill, mime);
}

constexpr Gdiplus::ARGB kKey = 0xFFFF00FF;
constexpr Gdiplus::ARGB kGrey = 0xFF808080;

// The 41 x 24 strip of three 13 x 24 faces separated by full-height key columns at x = 13 and 27.
Bytes StripWithKeyColumns(const char* mime)
{
    // 41 = 3 * 13 + 2: the faces cover 0-12, 14-26 and 28-40, and each key column crosses row 1.
    return MakeImage(41, 24, [](int x, int) { return x == 13 || x == 27 ? kKey : kGrey; }, mime);
}

Bytes GreyWithPixel(int w, int h, int px, int py, Gdiplus::ARGB colour)
{
    // A grey image with one pixel of the given colour at (px, py), used to place a single mark.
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
    // The cases show that row 1 and column 1 are searched from edge to edge and only fully opaque
    // 0xFFFF00FF counts; marks at (0, 0), in row 0, at (10, 10), with alpha 0xC8 or one step off
    // in red all give 0, as do images one pixel high and bytes that are no image.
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
    ASSERT_FALSE(cases[1].bytes.empty());  // the JPEG encoder is there
    for (const Case& c : cases) EXPECT_EQ(HasColorKeyMarks(c.bytes), c.expected) << c.what;
}

TEST(HasColorKeyMarks, OversizedBytesAreNeverDecoded)
{
    const Bytes strip = StripWithKeyColumns("image/png");
    ASSERT_EQ(HasColorKeyMarks(strip), 1);
    Bytes padded = strip;  // bytes after the image's end do not change the picture
    // One byte below kColorKeyScanLimit the padded bytes are still decoded; at the limit itself
    // the function returns 0 without decoding.
    padded.resize(kColorKeyScanLimit - 1, 0);
    EXPECT_EQ(HasColorKeyMarks(padded), 1);
    padded.resize(kColorKeyScanLimit, 0);
    EXPECT_EQ(HasColorKeyMarks(padded), 0);
}

TEST(GetImageFormatText, NamesPngAndNothingForNoImage)
{
    EXPECT_EQ(GetImageFormatText(nullptr), "");
    const Bytes png = StripWithKeyColumns("image/png");
    IStream* stream = nullptr;
    // The PNG bytes are copied into movable global memory and wrapped in a stream; TRUE makes the
    // stream free that memory on its last release.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, png.size());
    std::memcpy(GlobalLock(memory), png.data(), png.size());
    GlobalUnlock(memory);
    ASSERT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), S_OK);
    Gdiplus::GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap), Gdiplus::Ok);
    // The format text is the braced, upper-case GUID string of the image's raw format.
    EXPECT_EQ(GetImageFormatText(bitmap), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // The bitmap reads from the stream, so it is disposed before the stream is released.
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    stream->Release();
}
