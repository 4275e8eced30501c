// WQL queries on the local CIMV2 namespace, one method per WMI class. Each run processes the
// thread's pending window messages while it walks the instances, so handlers (another query
// included) may run inside it; every run keeps its own state.
#pragma once
#include "sysinfo/SoundDeviceRecord.h"

#include <cstdint>
#include <vector>

namespace ks {

class WmiQuery {
public:
    WmiQuery();  // CoInitialize
    ~WmiQuery(); // CoUninitialize
    WmiQuery(const WmiQuery& other);
    WmiQuery& operator=(const WmiQuery&) { return *this; }

    // "Select * From Win32_SoundDevice": the caller's records replaced by one per device (Name,
    // Manufacturer, Status, DeviceID; empty texts where WMI gives no value); the number of records.
    // 0 with the records untouched when WMI cannot be reached.
    std::int32_t WmiQuerySoundDevices(std::vector<SoundDeviceRecord>& records);

private:
    bool initialized_ = false;
};

} // namespace ks
