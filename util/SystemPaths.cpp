/*
 * Builds full paths inside the system folder that GetSystemDirectoryA reports, with a fixed folder
 * as the fallback.
 */
#include "util/SystemPaths.h"

#include <windows.h>

namespace ks {

std::string SystemFolder()
{
    char buf[MAX_PATH];
    UINT n = GetSystemDirectoryA(buf, MAX_PATH);
    // Zero means failure, and a result of MAX_PATH or more is the buffer size needed, so both
    // cases use the fallback.
    if (n == 0 || n >= MAX_PATH) return "C:\\Windows\\system32";
    return std::string(buf, n);
}

std::string SystemProgramPath(const std::string& program)
{
    std::string path = SystemFolder() + "\\" + program;
    // A dot anywhere counts as an extension: "cmd" becomes "...\cmd.exe", while "reg.exe" stays as
    // given.
    if (program.find('.') == std::string::npos) path += ".exe";
    return path;
}

} // namespace ks
