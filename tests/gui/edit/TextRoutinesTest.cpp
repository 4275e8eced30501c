// The plain text routines of the edit box: the last characters of a text, and a text taken apart
// at its CR LF breaks.
#include <gtest/gtest.h>

#include <string>

#include "gui/edit/LineBreakText.h"
#include "util/text/TextConvert.h"

using namespace ks;

TEST(TextRoutines, RightCharactersCountsEveryCharacterAsOne)
{
    struct Case {
        std::string text;
        int n;
        std::string expected;
    } cases[] = {
        {"abcdef", 3, "def"},
        {"ab中文", 3, "b中文"},             // a double-byte character is one, never split
        {"中文ab", 3, "文ab"},
        {"中文ab", 30, "中文ab"},           // more than there are: the whole text
        {"ＡＢ１２中", 3, "12中"},     // full-width letters and digits come back half-width
        {"a\r\nb", 2, "\nb"},               // a control character is one as well
        {"abc", 0, ""},
        {"abc", -2, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RightCharacters(c.text, c.n), c.expected) << c.text << " " << c.n;
    // with LeftCharacters it splits a text anywhere
    const std::string mixed = "中文abc字符de";
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(LeftCharacters(mixed, n) + RightCharacters(mixed, 9 - n), mixed) << n;
}

TEST(TextRoutines, TextsSplitAtLineBreaksWithoutAPartAfterAClosingBreak)
{
    struct Case {
        std::string text;
        int breaks;
        std::string lastLine;
    } cases[] = {
        {"ab", 0, "ab"},
        {"a\r\nb", 1, "b"},
        {"a\r\n", 0, "a"},                 // a break at the very end starts no part
        {"a\r\nb\r\n", 1, "b"},
        {"a\r\n\r\nb", 2, "b"},            // an empty part between adjacent breaks counts
        {"a\r\n\r\n", 1, ""},
        {"\r\nb", 1, "b"},                 // and one before a leading break
        {"\r\n", 0, ""},
        {"", 0, ""},
        {"a\rb\nc", 0, "a\rb\nc"},         // a lone CR or LF is no break
        {"第一\r\n第二段", 1, "第二段"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountLineBreaks(c.text), c.breaks) << c.text;
        EXPECT_EQ(LastLineOfText(c.text), c.lastLine) << c.text;
    }
}
