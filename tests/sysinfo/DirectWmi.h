// Instances of a WMI class read through the WMI COM interfaces themselves (IWbemLocator,
// IWbemServices, IWbemClassObject), as the peer that the query class is checked against.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// One instance: its non-system properties by lower-case name, each value kept as a VARIANT.
class DirectInstance {
public:
    DirectInstance() = default;
    DirectInstance(const DirectInstance& other);
    DirectInstance& operator=(const DirectInstance&) = delete;
    ~DirectInstance();
    void Add(const std::string& lowerName, const VARIANT& value);

    bool Has(const char* name) const;
    // The value as text (CP936); "" for null, arrays and missing properties.
    std::string Text(const char* name) const;
    // The value as a 64-bit integer (digits of a text read in full); 0 for null or missing.
    std::int64_t Integer(const char* name) const;
    double Number(const char* name) const;
    // 1 when the value converts to true.
    std::int32_t Boolean(const char* name) const;
    // A WMI date-time text (yyyyMMddHHmmss...) as an OLE date; 0.0 when null or missing.
    double DateTime(const char* name) const;

private:
    const VARIANT* Find(const char* name) const;
    std::map<std::string, VARIANT> values_;
};

std::vector<DirectInstance> DirectQuery(const wchar_t* wql);

} // namespace testsupport
