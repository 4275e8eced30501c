// Record fields bound to WMI property names, each with its conversion kind, and the two query
// shapes built on them: an array of records (one per instance), one record (last instance wins),
// values by reference, an array of texts and one text.
#pragma once
#include "sysinfo/WmiConvert.h"
#include "sysinfo/WmiSpecialFields.h"
#include "sysinfo/WmiWalk.h"

#include <cstdint>
#include <functional>
#include <optional>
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

// A clock part in two-digit form: a two-byte value text unchanged, any other with "0" in front.
template <class R>
WmiField<R> WmiTwoDigitText(const char* property, std::string R::*field)
{
    return {property, [field](R& r, const WmiProperty& p) { r.*field = TwoDigitText(p.text); }};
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
// caller's array keeps its records; a refused query or an unknown class gives 0 and an empty array,
// and so does a result set that yields more instances than its count (read as 0 when negative).
template <class R>
std::int32_t WmiQueryRecords(const std::string& wql, const WmiFieldTable<R>& fields, std::vector<R>& records,
                             const char* nameSpace = kWmiNamespace)
{
    std::vector<R> fresh;
    bool beyondCount = false;
    WmiWalkCallbacks callbacks;
    callbacks.onCount = [&](std::int32_t count) { fresh.assign(static_cast<size_t>(count), R{}); };
    callbacks.onInstance = [&](std::int32_t item) {
        if (item > static_cast<std::int32_t>(fresh.size())) beyondCount = true;
    };
    callbacks.onProperty = [&](std::int32_t item, const WmiProperty& p) {
        if (item >= 1 && item <= static_cast<std::int32_t>(fresh.size()))
            WmiStoreField(fields, fresh[static_cast<size_t>(item - 1)], p);
        return WmiStep::Next;
    };
    const std::optional<std::int32_t> count = RunWmiWalk(wql, WmiPropertyNames(fields), callbacks, nameSpace);
    if (!count) return 0;
    if (beyondCount) { // the result set gave more instances than its count: no results rather than a part
        records.clear();
        return 0;
    }
    records = std::move(fresh);
    return *count;
}

// Walks the query with every instance writing into one record: a field ends with the value of the
// last instance that delivered its property; fields no instance delivers keep what they held.
// afterProperty, when given, runs on the record after every delivered property. nullopt when WMI
// cannot be reached (the record untouched); otherwise the result set's "Count".
template <class R>
std::optional<std::int32_t> WmiWalkInto(const std::string& wql, const WmiFieldTable<R>& fields, R& record,
                                        const std::function<void(R&)>& afterProperty = {},
                                        const char* nameSpace = kWmiNamespace)
{
    WmiWalkCallbacks callbacks;
    callbacks.onProperty = [&](std::int32_t, const WmiProperty& p) {
        WmiStoreField(fields, record, p);
        if (afterProperty) afterProperty(record);
        return WmiStep::Next;
    };
    return RunWmiWalk(wql, WmiPropertyNames(fields), callbacks, nameSpace);
}

// One record that every instance writes into, so the last instance's values win; a zero-filled
// record when WMI cannot be reached or nothing is found.
template <class R>
R WmiQueryRecord(const std::string& wql, const WmiFieldTable<R>& fields, const char* nameSpace = kWmiNamespace)
{
    R record{};
    WmiWalkInto(wql, fields, record, {}, nameSpace);
    return record;
}

// Values that the caller passes by reference, gathered as one record: the caller's values are the
// starting point, so a value whose property never comes keeps what the caller had. The result is
// the count, 0 with the values untouched when WMI cannot be reached.
template <class R>
std::int32_t WmiQueryValues(const std::string& wql, const WmiFieldTable<R>& fields, R& values)
{
    R working = values;
    const std::optional<std::int32_t> count = WmiWalkInto(wql, fields, working);
    if (!count) return 0;
    values = std::move(working);
    return *count;
}

// Array of texts: one per instance, the value text of the one property, empty where an instance
// lacks it; the result and the replacement of the caller's array are those of WmiQueryRecords.
inline std::int32_t WmiQueryTexts(const std::string& wql, const char* property, std::vector<std::string>& texts,
                                  const char* nameSpace = kWmiNamespace)
{
    const WmiFieldTable<std::string> fields = {
        {property, [](std::string& text, const WmiProperty& p) { text = p.text; }},
    };
    return WmiQueryRecords(wql, fields, texts, nameSpace);
}

// The value text of one property of the last instance: empty when that instance lacks the
// property or there is no instance; nullopt when WMI cannot be reached. Each instance's walk ends
// at the property.
inline std::optional<std::string> WmiQueryLastText(const std::string& wql, const char* property,
                                                   const char* nameSpace = kWmiNamespace)
{
    std::string kept;
    WmiWalkCallbacks callbacks;
    callbacks.onInstance = [&](std::int32_t) { kept.clear(); };
    callbacks.onProperty = [&](std::int32_t, const WmiProperty& p) {
        if (!WmiNameIs(p.name, property)) return WmiStep::Next;
        kept = p.text;
        return WmiStep::LeaveInstance;
    };
    if (!RunWmiWalk(wql, {property}, callbacks, nameSpace)) return std::nullopt;
    return kept;
}

} // namespace ks
