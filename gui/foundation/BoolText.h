// Truth values written as text, as the library's settings store them.
#pragma once
#include <string>

namespace ks {

// 1 for "真" and "1", 0 for anything else ("假", "0", "", "true", ...).
int ParseBoolText(const std::string& text);

} // namespace ks
