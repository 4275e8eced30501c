/*
 * Turns an OLE automation date into text: the value becomes a SYSTEMTIME, and the date part and
 * the time part are each formatted by the system and joined with nothing between them.
 */
#include "util/text/DateTimeText.h"

#include <windows.h>
#include <oleauto.h>

#include <cmath>

namespace ks {

namespace {

// One part through GetDateFormatA or GetTimeFormatA, however long the formatted text is.
template <typename Formatter>
std::string FormatPart(Formatter format, std::string_view pattern)
{
    if (pattern.size() < 3) return std::string();
    const std::string zeroTerminated(pattern);
    // The first call passes no buffer and only asks for the length, terminating zero included.
    const int size = format(zeroTerminated.c_str(), nullptr, 0);
    if (size <= 0) return std::string();
    std::string out(static_cast<std::size_t>(size), '\0');
    const int done = format(zeroTerminated.c_str(), out.data(), size);
    // A length of 11 holds 10 characters and the zero, which is cut off; a failed second call
    // gives an empty part.
    out.resize(done > 0 ? static_cast<std::size_t>(done - 1) : 0);
    return out;
}

} // namespace

std::string FormatDateTime(double value, std::string_view dateFormat, std::string_view timeFormat, bool hours24)
{
    // the system's conversion takes NaN for 1899-12-30 00:00:00
    if (!std::isfinite(value)) return std::string();
    SYSTEMTIME st{};
    if (VariantTimeToSystemTime(value, &st) != 1) return std::string();
    const DWORD timeFlags = hours24 ? TIME_FORCE24HOURFORMAT : 0;
    return FormatPart([&](const char* f, char* buf, int n) { return GetDateFormatA(0, 0, &st, f, buf, n); },
                      dateFormat) +
           FormatPart([&](const char* f, char* buf, int n) { return GetTimeFormatA(0, timeFlags, &st, f, buf, n); },
                      timeFormat);
}

} // namespace ks
