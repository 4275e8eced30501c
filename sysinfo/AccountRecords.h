// Records of accounts and groups, port resources, WMI system classes, page-file and desktop
// settings, installer items, network login profiles and start-up commands. Texts are CP936;
// date-times OLE dates; Booleans 1 or 0; all zero when made.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

// An account, a user account, a group or a system account.
struct AccountRecord {
    // The three aliases below share this one layout, so a user, a group and a system account are
    // the same type and can be stored, copied and compared together.
    std::string Name;
    std::string Description;
    std::int32_t LocalAccount = 0;
    std::string SID;
    std::int32_t SIDType = 0;
    // Defaulted equality compares every member in declaration order, strings by content, so a
    // field added later joins the comparison with no other change.
    bool operator==(const AccountRecord&) const = default;
};
using UserAccountRecord = AccountRecord;
using GroupRecord = AccountRecord;
using SystemAccountRecord = AccountRecord;

struct PortResourceRecord {
    // The address bounds are 64-bit, so a value such as 2,147,483,648, one past the 32-bit signed
    // limit, keeps its size and sign.
    std::int64_t StartingAddress = 0;
    std::int64_t EndingAddress = 0;
    std::string Name;
    std::string Description;
    std::string Status;
    bool operator==(const PortResourceRecord&) const = default;
};

// Both fields are text, so the class identifier is kept and compared as a string.
struct SystemClassRecord {
    std::string Name;
    std::string CLSID;
    bool operator==(const SystemClassRecord&) const = default;
};

// InitialSize and MaximumSize are 32-bit, so neither can hold a value above 2,147,483,647.
struct PageFileSettingRecord {
    std::string Name;
    std::int32_t InitialSize = 0;
    std::int32_t MaximumSize = 0;
    bool operator==(const PageFileSettingRecord&) const = default;
};

// Mixes 32-bit settings with five texts: the icon title face name, the desktop name, the screen
// saver executable and the wallpaper.
struct DesktopRecord {
    std::int32_t BorderWidth = 0;
    std::int32_t CursorBlinkRate = 0;
    std::int32_t DragFullWindows = 0;
    std::int32_t GridGranularity = 0;
    std::int32_t IconSpacing = 0;
    std::string IconTitleFaceName;
    std::int32_t IconTitleSize = 0;
    std::int32_t IconTitleWrap = 0;
    std::string Name;
    std::int32_t ScreenSaverActive = 0;
    std::string ScreenSaverExecutable;
    std::int32_t ScreenSaverSecure = 0;
    std::int32_t ScreenSaverTimeout = 0;
    std::string Wallpaper;
    std::int32_t WallpaperStretched = 0;
    std::int32_t WallpaperTiled = 0;
    bool operator==(const DesktopRecord&) const = default;
};

struct MSIResourceRecord {
    std::string Name;
    std::string Description;
    std::string ProductCode;
    bool operator==(const MSIResourceRecord&) const = default;
};

struct ServiceControlRecord {
    std::string Name;
    std::string Description;
    std::int32_t Event = 0;
    std::string ID;
    std::string ProductCode;
    bool operator==(const ServiceControlRecord&) const = default;
};

// File is the only text; PatchSize and Sequence are 32-bit numbers.
struct PatchRecord {
    std::string File;
    std::int32_t PatchSize = 0;
    std::int32_t Sequence = 0;
    bool operator==(const PatchRecord&) const = default;
};

// LastLogon is the only date-time, as a double, and MaximumStorage the only 64-bit count; every
// other number here is 32-bit.
struct NetworkLoginProfileRecord {
    std::string Comment;
    std::string Description;
    std::int32_t Flags = 0;
    double LastLogon = 0.0;
    std::string LogonServer;
    std::int64_t MaximumStorage = 0;
    std::string Name;
    std::int32_t NumberOfLogons = 0;
    std::int32_t PrimaryGroupId = 0;
    std::int32_t Privileges = 0;
    std::int32_t UserId = 0;
    std::string UserType;
    bool operator==(const NetworkLoginProfileRecord&) const = default;
};

// Every field is text, the user's SID included, so an absent value is simply an empty string.
struct StartupCommandRecord {
    std::string Name;
    std::string Command;
    std::string Location;
    std::string User;
    std::string UserSID;
    bool operator==(const StartupCommandRecord&) const = default;
};

// The time zone's names.
struct TimeZoneNames {
    // All three names are kept as separate texts and compared one by one by operator==.
    std::string StandardName;
    std::string DaylightName;
    std::string Description;
    bool operator==(const TimeZoneNames&) const = default;
};

} // namespace ks
