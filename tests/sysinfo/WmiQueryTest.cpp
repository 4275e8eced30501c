/*
 * Runs WmiQuery and WmiQueryRecords against the live WMI service and checks their records against
 * DirectQuery. Other tests cover how each failure leaves the output vector, WqlQuote keeping a
 * Where clause to one match, and Windows messages being dispatched while a query waits. A query
 * started from inside such a message handler is also run, along with a resource check over a
 * thousand queries and an early exit from a walk through RunWmiWalk callbacks. These tests need at
 * least one Win32_SoundDevice instance on the machine.
 */
#include "DirectWmi.h"
#include "sysinfo/WmiQuery.h"
#include "util/com/Automation.h"
#include "sysinfo/WmiConvert.h"
#include "sysinfo/WmiFields.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wbemcli.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace ks;

using testsupport::DirectQuery;

TEST(WmiQuery, SoundDevicesMatchADirectQuery)
{
    std::vector<SoundDeviceRecord> records;
    WmiQuery q;
    const std::int32_t n = q.WmiQuerySoundDevices(records);
    auto direct = DirectQuery(L"Select * From Win32_SoundDevice");
    // Records are compared index by index, so both paths must enumerate devices in the same order.
    ASSERT_GE(n, 1);
    ASSERT_EQ(static_cast<size_t>(n), records.size());
    ASSERT_EQ(direct.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Name, direct[i].Text("name"));
        EXPECT_EQ(records[i].Manufacturer, direct[i].Text("manufacturer"));
        EXPECT_EQ(records[i].Status, direct[i].Text("status"));
        EXPECT_EQ(records[i].DeviceID, direct[i].Text("deviceid"));
        EXPECT_FALSE(records[i].Name.empty());
        EXPECT_FALSE(records[i].DeviceID.empty());
    }
}

namespace {

const WmiFieldTable<SoundDeviceRecord>& SoundFields()
{
    using R = SoundDeviceRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Status", &R::Status),
        WmiText("DeviceID", &R::DeviceID),
    };
    return fields;
}

// Prefilled records show whether a call cleared, replaced or left the caller's vector.
std::vector<SoundDeviceRecord> OldRecords()
{
    return {{"old 1", "m", "OK", "id1"}, {"old 2", "m", "OK", "id2"}};
}

bool SameRecords(const std::vector<SoundDeviceRecord>& a, const std::vector<SoundDeviceRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Manufacturer != b[i].Manufacturer || a[i].Status != b[i].Status ||
            a[i].DeviceID != b[i].DeviceID)
            return false;
    return true;
}

} // namespace

TEST(WmiQuery, UnknownClassAndRefusedQueryGiveZeroAndAnEmptyArray)
{
    for (const char* wql : {"Select * From Win32_NoSuchClassAtAll", "Select From Where", "Delete everything"}) {
        auto records = OldRecords();
        // An unknown class or a refused query gives 0 and empties the vector.
        EXPECT_EQ(WmiQueryRecords(wql, SoundFields(), records), 0) << wql;
        EXPECT_TRUE(records.empty()) << wql;
    }
}

TEST(WmiQuery, UnreachableNamespaceGivesZeroAndLeavesTheArray)
{
    auto records = OldRecords();
    // An unreachable namespace gives 0 but leaves the vector as it was, unlike the query failures
    // above.
    EXPECT_EQ(WmiQueryRecords("Select * From Win32_SoundDevice", SoundFields(), records, "root\\nosuchspace"), 0);
    EXPECT_TRUE(SameRecords(records, OldRecords()));
    std::vector<SoundDeviceRecord> none;
    EXPECT_EQ(WmiQueryRecords("Select * From Win32_SoundDevice", SoundFields(), none, "root\\nosuchspace"), 0);
    EXPECT_TRUE(none.empty());
}

