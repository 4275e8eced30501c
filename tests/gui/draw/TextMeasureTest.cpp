/*
 * Exercises font creation and text measurement over the GDI+ flat API, with the fixture starting
 * GDI+ before each test. A known CJK face gives a font and extents that grow with the text. An
 * unknown face gives no font, a failing status and fixed fallback sizes, and a width limit wraps
 * long mixed text into a taller box.
 */
#include "gui/draw/TextMeasure.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

} // namespace

TEST_F(TextMeasure, FontsAndTextMeasuringWithTheCjkFace)
{
    GpFont* font = CreateGdipFont("宋体", 12);
    ASSERT_NE(font, nullptr);
    GdipDeleteFont(font);
    EXPECT_EQ(CreateGdipFont("没有这个字体", 12), nullptr);
    // The failed creation leaves its status behind, and 0 is Gdiplus::Ok.
    EXPECT_NE(LastGdiplusStatus, 0);

    int height = 0;
    RectF box;
    const int width = MeasureText("设置中文", "宋体", 12, 0, nullptr, &height, &box);
    EXPECT_GT(width, 30);
    EXPECT_GT(height, 10);
    EXPECT_GT(box.Width, 30.0f);
    EXPECT_GT(MeasureText("设置中文设置中文", "宋体", 12), width);   // twice the text, wider

    // an unknown face measures 1 x 1 with an all-zero box
    EXPECT_EQ(MeasureText("设置", "没有这个字体", 12, 0, nullptr, &height, &box), 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(box.Width, 0.0f);
    EXPECT_GE(MeasureText("", "宋体", 12, 0, nullptr, &height), 1);
    EXPECT_GE(height, 1);

    const std::string longText = "这是一段比较长的中文文字，用来检查换行 and some Latin words too";
    const SizePair line = MeasureTextInBox(longText, "宋体", 12);
    const SizePair wrapped = MeasureTextInBox(longText, "宋体", 12, 0, 100);
    EXPECT_GT(line.width, 100);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, line.height);
    // For an unknown face MeasureTextInBox gives 0 x 0, where MeasureText gives 1 x 1.
    const SizePair missing = MeasureTextInBox(longText, "没有这个字体", 12);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
}
