/*
 * Checks conversion between COLORREF values and GDI+ ARGB: red and blue trade places, the top byte
 * of the input is dropped, and alpha defaults to 255.
 */
#include "gui/draw/ColorConvert.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(ColorConvert, ColourConversions)
{
    EXPECT_EQ(ColorToArgb(0x12345678), 0xFF785634u);
    EXPECT_EQ(ColorToArgb(0x12345678, 0), 0x00785634u);
    EXPECT_EQ(ColorToArgb(0x00A74DDD, 254), 0xFEDD4DA7u);
    std::uint8_t alpha = 0;
    EXPECT_EQ(ArgbToColorRef(0x80FF0000, alpha), 0x000000FFu);
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(ArgbToColorRef(0xFEDD4DA7, alpha), 0x00A74DDDu);
    EXPECT_EQ(alpha, 254);
}
