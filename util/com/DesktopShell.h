// Starting a program or opening a document through the desktop shell's own process, so that it
// runs as the signed-in user with the shell's rights rather than with the caller's (for example
// when the caller runs elevated).
#pragma once
#include <string>

namespace ks {

// Asks the desktop window's shell view to "open" the file or address with ShellExecute, given as
// one argument, shown normally. False when no desktop shell answers (none runs, or it is not
// reachable from this process) or it refuses the request; the shell starts the program on its own
// and does not report whether that worked.
bool OpenThroughDesktopShell(const std::wstring& file);

} // namespace ks
