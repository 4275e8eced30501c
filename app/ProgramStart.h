// Starting programs of the system folder without waiting for them.
#pragma once
#include <string>

namespace app {

// Starts the program of the system folder (by full path, so that no file planted beside this
// program or in the current folder runs instead) with the arguments, shown normally, and waits
// at most 1000 ms for it to become idle. The child sees the command line "program arguments".
// Returns true when the process was started.
bool StartSystemProgram(const std::string& program, const std::string& arguments, int show = 1 /* SW_SHOWNORMAL */);

} // namespace app
