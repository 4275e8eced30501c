// The conversions that are more than one property into one field, and the record tables, checked
// on made-up instances (values that Wine's WMI does not offer).
#include "sysinfo/WmiRecordFields.h"
#include "sysinfo/WmiSpecialFields.h"
#include "util/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <utility>
#include <vector>

using namespace ks;

namespace {

// Gives the OLE Automation date that SystemTimeToVariantTime makes of a clock reading: days since
// 30 December 1899, with the time of day as the fraction. For example, Date(1899, 12, 31) is 1.0.
// The tests compare parsed dates against it with EXPECT_DOUBLE_EQ.
double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // Zeroed so that the fields not set below, milliseconds and day of week, are 0.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    double out = 0.0;
    SystemTimeToVariantTime(&st, &out);
    return out;
}

// One property value of a made-up instance; owns its VARIANT.
class Value {
public:
    // The text goes through AnsiToWide before SysAllocString, so the cases can use narrow
    // literals. The BSTR belongs to the VARIANT and is freed with it.
    static Value Text(const char* text)
    {
        Value v;
        V_VT(&v.v_) = VT_BSTR;
        V_BSTR(&v.v_) = SysAllocString(AnsiToWide(text).c_str());
        return v;
    }
    static Value Bool(bool b)
    {
        Value v;
        V_VT(&v.v_) = VT_BOOL;
        // VARIANT_TRUE is -1, not 1. The IRQ Shareable check below sees that -1 come through.
        V_BOOL(&v.v_) = b ? VARIANT_TRUE : VARIANT_FALSE;
        return v;
    }
    static Value Int(LONG n)
    {
        Value v;
        V_VT(&v.v_) = VT_I4;
        V_I4(&v.v_) = n;
        return v;
    }
    // VT_NULL is a property an instance has without a value. Each field kind turns it into its own
    // empty value: empty text, 0, or kEmptyDate.
    static Value Null()
    {
        Value v;
        V_VT(&v.v_) = VT_NULL;
        return v;
    }
    // A zero-filled two-element VT_I4 array, standing for an array-typed property. The tests
    // expect text fields to store it as "" and integer fields as 0.
    static Value IntArray()
    {
        Value v;
        SAFEARRAY* a = SafeArrayCreateVector(VT_I4, 0, 2);
        V_VT(&v.v_) = VT_ARRAY | VT_I4;
        V_ARRAY(&v.v_) = a;
        return v;
    }
    // Copying is required because Properties is built from braced lists, and std::initializer_list
    // elements can only be copied into the vector. VariantCopy gives each copy its own BSTR or
    // SAFEARRAY, which its own destructor frees. VariantInit comes first because VariantCopy
    // clears the destination before it copies.
    Value(const Value& other) { VariantInit(&v_); VariantCopy(&v_, const_cast<VARIANT*>(&other.v_)); }
    Value& operator=(const Value&) = delete;
    ~Value() { VariantClear(&v_); }
    const VARIANT& Get() const { return v_; }

private:
    // Private, so every Value comes from a factory. It stays VT_EMPTY until the factory sets a
    // type.
    Value() { VariantInit(&v_); }
    VARIANT v_;
};

using Properties = std::vector<std::pair<const char*, Value>>;

// The properties delivered in order to a record through its table, as a walk delivers them.
template <class R>
R Deliver(const WmiFieldTable<R>& fields, const Properties& properties, R record = R{})
{
    // Properties go in list order, one WmiStoreField call each. A name given twice therefore shows
    // what a later value does to an earlier one, as in the Registry InstallDate case. The record
    // is taken by value, so a prefilled record shows which fields a property leaves alone.
    for (const auto& [name, value] : properties) {
        // Each property carries both its text from VariantToText and a pointer to the VARIANT
        // itself, so a field can be stored from either. The pointer is valid only while properties
        // holds the Value, that is, during this call.
        const WmiProperty p{name, VariantToText(value.Get()), &value.Get()};
        WmiStoreField(fields, record, p);
    }
    return record;
}

} // namespace

