// WQL queries on the local CIMV2 namespace, one method per WMI class. Each run processes the
// thread's pending window messages while it walks the instances, so handlers (another query
// included) may run inside it; every run keeps its own state.
//
// Shapes: an array method replaces the caller's array by one record (or text) per instance and
// returns the count; when WMI cannot be reached it returns 0 and leaves the array as it was, and a
// class that does not exist gives 0 and an empty array. A record method returns one record that
// every instance writes into (the last instance's values win; zero-filled when nothing is found).
// A text method returns one property of the last instance (empty when that instance lacks it).
// Methods with by-reference values fill them from the last instance that has each property, keep
// the caller's values otherwise, and return the count. Property names match in any letter case.
#pragma once
#include "sysinfo/AccountRecords.h"
#include "sysinfo/ControllerRecords.h"
#include "sysinfo/DeviceRecords.h"
#include "sysinfo/HardwareRecords.h"
#include "sysinfo/NetworkRecords.h"
#include "sysinfo/SoftwareRecords.h"
#include "sysinfo/SoundDeviceRecord.h"

#include <cstdint>
#include <string>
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

    // Disks, operating system, firmware, processors, memory, printers and displays.
    std::int32_t WmiQueryLogicalDisks(std::vector<LogicalDiskRecord>& records);
    std::int32_t WmiQueryDiskDrives(std::vector<DiskDriveRecord>& records);
    std::int32_t WmiQueryUSBControllers(std::vector<USBControllerRecord>& records);
    std::string WmiQueryOperatingSystem(); // "Caption"
    std::int32_t WmiQueryProgIDSpecifications(std::vector<ProgIDSpecificationRecord>& records);
    OperatingSystemRecord WmiQueryOperatingSystemDetails();
    BiosRecord WmiQueryBios(); // SMBIOSVersion "major.minor" ("." for an instance with neither)
    ProcessorRecord WmiQueryProcessor();
    BaseBoardRecord WmiQueryBaseBoard();
    PhysicalMemoryRecord WmiQueryPhysicalMemory();
    std::int32_t WmiQueryDesktopMonitors(std::int32_t& screenWidth, std::int32_t& screenHeight);
    std::int32_t WmiQueryPrinters(std::vector<PrinterRecord>& records);
    std::int32_t WmiQueryPrinterConfigurations(std::vector<PrinterConfigurationRecord>& records);
    VideoControllerRecord WmiQueryVideoController();

    // Devices, processes, services, network adapters and COM classes.
    std::string WmiQueryDisplayControllerConfiguration(); // "Name"
    std::string WmiQueryKeyboard();                       // "Description"
    std::int32_t WmiQueryKeyboardList(std::vector<KeyboardRecord>& records);
    PointingDeviceRecord WmiQueryPointingDevice();
    std::int32_t WmiQueryPointingDeviceList(std::vector<PointingDeviceListRecord>& records);
    std::int32_t WmiQueryProcesses(std::vector<ProcessRecord>& records);
    std::int32_t WmiQueryServices(std::vector<ServiceRecord>& records);
    std::int32_t WmiQueryBaseServices(std::vector<BaseServiceRecord>& records);
    std::int32_t WmiQueryApplicationServices(std::vector<ApplicationServiceRecord>& records);
    std::int32_t WmiQueryCommandLineAccess(std::vector<CommandLineAccessRecord>& records);
    TerminalServiceRecord WmiQueryTerminalService();
    std::int32_t WmiQueryNetworkAdapters(std::vector<NetworkAdapterRecord>& records);
    std::int32_t WmiQueryClassicCOMClasses(std::vector<ClassicCOMClassRecord>& records);
    std::int32_t WmiQueryComponentCategories(std::vector<ComponentCategoryRecord>& records);

    // Resources, drivers, software, buses and boot settings.
    std::int32_t WmiQueryIRQResources(std::vector<IRQResourceRecord>& records);
    std::int32_t WmiQueryLogicalProgramGroupItems(std::vector<LogicalProgramGroupItemRecord>& records);
    std::int32_t WmiQueryEnvironment(std::vector<EnvironmentRecord>& records);
    std::int32_t WmiQueryDCOMApplications(std::vector<DCOMApplicationRecord>& records);
    std::string WmiQueryDMAChannel(); // "Name"
    // Win32_Product: on Windows, listing it makes the installer check every installed package.
    std::int32_t WmiQueryProducts(std::vector<ProductRecord>& records);
    std::int32_t WmiQuerySystemDrivers(std::vector<SystemDriverRecord>& records);
    std::int32_t WmiQueryPnPSignedDrivers(std::vector<PnPSignedDriverRecord>& records);
    std::int32_t WmiQueryBuses(std::vector<BusRecord>& records);
    RegistryRecord WmiQueryRegistry();
    std::int32_t WmiQueryPortConnectors(std::vector<PortConnectorRecord>& records);
    std::int32_t WmiQuerySystemSlots(std::vector<SystemSlotRecord>& records);
    BootConfigurationRecord WmiQueryBootConfiguration();
    std::int32_t WmiQueryCacheMemory(std::vector<CacheMemoryRecord>& records);

    // Accounts, system settings, installer items and start-up commands.
    std::int32_t WmiQueryAccounts(std::vector<AccountRecord>& records);
    std::int32_t WmiQueryUserAccounts(std::vector<UserAccountRecord>& records);
    std::int32_t WmiQueryGroups(std::vector<GroupRecord>& records);
    std::int32_t WmiQuerySystemAccounts(std::vector<SystemAccountRecord>& records);
    std::int32_t WmiQueryPortResources(std::vector<PortResourceRecord>& records);
    std::string WmiQuerySystemEnclosure(); // "Manufacturer"
    std::int32_t WmiQueryMemoryArray(std::int64_t& startingAddress, std::int64_t& endingAddress);
    std::int32_t WmiQuerySystemClasses(std::vector<SystemClassRecord>& records); // "__SystemClass"
    std::int32_t WmiQueryTimeZone(std::string& standardName, std::string& daylightName, std::string& description);
    std::int32_t WmiQueryPageFileSettings(std::vector<PageFileSettingRecord>& records);
    std::int32_t WmiQueryDesktops(std::vector<DesktopRecord>& records);
    std::int32_t WmiQueryMSIResources(std::vector<MSIResourceRecord>& records);
    std::int32_t WmiQueryServiceControls(std::vector<ServiceControlRecord>& records);
    std::int32_t WmiQueryPatches(std::vector<PatchRecord>& records);
    std::int32_t WmiQueryPatchPackages(std::vector<std::string>& patchIds); // "PatchID" per instance
    std::int32_t WmiQueryBinaries(std::vector<std::string>& names);         // "Name" per instance
    std::int32_t WmiQueryNetworkLoginProfiles(std::vector<NetworkLoginProfileRecord>& records);
    std::int32_t WmiQueryStartupCommands(std::vector<StartupCommandRecord>& records);

    // Controllers, disks, clocks, threads and the computer system.
    OSRecoveryConfigurationRecord WmiQueryOSRecoveryConfiguration();
    BatteryRecord WmiQueryBattery();
    VoltageProbeRecord WmiQueryVoltageProbe();
    std::int32_t WmiQueryUSBControllerDetails(std::vector<USBControllerDetailsRecord>& records);
    std::int32_t WmiQuerySCSIControllers(std::vector<SCSIControllerRecord>& records);
    IDEControllerRecord WmiQueryIDEController();
    std::int32_t WmiQueryLogicalDiskTypes(std::vector<LogicalDiskTypesRecord>& records);
    std::int32_t WmiQueryDiskPartitions(std::vector<DiskPartitionRecord>& records);
    // The UTC and the local clock in whole seconds, as WMI reports them; the empty date
    // (kEmptyDate) when WMI cannot be reached or reports no clock.
    double WmiQueryUTCTime();
    double WmiQueryLocalTime();
    std::int32_t WmiQueryFontInfoActions(std::vector<std::string>& files); // "File" per instance
    std::int32_t WmiQueryThreads(std::vector<ThreadRecord>& records);
    std::int32_t WmiQueryCOMApplications(std::vector<COMApplicationRecord>& records);
    ComputerSystemRecord WmiQueryComputerSystem();
    NTDomainRecord WmiQueryNTDomain();
    std::int32_t WmiQuerySoftwareFeatures(std::vector<SoftwareFeatureRecord>& records);

    // Sensors, shares, network, sessions, drives and system values.
    std::int32_t WmiQueryTemperatureProbes(std::vector<TemperatureProbeRecord>& records);
    std::int32_t WmiQueryUSBHubs(std::vector<USBHubRecord>& records);
    std::int32_t WmiQuerySystemMemoryResources(std::vector<SystemMemoryResourceRecord>& records);
    std::int32_t WmiQueryShares(std::vector<ShareRecord>& records);
    std::int32_t WmiQueryNetworkProtocols(std::vector<NetworkProtocolRecord>& records);
    std::int32_t WmiQueryIP4RouteTable(std::vector<IP4RouteTableRecord>& records);
    std::int32_t WmiQuerySessions(std::vector<SessionRecord>& records);
    std::int32_t WmiQueryLogonSessions(std::vector<LogonSessionRecord>& records);
    std::int32_t WmiQueryNetworkClients(std::vector<NetworkClientRecord>& records);
    WinSATRecord WmiQueryWinSAT();
    CDROMDriveRecord WmiQueryCDROMDrive();
    std::int32_t WmiQueryProcessorLoad(); // "LoadPercentage" of the last processor; 0 when none
    bool WmiQueryIsX86System();           // "SystemType" is x86, or begins with "x86-", in any case
    // Seconds since 1970-01-01 00:00:00 UTC: the local clock less the operating system's
    // "CurrentTimeZone"; 0.0 when WMI cannot be reached or reports no local clock.
    double WmiQueryUnixTime();

private:
    bool initialized_ = false;
};

} // namespace ks
