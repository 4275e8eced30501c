/*
 * Encodes bytes three at a time into four alphabet characters, padding with "=". Decoding gathers
 * 6-bit digit values, checks padding and length, then emits each full 8 bits.
 */
#include "util/text/Base64.h"

namespace ks {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = left > 1 ? bytes[i + 1] : 0;
        const std::uint32_t b2 = left > 2 ? bytes[i + 2] : 0;
        // Example: the single byte "M" (77) gives 77>>2 = 19, "T", and (77&3)<<4 = 16, "Q", then
        // two "=", so "TQ==".
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += left > 2 ? kAlphabet[b2 & 63] : '=';
    }
    return out;
}

std::string Base64Encode(std::string_view bytes)
{
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text)
{
    std::vector<int> digits;
    digits.reserve(text.size());
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // A pair of 0xA1 bytes is one full-width space and is skipped as a whole.
        if (c == '\xA1' && i + 1 < text.size() && text[i + 1] == '\xA1') {
            ++i;
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = DigitValue(c);
        // A digit after any "=" makes the text invalid, so padding can only end it.
        if (value < 0 || padding) return std::nullopt;
        digits.push_back(value);
    }
    const std::size_t rest = digits.size() % 4;
    // A remainder of one digit holds only six bits, not a whole byte. Any padding given must fill
    // the last group to four characters, as two "=" after "QQ" do.
    if (rest == 1 || padding > 2 || (padding && (rest + padding) % 4 != 0)) return std::nullopt;

    std::vector<std::uint8_t> out;
    out.reserve(digits.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (int d : digits) {
        bits = (bits << 6) | static_cast<std::uint32_t>(d);
        count += 6;
        // Once eight bits are gathered, the top eight are emitted and the rest kept. For "QQ" (16,
        // 16) the twelve bits 1040 give 1040>>4 = 65, the byte "A", and the four leftover zero
        // bits are dropped.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
            bits &= (1u << count) - 1;
        }
    }
    return out;
}

} // namespace ks
