// Queries of recovery settings, batteries, probes, controllers, disks, clocks, threads and the
// computer system.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// Written against ProbeRecord's members, yet it is also passed to the voltage-probe and
// temperature-probe queries. Both of those depend on their record types accepting this table, so
// changing it changes both results.
const WmiFieldTable<ProbeRecord>& ProbeFields()
{
    using R = ProbeRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiInt32("Accuracy", &R::Accuracy),
        WmiInt32("MaxReadable", &R::MaxReadable),
        WmiInt32("MinReadable", &R::MinReadable),
        WmiInt32("Resolution", &R::Resolution),
        WmiText("Status", &R::Status),
        WmiInt32("Tolerance", &R::Tolerance),
    };
    return fields;
}

namespace {

// A clock read from its parts (Year, Month, Day, Hour, Minute, Second): whole seconds, no zone
// conversion; the empty date when WMI cannot be reached or the parts form no date-time.
double QueryClock(const char* wql)
{
    using R = ClockParts;
    // Year uses the plain text reader, while the five smaller parts use the two-digit reader. All
    // six end up as text in ClockParts before any date is built.
    static const WmiFieldTable<R> fields = {
        WmiText("Year", &R::Year),
        WmiTwoDigitText("Month", &R::Month),
        WmiTwoDigitText("Day", &R::Day),
        WmiTwoDigitText("Hour", &R::Hour),
        WmiTwoDigitText("Minute", &R::Minute),
        WmiTwoDigitText("Second", &R::Second),
    };
    // Parts start default-constructed; only WmiWalkInto fills them.
    ClockParts parts;
    // DateTimeFromClockParts runs only when WmiWalkInto reports success. Any failure
    // short-circuits to kEmptyDate.
    if (!WmiWalkInto(wql, fields, parts)) return kEmptyDate;
    return DateTimeFromClockParts(parts);
}

} // namespace

const WmiFieldTable<OSRecoveryConfigurationRecord>& OSRecoveryConfigurationFields()
{
    using R = OSRecoveryConfigurationRecord;
    // The recovery settings are mostly booleans. DebugInfoType is the only integer, and the path
    // properties come both as entered and in their expanded form.
    static const WmiFieldTable<R> fields = {
        WmiBool("AutoReboot", &R::AutoReboot),
        WmiText("DebugFilePath", &R::DebugFilePath),
        WmiInt32("DebugInfoType", &R::DebugInfoType),
        WmiText("ExpandedDebugFilePath", &R::ExpandedDebugFilePath),
        WmiText("ExpandedMiniDumpDirectory", &R::ExpandedMiniDumpDirectory),
        WmiBool("KernelDumpOnly", &R::KernelDumpOnly),
        WmiText("MiniDumpDirectory", &R::MiniDumpDirectory),
        WmiBool("OverwriteExistingDebugFile", &R::OverwriteExistingDebugFile),
        WmiBool("SendAdminAlert", &R::SendAdminAlert),
        WmiBool("WriteDebugInfo", &R::WriteDebugInfo),
        WmiBool("WriteToSystemLog", &R::WriteToSystemLog),
    };
    return fields;
}

OSRecoveryConfigurationRecord WmiQuery::WmiQueryOSRecoveryConfiguration()
{
    // WmiQueryRecord returns one record by value rather than filling a vector. Which instance it
    // keeps when there are several is decided inside WmiQueryRecord.
    return WmiQueryRecord("Select * From Win32_OSRecoveryConfiguration", OSRecoveryConfigurationFields());
}

const WmiFieldTable<BatteryRecord>& BatteryFields()
{
    using R = BatteryRecord;
    // BatteryStatus, DesignVoltage and the two estimates are 32-bit integers; Name and DeviceID
    // are text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiInt32("BatteryStatus", &R::BatteryStatus),
        WmiInt32("DesignVoltage", &R::DesignVoltage),
        WmiText("DeviceID", &R::DeviceID),
        WmiInt32("EstimatedChargeRemaining", &R::EstimatedChargeRemaining),
        WmiInt32("EstimatedRunTime", &R::EstimatedRunTime),
    };
    return fields;
}

BatteryRecord WmiQuery::WmiQueryBattery()
{
    // Single-record query: the battery table feeds WmiQueryRecord and the result is returned as
    // is.
    return WmiQueryRecord("Select * From Win32_Battery", BatteryFields());
}

VoltageProbeRecord WmiQuery::WmiQueryVoltageProbe()
{
    // Voltage probes come back as one record, while temperature probes below come back as a list,
    // although both use the same ProbeFields table.
    return WmiQueryRecord("Select * From Win32_VoltageProbe", ProbeFields());
}

std::int32_t WmiQuery::WmiQueryTemperatureProbes(std::vector<TemperatureProbeRecord>& records)
{
    // The whole probe table fills each element, so every temperature record carries the same eight
    // properties as a voltage probe.
    return WmiQueryRecords("Select * From Win32_TemperatureProbe", ProbeFields(), records);
}

