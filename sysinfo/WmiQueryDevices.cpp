// Queries of keyboards, pointing devices, processes, services, network adapters and COM classes.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// Shared by the Win32_Service, Win32_BaseService and Win32_TerminalService queries. Its member
// pointers are written against ServiceRecord, so every one of those record types must accept this
// table.
const WmiFieldTable<ServiceRecord>& ServiceFields()
{
    using R = ServiceRecord;
    // TagId and ProcessId are the only integers. State, StartMode, ServiceType and ErrorControl
    // stay text, and the two Accept properties are booleans.
    static const WmiFieldTable<R> fields = {
        WmiBool("AcceptPause", &R::AcceptPause),
        WmiBool("AcceptStop", &R::AcceptStop),
        WmiText("DisplayName", &R::DisplayName),
        WmiText("Name", &R::Name),
        WmiText("State", &R::State),
        WmiText("StartMode", &R::StartMode),
        WmiText("ServiceType", &R::ServiceType),
        WmiText("PathName", &R::PathName),
        WmiText("ErrorControl", &R::ErrorControl),
        WmiText("StartName", &R::StartName),
        WmiInt32("TagId", &R::TagId),
        WmiInt32("ProcessId", &R::ProcessId),
    };
    return fields;
}

// Shared by the application-service and command-line-access queries, so an edit here changes both
// result lists.
const WmiFieldTable<ApplicationServiceRecord>& ApplicationServiceFields()
{
    using R = ApplicationServiceRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiBool("Started", &R::Started),
        WmiText("StartMode", &R::StartMode),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::string WmiQuery::WmiQueryDisplayControllerConfiguration()
{
    // Empty string when no Name comes back, through value_or, exactly as with the keyboard
    // description below.
    return WmiQueryLastText("Select * From Win32_DisplayControllerConfiguration", "Name").value_or(std::string());
}

std::string WmiQuery::WmiQueryKeyboard()
{
    // Reads the same class as WmiQueryKeyboardList, but keeps a single Description string instead
    // of full records.
    return WmiQueryLastText("Select * From Win32_Keyboard", "Description").value_or(std::string());
}

const WmiFieldTable<KeyboardRecord>& KeyboardFields()
{
    using R = KeyboardRecord;
    // NumberOfFunctionKeys is the only integer; layout and device id stay text.
    static const WmiFieldTable<R> fields = {
        WmiText("Description", &R::Description),
        WmiText("Name", &R::Name),
        WmiText("Layout", &R::Layout),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiInt32("NumberOfFunctionKeys", &R::NumberOfFunctionKeys),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryKeyboardList(std::vector<KeyboardRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Keyboard", KeyboardFields(), records);
}

// Single pointing-device view. WmiQueryPointingDeviceList reads the same class through a different
// table, so the two results cover different properties.
const WmiFieldTable<PointingDeviceRecord>& PointingDeviceFields()
{
    using R = PointingDeviceRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiInt32("DeviceInterface", &R::DeviceInterface),
        WmiText("HardwareType", &R::HardwareType),
        WmiText("InfFileName", &R::InfFileName),
        WmiText("InfSection", &R::InfSection),
        WmiInt32("PointingType", &R::PointingType),
    };
    return fields;
}

PointingDeviceRecord WmiQuery::WmiQueryPointingDevice()
{
    return WmiQueryRecord("Select * From Win32_PointingDevice", PointingDeviceFields());
}

const WmiFieldTable<PointingDeviceListRecord>& PointingDeviceListFields()
{
    using R = PointingDeviceListRecord;
    // PowerManagementCapabilities is read through WmiBool here, which yields one flag per device.
    static const WmiFieldTable<R> fields = {
        WmiText("HardwareType", &R::HardwareType),
        WmiInt32("NumberOfButtons", &R::NumberOfButtons),
        WmiText("Status", &R::Status),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiBool("PowerManagementCapabilities", &R::PowerManagementCapabilities),
        WmiInt32("DoubleSpeedThreshold", &R::DoubleSpeedThreshold),
        WmiInt32("Handedness", &R::Handedness),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPointingDeviceList(std::vector<PointingDeviceListRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_PointingDevice", PointingDeviceListFields(), records);
}

const WmiFieldTable<ProcessRecord>& ProcessFields()
{
    using R = ProcessRecord;
    // CreationDate is read through WmiDate. Priority is the only entry using WmiInt32ViaInt64, so
    // it is fetched as a 64-bit value but stored in a 32-bit member. Counters and sizes are split
    // between 32-bit and 64-bit readers, matching the member types.
    static const WmiFieldTable<R> fields = {
        WmiText("CommandLine", &R::CommandLine),
        WmiDate("CreationDate", &R::CreationDate),
        WmiText("ExecutablePath", &R::ExecutablePath),
        WmiInt32("ExecutionState", &R::ExecutionState),
        WmiInt32("Handle", &R::Handle),
        WmiInt32("HandleCount", &R::HandleCount),
        WmiInt64("KernelModeTime", &R::KernelModeTime),
        WmiInt32("MaximumWorkingSetSize", &R::MaximumWorkingSetSize),
        WmiInt32("MinimumWorkingSetSize", &R::MinimumWorkingSetSize),
        WmiText("Name", &R::Name),
        WmiInt64("OtherOperationCount", &R::OtherOperationCount),
        WmiInt64("OtherTransferCount", &R::OtherTransferCount),
        WmiInt32("PageFaults", &R::PageFaults),
        WmiInt32("PageFileUsage", &R::PageFileUsage),
        WmiInt32("ParentProcessId", &R::ParentProcessId),
        WmiInt32("PeakPageFileUsage", &R::PeakPageFileUsage),
        WmiInt64("PeakVirtualSize", &R::PeakVirtualSize),
        WmiInt64("PeakWorkingSetSize", &R::PeakWorkingSetSize),
        WmiInt32ViaInt64("Priority", &R::Priority),
        WmiInt64("PrivatePageCount", &R::PrivatePageCount),
        WmiInt32("ProcessId", &R::ProcessId),
        WmiInt32("QuotaNonPagedPoolUsage", &R::QuotaNonPagedPoolUsage),
        WmiInt32("QuotaPagedPoolUsage", &R::QuotaPagedPoolUsage),
        WmiInt32("QuotaPeakNonPagedPoolUsage", &R::QuotaPeakNonPagedPoolUsage),
        WmiInt32("QuotaPeakPagedPoolUsage", &R::QuotaPeakPagedPoolUsage),
        WmiInt64("ReadOperationCount", &R::ReadOperationCount),
        WmiInt64("ReadTransferCount", &R::ReadTransferCount),
        WmiInt32("SessionId", &R::SessionId),
        WmiInt32("ThreadCount", &R::ThreadCount),
        WmiInt64("UserModeTime", &R::UserModeTime),
        WmiInt64("VirtualSize", &R::VirtualSize),
        WmiInt64("WorkingSetSize", &R::WorkingSetSize),
        WmiInt64("WriteOperationCount", &R::WriteOperationCount),
        WmiInt64("WriteTransferCount", &R::WriteTransferCount),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryProcesses(std::vector<ProcessRecord>& records)
{
    // Every process row gets all entries of ProcessFields. The result of WmiQueryRecords passes
    // through unchanged.
    return WmiQueryRecords("Select * From Win32_Process", ProcessFields(), records);
}

std::int32_t WmiQuery::WmiQueryServices(std::vector<ServiceRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Service", ServiceFields(), records);
}

std::int32_t WmiQuery::WmiQueryBaseServices(std::vector<BaseServiceRecord>& records)
{
    // Base services reuse the full ServiceFields table, so their records carry the same twelve
    // properties as ordinary services.
    return WmiQueryRecords("Select * From Win32_BaseService", ServiceFields(), records);
}

std::int32_t WmiQuery::WmiQueryApplicationServices(std::vector<ApplicationServiceRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_ApplicationService", ApplicationServiceFields(), records);
}

std::int32_t WmiQuery::WmiQueryCommandLineAccess(std::vector<CommandLineAccessRecord>& records)
{
    // Command-line access records are filled by the application-service table, not a table of
    // their own.
    return WmiQueryRecords("Select * From Win32_CommandLineAccess", ApplicationServiceFields(), records);
}

TerminalServiceRecord WmiQuery::WmiQueryTerminalService()
{
    // The terminal service returns one record, built from ServiceFields through WmiQueryRecord.
    return WmiQueryRecord("Select * From Win32_TerminalService", ServiceFields());
}

const WmiFieldTable<NetworkAdapterRecord>& NetworkAdapterFields()
{
    using R = NetworkAdapterRecord;
    // TimeOfLastReset is read as a date and Index as a 32-bit integer. The MAC address and the
    // other identifiers stay text.
    static const WmiFieldTable<R> fields = {
        WmiText("Caption", &R::Caption),
        WmiText("AdapterType", &R::AdapterType),
        WmiText("Name", &R::Name),
        WmiBool("Installed", &R::Installed),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
        WmiDate("TimeOfLastReset", &R::TimeOfLastReset),
        WmiInt32("Index", &R::Index),
        WmiText("ServiceName", &R::ServiceName),
        WmiText("MACAddress", &R::MACAddress),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryNetworkAdapters(std::vector<NetworkAdapterRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_NetworkAdapter", NetworkAdapterFields(), records);
}

const WmiFieldTable<ClassicCOMClassRecord>& ClassicCOMClassFields()
{
    using R = ClassicCOMClassRecord;
    // ComponentId is kept as text, next to Name and Description.
    static const WmiFieldTable<R> fields = {
        WmiText("ComponentId", &R::ComponentId),
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryClassicCOMClasses(std::vector<ClassicCOMClassRecord>& records)
{
    // Thin wrapper over WmiQueryRecords for classic COM classes.
    return WmiQueryRecords("Select * From Win32_ClassicCOMClass", ClassicCOMClassFields(), records);
}

const WmiFieldTable<ComponentCategoryRecord>& ComponentCategoryFields()
{
    using R = ComponentCategoryRecord;
    // Same shape as the COM class table, with CategoryId in place of ComponentId.
    static const WmiFieldTable<R> fields = {
        WmiText("CategoryId", &R::CategoryId),
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryComponentCategories(std::vector<ComponentCategoryRecord>& records)
{
    // Thin wrapper over WmiQueryRecords for component categories, using the table above.
    return WmiQueryRecords("Select * From Win32_ComponentCategory", ComponentCategoryFields(), records);
}

} // namespace ks
