// The query methods against Wine's real WMI: for every class that Wine offers, the records equal
// the instances read through the WMI COM interfaces; for the classes it lacks, the methods give 0
// and empty or zeroed results (and, on a system that has those classes, as many records as WMI
// lists). Win32_Product is never queried (on Windows that starts the installer's consistency
// checks of every installed package).
//
// These tests run before the WMI value tests (GoogleTest runs this executable's files in reverse
// name order): under Wine on the emulator, once a thread that queried WMI in another apartment has
// ended, the next Win32_LogicalDisk query of the process crashes inside Wine, raw COM included.
#include "DirectWmi.h"
#include "sysinfo/WmiQuery.h"
#include "sysinfo/WmiRecordFields.h"
#include "util/WideText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace ks;
using testsupport::DirectInstance;
using testsupport::DirectQuery;

namespace {

// Compares record fields with one directly read instance, by the field's kind.
class Same {
public:
    // Holds only a reference, so each Same is used within the statement that names a live
    // DirectInstance. Every check returns *this, so one chain covers a whole record.
    Same(const DirectInstance& d, std::string where) : d_(d), where_(std::move(where)) {}
    Same& Text(const char* p, const std::string& got) { EXPECT_EQ(got, d_.Text(p)) << where_ << " " << p; return *this; }
    Same& I32(const char* p, std::int32_t got)
    {
        // The direct Integer is 64-bit. Cutting it to 32 bits compares an unsigned 32-bit property
        // by its bit pattern, the way the 32-bit record fields store it, so 4294967295 matches -1.
        EXPECT_EQ(got, static_cast<std::int32_t>(d_.Integer(p))) << where_ << " " << p;
        return *this;
    }
    Same& I64(const char* p, std::int64_t got) { EXPECT_EQ(got, d_.Integer(p)) << where_ << " " << p; return *this; }
    // Compares against the direct reader's Boolean value unchanged, so each record's value for
    // true must be the same as DirectInstance's.
    Same& Bool(const char* p, std::int32_t got) { EXPECT_EQ(got, d_.Boolean(p)) << where_ << " " << p; return *this; }
    // Dates must be exactly equal; only Number allows rounding, through EXPECT_DOUBLE_EQ.
    Same& Date(const char* p, double got) { EXPECT_EQ(got, d_.DateTime(p)) << where_ << " " << p; return *this; }
    Same& Number(const char* p, double got) { EXPECT_DOUBLE_EQ(got, d_.Number(p)) << where_ << " " << p; return *this; }

private:
    const DirectInstance& d_;
    std::string where_;
};

// Runs an array method and checks its count and size against the direct query; the records come back.
template <class R>
std::vector<R> Records(std::int32_t (WmiQuery::*method)(std::vector<R>&), const std::vector<DirectInstance>& direct)
{
    // A new WmiQuery for each call, so no earlier method runs on the same object.
    WmiQuery q;
    std::vector<R> records(3); // old records, replaced
    const std::int32_t n = (q.*method)(records);
    // Both checks must equal the direct count. The return value counts the records written, and
    // the vector's size shows the three old records were dropped, not appended to.
    EXPECT_EQ(static_cast<size_t>(n), direct.size());
    EXPECT_EQ(records.size(), direct.size());
    return records;
}

// The last instance of a direct query, as the single-record methods read it.
const DirectInstance& Last(const std::vector<DirectInstance>& direct)
{
    // A static empty instance lets the returned reference outlive the call. With no instances, the
    // record is compared with an instance that has no properties.
    static const DirectInstance none;
    return direct.empty() ? none : direct.back();
}

} // namespace