const WmiFieldTable<USBControllerDetailsRecord>& USBControllerDetailsFields()
{
    using R = USBControllerDetailsRecord;
    // Its name says "details", but the table reads instances of Win32_USBController.
    // ProtocolSupported is the one integer property.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("DeviceID", &R::DeviceID),
        WmiInt32("ProtocolSupported", &R::ProtocolSupported),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryUSBControllerDetails(std::vector<USBControllerDetailsRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_USBController", USBControllerDetailsFields(), records);
}

const WmiFieldTable<SCSIControllerRecord>& SCSIControllerFields()
{
    using R = SCSIControllerRecord;
    // All four SCSI controller properties are read as text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Status", &R::Status),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQuerySCSIControllers(std::vector<SCSIControllerRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_SCSIController", SCSIControllerFields(), records);
}

const WmiFieldTable<IDEControllerRecord>& IDEControllerFields()
{
    using R = IDEControllerRecord;
    // Five text properties. Unlike the SCSI table, this one includes Description.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiText("Status", &R::Status),
    };
    return fields;
}

IDEControllerRecord WmiQuery::WmiQueryIDEController()
{
    // Returns a single controller record even though the class may hold several instances.
    return WmiQueryRecord("Select * From Win32_IDEController", IDEControllerFields());
}