TEST(WmiSpecialFields, ClockPartsJoinInTwoDigitForm)
{
    // The year goes in as given and the other five parts go through TwoDigitText, as a caller
    // builds ClockParts. An empty part becomes "0", a single digit, so the joined text is one
    // character short and gives no date. Month 13 and 30 February are well-formed but name no real
    // day, so they also give kEmptyDate.
    struct Case { const char* parts[6]; double expected; } cases[] = {
        {{"2026", "3", "7", "9", "5", "0"}, Date(2026, 3, 7, 9, 5, 0)},
        {{"2026", "12", "31", "23", "59", "59"}, Date(2026, 12, 31, 23, 59, 59)},
        {{"1999", "01", "1", "0", "0", "0"}, Date(1999, 1, 1)},
        {{"", "", "", "", "", ""}, kEmptyDate},          // no instance
        {{"2026", "13", "1", "0", "0", "0"}, kEmptyDate}, // no such month
        {{"2026", "2", "30", "0", "0", "0"}, kEmptyDate},
        {{"2026", "", "1", "0", "0", "0"}, kEmptyDate},   // a missing part breaks the form
    };
    for (const auto& c : cases) {
        ClockParts parts{c.parts[0], TwoDigitText(c.parts[1]), TwoDigitText(c.parts[2]),
                         TwoDigitText(c.parts[3]), TwoDigitText(c.parts[4]), TwoDigitText(c.parts[5])};
        EXPECT_DOUBLE_EQ(DateTimeFromClockParts(parts), c.expected) << c.parts[0] << "-" << c.parts[1] << "-" << c.parts[2];
    }
    // In these cases, TwoDigitText puts one 0 in front of any text that is not exactly two
    // characters long: 5 gives 05, the empty text gives 0, and 123 gives 0123. It never cuts a
    // longer text.
    for (auto [in, out] : {std::pair{"5", "05"}, {"12", "12"}, {"", "0"}, {"123", "0123"}})
        EXPECT_EQ(TwoDigitText(in), out) << in;
}

