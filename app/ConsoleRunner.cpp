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

// Reads what waits in the pipe, if anything, without blocking; true when something was read.
// A chunk is text up to its first zero byte.
bool ReadAvailable(HANDLE readEnd, std::string& output)
{
    DWORD available = 0;
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) || available == 0) return false;
    std::vector<char> chunk(available, '\0');
    DWORD got = 0;
    if (!ReadFile(readEnd, chunk.data(), available, &got, nullptr) || got == 0) return false;
    size_t len = 0;
    while (len < got && chunk[len] != '\0') ++len;
    output.append(chunk.data(), len);
    return true;
}

// The process handle tells, not the exit code: a child may end with code 259 (STILL_ACTIVE).
// A child that could not be started counts as ended.
bool ChildHasEnded(HANDLE process)
{
    return !process || WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
}

ConsoleRun Run(const std::string& application, const std::string& line, Polling polling)
{
    ConsoleRun run;
    SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return run;
    // Only the write end belongs to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nullptr;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;

    std::vector<char> lineBuf(line.begin(), line.end());
    lineBuf.push_back('\0');

    // the whole run is one wait: a WM_QUIT met meanwhile is left for the loop outside it
    ks::NestedMessageWait nested;
    PROCESS_INFORMATION pi{};
    run.started = CreateProcessA(application.c_str(), lineBuf.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &si, &pi) != FALSE;
    if (!run.started) run.startError = GetLastError();
    CloseHandle(writeEnd);

    for (;;) {
        if (!ReadAvailable(readEnd, run.output) && ChildHasEnded(pi.hProcess)) {
            // What the child wrote after this pass looked at the pipe and before it ended is
            // in the pipe now: take it too.
            while (ReadAvailable(readEnd, run.output)) {}
            break;
        }
        if (polling == Polling::Rest) {
            PumpMessagesIfInput();
            ks::DelayProcessingEvents(1, 0);
        } else {
            ks::ProcessPendingMessages();
        }
    }
    CloseHandle(readEnd);
    if (pi.hProcess) {
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code)) run.exitCode = code;
        CloseHandle(pi.hProcess);
    }
    if (pi.hThread) CloseHandle(pi.hThread);
    return run;
}

std::string RunInterpreter(const std::string& command, Polling polling)
{
    // The interpreter is started by its full path in the system folder, never found through
    // the program's own folder or the current folder; its command line keeps the usual form.
    const std::string application = ks::SystemProgramPath(IsNtPlatform() ? "cmd.exe" : "command.com");
    return Run(application, InterpreterCommandLine(command), polling).output;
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
    return RunInterpreter(command, Polling::Rest);
}

std::string RunConsoleCommandNoDelay(const std::string& command)
{
    return RunInterpreter(command, Polling::NoDelay);
}

std::string QuoteArgument(const std::string& argument)
{
    // The rules by which the C run time splits a command line: backslashes count only before a
    // quote, where each must be doubled, and a quote inside the argument is escaped.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string ProgramCommandLine(const std::string& application, const std::vector<std::string>& arguments)
{
    std::string line = QuoteArgument(application);
    for (const std::string& argument : arguments) {
        line += ' ';
        line.append(QuoteArgument(argument));
    }
    return line;
}

ConsoleRun RunProgram(const std::string& application, const std::vector<std::string>& arguments, bool rest)
{
    return Run(application, ProgramCommandLine(application, arguments), rest ? Polling::Rest : Polling::NoDelay);
}

} // namespace app
