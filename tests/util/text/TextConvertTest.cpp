// Conversions between code-page-936 texts and UTF-16, GUID texts and LeftCharacters.
#include "util/text/TextConvert.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <cstring>
#include <string>

using namespace ks;

namespace {

// Lays the UTF-16 units out byte by byte in memory order and adds a two-byte zero, the form
// AnsiToWideBytes returns.
std::vector<std::uint8_t> Utf16Bytes(const std::u16string& s)
{
    std::vector<std::uint8_t> bytes((s.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), s.data(), s.size() * 2);
    return bytes;
}

} // namespace

TEST(TextConvert, RoundTripsThroughUtf16)
{
    // The expectations below hold only with code page 936 as the system's ANSI code page.
    ASSERT_EQ(GetACP(), 936u);
    struct Case {
        std::string text;
        std::u16string wide;
    };
    const Case cases[] = {
        {"设置", u"设置"},
        {"表项索引|列索引", u"表项索引|列索引"},
        {"ＡＢＣ１２３　全角，。", u"ＡＢＣ１２３　全角，。"},
        {"Hello, world 123 ~!@#", u"Hello, world 123 ~!@#"},
        {"中文English混合１２３abc", u"中文English混合１２３abc"},
        {"宋体", u"宋体"},
        {"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both directions are checked against the same UTF-16 bytes, and the text must come back
        // byte for byte.
        const std::vector<std::uint8_t> wide = AnsiToWideBytes(c.text);
        EXPECT_EQ(wide, Utf16Bytes(c.wide));
        EXPECT_EQ(WideToMultiByteText(wide), c.text);
        // The pointer form reads up to the two-byte zero, which AnsiToWideBytes adds even for an
        // empty text.
        EXPECT_EQ(WideToMultiByteText(reinterpret_cast<const wchar_t*>(wide.data())), c.text);
    }
    EXPECT_EQ(AnsiToWideBytes("").size(), 2u);
    // "设置" is c9 e8 d6 c3 in code page 936
    EXPECT_EQ(WideToMultiByteText(Utf16Bytes(u"设置")), std::string("\xc9\xe8\xd6\xc3"));
}

TEST(TextConvert, GuidTextsBothWays)
{
    // The first three fields are stored least significant byte first, and the last eight bytes in
    // text order.
    const std::vector<std::uint8_t> png = GuidFromText("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    const std::vector<std::uint8_t> expected{0xAF, 0x3C, 0x6B, 0xB9, 0x28, 0x07, 0xD3, 0x11,
                                             0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E};
    EXPECT_EQ(png, expected);
    EXPECT_EQ(GuidToText(png), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    for (const char* bad : {"", "not a guid", "{B96B3CAF-0728-11D3-9D7B}"})
        EXPECT_EQ(GuidFromText(bad), std::vector<std::uint8_t>(16, 0)) << bad;
}

TEST(TextConvert, LeftCharactersCountsEveryCharacterAsOne)
{
    struct Case {
        std::string text;
        int n;
        std::string expected;
    };
    // Each double-byte character counts as one, so 30 of the 40 characters end after "p".
    const std::string forty = "中文abc字符de测试fgh混合ij内容klm长度no截取pq正确rstuvwx";   // 40 characters
    // Full-width letters and digits come back half-width and count as one each; an n past the end
    // keeps the whole text and 0 keeps nothing.
    const Case cases[] = {
        {forty, 30, "中文abc字符de测试fgh混合ij内容klm长度no截取p"},
        {forty, 50, forty},
        {"ＡＢＣ１２３　中文", 4, "ABC1"},
        {"ａｂ中", 10, "ab中"},
        {"abc", 0, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LeftCharacters(c.text, c.n), c.expected) << c.text;
}

TEST(TextConvert, LeftAndRightCharactersKeepEveryOtherCharacterAsItWas)
{
    // Chinese punctuation, corner brackets, katakana and full-width currency signs have half-width
    // twins that code page 936 cannot hold: they stay as they are, while full-width letters,
    // digits, signs and the ideographic blank still come back half-width.
    struct Case {
        std::string text;
        int n;
        std::string left, right;
    } cases[] = {
        {"你好。", 1, "你", "。"},
        {"你好。", 3, "你好。", "你好。"},
        {"甲、乙", 2, "甲、", "、乙"},
        {"「声卡」", 2, "「声", "卡」"},
        {"カタカナ", 2, "カタ", "カナ"},
        {"￥１００￡", 5, "￥100￡", "￥100￡"},
        {"ＡＢ！～　中", 6, "AB!~ 中", "AB!~ 中"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeftCharacters(c.text, c.n), c.left) << c.text << " " << c.n;
        // RightCharacters counts from the end and turns full-width forms the same way.
        EXPECT_EQ(RightCharacters(c.text, c.n), c.right) << c.text << " " << c.n;
    }
}
