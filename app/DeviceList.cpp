#include "app/DeviceList.h"

#include "app/DeviceIds.h"
#include "app/DeviceTool.h"
#include "sysinfo/WmiQuery.h"

namespace app {

std::vector<DeviceRow> BuildDeviceRows(const std::vector<ks::SoundDeviceRecord>& records,
                                       const HardwareIdQuery& askTool)
{
    std::vector<DeviceRow> rows;
    rows.reserve(records.size());
    for (const ks::SoundDeviceRecord& record : records) {
        DeviceRow row;
        row.hardwareId = IsRootMediaDevice(record.DeviceID) ? askTool(record.DeviceID)
                                                            : HardwareIdFromInstance(record.DeviceID);
        row.name = LeftCharacters(record.Name, 30);
        row.enabled = record.Status == "OK";
        rows.push_back(std::move(row));
    }
    return rows;
}

DeviceListRefresher::DeviceListRefresher(DeviceTable& table, DeviceSource source, HardwareIdQuery askTool,
                                         Rescan rescan)
    : table_(table),
      source_(source ? std::move(source) : DeviceSource(&QuerySoundDevices)),
      askTool_(askTool ? std::move(askTool) : HardwareIdQuery(&AskToolForHardwareId)),
      rescan_(rescan ? std::move(rescan) : Rescan(&RescanHardware))
{
}

void DeviceListRefresher::SetSource(DeviceSource source)
{
    source_ = source ? std::move(source) : DeviceSource(&QuerySoundDevices);
}

void DeviceListRefresher::Refresh()
{
    // The steps below serve window messages while they wait, so a handler may ask again meanwhile.
    if (refreshing_) {
        again_ = true;
        return;
    }
    refreshing_ = true;
    // Whichever way the refresh ends, a thrown query included, the next one may run.
    struct Done {
        DeviceListRefresher& self;
        ~Done()
        {
            self.refreshing_ = false;
            self.again_ = false;
        }
    } done{*this};
    do {
        again_ = false;
        rescan_();
        // the old rows go before the slow query, not after it
        table_.ClearRows();
        const std::vector<DeviceRow> rows = BuildDeviceRows(source_(), askTool_);
        if (!again_) table_.ReplaceRows(rows);
    } while (again_);
}

std::vector<ks::SoundDeviceRecord> DeviceListRefresher::QuerySoundDevices()
{
    ks::WmiQuery query;
    std::vector<ks::SoundDeviceRecord> records;
    query.WmiQuerySoundDevices(records);
    return records;
}

std::string DeviceListRefresher::AskToolForHardwareId(const std::string& deviceId)
{
    // The device id comes from outside: only a well-formed one reaches the tool.
    if (!IsValidDeviceId(deviceId)) return std::string();
    const std::string id = FirstHardwareIdLine(RunDeviceTool({"hwids", "@" + deviceId}).output);
    return IsValidDeviceId(id) ? id : std::string();
}

void DeviceListRefresher::RescanHardware()
{
    RunDeviceTool({"rescan"});
}

} // namespace app