TEST(WmiQuery, OldRecordsAreReplaced)
{
    WmiQuery q;
    std::vector<SoundDeviceRecord> fresh;
    const auto n = q.WmiQuerySoundDevices(fresh);
    auto records = OldRecords();
    // The same count and contents as a fresh vector show that old records are replaced, not
    // appended to.
    EXPECT_EQ(q.WmiQuerySoundDevices(records), n);
    EXPECT_TRUE(SameRecords(records, fresh));
}

TEST(WmiQuery, QuotedTextsCannotChangeAQuery)
{
    WmiQuery q;
    std::vector<SoundDeviceRecord> all;
    ASSERT_GE(q.WmiQuerySoundDevices(all), 1);
    const std::string base = "Select * From Win32_SoundDevice Where ";
    std::vector<SoundDeviceRecord> found;
    // Expects exactly one match for the first device's quoted name.
    EXPECT_EQ(WmiQueryRecords(base + "Name = " + WqlQuote(all[0].Name), SoundFields(), found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].DeviceID, all[0].DeviceID);
    // A value with backslashes is escaped as WQL wants it; a service that reads no escapes in
    // its strings finds nothing with it, and in no case more than that device.
    const std::int32_t byId = WmiQueryRecords(base + "DeviceID = " + WqlQuote(all[0].DeviceID), SoundFields(), found);
    EXPECT_LE(byId, 1);
    if (byId == 1) {
        EXPECT_EQ(found[0].DeviceID, all[0].DeviceID);
    }
    // texts that would widen the query unquoted find nothing
    for (const char* hostile : {"x\" Or Name <> \"", "x' Or Name <> '", "x\\\" Or Name <> \\\"", "x\\",
                                "\" Or \"1\" = \"1"}) {
        // Refilling before each text makes the empty check apply to that text on its own.
        found = OldRecords();
        EXPECT_EQ(WmiQueryRecords(base + "Name = " + WqlQuote(hostile), SoundFields(), found), 0) << hostile;
        EXPECT_TRUE(found.empty()) << hostile;
    }
}

namespace {

// Kept apart from WM_APP + 40, which the MessageCounter test uses.
constexpr UINT kStartNested = WM_APP + 41;

struct NestedState {
    int handled = 0;
    // Stays -1 until the handler has run its own query.
    std::int32_t count = -1;
    std::vector<SoundDeviceRecord> records;
};
// The window procedure has no other route to the test's state; the pointer is cleared before the
// window is destroyed.
NestedState* g_nested = nullptr;

LRESULT CALLBACK NestedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kStartNested && g_nested) {
        ++g_nested->handled;
        WmiQuery q;
        // A complete query run from inside the outer query's message dispatch.
        g_nested->count = q.WmiQuerySoundDevices(g_nested->records);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

TEST(WmiQuery, MessagesAreDispatchedWhileAQueryWorks)
{
    testsupport::MessageCounter counter(WM_APP + 40);
    ASSERT_NE(counter.Handle(), nullptr);
    // Both messages are posted before the query starts, so a count of 2 can only come from
    // dispatching done during the query.
    PostMessageA(counter.Handle(), WM_APP + 40, 0, 0);
    PostMessageA(counter.Handle(), WM_APP + 40, 0, 0);
    std::vector<SoundDeviceRecord> records;
    WmiQuery q;
    ASSERT_GE(q.WmiQuerySoundDevices(records), 1);
    // handled inside the query, without any pumping of our own
    EXPECT_EQ(counter.Count(), 2);
}

TEST(WmiQuery, NestedQueryFromAHandlerLeavesTheFirstIntact)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = NestedProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsNestedWmiQueryTest";
    RegisterClassA(&wc);
    // A message-only window (HWND_MESSAGE) is enough to receive posted messages.
    HWND hwnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);

    NestedState state;
    g_nested = &state;
    // Posted before the outer query, so it is delivered while that query waits.
    PostMessageA(hwnd, kStartNested, 0, 0);
    std::vector<SoundDeviceRecord> outer;
    WmiQuery q;
    const auto n = q.WmiQuerySoundDevices(outer);
    g_nested = nullptr;
    DestroyWindow(hwnd);

    EXPECT_EQ(state.handled, 1);
    ASSERT_GE(n, 1);
    // The nested and outer results must match each other and the direct query, showing that the
    // nested run didn't disturb the outer one.
    EXPECT_EQ(state.count, n);
    EXPECT_EQ(static_cast<size_t>(n), outer.size());
    EXPECT_TRUE(SameRecords(outer, state.records));
    auto direct = DirectQuery(L"Select * From Win32_SoundDevice");
    ASSERT_EQ(direct.size(), outer.size());
    for (size_t i = 0; i < outer.size(); ++i) {
        EXPECT_EQ(outer[i].Name, direct[i].Text("name"));
        EXPECT_EQ(outer[i].DeviceID, direct[i].Text("deviceid"));
    }
}

