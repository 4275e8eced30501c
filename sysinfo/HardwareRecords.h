// Records of logical disks, disk drives, USB controllers, ProgID specifications, the operating
// system, BIOS, processor, base board, physical memory, printers and the video controller.
// Texts are CP936; date-times OLE dates; Booleans 1 or 0; all zero when made.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

// Holds a subset of LogicalDiskTypesRecord's fields in a different order, without the drive and
// media type codes; the two are separate types with no conversion between them.
struct LogicalDiskRecord {
    std::string Name;
    std::string Description;
    std::int32_t Compressed = 0;
    std::string FileSystem;
    // Size and FreeSpace are 64-bit, so a size of 256,000,000,000 is kept exactly.
    std::int64_t Size = 0;
    std::int64_t FreeSpace = 0;
    std::string VolumeName;
    std::string VolumeSerialNumber;
    bool operator==(const LogicalDiskRecord&) const = default;
};

// Figures that grow with the disk (Size and the total cylinders, sectors and tracks) are 64-bit;
// the per-track and per-cylinder figures and the SCSI address parts are 32-bit.
struct DiskDriveRecord {
    std::string Description;
    std::string Manufacturer;
    std::string Model;
    std::int32_t BytesPerSector = 0;
    std::int32_t Status = 0; // 1 when WMI reports "OK"
    std::string MediaType;
    std::int32_t Partitions = 0;
    std::int32_t SCSIBus = 0;
    std::int32_t SCSILogicalUnit = 0;
    std::int32_t SCSIPort = 0;
    std::int32_t SCSITargetId = 0;
    std::int32_t SectorsPerTrack = 0;
    std::int64_t Size = 0;
    std::int64_t TotalCylinders = 0;
    std::int64_t TotalSectors = 0;
    std::int64_t TotalTracks = 0;
    std::int32_t TracksPerCylinder = 0;
    bool operator==(const DiskDriveRecord&) const = default;
};

struct USBControllerRecord {
    std::string Name;
    std::string Description;
    std::string Manufacturer;
    std::string PNPDeviceID;
    bool operator==(const USBControllerRecord&) const = default;
};

// All three fields are text.
struct ProgIDSpecificationRecord {
    std::string Name;
    std::string ProgID;
    std::string CheckID;
    bool operator==(const ProgIDSpecificationRecord&) const = default;
};

// Memory sizes are in kilobytes as WMI gives them, kept in 64 bits.
struct OperatingSystemRecord {
    // MaxNumberOfProcesses is text while NumberOfProcesses is a 32-bit number, so the two cannot
    // be compared without a conversion.
    std::string BootDevice;
    std::int32_t BuildNumber = 0;
    std::string BuildType;
    std::string Caption;
    std::string CodeSet;
    std::string CountryCode;
    std::string CSName;
    std::int32_t CurrentTimeZone = 0;
    std::string Description;
    std::string EncryptionLevel;
    std::int64_t FreePhysicalMemory = 0;
    std::int64_t FreeVirtualMemory = 0;
    // The three dates are counts of days, so uptime is LocalDateTime - LastBootUpTime, e.g.
    // 45000.75 - 45000.25 = 0.5, twelve hours.
    double InstallDate = 0.0;
    double LastBootUpTime = 0.0;
    double LocalDateTime = 0.0;
    std::string Locale;
    std::string Manufacturer;
    std::string MaxNumberOfProcesses;
    // MaxProcessMemorySize and the memory totals are 64-bit; BuildNumber, CurrentTimeZone,
    // OSLanguage and the process and user counts are 32-bit.
    std::int64_t MaxProcessMemorySize = 0;
    std::int32_t NumberOfProcesses = 0;
    std::int32_t NumberOfUsers = 0;
    std::string Organization;
    std::string OSArchitecture;
    std::int32_t OSLanguage = 0;
    std::string RegisteredUser;
    std::string SerialNumber;
    std::int64_t SizeStoredInPagingFiles = 0;
    std::string SystemDirectory;
    std::string SystemDrive;
    std::int64_t TotalVirtualMemorySize = 0;
    std::int64_t TotalVisibleMemorySize = 0;
    std::string Version;
    std::string WindowsDirectory;
    bool operator==(const OperatingSystemRecord&) const = default;
};

// ReleaseDate is the only date; both SMBIOS version texts are kept beside Version.
struct BiosRecord {
    std::string Name;
    std::string Manufacturer;
    double ReleaseDate = 0.0;
    std::string SerialNumber;
    std::string SMBIOSBIOSVersion;
    std::string Version;
    std::string SMBIOSVersion; // "major.minor"
    bool operator==(const BiosRecord&) const = default;
};

