/*
 * Checks the conversions that turn a property's VARIANT into record fields. VariantToText is
 * tested on its own, then each WmiFieldTable kind is driven through Store, which builds the same
 * WmiProperty a query walk would build and hands it to WmiStoreField. Value owns the VARIANT of
 * each table case. AllKinds carries one member per field kind, so the property name chosen in a
 * case selects the conversion under test. Further tests cover the letter-case-insensitive name
 * matching and WqlQuote escaping.
 */
#include "util/com/Automation.h"
#include "sysinfo/WmiConvert.h"
#include "sysinfo/WmiFields.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace ks;

namespace {

// A VARIANT that owns its value, for table cases.
struct Value {
    // The copy constructor deep-copies with VariantCopy, so a table row built from a temporary
    // Value owns its own BSTR or SAFEARRAY, and each destructor clears only its own.
    VARIANT v;
    Value() { VariantInit(&v); }
    Value(const Value& o) { VariantInit(&v); VariantCopy(&v, const_cast<VARIANT*>(&o.v)); }
    ~Value() { VariantClear(&v); }
};

Value Text(const std::string& s)
{
    Value x;
    V_VT(&x.v) = VT_BSTR;
    // The text is widened with AnsiToWide, so the byte strings in the cases reach VariantToText as
    // the BSTR a WMI service would return.
    V_BSTR(&x.v) = SysAllocString(AnsiToWide(s).c_str());
    return x;
}
Value I4(LONG n) { Value x; V_VT(&x.v) = VT_I4; V_I4(&x.v) = n; return x; }
Value UI4(ULONG n) { Value x; V_VT(&x.v) = VT_UI4; V_UI4(&x.v) = n; return x; }
Value R8(double d) { Value x; V_VT(&x.v) = VT_R8; V_R8(&x.v) = d; return x; }
Value Bool(bool b) { Value x; V_VT(&x.v) = VT_BOOL; V_BOOL(&x.v) = b ? VARIANT_TRUE : VARIANT_FALSE; return x; }
Value Null() { Value x; V_VT(&x.v) = VT_NULL; return x; }
Value Empty() { return Value(); }
Value Array(std::vector<LONG> items)
{
    Value x;
    // A zero-based VT_I4 vector: {1, 2, 3} fills indices 0 to 2. SafeArrayPutElement copies each
    // element into the array, which the Value then owns.
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(items.size()));
    for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) SafeArrayPutElement(sa, &i, &items[static_cast<size_t>(i)]);
    V_VT(&x.v) = VT_ARRAY | VT_I4;
    V_ARRAY(&x.v) = sa;
    return x;
}

// Expected dates are made by the same platform conversion the code under test uses; the
// day-of-week slot is left 0.
double OleDate(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0)
{
    SYSTEMTIME st{y, mo, 0, d, h, mi, s, 0};
    double out = 0;
    SystemTimeToVariantTime(&st, &out);
    return out;
}

struct AllKinds {
    std::string text, trimmed;
    std::int32_t i32 = 0, i32ViaDouble = 0, i32ViaInt64 = 0;
    std::int64_t i64 = 0, i64ViaDouble = 0;
    double dbl = 0;
    std::int32_t boolean = 0, status = 0;
    double date = 0, whole = 0;
};

// Built once, on first use. The names here are the property names that Store matches, in any
// letter case.
const WmiFieldTable<AllKinds>& Fields()
{
    using R = AllKinds;
    static const WmiFieldTable<R> fields = {
        WmiText("Text", &R::text),
        WmiTrimmedText("Trimmed", &R::trimmed),
        WmiInt32("I32", &R::i32),
        WmiInt32ViaDouble("I32ViaDouble", &R::i32ViaDouble),
        WmiInt32ViaInt64("I32ViaInt64", &R::i32ViaInt64),
        WmiInt64("I64", &R::i64),
        WmiInt64ViaDouble("I64ViaDouble", &R::i64ViaDouble),
        WmiDouble("Double", &R::dbl),
        WmiBool("Bool", &R::boolean),
        WmiStatusBool("Status", &R::status),
        WmiDate("Date", &R::date),
        WmiWholeDate("Whole", &R::whole),
    };
    return fields;
}

// Stores one value as the query walk does: its text made by VariantToText, the VARIANT alongside.
bool Store(AllKinds& r, const char* name, const Value& value)
{
    // The text comes from VariantToText, as in a query walk. The result is WmiStoreField's, which
    // is false when no field name matches.
    WmiProperty p{name, VariantToText(value.v), &value.v};
    return WmiStoreField(Fields(), r, p);
}

} // namespace

