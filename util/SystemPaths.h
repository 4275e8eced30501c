// Full paths of programs in the system folder, so that a file planted beside the program
// (or in the current folder) is never started in their place.
#pragma once
#include <string>

namespace ks {

// The system folder ("C:\Windows\system32" as the calling process sees it), no trailing backslash.
std::string SystemFolder();

// SystemFolder() + "\" + program; ".exe" is appended when the name has no extension.
std::string SystemProgramPath(const std::string& program);

} // namespace ks
