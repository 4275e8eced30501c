// Records of keyboards, pointing devices, processes, services, network adapters, COM classes and
// component categories. Texts are CP936; date-times OLE dates; Booleans 1 or 0; all zero when made.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

// NumberOfFunctionKeys is the only number; Layout is kept as text.
struct KeyboardRecord {
    std::string Description;
    std::string Name;
    std::string Layout;
    std::string PNPDeviceID;
    std::int32_t NumberOfFunctionKeys = 0;
    bool operator==(const KeyboardRecord&) const = default;
};

struct PointingDeviceRecord {
    std::string Name;
    std::string Manufacturer;
    std::string PNPDeviceID;
    // DeviceInterface and PointingType are numeric codes; HardwareType and the two INF entries are
    // text.
    std::int32_t DeviceInterface = 0;
    std::string HardwareType;
    std::string InfFileName;
    std::string InfSection;
    std::int32_t PointingType = 0;
    bool operator==(const PointingDeviceRecord&) const = default;
};

// Shares HardwareType, Status-style text and PNPDeviceID with the other pointing record, adding
// the button count, speed threshold and handedness.
struct PointingDeviceListRecord {
    std::string HardwareType;
    std::int32_t NumberOfButtons = 0;
    std::string Status;
    std::string PNPDeviceID;
    std::int32_t PowerManagementCapabilities = 0; // a list in WMI: always 0
    std::int32_t DoubleSpeedThreshold = 0;
    std::int32_t Handedness = 0;
    bool operator==(const PointingDeviceListRecord&) const = default;
};

// CreationDate is the only date; counts that can pass 2,147,483,647, such as transfer counts and
// the virtual and working-set sizes, are 64-bit, while the page-file figures and pool quotas stay
// 32-bit.
struct ProcessRecord {
    std::string CommandLine;
    double CreationDate = 0.0;
    std::string ExecutablePath;
    std::int32_t ExecutionState = 0;
    std::int32_t Handle = 0;
    std::int32_t HandleCount = 0;
    std::int64_t KernelModeTime = 0;
    std::int32_t MaximumWorkingSetSize = 0;
    std::int32_t MinimumWorkingSetSize = 0;
    std::string Name;
    std::int64_t OtherOperationCount = 0;
    std::int64_t OtherTransferCount = 0;
    std::int32_t PageFaults = 0;
    std::int32_t PageFileUsage = 0;
    std::int32_t ParentProcessId = 0;
    std::int32_t PeakPageFileUsage = 0;
    std::int64_t PeakVirtualSize = 0;
    std::int64_t PeakWorkingSetSize = 0;
    std::int32_t Priority = 0;
    std::int64_t PrivatePageCount = 0;
    std::int32_t ProcessId = 0;
    std::int32_t QuotaNonPagedPoolUsage = 0;
    std::int32_t QuotaPagedPoolUsage = 0;
    std::int32_t QuotaPeakNonPagedPoolUsage = 0;
    std::int32_t QuotaPeakPagedPoolUsage = 0;
    std::int64_t ReadOperationCount = 0;
    std::int64_t ReadTransferCount = 0;
    std::int32_t SessionId = 0;
    std::int32_t ThreadCount = 0;
    std::int64_t UserModeTime = 0;
    std::int64_t VirtualSize = 0;
    std::int64_t WorkingSetSize = 0;
    std::int64_t WriteOperationCount = 0;
    std::int64_t WriteTransferCount = 0;
    bool operator==(const ProcessRecord&) const = default;
};

// A service as Win32_Service, Win32_BaseService and Win32_TerminalService describe it.
struct ServiceRecord {
    std::int32_t AcceptPause = 0;
    std::int32_t AcceptStop = 0;
    std::string DisplayName;
    std::string Name;
    // State, StartMode, ServiceType and ErrorControl are kept as text; only AcceptPause,
    // AcceptStop, TagId and ProcessId are numbers.
    std::string State;
    std::string StartMode;
    std::string ServiceType;
    std::string PathName;
    std::string ErrorControl;
    std::string StartName;
    std::int32_t TagId = 0;
    std::int32_t ProcessId = 0;
    bool operator==(const ServiceRecord&) const = default;
};
using BaseServiceRecord = ServiceRecord;
using TerminalServiceRecord = ServiceRecord;

// An application service or a command-line access entry.
struct ApplicationServiceRecord {
    // Started is the only number; StartMode and Status stay text, as in ServiceRecord.
    std::string Name;
    std::string Description;
    std::int32_t Started = 0;
    std::string StartMode;
    std::string Status;
    bool operator==(const ApplicationServiceRecord&) const = default;
};
using CommandLineAccessRecord = ApplicationServiceRecord;

struct NetworkAdapterRecord {
    std::string Caption;
    std::string AdapterType;
    std::string Name;
    std::int32_t Installed = 0;
    std::string PNPDeviceID;
    // TimeOfLastReset is a double date; Installed and Index are the only other numbers, and
    // MACAddress is text.
    double TimeOfLastReset = 0.0;
    std::int32_t Index = 0;
    std::string ServiceName;
    std::string MACAddress;
    bool operator==(const NetworkAdapterRecord&) const = default;
};

// ComponentId is text, so the class identifier is kept and compared as a string.
struct ClassicCOMClassRecord {
    std::string ComponentId;
    std::string Name;
    std::string Description;
    bool operator==(const ClassicCOMClassRecord&) const = default;
};

struct ComponentCategoryRecord {
    // CategoryId is text as well, compared by content like the name and description.
    std::string CategoryId;
    std::string Name;
    std::string Description;
    bool operator==(const ComponentCategoryRecord&) const = default;
};

} // namespace ks