TEST(WmiSpecialFields, UnixTimeFromLocalTimeAndZoneBias)
{
    // UTC is the local reading minus bias minutes. So 1970-01-01 08:00 with bias 480 is 08:00
    // minus 8 h, which is 0 seconds. The 2024 case with bias -300 lands 300 × 60 = 18000 seconds
    // after its local reading taken as UTC. Readings before 1970 give negative seconds.
    struct Case { double local; std::int32_t bias; double expected; } cases[] = {
        {Date(1970, 1, 1, 8, 0, 0), 480, 0.0},
        {Date(2000, 1, 1), 0, 946684800.0},
        {Date(2024, 1, 2, 3, 4, 5), -300, 1704164645.0 + 300 * 60},
        {Date(1969, 12, 31, 23, 59, 59), 0, -1.0},
        {kEmptyDate, 0, 0.0}, // no local clock: no time rather than a date in the year 100
        {kEmptyDate, 480, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(UnixTimeFromLocal(c.local, c.bias), c.expected) << c.local << " " << c.bias;
}

TEST(WmiSpecialFields, X86SystemTypes)
{
    struct Case { const char* type; bool x86; } cases[] = {
        {"x86-based PC", true}, {"X86-based PC", true}, {"x86", true},   {"x64-based PC", false},
        {"", false},            {"x86 based PC", false}, {"-x86", false}, {"ARM64-based PC", false},
    };
    // Only an x or X followed by 86 at the very start counts, and the text must end there or go on
    // with a hyphen. "x86 based PC" fails on its blank, "-x86" on its first character, and x64 on
    // its digits.
    for (const auto& c : cases) EXPECT_EQ(IsX86SystemType(c.type), c.x86) << c.type;
}

TEST(WmiSpecialFields, UndefinedMemoryMakerReadsAsNoData)
{
    // Only "Undefined" in exactly this case becomes the no-data text, after ASCII or full-width
    // blanks around it are trimmed. "undefined" is stored verbatim, and every other maker is only
    // trimmed, so " Samsung " becomes "Samsung".
    struct Case { const char* value; const char* stored; } cases[] = {
        {"Undefined", "没有资料"},
        {"  Undefined  ", "没有资料"},
        {"\xA1\xA1Undefined\xA1\xA1", "没有资料"}, // full-width blanks
        {"undefined", "undefined"},
        {" Samsung ", "Samsung"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto r = Deliver(PhysicalMemoryFields(), {{"Manufacturer", Value::Text(c.value)}});
        EXPECT_EQ(r.Manufacturer, c.stored) << c.value;
    }
    // A null Manufacturer stores "", not the no-data text. PartNumber is trimmed like
    // Manufacturer. Capacity arrives as text, and 17179869184 (2^34) must reach the 64-bit field
    // whole.
    const auto r = Deliver(PhysicalMemoryFields(), {{"Manufacturer", Value::Null()}, {"PartNumber", Value::Text(" M378 ")},
                                                    {"Capacity", Value::Text("17179869184")}});
    EXPECT_EQ(r.Manufacturer, "");
    EXPECT_EQ(r.PartNumber, "M378");
    EXPECT_EQ(r.Capacity, 17179869184LL);
}

TEST(WmiSpecialFields, ProgramGroupNamesSplitAtTheColon)
{
    // The text before the first colon goes into NameBeforeColon, and the text up to the next colon
    // goes into NameAfterColon, so "a:b:c" gives a and b. With no colon, the whole name is the
    // first part. Name itself is stored as given in every case.
    struct Case { const char* name; const char* before; const char* after; } cases[] = {
        {"a:b:c", "a", "b"},
        {":Start", "", "Start"},
        {"Accessories:Paint", "Accessories", "Paint"},
        {"NoColon", "NoColon", ""}, // no second part: empty, and the query goes on
        {"Trailing:", "Trailing", ""},
        {"   ", "old before", "old after"}, // blank: only Name is stored
        {"", "old before", "old after"},
    };
    for (const auto& c : cases) {
        // Both split fields start filled so the cases show whether they are written at all. A
        // blank or empty name leaves them as they were.
        LogicalProgramGroupItemRecord start;
        start.NameBeforeColon = "old before";
        start.NameAfterColon = "old after";
        const auto r = Deliver(LogicalProgramGroupItemFields(), {{"Name", Value::Text(c.name)}}, start);
        EXPECT_EQ(r.Name, c.name);
        EXPECT_EQ(r.NameBeforeColon, c.before) << c.name;
        EXPECT_EQ(r.NameAfterColon, c.after) << c.name;
    }
}

TEST(WmiSpecialFields, ProcessAndAdapterPropertiesFillTheirOwnFields)
{
    // Values above 2^32 must keep every bit; PeakVirtualSize, for example, is 2^40.
    // ParentProcessID, spelled unlike the record's ParentProcessId, must still reach that field.
    const auto p = Deliver(ProcessFields(), {
        {"PageFileUsage", Value::Text("100")},
        {"PeakPageFileUsage", Value::Text("200")},
        {"PeakVirtualSize", Value::Text("1099511627776")},
        {"PrivatePageCount", Value::Text("8589934592")},
        {"Priority", Value::Text("4294967304")}, // low 32 bits: 8
        {"Handle", Value::Text("1234")},
        {"ParentProcessID", Value::Int(40)},      // name case as Wine gives it
        {"CreationDate", Value::Text("20240131093000.123456+480")},
        {"WorkingSetSize", Value::Text("6442450944")},
    });
    EXPECT_EQ(p.PageFileUsage, 100);
    EXPECT_EQ(p.PeakPageFileUsage, 200);
    EXPECT_EQ(p.PeakVirtualSize, 1099511627776LL);
    EXPECT_EQ(p.PrivatePageCount, 8589934592LL);
    EXPECT_EQ(p.Priority, 8);
    EXPECT_EQ(p.Handle, 1234);
    EXPECT_EQ(p.ParentProcessId, 40);
    // The fraction .123456 and the offset +480 are dropped, so the result is 09:30:00 on 31
    // January 2024, taken as it stands.
    EXPECT_DOUBLE_EQ(p.CreationDate, Date(2024, 1, 31, 9, 30, 0));
    EXPECT_EQ(p.WorkingSetSize, 6442450944LL);

    // NetworkAdapter stores a Boolean as 1 or 0. A null TimeOfLastReset leaves 0.0 here, not
    // kEmptyDate.
    for (bool installed : {true, false}) {
        const auto a = Deliver(NetworkAdapterFields(), {{"Name", Value::Text("eth0")}, {"Installed", Value::Bool(installed)},
                                                        {"TimeOfLastReset", Value::Null()}});
        EXPECT_EQ(a.Name, "eth0");
        EXPECT_EQ(a.Installed, installed ? 1 : 0);
        EXPECT_EQ(a.TimeOfLastReset, 0.0);
    }
}

TEST(WmiSpecialFields, DateTimeKinds)
{
    // Each text is stored into two date kinds: Session.StartTime is a WMI date-time and
    // Product.InstallDate a bare date. Only the bare kind rejects the full date-time text. For an
    // empty or null value, the date-time field keeps its default 0.0, while the bare kind stores
    // kEmptyDate.
    struct Case { const char* value; double session; double product; } cases[] = {
        // WMI form: fraction and zone offset dropped, no zone conversion
        {"20240102030405.000000+480", Date(2024, 1, 2, 3, 4, 5), kEmptyDate},
        {"20230512", Date(2023, 5, 12), Date(2023, 5, 12)}, // eight digits of a bare date
        {"not a date", kEmptyDate, kEmptyDate},
        {".", kEmptyDate, kEmptyDate},
        {"", 0.0, kEmptyDate}, // WMI date-time: an empty value leaves the field
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Deliver(SessionFields(), {{"StartTime", Value::Text(c.value)}}).StartTime, c.session) << c.value;
        EXPECT_DOUBLE_EQ(Deliver(ProductFields(), {{"InstallDate", Value::Text(c.value)}}).InstallDate, c.product) << c.value;
    }
    EXPECT_EQ(Deliver(SessionFields(), {{"StartTime", Value::Null()}}).StartTime, 0.0);
    EXPECT_DOUBLE_EQ(Deliver(ProductFields(), {{"InstallDate", Value::Null()}}).InstallDate, kEmptyDate);
    // A later empty date leaves the earlier one in a record every instance writes into.
    const auto r = Deliver(RegistryFields(), {{"InstallDate", Value::Text("20200101000000.000000+000")},
                                              {"InstallDate", Value::Text("  ")}});
    EXPECT_DOUBLE_EQ(r.InstallDate, Date(2020, 1, 1));
    // DriverDate also parses with hyphens between year, month and day. The array-typed
    // CapabilityDescriptions stores empty text.
    const auto v = Deliver(VideoControllerFields(), {{"DriverDate", Value::Text("2022-01-18")},
                                                     {"CapabilityDescriptions", Value::IntArray()}});
    EXPECT_DOUBLE_EQ(v.DriverDate, Date(2022, 1, 18));
    EXPECT_EQ(v.CapabilityDescriptions, "");
}

TEST(WmiSpecialFields, NumberAndBooleanKindsOfTheRecords)
{
    // Sizes above 4 GB keep every bit; unsigned 32-bit values keep their bit pattern.
    const auto d = Deliver(DiskDriveFields(), {{"Size", Value::Text("4398046511104")},
                                               {"TotalCylinders", Value::Text("5000000000")},
                                               {"BytesPerSector", Value::Int(512)}});
    EXPECT_EQ(d.Size, 4398046511104LL);
    EXPECT_EQ(d.TotalCylinders, 5000000000LL);
    EXPECT_EQ(d.BytesPerSector, 512);
    // Status is 1 only for exactly "OK"; every other text, including "ok" and the empty text,
    // gives 0.
    for (auto [status, ok] : {std::pair{"OK", 1}, {"ok", 0}, {"Degraded", 0}, {"", 0}})
        EXPECT_EQ(Deliver(DiskDriveFields(), {{"Status", Value::Text(status)}}).Status, ok) << status;

    // The OS table keeps 64-bit sizes, 32-bit counts and a signed zone offset. EncryptionLevel is
    // stored as text, so the integer 256 becomes "256".
    const auto os = Deliver(OperatingSystemFields(), {{"MaxProcessMemorySize", Value::Text("137438953344")},
                                                      {"TotalVisibleMemorySize", Value::Text("8589934592")},
                                                      {"BuildNumber", Value::Text("7601")},
                                                      {"CurrentTimeZone", Value::Int(-300)},
                                                      {"EncryptionLevel", Value::Int(256)}});
    EXPECT_EQ(os.MaxProcessMemorySize, 137438953344LL); // 2^37 - 128, never -128
    EXPECT_EQ(os.TotalVisibleMemorySize, 8589934592LL);
    EXPECT_EQ(os.BuildNumber, 7601);
    EXPECT_EQ(os.CurrentTimeZone, -300);
    EXPECT_EQ(os.EncryptionLevel, "256");

    // StartAddress is a 32-bit field, so 4294967295 (0xFFFFFFFF) keeps its bit pattern as -1.
    // ElapsedTime is 64-bit and keeps 9000000000 whole.
    const auto t = Deliver(ThreadFields(), {{"StartAddress", Value::Text("4294967295")}, {"ElapsedTime", Value::Text("9000000000")}});
    EXPECT_EQ(t.StartAddress, -1);
    EXPECT_EQ(t.ElapsedTime, 9000000000LL);

    // PauseAfterReset's 3000 is stored as 1 and ResetCapability's 0 as 0. TotalPhysicalMemory
    // keeps 2^35 whole.
    const auto cs = Deliver(ComputerSystemFields(), {{"PauseAfterReset", Value::Int(3000)}, {"ResetCapability", Value::Int(0)},
                                                     {"TotalPhysicalMemory", Value::Text("34359738368")}});
    EXPECT_EQ(cs.PauseAfterReset, 1);
    EXPECT_EQ(cs.ResetCapability, 0);
    EXPECT_EQ(cs.TotalPhysicalMemory, 34359738368LL);

    // This table stores VARIANT_TRUE's -1, unlike the 1 that NetworkProtocol below and
    // NetworkAdapter above store for true.
    const auto irq = Deliver(IRQResourceFields(), {{"Shareable", Value::Bool(true)}, {"IRQNumber", Value::Int(9)}});
    EXPECT_EQ(irq.Shareable, -1); // a Boolean read by its value text
    EXPECT_EQ(irq.IRQNumber, 9);

    // SupportsMulticasting is never delivered, so it keeps the record's default of 0.
    const auto np = Deliver(NetworkProtocolFields(), {{"PseudoStreamOriented", Value::Bool(true)}, {"Name", Value::Text("TCP")}});
    EXPECT_EQ(np.PseudoStreamOriented, 1);
    EXPECT_EQ(np.SupportsMulticasting, 0);

    // The scores parse as doubles from their text. EXPECT_DOUBLE_EQ absorbs the rounding of 7.9.
    const auto w = Deliver(WinSATFields(), {{"CPUScore", Value::Text("7.9")}, {"DiskScore", Value::Text("5.5")}});
    EXPECT_DOUBLE_EQ(w.CPUScore, 7.9);
    EXPECT_DOUBLE_EQ(w.DiskScore, 5.5);

    // Null text fields store "" and null numeric fields store 0. Comparing the whole record
    // through AccountRecord's operator== also shows that no other field was touched.
    const auto a = Deliver(AccountFields(), {{"Name", Value::Text("Guest")}, {"Description", Value::Null()},
                                             {"LocalAccount", Value::Null()}, {"SIDType", Value::Null()}});
    EXPECT_EQ(a, (AccountRecord{"Guest", "", 0, "", 0}));

    // An array-typed value stores 0 in an integer field, and the next property is still stored.
    const auto pl = Deliver(PointingDeviceListFields(), {{"PowerManagementCapabilities", Value::IntArray()},
                                                         {"NumberOfButtons", Value::Int(3)}});
    EXPECT_EQ(pl.PowerManagementCapabilities, 0);
    EXPECT_EQ(pl.NumberOfButtons, 3);
}
