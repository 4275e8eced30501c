#include "util/text/Unescape.h"

#include "util/text/CodePages.h"
#include "util/text/GbkText.h"
#include "util/WideText.h"

namespace ks {

namespace {

int HexDigits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at > text.size() || text.size() - at < count) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

std::string UnescapeUnicodeText(std::string_view text)
{
    // Escaped units are gathered so that a surrogate pair written as two escapes converts as one
    // character; the bytes between escapes are copied unchanged.
    std::string out;
    std::wstring units;
    auto flush = [&] {
        out += WideToCodePage(units, kCodePageGbk);
        units.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const bool unitEscape = (text[i] == '\\' || text[i] == '%') && i + 1 < text.size() && text[i + 1] == 'u';
        if (unitEscape) {
            const int value = HexDigits(text, i + 2, 4);
            if (value >= 0) {
                units += static_cast<wchar_t>(value);
                i += 6;
                continue;
            }
        } else if (text[i] == '%') {
            // Two digits give one unit of that value: "%41%42" collects 0x41 and 0x42 and becomes
            // "AB".
            const int value = HexDigits(text, i + 1, 2);
            if (value >= 0) {
                units += static_cast<wchar_t>(value);
                i += 3;
                continue;
            }
        }
        flush();
        // Stepping over whole characters keeps the trail byte of a double-byte character from
        // being read as the start of an escape, and the pending units are flushed first so the
        // output keeps the input's order.
        const std::size_t length = GbkCharLength(text, i);
        out.append(text.substr(i, length));
        i += length;
    }
    flush();
    return out;
}

} // namespace ks
