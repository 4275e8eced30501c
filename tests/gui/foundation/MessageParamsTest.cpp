/*
 * Checks the word-splitting helpers used on message parameters, the signed mouse coordinates taken
 * from an LPARAM, and two small construction helpers.
 */
#include "gui/foundation/MessageParams.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "gui/draw/RectF32.h"
#include "gui/foundation/MemoryAccess.h"

using namespace ks;

TEST(MessageParams, WordHelpersAndMousePositions)
{
    struct Case {
        std::uint32_t value;
        std::int32_t low, high, x, y;
    };
    // LowWord stays unsigned while HighWord, LParamX and LParamY sign-extend: 0xFFF6FFEC gives low
    // 0xFFEC, high -10, x -20, y -10.
    for (const Case& c : {Case{0xFFFF0000u, 0, -1, 0, -1}, Case{0x0000FFFFu, 0xFFFF, 0, -1, 0},
                          Case{0x00140028u, 0x28, 0x14, 40, 20}, Case{0xFFF6FFECu, 0xFFEC, -10, -20, -10},
                          Case{0x7FFF8000u, 0x8000, 0x7FFF, -32768, 32767}}) {
        EXPECT_EQ(LowWord(c.value), c.low) << std::hex << c.value;
        EXPECT_EQ(HighWord(c.value), c.high) << std::hex << c.value;
        // The value goes through int32 first, so its top bit sign-extends when LPARAM is wider.
        const LPARAM lParam = static_cast<LPARAM>(static_cast<std::int32_t>(c.value));
        EXPECT_EQ(LParamX(lParam), c.x) << std::hex << c.value;
        EXPECT_EQ(LParamY(lParam), c.y) << std::hex << c.value;
    }
    EXPECT_EQ(AddressOf(1234), 1234);
    const RectF32 r = MakeRectF(1.5f, 2, 3, 4.25f);
    EXPECT_EQ(r.x, 1.5f);
    EXPECT_EQ(r.height, 4.25f);
}
