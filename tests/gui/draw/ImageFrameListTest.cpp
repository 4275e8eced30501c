// ImageFrameList: splitting strips at key-colour columns, cutting by size and count, editing,
// joining frames into strips, bad input and resource use.
#include "gui/draw/ImageFrameList.h"

#include "StateSkinTestImages.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace ks;
using testimages::Bytes;
using testimages::Decoded;

namespace {

// Colour of frame i (0-based) of a test strip.
Gdiplus::ARGB FrameColour(int i)
{
    // Red rises as 20 + 30 * i and blue falls as 200 - 20 * i around a fixed green of 0x40, so
    // frames 0 to 6 all differ and stay within a byte; frame 0 is 0xFF1440C8.
    return 0xFF000000u | static_cast<Gdiplus::ARGB>(20 + 30 * i) << 16 | 0x4000u | static_cast<Gdiplus::ARGB>(200 - 20 * i);
}

// A W x H strip whose columns in `separators` hold the separator colour in row 2 (and the rest
// of the column a frame colour), the other columns coloured by the frame they belong to.
Bytes Strip(int width, int height, const std::set<int>& separators, Gdiplus::ARGB separator = 0xFFFF00FF)
{
    // A column's frame is the number of separators strictly left of it, so a separator column
    // carries the colour of the frame before it and only its row 2 pixel is the separator colour.
    return testimages::MakePng(width, height, [&](int x, int y) {
        int frame = 0;
        for (int s : separators)
            if (s < x) ++frame;
        if (separators.count(x)) return y == 2 ? separator : FrameColour(frame);
        return FrameColour(frame);
    });
}

// Every test needs GDI+ running before it decodes or encodes anything.
class FrameListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

} // namespace

TEST_F(FrameListTest, SplitsAtKeyColourColumns)
{
    struct Case {
        const char* name;
        int width, height;
        std::set<int> separators;
        std::optional<COLORREF> key;
        Gdiplus::ARGB separatorPixel;
        std::vector<int> widths;
    };
    // Each widths list is what LoadStrip should yield, and separator columns belong to no frame:
    // 131 columns split at 21, 43, 65, 87 and 109 give frames 0-20, 22-42 and so on, six of 21. A
    // separator in the last column adds no empty frame (23 columns give 10 and 11), two adjacent
    // separators leave a 0-wide frame between them, and column 0, a key pixel with alpha 0x80 or a
    // strip under three rows never splits.
    const Case cases[] = {
        {"check-box strip", 131, 16, {21, 43, 65, 87, 109}, std::nullopt, 0xFFFF00FF, {21, 21, 21, 21, 21, 21}},
        {"small strip 0x7F007F", 74, 14, {14, 29, 44, 59}, 0x7F007F, 0xFF7F007F, {14, 14, 14, 14, 14}},
        {"last column a separator", 23, 8, {10, 22}, std::nullopt, 0xFFFF00FF, {10, 11}},
        {"adjacent separators", 20, 6, {5, 6}, std::nullopt, 0xFFFF00FF, {5, 0, 13}},
        {"no separator: one frame", 12, 6, {}, std::nullopt, 0xFFFF00FF, {12}},
        {"column 0 never a separator", 12, 6, {0, 6}, std::nullopt, 0xFFFF00FF, {6, 5}},
        {"half-transparent key is no separator", 12, 6, {6}, std::nullopt, 0x80FF00FF, {12}},
        {"too short for row 2", 12, 2, {6}, std::nullopt, 0xFFFF00FF, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageFrameList list;
        const Bytes strip = Strip(c.width, c.height, c.separators, c.separatorPixel);
        // LoadStrip returns the number of frames it made.
        ASSERT_EQ(list.LoadStrip(strip, c.key), static_cast<int>(c.widths.size()));
        EXPECT_EQ(list.GetFrameCount(), static_cast<int>(c.widths.size()));
        EXPECT_EQ(list.GetStripWidth(), c.width);
        EXPECT_EQ(list.GetStripHeight(), c.height);
        // With no key given the list uses 0xFF00FF.
        EXPECT_EQ(list.KeyColour(), c.key.value_or(0xFF00FF));
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // Frame numbers are 1-based.
            const int n = static_cast<int>(i) + 1;
            EXPECT_EQ(list.GetFrameWidth(n), c.widths[i]) << "frame " << n;
            EXPECT_EQ(list.GetFrameHeight(n), c.height) << "frame " << n;
            const Bytes bytes = list.GetFrameBytes(n);
            // A frame of width 0 has no bytes at all.
            if (c.widths[i] == 0) {
                EXPECT_TRUE(bytes.empty());
                continue;
            }
            Decoded frame(bytes);
            ASSERT_TRUE(frame.Ok()) << "frame " << n;
            EXPECT_EQ(frame.Width(), c.widths[i]);
            EXPECT_EQ(frame.Height(), c.height);
        }
    }
}

