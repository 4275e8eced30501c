// Queries of disks, the operating system, firmware, processors, memory, printers and displays.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// Maps Win32_LogicalDisk property names to LogicalDiskRecord members. Each entry pairs the
// property name string with the member it fills. The helper named in the entry (WmiText, WmiBool,
// WmiInt64) selects how that property is read. The table is built once and shared by every call of
// WmiQueryLogicalDisks.
const WmiFieldTable<LogicalDiskRecord>& LogicalDiskFields()
{
    using R = LogicalDiskRecord;
    // A function-local static is initialised once, on the first call, and the language makes that
    // first initialisation thread-safe. The reference returned below therefore stays valid for the
    // rest of the program, and later calls never rebuild the table.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiBool("Compressed", &R::Compressed),
        WmiText("FileSystem", &R::FileSystem),
        WmiInt64("Size", &R::Size),
        WmiInt64("FreeSpace", &R::FreeSpace),
        WmiText("VolumeName", &R::VolumeName),
        WmiText("VolumeSerialNumber", &R::VolumeSerialNumber),
    };
    return fields;
}

// Runs a WQL query over Win32_LogicalDisk and hands the records vector to WmiQueryRecords together
// with the table above. The int32 result is passed back unchanged, so it means whatever
// WmiQueryRecords returns.
std::int32_t WmiQuery::WmiQueryLogicalDisks(std::vector<LogicalDiskRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_LogicalDisk", LogicalDiskFields(), records);
}

const WmiFieldTable<DiskDriveRecord>& DiskDriveFields()
{
    using R = DiskDriveRecord;
    // Most numeric properties here go through the ViaDouble helpers, and Status goes through
    // WmiStatusBool. The logical-disk table reads its own Size with plain WmiInt64, so these two
    // tables use different helpers for a property of the same name. Edit each table on its own.
    static const WmiFieldTable<R> fields = {
        WmiText("Description", &R::Description),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Model", &R::Model),
        WmiInt32ViaDouble("BytesPerSector", &R::BytesPerSector),
        WmiStatusBool("Status", &R::Status),
        WmiText("MediaType", &R::MediaType),
        WmiInt32ViaDouble("Partitions", &R::Partitions),
        WmiInt32ViaDouble("SCSIBus", &R::SCSIBus),
        WmiInt32ViaDouble("SCSILogicalUnit", &R::SCSILogicalUnit),
        WmiInt32ViaDouble("SCSIPort", &R::SCSIPort),
        WmiInt32ViaDouble("SCSITargetId", &R::SCSITargetId),
        WmiInt32ViaDouble("SectorsPerTrack", &R::SectorsPerTrack),
        WmiInt64ViaDouble("Size", &R::Size),
        WmiInt64ViaDouble("TotalCylinders", &R::TotalCylinders),
        WmiInt64ViaDouble("TotalSectors", &R::TotalSectors),
        WmiInt64ViaDouble("TotalTracks", &R::TotalTracks),
        WmiInt32ViaDouble("TracksPerCylinder", &R::TracksPerCylinder),
    };
    return fields;
}

// Same pattern as the logical-disk query: WQL text, a field table and the caller's vector go to
// WmiQueryRecords.
std::int32_t WmiQuery::WmiQueryDiskDrives(std::vector<DiskDriveRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_DiskDrive", DiskDriveFields(), records);
}

// Only four text properties are mapped. Any other property the query returns has no entry here and
// fills nothing.
const WmiFieldTable<USBControllerRecord>& USBControllerFields()
{
    using R = USBControllerRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
    };
    return fields;
}

// Fills the caller's vector from Win32_USBController through the shared WmiQueryRecords path.
std::int32_t WmiQuery::WmiQueryUSBControllers(std::vector<USBControllerRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_USBController", USBControllerFields(), records);
}

// Reads only the Caption property through WmiQueryLastText, which yields an optional. When that
// optional is empty, value_or hands back an empty string, so a caller cannot tell "no value" from
// an empty caption. WmiQueryOperatingSystemDetails runs the same query for the full record.
std::string WmiQuery::WmiQueryOperatingSystem()
{
    return WmiQueryLastText("Select * From Win32_OperatingSystem", "Caption").value_or(std::string());
}

