// A system error as the user reads it in a notice: its number and the system's own text.
#pragma once
#include <windows.h>

#include <string>

namespace app {

// "错误 " + the number, then "：" + the system's text for it (FormatMessage, in the ANSI code
// page, with its trailing line breaks and blanks trimmed) when the system has one.
std::string SystemErrorText(DWORD code);

} // namespace app