TEST_F(FrameListTest, FramesHoldTheirOwnPixels)
{
    ImageFrameList list;
    ASSERT_EQ(list.LoadStrip(Strip(131, 16, {21, 43, 65, 87, 109})), 6);
    for (int n = 1; n <= 6; ++n) {
        Decoded frame(list.GetFrameBytes(n));
        ASSERT_TRUE(frame.Ok());
        // The first pixel, the last pixel and a row 2 pixel of every 21 x 16 frame must all be
        // that frame's own colour, so no separator or neighbouring column leaked in.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{20, 15}, std::pair{10, 2}}) EXPECT_EQ(frame.At(x, y), FrameColour(n - 1)) << n;
    }
}

TEST_F(FrameListTest, AStripAndRepeatedImagesAreDecodedOnce)
{
    const Bytes strip = Strip(131, 16, {21, 43, 65, 87, 109});
    ImageFrameList list;
    // imaging::DecodeCount only counts up, so the difference taken around one call counts that
    // call's decodes.
    std::uint32_t before = imaging::DecodeCount();
    ASSERT_EQ(list.LoadStrip(strip), 6);
    EXPECT_EQ(imaging::DecodeCount() - before, 1u);  // not once more for every frame

    const Bytes one = list.GetFrameBytes(1), two = list.GetFrameBytes(2);
    before = imaging::DecodeCount();
    // LoadImageArray joins the images left to right, and the repeated first image is decoded only
    // once.
    const Bytes joined = LoadImageArray({one, one, two, one});
    EXPECT_EQ(imaging::DecodeCount() - before, 2u);  // each distinct image once
    ImageFrameList again;
    ASSERT_EQ(again.LoadStrip(joined), 4);
    // The joined strip splits back into four frames in the order given: frames 1, 2 and 4 from
    // one, frame 3 from two.
    for (int n : {1, 2, 4}) EXPECT_EQ(Decoded(again.GetFrameBytes(n)).At(5, 5), FrameColour(0)) << n;
    EXPECT_EQ(Decoded(again.GetFrameBytes(3)).At(5, 5), FrameColour(1));
}

TEST_F(FrameListTest, OutOfRangeAndEmptyInput)
{
    ImageFrameList list;
    // Before any load the key colour is 0, not the 0xFF00FF that loading and Clear set.
    EXPECT_EQ(list.KeyColour(), 0u); // a new list has no key colour yet
    EXPECT_EQ(list.IsLoaded(), 0);
    ASSERT_EQ(list.LoadStrip(Strip(20, 6, {10})), 2);
    EXPECT_EQ(list.IsLoaded(), 1);
    // Valid frame numbers run from 1 to the count, so 0, negatives and anything past 2 are refused
    // and the list keeps its two frames.
    for (int n : {0, -1, 3, 1000}) {
        EXPECT_TRUE(list.GetFrameBytes(n).empty()) << n;
        EXPECT_EQ(list.GetFrameWidth(n), 0) << n;
        EXPECT_EQ(list.GetFrameHeight(n), 0) << n;
        EXPECT_EQ(list.RemoveFrame(n), 0) << n;
        EXPECT_EQ(list.ReplaceFrame(n, testimages::SolidPng(2, 2, 0xFF000000)), 0) << n;
    }
    EXPECT_EQ(list.GetFrameCount(), 2);
    // Adding empty bytes returns 0 and adds nothing.
    EXPECT_EQ(list.AddFrame({}), 0);
    EXPECT_EQ(list.GetFrameCount(), 2);
    EXPECT_EQ(list.SplitAtKeyColour({}), 0);
    // Loading empty bytes returns 0 and drops the frames loaded before.
    EXPECT_EQ(list.LoadStrip({}), 0);
    EXPECT_EQ(list.GetFrameCount(), 0);
    EXPECT_EQ(list.LoadStrip(Bytes{1, 2, 3, 4}), 0); // not an image: a strip of width 0
    EXPECT_EQ(list.GetStripWidth(), 0);
    EXPECT_EQ(list.IsLoaded(), 0);
}

