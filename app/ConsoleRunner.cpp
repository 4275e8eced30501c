#include "app/ConsoleRunner.h"

#include "gui/foundation/DelayProcessingEvents.h"
#include "util/MessagePump.h"
#include "util/SystemPaths.h"

#include <windows.h>
#include <vector>

namespace app {

namespace {

enum class Polling { Rest, NoDelay };

bool IsNtPlatform()
{
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&vi);
#pragma GCC diagnostic pop
    return vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::string Run(const std::string& command, Polling polling)
{
    std::string output;
    SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return output;
    // Only the write end belongs to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nullptr;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;

    // The interpreter is started by its full path in the system folder, never found through
    // the program's own folder or the current folder; its command line keeps the usual form.
    const bool nt = IsNtPlatform();
    const std::string application = ks::SystemProgramPath(nt ? "cmd.exe" : "command.com");
    std::string line = InterpreterCommandLine(command);
    std::vector<char> lineBuf(line.begin(), line.end());
    lineBuf.push_back('\0');

    PROCESS_INFORMATION pi{};
    CreateProcessA(application.c_str(), lineBuf.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);

    DWORD available = 0;
    for (;;) {
        PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr);
        if (available > 0) {
            std::vector<char> chunk(available, '\0');
            DWORD got = 0;
            ReadFile(readEnd, chunk.data(), available, &got, nullptr);
            // a chunk is text up to its first zero byte
            size_t len = 0;
            while (len < got && chunk[len] != '\0') ++len;
            output.append(chunk.data(), len);
            available = got;
        } else {
            DWORD code = 0;
            if (!pi.hProcess || !GetExitCodeProcess(pi.hProcess, &code) || code != STILL_ACTIVE) {
                CloseHandle(readEnd);
                break;
            }
        }
        if (polling == Polling::Rest) {
            PumpMessagesIfInput();
            ks::DelayProcessingEvents(1, 0);
        } else {
            ks::ProcessPendingMessages();
        }
    }
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    return output;
}

} // namespace

std::string InterpreterCommandLine(const std::string& command)
{
    return (IsNtPlatform() ? "cmd.exe /c " : "command.com /c ") + command;
}

void PumpMessagesIfInput()
{
    if (GetInputState()) ks::ProcessPendingMessages();
}

std::string RunConsoleCommand(const std::string& command)
{
    return Run(command, Polling::Rest);
}

std::string RunConsoleCommandNoDelay(const std::string& command)
{
    return Run(command, Polling::NoDelay);
}

} // namespace app
