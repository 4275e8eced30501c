// One run of a WQL query through the scripting locator: connect, query, read "Count", then walk
// every instance and every property of each instance, handing each property to a callback and
// dispatching the thread's window messages between properties.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ks {

// The namespace that every query of this module runs on.
extern const char* const kWmiNamespace;

// One property of an instance as the walk delivers it.
struct WmiProperty {
    std::string name;     // as WMI gives it
    std::string text;     // the value as text (VariantToText)
    const VARIANT* value; // the value itself
};

// What the walk does after a property.
enum class WmiStep {
    Next,          // dispatch pending window messages, then the next property
    LeaveInstance, // forget this instance's property walk and go on with the next instance at once
};

// Property name comparison as WMI makes it: ASCII letters in any case; an empty name matches nothing.
bool WmiNameIs(const std::string& name, const char* wanted);

struct WmiWalkCallbacks {
    // After "Count" has been read (negative counts read as 0), before the first instance.
    std::function<void(std::int32_t count)> onCount;
    // When an instance's walk starts; item is its 1-based number.
    std::function<void(std::int32_t item)> onInstance;
    // Every property of every instance; item is the 1-based number of the instance.
    std::function<WmiStep(std::int32_t item, const WmiProperty& property)> onProperty;
};

// Runs the query. nullopt when the locator cannot be created or the connection fails; otherwise
// the result set's "Count" (0 for a query that WMI refuses or a class that does not exist).
// wanted lists the property names the caller looks for: where a property set cannot be walked
// as a collection, each of these is read by its name instead.
std::optional<std::int32_t> RunWmiWalk(const std::string& wql, const std::vector<const char*>& wanted,
                                       const WmiWalkCallbacks& callbacks, const char* nameSpace = kWmiNamespace);

} // namespace ks
