#include "sysinfo/WmiWalk.h"

#include "util/com/Automation.h"
#include "sysinfo/ComEnumerator.h"
#include "sysinfo/WmiConvert.h"
#include "util/MessagePump.h"

#include <cmath>

namespace ks {

// The local CIMV2 namespace. The form with a leading backslash is refused by some WMI services
// (0x8004100E); this one names the same namespace everywhere.
const char* const kWmiNamespace = "root\\cimv2";

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads one property object's name and value and hands them over.
// askedName: the name a property was looked up by, taken when the property object gives none.
WmiStep DeliverProperty(const ComObject& property, std::int32_t item, const WmiWalkCallbacks& callbacks,
                        const char* askedName = nullptr)
{
    WmiProperty p;
    p.name = AutomationGetText(property, "Name");
    if (p.name.empty() && askedName) p.name = askedName;
    Variant value;
    AutomationGet(property, "Value", value);
    p.text = VariantToText(value.Get());
    p.value = &value.Get();
    return callbacks.onProperty ? callbacks.onProperty(item, p) : WmiStep::Next;
}

} // namespace

bool WmiNameIs(const std::string& name, const char* wanted)
{
    if (name.empty() || !wanted) return false;
    size_t i = 0;
    for (; i < name.size(); ++i)
        if (wanted[i] == '\0' || LowerAscii(name[i]) != LowerAscii(wanted[i])) return false;
    return wanted[i] == '\0';
}

std::optional<std::int32_t> RunWmiWalk(const std::string& wql, const std::vector<const char*>& wanted,
                                       const WmiWalkCallbacks& callbacks, const char* nameSpace)
{
    ComEnumerator walker;
    ComObject locator = CreateAutomationObject("WbemScripting.SWbemLocator");
    if (locator.Empty()) return std::nullopt;
    ComObject service = AutomationCallObject(locator, "ConnectServer", {".", nameSpace});
    if (service.Empty()) return std::nullopt;
    ComObject resultSet = AutomationCallObject(service, "ExecQuery", {wql});

    const double rawCount = AutomationGetNumber(resultSet, "Count");
    std::int32_t count = 0;
    if (rawCount > 0 && rawCount < 2147483648.0) count = static_cast<std::int32_t>(std::trunc(rawCount));
    if (callbacks.onCount) callbacks.onCount(count);

    std::int32_t item = 0;
    Variant instanceItem;
    while (walker.ComEnumeratorNext(resultSet, instanceItem.Get())) {
        ComObject instance = ComObject::FromVariant(instanceItem.Get());
        ComObject propertySet = AutomationGetObject(instance, "Properties_");
        ++item;
        if (callbacks.onInstance) callbacks.onInstance(item);

        Variant propertyItem;
        bool walked = false;
        bool left = false;
        while (walker.ComEnumeratorNext(propertySet, propertyItem.Get())) {
            walked = true;
            ComObject property = ComObject::FromVariant(propertyItem.Get());
            if (DeliverProperty(property, item, callbacks) == WmiStep::LeaveInstance) {
                left = true;
                break;
            }
            ProcessPendingMessages();
        }
        // A walk left early, or an empty property set, stays cached otherwise; another property set
        // at the same address must start from its first element.
        walker.ComEnumeratorRemove(propertySet);
        propertyItem.Clear();

        // A property set that offers no enumerator: read the wanted properties by name.
        if (!walked && !left && !propertySet.Empty() && AutomationGetNumber(propertySet, "Count") > 0) {
            for (const char* name : wanted) {
                ComObject property = AutomationCallObject(propertySet, "Item", {name});
                if (property.Empty()) continue;
                if (DeliverProperty(property, item, callbacks, name) == WmiStep::LeaveInstance) break;
                ProcessPendingMessages();
            }
        }
    }
    return count;
}

} // namespace ks
