/*
 * Tests the checks and parsing of device ids and the building and refreshing of the device list.
 * The list tests pass DeviceListRefresher three lambdas: a query that returns device records, a
 * tool lookup, and a rescan. From inside the query they call Refresh on the same refresher, to
 * mimic a message handler that runs while the query waits. RecordingTable stands in for the
 * on-screen table. It keeps every row set handed to ReplaceRows and, when given a steps vector,
 * records the order of clear and replace calls beside the lambdas' own entries.
 */
#include "app/DeviceIds.h"
#include "app/DeviceList.h"
#include "app/DeviceTool.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace app;

TEST(DeviceIds, ValidIdsAreThoseDevicesUse)
{
    // Backslashes, '&', braces, dots, dashes, '*' and '_' all appear in ids that must pass.
    const char* valid[] = {
        "*ASIOVADPRO",
        "HDAUDIO\\FUNC_01",
        "HDAUDIO\\FUNC_01&VEN_0000&DEV_0000&SUBSYS_00000000&REV_0000\\0&DEADBEEF&0&DEAD",
        "ROOT\\MEDIA\\0000",
        "USB\\VID_1234&PID_5678&MI_00\\7&2A0B1C&0&0000",
        "SWD\\MMDEVAPI\\{0.0.0.00000000}.{1E2C-44}",
    };
    for (const char* id : valid) EXPECT_TRUE(IsValidDeviceId(id)) << id;
}

TEST(DeviceIds, HostileIdsAreRefused)
{
    // Shell metacharacters, quotes, blanks, commas, line breaks, an embedded zero, non-ASCII bytes
    // and a 201-character id must all be refused.
    const std::string hostile[] = {
        "",
        "ROOT\\MEDIA\\0000\" & calc & \"",
        "%COMSPEC%",
        "A B",
        "A|B",
        "A^B",
        "A<B",
        "A>B",
        "A\"B",
        "A\r\nB",
        "A,B",
        "A!B",
        "A`B",
        "A'B",
        std::string("A\0B", 3),
        "中文",
        std::string(201, 'A'),
    };
    for (const std::string& id : hostile) EXPECT_FALSE(IsValidDeviceId(id)) << id;
    // 200 characters is still accepted, so 201 is the first length refused.
    EXPECT_TRUE(IsValidDeviceId(std::string(200, 'A')));
}