namespace {

struct OsRecord {
    std::string Caption;
    std::int32_t BuildNumber = 0;
    std::int64_t FreePhysicalMemory = 0;
    double LocalDateTime = 0;
    // No such property exists on Win32_OperatingSystem, so this field must keep its initial 0.
    double NoSuchDate = 0;
};

} // namespace

TEST(WmiQuery, SingleRecordWithNumbersAndDateTimes)
{
    using R = OsRecord;
    const WmiFieldTable<R> fields = {
        WmiText("Caption", &R::Caption),
        WmiInt32ViaDouble("BuildNumber", &R::BuildNumber),
        WmiInt64ViaDouble("FreePhysicalMemory", &R::FreePhysicalMemory),
        WmiDate("LocalDateTime", &R::LocalDateTime),
        WmiDate("NoSuchDate", &R::NoSuchDate),
    };
    const OsRecord os = WmiQueryRecord("Select * From Win32_OperatingSystem", fields);
    auto direct = DirectQuery(L"Select * From Win32_OperatingSystem");
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(os.Caption, direct[0].Text("caption"));
    EXPECT_FALSE(os.Caption.empty());
    // BuildNumber is a text property, so the expected value is parsed from the direct query's
    // text.
    EXPECT_EQ(os.BuildNumber, ParseInt32(direct[0].Text("buildnumber")));
    EXPECT_GT(os.BuildNumber, 0);
    EXPECT_EQ(os.FreePhysicalMemory, ParseInt64(direct[0].Text("freephysicalmemory")));
    // the local clock as WMI reports it, in whole seconds
    SYSTEMTIME now;
    GetLocalTime(&now);
    double today = 0;
    SystemTimeToVariantTime(&now, &today);
    // A tolerance of 1.0 in OLE date units is one day.
    EXPECT_NEAR(os.LocalDateTime, today, 1.0);
    EXPECT_EQ(os.NoSuchDate, 0.0);
}