TEST_F(FrameListTest, AddRemoveReplaceKeepCountsAndSizes)
{
    ImageFrameList list;
    // Separators at 10 and 21 in 32 columns give frames 0-9, 11-20 and 22-31.
    ASSERT_EQ(list.LoadStrip(Strip(32, 10, {10, 21})), 3); // 10, 10, 10
    EXPECT_EQ(list.RemoveFrame(2), 1);
    EXPECT_EQ(list.GetFrameCount(), 2);
    // Removing subtracts only the frame's own width, 32 - 10 = 22; the separator columns stay
    // counted.
    EXPECT_EQ(list.GetStripWidth(), 22);
    EXPECT_EQ(list.GetStripHeight(), 0); // the removed frame's height is subtracted
    Decoded second(list.GetFrameBytes(2));
    EXPECT_EQ(second.At(0, 0), FrameColour(2));

    // AddFrame returns the new count, and the strip grows by the frame's width: 22 + 7 = 29.
    EXPECT_EQ(list.AddFrame(testimages::SolidPng(7, 4, 0xFF010203)), 3);
    EXPECT_EQ(list.GetStripHeight(), 4); // below 1: taken from the frame
    EXPECT_EQ(list.GetStripWidth(), 29);
    EXPECT_EQ(list.GetFrameWidth(3), 7);
    EXPECT_EQ(list.AddFrame(Bytes{5, 5, 5}), 4); // undecodable bytes: a 0 x 0 frame
    EXPECT_EQ(list.GetFrameWidth(4), 0);

    // Replacing trades the old frame's width for the new one, 29 - 10 + 3 = 22, while the strip
    // height stays 4.
    EXPECT_EQ(list.ReplaceFrame(1, testimages::SolidPng(3, 3, 0xFF0000FF)), 1);
    EXPECT_EQ(list.GetFrameWidth(1), 3);
    EXPECT_EQ(list.GetFrameHeight(1), 3);
    EXPECT_EQ(list.GetStripWidth(), 22);
    EXPECT_EQ(list.GetStripHeight(), 4);

    // The copy keeps its own frames after the original is cleared.
    ImageFrameList copy = list;
    list.Clear();
    EXPECT_EQ(list.GetFrameCount(), 0);
    // Clear restores the 0xFF00FF key; Reset sets a new key and returns it, and KeyColour with an
    // argument does the same.
    EXPECT_EQ(list.KeyColour(), 0xFF00FFu);
    EXPECT_EQ(copy.GetFrameCount(), 4);
    EXPECT_EQ(copy.GetFrameWidth(3), 7);
    EXPECT_EQ(list.Reset(0x123456), 0x123456u);
    EXPECT_EQ(list.KeyColour(0x00FF00), 0x00FF00u);
}

TEST_F(FrameListTest, CutBySizeAndCount)
{
    // A 60 x 10 strip of one colour with no separators, so its separator colour of 0 is never
    // drawn.
    const Bytes strip = Strip(60, 10, {}, 0); // one colour
    // Three 20-pixel bands side by side, and the same three bands stacked as rows.
    const Bytes columns = testimages::MakePng(60, 10, [](int x, int) { return FrameColour(x / 20); });
    const Bytes rows = testimages::MakePng(10, 60, [](int, int y) { return FrameColour(y / 20); });
    ImageFrameList list;
    list.KeyColour(0x7F007F);
    // Cutting by width keeps the key colour set beforehand, unlike CutByCount below.
    ASSERT_EQ(list.CutByFrameWidth(columns, 20), 3);
    EXPECT_EQ(list.KeyColour(), 0x7F007Fu); // kept
    EXPECT_EQ(list.GetStripWidth(), 60);
    for (int n = 1; n <= 3; ++n) {
        Decoded frame(list.GetFrameBytes(n));
        EXPECT_EQ(frame.Width(), 20);
        EXPECT_EQ(frame.Height(), 10);
        // (19, 9) is the last pixel of each 20 x 10 frame.
        EXPECT_EQ(frame.At(19, 9), FrameColour(n - 1));
    }
    ASSERT_EQ(list.CutByFrameHeight(rows, 20), 3);
    EXPECT_EQ(list.GetFrameWidth(2), 10);
    EXPECT_EQ(list.GetFrameHeight(2), 20);
    Decoded middle(list.GetFrameBytes(2));
    EXPECT_EQ(middle.At(5, 0), FrameColour(1));

    ASSERT_EQ(list.CutByFrameWidth(columns, 20, 1), 3); // centre marks: lines at 4 and 6, 9 and 11
    Decoded marked(list.GetFrameBytes(1));
    // The marks sit one pixel either side of the frame's centre: rows 5 - 1 and 5 + 1 of the 10
    // rows, columns 10 - 1 and 10 + 1 of the 20, and (2, 8) lies on none of them.
    EXPECT_EQ(marked.At(2, 4), 0xFFFF00FFu);
    EXPECT_EQ(marked.At(9, 8), 0xFFFF00FFu);
    EXPECT_EQ(marked.At(2, 8), FrameColour(0));

    ASSERT_EQ(list.CutByCount(columns, 5, 20, 10), 3); // frames 4 and 5 lie outside: missing
    // CutByCount puts the key colour back to 0xFF00FF.
    EXPECT_EQ(list.KeyColour(), 0xFF00FFu);
    // Five 20-wide frames would need 100 columns; only the three that fit in the 60 present are
    // cut.
    EXPECT_EQ(list.GetStripWidth(), 60);
    Decoded third(list.GetFrameBytes(3));
    EXPECT_EQ(third.At(0, 0), FrameColour(2));
    // CutStripFrame cuts a single frame and gives empty bytes when that frame falls outside the
    // image.
    EXPECT_EQ(CutStripFrame(2, columns, 0, 20, 10).empty(), false);
    EXPECT_TRUE(CutStripFrame(4, columns, 0, 20, 10).empty());

    // zero, negative and undecodable input cut nothing and return
    for (int size : {0, -20}) {
        EXPECT_EQ(list.CutByFrameWidth(strip, size), 0) << size;
        EXPECT_EQ(list.CutByFrameHeight(strip, size), 0) << size;
        EXPECT_EQ(list.CutByCount(strip, 3, size, 10), 0) << size;
    }
    // A negative count, undecodable bytes and empty bytes each return 0 as well.
    EXPECT_EQ(list.CutByCount(strip, -2, 10, 10), 0);
    EXPECT_EQ(list.CutByFrameWidth(Bytes{1, 2}, 10), 0);
    EXPECT_EQ(list.CutByCount(Bytes{}, 2, 10, 10), 0);
}

