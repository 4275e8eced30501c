// The install procedure: writes and unpacks the carried driver package into the install folder,
// removes an earlier virtual device, disables the on-board HD-audio function, registers the
// routing DLL, installs the driver of the system's kind, marks the routing tool to run as
// administrator (64-bit systems), removes the unpacked installers, presets the routing tool's
// settings and refreshes the device list. Every step is checked: the first that fails stops the
// install, the unpacked files are removed, the window goes back to its idle state and a notice
// names the step and the reason.
#pragma once
#include <string>

namespace app {

// What the install shows and asks of the main window.
class InstallView {
public:
    virtual ~InstallView() = default;
    // Whether an install runs on this view: from before its first step is shown until its lock
    // is given back (the closing notice no longer counts).
    virtual bool IsInstalling() const = 0;
    virtual void SetInstalling(bool installing) = 0;
    // The look of a running install. true: install button disabled, tagline hidden, progress bar
    // shown; false: the reverse.
    virtual void ShowInstalling(bool installing) = 0;
    virtual void ShowProgress(int position) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowHeading(const std::string& text) = 0;
    virtual void RefreshDevices() = 0;
    virtual int DeviceCount() const = 0;
    // A modal notice titled "提示"; returns when it is closed.
    virtual void ShowNotice(const std::string& text) = 0;
};

struct InstallResult {
    bool ok = false;
    std::string failedStep;  // empty on success
    std::string reason;
};

// The registry places the install writes.
inline constexpr const char* kCompatibilityLayersKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers\\";
inline constexpr const char* kRoutingToolKey = "Software\\DEradAdazu\\RiziViduVoz";
inline constexpr const char* kVirtualDeviceId = "*ASIOVADPRO";
inline constexpr const char* kOnBoardAudioId = "HDAUDIO\\FUNC_01";

// What a press says while an install runs, in this window or in another instance.
inline constexpr const char* kInstallRunningText = "已有一个驱动安装正在进行中，请等它结束后再安装。";

// Runs the install on the view. While an install runs already (on this view or anywhere on the
// machine) it only shows kInstallRunningText and changes nothing.
InstallResult RunInstall(InstallView& view);

// Removes the unpacked installers: the folders "x32" and "x64" and "ksasio.zip" of the install
// folder. The routing tool and the device-setup tool stay (the device list and the device
// commands run the latter). True when all three are gone.
bool DeleteUnpackedFiles();

} // namespace app
