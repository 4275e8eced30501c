// The field table of every WMI record type: which property fills which field, by which conversion.
// Each query method runs its record's table; the tables are open so that a record's conversions can
// be checked on any property values.
#pragma once
#include "sysinfo/AccountRecords.h"
#include "sysinfo/ControllerRecords.h"
#include "sysinfo/DeviceRecords.h"
#include "sysinfo/HardwareRecords.h"
#include "sysinfo/NetworkRecords.h"
#include "sysinfo/SoftwareRecords.h"
#include "sysinfo/WmiFields.h"

namespace ks {

const WmiFieldTable<LogicalDiskRecord>& LogicalDiskFields();
const WmiFieldTable<DiskDriveRecord>& DiskDriveFields();
const WmiFieldTable<USBControllerRecord>& USBControllerFields();
const WmiFieldTable<ProgIDSpecificationRecord>& ProgIDSpecificationFields();
const WmiFieldTable<OperatingSystemRecord>& OperatingSystemFields();
const WmiFieldTable<ProcessorRecord>& ProcessorFields();
const WmiFieldTable<BaseBoardRecord>& BaseBoardFields();
const WmiFieldTable<PhysicalMemoryRecord>& PhysicalMemoryFields();
const WmiFieldTable<PrinterRecord>& PrinterFields();
const WmiFieldTable<PrinterConfigurationRecord>& PrinterConfigurationFields();
const WmiFieldTable<VideoControllerRecord>& VideoControllerFields();

const WmiFieldTable<ServiceRecord>& ServiceFields();
const WmiFieldTable<ApplicationServiceRecord>& ApplicationServiceFields();
const WmiFieldTable<KeyboardRecord>& KeyboardFields();
const WmiFieldTable<PointingDeviceRecord>& PointingDeviceFields();
const WmiFieldTable<PointingDeviceListRecord>& PointingDeviceListFields();
const WmiFieldTable<ProcessRecord>& ProcessFields();
const WmiFieldTable<NetworkAdapterRecord>& NetworkAdapterFields();
const WmiFieldTable<ClassicCOMClassRecord>& ClassicCOMClassFields();
const WmiFieldTable<ComponentCategoryRecord>& ComponentCategoryFields();

const WmiFieldTable<IRQResourceRecord>& IRQResourceFields();
const WmiFieldTable<LogicalProgramGroupItemRecord>& LogicalProgramGroupItemFields();
const WmiFieldTable<EnvironmentRecord>& EnvironmentFields();
const WmiFieldTable<ProductRecord>& ProductFields();
const WmiFieldTable<SystemDriverRecord>& SystemDriverFields();
const WmiFieldTable<PnPSignedDriverRecord>& PnPSignedDriverFields();
const WmiFieldTable<BusRecord>& BusFields();
const WmiFieldTable<RegistryRecord>& RegistryFields();
const WmiFieldTable<PortConnectorRecord>& PortConnectorFields();
const WmiFieldTable<SystemSlotRecord>& SystemSlotFields();
const WmiFieldTable<BootConfigurationRecord>& BootConfigurationFields();
const WmiFieldTable<CacheMemoryRecord>& CacheMemoryFields();
const WmiFieldTable<DCOMApplicationRecord>& AppIdFields();

const WmiFieldTable<PortResourceRecord>& PortResourceFields();
const WmiFieldTable<PageFileSettingRecord>& PageFileSettingFields();
const WmiFieldTable<DesktopRecord>& DesktopFields();
const WmiFieldTable<MSIResourceRecord>& MSIResourceFields();
const WmiFieldTable<ServiceControlRecord>& ServiceControlFields();
const WmiFieldTable<PatchRecord>& PatchFields();
const WmiFieldTable<NetworkLoginProfileRecord>& NetworkLoginProfileFields();
const WmiFieldTable<StartupCommandRecord>& StartupCommandFields();
const WmiFieldTable<AccountRecord>& AccountFields();

const WmiFieldTable<OSRecoveryConfigurationRecord>& OSRecoveryConfigurationFields();
const WmiFieldTable<BatteryRecord>& BatteryFields();
const WmiFieldTable<USBControllerDetailsRecord>& USBControllerDetailsFields();
const WmiFieldTable<SCSIControllerRecord>& SCSIControllerFields();
const WmiFieldTable<IDEControllerRecord>& IDEControllerFields();
const WmiFieldTable<LogicalDiskTypesRecord>& LogicalDiskTypesFields();
const WmiFieldTable<DiskPartitionRecord>& DiskPartitionFields();
const WmiFieldTable<ThreadRecord>& ThreadFields();
const WmiFieldTable<ComputerSystemRecord>& ComputerSystemFields();
const WmiFieldTable<NTDomainRecord>& NTDomainFields();
const WmiFieldTable<SoftwareFeatureRecord>& SoftwareFeatureFields();
const WmiFieldTable<ProbeRecord>& ProbeFields();

const WmiFieldTable<USBHubRecord>& USBHubFields();
const WmiFieldTable<SystemMemoryResourceRecord>& SystemMemoryResourceFields();
const WmiFieldTable<ShareRecord>& ShareFields();
const WmiFieldTable<NetworkProtocolRecord>& NetworkProtocolFields();
const WmiFieldTable<IP4RouteTableRecord>& IP4RouteTableFields();
const WmiFieldTable<NetworkClientRecord>& NetworkClientFields();
const WmiFieldTable<WinSATRecord>& WinSATFields();
const WmiFieldTable<CDROMDriveRecord>& CDROMDriveFields();
const WmiFieldTable<SessionRecord>& SessionFields();
} // namespace ks