// Clock speeds, cache sizes and core counts are 32-bit integers; ProcessorId and SocketDesignation
// are text.
struct ProcessorRecord {
    std::int32_t AddressWidth = 0;
    std::int32_t CurrentClockSpeed = 0;
    std::int32_t DataWidth = 0;
    std::string Description;
    std::string DeviceID;
    std::int32_t L2CacheSize = 0;
    std::int32_t L2CacheSpeed = 0;
    std::int32_t L3CacheSize = 0;
    std::int32_t L3CacheSpeed = 0;
    std::int32_t Level = 0;
    std::string Manufacturer;
    std::int32_t MaxClockSpeed = 0;
    std::string Name;
    std::int32_t NumberOfCores = 0;
    std::int32_t NumberOfLogicalProcessors = 0;
    std::string ProcessorId;
    std::string SocketDesignation;
    bool operator==(const ProcessorRecord&) const = default;
};

struct BaseBoardRecord {
    std::string Name;
    std::string Manufacturer;
    std::string Product;
    std::string SerialNumber;
    std::string Version;
    bool operator==(const BaseBoardRecord&) const = default;
};

struct PhysicalMemoryRecord {
    // Capacity is 64-bit, since a module of 8,589,934,592 would not fit in 32 bits; PositionInRow
    // and Speed are 32-bit.
    std::int64_t Capacity = 0;
    std::int32_t PositionInRow = 0;
    std::string PartNumber;
    std::int32_t Speed = 0;
    std::string SerialNumber;
    std::string Manufacturer; // "没有资料" where WMI says "Undefined"
    bool operator==(const PhysicalMemoryRecord&) const = default;
};

// Attributes is a single 32-bit number holding the printer's attribute value as a whole.
struct PrinterRecord {
    std::string Name;
    std::string DriverName;
    std::string PortName;
    std::int32_t Attributes = 0;
    bool operator==(const PrinterRecord&) const = default;
};

// Duplex, FormName, PaperSize, Scale and SettingID are text; every other setting, Color and
// Orientation included, is a 32-bit number.
struct PrinterConfigurationRecord {
    std::int32_t Color = 0;
    std::int32_t Copies = 0;
    std::int32_t DriverVersion = 0;
    std::string Duplex;
    std::string FormName;
    std::int32_t HorizontalResolution = 0;
    std::int32_t Orientation = 0;
    std::int32_t PaperLength = 0;
    std::string PaperSize;
    std::int32_t PaperWidth = 0;
    std::int32_t PelsHeight = 0;
    std::int32_t PelsWidth = 0;
    std::int32_t PrintQuality = 0;
    std::string Scale;
    std::string SettingID;
    std::int32_t SpecificationVersion = 0;
    std::int32_t VerticalResolution = 0;
    std::int32_t XResolution = 0;
    std::int32_t YResolution = 0;
    bool operator==(const PrinterConfigurationRecord&) const = default;
};

// CurrentNumberOfColors is text, so a count such as 4,294,967,296 fits where a 32-bit field could
// not; AdapterRAM and MaxMemorySupported are 32-bit.
struct VideoControllerRecord {
    std::string AdapterCompatibility;
    std::string AdapterDACType;
    std::int32_t AdapterRAM = 0;
    std::int32_t Availability = 0;
    std::string CapabilityDescriptions; // a list in WMI: always empty
    std::int32_t ColorTableEntries = 0;
    std::int32_t CurrentBitsPerPixel = 0;
    std::int32_t CurrentHorizontalResolution = 0;
    std::string CurrentNumberOfColors;
    std::int32_t CurrentNumberOfRows = 0;
    std::int32_t CurrentNumberOfColumns = 0;
    std::int32_t CurrentRefreshRate = 0;
    std::int32_t CurrentScanMode = 0;
    std::int32_t CurrentVerticalResolution = 0;
    std::string Description;
    std::string DeviceID;
    // DriverDate is the only date in the record; DriverVersion stays text.
    double DriverDate = 0.0;
    std::string DriverVersion;
    std::string InfFilename;
    std::string InfSection;
    std::string InstalledDisplayDrivers;
    std::int32_t MaxMemorySupported = 0;
    std::int32_t MaxNumberControlled = 0;
    std::int32_t MaxRefreshRate = 0;
    std::int32_t MinRefreshRate = 0;
    std::int32_t Monochrome = 0;
    std::string Name;
    std::string PNPDeviceID;
    std::int32_t VideoArchitecture = 0;
    std::int32_t VideoMemoryType = 0;
    std::int32_t VideoMode = 0;
    std::string VideoModeDescription;
    std::string VideoProcessor;
    bool operator==(const VideoControllerRecord&) const = default;
};

} // namespace ks
