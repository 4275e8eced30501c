// Web text codecs: URL coding, code pages, charset decoding and escape decoding.
#include "util/text/CodePages.h"
#include "util/text/Unescape.h"
#include "util/text/UrlCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ks;

// Built from iterators, so zero bytes in the view are kept.
std::vector<std::uint8_t> Bytes(std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }
std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The same texts in GBK, UTF-8 and UTF-16LE: Chinese, full-width and ASCII characters.
struct Sample {
    const char* gbk;
    const char* utf8;
    // A std::string with explicit lengths because UTF-16LE text contains zero bytes.
    std::string utf16;
};
const Sample kSamples[] = {
    {"\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87", std::string("\x2D\x4E\x87\x65", 4)},         // 中文
    {"\xA3\xC1\xA3\xA1\xA1\xA1", "\xEF\xBC\xA1\xEF\xBC\x81\xE3\x80\x80", std::string("\x21\xFF\x01\xFF\x00\x30", 6)}, // Ａ！　
    {"Ab1 ~", "Ab1 ~", std::string("A\0b\0" "1\0 \0~\0", 10)},
    {"a\xD6\xD0" "b", "a\xE4\xB8\xAD" "b", std::string("a\0\x2D\x4E" "b\0", 6)},
};

// With true as the second argument, letters, digits, '-' and '.' stay as they are, while '_', '~'
// and '+' are still escaped; without it every byte is escaped, letters included. Non-ASCII text is
// escaped as its GBK bytes unless the third argument is true, which escapes the UTF-8 bytes
// instead.
TEST(UrlCoding, EncodeWithAndWithoutTheKeepSet)
{
    EXPECT_EQ(UrlEncode("a b/c", true), "a%20b%2Fc");
    EXPECT_EQ(UrlEncode("a b/c"), "%61%20%62%2F%63");
    EXPECT_EQ(UrlEncode("-._~+Zz09", true), "-.%5F%7E%2BZz09");
    EXPECT_EQ(UrlEncode("中", true), "%D6%D0");
    EXPECT_EQ(UrlEncode("中", true, true), "%E4%B8%AD");
    EXPECT_EQ(UrlEncode("中"), "%D6%D0");
    EXPECT_EQ(UrlEncode(""), "");
    EXPECT_EQ(UrlEncode(std::string("\0\xFF", 2)), "%00%FF");
}

// '+' stays '+', and an escape that is cut short or not hexadecimal stays literally, while "%00"
// yields a zero byte. With true as the second argument, the escaped bytes are read as UTF-8.
TEST(UrlCoding, DecodeBytesUtf8AndMalformedEscapes)
{
    EXPECT_EQ(UrlDecode("%e4%b8%ad", true), "中");
    EXPECT_EQ(UrlDecode("%D6%D0"), "中");
    EXPECT_EQ(UrlDecode("a+b%20c"), "a+b c");
    EXPECT_EQ(UrlDecode("100%"), "100%");
    EXPECT_EQ(UrlDecode("%4"), "%4");
    EXPECT_EQ(UrlDecode("%zz%41"), "%zzA");
    EXPECT_EQ(UrlDecode("a%00b"), std::string("a\0b", 3));
    for (const char* text : {"a b/c?d=中&e=ｆ", "%", "a%%20"}) {
        EXPECT_EQ(UrlDecode(UrlEncode(text)), text);
        EXPECT_EQ(UrlDecode(UrlEncode(text, true, true), true), text);
    }
}

// GbkToWideBytes appends a two-byte zero unit unless its second argument is true, and
// WideBytesToGbk accepts bytes with or without that unit. WideBytesToText without a code page uses
// the ANSI one, which these checks require to be 936.
TEST(CodePages, GbkUtf8AndUtf16RoundTrip)
{
    for (const Sample& s : kSamples) {
        EXPECT_EQ(GbkToUtf8(s.gbk), s.utf8) << s.gbk;
        EXPECT_EQ(Utf8ToGbk(s.utf8), s.gbk) << s.gbk;
        // The expected wide form is the UTF-16LE bytes plus one terminating zero unit.
        const std::string wide = s.utf16 + std::string("\0\0", 2);
        EXPECT_EQ(Text(GbkToWideBytes(s.gbk)), wide) << s.gbk;
        EXPECT_EQ(Text(GbkToWideBytes(s.gbk, true)), s.utf16) << s.gbk;
        EXPECT_EQ(WideBytesToGbk(Bytes(wide)), s.gbk) << s.gbk;
        EXPECT_EQ(WideBytesToGbk(Bytes(s.utf16)), s.gbk) << s.gbk;
        EXPECT_EQ(Text(TextToWideBytes(s.utf8)), wide) << s.gbk;
        EXPECT_EQ(Text(TextToWideBytes(s.gbk, kCodePageGbk)), wide) << s.gbk;
        EXPECT_EQ(WideBytesToText(Bytes(wide), kCodePageUtf8), s.utf8) << s.gbk;
        EXPECT_EQ(WideBytesToText(Bytes(wide)), s.gbk) << "ANSI code page is 936";
        EXPECT_EQ(DecodeUnicodeBytes(Bytes(s.utf16)), s.gbk) << s.gbk;
    }
}

