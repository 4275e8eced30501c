// Runs console command lines in a hidden console and collects what they print,
// dispatching the thread's window messages while the child runs.
#pragma once
#include <string>

namespace app {

// "cmd.exe /c " + command; rests about 1 ms between polling passes (message-aware wait).
std::string RunConsoleCommand(const std::string& command);

// Same contract; polls without resting, dispatching pending messages in every pass.
std::string RunConsoleCommandNoDelay(const std::string& command);

// Dispatches every pending window message when keyboard or mouse input is waiting.
void PumpMessagesIfInput();

// The interpreter command line the runners start: prefix + command.
std::string InterpreterCommandLine(const std::string& command);

} // namespace app
