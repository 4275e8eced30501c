// Searching, replacing and splitting code-page-936 texts: matches start only on character
// boundaries, also where a search resumes behind an earlier match, and long texts with many
// matches are handled in one pass.
#include "util/text/GbkText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ks;

// Splitting and replacing by searching each occurrence from the start of the text with FindInText.
std::vector<std::string> SplitBySearch(const std::string& text, const std::string& sep)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t at; (at = FindInText(text, sep, start)) != kNoPosition; start = at + sep.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string ReplaceBySearch(const std::string& text, const std::string& what, const std::string& with, bool ignoreCase)
{
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at; (at = FindInText(text, what, copied, ignoreCase)) != kNoPosition; copied = at + what.size())
        out += text.substr(copied, at - copied) + with;
    return out + text.substr(copied);
}

TEST(GbkText, SplitAndReplaceMatchOnlyWholeCharacters)
{
    struct Case {
        const char* name;
        std::string text, sep;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"plain", "a,b,,c", ",", {"a", "b", "", "c"}},
        {"second byte is no separator", "\xB0,x,\xB0,", ",", {"\xB0,x", "\xB0,"}},
        {"separator of two characters", "中文,中文", "文,", {"中", "中文"}},
        // after the match "\xB0" at 0 the search goes on at byte 1, the second byte of \xB0\xB0
        {"separator ending in a lead byte", "\xB0\xB0" "A\xB0", "\xB0", {"", "\xB0" "A", ""}},
        {"separator at both ends", ",a,", ",", {"", "a", ""}},
        {"no separator", "中文", ",", {"中文"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitAt(c.text, c.sep), c.parts) << c.name;
        EXPECT_EQ(JoinTexts(SplitAt(c.text, c.sep), c.sep), c.text) << c.name;
    }
    EXPECT_EQ(ReplaceAll("\xB0,x,\xB0,", ",", ";"), "\xB0,x;\xB0,");
    EXPECT_EQ(ReplaceAll("\xB0\x41" "Aa\xB0\x61", "a", "-", true), "\xB0\x41--\xB0\x61");
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "b", false, 1), "aba");
}

TEST(GbkText, ResumedSearchesFindWhatSearchesFromTheStartFind)
{
    // Random texts of ASCII letters, commas and lead bytes, against splitting and replacing by
    // searches that each walk the text from its first byte.
    const char alphabet[] = {'a', 'A', ',', '\xB0', '\x81', '\xA1', 'b'};
    std::uint32_t seed = 2024;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text, sep;
        for (std::uint32_t i = next(30); i > 0; --i) text += alphabet[next(sizeof alphabet)];
        for (std::uint32_t i = 1 + next(3); i > 0; --i) sep += alphabet[next(sizeof alphabet)];
        EXPECT_EQ(SplitAt(text, sep), SplitBySearch(text, sep)) << text << " / " << sep;
        EXPECT_EQ(ReplaceAll(text, sep, "#"), ReplaceBySearch(text, sep, "#", false)) << text << " / " << sep;
        EXPECT_EQ(ReplaceAll(text, sep, "", true), ReplaceBySearch(text, sep, "", true)) << text << " / " << sep;
    }
}

TEST(GbkText, LongTextWithManySeparatorsIsSplitAndReplacedInOnePass)
{
    // 1 MB of six-byte units, each with one separator and one comma inside a character: a search
    // that walked from the first byte for every separator would take hours here.
    const std::string unit = "ab\xB0,c,";
    std::string text;
    const std::size_t units = (1u << 20) / unit.size();
    text.reserve(units * unit.size());
    for (std::size_t i = 0; i < units; ++i) text += unit;

    const std::vector<std::string> parts = SplitAt(text, ",");
    ASSERT_EQ(parts.size(), units + 1);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < units; ++i) wrong += parts[i] != "ab\xB0,c";
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(parts.back(), "");

    const std::string replaced = ReplaceAll(text, ",", ";");
    ASSERT_EQ(replaced.size(), text.size());
    wrong = 0;
    for (std::size_t i = 0; i < units; ++i) wrong += replaced.compare(i * unit.size(), unit.size(), "ab\xB0,c;") != 0;
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(ReplaceAll(text, ",", ";", false, 0, 3).substr(0, 3 * unit.size() + 1), "ab\xB0,c;ab\xB0,c;ab\xB0,c;a");
}

} // namespace
