// Runs console command lines in a hidden console and collects what they print, dispatching the
// thread's window messages while the child runs. The runners sleep while they wait (for the
// child to end, for its output and for window messages at once): they cost no processor time.
#pragma once
#include <string>
#include <vector>

namespace app {

// "cmd.exe /c " + command: the child's output once it has ended.
std::string RunConsoleCommand(const std::string& command);

// Same contract and the same wait: the name the device commands call it by.
std::string RunConsoleCommandNoDelay(const std::string& command);

// Dispatches every pending window message when keyboard or mouse input is waiting.
void PumpMessagesIfInput();

// The interpreter command line the runners start: prefix + command.
std::string InterpreterCommandLine(const std::string& command);

// What a program run directly (RunProgram) did.
struct ConsoleRun {
    bool started = false;         // CreateProcess started it
    unsigned long startError = 0; // GetLastError of a start that failed
    unsigned long exitCode = 0;   // the child's exit code once it has ended
    std::string output;           // standard output and standard error, as the child wrote them
};

// Runs the program (a full path) directly, without a command interpreter: each argument is
// passed quoted, so no character of it is taken as a shell character or splits it. Collects the
// output like the runners above and dispatches window messages meanwhile.
ConsoleRun RunProgram(const std::string& application, const std::vector<std::string>& arguments);

// The argument in double quotes as the C run time reads it back unchanged.
std::string QuoteArgument(const std::string& argument);

// The quoted program followed by its quoted arguments.
std::string ProgramCommandLine(const std::string& application, const std::vector<std::string>& arguments);

} // namespace app