const WmiFieldTable<ProgIDSpecificationRecord>& ProgIDSpecificationFields()
{
    using R = ProgIDSpecificationRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("ProgID", &R::ProgID),
        WmiText("CheckID", &R::CheckID),
    };
    return fields;
}

// Fills the caller's vector from Win32_ProgIDSpecification using the three-entry table above.
std::int32_t WmiQuery::WmiQueryProgIDSpecifications(std::vector<ProgIDSpecificationRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_ProgIDSpecification", ProgIDSpecificationFields(), records);
}

const WmiFieldTable<OperatingSystemRecord>& OperatingSystemFields()
{
    using R = OperatingSystemRecord;
    // Three timestamps use WmiDate, and counts and sizes use the ViaDouble helpers.
    // MaxNumberOfProcesses is read with WmiText, so its member holds text, not a number.
    static const WmiFieldTable<R> fields = {
        WmiText("BootDevice", &R::BootDevice),
        WmiInt32ViaDouble("BuildNumber", &R::BuildNumber),
        WmiText("BuildType", &R::BuildType),
        WmiText("Caption", &R::Caption),
        WmiText("CodeSet", &R::CodeSet),
        WmiText("CountryCode", &R::CountryCode),
        WmiText("CSName", &R::CSName),
        WmiInt32ViaDouble("CurrentTimeZone", &R::CurrentTimeZone),
        WmiText("Description", &R::Description),
        WmiText("EncryptionLevel", &R::EncryptionLevel),
        WmiInt64ViaDouble("FreePhysicalMemory", &R::FreePhysicalMemory),
        WmiInt64ViaDouble("FreeVirtualMemory", &R::FreeVirtualMemory),
        WmiDate("InstallDate", &R::InstallDate),
        WmiDate("LastBootUpTime", &R::LastBootUpTime),
        WmiDate("LocalDateTime", &R::LocalDateTime),
        WmiText("Locale", &R::Locale),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("MaxNumberOfProcesses", &R::MaxNumberOfProcesses),
        WmiInt64ViaDouble("MaxProcessMemorySize", &R::MaxProcessMemorySize),
        WmiInt32ViaDouble("NumberOfProcesses", &R::NumberOfProcesses),
        WmiInt32ViaDouble("NumberOfUsers", &R::NumberOfUsers),
        WmiText("Organization", &R::Organization),
        WmiText("OSArchitecture", &R::OSArchitecture),
        WmiInt32ViaDouble("OSLanguage", &R::OSLanguage),
        WmiText("RegisteredUser", &R::RegisteredUser),
        WmiText("SerialNumber", &R::SerialNumber),
        WmiInt64ViaDouble("SizeStoredInPagingFiles", &R::SizeStoredInPagingFiles),
        WmiText("SystemDirectory", &R::SystemDirectory),
        WmiText("SystemDrive", &R::SystemDrive),
        WmiInt64ViaDouble("TotalVirtualMemorySize", &R::TotalVirtualMemorySize),
        WmiInt64ViaDouble("TotalVisibleMemorySize", &R::TotalVisibleMemorySize),
        WmiText("Version", &R::Version),
        WmiText("WindowsDirectory", &R::WindowsDirectory),
    };
    return fields;
}

// Returns one OperatingSystemRecord by value through WmiQueryRecord, unlike the list queries that
// fill a caller's vector.
OperatingSystemRecord WmiQuery::WmiQueryOperatingSystemDetails()
{
    return WmiQueryRecord("Select * From Win32_OperatingSystem", OperatingSystemFields());
}