TEST(WmiClassQueries, LogicalDisksInBothRecordForms)
{
    // Records are compared with the direct instances by index, so this relies on both reads
    // receiving the instances in the same order. Each loop stops at the shorter list, so a count
    // mismatch fails on the size checks without reading past either vector.
    const auto direct = DirectQuery(L"Select * From Win32_LogicalDisk");
    ASSERT_GE(direct.size(), 1u);
    const auto disks = Records(&WmiQuery::WmiQueryLogicalDisks, direct);
    const auto types = Records(&WmiQuery::WmiQueryLogicalDiskTypes, direct);
    for (size_t i = 0; i < disks.size() && i < direct.size(); ++i) {
        const auto& r = disks[i];
        // Both record forms are checked against the same direct instance, with each field compared
        // by its kind.
        Same(direct[i], "disk " + r.Name).Text("Name", r.Name).Text("Description", r.Description)
            .Bool("Compressed", r.Compressed).Text("FileSystem", r.FileSystem).I64("Size", r.Size)
            .Text("VolumeName", r.VolumeName).Text("VolumeSerialNumber", r.VolumeSerialNumber);
        const auto& t = types[i];
        Same(direct[i], "disk type " + t.Name).Text("Name", t.Name).Text("VolumeName", t.VolumeName).I64("Size", t.Size)
            .Text("FileSystem", t.FileSystem).I32("DriveType", t.DriveType)
            .I32("MediaType", t.MediaType).Bool("Compressed", t.Compressed).Text("VolumeSerialNumber", t.VolumeSerialNumber);
    }
    // Free space moves while other programs write: the two reads agree within 1 GB.
    for (size_t i = 0; i < disks.size() && i < direct.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(disks[i].FreeSpace), static_cast<double>(direct[i].Integer("FreeSpace")), 1e9);
        EXPECT_NEAR(static_cast<double>(types[i].FreeSpace), static_cast<double>(direct[i].Integer("FreeSpace")), 1e9);
        // FreeSpace must also be above zero on every disk the method returns.
        EXPECT_GT(disks[i].FreeSpace, 0);
    }
    EXPECT_FALSE(disks[0].Name.empty());
    EXPECT_GT(disks[0].Size, 0xFFFFFFFFLL) << "sizes above 4 GB keep all 64 bits";
}

TEST(WmiClassQueries, DiskDrivesAndPartitions)
{
    const auto drives = DirectQuery(L"Select * From Win32_DiskDrive");
    ASSERT_GE(drives.size(), 1u);
    const auto d = Records(&WmiQuery::WmiQueryDiskDrives, drives);
    for (size_t i = 0; i < d.size() && i < drives.size(); ++i) {
        Same(drives[i], "drive").Text("Description", d[i].Description).Text("Manufacturer", d[i].Manufacturer)
            .Text("Model", d[i].Model).I32("BytesPerSector", d[i].BytesPerSector).Text("MediaType", d[i].MediaType)
            .I32("Partitions", d[i].Partitions).I32("SCSIBus", d[i].SCSIBus).I32("SectorsPerTrack", d[i].SectorsPerTrack)
            .I64("Size", d[i].Size).I64("TotalCylinders", d[i].TotalCylinders).I64("TotalSectors", d[i].TotalSectors)
            .I32("TracksPerCylinder", d[i].TracksPerCylinder);
        // Status is compared by the record's rule rather than through Same: 1 only when the direct
        // text is exactly OK, otherwise 0.
        EXPECT_EQ(d[i].Status, drives[i].Text("Status") == "OK" ? 1 : 0);
    }
    EXPECT_EQ(d[0].Model, drives[0].Text("Model"));
    EXPECT_FALSE(d[0].Model.empty());

    const auto parts = DirectQuery(L"Select * From Win32_DiskPartition");
    // A machine may list no partitions. Records then checks zero records, and the loop does
    // nothing.
    const auto p = Records(&WmiQuery::WmiQueryDiskPartitions, parts);
    for (size_t i = 0; i < p.size() && i < parts.size(); ++i)
        Same(parts[i], "partition").I64("BlockSize", p[i].BlockSize).Bool("Bootable", p[i].Bootable)
            .Text("Description", p[i].Description).Text("DeviceID", p[i].DeviceID).I32("DiskIndex", p[i].DiskIndex)
            .I32("Index", p[i].Index).Text("Name", p[i].Name).I64("NumberOfBlocks", p[i].NumberOfBlocks)
            .Bool("PrimaryPartition", p[i].PrimaryPartition).I64("Size", p[i].Size).I64("StartingOffset", p[i].StartingOffset);
}

