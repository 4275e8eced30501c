// Records of IRQ resources, program-group items, environment variables, DCOM applications,
// installed products, drivers, buses, the registry's sizes, port connectors, slots, the boot
// configuration and cache memory. Texts are CP936; date-times OLE dates; all zero when made.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

struct IRQResourceRecord {
    std::int32_t IRQNumber = 0;
    std::string Name;
    std::int32_t Shareable = 0;
    std::int32_t TriggerLevel = 0;
    std::int32_t TriggerType = 0;
    std::int32_t Vector = 0;
    std::string Status;
    bool operator==(const IRQResourceRecord&) const = default;
};

struct LogicalProgramGroupItemRecord {
    // Name holds the whole text and the next two fields hold parts of it: for "a:b:c",
    // NameBeforeColon is "a", NameAfterColon is "b", and "c" appears only in Name.
    std::string Name;
    std::string NameAfterColon;  // the part of Name between its first and second ":"
    std::string NameBeforeColon; // the part of Name before its first ":"
    // Zero reads as 1899-12-30 00:00:00 and is the value when no date was stored. The date
    // conversions give kEmptyDate (-657434.0) for text that is no date, so the two cases stay
    // apart.
    double InstallDate = 0.0;
    bool operator==(const LogicalProgramGroupItemRecord&) const = default;
};

struct EnvironmentRecord {
    std::string Name;
    std::string VariableValue;
    std::string UserName;
    bool operator==(const EnvironmentRecord&) const = default;
};

struct DCOMApplicationRecord {
    std::string AppID;
    std::string Name;
    std::string Description;
    bool operator==(const DCOMApplicationRecord&) const = default;
};

// There are fourteen texts, one date and one integer (Language), and equality needs every text to
// match byte for byte.
struct ProductRecord {
    std::string HelpLink;
    std::string IdentifyingNumber;
    double InstallDate = 0.0;
    std::string InstallSource;
    std::int32_t Language = 0;
    std::string Name;
    std::string PackageCache;
    std::string PackageCode;
    std::string PackageName;
    std::string ProductID;
    std::string RegCompany;
    std::string RegOwner;
    std::string URLInfoAbout;
    std::string URLUpdateInfo;
    std::string Vendor;
    std::string Version;
    bool operator==(const ProductRecord&) const = default;
};

struct SystemDriverRecord {
    // AcceptPause, AcceptStop and Started are integers, while StartMode, State, Status and
    // ErrorControl stay as texts.
    std::int32_t AcceptPause = 0;
    std::int32_t AcceptStop = 0;
    std::string Description;
    std::string Name;
    std::string PathName;
    std::string ServiceType;
    std::int32_t Started = 0;
    std::string StartMode;
    std::string State;
    std::string Status;
    std::string ErrorControl;
    bool operator==(const SystemDriverRecord&) const = default;
};

struct PnPSignedDriverRecord {
    std::string ClassGuid;
    std::string CompatID;
    std::string CreationClassName;
    std::string Description;
    std::string DeviceClass;
    std::string DeviceID;
    std::string DeviceName;
    std::string DevLoader;
    // DriverDate follows the same rule as InstallDate: it is 0.0 when unset and kEmptyDate for
    // text that is no date.
    double DriverDate = 0.0;
    std::string DriverProviderName;
    std::string DriverVersion;
    std::string FriendlyName;
    std::string HardWareID;
    std::string InfName;
    std::string Manufacturer;
    std::string PDO;
    std::string Signer;
    bool operator==(const PnPSignedDriverRecord&) const = default;
};

struct BusRecord {
    std::int32_t BusNum = 0;
    std::int32_t BusType = 0;
    std::string DeviceID;
    std::string Name;
    bool operator==(const BusRecord&) const = default;
};

struct RegistryRecord {
    std::string Caption;
    double InstallDate = 0.0;
    // The three sizes are signed 32-bit, so adding two values near 2^31 overflows unless they are
    // widened first.
    std::int32_t CurrentSize = 0;
    std::int32_t MaximumSize = 0;
    std::int32_t ProposedSize = 0;
    bool operator==(const RegistryRecord&) const = default;
};

struct PortConnectorRecord {
    std::string ExternalReferenceDesignator;
    std::string InternalReferenceDesignator;
    std::int32_t PortType = 0;
    bool operator==(const PortConnectorRecord&) const = default;
};

struct SystemSlotRecord {
    std::string CreationClassName;
    std::int32_t CurrentUsage = 0;
    std::int32_t MaxDataWidth = 0;
    std::string SlotDesignation;
    std::int32_t SupportsHotPlug = 0;
    bool operator==(const SystemSlotRecord&) const = default;
};

struct BootConfigurationRecord {
    // There are eight texts and no other fields; equality compares paths byte for byte, so letter
    // case counts.
    std::string BootDirectory;
    std::string ConfigurationPath;
    std::string Description;
    std::string LastDrive;
    std::string Name;
    std::string ScratchDirectory;
    std::string SettingID;
    std::string TempDirectory;
    bool operator==(const BootConfigurationRecord&) const = default;
};

struct CacheMemoryRecord {
    // BlockSize is the only 64-bit field. BlockSize * NumberOfBlocks widens NumberOfBlocks before
    // multiplying, so a product above 2^31 fits, while a product of two of the 32-bit fields would
    // overflow.
    std::int64_t BlockSize = 0;
    std::int32_t CacheType = 0;
    std::string DeviceID;
    std::int32_t InstalledSize = 0;
    std::int32_t Level = 0;
    std::int32_t MaxCacheSize = 0;
    std::int32_t NumberOfBlocks = 0;
    bool operator==(const CacheMemoryRecord&) const = default;
};

} // namespace ks