// Reads Win32_BIOS into a Work object. Work is the BiosRecord plus two scratch strings. A callback
// then joins those strings into SMBIOSVersion, and only the BiosRecord part is returned.
BiosRecord WmiQuery::WmiQueryBios()
{
    // The SMBIOS version comes as two properties that fill no field of their own.
    struct Work : BiosRecord {
        // Receives SMBIOSMajorVersion. It lives only in Work and is dropped when the result is
        // sliced back to BiosRecord.
        std::string major;
        // Receives SMBIOSMinorVersion, the right-hand part of the joined version.
        std::string minor;
    };
    using R = Work;
    // The template argument is written out because members inherited from BiosRecord have pointer
    // types such as std::string BiosRecord::*. Deduction would therefore produce BiosRecord
    // entries, while this table must hold entries for Work so that major and minor can sit beside
    // them.
    static const WmiFieldTable<R> fields = {
        WmiText<R>("Name", &R::Name),
        WmiText<R>("Manufacturer", &R::Manufacturer),
        WmiDate<R>("ReleaseDate", &R::ReleaseDate),
        WmiText<R>("SerialNumber", &R::SerialNumber),
        WmiText<R>("SMBIOSBIOSVersion", &R::SMBIOSBIOSVersion),
        WmiText<R>("Version", &R::Version),
        WmiText<R>("SMBIOSMajorVersion", &R::major),
        WmiText<R>("SMBIOSMinorVersion", &R::minor),
    };
    // The empty braces value-initialise work, so strings start empty and any scalar member starts
    // at zero before the walk fills what the query returns.
    Work work{};
    // The lambda builds SMBIOSVersion from the two scratch strings. For example, major "2" and
    // minor "7" give "2.7". If neither was filled, the result is just ".".
    WmiWalkInto<R>("Select * From Win32_BIOS", fields, work,
                   [](R& r) { r.SMBIOSVersion = r.major + "." + r.minor; });
    // Casting to an rvalue reference of the base constructs the returned BiosRecord from the base
    // part of work. This lets it be moved rather than copied where BiosRecord is movable, and it
    // drops major and minor.
    return static_cast<BiosRecord&&>(work);
}

const WmiFieldTable<ProcessorRecord>& ProcessorFields()
{
    using R = ProcessorRecord;
    // Every numeric processor property here uses WmiInt32ViaDouble. The text properties (Name,
    // DeviceID, ProcessorId and so on) use WmiText.
    static const WmiFieldTable<R> fields = {
        WmiInt32ViaDouble("AddressWidth", &R::AddressWidth),
        WmiInt32ViaDouble("CurrentClockSpeed", &R::CurrentClockSpeed),
        WmiInt32ViaDouble("DataWidth", &R::DataWidth),
        WmiText("Description", &R::Description),
        WmiText("DeviceID", &R::DeviceID),
        WmiInt32ViaDouble("L2CacheSize", &R::L2CacheSize),
        WmiInt32ViaDouble("L2CacheSpeed", &R::L2CacheSpeed),
        WmiInt32ViaDouble("L3CacheSize", &R::L3CacheSize),
        WmiInt32ViaDouble("L3CacheSpeed", &R::L3CacheSpeed),
        WmiInt32ViaDouble("Level", &R::Level),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiInt32ViaDouble("MaxClockSpeed", &R::MaxClockSpeed),
        WmiText("Name", &R::Name),
        WmiInt32ViaDouble("NumberOfCores", &R::NumberOfCores),
        WmiInt32ViaDouble("NumberOfLogicalProcessors", &R::NumberOfLogicalProcessors),
        WmiText("ProcessorId", &R::ProcessorId),
        WmiText("SocketDesignation", &R::SocketDesignation),
    };
    return fields;
}

// Returns a single ProcessorRecord built by WmiQueryRecord from Win32_Processor.
ProcessorRecord WmiQuery::WmiQueryProcessor()
{
    return WmiQueryRecord("Select * From Win32_Processor", ProcessorFields());
}

const WmiFieldTable<BaseBoardRecord>& BaseBoardFields()
{
    using R = BaseBoardRecord;
    // Five text properties of the board, each copied into the member of the same name.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Product", &R::Product),
        WmiText("SerialNumber", &R::SerialNumber),
        WmiText("Version", &R::Version),
    };
    return fields;
}

