// Queries of hubs, memory resources, shares, network protocols and routes, sessions, network
// clients, WinSAT scores, CD-ROM drives and three system values.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// The same table serves both WmiQuerySessions and WmiQueryLogonSessions, so any entry added or
// removed here changes the output of both queries.
const WmiFieldTable<SessionRecord>& SessionFields()
{
    using R = SessionRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("AuthenticationPackage", &R::AuthenticationPackage),
        WmiInt32("LogonId", &R::LogonId),
        WmiInt32("LogonType", &R::LogonType),
        WmiDate("StartTime", &R::StartTime),
    };
    return fields;
}

// Three text properties per hub, matching the USB controller table except that Manufacturer is
// absent.
const WmiFieldTable<USBHubRecord>& USBHubFields()
{
    using R = USBHubRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryUSBHubs(std::vector<USBHubRecord>& records)
{
    // Fills the caller's vector from Win32_USBHub through WmiQueryRecords.
    return WmiQueryRecords("Select * From Win32_USBHub", USBHubFields(), records);
}

const WmiFieldTable<SystemMemoryResourceRecord>& SystemMemoryResourceFields()
{
    using R = SystemMemoryResourceRecord;
    // StartingAddress and EndingAddress go through WmiInt64, and MemoryType and Status are kept as
    // text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiInt64("StartingAddress", &R::StartingAddress),
        WmiInt64("EndingAddress", &R::EndingAddress),
        WmiText("MemoryType", &R::MemoryType),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQuerySystemMemoryResources(std::vector<SystemMemoryResourceRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_SystemMemoryResource", SystemMemoryResourceFields(), records);
}

// AllowMaximum is a bool, while AccessMask, MaximumAllowed and Type are int32 through WmiInt32.
const WmiFieldTable<ShareRecord>& ShareFields()
{
    using R = ShareRecord;
    static const WmiFieldTable<R> fields = {
        WmiInt32("AccessMask", &R::AccessMask),
        WmiBool("AllowMaximum", &R::AllowMaximum),
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiInt32("MaximumAllowed", &R::MaximumAllowed),
        WmiText("Path", &R::Path),
        WmiInt32("Type", &R::Type),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryShares(std::vector<ShareRecord>& records)
{
    // Fills the caller's vector from Win32_Share with the table above.
    return WmiQueryRecords("Select * From Win32_Share", ShareFields(), records);
}

const WmiFieldTable<NetworkProtocolRecord>& NetworkProtocolFields()
{
    using R = NetworkProtocolRecord;
    // Mostly WmiBool entries, with three WmiInt32 size properties and the protocol Name as text.
    static const WmiFieldTable<R> fields = {
        WmiBool("ConnectionlessService", &R::ConnectionlessService),
        WmiBool("GuaranteesDelivery", &R::GuaranteesDelivery),
        WmiBool("GuaranteesSequencing", &R::GuaranteesSequencing),
        WmiInt32("MaximumAddressSize", &R::MaximumAddressSize),
        WmiInt32("MaximumMessageSize", &R::MaximumMessageSize),
        WmiBool("MessageOriented", &R::MessageOriented),
        WmiInt32("MinimumAddressSize", &R::MinimumAddressSize),
        WmiBool("PseudoStreamOriented", &R::PseudoStreamOriented),
        WmiText("Name", &R::Name),
        WmiBool("SupportsBroadcasting", &R::SupportsBroadcasting),
        WmiBool("SupportsConnectData", &R::SupportsConnectData),
        WmiBool("SupportsDisconnectData", &R::SupportsDisconnectData),
        WmiBool("SupportsEncryption", &R::SupportsEncryption),
        WmiBool("SupportsExpeditedData", &R::SupportsExpeditedData),
        WmiBool("SupportsGracefulClosing", &R::SupportsGracefulClosing),
        WmiBool("SupportsGuaranteedBandwidth", &R::SupportsGuaranteedBandwidth),
        WmiBool("SupportsMulticasting", &R::SupportsMulticasting),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryNetworkProtocols(std::vector<NetworkProtocolRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_NetworkProtocol", NetworkProtocolFields(), records);
}

const WmiFieldTable<IP4RouteTableRecord>& IP4RouteTableFields()
{
    using R = IP4RouteTableRecord;
    // Destination, Mask and NextHop stay as text; InterfaceIndex and Metric1 are read as int32.
    static const WmiFieldTable<R> fields = {
        WmiText("Destination", &R::Destination),
        WmiText("Mask", &R::Mask),
        WmiText("NextHop", &R::NextHop),
        WmiInt32("InterfaceIndex", &R::InterfaceIndex),
        WmiInt32("Metric1", &R::Metric1),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryIP4RouteTable(std::vector<IP4RouteTableRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_IP4RouteTable", IP4RouteTableFields(), records);
}

std::int32_t WmiQuery::WmiQuerySessions(std::vector<SessionRecord>& records)
{
    // Win32_Session results go into SessionRecord entries using the table shared with the
    // logon-session query.
    return WmiQueryRecords("Select * From Win32_Session", SessionFields(), records);
}

std::int32_t WmiQuery::WmiQueryLogonSessions(std::vector<LogonSessionRecord>& records)
{
    // Uses SessionFields, whose table type is for SessionRecord, even though this vector holds
    // LogonSessionRecord.
    return WmiQueryRecords("Select * From Win32_LogonSession", SessionFields(), records);
}

const WmiFieldTable<NetworkClientRecord>& NetworkClientFields()
{
    using R = NetworkClientRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryNetworkClients(std::vector<NetworkClientRecord>& records)
{
    // Fills the caller's vector from Win32_NetworkClient with four text properties per record.
    return WmiQueryRecords("Select * From Win32_NetworkClient", NetworkClientFields(), records);
}

const WmiFieldTable<WinSATRecord>& WinSATFields()
{
    using R = WinSATRecord;
    // The only table in these queries built from WmiDouble entries, one per score.
    static const WmiFieldTable<R> fields = {
        WmiDouble("CPUScore", &R::CPUScore),
        WmiDouble("MemoryScore", &R::MemoryScore),
        WmiDouble("GraphicsScore", &R::GraphicsScore),
        WmiDouble("D3DScore", &R::D3DScore),
        WmiDouble("DiskScore", &R::DiskScore),
    };
    return fields;
}

WinSATRecord WmiQuery::WmiQueryWinSAT()
{
    // Returns a single WinSATRecord by value through WmiQueryRecord.
    return WmiQueryRecord("Select * From Win32_WinSAT", WinSATFields());
}

const WmiFieldTable<CDROMDriveRecord>& CDROMDriveFields()
{
    using R = CDROMDriveRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("Drive", &R::Drive),
        WmiText("Description", &R::Description),
        WmiBool("MediaLoaded", &R::MediaLoaded),
        WmiText("MediaType", &R::MediaType),
        WmiText("Name", &R::Name),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("Status", &R::Status),
        WmiInt32("TransferRate", &R::TransferRate),
        WmiInt32("SCSITargetId", &R::SCSITargetId),
        WmiText("PNPDeviceID", &R::PNPDeviceID),
    };
    return fields;
}

CDROMDriveRecord WmiQuery::WmiQueryCDROMDrive()
{
    // Returns one CDROMDriveRecord, so callers get a single record rather than a list.
    return WmiQueryRecord("Select * From Win32_CDROMDrive", CDROMDriveFields());
}

std::int32_t WmiQuery::WmiQueryProcessorLoad()
{
    // When no LoadPercentage value comes back, ParseInt32 receives an empty string, so the result
    // is whatever ParseInt32 gives for empty input.
    return ParseInt32(WmiQueryLastText("Select * from Win32_Processor", "LoadPercentage").value_or(std::string()));
}

bool WmiQuery::WmiQueryIsX86System()
{
    // The SystemType text from Win32_ComputerSystem, or an empty string when absent, is judged by
    // IsX86SystemType.
    return IsX86SystemType(WmiQueryLastText("Select * from Win32_ComputerSystem", "SystemType").value_or(std::string()));
}

double WmiQuery::WmiQueryUnixTime()
{
    // The time-zone bias is read first so that the early return below can skip the local-time
    // query entirely.
    const std::optional<std::string> bias = WmiQueryLastText("Select * From Win32_OperatingSystem", "CurrentTimeZone");
    // With no bias the function returns 0.0 and never calls WmiQueryLocalTime.
    if (!bias) return 0.0;
    // Passes the local time together with the bias parsed as int32 to UnixTimeFromLocal, which
    // computes the returned value.
    return UnixTimeFromLocal(WmiQueryLocalTime(), ParseInt32(*bias));
}

} // namespace ks