TEST(WmiConvert, ValuesAsText)
{
    // Bool(true) is expected as "-1" because VARIANT_TRUE is -1. Null, empty and array values all
    // give "".
    struct Case { Value value; std::string expected; } cases[] = {
        {Text("abc"), "abc"},
        {Text("中文名称"), "中文名称"},
        {I4(-42), "-42"},
        {UI4(4294967295u), "4294967295"},
        {R8(7.5), "7.5"},
        {Bool(true), "-1"},
        {Bool(false), "0"},
        {Null(), ""},
        {Empty(), ""},
        {Array({1, 2, 3}), ""},
        {Text(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantToText(c.value.v), c.expected) << c.expected;
}

TEST(WmiConvert, TextKinds)
{
    struct Case { const char* name; Value value; std::string AllKinds::*field; std::string expected; } cases[] = {
        {"Text", Text(" keep blanks "), &AllKinds::text, " keep blanks "},
        {"Text", I4(12), &AllKinds::text, "12"},
        {"Text", Null(), &AllKinds::text, ""},
        {"Text", Array({1}), &AllKinds::text, ""},
        {"Trimmed", Text("  a b  "), &AllKinds::trimmed, "a b"},
        {"Trimmed", Text("\xA1\xA1" "内存 \xA1\xA1"), &AllKinds::trimmed, "内存"},
        {"Trimmed", Text("   "), &AllKinds::trimmed, ""},
        {"Trimmed", Null(), &AllKinds::trimmed, ""},
    };
    for (const auto& c : cases) {
        AllKinds r;
        // Both text fields start as "old", so an expected "" proves the field was overwritten
        // rather than skipped.
        r.text = r.trimmed = "old";
        ASSERT_TRUE(Store(r, c.name, c.value));
        EXPECT_EQ(r.*c.field, c.expected) << c.name << " " << c.expected;
    }
}

TEST(WmiConvert, NumberKinds)
{
    // I32 reads leading digits after blanks and a sign, e.g. "  -17abc" gives -17 and "12.9" gives
    // 12. Values past INT_MAX wrap as 32 bits: "4294967295" gives -1 and "2147483648" gives
    // INT_MIN.
    struct Case { const char* name; Value value; std::int64_t expected; } cases[] = {
        {"I32", Text("42"), 42},
        {"I32", Text("  -17abc"), -17},
        {"I32", Text("+8"), 8},
        {"I32", Text("12.9"), 12},
        {"I32", Text("abc"), 0},
        {"I32", Null(), 0},
        {"I32", Text("4294967295"), -1},
        {"I32", Text("2147483648"), INT_MIN},
        {"I32", Text("\xA3\xB3\xA3\xB2"), 32}, // full-width digits
        {"I32", UI4(4000000000u), static_cast<std::int32_t>(4000000000u)},
        {"I32ViaDouble", Text("3.99"), 3},
        {"I32ViaDouble", Text("-2.5"), -2},
        {"I32ViaDouble", Text("4294967295"), -1},
        {"I32ViaDouble", Text("1e3"), 1000},
        {"I32ViaDouble", Text("1e300"), INT_MAX},
        {"I32ViaDouble", Text("-1e300"), INT_MIN},
        {"I32ViaDouble", Text("137438953344"), INT_MAX}, // 2^37 - 128 saturates, never -128
        {"I32ViaDouble", Text("4294967296"), INT_MAX},
        {"I32ViaDouble", Text("-2147483648"), INT_MIN},
        {"I32ViaDouble", Text("-2147483649"), INT_MIN},
        {"I32ViaInt64", Text("4294967297"), 1},
        {"I64", Text("9223372036854775807"), INT64_MAX},
        {"I64", Text("18446744073709551615"), -1},
        {"I64", Text(" 123456789012 bytes"), 123456789012LL},
        {"I64", Array({5}), 0},
        {"I64ViaDouble", Text("1e15"), 1000000000000000LL},
        {"I64ViaDouble", Text("-7.9"), -7},
        {"I64ViaDouble", Text(""), 0},
    };
    for (const auto& c : cases) {
        AllKinds r;
        ASSERT_TRUE(Store(r, c.name, c.value));
        const std::string n = c.name;
        // Any name other than the first four falls through to i64ViaDouble.
        const std::int64_t got = n == "I32" ? r.i32 : n == "I32ViaDouble" ? r.i32ViaDouble
                               : n == "I32ViaInt64" ? r.i32ViaInt64 : n == "I64" ? r.i64 : r.i64ViaDouble;
        EXPECT_EQ(got, c.expected) << c.name << " " << VariantToText(c.value.v);
    }

    // The Double kind reads the leading number and drops a dangling exponent: "1e" gives 1.0 and
    // "-1.5e3x" gives -1500.0.
    struct DoubleCase { Value value; double expected; } doubles[] = {
        {Text("7.9"), 7.9}, {Text("5.5"), 5.5}, {Text("-1.5e3x"), -1500.0}, {Text(".5"), 0.5},
        {Text("1e"), 1.0}, {Text("abc"), 0.0}, {Null(), 0.0}, {Text("\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5"), 12.5},
    };
    for (const auto& c : doubles) {
        AllKinds r;
        ASSERT_TRUE(Store(r, "Double", c.value));
        EXPECT_DOUBLE_EQ(r.dbl, c.expected) << VariantToText(c.value.v);
    }
}

TEST(WmiConvert, BooleanKinds)
{
    // Bool goes through the VARIANT's own truth value, so I4(5) gives 1 and an array gives 0.
    // Status is 1 only for the exact text "OK", with case and trailing blanks both counting.
    struct Case { const char* name; Value value; std::int32_t expected; } cases[] = {
        {"Bool", Bool(true), 1}, {"Bool", Bool(false), 0}, {"Bool", I4(5), 1}, {"Bool", I4(0), 0},
        {"Bool", Text("0"), 0}, {"Bool", Text("not a flag"), 0}, {"Bool", Null(), 0}, {"Bool", Array({1, 1}), 0},
        {"Status", Text("OK"), 1}, {"Status", Text("ok"), 0}, {"Status", Text("OK "), 0},
        {"Status", Text("Degraded"), 0}, {"Status", Null(), 0},
    };
    for (const auto& c : cases) {
        AllKinds r;
        // Presetting 7 shows that every case writes the field, including those that expect 0.
        r.boolean = r.status = 7;
        ASSERT_TRUE(Store(r, c.name, c.value));
        EXPECT_EQ(std::string(c.name) == "Bool" ? r.boolean : r.status, c.expected)
            << c.name << " " << VariantToText(c.value.v);
    }
}

TEST(WmiConvert, DateTimeKinds)
{
    const double earlier = 12.5;
    // For Date, empty, blank or null text leaves the earlier value 12.5 untouched. Text that can't
    // be read, or an impossible date such as month 13 or 29 February 2023, gives kEmptyDate.
    struct Case { const char* name; Value value; double expected; } cases[] = {
        {"Date", Text("20240102030405.000000+480"), OleDate(2024, 1, 2, 3, 4, 5)},
        {"Date", Text("20240131093000.123456-300"), OleDate(2024, 1, 31, 9, 30, 0)},
        {"Date", Text("20240102"), OleDate(2024, 1, 2)},
        {"Date", Text("2024-01-02 03:04:05"), OleDate(2024, 1, 2, 3, 4, 5)},
        {"Date", Text(""), earlier},
        {"Date", Text("   "), earlier},
        {"Date", Null(), earlier},
        {"Date", Text("."), kEmptyDate},
        {"Date", Text("no date.123"), kEmptyDate},
        {"Date", Text("20241302000000.000000+000"), kEmptyDate},
        {"Date", Text("20230229"), kEmptyDate},
        {"Whole", Text("20240131"), OleDate(2024, 1, 31)},
        {"Whole", Text("2024/1/31"), OleDate(2024, 1, 31)},
        {"Whole", Text("18991229060000"), -1.25},
        {"Whole", Text("18991230"), 0.0},
        {"Whole", Text(""), kEmptyDate},
        {"Whole", Null(), kEmptyDate},
        {"Whole", Text("not a date"), kEmptyDate},
        {"Whole", Text("20240102030405.000000+480"), kEmptyDate},
    };
    for (const auto& c : cases) {
        AllKinds r;
        r.date = r.whole = earlier;
        ASSERT_TRUE(Store(r, c.name, c.value));
        EXPECT_DOUBLE_EQ(std::string(c.name) == "Date" ? r.date : r.whole, c.expected)
            << c.name << " " << VariantToText(c.value.v);
    }
    // kEmptyDate is the OLE value of 1 January 100.
    EXPECT_EQ(kEmptyDate, OleDate(100, 1, 1));
}

// Names match in any letter case but in full; an empty, shorter or longer name returns false and
// leaves the earlier text in place.
TEST(WmiConvert, PropertyNamesMatchInAnyLetterCase)
{
    AllKinds r;
    EXPECT_TRUE(Store(r, "tExT", Text("x")));
    EXPECT_EQ(r.text, "x");
    EXPECT_FALSE(Store(r, "", Text("y")));
    EXPECT_FALSE(Store(r, "Tex", Text("y")));
    EXPECT_FALSE(Store(r, "Texts", Text("y")));
    EXPECT_EQ(r.text, "x");
}

TEST(WmiConvert, WqlQuotedTexts)
{
    // WqlQuote wraps the text in double quotes and puts a backslash before each quote and
    // backslash, e.g. a"b becomes "a\"b".
    struct Case { std::string text, expected; } cases[] = {
        {"Wine Audio Device", "\"Wine Audio Device\""},
        {"", "\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
        {"x\" Or Name <> \"", "\"x\\\" Or Name <> \\\"\""},
        {"\x81\x5C", "\"\x81\x5C\""}, // a double-byte character whose second byte is a backslash
    };
    for (const auto& c : cases) EXPECT_EQ(WqlQuote(c.text), c.expected) << c.text;
}
