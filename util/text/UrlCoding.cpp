/*
 * Percent-encodes and decodes byte strings; with utf8, UrlEncode converts code page 936 to UTF-8
 * before escaping, and UrlDecode converts back after unescaping.
 */
#include "util/text/UrlCoding.h"

#include "util/text/CodePages.h"

namespace ks {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsUnreserved(unsigned char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string UrlEncode(std::string_view text, bool keepUnreserved, bool utf8)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = utf8 ? GbkToUtf8(text) : std::string(text);
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keepUnreserved && IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high nibble comes first, then the low one: byte 228 gives 228>>4 = 14 ('E') and
            // 228&15 = 4, so "%E4".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text, bool utf8)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' is an escape only when two more characters follow it, so a "%4" at the end is
        // copied unchanged.
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const int high = escape ? HexValue(text[i + 1]) : -1;
        // low is looked up only when high is valid, so low >= 0 means both digits are valid: "%4a"
        // gives 4*16+10 = 74.
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return utf8 ? Utf8ToGbk(out) : out;
}

} // namespace ks
