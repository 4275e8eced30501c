// The device list's content: one row per WMI sound device with its hardware id, name and state,
// and the refresh that rebuilds it: the hardware is rescanned, the list shown empty while the
// devices are asked for, then filled and painted once. One refresh runs at a time: a refresh
// asked for while one runs (from a handler that ran while it waited) makes the running one start
// over when it is done, and the rows are replaced in one go, so the list never shows a row twice.
#pragma once
#include "sysinfo/SoundDeviceRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

struct DeviceRow {
    std::string hardwareId;
    std::string name;     // cut to 30 characters
    bool enabled = false; // WMI's Status is exactly "OK"
    bool operator==(const DeviceRow&) const = default;
};

// Where the rows go: the main window's list view.
class DeviceTable {
public:
    virtual ~DeviceTable() = default;
    // Removes every row and shows the empty list at once.
    virtual void ClearRows() = 0;
    // Removes every row, adds these and repaints once.
    virtual void ReplaceRows(const std::vector<DeviceRow>& rows) = 0;
    virtual int RowCount() const = 0;
    // The hardware id of the 1-based row; empty for a row that does not exist.
    virtual std::string RowHardwareId(int row) const = 0;
};

// The hardware id of a WMI device: asked of the device-setup tool for a "ROOT\MEDIA" device
// (its first id, trimmed), else the device id up to its last "\".
using HardwareIdQuery = std::function<std::string(const std::string& deviceId)>;

// The rows of the records, in their order.
std::vector<DeviceRow> BuildDeviceRows(const std::vector<ks::SoundDeviceRecord>& records,
                                       const HardwareIdQuery& askTool);

class DeviceListRefresher {
public:
    using DeviceSource = std::function<std::vector<ks::SoundDeviceRecord>()>;
    using Rescan = std::function<void()>;

    // Defaults: WMI's sound devices, the device-setup tool's "hwids" and "rescan".
    explicit DeviceListRefresher(DeviceTable& table, DeviceSource source = {}, HardwareIdQuery askTool = {},
                                 Rescan rescan = {});

    void Refresh();
    // Replaces the device source (an empty one: WMI's).
    void SetSource(DeviceSource source);
    bool Refreshing() const { return refreshing_; }

    // The default sources.
    static std::vector<ks::SoundDeviceRecord> QuerySoundDevices();
    static std::string AskToolForHardwareId(const std::string& deviceId);
    static void RescanHardware();

private:
    DeviceTable& table_;
    DeviceSource source_;
    HardwareIdQuery askTool_;
    Rescan rescan_;
    bool refreshing_ = false;
    bool again_ = false;
};

} // namespace app
