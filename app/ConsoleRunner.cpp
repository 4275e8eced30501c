#include "app/ConsoleRunner.h"

#include "app/OutputPipe.h"
#include "util/HandleWait.h"
#include "util/MessagePump.h"
#include "util/SystemPaths.h"

#include <windows.h>
#include <vector>

namespace app {

namespace {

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

// How long the output is awaited once the child has ended: the pipe breaks at once unless a
// process the child started holds it still; what arrives later is not waited for.
constexpr DWORD kOutputGraceMs = 5000;

ConsoleRun Run(const std::string& application, const std::string& line)
{
    ConsoleRun run;
    OutputPipe pipe;
    // The reader runs before the child: a child that fills the pipe never waits for it.
    if (!pipe.Valid() || !pipe.StartReading()) {
        run.startError = GetLastError();
        return run;
    }

    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nullptr;
    si.hStdOutput = pipe.ChildEnd();
    si.hStdError = pipe.ChildEnd();

    std::vector<char> lineBuf(line.begin(), line.end());
    lineBuf.push_back('\0');

    // the whole run is one wait: a WM_QUIT met meanwhile is left for the loop outside it
    ks::NestedMessageWait nested;
    PROCESS_INFORMATION pi{};
    run.started = CreateProcessA(application.c_str(), lineBuf.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &si, &pi) != FALSE;
    if (!run.started) run.startError = GetLastError();
    pipe.CloseChildEnd();

    // Sleeps until the child has ended, handling window messages as they come; the process
    // handle tells, not the exit code (a child may end with code 259, STILL_ACTIVE).
    ks::ProcessPendingMessages();
    if (pi.hProcess) ks::WaitForHandleWithEvents(pi.hProcess);
    // What the child wrote before it ended is in the pipe: the reader takes it all.
    ks::WaitForHandleWithEvents(pipe.ReadingDone(), kOutputGraceMs);
    run.output = pipe.Output();
    if (pi.hProcess) {
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code)) run.exitCode = code;
        CloseHandle(pi.hProcess);
    }
    if (pi.hThread) CloseHandle(pi.hThread);
    return run;
}

std::string RunInterpreter(const std::string& command)
{
    // The interpreter is started by its full path in the system folder, never found through
    // the program's own folder or the current folder; its command line keeps the usual form.
    const std::string application = ks::SystemProgramPath(IsNtPlatform() ? "cmd.exe" : "command.com");
    return Run(application, InterpreterCommandLine(command)).output;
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
    return RunInterpreter(command);
}

std::string RunConsoleCommandNoDelay(const std::string& command)
{
    return RunInterpreter(command);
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

ConsoleRun RunProgram(const std::string& application, const std::vector<std::string>& arguments)
{
    return Run(application, ProgramCommandLine(application, arguments));
}

} // namespace app
