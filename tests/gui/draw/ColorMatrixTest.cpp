// ColorMatrix setters, the matrix through GDI+ image attributes, and tinted images.
#include "gui/draw/ColorMatrix.h"

#include "StateSkinTestImages.h"

#include <gtest/gtest.h>
#include <bit>
#include <cstdint>

using namespace ks;
using namespace Gdiplus::DllExports;
using testimages::Decoded;

namespace {

// Compares all 25 elements with exact float equality, so a setter that leaves any value even
// slightly off 1 or 0 counts as a change.
bool IsIdentity(const ColorMatrix& m)
{
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (m.At(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

// Channel c of output j for input component i: m[i][j], rows and columns 0..2 only.
void ExpectColourBlock(const ColorMatrix& m, const float (&expected)[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.At(r, c), expected[r][c], 1e-6) << "m[" << r << "][" << c << "]";
}

// One pixel drawn through image attributes holding the matrix.
Gdiplus::ARGB Through(const ColorMatrix& m, Gdiplus::ARGB pixel)
{
    // A 1 x 1 source drawn 1:1 onto a 1 x 1 canvas, so the single output pixel is the input passed
    // through the matrix, with no scaling and no neighbours mixed in.
    Gdiplus::GpBitmap* source = testimages::MakeBitmap(1, 1, [pixel](int, int) { return pixel; });
    testimages::Canvas canvas(1, 1);
    Gdiplus::GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    // ApplyColorMatrix reports success as 1. The attributes must outlive the draw, so they are
    // disposed only afterwards.
    EXPECT_EQ(ApplyColorMatrix(attributes, m), 1);
    canvas.Draw([&](Graphics& g) {
        GdipDrawImageRectRect(g.GetHandle(), source, 0, 0, 1, 1, 0, 0, 1, 1, Gdiplus::UnitPixel, attributes, nullptr,
                              nullptr);
    });
    GdipDisposeImageAttributes(attributes);
    GdipDisposeImage(source);
    return canvas.At(0, 0);
}

} // namespace

TEST(ColorMatrixTest, StartsAsIdentityAndResets)
{
    ColorMatrix m;
    EXPECT_TRUE(IsIdentity(m));
    std::vector<float> values;
    m.GetValues(values);
    ASSERT_EQ(values.size(), 25u);
    // These are the diagonal indices row*5+column: 0, 6, 12, 18 and 24 are (0,0) through (4,4).
    for (int i : {0, 6, 12, 18, 24}) EXPECT_EQ(values[static_cast<std::size_t>(i)], 1.0f);
    m.SetInvert();
    m.SetOffset(0.5f);
    EXPECT_FALSE(IsIdentity(m));
    m.Reset();
    EXPECT_TRUE(IsIdentity(m));
}

TEST(ColorMatrixTest, SetValuesTakesExactlyTwentyFive)
{
    ColorMatrix m;
    // Wrong counts (empty, one short, one over) are refused with 0. They must leave the matrix
    // untouched, not partly filled with 2.0.
    for (std::size_t n : {0u, 24u, 26u}) {
        EXPECT_EQ(m.SetValues(std::vector<float>(n, 2.0f)), 0) << n;
        EXPECT_TRUE(IsIdentity(m));
    }
    std::vector<float> values(25);
    for (int i = 0; i < 25; ++i) values[static_cast<std::size_t>(i)] = static_cast<float>(i);
    EXPECT_EQ(m.SetValues(values), 1);
    EXPECT_EQ(m.GetValues(), values);
    // Values are stored row-major: At(3, 4) is index 3*5+4 = 19.
    EXPECT_EQ(m.At(3, 4), 19.0f);
}

TEST(ColorMatrixTest, SimpleSettersWriteOnlyTheirElements)
{
    struct Case {
        const char* name;
        void (*apply)(ColorMatrix&);
        std::vector<std::pair<int, float>> changed; // index row*5+column, value
    };
    // Row 3 multiplies the alpha input and row 4 is the constant offset. So SetAlphaToRed writes
    // (3,0) = 15, and SetOffset writes 20, 21 and 22 but not the alpha offset at 23. Invert and
    // scale also put 0.999 or 0.001 in row 3.
    const Case cases[] = {
        {"alpha to red", [](ColorMatrix& m) { m.SetAlphaToRed(0.25f); }, {{15, 0.25f}}},
        {"alpha to green", [](ColorMatrix& m) { m.SetAlphaToGreen(0.5f); }, {{16, 0.5f}}},
        {"alpha to blue", [](ColorMatrix& m) { m.SetAlphaToBlue(0.75f); }, {{17, 0.75f}}},
        {"alpha scale", [](ColorMatrix& m) { m.SetAlphaScale(0.3f); }, {{18, 0.3f}}},
        {"offset", [](ColorMatrix& m) { m.SetOffset(0.2f); }, {{20, 0.2f}, {21, 0.2f}, {22, 0.2f}}},
        {"invert", [](ColorMatrix& m) { m.SetInvert(); },
         {{0, -1.0f}, {6, -1.0f}, {12, -1.0f}, {15, 0.999f}, {16, 0.999f}, {17, 0.999f}}},
        {"scale", [](ColorMatrix& m) { m.SetScale(2.0f); },
         {{0, 2.0f}, {6, 2.0f}, {12, 2.0f}, {15, 0.001f}, {16, 0.001f}, {17, 0.001f}}},
    };
    for (const Case& c : cases) {
        ColorMatrix m;
        c.apply(m);
        // Expected values start from a fresh identity, so a setter that writes any element beyond
        // its listed ones fails the comparison.
        std::vector<float> expected = ColorMatrix().GetValues();
        for (auto [index, value] : c.changed) expected[static_cast<std::size_t>(index)] = value;
        EXPECT_EQ(m.GetValues(), expected) << c.name;
    }
}

TEST(ColorMatrixTest, GreyWeightsAreTheLibrarysOwn)
{
    // red 0.229 (not the 0.299 of the usual luma), green 0.587, blue 0.114: as 32-bit floats
    // exactly these bits, summing to 0.93; grey and saturation 0 share them
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Bit-exact checks: a constant that only rounds to the same printed decimals would still fail.
    EXPECT_EQ(bits(ColorMatrix::kRedWeight), 0x3E6A7EFAu);
    EXPECT_EQ(bits(ColorMatrix::kGreenWeight), 0x3F1645A2u);
    EXPECT_EQ(bits(ColorMatrix::kBlueWeight), 0x3DE978D5u);
    EXPECT_NEAR(ColorMatrix::kRedWeight + ColorMatrix::kGreenWeight + ColorMatrix::kBlueWeight, 0.93f, 1e-6);

    ColorMatrix grey;
    grey.SetGrayscale();
    // Each input row carries its own weight in all three columns, so every output channel gets the
    // same weighted sum and the result is grey.
    const float w[3][3] = {{0.229f, 0.229f, 0.229f}, {0.587f, 0.587f, 0.587f}, {0.114f, 0.114f, 0.114f}};
    ExpectColourBlock(grey, w);
    // Bits again, so SetGrayscale must store the very same floats as the constants, not a
    // recomputed near value.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bits(grey.At(r, c)), bits(w[r][c])) << r << "," << c;

    ColorMatrix saturation0;
    saturation0.SetSaturation(0);
    ExpectColourBlock(saturation0, w);
    ColorMatrix saturation1;
    saturation1.SetSaturation(1);
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ExpectColourBlock(saturation1, identity);
    // s = 0.5: half the weight in every column, plus 0.5 on the diagonal
    ColorMatrix half;
    half.SetSaturation(0.5f);
    // Worked for row 0: 0.5 * 0.229 = 0.1145 off the diagonal, and 0.1145 + 0.5 = 0.6145 on it.
    // Green gives 0.2935 and 0.7935, blue 0.057 and 0.557.
    const float mixed[3][3] = {{0.6145f, 0.1145f, 0.1145f}, {0.2935f, 0.7935f, 0.2935f}, {0.057f, 0.057f, 0.557f}};
    ExpectColourBlock(half, mixed);
}

TEST(ColorMatrixTest, GreyscaleWeighsTheChannels)
{
    ColorMatrix grey;
    grey.Reset();
    grey.SetGrayscale();
    // pure red becomes the red weight in every channel: 0.229 * 255 = 58
    const Gdiplus::ARGB red = Through(grey, 0xFFFF0000);
    // 0.229 * 255 = 58.4, read back as 58. One step of tolerance covers rounding in GDI+.
    EXPECT_NEAR(static_cast<int>((red >> 16) & 0xFF), 58, 1);
    EXPECT_EQ((red >> 16) & 0xFF, (red >> 8) & 0xFF);
    EXPECT_EQ((red >> 8) & 0xFF, red & 0xFF);
    EXPECT_EQ(red >> 24, 0xFFu);
    // the weights sum to 0.93, so white and greys come out a little darker: 237 and 119
    const Gdiplus::ARGB white = Through(grey, 0xFFFFFFFF);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(static_cast<int>((white >> shift) & 0xFF), 237, 1) << shift;
    const Gdiplus::ARGB mid = Through(grey, 0xFF808080);
    // 0x80 is 128, and 128 * 0.93 = 119.04, hence 119.
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 119, 1);
}

TEST(ColorMatrixTest, HueShiftMovesChannels)
{
    struct Case {
        int degrees;
        float block[3][3];
    };
    // 180 and -90 degrees share one permutation block, as do -180 and 90. At 60 degrees each input
    // is split half and half between two outputs.
    const Case cases[] = {
        {0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {180, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {-90, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {-180, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {90, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {60, {{0.5f, 0.5f, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}}},
    };
    for (const Case& c : cases) {
        ColorMatrix m;
        m.SetHueShift(c.degrees);
        SCOPED_TRACE(c.degrees);
        ExpectColourBlock(m, c.block);
        // Every row sums to 1: at 60 degrees, row 0 is 0.5 + 0.5 + 0.
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(m.At(r, 0) + m.At(r, 1) + m.At(r, 2), 1.0f, 1e-6);
    }
}

TEST(ColorMatrixTest, TintedIconTakesTheThemeColour)
{
    const auto black = testimages::SolidPng(16, 16, 0xFF000000);
    // A 16 x 16 opaque black image scaled to 40 x 40. The tint 0xA74DDD is read with red in the
    // low byte, so red 0xDD, green 0x4D and blue 0xA7 are expected.
    const auto tinted = MakeTintedImage(40, 40, black, 0xA74DDD, 1);
    Decoded image(tinted);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 40);
    // opaque black takes the tint exactly (Wine truncates the scaled channels, so allow one step)
    const std::pair<int, int> points[] = {{2, 2}, {20, 20}, {36, 36}, {5, 33}}; // inside: the scaled edges fade
    for (const auto& [x, y] : points) {
        const Gdiplus::ARGB p = image.At(x, y);
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0xDD, 1);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x4D, 1);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xA7, 1);
    }

    // white parts stay white, transparent parts stay transparent
    const auto mixed = testimages::MakePng(4, 4, [](int x, int) { return x < 2 ? 0xFFFFFFFFu : 0x00000000u; });
    Decoded other(MakeTintedImage(4, 4, mixed, 0xA74DDD, 1));
    // White must come out exactly white, not tinted, and the transparent right half keeps alpha 0.
    EXPECT_EQ(other.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(other.At(3, 3) >> 24, 0u);
}

TEST(ColorMatrixTest, TintFactorZeroAndBadInputGiveTransparentOrEmpty)
{
    const auto black = testimages::SolidPng(16, 16, 0xFF000000);
    // Factor 0 still gives a valid 40 x 40 image, but its pixels are transparent rather than the
    // result being empty.
    Decoded none(MakeTintedImage(40, 40, black, 0xA74DDD, 0));
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(none.At(20, 20) >> 24, 0u);

    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
    // Undecodable and empty input still yield a decodable 8 x 8 image, with every checked pixel
    // zero instead of an error.
    for (const auto& bytes : {garbage, std::vector<std::uint8_t>{}}) {
        Decoded transparent(MakeTintedImage(8, 8, bytes, 0xA74DDD, 1));
        ASSERT_TRUE(transparent.Ok());
        EXPECT_EQ(transparent.Width(), 8);
        EXPECT_EQ(transparent.At(4, 4), 0u);
    }
    const std::pair<int, int> sizes[] = {{0, 10}, {10, 0}, {-5, 10}, {10, -1}};
    // Any zero or negative width or height gives an empty byte vector instead of an image.
    for (const auto& [w, h] : sizes) EXPECT_TRUE(MakeTintedImage(w, h, black, 0xA74DDD, 1).empty()) << w << "x" << h;
}
