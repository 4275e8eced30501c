// Queries of accounts, system settings, installer items and start-up commands.
#include "sysinfo/WmiQuery.h"

#include "sysinfo/WmiRecordFields.h"

namespace ks {

// Field table shared by the four account queries below (Win32_Account, Win32_UserAccount,
// Win32_Group and Win32_SystemAccount). Each entry pairs a WMI property name with the
// AccountRecord member it fills, so adding, removing or retyping an entry changes what all four
// queries return at once.
const WmiFieldTable<AccountRecord>& AccountFields()
{
    using R = AccountRecord;
    // A function-local static is built on the first call only, and the language makes that first
    // initialization thread-safe. It is returned by reference, so the table outlives every query
    // that uses it and is never rebuilt per call.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiBool("LocalAccount", &R::LocalAccount),
        WmiText("SID", &R::SID),
        WmiInt32("SIDType", &R::SIDType),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryAccounts(std::vector<AccountRecord>& records)
{
    // The result of WmiQueryRecords is handed back unchanged; this method adds no checks of its
    // own on the records or the count.
    return WmiQueryRecords("Select * From Win32_Account", AccountFields(), records);
}

std::int32_t WmiQuery::WmiQueryUserAccounts(std::vector<AccountRecord>& records)
{
    // Only the WMI class differs from the other account queries, so user accounts, groups and
    // system accounts all land in the same AccountRecord layout.
    return WmiQueryRecords("Select * From Win32_UserAccount", AccountFields(), records);
}

std::int32_t WmiQuery::WmiQueryGroups(std::vector<AccountRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Group", AccountFields(), records);
}

std::int32_t WmiQuery::WmiQuerySystemAccounts(std::vector<AccountRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_SystemAccount", AccountFields(), records);
}

// StartingAddress and EndingAddress are read as 64-bit integers, while the descriptive properties
// are read as text.
const WmiFieldTable<PortResourceRecord>& PortResourceFields()
{
    using R = PortResourceRecord;
    static const WmiFieldTable<R> fields = {
        WmiInt64("StartingAddress", &R::StartingAddress),
        WmiInt64("EndingAddress", &R::EndingAddress),
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("Status", &R::Status),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPortResources(std::vector<PortResourceRecord>& records)
{
    // A thin wrapper like the account queries: the port table and the record vector go straight to
    // WmiQueryRecords.
    return WmiQueryRecords("Select * From Win32_PortResource", PortResourceFields(), records);
}

std::string WmiQuery::WmiQuerySystemEnclosure()
{
    // value_or turns "no value returned" into an empty string, so a caller cannot tell a missing
    // Manufacturer from one that is really empty.
    return WmiQueryLastText("Select * From Win32_SystemEnclosure", "Manufacturer").value_or(std::string());
}

std::int32_t WmiQuery::WmiQueryMemoryArray(std::int64_t& startingAddress, std::int64_t& endingAddress)
{
    // Local aggregate that exists only so the field table below has member pointers to write into;
    // it never leaves this method.
    struct AddressRange {
        std::int64_t StartingAddress;
        std::int64_t EndingAddress;
    };
    using R = AddressRange;
    // Kept inside the method because no other query reads this address pair.
    static const WmiFieldTable<R> fields = {
        WmiInt64("StartingAddress", &R::StartingAddress),
        WmiInt64("EndingAddress", &R::EndingAddress),
    };
    // The range is seeded with the caller's current values, so whatever WmiQueryValues leaves
    // untouched comes back to the caller exactly as it was passed in.
    AddressRange range{startingAddress, endingAddress};
    const std::int32_t count = WmiQueryValues("Select * From Win32_MemoryArray", fields, range);
    // Both outputs are copied back whatever count says, so on a failed or empty query the caller
    // still gets the seeded values.
    startingAddress = range.StartingAddress;
    endingAddress = range.EndingAddress;
    return count;
}

std::int32_t WmiQuery::WmiQuerySystemClasses(std::vector<SystemClassRecord>& records)
{
    using R = SystemClassRecord;
    // Only Name and CLSID are mapped, so any other property of a system class is ignored.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("CLSID", &R::CLSID),
    };
    return WmiQueryRecords("Select * From __SystemClass", fields, records);
}

std::int32_t WmiQuery::WmiQueryTimeZone(std::string& standardName, std::string& daylightName, std::string& description)
{
    using R = TimeZoneNames;
    static const WmiFieldTable<R> fields = {
        WmiText("StandardName", &R::StandardName),
        WmiText("DaylightName", &R::DaylightName),
        WmiText("Description", &R::Description),
    };
    // Same seeding pattern as WmiQueryMemoryArray: the caller's strings start the struct, so an
    // unset field keeps the value that was passed in.
    TimeZoneNames names{standardName, daylightName, description};
    const std::int32_t count = WmiQueryValues("Select * From Win32_TimeZone", fields, names);
    // Moving back is enough because names is discarded once the method returns, so nothing reads
    // its moved-from members afterward.
    standardName = std::move(names.StandardName);
    daylightName = std::move(names.DaylightName);
    description = std::move(names.Description);
    return count;
}

const WmiFieldTable<PageFileSettingRecord>& PageFileSettingFields()
{
    using R = PageFileSettingRecord;
    // InitialSize and MaximumSize are mapped as 32-bit integers next to the Name text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiInt32("InitialSize", &R::InitialSize),
        WmiInt32("MaximumSize", &R::MaximumSize),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPageFileSettings(std::vector<PageFileSettingRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_PageFileSetting", PageFileSettingFields(), records);
}

const WmiFieldTable<DesktopRecord>& DesktopFields()
{
    using R = DesktopRecord;
    // The desktop table mixes text, boolean and 32-bit properties. The reader chosen for each
    // entry must match the type of the DesktopRecord member it points at, or the table will not
    // compile.
    static const WmiFieldTable<R> fields = {
        WmiInt32("BorderWidth", &R::BorderWidth),
        WmiInt32("CursorBlinkRate", &R::CursorBlinkRate),
        WmiBool("DragFullWindows", &R::DragFullWindows),
        WmiInt32("GridGranularity", &R::GridGranularity),
        WmiInt32("IconSpacing", &R::IconSpacing),
        WmiText("IconTitleFaceName", &R::IconTitleFaceName),
        WmiInt32("IconTitleSize", &R::IconTitleSize),
        WmiBool("IconTitleWrap", &R::IconTitleWrap),
        WmiText("Name", &R::Name),
        WmiBool("ScreenSaverActive", &R::ScreenSaverActive),
        WmiText("ScreenSaverExecutable", &R::ScreenSaverExecutable),
        WmiBool("ScreenSaverSecure", &R::ScreenSaverSecure),
        WmiInt32("ScreenSaverTimeout", &R::ScreenSaverTimeout),
        WmiText("Wallpaper", &R::Wallpaper),
        WmiBool("WallpaperStretched", &R::WallpaperStretched),
        WmiBool("WallpaperTiled", &R::WallpaperTiled),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryDesktops(std::vector<DesktopRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Desktop", DesktopFields(), records);
}

const WmiFieldTable<MSIResourceRecord>& MSIResourceFields()
{
    using R = MSIResourceRecord;
    // ProductCode is read as plain text, like Name and Description.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiText("ProductCode", &R::ProductCode),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryMSIResources(std::vector<MSIResourceRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_MSIResource", MSIResourceFields(), records);
}

const WmiFieldTable<ServiceControlRecord>& ServiceControlFields()
{
    using R = ServiceControlRecord;
    // Event is the only integer here; ID and ProductCode are read as text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Description", &R::Description),
        WmiInt32("Event", &R::Event),
        WmiText("ID", &R::ID),
        WmiText("ProductCode", &R::ProductCode),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryServiceControls(std::vector<ServiceControlRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_ServiceControl", ServiceControlFields(), records);
}

const WmiFieldTable<PatchRecord>& PatchFields()
{
    using R = PatchRecord;
    // File is text, while PatchSize and Sequence are 32-bit integers.
    static const WmiFieldTable<R> fields = {
        WmiText("File", &R::File),
        WmiInt32("PatchSize", &R::PatchSize),
        WmiInt32("Sequence", &R::Sequence),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryPatches(std::vector<PatchRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_Patch", PatchFields(), records);
}

std::int32_t WmiQuery::WmiQueryPatchPackages(std::vector<std::string>& patchIds)
{
    // WmiQueryTexts collects one named property, PatchID, into a list of strings, so no field
    // table or record type is needed.
    return WmiQueryTexts("Select * From Win32_PatchPackage", "PatchID", patchIds);
}

std::int32_t WmiQuery::WmiQueryBinaries(std::vector<std::string>& names)
{
    // Same single-property path as the patch packages, here collecting Name.
    return WmiQueryTexts("Select * From Win32_Binary", "Name", names);
}

const WmiFieldTable<NetworkLoginProfileRecord>& NetworkLoginProfileFields()
{
    using R = NetworkLoginProfileRecord;
    // LastLogon is the only entry in this file read through WmiDate, and MaximumStorage the only
    // 64-bit one. The rest of the table is text or 32-bit integers.
    static const WmiFieldTable<R> fields = {
        WmiText("Comment", &R::Comment),
        WmiText("Description", &R::Description),
        WmiInt32("Flags", &R::Flags),
        WmiDate("LastLogon", &R::LastLogon),
        WmiText("LogonServer", &R::LogonServer),
        WmiInt64("MaximumStorage", &R::MaximumStorage),
        WmiText("Name", &R::Name),
        WmiInt32("NumberOfLogons", &R::NumberOfLogons),
        WmiInt32("PrimaryGroupId", &R::PrimaryGroupId),
        WmiInt32("Privileges", &R::Privileges),
        WmiInt32("UserId", &R::UserId),
        WmiText("UserType", &R::UserType),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryNetworkLoginProfiles(std::vector<NetworkLoginProfileRecord>& records)
{
    return WmiQueryRecords("Select * From Win32_NetworkLoginProfile", NetworkLoginProfileFields(), records);
}

const WmiFieldTable<StartupCommandRecord>& StartupCommandFields()
{
    using R = StartupCommandRecord;
    // All five startup-command properties are read as text.
    static const WmiFieldTable<R> fields = {
        WmiText("Name", &R::Name),
        WmiText("Command", &R::Command),
        WmiText("Location", &R::Location),
        WmiText("User", &R::User),
        WmiText("UserSID", &R::UserSID),
    };
    return fields;
}

std::int32_t WmiQuery::WmiQueryStartupCommands(std::vector<StartupCommandRecord>& records)
{
    // A plain pass-through: the startup-command table goes to WmiQueryRecords and its result comes
    // back unchanged.
    return WmiQueryRecords("Select * From Win32_StartupCommand", StartupCommandFields(), records);
}

} // namespace ks
