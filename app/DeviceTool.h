// The device-setup tool of the install folder, run directly with quoted arguments (never
// through a command interpreter), and the device list's and device menu's commands.
#pragma once
#include "app/ConsoleRunner.h"

#include <string>
#include <vector>

namespace app {

// The tool's full path: the console tool path without its trailing blank.
std::string DeviceToolPath();

// Runs the tool with the arguments (RunProgram).
ConsoleRun RunDeviceTool(const std::vector<std::string>& arguments);

// True when the tool started and ended with 0 (done) or 1 (done, restart needed).
bool DeviceToolSucceeded(const ConsoleRun& run);

// Why a run failed, for the user: not started (with the system's reason) or the exit code and
// the last line the tool printed.
std::string DescribeFailure(const ConsoleRun& run);

// The device menu's commands by item: 1 "disable", 2 "enable", 3 "update", 4 "remove" take the
// hardware id; 5 "rescan" takes none. Empty for any other item.
std::string DeviceMenuCommandWord(int item);

// Runs the device menu's item for the id. An item that needs an id runs nothing for an id that
// fails IsValidDeviceId. Returns whether the tool ran.
bool RunDeviceMenuCommand(int item, const std::string& hardwareId);

} // namespace app
