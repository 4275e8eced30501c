#include "gui/window/BackgroundImage.h"

#include <gtest/gtest.h>

#include "WindowTestImages.h"

using namespace ks;
using windowtest::Bytes;
using windowtest::Decode;

TEST(AverageImageColor, GivesTheColourOfAPlainImageAsColorRef)
{
    EXPECT_EQ(AverageImageColor(windowtest::SolidImage(16, 9, 0xFF102030)), 0x302010u);
    EXPECT_EQ(AverageImageColor(windowtest::SolidImage(3, 3, 0xFFFF0000, "image/jpeg")) & 0xF0F0F0, 0x0000F0u);
    EXPECT_EQ(AverageImageColor(Bytes()), 0u);
    EXPECT_EQ(AverageImageColor(Bytes(50, 7)), 0u);
}

TEST(FadeImageEdges, FadesTheBottomAndOneSideIntoTheColour)
{
    const Bytes red = windowtest::SolidImage(100, 50, 0xFFFF0000);
    const std::uint32_t blue = 0xFF0000;  // COLORREF

    const windowtest::Decoded right = Decode(FadeImageEdges(red, std::nullopt, blue));
    ASSERT_EQ(right.width, 100u);
    ASSERT_EQ(right.height, 50u);
    EXPECT_EQ(right.Pixel(0, 0), 0xFFFF0000u);    // outside both bands (band = 30)
    EXPECT_EQ(right.Pixel(69, 19), 0xFFFF0000u);  // just before both bands
    EXPECT_EQ(right.Pixel(5, 0), 0xFFFF0000u);    // the left edge keeps its colour
    const Gdiplus::ARGB rightEdge = right.Pixel(99, 5);
    EXPECT_GT(rightEdge & 0xFF, 0xC0u) << std::hex << rightEdge;            // mostly blue
    EXPECT_LT((rightEdge >> 16) & 0xFF, 0x40u) << std::hex << rightEdge;   // little red left
    const Gdiplus::ARGB bottom = right.Pixel(10, 49);
    EXPECT_GT(bottom & 0xFF, 0xC0u) << std::hex << bottom;

    const windowtest::Decoded left = Decode(FadeImageEdges(red, 10, blue, false));
    EXPECT_GT(left.Pixel(0, 5) & 0xFF, 0xC0u);            // the left edge is blue now
    EXPECT_EQ(left.Pixel(99, 5), 0xFFFF0000u);            // and the right one red
    EXPECT_EQ(left.Pixel(50, 30), 0xFFFF0000u);           // a 10-pixel band: y 41 on
    EXPECT_GT(left.Pixel(50, 49) & 0xFF, 0xC0u);

    EXPECT_TRUE(FadeImageEdges(Bytes(), std::nullopt, blue).empty());
}
