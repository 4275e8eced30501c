/*
 * Resolves the program's full path in the system folder and builds a writable command line. It
 * starts the process with the given show state and then closes both of its handles without waiting
 * for it to end.
 */
#include "app/ProgramStart.h"

#include "util/SystemPaths.h"

#include <windows.h>
#include <vector>

namespace app {

bool StartSystemProgram(const std::string& program, const std::string& arguments, int show)
{
    const std::string application = ks::SystemProgramPath(program);
    // For example, "a" with "-b" gives "a -b"; empty arguments give just "a".
    std::string line = program + (arguments.empty() ? "" : " " + arguments);
    // CreateProcessA may write into its command line, so it gets a writable copy.
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(application.c_str(), buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    // The outcome of this wait does not change the returned result.
    WaitForInputIdle(pi.hProcess, 1000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

} // namespace app
