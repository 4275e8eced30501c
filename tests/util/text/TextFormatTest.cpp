// Date-time formatting, multi-pair replacement and line-break trimming.
#include "util/text/DateTimeText.h"
#include "util/text/TextReplace.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <limits>
#include <string>

namespace {

using namespace ks;

// Turns the calendar parts into the double date value of OLE automation that FormatDateTime takes.
double DateTime(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s)
{
    SYSTEMTIME st{y, mo, 0, d, h, mi, s, 0};
    double value = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&st, &value));
    return value;
}

TEST(FormatDateTime, DateAndTimePartsByTheirFormats)
{
    const double value = DateTime(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* date;
        const char* time;
        bool hours24;
        const char* text;
    };
    // The date part and the time part are joined with nothing between, so a separator must sit in
    // a format, as the trailing blank of "yyyy-MM-dd " does; "hh" gives 12-hour time unless the
    // last argument asks for 24 hours.
    const Case cases[] = {
        {"yyyy-MM-dd ", "HH:mm:ss", false, "2024-03-05 14:07:09"},
        {"yyyy年M月d日", "", false, "2024年3月5日"},
        {"", "HH:mm", false, "14:07"},
        {"yyyy/MM/dd", "hh:mm", false, "2024/03/0502:07"},
        {"", "hh:mm", true, "14:07"},
        {"yy", "", false, ""},
        {"yy", "ss", false, ""},
        {"", "", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(value, c.date, c.time, c.hours24), c.text) << c.date << c.time;
    // 0.0 is midnight of the OLE automation base date.
    EXPECT_EQ(FormatDateTime(0.0, "yyyy-MM-dd ", "HH:mm:ss"), "1899-12-30 00:00:00");
}

TEST(FormatDateTime, LongPartsAndInvalidValues)
{
    const std::string filler(80, 'x');
    // A quoted run of 80 characters is copied whole; values outside the date range, NaNs and
    // infinities below give an empty text.
    const std::string format = "yyyy'" + filler + "'MM";
    EXPECT_EQ(FormatDateTime(DateTime(2024, 3, 5, 0, 0, 0), format, ""), "2024" + filler + "03");
    for (double invalid : {1e12, -1e12, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(FormatDateTime(invalid, "yyyy-MM-dd ", "HH:mm:ss"), "") << invalid;
}

TEST(ReplaceMany, PairsCountStartAndCase)
{
    EXPECT_EQ(ReplaceMany("a-b-a", {{"a", "x"}}, true), "x-b-x");
    // Pairs apply one after another to the result of the previous one: "ab" becomes "bb", then
    // "cc".
    EXPECT_EQ(ReplaceMany("ab", {{"a", "b"}, {"b", "c"}}, true), "cc");
    EXPECT_EQ(ReplaceMany("Aa", {{"a", "x"}}, false), "xx");
    EXPECT_EQ(ReplaceMany("Aa", {{"a", "x"}}, true), "Ax");
    // The fourth argument limits the count of replacements and the fifth sets where replacing
    // starts, counted from 1; a start of 0 acts as 1.
    EXPECT_EQ(ReplaceMany("aaaa", {{"a", "x"}}, true, 2), "xxaa");
    EXPECT_EQ(ReplaceMany("aaaa", {{"a", "x"}}, true, -1, 3), "aaxx");
    EXPECT_EQ(ReplaceMany("aaaa", {{"a", "x"}}, true, 1, 0), "xaaa");
    // A pair with an empty search text is skipped.
    EXPECT_EQ(ReplaceMany("abc", {{"", "x"}, {"b", ""}}, true), "ac");
    EXPECT_EQ(ReplaceMany("中文中", {{"中", "汉"}}, true), "汉文汉");
    // The second byte of "\xB0\x41" is no "A".
    EXPECT_EQ(ReplaceMany("\xB0\x41" "A", {{"a", "x"}}, false), "\xB0\x41x");
    // A replacement that holds its search text is not replaced again.
    EXPECT_EQ(ReplaceMany("a", {{"a", "aa"}}, true), "aa");
}

TEST(TrimLineBreaks, RemovesEmptyLinesAndOuterBreaks)
{
    struct Case {
        const char* in;
        const char* variable;
        const char* out;
    };
    // The argument itself loses only the \r\n pairs at both ends, while the returned text also
    // drops lone breaks at the ends and empty lines.
    const Case cases[] = {
        {"\r\na\r\n\r\nb\r\n", "a\r\n\r\nb", "a\r\nb"},
        {"\ra\r\n\r\nb\n", "\ra\r\n\r\nb\n", "a\r\nb"},
        {"中\r\n\r\n\r\n文", "中\r\n\r\n\r\n文", "中\r\n文"},
        {"one line", "one line", "one line"},
        {"\r\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(TrimLineBreaks(text), c.out) << c.in;
        EXPECT_EQ(text, c.variable);
    }
}

} // namespace