// Single-record query: the result is whatever WmiQueryRecord builds from Win32_BaseBoard with the
// table above.
BaseBoardRecord WmiQuery::WmiQueryBaseBoard()
{
    return WmiQueryRecord("Select * From Win32_BaseBoard", BaseBoardFields());
}

const WmiFieldTable<PhysicalMemoryRecord>& PhysicalMemoryFields()
{
    using R = PhysicalMemoryRecord;
    // PartNumber and SerialNumber go through WmiTrimmedText. Manufacturer has a hand-written
    // entry: a lambda receives the record and the WmiProperty, and stores MemoryManufacturerText
    // applied to the property's text instead of the raw text.
    static const WmiFieldTable<R> fields = {
        WmiInt64ViaDouble("Capacity", &R::Capacity),
        WmiInt32ViaDouble("PositionInRow", &R::PositionInRow),
        WmiTrimmedText("PartNumber", &R::PartNumber),
        WmiInt32ViaDouble("Speed", &R::Speed),
        WmiTrimmedText("SerialNumber", &R::SerialNumber),
        {"Manufacturer", [](R& r, const WmiProperty& p) { r.Manufacturer = MemoryManufacturerText(p.text); }},
    };
    return fields;
}

PhysicalMemoryRecord WmiQuery::WmiQueryPhysicalMemory()
{
    // Returns one PhysicalMemoryRecord. The result type is a single record, not a vector.
    return WmiQueryRecord("Select * From Win32_PhysicalMemory", PhysicalMemoryFields());
}

// Uses screenWidth and screenHeight as in/out values. They seed a local ScreenSize, WmiQueryValues
// may overwrite them from Win32_DesktopMonitor, and the result is copied back. The int32 from
// WmiQueryValues is returned as is.
std::int32_t WmiQuery::WmiQueryDesktopMonitors(std::int32_t& screenWidth, std::int32_t& screenHeight)
{
    // A local type holding just the two values needed, so no full record type is required for this
    // query.
    struct ScreenSize {
        std::int32_t ScreenWidth;
        std::int32_t ScreenHeight;
    };
    using R = ScreenSize;
    static const WmiFieldTable<R> fields = {
        WmiInt32ViaDouble("ScreenWidth", &R::ScreenWidth),
        WmiInt32ViaDouble("ScreenHeight", &R::ScreenHeight),
    };
    // Seeding from the caller's values means that if nothing is written, the copies below hand
    // back exactly what the caller passed in.
    ScreenSize size{screenWidth, screenHeight};
    const std::int32_t count = WmiQueryValues("Select * From Win32_DesktopMonitor", fields, size);
    // Both fields are written back unconditionally, even when WmiQueryValues left them untouched.
    screenWidth = size.ScreenWidth;
    screenHeight = size.ScreenHeight;
    return count;
}