TEST_F(FrameListTest, JoinedImagesSplitBackIntoTheSameImages)
{
    const Bytes a = testimages::SolidPng(10, 8, FrameColour(0));
    const Bytes b = testimages::SolidPng(12, 5, FrameColour(1));
    const Bytes strip = LoadImageArray({a, b});
    // LoadImageArray puts a full-height key column after each image and makes the strip as tall as
    // the tallest image: 10 + 1 + 12 + 1 = 24 wide, 8 high.
    Decoded joined(strip);
    ASSERT_TRUE(joined.Ok());
    EXPECT_EQ(joined.Width(), 24);
    EXPECT_EQ(joined.Height(), 8);
    for (int y : {0, 4, 7}) {
        EXPECT_EQ(joined.At(10, y), 0xFFFF00FFu);
        EXPECT_EQ(joined.At(23, y), 0xFFFF00FFu);
    }
    EXPECT_EQ(joined.At(0, 7), FrameColour(0));
    EXPECT_EQ(joined.At(9, 0), FrameColour(0));
    EXPECT_EQ(joined.At(11, 0), FrameColour(1));
    EXPECT_EQ(joined.At(22, 4), FrameColour(1));
    EXPECT_EQ(joined.At(15, 5) >> 24, 0u); // below the shorter image: transparent

    ImageFrameList list;
    // The trailing separator in the last column adds no frame, and every frame takes the strip's
    // height of 8, not its own image's 5.
    ASSERT_EQ(list.LoadStrip(strip), 2);
    EXPECT_EQ(list.GetFrameWidth(1), 10);
    EXPECT_EQ(list.GetFrameWidth(2), 12);
    EXPECT_EQ(list.GetFrameHeight(2), 8);

    // JoinFrames draws its separators in the colour given, here green, and the result splits again
    // when loaded with that same key.
    const Bytes again = list.JoinFrames(0x00FF00);
    Decoded green(again);
    EXPECT_EQ(green.At(10, 0), 0xFF00FF00u);
    ImageFrameList other;
    EXPECT_EQ(other.LoadStrip(again, 0x00FF00), 2);
    // An empty list joins into empty bytes.
    EXPECT_TRUE(LoadImageArray({}).empty());
}

TEST_F(FrameListTest, ThousandFrameDrawsKeepGdiObjectsAndMemory)
{
    ImageFrameList list;
    ASSERT_EQ(list.LoadStrip(Strip(131, 16, {21, 43, 65, 87, 109})), 6);
    testimages::Canvas canvas(40, 20);
    auto round = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Each draw decodes a frame and disposes it straight afterwards, so any handle left
            // behind by the list or the drawing would show in the counts.
            Gdiplus::GpImage* frame = imaging::DecodeImage(list.GetFrameBytes(i % 6 + 1));
            canvas.Draw([&](Graphics& g) { g.DrawImageRect(frame, 0, 0); });
            imaging::DisposeImage(frame);
        }
    };
    // A warm-up round runs before the counts are sampled, so one-time allocations are not counted
    // as growth.
    round(20);
    const DWORD gdiBefore = testsupport::GdiObjectCount();
    const SIZE_T bytesBefore = testsupport::PrivateBytes();
    round(1000);
    // Reloading the same strip twenty times replaces the frames each time, so the old frames must
    // be freed as well.
    for (int i = 0; i < 20; ++i) list.LoadStrip(Strip(131, 16, {21, 43, 65, 87, 109}));
    EXPECT_EQ(testsupport::GdiObjectCount(), gdiBefore);
    // Memory may grow by less than 4 MiB over the thousand draws and twenty reloads.
    EXPECT_LT(testsupport::PrivateBytes(), bytesBefore + 4 * 1024 * 1024);
}
