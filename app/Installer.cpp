#include "app/Installer.h"

#include "app/AppGlobals.h"
#include "app/ArchiveUnpack.h"
#include "app/DeviceTool.h"
#include "app/FileOps.h"
#include "app/InstallLock.h"
#include "app/SystemError.h"
#include "app/Theme.h"
#include "util/RegistryKey.h"
#include "util/RegistryPath.h"
#include "util/SystemPaths.h"

#include <windows.h>

#include <optional>

namespace app {

namespace {

struct StepFailure {
    std::string step;
    std::string reason;
};

// One step's outcome: empty when it succeeded.
using Outcome = std::optional<StepFailure>;

Outcome ToolStep(const std::string& step, const std::vector<std::string>& arguments)
{
    const ConsoleRun run = RunDeviceTool(arguments);
    if (DeviceToolSucceeded(run)) return std::nullopt;
    return StepFailure{step, DescribeFailure(run)};
}

Outcome RegisterRoutingDll(const std::string& folder)
{
    // Awaited: the driver install must not race the registration.
    const ConsoleRun run = RunProgram(ks::SystemProgramPath("regsvr32.exe"), {"/s", folder + "\\asiolink.dll"});
    if (run.started && run.exitCode == 0) return std::nullopt;
    return StepFailure{"注册ASIO组件", DescribeFailure(run)};
}

Outcome WriteAdministratorMark(bool system64)
{
    if (!system64) return std::nullopt;
    // Written with its terminating zero: without it the system looks at the byte after the data
    // and stores that one too when it is zero, so the value would depend on memory.
    const char mark[] = "RUNASADMIN";
    ks::RegistryPath path;
    if (!path.RegistryPathWriteValue(3, kCompatibilityLayersKey, Globals().installFolder + "\\voriduderava.exe",
                                     ks::RegistryPath::Bytes(mark, mark + sizeof mark), REG_SZ))
        return StepFailure{"写入管理员运行标记", "注册表写入失败"};
    return std::nullopt;
}

Outcome WriteRoutingToolSettings()
{
    ks::RegistryKey key;
    const std::pair<const char*, const char*> values[] = {
        {"Global|dismissupdate", "1"}, {"Global|startminimized", "1"}, {"StartMinimized", "YES"}};
    for (const auto& [name, text] : values) {
        std::vector<std::uint8_t> data(text, text + std::char_traits<char>::length(text));
        const LONG status = key.RegistryKeySetValue(HKEY_CURRENT_USER, kRoutingToolKey, name, data, REG_SZ, true);
        if (status != ERROR_SUCCESS)
            return StepFailure{"导入跳线工具设置", std::string(name) + "：" + SystemErrorText(static_cast<DWORD>(status))};
    }
    return std::nullopt;
}

// Says why the install does not start; nothing else changes.
InstallResult Refuse(InstallView& view, const std::string& reason)
{
    view.ShowNotice(reason);
    return {false, "安装", reason};
}

} // namespace

bool DeleteUnpackedFiles()
{
    const std::string& folder = Globals().installFolder;
    if (folder.empty()) return false;
    const bool x32 = DeleteFolderTree(folder + "/x32");
    const bool x64 = DeleteFolderTree(folder + "/x64");
    const bool zip = DeleteFilePath(folder + "/" + kArchiveFileName);
    return x32 && x64 && zip;
}

InstallResult RunInstall(InstallView& view)
{
    // One install at a time: this window's own (its handlers run while it waits) and any other
    // instance's, which would unpack over the files this one is using and remove them.
    if (view.IsInstalling()) return Refuse(view, kInstallRunningText);
    // held until the window is idle again: the closing notice no longer counts
    std::optional<InstallLock> lock(std::in_place);
    if (!lock->Held())
        return Refuse(view, lock->Error() != 0 ? "无法确认没有其他安装正在进行：" + SystemErrorText(lock->Error())
                                               : std::string(kInstallRunningText));
    const AppGlobals& g = Globals();
    const bool system64 = IsSystem64Bit();

    // Running from here on: every step shown dispatches the window's messages, and a press, a
    // close or a second install met there must find the install running.
    view.SetInstalling(true);
    view.ShowProgress(10);
    view.ShowStatus("你好，驱动安装命令已准备就绪,请勿操作窗口界面！");
    view.ShowHeading("正在安装中，请稍等...");
    view.ShowInstalling(true);
    view.ShowProgress(25);

    const std::string& folder = g.installFolder;
    auto steps = [&]() -> Outcome {
        if (!DirectoryExists(folder) && !CreateDirectoryA(folder.c_str(), nullptr))
            return StepFailure{"创建安装目录", folder + "：" + SystemErrorText(GetLastError())};
        const ZipExtractResult unpacked = UnpackCarriedArchive(folder);
        if (!unpacked.ok)
            return StepFailure{"写出并解压驱动数据包",
                               unpacked.entries == 0 && unpacked.failed == 0
                                   ? std::string("数据包无法写出或打开")
                                   : std::to_string(unpacked.failed) + " 个文件未能解压"};
        view.ShowStatus("写出驱动安装必备数据库文件并解压到指定的目录里！");
        view.ShowProgress(40);

        if (auto f = ToolStep("卸载旧的虚拟设备", {"remove", kVirtualDeviceId})) return f;
        if (auto f = ToolStep("停用集成声卡", {"disable", kOnBoardAudioId})) return f;
        if (auto f = RegisterRoutingDll(folder)) return f;
        view.ShowStatus("跳线工具通道卸载成功，集成声卡蒙蔽成功，ASIO注册成功");
        view.ShowProgress(50);

        view.ShowProgress(60);
        const std::string inf = folder + (system64 ? "/x64/asiovadpro.inf" : "/x32/asiovadpro.inf");
        if (auto f = ToolStep("安装虚拟声卡驱动", {"install", inf, kVirtualDeviceId})) return f;
        view.ShowStatus(std::string(system64 ? "64位系统" : "32位系统") + g.productName + "设备管理器通道初始化安装成功！");
        if (auto f = WriteAdministratorMark(system64)) return f;

        view.ShowProgress(70);
        if (!DeleteUnpackedFiles()) return StepFailure{"清理安装文件", folder + " 中的安装文件未能删除"};
        if (auto f = WriteRoutingToolSettings()) return f;

        view.ShowStatus(g.productName + "成功将预先数据设置参数导入到本机注册表！");
        view.ShowProgress(80);
        return std::nullopt;
    };

    const Outcome failure = steps();
    if (failure) {
        DeleteUnpackedFiles();
        view.ShowInstalling(false);
        view.ShowHeading(g.productName);
        view.ShowStatus("驱动安装失败：" + failure->step);
        lock.reset();
        view.SetInstalling(false);
        view.ShowNotice("驱动安装失败！\r\n步骤：" + failure->step + "\r\n原因：" + failure->reason);
        view.ShowStatus(CreditLine());
        return {false, failure->step, failure->reason};
    }

    view.RefreshDevices();
    view.ShowStatus("从新刷新设备管理器设备数，共发现" + std::to_string(view.DeviceCount()) + "个设备");
    view.ShowProgress(90);
    // The window is back at rest, credit line and all, before the notice shows.
    view.ShowInstalling(false);
    view.ShowHeading(g.productName);
    view.ShowStatus(CreditLine());
    view.ShowProgress(100);
    lock.reset();
    view.SetInstalling(false);
    view.ShowNotice("恭喜你!驱动已经安装成功！");
    return {true, {}, {}};
}

} // namespace app