TEST(WmiClassQueries, OperatingSystemCaptionAndDetails)
{
    const auto direct = DirectQuery(L"Select * From Win32_OperatingSystem");
    // There is exactly one OS instance, so direct[0] is the instance the single-record method
    // reads.
    ASSERT_EQ(direct.size(), 1u);
    WmiQuery q;
    // The single-text method gives the Caption.
    EXPECT_EQ(q.WmiQueryOperatingSystem(), direct[0].Text("Caption"));
    EXPECT_FALSE(q.WmiQueryOperatingSystem().empty());
    const OperatingSystemRecord r = q.WmiQueryOperatingSystemDetails();
    Same(direct[0], "os").Text("BootDevice", r.BootDevice).I32("BuildNumber", r.BuildNumber).Text("BuildType", r.BuildType)
        .Text("Caption", r.Caption).Text("CodeSet", r.CodeSet).Text("CountryCode", r.CountryCode).Text("CSName", r.CSName)
        .I32("CurrentTimeZone", r.CurrentTimeZone).Text("Description", r.Description)
        .Text("EncryptionLevel", r.EncryptionLevel).Date("InstallDate", r.InstallDate)
        .Date("LastBootUpTime", r.LastBootUpTime).Text("Locale", r.Locale).Text("Manufacturer", r.Manufacturer)
        .Text("MaxNumberOfProcesses", r.MaxNumberOfProcesses).I64("MaxProcessMemorySize", r.MaxProcessMemorySize)
        .Text("Organization", r.Organization).Text("OSArchitecture", r.OSArchitecture).I32("OSLanguage", r.OSLanguage)
        .Text("RegisteredUser", r.RegisteredUser).Text("SerialNumber", r.SerialNumber)
        .I64("TotalVirtualMemorySize", r.TotalVirtualMemorySize).I64("TotalVisibleMemorySize", r.TotalVisibleMemorySize)
        .Text("SystemDirectory", r.SystemDirectory).Text("SystemDrive", r.SystemDrive).Text("Version", r.Version)
        .Text("WindowsDirectory", r.WindowsDirectory);
    EXPECT_GT(r.InstallDate, 0.0);
    EXPECT_GT(r.LocalDateTime, r.InstallDate); // the clock moves: checked for a real date only
    EXPECT_GT(r.TotalVisibleMemorySize, 0);
}

TEST(WmiClassQueries, FirmwareBoardProcessorAndMemory)
{
    WmiQuery q;
    const auto bios = DirectQuery(L"Select * From Win32_BIOS");
    ASSERT_GE(bios.size(), 1u);
    // Single-record methods take the last instance, so each comparison in this test goes through
    // Last.
    const BiosRecord b = q.WmiQueryBios();
    Same(Last(bios), "bios").Text("Name", b.Name).Text("Manufacturer", b.Manufacturer).Date("ReleaseDate", b.ReleaseDate)
        .Text("SerialNumber", b.SerialNumber).Text("SMBIOSBIOSVersion", b.SMBIOSBIOSVersion).Text("Version", b.Version);
    // SMBIOSVersion is the major and minor properties joined with a dot. It differs from "." only
    // if at least one part was read.
    EXPECT_EQ(b.SMBIOSVersion, Last(bios).Text("SMBIOSMajorVersion") + "." + Last(bios).Text("SMBIOSMinorVersion"));
    EXPECT_NE(b.SMBIOSVersion, ".");

    const auto board = DirectQuery(L"Select * From Win32_BaseBoard");
    const BaseBoardRecord bb = q.WmiQueryBaseBoard();
    Same(Last(board), "board").Text("Name", bb.Name).Text("Manufacturer", bb.Manufacturer).Text("Product", bb.Product)
        .Text("SerialNumber", bb.SerialNumber).Text("Version", bb.Version);

    const auto cpus = DirectQuery(L"Select * From Win32_Processor");
    ASSERT_GE(cpus.size(), 1u);
    const ProcessorRecord p = q.WmiQueryProcessor();
    Same(Last(cpus), "cpu").I32("AddressWidth", p.AddressWidth).I32("CurrentClockSpeed", p.CurrentClockSpeed)
        .I32("DataWidth", p.DataWidth).Text("Description", p.Description).Text("DeviceID", p.DeviceID)
        .I32("L2CacheSize", p.L2CacheSize).I32("Level", p.Level).Text("Manufacturer", p.Manufacturer)
        .I32("MaxClockSpeed", p.MaxClockSpeed).Text("Name", p.Name).I32("NumberOfCores", p.NumberOfCores)
        .I32("NumberOfLogicalProcessors", p.NumberOfLogicalProcessors).Text("ProcessorId", p.ProcessorId)
        .Text("SocketDesignation", p.SocketDesignation);
    EXPECT_FALSE(p.Name.empty());
    // The load method gives the last processor's LoadPercentage, cut to 32 bits.
    EXPECT_EQ(q.WmiQueryProcessorLoad(), static_cast<std::int32_t>(Last(cpus).Integer("LoadPercentage")));

    const auto memory = DirectQuery(L"Select * From Win32_PhysicalMemory");
    const PhysicalMemoryRecord m = q.WmiQueryPhysicalMemory();
    Same(Last(memory), "memory").I64("Capacity", m.Capacity).I32("PositionInRow", m.PositionInRow).I32("Speed", m.Speed);
    // Manufacturer and PartNumber are compared through the conversions the table applies,
    // MemoryManufacturerText and TrimBlanks, because the record never holds the raw text.
    EXPECT_EQ(m.Manufacturer, MemoryManufacturerText(Last(memory).Text("Manufacturer")));
    EXPECT_EQ(m.PartNumber, TrimBlanks(Last(memory).Text("PartNumber")));
}

