// Truth values written as text.
#pragma once
#include <string>

namespace ks {

// 1 for "真" and "1", 0 for anything else.
int ParseBoolText(const std::string& text);

} // namespace ks
