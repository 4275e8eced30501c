// Records of the recovery settings, battery, probes, controllers, logical disks with their types,
// partitions, threads, COM applications, the computer system, the domain and software features.
// Texts are CP936, numbers as their WMI values, Booleans 1 or 0; all zero when made.
#pragma once
#include "sysinfo/SoftwareRecords.h"

#include <cstdint>
#include <string>

namespace ks {

// Apart from the four path texts, every setting is a 32-bit integer, so switches such as
// AutoReboot hold 1 or 0.
struct OSRecoveryConfigurationRecord {
    std::int32_t AutoReboot = 0;
    std::string DebugFilePath;
    std::int32_t DebugInfoType = 0;
    std::string ExpandedDebugFilePath;
    std::string ExpandedMiniDumpDirectory;
    std::int32_t KernelDumpOnly = 0;
    std::string MiniDumpDirectory;
    std::int32_t OverwriteExistingDebugFile = 0;
    std::int32_t SendAdminAlert = 0;
    std::int32_t WriteDebugInfo = 0;
    std::int32_t WriteToSystemLog = 0;
    // Defaulted equality compares all members in declaration order, so two readings match only
    // when every field matches, and a field added later is compared too.
    bool operator==(const OSRecoveryConfigurationRecord&) const = default;
};

struct BatteryRecord {
    std::string Name;
    // BatteryStatus is kept as its numeric code, unlike the Status texts of the probe and
    // controller records.
    std::int32_t BatteryStatus = 0;
    std::int32_t DesignVoltage = 0;
    std::string DeviceID;
    // A 0 here is also the value of a record that was never filled, so it cannot be told apart
    // from a real reading of 0.
    std::int32_t EstimatedChargeRemaining = 0;
    std::int32_t EstimatedRunTime = 0;
    bool operator==(const BatteryRecord&) const = default;
};

// A temperature or voltage probe.
struct ProbeRecord {
    // One layout serves both probe kinds through the aliases below, so voltage and temperature
    // readings share one container type.
    std::string Name;
    std::string Description;
    // Accuracy, the readable range, Resolution and Tolerance are 32-bit integers; the record
    // applies no scaling to them.
    std::int32_t Accuracy = 0;
    std::int32_t MaxReadable = 0;
    std::int32_t MinReadable = 0;
    std::int32_t Resolution = 0;
    std::string Status;
    std::int32_t Tolerance = 0;
    bool operator==(const ProbeRecord&) const = default;
};
using VoltageProbeRecord = ProbeRecord;
using TemperatureProbeRecord = ProbeRecord;

struct USBControllerDetailsRecord {
    std::string Name;
    std::string Description;
    std::string Manufacturer;
    std::string DeviceID;
    // ProtocolSupported is a numeric code; neither of the other two controller records in this
    // file has such a field.
    std::int32_t ProtocolSupported = 0;
    std::string Status;
    bool operator==(const USBControllerDetailsRecord&) const = default;
};

// Unlike the USB and IDE controller records, this one has no Description field.
struct SCSIControllerRecord {
    std::string Name;
    std::string Manufacturer;
    std::string Status;
    std::string PNPDeviceID;
    bool operator==(const SCSIControllerRecord&) const = default;
};

struct IDEControllerRecord {
    std::string Name;
    std::string Description;
    std::string Manufacturer;
    std::string PNPDeviceID;
    std::string Status;
    bool operator==(const IDEControllerRecord&) const = default;
};

// Size and FreeSpace are 64-bit: used space is Size - FreeSpace, e.g. 500,000,000,000 -
// 120,000,000,000 = 380,000,000,000, far beyond a 32-bit field.
struct LogicalDiskTypesRecord {
    std::string Name;
    std::string Description;
    std::string VolumeName;
    std::int64_t Size = 0;
    std::int64_t FreeSpace = 0;
    std::string FileSystem;
    // DriveType and MediaType stay numeric codes beside the texts.
    std::int32_t DriveType = 0;
    std::int32_t MediaType = 0;
    std::int32_t Compressed = 0;
    std::string VolumeSerialNumber;
    bool operator==(const LogicalDiskTypesRecord&) const = default;
};

struct DiskPartitionRecord {
    std::int64_t BlockSize = 0;
    std::int32_t Bootable = 0;
    std::string Description;
    std::string DeviceID;
    std::int32_t DiskIndex = 0;
    std::int32_t Index = 0;
    std::string Name;
    std::int64_t NumberOfBlocks = 0;
    std::int32_t PrimaryPartition = 0;
    // Size, StartingOffset, BlockSize and NumberOfBlocks are 64-bit, so an offset past
    // 2,147,483,647 keeps its value; DiskIndex and Index are 32-bit.
    std::int64_t Size = 0;
    std::int64_t StartingOffset = 0;
    bool operator==(const DiskPartitionRecord&) const = default;
};

struct ThreadRecord {
    // ElapsedTime and the kernel and user times are 64-bit counts, while Handle, ProcessHandle and
    // StartAddress are 32-bit numbers.
    std::int64_t ElapsedTime = 0;
    std::int32_t ExecutionState = 0;
    std::int32_t Handle = 0;
    std::int64_t KernelModeTime = 0;
    std::int32_t ProcessHandle = 0;
    std::int32_t StartAddress = 0;
    std::int32_t ThreadState = 0;
    std::int32_t ThreadWaitReason = 0;
    std::int64_t UserModeTime = 0;
    bool operator==(const ThreadRecord&) const = default;
};

using COMApplicationRecord = DCOMApplicationRecord;

// TotalPhysicalMemory is the only 64-bit field, since a value such as 17,179,869,184 would not fit
// in 32 bits; PowerState, ThermalState and similar values stay numeric codes.
struct ComputerSystemRecord {
    std::int32_t AdminPasswordStatus = 0;
    std::int32_t AutomaticManagedPagefile = 0;
    std::int32_t AutomaticResetBootOption = 0;
    std::int32_t AutomaticResetCapability = 0;
    std::int32_t BootROMSupported = 0;
    std::string BootupState;
    std::string Description;
    std::string DNSHostName;
    std::string Domain;
    std::int32_t EnableDaylightSavingsTime = 0;
    std::int32_t FrontPanelResetStatus = 0;
    std::int32_t InfraredSupported = 0;
    std::int32_t KeyboardPasswordStatus = 0;
    std::string Manufacturer;
    std::string Model;
    std::string Name;
    std::int32_t NetworkServerModeEnabled = 0;
    std::int32_t NumberOfLogicalProcessors = 0;
    std::int32_t NumberOfProcessors = 0;
    std::int32_t PauseAfterReset = 0;
    std::int32_t PCSystemType = 0;
    std::int32_t PowerOnPasswordStatus = 0;
    std::int32_t PowerState = 0;
    std::int32_t PowerSupplyState = 0;
    std::string PrimaryOwnerName;
    std::int32_t ResetCapability = 0;
    std::int32_t ResetCount = 0;
    std::int32_t ResetLimit = 0;
    std::string SystemType;
    std::int32_t ThermalState = 0;
    std::int64_t TotalPhysicalMemory = 0;
    std::string UserName;
    std::int32_t WakeUpType = 0;
    std::string Workgroup;
    bool operator==(const ComputerSystemRecord&) const = default;
};

struct NTDomainRecord {
    // Only DomainControllerAddressType and the seven DS flags are integers; every other field,
    // DomainGuid included, is text.
    std::string ClientSiteName;
    std::string DcSiteName;
    std::string DomainControllerAddress;
    std::int32_t DomainControllerAddressType = 0;
    std::string DomainControllerName;
    std::string DomainGuid;
    std::string DomainName;
    std::int32_t DSDirectoryServiceFlag = 0;
    std::int32_t DSDnsControllerFlag = 0;
    std::int32_t DSDnsDomainFlag = 0;
    std::int32_t DSGlobalCatalogFlag = 0;
    std::int32_t DSPrimaryDomainControllerFlag = 0;
    std::int32_t DSTimeServiceFlag = 0;
    std::int32_t DSWritableFlag = 0;
    std::string Status;
    bool operator==(const NTDomainRecord&) const = default;
};

// All five fields are text, Version included, so operator== compares versions as strings.
struct SoftwareFeatureRecord {
    std::string Name;
    std::string Description;
    std::string ProductName;
    std::string Vendor;
    std::string Version;
    bool operator==(const SoftwareFeatureRecord&) const = default;
};

} // namespace ks
