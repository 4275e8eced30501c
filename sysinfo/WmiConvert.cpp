/*
 * Turns code page 936 value texts into numbers and OLE dates, and quotes texts for WQL. The number
 * parsers fold full-width characters first, then scan white space, sign and digits by hand:
 * ParseWrapped serves the integer parsers, and ParseDouble passes only the scanned prefix to
 * strtod. TextToDateTime gathers up to six numbers, checks them and counts days from 1899-12-30
 * through DaysFromCivil. No state is shared between calls.
 */
#include "sysinfo/WmiConvert.h"

#include "util/text/GbkText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ks {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Position of the first character after leading white space.
size_t SkipSpace(const std::string& s, size_t i = 0)
{
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

// Decimal digits after an optional sign, accumulated modulo 2^64.
std::uint64_t ParseWrapped(const std::string& text)
{
    std::string s = FoldFullWidth(text);
    size_t i = SkipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::uint64_t value = 0;
    // Unsigned arithmetic wraps, so only the value modulo 2^64 survives: "18446744073709551617"
    // gives 1. Scanning stops at the first non-digit, so "12ab" gives 12.
    for (; i < s.size() && IsDigit(s[i]); ++i) value = value * 10u + static_cast<unsigned>(s[i] - '0');
    return negative ? (~value + 1u) : value;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must lie in 1..12 to index the table; in TextToDateTime the month tests come before this
    // call in the same || chain, which keeps 0 or 13 from reaching here.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0000-03-01 of the proleptic Gregorian calendar.
long DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Counts the day of the year from March 1: March 1 gives (153*0 + 2)/5 = 0, and January 1 (m
    // 1) gives (153*10 + 2)/5 = 306.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

bool IsSeparator(char c) { return c == ' ' || c == '-' || c == '/' || c == ':' || c == 'T' || c == '.'; }

} // namespace

std::string FoldFullWidth(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && i + 1 < text.size()) {
            const auto t = static_cast<unsigned char>(text[i + 1]);
            // Full-width A3 A1..A3 FE maps to 0x21..0x7E by subtracting 0x80 from the second byte,
            // so A3 B1 becomes 0x31, the digit 1.
            if (c == 0xA3 && t >= 0xA1 && t <= 0xFE) { // full-width ASCII
                out += static_cast<char>(t - 0x80);
            } else if (c == 0xA1 && t == 0xA1) { // full-width space
                out += ' ';
            } else {
                out += text[i];
                out += text[i + 1];
            }
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TrimBlanks(const std::string& text)
{
    return TrimSpaces(text);
}

std::vector<std::string> SplitText(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start);
        if (p == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    return parts;
}

std::int32_t ParseInt32(const std::string& text)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ParseWrapped(text)));
}

std::int64_t ParseInt64(const std::string& text)
{
    return static_cast<std::int64_t>(ParseWrapped(text));
}

double ParseDouble(const std::string& text)
{
    std::string s = FoldFullWidth(text);
    size_t i = SkipSpace(s);
    const size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    // Only the scanned prefix reaches strtod, so "0x10" gives 0 and "inf" gives 0.0 at the digit
    // check, although strtod alone would accept both forms.
    return std::strtod(s.substr(start, i - start).c_str(), nullptr);
}

std::int64_t ParseInt64ViaDouble(const std::string& text)
{
    const double d = std::trunc(ParseDouble(text));
    // A huge exponent such as "1e400" makes strtod return infinity, which fails this test and
    // gives 0. The value 2^63 is excluded because casting it would be undefined.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return 0;
    return static_cast<std::int64_t>(d);
}

std::int32_t ParseInt32ViaDouble(const std::string& text)
{
    const double d = std::trunc(ParseDouble(text));
    // Values from 2^31 to 2^32 - 1 pass through the unsigned cast, so 3000000000 becomes
    // -1294967296.
    if (d >= 4294967296.0) return INT32_MAX;
    if (d < -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(d)));
}

double TextToDateTime(const std::string& text)
{
    // year up to four digits, then five parts of up to two digits each
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    size_t i = SkipSpace(text);
    size_t end = text.size();
    while (end > i && IsSpace(text[end - 1])) --end;
    while (i < end) {
        if (IsDigit(text[i])) {
            if (count == 6) return kEmptyDate;
            // The year takes up to four digits and every later part up to two, so eight digits in
            // a row split 4 + 2 + 2 with no separator needed.
            const size_t width = count == 0 ? 4 : 2;
            int value = 0;
            size_t n = 0;
            for (; n < width && i < end && IsDigit(text[i]); ++n, ++i) value = value * 10 + (text[i] - '0');
            parts[count++] = value;
        } else if (IsSeparator(text[i]) && count > 0) {
            ++i;
        } else {
            return kEmptyDate;
        }
    }
    if (count < 3) return kEmptyDate;
    const int y = parts[0], mo = parts[1], d = parts[2], h = parts[3], mi = parts[4], s = parts[5];
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return kEmptyDate;
    // Counts days from the OLE epoch: 1899-12-31 gives 1 and 1900-01-01 gives 2.
    const double days = static_cast<double>(DaysFromCivil(y, mo, d) - DaysFromCivil(1899, 12, 30));
    const double fraction = (h * 3600 + mi * 60 + s) / 86400.0;
    // Before the epoch, the time of day is a positive fraction of a negative day number, so 06:00
    // on day -1 is -1.25, not -0.75.
    return days >= 0 ? days + fraction : days - fraction;
}

double WmiDateTime(const std::string& valueText, double current)
{
    if (TrimBlanks(valueText).empty()) return current;
    const std::vector<std::string> parts = SplitText(valueText, '.');
    // Cutting the DMTF form yyyymmddHHMMSS.mmmmmmsUUU at its point leaves fourteen digits that
    // split 4+2+2+2+2+2; the microseconds and UTC offset are dropped.
    return TextToDateTime(parts.empty() ? std::string() : parts.front());
}

double WmiWholeDateTime(const std::string& valueText)
{
    // Nothing is cut, so a full DMTF text gives kEmptyDate: after the six parts the point acts as
    // a separator, and the next digit would be a seventh number.
    return TextToDateTime(valueText);
}

std::string WqlQuote(const std::string& text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The second byte of a double-byte character can equal the backslash code, so it is copied
        // without the escaping below.
        if (static_cast<unsigned char>(c) >= 0x81 && i + 1 < text.size()) { // double-byte character
            out += c;
            out += text[++i];
            continue;
        }
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace ks
