// Window classes of the program's own module.
#pragma once
#include <windows.h>
#include <string>

namespace ks {

// UnregisterClassA of the name for the program's own module.
BOOL UnregisterWindowClass(const std::string& className);

} // namespace ks
