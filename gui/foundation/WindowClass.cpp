/*
 * Unregisters a window class registered by the program's own module.
 */
#include "gui/foundation/WindowClass.h"

namespace ks {

BOOL UnregisterWindowClass(const std::string& className)
{
    return UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
}

} // namespace ks