// GbkToWideBytes("") gives no bytes at all, whereas TextToWideBytes("") still gives the zero unit.
TEST(CodePages, EmptyTextsZeroUnitsAndOddBytes)
{
    EXPECT_TRUE(GbkToWideBytes("").empty());
    EXPECT_EQ(Text(TextToWideBytes("")), std::string("\0\0", 2));
    EXPECT_EQ(WideBytesToGbk({}), "");
    EXPECT_EQ(GbkToUtf8(""), "");
    // A wide byte set ends at its first zero unit; an odd last byte is no unit.
    EXPECT_EQ(WideBytesToGbk(Bytes(std::string("a\0\0\0b\0", 6))), "a");
    EXPECT_EQ(DecodeUnicodeBytes(Bytes(std::string("a\0b", 3))), "a");
    // A byte-order mark is no character of the text.
    EXPECT_EQ(DecodeUnicodeBytes(Bytes(std::string("\xFF\xFE\x2D\x4E", 4))), "中");
}

// Charset names match regardless of case, with surrounding spaces and quotes dropped, and an
// unknown or empty name gives no value. DecodeCharsetBytes returns native GBK text and drops a
// leading byte-order mark; "utf-16be" reads each unit with its bytes swapped relative to "utf-16".
TEST(CodePages, CharsetNamesAndDecoding)
{
    EXPECT_EQ(CodePageOfCharset("UTF-8"), 65001u);
    EXPECT_EQ(CodePageOfCharset(" \"utf8\" "), 65001u);
    EXPECT_EQ(CodePageOfCharset("GB2312"), 936u);
    EXPECT_EQ(CodePageOfCharset("Big5"), 950u);
    EXPECT_EQ(CodePageOfCharset("unicode"), 1200u);
    EXPECT_FALSE(CodePageOfCharset("no-such-charset").has_value());
    EXPECT_FALSE(CodePageOfCharset("").has_value());

    struct Case {
        std::string bytes;
        const char* charset;
        const char* gbk;
    };
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87 ok", "utf-8", "中文 ok"},
        {"\xEF\xBB\xBF\xE4\xB8\xAD", "UTF-8", "中"},
        {"\xD6\xD0\xCE\xC4", "gbk", "中文"},
        {"\xD6\xD0\xCE\xC4", "GB2312", "中文"},
        {"\xA4\xA4\xA4\xE5", "big5", "中文"},
        {std::string("\x2D\x4E\x87\x65", 4), "utf-16", "中文"},
        {std::string("\xFF\xFE\x2D\x4E", 4), "unicode", "中"},
        {std::string("\x4E\x2D\x65\x87", 4), "utf-16be", "中文"},
        {"caf\xE9", "iso-8859-1", "café"},
        {"plain", "us-ascii", "plain"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeCharsetBytes(c.bytes, c.charset);
        ASSERT_TRUE(decoded.has_value()) << c.charset;
        EXPECT_EQ(*decoded, c.gbk) << c.charset;
    }
    // An unknown charset name yields no value instead of guessed text.
    EXPECT_FALSE(DecodeCharsetBytes("abc", "klingon").has_value());
}

TEST(Unescape, DecodesEscapesNativelyAndKeepsEverythingElse)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\\u4e2d", "中"},
        {"\\u4E2D\\u6587", "中文"},
        {"%u4e2d%u6587", "中文"},
        {"a%20b%41", "a bA"},
        {"it's \\u4e2d", "it's 中"},
        {"{$} stays, \xA1\xAF stays", "{$} stays, \xA1\xAF stays"},
        {"line1\r\n\\u4e2d\r\n", "line1\r\n中\r\n"},
        {"\rlead", "\rlead"},
        {"\\u12 and \\uZZZZ and %u4e and %G1 and \\", "\\u12 and \\uZZZZ and %u4e and %G1 and \\"},
        {"中\\u6587", "中文"},
        // The second byte of this character is a backslash; it starts no escape.
        {"\x95\x5Cu4e2d", "\x95\x5Cu4e2d"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UnescapeUnicodeText(c.in), c.out) << c.in;
}

} // namespace