TEST(DeviceIds, HardwareIdIsTheInstancePathWithoutItsLastPart)
{
    // The result is the text before the last backslash; an id with no backslash, or an empty one,
    // yields an empty string.
    struct Case { const char* deviceId; const char* expected; } cases[] = {
        {"HDAUDIO\\FUNC_01&VEN_0000&DEV_0000&SUBSYS_00000000&REV_0000\\0&DEADBEEF&0&DEAD",
         "HDAUDIO\\FUNC_01&VEN_0000&DEV_0000&SUBSYS_00000000&REV_0000"},
        {"A\\B", "A"},
        {"NOSEPARATOR", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HardwareIdFromInstance(c.deviceId), c.expected) << c.deviceId;
    EXPECT_TRUE(IsRootMediaDevice("ROOT\\MEDIA\\0001"));
    EXPECT_FALSE(IsRootMediaDevice("root\\media\\0001"));  // case-sensitive
}

TEST(DeviceIds, FirstHardwareIdOfTheToolOutputIsTrimmed)
{
    const std::string oneId = "ROOT\\MEDIA\\0000\r\n    Name: Virtual Audio\r\n    Hardware IDs:\r\n"
                              "        *ASIOVADPRO\r\n1 matching device(s) found.\r\n";
    EXPECT_EQ(FirstHardwareIdLine(oneId), "*ASIOVADPRO");
    const std::string twoIds = "ROOT\\MEDIA\\0000\r\n    Name: X\r\n    Hardware IDs:\r\n        *FIRSTID\r\n"
                               "        *SECONDID\r\n1 matching device(s) found.\r\n";
    EXPECT_EQ(FirstHardwareIdLine(twoIds), "*FIRSTID");
    // Blanks and the \xA1\xA1 byte pairs around the id are trimmed, even with no header lines.
    EXPECT_EQ(FirstHardwareIdLine("\xA1\xA1*WIDEBLANK\xA1\xA1 \r\n"), "*WIDEBLANK");
    EXPECT_EQ(FirstHardwareIdLine("No matching devices found.\r\n"), "");
    EXPECT_EQ(FirstHardwareIdLine(""), "");
}

TEST(DeviceIds, LeftCharactersCountsDoubleByteCharactersAsOne)
{
    EXPECT_EQ(LeftCharacters("abcdef", 3), "abc");
    // Counts characters rather than bytes: two double-byte characters and 'a' make 3.
    EXPECT_EQ(LeftCharacters("中文ab", 3), "中文a");
    EXPECT_EQ(LeftCharacters("ab", 30), "ab");
    const std::string longName = std::string(25, 'x') + "声卡设备名称很长";
    // 25 'x' plus 5 double-byte characters make the 30 kept.
    EXPECT_EQ(LeftCharacters(longName, 30), std::string(25, 'x') + "声卡设备名");
}

namespace {

ks::SoundDeviceRecord Device(const std::string& name, const std::string& status, const std::string& id)
{
    // Every record gets the same maker field, which no test looks at.
    return ks::SoundDeviceRecord{name, "Maker", status, id};
}

class RecordingTable : public DeviceTable {
public:
    std::vector<std::vector<DeviceRow>> replaced;
    // Shared with the test so that clear and replace calls fall in line with the query and rescan
    // steps.
    std::vector<std::string>* steps = nullptr;  // "clear" and "replace", when given
    void ClearRows() override
    {
        if (steps) steps->push_back("clear");
    }
    void ReplaceRows(const std::vector<DeviceRow>& rows) override
    {
        replaced.push_back(rows);
        if (steps) steps->push_back("replace");
    }
    // Reflects only the most recent ReplaceRows call.
    int RowCount() const override { return replaced.empty() ? 0 : static_cast<int>(replaced.back().size()); }
    std::string RowHardwareId(int row) const override
    {
        // Rows count from 1; an out-of-range row gives an empty id instead of indexing past the
        // end.
        return row >= 1 && row <= RowCount() ? replaced.back()[static_cast<std::size_t>(row - 1)].hardwareId : "";
    }
};

} // namespace

TEST(DeviceList, RowsFromWmiRecords)
{
    std::vector<std::string> asked;
    auto askTool = [&](const std::string& id) {
        asked.push_back(id);
        return std::string("*ASIOVADPRO");
    };
    const std::vector<ks::SoundDeviceRecord> records = {
        Device("Wine Audio Device", "OK", "HDAUDIO\\FUNC_01&VEN_0000\\0&DEAD"),
        Device("Virtual", "Error", "ROOT\\MEDIA\\0000"),
        Device("Lower", "", "root\\media\\0001"),
        Device(std::string(40, 'n'), "ok", "X"),
    };
    // Only "ROOT\MEDIA\0000" is sent to the tool, because the ROOT\MEDIA check is case-sensitive.
    // The lowercase id falls back to its instance path without the last part, "X" has no backslash
    // and yields "", and the 40-character name is cut to 30. Only the exact "OK" status gives
    // true.
    const std::vector<DeviceRow> rows = BuildDeviceRows(records, askTool);
    const std::vector<DeviceRow> expected = {
        {"HDAUDIO\\FUNC_01&VEN_0000", "Wine Audio Device", true},
        {"*ASIOVADPRO", "Virtual", false},
        {"root\\media", "Lower", false},
        {"", std::string(30, 'n'), false},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(asked, std::vector<std::string>{"ROOT\\MEDIA\\0000"});
}

TEST(DeviceList, ARefreshAskedForDuringARefreshNeverDuplicatesRows)
{
    RecordingTable table;
    int queries = 0, rescans = 0;
    DeviceListRefresher* self = nullptr;
    DeviceListRefresher refresher(
        table,
        [&] {
            ++queries;
            // a handler that ran while the query served messages asks for a refresh
            if (queries == 1) self->Refresh();
            return std::vector<ks::SoundDeviceRecord>{Device("A", "OK", "A\\1"), Device("B", "OK", "B\\2")};
        },
        [](const std::string&) { return std::string(); }, [&] { ++rescans; });
    self = &refresher;
    refresher.Refresh();
    EXPECT_FALSE(refresher.Refreshing());
    EXPECT_EQ(queries, 2);  // the running refresh started over once
    EXPECT_EQ(rescans, 2);
    // The first pass's records were dropped when the refresh started over, so ReplaceRows ran
    // once.
    ASSERT_EQ(table.replaced.size(), 1u);  // the rows of the first pass were never shown
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.RowHardwareId(1), "A");
    EXPECT_EQ(table.RowHardwareId(2), "B");
    EXPECT_EQ(table.RowHardwareId(3), "");
}

TEST(DeviceList, MenuItemsNameTheToolsCommands)
{
    const char* words[] = {"", "disable", "enable", "update", "remove", "rescan", ""};
    // Items 1 to 5 name a tool command; items 0 and 6 have no word.
    for (int item = 0; item <= 6; ++item) EXPECT_EQ(DeviceMenuCommandWord(item), words[item]) << item;
    EXPECT_FALSE(RunDeviceMenuCommand(6, "A"));
    // The id with a blank fails validation, so the command returns false.
    EXPECT_FALSE(RunDeviceMenuCommand(1, "A B"));  // refused before any tool runs
}

// The hardware is rescanned and the old rows go before the devices are asked for; the new rows
// come after the query, each pass of a refresh that starts over in that order.
TEST(DeviceList, ARefreshClearsTheListBeforeItAsksForTheDevices)
{
    std::vector<std::string> steps;
    RecordingTable table;
    table.steps = &steps;
    DeviceListRefresher* self = nullptr;
    int queries = 0;
    DeviceListRefresher refresher(
        table,
        [&] {
            steps.push_back("query");
            if (++queries == 1) self->Refresh();
            return std::vector<ks::SoundDeviceRecord>{Device("A", "OK", "A\\1")};
        },
        [](const std::string&) { return std::string(); }, [&] { steps.push_back("rescan"); });
    self = &refresher;
    refresher.Refresh();
    // Each pass runs rescan, then clear, then query; only the final pass reaches replace.
    EXPECT_EQ(steps, (std::vector<std::string>{"rescan", "clear", "query", "rescan", "clear", "query", "replace"}));
}

// A query that throws ends that refresh, and only that one: the next refresh runs in full.
TEST(DeviceList, ARefreshWhoseQueryThrowsLeavesTheNextOneFree)
{
    RecordingTable table;
    int queries = 0;
    DeviceListRefresher* self = nullptr;
    DeviceListRefresher refresher(
        table,
        [&]() -> std::vector<ks::SoundDeviceRecord> {
            ++queries;
            if (queries == 1) {
                self->Refresh();  // asked for again meanwhile, then the query fails
                throw std::runtime_error("query failed");
            }
            return {Device("A", "OK", "A\\1")};
        },
        [](const std::string&) { return std::string(); }, [] {});
    self = &refresher;
    // The query's exception passes out of Refresh unchanged.
    EXPECT_THROW(refresher.Refresh(), std::runtime_error);
    EXPECT_FALSE(refresher.Refreshing());
    EXPECT_EQ(queries, 1);
    refresher.Refresh();
    // The restart asked for during the failed pass was dropped with it, so this refresh ran its
    // query only once.
    EXPECT_EQ(queries, 2);  // the failed pass's "again" did not outlive it: one pass
    ASSERT_EQ(table.replaced.size(), 1u);
    EXPECT_EQ(table.RowHardwareId(1), "A");
}
