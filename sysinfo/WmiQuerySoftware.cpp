// Queries of resources, program groups, drivers, installed software, buses and boot settings,
// and of the (D)COM applications.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// Shared by WmiQueryDCOMApplications and WmiQueryCOMApplications, so changing these three entries
// changes both result sets.
const WmiFieldTable<DCOMApplicationRecord>& AppIdFields()
{
    using R = DCOMApplicationRecord;
    static const WmiFieldTable<R> fields = {
        WmiText("AppID", &R::AppID),
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
    };
    return fields;
}

const WmiFieldTable<IRQResourceRecord>& IRQResourceFields()
{
    using R = IRQResourceRecord;
    // IRQNumber, Shareable, TriggerLevel, TriggerType and Vector are read as int32; Name and
    // Status are text.
    static const WmiFieldTable<R> fields = {
        WmiInt32("IRQNumber", &R::IRQNumber),
        WmiText("Name", &R::Name),
        WmiInt32("Shareable", &R::Shareable),
        WmiInt32("TriggerLevel", &R::TriggerLevel),
        WmiInt32("TriggerType", &R::TriggerType),
        WmiInt32("Vector", &R::Vector),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryIRQResources(std::vector<IRQResourceRecord>& records)
{
    // Fills the caller's vector from Win32_IRQResource with the table above.
    return WmiQueryRecords("Select * From Win32_IRQResource", IRQResourceFields(), records);
}

const WmiFieldTable<LogicalProgramGroupItemRecord>& LogicalProgramGroupItemFields()
{
    using R = LogicalProgramGroupItemRecord;
    // The Name entry is a hand-written lambda because one property fills three members.
    // InstallDate uses the standard WmiDate helper.
    static const WmiFieldTable<R> fields = {
        {"Name", [](R& r, const WmiProperty& p) {
             // The full text is stored first, so Name holds the unsplit value whatever the split
             // does.
             r.Name = p.text;
             // SplitProgramGroupName fills NameBeforeColon and NameAfterColon from the same text.
             SplitProgramGroupName(p.text, r.NameBeforeColon, r.NameAfterColon);
         }},
        WmiDate("InstallDate", &R::InstallDate),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryLogicalProgramGroupItems(std::vector<LogicalProgramGroupItemRecord>& records)
{
    // Fills the caller's vector from Win32_LogicalProgramGroupItem.
    return WmiQueryRecords("Select * From Win32_LogicalProgramGroupItem", LogicalProgramGroupItemFields(), records);
}

const WmiFieldTable<EnvironmentRecord>& EnvironmentFields()
{
    using R = EnvironmentRecord;
    // Name, VariableValue and UserName are all kept as text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("VariableValue", &R::VariableValue),
        WmiText("UserName", &R::UserName),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryEnvironment(std::vector<EnvironmentRecord>& records)
{
    // Fills the caller's vector from Win32_Environment using the table above.
    return WmiQueryRecords("Select * From Win32_Environment", EnvironmentFields(), records);
}

std::int32_t WmiQuery::WmiQueryDCOMApplications(std::vector<DCOMApplicationRecord>& records)
{
    // Uses AppIdFields; the COM application query below reuses the same table.
    return WmiQueryRecords("Select * From Win32_DCOMApplication", AppIdFields(), records);
}

std::string WmiQuery::WmiQueryDMAChannel()
{
    // Returns the Name text picked by WmiQueryLastText from Win32_DMAChannel, or an empty string
    // when the optional holds no value. Only one string comes back, even if the class has several
    // channels.
    return WmiQueryLastText("Select * From Win32_DMAChannel", "Name").value_or(std::string());
}

const WmiFieldTable<ProductRecord>& ProductFields()
{
    using R = ProductRecord;
    // InstallDate uses WmiWholeDate here, while the other tables read dates with WmiDate. Language
    // is int32, and everything else is text.
    static const WmiFieldTable<R> fields = {
        WmiText("HelpLink", &R::HelpLink),
        WmiText("IdentifyingNumber", &R::IdentifyingNumber),
        WmiWholeDate("InstallDate", &R::InstallDate),
        WmiText("InstallSource", &R::InstallSource),
        WmiInt32("Language", &R::Language),
        WmiText("Name", &R::Name),
        WmiText("PackageCache", &R::PackageCache),
        WmiText("PackageCode", &R::PackageCode),
        WmiText("PackageName", &R::PackageName),
        WmiText("ProductID", &R::ProductID),
        WmiText("RegCompany", &R::RegCompany),
        WmiText("RegOwner", &R::RegOwner),
        WmiText("URLInfoAbout", &R::URLInfoAbout),
        WmiText("URLUpdateInfo", &R::URLUpdateInfo),
        WmiText("Vendor", &R::Vendor),
        WmiText("Version", &R::Version),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryProducts(std::vector<ProductRecord>& records)
{
    // Fills the caller's vector from Win32_Product through WmiQueryRecords.
    return WmiQueryRecords("Select * From Win32_Product", ProductFields(), records);
}

const WmiFieldTable<SystemDriverRecord>& SystemDriverFields()
{
    using R = SystemDriverRecord;
    // AcceptPause, AcceptStop and Started are bools; state, mode and error-control values stay as
    // text.
    static const WmiFieldTable<R> fields = {
        WmiBool("AcceptPause", &R::AcceptPause),
        WmiBool("AcceptStop", &R::AcceptStop),
        WmiText("Description", &R::Description),
        WmiText("Name", &R::Name),
        WmiText("PathName", &R::PathName),
        WmiText("ServiceType", &R::ServiceType),
        WmiBool("Started", &R::Started),
        WmiText("StartMode", &R::StartMode),
        WmiText("State", &R::State),
        WmiText("Status", &R::Status),
        WmiText("ErrorControl", &R::ErrorControl),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQuerySystemDrivers(std::vector<SystemDriverRecord>& records)
{
    // Fills the caller's vector from Win32_SystemDriver with the table above.
    return WmiQueryRecords("Select * From Win32_SystemDriver", SystemDriverFields(), records);
}

const WmiFieldTable<PnPSignedDriverRecord>& PnPSignedDriverFields()
{
    using R = PnPSignedDriverRecord;
    // Every property of the signed-driver record is text except DriverDate, which goes through
    // WmiDate.
    static const WmiFieldTable<R> fields = {
        WmiText("ClassGuid", &R::ClassGuid),
        WmiText("CompatID", &R::CompatID),
        WmiText("CreationClassName", &R::CreationClassName),
        WmiText("Description", &R::Description),
        WmiText("DeviceClass", &R::DeviceClass),
        WmiText("DeviceID", &R::DeviceID),
        WmiText("DeviceName", &R::DeviceName),
        WmiText("DevLoader", &R::DevLoader),
        WmiDate("DriverDate", &R::DriverDate),
        WmiText("DriverProviderName", &R::DriverProviderName),
        WmiText("DriverVersion", &R::DriverVersion),
        WmiText("FriendlyName", &R::FriendlyName),
        WmiText("HardWareID", &R::HardWareID),
        WmiText("InfName", &R::InfName),
        WmiText("Manufacturer", &R::Manufacturer),
        WmiText("PDO", &R::PDO),
        WmiText("Signer", &R::Signer),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPnPSignedDrivers(std::vector<PnPSignedDriverRecord>& records)
{
    // Fills the caller's vector from Win32_PnPSignedDriver.
    return WmiQueryRecords("Select * From Win32_PnPSignedDriver", PnPSignedDriverFields(), records);
}

const WmiFieldTable<BusRecord>& BusFields()
{
    using R = BusRecord;
    // BusNum and BusType are int32; DeviceID and Name are text.
    static const WmiFieldTable<R> fields = {
        WmiInt32("BusNum", &R::BusNum),
        WmiInt32("BusType", &R::BusType),
        WmiText("DeviceID", &R::DeviceID),
        WmiText("Name", &R::Name),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryBuses(std::vector<BusRecord>& records)
{
    // Fills the caller's vector from Win32_Bus using the four-entry table.
    return WmiQueryRecords("Select * From Win32_Bus", BusFields(), records);
}

const WmiFieldTable<RegistryRecord>& RegistryFields()
{
    using R = RegistryRecord;
    // Caption is text, InstallDate a date, and the three size properties int32.
    static const WmiFieldTable<R> fields = {
        WmiText("Caption", &R::Caption),
        WmiDate("InstallDate", &R::InstallDate),
        WmiInt32("CurrentSize", &R::CurrentSize),
        WmiInt32("MaximumSize", &R::MaximumSize),
        WmiInt32("ProposedSize", &R::ProposedSize),
    };
    return fields;
}

RegistryRecord WmiQuery::WmiQueryRegistry()
{
    // Returns one RegistryRecord from Win32_Registry by value through WmiQueryRecord.
    return WmiQueryRecord("Select * From Win32_Registry", RegistryFields());
}

const WmiFieldTable<PortConnectorRecord>& PortConnectorFields()
{
    using R = PortConnectorRecord;
    // Two designator strings plus PortType as int32.
    static const WmiFieldTable<R> fields = {
        WmiText("ExternalReferenceDesignator", &R::ExternalReferenceDesignator),
        WmiText("InternalReferenceDesignator", &R::InternalReferenceDesignator),
        WmiInt32("PortType", &R::PortType),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPortConnectors(std::vector<PortConnectorRecord>& records)
{
    // Fills the caller's vector from Win32_PortConnector.
    return WmiQueryRecords("Select * From Win32_PortConnector", PortConnectorFields(), records);
}

const WmiFieldTable<SystemSlotRecord>& SystemSlotFields()
{
    using R = SystemSlotRecord;
    // SupportsHotPlug is a bool; CurrentUsage and MaxDataWidth are int32.
    static const WmiFieldTable<R> fields = {
        WmiText("CreationClassName", &R::CreationClassName),
        WmiInt32("CurrentUsage", &R::CurrentUsage),
        WmiInt32("MaxDataWidth", &R::MaxDataWidth),
        WmiText("SlotDesignation", &R::SlotDesignation),
        WmiBool("SupportsHotPlug", &R::SupportsHotPlug),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQuerySystemSlots(std::vector<SystemSlotRecord>& records)
{
    // Fills the caller's vector from Win32_SystemSlot with the table above.
    return WmiQueryRecords("Select * From Win32_SystemSlot", SystemSlotFields(), records);
}

const WmiFieldTable<BootConfigurationRecord>& BootConfigurationFields()
{
    using R = BootConfigurationRecord;
    // All eight boot-configuration properties are read as text.
    static const WmiFieldTable<R> fields = {
        WmiText("BootDirectory", &R::BootDirectory),
        WmiText("ConfigurationPath", &R::ConfigurationPath),
        WmiText("Description", &R::Description),
        WmiText("LastDrive", &R::LastDrive),
        WmiText("Name", &R::Name),
        WmiText("ScratchDirectory", &R::ScratchDirectory),
        WmiText("SettingID", &R::SettingID),
        WmiText("TempDirectory", &R::TempDirectory),
    };
    return fields;
}

BootConfigurationRecord WmiQuery::WmiQueryBootConfiguration()
{
    // Returns one BootConfigurationRecord, not a list.
    return WmiQueryRecord("Select * From Win32_BootConfiguration", BootConfigurationFields());
}

const WmiFieldTable<CacheMemoryRecord>& CacheMemoryFields()
{
    using R = CacheMemoryRecord;
    // BlockSize is the only WmiInt64 entry; the other numeric properties use WmiInt32.
    static const WmiFieldTable<R> fields = {
        WmiInt64("BlockSize", &R::BlockSize),
        WmiInt32("CacheType", &R::CacheType),
        WmiText("DeviceID", &R::DeviceID),
        WmiInt32("InstalledSize", &R::InstalledSize),
        WmiInt32("Level", &R::Level),
        WmiInt32("MaxCacheSize", &R::MaxCacheSize),
        WmiInt32("NumberOfBlocks", &R::NumberOfBlocks),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryCacheMemory(std::vector<CacheMemoryRecord>& records)
{
    // Fills the caller's vector from Win32_CacheMemory.
    return WmiQueryRecords("Select * From Win32_CacheMemory", CacheMemoryFields(), records);
}

std::int32_t WmiQuery::WmiQueryCOMApplications(std::vector<COMApplicationRecord>& records)
{
    // Reuses AppIdFields from the DCOM query, so both kinds of application records are filled from
    // the same three properties.
    return WmiQueryRecords("Select * From Win32_COMApplication", AppIdFields(), records);
}

} // namespace ks
