// One sound device as WMI's Win32_SoundDevice describes it.
#pragma once
#include <string>

namespace ks {

struct SoundDeviceRecord {
    std::string Name;
    std::string Manufacturer;
    std::string Status;
    std::string DeviceID;
    bool operator==(const SoundDeviceRecord&) const = default;
};

} // namespace ks