const WmiFieldTable<LogicalDiskTypesRecord>& LogicalDiskTypesFields()
{
    using R = LogicalDiskTypesRecord;
    // Named for disk types but read from Win32_LogicalDisk. Size and FreeSpace are 64-bit,
    // DriveType and MediaType 32-bit, and the volume serial number stays text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("VolumeName", &R::VolumeName),
        WmiInt64("Size", &R::Size),
        WmiInt64("FreeSpace", &R::FreeSpace),
        WmiText("FileSystem", &R::FileSystem),
        WmiInt32("DriveType", &R::DriveType),
        WmiInt32("MediaType", &R::MediaType),
        WmiBool("Compressed", &R::Compressed),
        WmiText("VolumeSerialNumber", &R::VolumeSerialNumber),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryLogicalDiskTypes(std::vector<LogicalDiskTypesRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_LogicalDisk", LogicalDiskTypesFields(), records);
}

const WmiFieldTable<DiskPartitionRecord>& DiskPartitionFields()
{
    using R = DiskPartitionRecord;
    // BlockSize, NumberOfBlocks, Size and StartingOffset are 64-bit, so large values fit, while
    // DiskIndex and Index are 32-bit.
    static const WmiFieldTable<R> fields = {
        WmiInt64("BlockSize", &R::BlockSize),
        WmiBool("Bootable", &R::Bootable),
        WmiText("Description", &R::Description),
        WmiText("DeviceID", &R::DeviceID),
        WmiInt32("DiskIndex", &R::DiskIndex),
        WmiInt32("Index", &R::Index),
        WmiText("Name", &R::Name),
        WmiInt64("NumberOfBlocks", &R::NumberOfBlocks),
        WmiBool("PrimaryPartition", &R::PrimaryPartition),
        WmiInt64("Size", &R::Size),
        WmiInt64("StartingOffset", &R::StartingOffset),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryDiskPartitions(std::vector<DiskPartitionRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_DiskPartition", DiskPartitionFields(), records);
}

double WmiQuery::WmiQueryUTCTime()
{
    // Differs from WmiQueryLocalTime only in the WMI class. Both return kEmptyDate on failure, so
    // callers should compare against it before using the value as a time.
    return QueryClock("Select * From Win32_UTCTime");
}

double WmiQuery::WmiQueryLocalTime()
{
    // Same path as the UTC query. No time-zone adjustment is applied to the parts read here.
    return QueryClock("Select * From Win32_LocalTime");
}

std::int32_t WmiQuery::WmiQueryFontInfoActions(std::vector<std::string>& files)
{
    // Collects the File property of each font info action as a plain string, with no record table.
    return WmiQueryTexts("Select * From Win32_FontInfoAction", "File", files);
}

const WmiFieldTable<ThreadRecord>& ThreadFields()
{
    using R = ThreadRecord;
    // ElapsedTime and the two mode times are 64-bit, while Handle, ProcessHandle and StartAddress
    // are mapped as 32-bit integers.
    static const WmiFieldTable<R> fields = {
        WmiInt64("ElapsedTime", &R::ElapsedTime),
        WmiInt32("ExecutionState", &R::ExecutionState),
        WmiInt32("Handle", &R::Handle),
        WmiInt64("KernelModeTime", &R::KernelModeTime),
        WmiInt32("ProcessHandle", &R::ProcessHandle),
        WmiInt32("StartAddress", &R::StartAddress),
        WmiInt32("ThreadState", &R::ThreadState),
        WmiInt32("ThreadWaitReason", &R::ThreadWaitReason),
        WmiInt64("UserModeTime", &R::UserModeTime),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryThreads(std::vector<ThreadRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Thread", ThreadFields(), records);
}

const WmiFieldTable<ComputerSystemRecord>& ComputerSystemFields()
{
    using R = ComputerSystemRecord;
    // 34 entries, one per ComputerSystemRecord member read. TotalPhysicalMemory is the only 64-bit
    // entry; the password, power, reset and thermal states are 32-bit integers.
    static const WmiFieldTable<R> fields = {
        WmiInt32("AdminPasswordStatus", &R::AdminPasswordStatus),
        WmiBool("AutomaticManagedPagefile", &R::AutomaticManagedPagefile),
        WmiBool("AutomaticResetBootOption", &R::AutomaticResetBootOption),
        WmiBool("AutomaticResetCapability", &R::AutomaticResetCapability),
        WmiBool("BootROMSupported", &R::BootROMSupported),
        WmiText("BootupState", &R::BootupState),
        WmiText("Description", &R::Description),
        WmiText("DNSHostName", &R::DNSHostName),
        WmiText("Domain", &R::Domain),
        WmiBool("EnableDaylightSavingsTime", &R::EnableDaylightSavingsTime),
        WmiInt32("FrontPanelResetStatus", &R::FrontPanelResetStatus),
        WmiBool("InfraredSupported", &R::InfraredSupported),
        WmiInt32("KeyboardPasswordStatus", &R::KeyboardPasswordStatus),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Model", &R::Model),
        WmiText("Name", &R::Name),
        WmiBool("NetworkServerModeEnabled", &R::NetworkServerModeEnabled),
        WmiInt32("NumberOfLogicalProcessors", &R::NumberOfLogicalProcessors),
        WmiInt32("NumberOfProcessors", &R::NumberOfProcessors),
        WmiBool("PauseAfterReset", &R::PauseAfterReset),
        WmiInt32("PCSystemType", &R::PCSystemType),
        WmiInt32("PowerOnPasswordStatus", &R::PowerOnPasswordStatus),
        WmiInt32("PowerState", &R::PowerState),
        WmiInt32("PowerSupplyState", &R::PowerSupplyState),
        WmiText("PrimaryOwnerName", &R::PrimaryOwnerName),
        WmiBool("ResetCapability", &R::ResetCapability),
        WmiInt32("ResetCount", &R::ResetCount),
        WmiInt32("ResetLimit", &R::ResetLimit),
        WmiText("SystemType", &R::SystemType),
        WmiInt32("ThermalState", &R::ThermalState),
        WmiInt64("TotalPhysicalMemory", &R::TotalPhysicalMemory),
        WmiText("UserName", &R::UserName),
        WmiInt32("WakeUpType", &R::WakeUpType),
        WmiText("Workgroup", &R::Workgroup),
    };
    return fields;
}

ComputerSystemRecord WmiQuery::WmiQueryComputerSystem()
{
    // One computer-system record comes back by value, built from the full table above.
    return WmiQueryRecord("Select * From Win32_ComputerSystem", ComputerSystemFields());
}

const WmiFieldTable<NTDomainRecord>& NTDomainFields()
{
    using R = NTDomainRecord;
    // The DS flags are booleans. Domain-controller address, name and GUID are read as text, and
    // only the address type is an integer.
    static const WmiFieldTable<R> fields = {
        WmiText("ClientSiteName", &R::ClientSiteName),
        WmiText("DcSiteName", &R::DcSiteName),
        WmiText("DomainControllerAddress", &R::DomainControllerAddress),
        WmiInt32("DomainControllerAddressType", &R::DomainControllerAddressType),
        WmiText("DomainControllerName", &R::DomainControllerName),
        WmiText("DomainGuid", &R::DomainGuid),
        WmiText("DomainName", &R::DomainName),
        WmiBool("DSDirectoryServiceFlag", &R::DSDirectoryServiceFlag),
        WmiBool("DSDnsControllerFlag", &R::DSDnsControllerFlag),
        WmiBool("DSDnsDomainFlag", &R::DSDnsDomainFlag),
        WmiBool("DSGlobalCatalogFlag", &R::DSGlobalCatalogFlag),
        WmiBool("DSPrimaryDomainControllerFlag", &R::DSPrimaryDomainControllerFlag),
        WmiBool("DSTimeServiceFlag", &R::DSTimeServiceFlag),
        WmiBool("DSWritableFlag", &R::DSWritableFlag),
        WmiText("Status", &R::Status),
    };
    return fields;
}

NTDomainRecord WmiQuery::WmiQueryNTDomain()
{
    // Single-record query for the domain, like the computer-system one.
    return WmiQueryRecord("Select * From Win32_NTDomain", NTDomainFields());
}

const WmiFieldTable<SoftwareFeatureRecord>& SoftwareFeatureFields()
{
    using R = SoftwareFeatureRecord;
    // Product name, vendor and version are kept as text, next to the feature's own name and
    // description.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("ProductName", &R::ProductName),
        WmiText("Vendor", &R::Vendor),
        WmiText("Version", &R::Version),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQuerySoftwareFeatures(std::vector<SoftwareFeatureRecord>& records)
{
    // Thin wrapper: the software-feature table goes to WmiQueryRecords and its result returns
    // unchanged.
    return WmiQueryRecords("Select * From Win32_SoftwareFeature", SoftwareFeatureFields(), records);
}

} // namespace ks
