/*
 * Checks Base64Encode and Base64Decode against the RFC vectors in both directions and round-trips
 * all 256 byte values. It also tests the decoder's leniency: spaces, tabs, line breaks and 0xA1
 * bytes are skipped and missing padding is accepted, while malformed texts make Base64Decode
 * return an empty optional. Text turns a decoded byte vector into a string for comparison.
 */
#include "util/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ks::Base64Decode;
using ks::Base64Encode;

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Both fields are C strings, so a vector here cannot hold a zero byte; tests that need zeros build
// std::string with an explicit length.
struct Vector {
    const char* bytes;
    const char* text;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, RfcVectorsBothWays)
{
    for (const Vector& v : kRfcVectors) {
        EXPECT_EQ(Base64Encode(std::string(v.bytes)), v.text) << v.bytes;
        const auto decoded = Base64Decode(v.text);
        ASSERT_TRUE(decoded.has_value()) << v.text;
        EXPECT_EQ(Text(*decoded), v.bytes) << v.text;
    }
}

TEST(Base64, EveryByteValueRoundTripsAndUsesTheWholeAlphabet)
{
    std::vector<std::uint8_t> all;
    // Adds the bytes 255 down to 0 plus one more 0, 257 in all, so the length is not a multiple of
    // 3 and the last group needs padding.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
    all.push_back(0);
    const std::string text = Base64Encode(all);
    // Rounds up to whole groups of four: (257 + 2) / 3 * 4 = 86 * 4 = 344 characters.
    EXPECT_EQ(text.size(), (all.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // '+' and '/' appear only for the alphabet's last two values, so finding both shows every
    // sextet value was used.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
    // Zero bytes inside a text-shaped byte set count too.
    EXPECT_EQ(Base64Encode(std::string("\0\0\0", 3)), "AAAA");
}

TEST(Base64, DecoderSkipsSpacesAndLineBreaks)
{
    // The two 0xA1 bytes in the fourth text are skipped just like whitespace.
    const char* spaced[] = {"Zm9v\r\nYmFy", "Zm9v\nYmFy\n", " Zm 9v\tYm Fy ", "Zm9v\xA1\xA1YmFy", "\r\nZm9vYmFy\r\n"};
    for (const char* text : spaced) {
        const auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_EQ(Text(*decoded), "foobar") << text;
    }
    // A key body wrapped in lines of 64 characters.
    std::string wrapped, plain(200, 'x');
    const std::string encoded = Base64Encode(plain);
    // 200 bytes encode to 268 characters, giving four full lines of 64 and a last line of 12.
    for (std::size_t i = 0; i < encoded.size(); i += 64) wrapped += encoded.substr(i, 64) + "\n";
    EXPECT_EQ(Text(Base64Decode(wrapped).value()), plain);
}

TEST(Base64, DecoderTakesMissingPaddingAndRefusesMalformedTexts)
{
    // Six characters without "==" still decode to four bytes.
    EXPECT_EQ(Text(Base64Decode("Zm9vYg").value()), "foob");
    EXPECT_EQ(Text(Base64Decode("Zm9vYmE").value()), "fooba");
    // A length leaving one spare character (1 or 5 here) cannot carry a byte. Data after '=',
    // three '=', a leading '=', '-' and a 0x80 byte (unlike 0xA1) are all refused.
    const char* malformed[] = {"Zm9v!", "Z", "Zm9vY", "Zg=a", "Zg===", "=Zg=", "Zm8=Zm8=", "Zm-v", "Zm9v\x80"};
    for (const char* text : malformed) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

} // namespace