TEST(WmiClassQueries, DisplaysPrintersAndEnclosure)
{
    WmiQuery q;
    const auto video = DirectQuery(L"Select * From Win32_VideoController");
    ASSERT_GE(video.size(), 1u);
    const VideoControllerRecord v = q.WmiQueryVideoController();
    Same(Last(video), "video").Text("AdapterCompatibility", v.AdapterCompatibility).Text("AdapterDACType", v.AdapterDACType)
        .I32("AdapterRAM", v.AdapterRAM).I32("Availability", v.Availability).I32("CurrentBitsPerPixel", v.CurrentBitsPerPixel)
        .I32("CurrentHorizontalResolution", v.CurrentHorizontalResolution).I32("CurrentRefreshRate", v.CurrentRefreshRate)
        .I32("CurrentScanMode", v.CurrentScanMode).I32("CurrentVerticalResolution", v.CurrentVerticalResolution)
        .Text("Description", v.Description).Text("DeviceID", v.DeviceID).Date("DriverDate", v.DriverDate)
        .Text("DriverVersion", v.DriverVersion).Text("InstalledDisplayDrivers", v.InstalledDisplayDrivers).Text("Name", v.Name)
        .Text("PNPDeviceID", v.PNPDeviceID).I32("VideoArchitecture", v.VideoArchitecture)
        .I32("VideoMemoryType", v.VideoMemoryType).Text("VideoModeDescription", v.VideoModeDescription)
        .Text("VideoProcessor", v.VideoProcessor);
    // Array-typed, so the record holds empty text, as in the made-up array case.
    EXPECT_EQ(v.CapabilityDescriptions, "");

    const auto config = DirectQuery(L"Select * From Win32_DisplayControllerConfiguration");
    // Gives the Name of the last configuration instance.
    EXPECT_EQ(q.WmiQueryDisplayControllerConfiguration(), Last(config).Text("Name"));

    // A monitor without a screen size leaves the caller's values.
    const auto monitors = DirectQuery(L"Select * From Win32_DesktopMonitor");
    // Odd starting values show whether the method writes the size. It returns the number of
    // monitors. The last monitor's ScreenWidth and ScreenHeight are written only where that
    // monitor has them.
    std::int32_t width = -7, height = -9;
    EXPECT_EQ(q.WmiQueryDesktopMonitors(width, height), static_cast<std::int32_t>(monitors.size()));
    EXPECT_EQ(width, Last(monitors).Has("ScreenWidth") ? Last(monitors).Integer("ScreenWidth") : -7);
    EXPECT_EQ(height, Last(monitors).Has("ScreenHeight") ? Last(monitors).Integer("ScreenHeight") : -9);

    const auto printers = DirectQuery(L"Select * From Win32_Printer");
    // As with partitions, a machine with no printers checks only that no records come back.
    const auto p = Records(&WmiQuery::WmiQueryPrinters, printers);
    for (size_t i = 0; i < p.size() && i < printers.size(); ++i)
        Same(printers[i], "printer").Text("Name", p[i].Name).Text("DriverName", p[i].DriverName)
            .Text("PortName", p[i].PortName).I32("Attributes", p[i].Attributes);

    const auto enclosure = DirectQuery(L"Select * From Win32_SystemEnclosure");
    // The single-text method gives the Manufacturer of the last enclosure.
    EXPECT_EQ(q.WmiQuerySystemEnclosure(), Last(enclosure).Text("Manufacturer"));
    EXPECT_FALSE(q.WmiQuerySystemEnclosure().empty());

    const auto sat = DirectQuery(L"Select * From Win32_WinSAT");
    const WinSATRecord s = q.WmiQueryWinSAT();
    // The scores are doubles, so they go through Number.
    Same(Last(sat), "winsat").Number("CPUScore", s.CPUScore).Number("MemoryScore", s.MemoryScore)
        .Number("GraphicsScore", s.GraphicsScore).Number("D3DScore", s.D3DScore).Number("DiskScore", s.DiskScore);

    const auto cd = DirectQuery(L"Select * From Win32_CDROMDrive");
    const CDROMDriveRecord c = q.WmiQueryCDROMDrive();
    Same(Last(cd), "cdrom").Text("Drive", c.Drive).Text("Name", c.Name).Bool("MediaLoaded", c.MediaLoaded)
        .Text("PNPDeviceID", c.PNPDeviceID).I32("TransferRate", c.TransferRate);
}

