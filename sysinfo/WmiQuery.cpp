/*
 * Each WmiQuery, copies included, calls CoInitialize on the constructing thread and balances it
 * with CoUninitialize only if that call succeeded. The sound-device query binds four
 * Win32_SoundDevice properties to record fields.
 */
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiFields.h"

#include <ole2.h>

namespace ks {

WmiQuery::WmiQuery()
{
    initialized_ = SUCCEEDED(CoInitialize(nullptr));
}

WmiQuery::WmiQuery(const WmiQuery&)
{
    initialized_ = SUCCEEDED(CoInitialize(nullptr));
}

WmiQuery::~WmiQuery()
{
    if (initialized_) CoUninitialize();
}

std::int32_t WmiQuery::WmiQuerySoundDevices(std::vector<SoundDeviceRecord>& records)
{
    using R = SoundDeviceRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Status", &R::Status),
        WmiText("DeviceID", &R::DeviceID),
    };
    return WmiQueryRecords("Select * From Win32_SoundDevice", fields, records);
}

} // namespace ks