const WmiFieldTable<PrinterRecord>& PrinterFields()
{
    using R = PrinterRecord;
    // Attributes goes through WmiInt32ViaDouble; the other three entries are text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("DriverName", &R::DriverName),
        WmiText("PortName", &R::PortName),
        WmiInt32ViaDouble("Attributes", &R::Attributes),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPrinters(std::vector<PrinterRecord>& records)
{
    // Fills the caller's vector from Win32_Printer through WmiQueryRecords.
    return WmiQueryRecords("Select * From Win32_Printer", PrinterFields(), records);
}

const WmiFieldTable<PrinterConfigurationRecord>& PrinterConfigurationFields()
{
    using R = PrinterConfigurationRecord;
    // Numeric properties here use plain WmiInt32 rather than the ViaDouble helpers of the disk and
    // processor tables. Duplex, PaperSize and Scale are read as text.
    static const WmiFieldTable<R> fields = {
        WmiInt32("Color", &R::Color),
        WmiInt32("Copies", &R::Copies),
        WmiInt32("DriverVersion", &R::DriverVersion),
        WmiText("Duplex", &R::Duplex),
        WmiText("FormName", &R::FormName),
        WmiInt32("HorizontalResolution", &R::HorizontalResolution),
        WmiInt32("Orientation", &R::Orientation),
        WmiInt32("PaperLength", &R::PaperLength),
        WmiText("PaperSize", &R::PaperSize),
        WmiInt32("PaperWidth", &R::PaperWidth),
        WmiInt32("PelsHeight", &R::PelsHeight),
        WmiInt32("PelsWidth", &R::PelsWidth),
        WmiInt32("PrintQuality", &R::PrintQuality),
        WmiText("Scale", &R::Scale),
        WmiText("SettingID", &R::SettingID),
        WmiInt32("SpecificationVersion", &R::SpecificationVersion),
        WmiInt32("VerticalResolution", &R::VerticalResolution),
        WmiInt32("XResolution", &R::XResolution),
        WmiInt32("YResolution", &R::YResolution),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPrinterConfigurations(std::vector<PrinterConfigurationRecord>& records)
{
    // Fills the caller's vector from Win32_PrinterConfiguration with the table above.
    return WmiQueryRecords("Select * From Win32_PrinterConfiguration", PrinterConfigurationFields(), records);
}

const WmiFieldTable<VideoControllerRecord>& VideoControllerFields()
{
    using R = VideoControllerRecord;
    // Mixes WmiInt32, WmiText and one WmiDate (DriverDate). CurrentNumberOfColors is read as text
    // even though it sits among numeric properties.
    static const WmiFieldTable<R> fields = {
        WmiText("AdapterCompatibility", &R::AdapterCompatibility),
        WmiText("AdapterDACType", &R::AdapterDACType),
        WmiInt32("AdapterRAM", &R::AdapterRAM),
        WmiInt32("Availability", &R::Availability),
        WmiText("CapabilityDescriptions", &R::CapabilityDescriptions),
        WmiInt32("ColorTableEntries", &R::ColorTableEntries),
        WmiInt32("CurrentBitsPerPixel", &R::CurrentBitsPerPixel),
        WmiInt32("CurrentHorizontalResolution", &R::CurrentHorizontalResolution),
        WmiText("CurrentNumberOfColors", &R::CurrentNumberOfColors),
        WmiInt32("CurrentNumberOfRows", &R::CurrentNumberOfRows),
        WmiInt32("CurrentNumberOfColumns", &R::CurrentNumberOfColumns),
        WmiInt32("CurrentRefreshRate", &R::CurrentRefreshRate),
        WmiInt32("CurrentScanMode", &R::CurrentScanMode),
        WmiInt32("CurrentVerticalResolution", &R::CurrentVerticalResolution),
        WmiText("Description", &R::Description),
        WmiText("DeviceID", &R::DeviceID),
        WmiDate("DriverDate", &R::DriverDate),
        WmiText("DriverVersion", &R::DriverVersion),
        WmiText("InfFilename", &R::InfFilename),
        WmiText("InfSection", &R::InfSection),
        WmiText("InstalledDisplayDrivers", &R::InstalledDisplayDrivers),
        WmiInt32("MaxMemorySupported", &R::MaxMemorySupported),
        WmiInt32("MaxNumberControlled", &R::MaxNumberControlled),
        WmiInt32("MaxRefreshRate", &R::MaxRefreshRate),
        WmiInt32("MinRefreshRate", &R::MinRefreshRate),
        WmiInt32("Monochrome", &R::Monochrome),
        WmiText("Name", &R::Name),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiInt32("VideoArchitecture", &R::VideoArchitecture),
        WmiInt32("VideoMemoryType", &R::VideoMemoryType),
        WmiInt32("VideoMode", &R::VideoMode),
        WmiText("VideoModeDescription", &R::VideoModeDescription),
        WmiText("VideoProcessor", &R::VideoProcessor),
    };
    return fields;
}

VideoControllerRecord WmiQuery::WmiQueryVideoController()
{
    // Returns one VideoControllerRecord from Win32_VideoController, not a list.
    return WmiQueryRecord("Select * From Win32_VideoController", VideoControllerFields());
}

} // namespace ks