TEST(WmiClassQueries, ComputerSystemAndNetwork)
{
    WmiQuery q;
    const auto cs = DirectQuery(L"Select * From Win32_ComputerSystem");
    // There is exactly one instance, so cs[0] is the one the single-record method reads.
    ASSERT_EQ(cs.size(), 1u);
    const ComputerSystemRecord c = q.WmiQueryComputerSystem();
    Same(cs[0], "computer").Text("Description", c.Description).Text("DNSHostName", c.DNSHostName).Text("Domain", c.Domain)
        .Text("Manufacturer", c.Manufacturer).Text("Model", c.Model).Text("Name", c.Name)
        .I32("NumberOfLogicalProcessors", c.NumberOfLogicalProcessors).I32("NumberOfProcessors", c.NumberOfProcessors)
        .Text("SystemType", c.SystemType).I64("TotalPhysicalMemory", c.TotalPhysicalMemory).Text("UserName", c.UserName)
        .Bool("AutomaticManagedPagefile", c.AutomaticManagedPagefile).I32("PCSystemType", c.PCSystemType);
    EXPECT_FALSE(c.Name.empty());
    const std::string type = cs[0].Text("SystemType");
    // Mirrors the rule IsX86SystemType is tested on: x or X, then 86, then the end of the text or
    // a hyphen. "x86-based PC" gives true and "x64-based PC" gives false.
    EXPECT_EQ(q.WmiQueryIsX86System(), type.size() >= 3 && (type[0] == 'x' || type[0] == 'X') && type.compare(1, 2, "86") == 0 &&
                                           (type.size() == 3 || type[3] == '-'));

    const auto adapters = DirectQuery(L"Select * From Win32_NetworkAdapter");
    const auto a = Records(&WmiQuery::WmiQueryNetworkAdapters, adapters);
    for (size_t i = 0; i < a.size() && i < adapters.size(); ++i)
        Same(adapters[i], "adapter").Text("Caption", a[i].Caption).Text("AdapterType", a[i].AdapterType)
            .Text("Name", a[i].Name).Bool("Installed", a[i].Installed).Text("PNPDeviceID", a[i].PNPDeviceID)
            .Date("TimeOfLastReset", a[i].TimeOfLastReset).I32("Index", a[i].Index)
            .Text("ServiceName", a[i].ServiceName).Text("MACAddress", a[i].MACAddress);

    const auto routes = DirectQuery(L"Select * From Win32_IP4RouteTable");
    const auto r = Records(&WmiQuery::WmiQueryIP4RouteTable, routes);
    for (size_t i = 0; i < r.size() && i < routes.size(); ++i)
        Same(routes[i], "route").Text("Destination", r[i].Destination).Text("Mask", r[i].Mask)
            .Text("NextHop", r[i].NextHop).I32("InterfaceIndex", r[i].InterfaceIndex).I32("Metric1", r[i].Metric1);
}

TEST(WmiClassQueries, ProcessesAndServices)
{
    // Processes come and go between two queries (the other test programs of a run start and end
    // theirs in the same prefix), and an ended process's id is soon given to a new one: each
    // record is checked against the directly read process with its id and name, and this
    // program's own process, alive across both queries, must be among them.
    WmiQuery q;
    std::vector<ProcessRecord> processes;
    const std::int32_t n = q.WmiQueryProcesses(processes);
    const auto direct = DirectQuery(L"Select * From Win32_Process");
    ASSERT_GE(n, 1);
    // n counts the records written, so it must equal the vector's size, whatever the direct query
    // saw afterwards.
    ASSERT_EQ(static_cast<size_t>(n), processes.size());
    int matched = 0;
    bool ownMatched = false;
    for (const ProcessRecord& p : processes)
        for (const DirectInstance& d : direct)
            if (d.Integer("ProcessId") == p.ProcessId && d.Text("Name") == p.Name) {
                ++matched;
                // GetCurrentProcessId gives a DWORD; it is cast to the field's 32-bit type for the
                // comparison.
                if (p.ProcessId == static_cast<std::int32_t>(GetCurrentProcessId())) ownMatched = true;
                Same(d, "process " + p.Name).Text("Name", p.Name).I32("Handle", p.Handle)
                    .I32("ParentProcessId", p.ParentProcessId).Text("ExecutablePath", p.ExecutablePath)
                    .Text("CommandLine", p.CommandLine).Date("CreationDate", p.CreationDate);
            }
    EXPECT_TRUE(ownMatched);
    EXPECT_GE(matched, 1);

    const auto services = DirectQuery(L"Select * From Win32_Service");
    ASSERT_GE(services.size(), 1u);
    // Services are compared by index, as for disks, because the service list does not change
    // between the two reads.
    const auto s = Records(&WmiQuery::WmiQueryServices, services);
    for (size_t i = 0; i < s.size() && i < services.size(); ++i)
        Same(services[i], "service " + s[i].Name).Bool("AcceptPause", s[i].AcceptPause).Bool("AcceptStop", s[i].AcceptStop)
            .Text("DisplayName", s[i].DisplayName).Text("Name", s[i].Name).Text("StartMode", s[i].StartMode)
            .Text("ServiceType", s[i].ServiceType).Text("PathName", s[i].PathName).Text("StartName", s[i].StartName)
            .I32("TagId", s[i].TagId);
}

