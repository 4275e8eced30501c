/*
 * Checks that the work-area size matches the primary work area from SPI_GETWORKAREA and fits on
 * the primary screen. It also checks that CentreOffset halves the outer-minus-inner differences,
 * fills both offsets of the out record, and returns the one for the asked axis.
 */
#include "gui/window/WorkArea.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace ks;

TEST(WorkArea, SizeIsThePrimaryWorkAreaAndLiesOnTheScreen)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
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
    const Case cases[] = {
        {300, 200, 48, 57, 1, 71.5f, 126, 71.5f},
        {300, 200, 48, 57, 0, 126, 126, 71.5f},
        {10, 10, 30, 11, 0, -10, -10, -0.5f},
        {0, 0, 0, 0, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both fields start at -1, which no case expects, so each case shows that both are
        // written.
        OffsetPair out{-1, -1};
        EXPECT_FLOAT_EQ(CentreOffset(c.ow, c.oh, c.iw, c.ih, c.vertical, &out), c.result);
        EXPECT_FLOAT_EQ(out.x, c.x);
        EXPECT_FLOAT_EQ(out.y, c.y);
    }
    EXPECT_FLOAT_EQ(CentreOffset(300, 200, 48, 57), 126);  // no out record
}
