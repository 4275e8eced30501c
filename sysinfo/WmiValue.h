// One property read from the instances of a WQL query through the WMI COM interfaces themselves
// (locator, services, enumerator, class objects), without the scripting locator.
#pragma once
#include "util/com/ComObject.h"

#include <string>

namespace ks {

// The IWbemServices of a namespace of the local machine (for example "root\CIMV2"), with
// impersonation set on its proxy; empty when it cannot be reached. COM must be initialised on
// the calling thread.
ComObject WmiConnectNamespace(const std::string& path);

// Runs the WQL query on root\CIMV2 and reads the property of every instance it delivers; result
// (cleared first) holds the value of the last instance that has the property, or the integer 0
// (VT_I4) when the query fails or no instance has it. Each instance is waited for at most 2 s.
// COM is initialised for the call (multithreaded) unless the thread already uses it; the thread's
// COM state and the process's COM security are left as they were.
void WmiQueryValue(const std::string& query, const std::string& propertyName, Variant& result);

} // namespace ks