namespace {

// The busy bytes of every heap (handles and committed memory come from the test support).
SIZE_T HeapBusyBytes()
{
    HANDLE heaps[64];
    // GetProcessHeaps returns the total number of heaps, which may exceed 64; the loop reads only
    // the first 64.
    const DWORD n = GetProcessHeaps(64, heaps);
    SIZE_T total = 0;
    for (DWORD i = 0; i < n && i < 64; ++i) {
        // Locking keeps the walk consistent while other threads allocate; a heap that can't be
        // locked is skipped.
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
}

} // namespace

// The bare steps of a query that come from the WMI service itself: locator, connection, query, count.
static void BareExecQuery()
{
    // Goes through the scripting automation objects, a path separate from WmiQuery, so its heap
    // growth is the service's own share.
    ComObject locator = CreateAutomationObject("WbemScripting.SWbemLocator");
    ComObject service = AutomationCallObject(locator, "ConnectServer", {".", "root\\cimv2"});
    ComObject resultSet = AutomationCallObject(service, "ExecQuery", {"Select * From Win32_SoundDevice"});
    AutomationGetNumber(resultSet, "Count");
}

TEST(WmiQuery, NothingLeaksAcrossManyQueries)
{
    WmiQuery q;
    std::vector<SoundDeviceRecord> records;
    // A warm-up, so one-time allocations happen before any measurement.
    for (int i = 0; i < 20; ++i) {
        q.WmiQuerySoundDevices(records);
        BareExecQuery();
    }
    // Some WMI services keep a little memory per ExecQuery however carefully its objects are
    // released; that share is measured on the bare steps and allowed for.
    const int bareRuns = 200;
    const SIZE_T bareBefore = HeapBusyBytes();
    for (int i = 0; i < bareRuns; ++i) BareExecQuery();
    // Average growth per bare query, e.g. 40000 bytes over 200 runs gives 200.
    const double servicePerQuery = static_cast<double>(HeapBusyBytes() - bareBefore) / bareRuns;

    const DWORD handles = testsupport::HandleCount();
    const SIZE_T committed = testsupport::PrivateBytes();
    const SIZE_T busy = HeapBusyBytes();
    ASSERT_GT(handles, 0u);
    ASSERT_GT(committed, 0u);
    ASSERT_GT(busy, 0u);
    const int runs = 1000;
    for (int i = 0; i < runs; ++i) ASSERT_GE(q.WmiQuerySoundDevices(records), 1);
    const SIZE_T busyAfter = HeapBusyBytes();
    std::printf("after %d queries: handles %lu -> %lu, committed %lu -> %lu, heap busy %lu -> %lu "
                "(service share %.0f bytes a query)\n",
                runs, handles, testsupport::HandleCount(), static_cast<unsigned long>(committed),
                static_cast<unsigned long>(testsupport::PrivateBytes()), static_cast<unsigned long>(busy),
                static_cast<unsigned long>(busyAfter), servicePerQuery);
    EXPECT_LE(testsupport::HandleCount(), handles + 2);
    EXPECT_LT(testsupport::PrivateBytes(), committed + 1024 * 1024);
    // Heap growth may not exceed the service share times the run count plus 16 KiB; at 200 bytes a
    // query that is 200000 + 16384 = 216384 bytes.
    EXPECT_LT(static_cast<double>(busyAfter) - static_cast<double>(busy), servicePerQuery * runs + 16 * 1024);
}

TEST(WmiQuery, WalkCanLeaveAnInstanceEarly)
{
    // the shape of the single-value queries: stop each instance's walk at the wanted property
    std::vector<std::string> seen;
    std::int32_t counted = -1;
    WmiWalkCallbacks callbacks;
    callbacks.onCount = [&](std::int32_t n) { counted = n; };
    // Items report each property as "item:name" and leave the instance once "Name" arrives.
    callbacks.onProperty = [&](std::int32_t item, const WmiProperty& p) {
        seen.push_back(std::to_string(item) + ":" + p.name);
        return WmiNameIs(p.name, "Name") ? WmiStep::LeaveInstance : WmiStep::Next;
    };
    const auto n = RunWmiWalk("Select * From Win32_SoundDevice", {"Status", "Name", "DeviceID"}, callbacks);
    ASSERT_TRUE(n.has_value());
    ASSERT_GE(*n, 1);
    EXPECT_EQ(counted, *n);
    // every instance ends at its "Name": nothing of that instance comes after it
    std::int32_t names = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        const std::string tail = seen[i].substr(seen[i].find(':') + 1);
        if (!WmiNameIs(tail, "Name")) continue;
        ++names;
        if (i + 1 < seen.size()) {
            // The next entry after a "Name" must belong to a different item, showing that
            // LeaveInstance ended that instance's walk.
            EXPECT_NE(seen[i + 1].substr(0, seen[i + 1].find(':')), seen[i].substr(0, seen[i].find(':')));
        }
    }
    EXPECT_EQ(names, *n);
    // An unreachable namespace gives no value at all, rather than a count of 0.
    EXPECT_FALSE(RunWmiWalk("Select * From Win32_SoundDevice", {}, callbacks, "root\\nosuchspace").has_value());
}