namespace {

// (Each check names its class in its messages: SCOPED_TRACE would start GoogleTest's thread-local
// watcher thread, which the emulated 32-bit run does not survive.)
// A check is given the number of instances that WMI itself lists for the class.
using Check = std::function<void(WmiQuery&, size_t instances, const std::string& where)>;

// Makes a check for an array method. A vector holding two old records must come back with exactly
// as many records as WMI lists, and the method must return that count. With no instances both are
// 0, which shows the old records were cleared.
template <class R>
Check Listed(std::int32_t (WmiQuery::*method)(std::vector<R>&))
{
    return [method](WmiQuery& q, size_t instances, const std::string& where) {
        std::vector<R> records(2); // old records, replaced
        EXPECT_EQ((q.*method)(records), static_cast<std::int32_t>(instances)) << where;
        EXPECT_EQ(records.size(), instances) << where;
    };
}

// The single-record and single-text methods are checked where the class has no instance; their
// fields, where it has, are the matter of the tests above.
template <class R>
Check ZeroRecord(R (WmiQuery::*method)())
{
    // With no instances, the record must equal a value-initialised R, which relies on R's
    // operator==. With instances, this check does nothing.
    return [method](WmiQuery& q, size_t instances, const std::string& where) {
        if (instances == 0) {
            EXPECT_TRUE((q.*method)() == R{}) << where;
        }
    };
}

// A single-text method must give "" when its class has no instance.
Check EmptyText(std::string (WmiQuery::*method)())
{
    return [method](WmiQuery& q, size_t instances, const std::string& where) {
        if (instances == 0) {
            EXPECT_EQ((q.*method)(), "") << where;
        }
    };
}

bool RunningOnWine()
{
    // ntdll exports wine_get_version only under Wine, so a found address means the run is on Wine.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The instances WMI lists for the class. The classes asked for here are ones Wine lacks, so that
// on Wine every method's path for a missing class runs: there a class that has instances is named.
size_t Instances(const wchar_t* cls)
{
    // Counts the instances through the direct COM reader; every check compares against this count.
    const size_t n = DirectQuery((std::wstring(L"Select * From ") + cls).c_str()).size();
    if (RunningOnWine()) {
        // On Windows any count is accepted. On Wine, a class with instances means its case no
        // longer covers the missing-class path, so the check fails and names the class.
        EXPECT_EQ(n, 0u) << WideToAnsi(cls) << " has instances on this Wine: its missing-class path is not run";
    }
    return n;
}

} // namespace

TEST(WmiClassQueries, MethodsFollowTheInstancesOfClassesWineLacks)
{
    // One case per method. A class with both a list method and a single method, such as
    // Win32_Keyboard, appears once for each, and its instances are counted again for each.
    struct Case { const wchar_t* cls; Check check; } cases[] = {
        {L"Win32_USBController", Listed(&WmiQuery::WmiQueryUSBControllers)},
        {L"Win32_USBController", Listed(&WmiQuery::WmiQueryUSBControllerDetails)},
        {L"Win32_ProgIDSpecification", Listed(&WmiQuery::WmiQueryProgIDSpecifications)},
        {L"Win32_PrinterConfiguration", Listed(&WmiQuery::WmiQueryPrinterConfigurations)},
        {L"Win32_Keyboard", Listed(&WmiQuery::WmiQueryKeyboardList)},
        {L"Win32_Keyboard", EmptyText(&WmiQuery::WmiQueryKeyboard)},
        {L"Win32_PointingDevice", Listed(&WmiQuery::WmiQueryPointingDeviceList)},
        {L"Win32_PointingDevice", ZeroRecord(&WmiQuery::WmiQueryPointingDevice)},
        {L"Win32_BaseService", Listed(&WmiQuery::WmiQueryBaseServices)},
        {L"Win32_ApplicationService", Listed(&WmiQuery::WmiQueryApplicationServices)},
        {L"Win32_CommandLineAccess", Listed(&WmiQuery::WmiQueryCommandLineAccess)},
        {L"Win32_TerminalService", ZeroRecord(&WmiQuery::WmiQueryTerminalService)},
        {L"Win32_ClassicCOMClass", Listed(&WmiQuery::WmiQueryClassicCOMClasses)},
        {L"Win32_ComponentCategory", Listed(&WmiQuery::WmiQueryComponentCategories)},
        {L"Win32_IRQResource", Listed(&WmiQuery::WmiQueryIRQResources)},
        {L"Win32_LogicalProgramGroupItem", Listed(&WmiQuery::WmiQueryLogicalProgramGroupItems)},
        {L"Win32_Environment", Listed(&WmiQuery::WmiQueryEnvironment)},
        {L"Win32_DCOMApplication", Listed(&WmiQuery::WmiQueryDCOMApplications)},
        {L"Win32_DMAChannel", EmptyText(&WmiQuery::WmiQueryDMAChannel)},
        {L"Win32_SystemDriver", Listed(&WmiQuery::WmiQuerySystemDrivers)},
        {L"Win32_PnPSignedDriver", Listed(&WmiQuery::WmiQueryPnPSignedDrivers)},
        {L"Win32_Bus", Listed(&WmiQuery::WmiQueryBuses)},
        {L"Win32_Registry", ZeroRecord(&WmiQuery::WmiQueryRegistry)},
        {L"Win32_PortConnector", Listed(&WmiQuery::WmiQueryPortConnectors)},
        {L"Win32_SystemSlot", Listed(&WmiQuery::WmiQuerySystemSlots)},
        {L"Win32_BootConfiguration", ZeroRecord(&WmiQuery::WmiQueryBootConfiguration)},
        {L"Win32_CacheMemory", Listed(&WmiQuery::WmiQueryCacheMemory)},
        {L"Win32_Account", Listed(&WmiQuery::WmiQueryAccounts)},
        {L"Win32_UserAccount", Listed(&WmiQuery::WmiQueryUserAccounts)},
        {L"Win32_Group", Listed(&WmiQuery::WmiQueryGroups)},
        {L"Win32_SystemAccount", Listed(&WmiQuery::WmiQuerySystemAccounts)},
        {L"Win32_PortResource", Listed(&WmiQuery::WmiQueryPortResources)},
        {L"__SystemClass", Listed(&WmiQuery::WmiQuerySystemClasses)},
        {L"Win32_PageFileSetting", Listed(&WmiQuery::WmiQueryPageFileSettings)},
        {L"Win32_Desktop", Listed(&WmiQuery::WmiQueryDesktops)},
        {L"Win32_MSIResource", Listed(&WmiQuery::WmiQueryMSIResources)},
        {L"Win32_ServiceControl", Listed(&WmiQuery::WmiQueryServiceControls)},
        {L"Win32_Patch", Listed(&WmiQuery::WmiQueryPatches)},
        {L"Win32_PatchPackage", Listed(&WmiQuery::WmiQueryPatchPackages)},
        {L"Win32_Binary", Listed(&WmiQuery::WmiQueryBinaries)},
        {L"Win32_NetworkLoginProfile", Listed(&WmiQuery::WmiQueryNetworkLoginProfiles)},
        {L"Win32_StartupCommand", Listed(&WmiQuery::WmiQueryStartupCommands)},
        {L"Win32_OSRecoveryConfiguration", ZeroRecord(&WmiQuery::WmiQueryOSRecoveryConfiguration)},
        {L"Win32_Battery", ZeroRecord(&WmiQuery::WmiQueryBattery)},
        {L"Win32_VoltageProbe", ZeroRecord(&WmiQuery::WmiQueryVoltageProbe)},
        {L"Win32_SCSIController", Listed(&WmiQuery::WmiQuerySCSIControllers)},
        {L"Win32_IDEController", ZeroRecord(&WmiQuery::WmiQueryIDEController)},
        {L"Win32_FontInfoAction", Listed(&WmiQuery::WmiQueryFontInfoActions)},
        {L"Win32_Thread", Listed(&WmiQuery::WmiQueryThreads)},
        {L"Win32_COMApplication", Listed(&WmiQuery::WmiQueryCOMApplications)},
        {L"Win32_NTDomain", ZeroRecord(&WmiQuery::WmiQueryNTDomain)},
        {L"Win32_SoftwareFeature", Listed(&WmiQuery::WmiQuerySoftwareFeatures)},
        {L"Win32_TemperatureProbe", Listed(&WmiQuery::WmiQueryTemperatureProbes)},
        {L"Win32_USBHub", Listed(&WmiQuery::WmiQueryUSBHubs)},
        {L"Win32_SystemMemoryResource", Listed(&WmiQuery::WmiQuerySystemMemoryResources)},
        {L"Win32_Share", Listed(&WmiQuery::WmiQueryShares)},
        {L"Win32_NetworkProtocol", Listed(&WmiQuery::WmiQueryNetworkProtocols)},
        {L"Win32_Session", Listed(&WmiQuery::WmiQuerySessions)},
        {L"Win32_LogonSession", Listed(&WmiQuery::WmiQueryLogonSessions)},
        {L"Win32_NetworkClient", Listed(&WmiQuery::WmiQueryNetworkClients)},
    };
    // One WmiQuery serves every case in turn, so each method runs after the earlier cases' calls
    // on the same object.
    WmiQuery q;
    for (const Case& c : cases) c.check(q, Instances(c.cls), WideToAnsi(c.cls));

    // Values by reference keep the caller's values when there is no instance; the clocks give the
    // empty date, the time 0.
    const size_t arrays = Instances(L"Win32_MemoryArray");
    // Odd starting values show that the method writes nothing when there is no memory array.
    std::int64_t start = 11, end = 22;
    EXPECT_EQ(q.WmiQueryMemoryArray(start, end), static_cast<std::int32_t>(arrays));
    if (arrays == 0) {
        EXPECT_EQ(start, 11);
        EXPECT_EQ(end, 22);
    }
    const size_t zones = Instances(L"Win32_TimeZone");
    std::string standard = "s", daylight = "d", description = "x";
    EXPECT_EQ(q.WmiQueryTimeZone(standard, daylight, description), static_cast<std::int32_t>(zones));
    if (zones == 0) {
        // Joined, so one comparison shows that all three texts were kept.
        EXPECT_EQ(standard + daylight + description, "sdx");
    }
    // With no local clock, the local time is kEmptyDate and the Unix time 0. This is the same rule
    // UnixTimeFromLocal keeps for kEmptyDate.
    if (Instances(L"Win32_LocalTime") == 0) {
        EXPECT_EQ(q.WmiQueryLocalTime(), kEmptyDate);
        EXPECT_EQ(q.WmiQueryUnixTime(), 0.0);
    } else {
        EXPECT_NE(q.WmiQueryLocalTime(), kEmptyDate);
        EXPECT_NE(q.WmiQueryUnixTime(), 0.0);
    }
    if (Instances(L"Win32_UTCTime") == 0) {
        EXPECT_EQ(q.WmiQueryUTCTime(), kEmptyDate);
    } else {
        EXPECT_NE(q.WmiQueryUTCTime(), kEmptyDate);
    }
}

TEST(WmiClassQueries, SingleTextAndValueHelpers)
{
    // Win32_LogicalDisk has instances on Wine, so these helpers are checked against real values.
    const auto disks = DirectQuery(L"Select * From Win32_LogicalDisk");
    ASSERT_GE(disks.size(), 1u);
    // One text: the last instance's property; empty, never another property's value, when missing.
    EXPECT_EQ(WmiQueryLastText("Select * From Win32_LogicalDisk", "Name"), disks.back().Text("Name"));
    EXPECT_EQ(WmiQueryLastText("Select * From Win32_LogicalDisk", "NoSuchProperty"), "");
    EXPECT_EQ(WmiQueryLastText("Select * From Win32_NoSuchClass", "Name"), "");
    // An unreachable namespace gives std::nullopt instead of "", so a caller can tell a failed
    // connection from a property without value.
    EXPECT_EQ(WmiQueryLastText("Select * From Win32_LogicalDisk", "Name", "root\\nosuchspace"), std::nullopt);

    // Text arrays: one per instance, empty where the property is missing.
    std::vector<std::string> texts{"old"};
    // The old entry is replaced. The count and the vector both follow the instances, index by
    // index.
    EXPECT_EQ(WmiQueryTexts("Select * From Win32_LogicalDisk", "Name", texts), static_cast<std::int32_t>(disks.size()));
    ASSERT_EQ(texts.size(), disks.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], disks[i].Text("Name"));
    // A missing property still gives one empty text per instance, and returns the instance count.
    EXPECT_EQ(WmiQueryTexts("Select * From Win32_LogicalDisk", "NoSuchProperty", texts), static_cast<std::int32_t>(disks.size()));
    EXPECT_EQ(texts, std::vector<std::string>(disks.size()));
    texts = {"kept"};
    // A failed connection returns 0 and leaves the vector as it was, unlike a missing property,
    // which overwrites it.
    EXPECT_EQ(WmiQueryTexts("Select * From Win32_LogicalDisk", "Name", texts, "root\\nosuchspace"), 0);
    EXPECT_EQ(texts, std::vector<std::string>{"kept"});
}
