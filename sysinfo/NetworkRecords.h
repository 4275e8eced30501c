// Records of USB hubs, memory resources, shares, network protocols, IPv4 routes, sessions, network
// clients, WinSAT scores and CD-ROM drives (temperature probes: ProbeRecord). Texts are CP936;
// date-times OLE dates; Booleans 1 or 0; all zero when made.
#pragma once
#include "sysinfo/ControllerRecords.h"

#include <cstdint>
#include <string>

namespace ks {

// Equality is defaulted, so two hubs are equal only when all three texts match byte for byte; a
// PNPDeviceID that differs only in letter case makes them unequal.
struct USBHubRecord {
    std::string Name;
    std::string Description;
    std::string PNPDeviceID;
    bool operator==(const USBHubRecord&) const = default;
};

struct SystemMemoryResourceRecord {
    std::string Name;
    std::string Description;
    // Both addresses are 64-bit, so an address at or above 2^31 keeps its value; nothing here
    // requires EndingAddress to be at least StartingAddress.
    std::int64_t StartingAddress = 0;
    std::int64_t EndingAddress = 0;
    std::string MemoryType;
    std::string Status;
    bool operator==(const SystemMemoryResourceRecord&) const = default;
};

struct ShareRecord {
    std::int32_t AccessMask = 0;
    std::int32_t AllowMaximum = 0;
    std::string Name;
    std::string Description;
    std::int32_t MaximumAllowed = 0;
    std::string Path;
    std::int32_t Type = 0;
    std::string Status;
    bool operator==(const ShareRecord&) const = default;
};

struct NetworkProtocolRecord {
    // There are sixteen integer fields and one text, Name. The defaulted equality compares them in
    // declaration order and stops at the first difference.
    std::int32_t ConnectionlessService = 0;
    std::int32_t GuaranteesDelivery = 0;
    std::int32_t GuaranteesSequencing = 0;
    std::int32_t MaximumAddressSize = 0;
    std::int32_t MaximumMessageSize = 0;
    std::int32_t MessageOriented = 0;
    std::int32_t MinimumAddressSize = 0;
    std::int32_t PseudoStreamOriented = 0;
    std::string Name;
    std::int32_t SupportsBroadcasting = 0;
    std::int32_t SupportsConnectData = 0;
    std::int32_t SupportsDisconnectData = 0;
    std::int32_t SupportsEncryption = 0;
    std::int32_t SupportsExpeditedData = 0;
    std::int32_t SupportsGracefulClosing = 0;
    std::int32_t SupportsGuaranteedBandwidth = 0;
    std::int32_t SupportsMulticasting = 0;
    bool operator==(const NetworkProtocolRecord&) const = default;
};

struct IP4RouteTableRecord {
    // Addresses are kept as text, so equality compares the texts exactly: the same address written
    // with different spacing or leading zeros counts as different.
    std::string Destination;
    std::string Mask;
    std::string NextHop;
    std::int32_t InterfaceIndex = 0;
    std::int32_t Metric1 = 0;
    bool operator==(const IP4RouteTableRecord&) const = default;
};

// A session or a logon session.
struct SessionRecord {
    std::string AuthenticationPackage;
    std::int32_t LogonId = 0;
    std::int32_t LogonType = 0;
    // As an OLE date, the zero this field starts with reads as 1899-12-30 00:00:00, the value a
    // record keeps when no start time is stored.
    double StartTime = 0.0;
    // LogonSessionRecord below names this same type, so this one equality serves both, and vectors
    // of either type can be assigned to each other.
    bool operator==(const SessionRecord&) const = default;
};
using LogonSessionRecord = SessionRecord;

struct NetworkClientRecord {
    std::string Name;
    std::string Description;
    std::string Manufacturer;
    std::string Status;
    bool operator==(const NetworkClientRecord&) const = default;
};

struct WinSATRecord {
    // The defaulted equality compares scores exactly; a NaN score makes the record unequal even to
    // a copy of itself.
    double CPUScore = 0.0;
    double MemoryScore = 0.0;
    double GraphicsScore = 0.0;
    double D3DScore = 0.0;
    double DiskScore = 0.0;
    bool operator==(const WinSATRecord&) const = default;
};

struct CDROMDriveRecord {
    std::string Drive;
    std::string Description;
    std::int32_t MediaLoaded = 0;
    std::string MediaType;
    std::string Name;
    std::string Manufacturer;
    std::string Status;
    std::int32_t TransferRate = 0;
    std::int32_t SCSITargetId = 0;
    std::string PNPDeviceID;
    bool operator==(const CDROMDriveRecord&) const = default;
};

} // namespace ks
