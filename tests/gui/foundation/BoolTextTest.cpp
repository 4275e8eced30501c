/*
 * Checks that ParseBoolText returns 1 for exactly 真 and 1, and 0 for every other text listed, near
 * misses included.
 */
#include "gui/foundation/BoolText.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(BoolText, OnlyTheTwoTrueTextsAreTrue)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"真", 1}, {"1", 1}, {"假", 0}, {"0", 0}, {"", 0}, {"true", 0}, {"11", 0}, {"真 ", 0}};
    for (const auto& c : cases) EXPECT_EQ(ParseBoolText(c.text), c.value) << c.text;
}
