// Record fields bound to WMI property names, each with its conversion kind, and the two query
// shapes built on them: an array of records (one per instance) and one record (last instance wins).
#pragma once
#include "sysinfo/WmiConvert.h"
#include "sysinfo/WmiWalk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ks {

template <class R>
struct WmiField {
    const char* property;
    std::function<void(R&, const WmiProperty&)> store;
};

template <class R>
using WmiFieldTable = std::vector<WmiField<R>>;

// Conversion kinds.
template <class R>
WmiField<R> WmiText(const char* property, std::string R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = p.text; }};
}
template <class R>
WmiField<R> WmiTrimmedText(const char* property, std::string R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = TrimBlanks(p.text); }};
}
template <class R>
WmiField<R> WmiInt32(const char* property, std::int32_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = ParseInt32(p.text); }};
}
template <class R>
WmiField<R> WmiInt32ViaDouble(const char* property, std::int32_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = ParseInt32ViaDouble(p.text); }};
}
template <class R>
WmiField<R> WmiInt32ViaInt64(const char* property, std::int32_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) {
                r.*field = static_cast<std::int32_t>(static_cast<std::uint32_t>(ParseInt64(p.text)));
            }};
}
template <class R>
WmiField<R> WmiInt64(const char* property, std::int64_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = ParseInt64(p.text); }};
}
template <class R>
WmiField<R> WmiInt64ViaDouble(const char* property, std::int64_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = ParseInt64ViaDouble(p.text); }};
}
template <class R>
WmiField<R> WmiDouble(const char* property, double R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = ParseDouble(p.text); }};
}
template <class R>
WmiField<R> WmiBool(const char* property, std::int32_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = p.value ? VariantToBool(*p.value) : 0; }};
}
template <class R>
WmiField<R> WmiStatusBool(const char* property, std::int32_t R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = p.text == "OK" ? 1 : 0; }};
}
template <class R>
WmiField<R> WmiDate(const char* property, double R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = WmiDateTime(p.text, r.*field); }};
}
template <class R>
WmiField<R> WmiWholeDate(const char* property, double R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = WmiWholeDateTime(p.text); }};
}

// Stores the property into the first field bound to its name; false when none is.
template <class R>
bool WmiStoreField(const WmiFieldTable<R>& fields, R& record, const WmiProperty& property)
{
    for (const WmiField<R>& f : fields)
        if (WmiNameIs(property.name, f.property)) {
            f.store(record, property);
            return true;
        }
    return false;
}

template <class R>
std::vector<const char*> WmiPropertyNames(const WmiFieldTable<R>& fields)
{
    std::vector<const char*> names;
    for (const WmiField<R>& f : fields) names.push_back(f.property);
    return names;
}

// Array of records: one zero-filled record per instance of the result, filled in the order of
// enumeration; the result is the count. With no locator or no connection the result is 0 and the
// caller's array keeps its records; a refused query or an unknown class gives 0 and an empty array.
template <class R>
std::int32_t WmiQueryRecords(const std::string& wql, const WmiFieldTable<R>& fields, std::vector<R>& records,
                             const char* nameSpace = kWmiNamespace)
{
    std::vector<R> fresh;
    WmiWalkCallbacks callbacks;
    callbacks.onCount = [&](std::int32_t count) { fresh.assign(static_cast<size_t>(count), R{}); };
    callbacks.onProperty = [&](std::int32_t item, const WmiProperty& p) {
        if (item >= 1 && item <= static_cast<std::int32_t>(fresh.size()))
            WmiStoreField(fields, fresh[static_cast<size_t>(item - 1)], p);
        return WmiStep::Next;
    };
    const std::optional<std::int32_t> count = RunWmiWalk(wql, WmiPropertyNames(fields), callbacks, nameSpace);
    if (!count) return 0;
    records = std::move(fresh);
    return *count;
}

// One record that every instance writes into, so the last instance's values win.
template <class R>
R WmiQueryRecord(const std::string& wql, const WmiFieldTable<R>& fields, const char* nameSpace = kWmiNamespace)
{
    R record{};
    WmiWalkCallbacks callbacks;
    callbacks.onProperty = [&](std::int32_t, const WmiProperty& p) {
        WmiStoreField(fields, record, p);
        return WmiStep::Next;
    };
    RunWmiWalk(wql, WmiPropertyNames(fields), callbacks, nameSpace);
    return record;
}

} // namespace ks
