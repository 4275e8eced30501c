/*
 * Finds and runs the device-setup tool, decides from a run's exit code whether it succeeded, and
 * turns a failed run into a reason for the user. The menu helpers map a device-menu item to a
 * command word and run the tool with the selected row's hardware id.
 */
#include "app/DeviceTool.h"

#include "app/AppGlobals.h"
#include "app/DeviceIds.h"
#include "app/SystemError.h"

#include <windows.h>

namespace app {

std::string DeviceToolPath()
{
    // Only trailing spaces go: "C:\tool.exe  " becomes "C:\tool.exe", and an empty path stays
    // empty.
    std::string path = Globals().consoleToolPath;
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return path;
}

ConsoleRun RunDeviceTool(const std::vector<std::string>& arguments)
{
    return RunProgram(DeviceToolPath(), arguments);
}

bool DeviceToolSucceeded(const ConsoleRun& run)
{
    // A run that never started fails whatever exitCode holds; exit codes such as 2 or -1 fail too.
    return run.started && (run.exitCode == 0 || run.exitCode == 1);
}

std::string DescribeFailure(const ConsoleRun& run)
{
    if (!run.started) return "无法启动：" + SystemErrorText(run.startError);
    // the last line the program printed tells most
    std::string last;
    std::size_t start = 0;
    // Output "ok\nerror x\n\n" leaves last as "error x": the blank line is skipped, and the final
    // '\n' puts start at the end, which stops the loop. The text is then "退出代码 3：error x".
    while (start < run.output.size()) {
        std::size_t end = run.output.find('\n', start);
        if (end == std::string::npos) end = run.output.size();
        const std::string line = TrimBlanks(run.output.substr(start, end - start));
        if (!line.empty()) last = line;
        start = end + 1;
    }
    std::string text = "退出代码 " + std::to_string(run.exitCode);
    if (!last.empty()) text += "：" + last;
    return text;
}

std::string DeviceMenuCommandWord(int item)
{
    switch (item) {
    case 1: return "disable";
    case 2: return "enable";
    case 3: return "update";
    case 4: return "remove";
    case 5: return "rescan";
    default: return std::string();
    }
}

bool RunDeviceMenuCommand(int item, const std::string& hardwareId)
{
    const std::string word = DeviceMenuCommandWord(item);
    if (word.empty()) return false;
    // Rescan needs no hardware id, so the id is neither checked nor passed.
    if (item == 5) {
        RunDeviceTool({word});
        return true;
    }
    if (!IsValidDeviceId(hardwareId)) return false;
    // The tool's result is discarded: true means the tool was asked to run, not that it succeeded.
    RunDeviceTool({word, hardwareId});
    return true;
}

} // namespace app
