// What a style number chooses: the button set (masks tested in the order 3, 2, 5, 4, 1), the
// icon frame and the sound.
#include <gtest/gtest.h>

#include "gui/msgbox/MessageBoxStyle.h"

using namespace ks;

// Cases 6, 7, 0x24 and 0x41 show the mask order. Style 6 fails mask 3 but holds mask 2, giving
// results 2, 3, 4. Style 0x24 fails masks 3, 2 and 5 and holds mask 4. Style 0x41 reaches mask 1.
// Unused caption slots stay empty with result 0.
TEST(MessageBoxStyle, TheFirstMaskWhoseBitsAreAllSetChoosesTheButtons)
{
    struct Case {
        std::int32_t style;
        int count;
        std::array<std::string, 3> captions;
        std::array<std::int32_t, 3> results;
    };
    const Case cases[] = {
        {0, 1, {"确定", "", ""}, {0, 0, 0}},
        {1, 2, {"确定", "取消", ""}, {0, 1, 0}},
        {2, 3, {"放弃", "重试", "忽略"}, {2, 3, 4}},
        {3, 3, {"取消", "是", "否"}, {1, 5, 6}},
        {4, 2, {"是", "否", ""}, {5, 6, 0}},
        {5, 2, {"重试", "取消", ""}, {3, 1, 0}},
        {6, 3, {"放弃", "重试", "忽略"}, {2, 3, 4}},  // mask 2 holds before mask 4
        {7, 3, {"取消", "是", "否"}, {1, 5, 6}},
        {0x24, 2, {"是", "否", ""}, {5, 6, 0}},      // an icon value changes nothing
        {0x41, 2, {"确定", "取消", ""}, {0, 1, 0}},
        {0x30, 1, {"确定", "", ""}, {0, 0, 0}},
    };
    // The style is streamed into each failure message so the cases can be told apart.
    for (const Case& c : cases) {
        const ButtonSet set = ButtonSetOf(c.style);
        EXPECT_EQ(set.count, c.count) << c.style;
        EXPECT_EQ(set.captions, c.captions) << c.style;
        EXPECT_EQ(set.results, c.results) << c.style;
    }
}

// The 0x40 bit wins over 0x10 and 0x20, and 0x10 wins over 0x20, so 0x30 gives frame 3 and 0x60
// gives frame 2. Style 0 and button-only styles get frame 0 with the asterisk sound.
TEST(MessageBoxStyle, IconBitsChooseTheFrameAndTheSound)
{
    struct Case {
        std::int32_t style;
        int frame;
        UINT beep;
    };
    const Case cases[] = {
        {0, 0, MB_ICONASTERISK},      {4, 0, MB_ICONASTERISK},
        {0x10, 3, MB_ICONEXCLAMATION}, {0x30, 3, MB_ICONEXCLAMATION},
        {0x20, 1, MB_ICONEXCLAMATION}, {0x24, 1, MB_ICONEXCLAMATION},
        {0x40, 2, MB_ICONASTERISK},   {0x50, 2, MB_ICONASTERISK},  // information is tested first
        {0x60, 2, MB_ICONASTERISK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IconFrameOf(c.style), c.frame) << c.style;
        EXPECT_EQ(BeepOf(c.style), c.beep) << c.style;
    }
}
