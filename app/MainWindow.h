// The main window: the form turned into a skinned window holding the side panel, the heading and
// tagline (the progress bar takes the tagline's place during an install), the install button,
// the device list, the credit and status line, the website link and the title bar's menu,
// minimise and close buttons, with the main menu and the device menu.
//
// Every road that closes the program asks first while an install runs: the title bar's close
// button and a close request to the window (the system menu, Alt+F4, the taskbar). Confirming
// removes the unpacked files and ends the process at once; otherwise the install goes on.
#pragma once
#include "app/DeviceList.h"
#include "app/DeviceListView.h"
#include "app/Installer.h"
#include "gui/control/ButtonBar.h"
#include "gui/controls/HyperlinkLabel.h"
#include "gui/controls/PictureBox.h"
#include "gui/controls/PopupMenu.h"
#include "gui/controls/ProgressBar.h"
#include "gui/controls/PushButton.h"
#include "gui/controls/ShapeBox.h"
#include "gui/controls/SkinLabel.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/window/SkinWindow.h"

#include <functional>
#include <string>

namespace app {

class MainWindow : public InstallView {
public:
    static constexpr int kWidth = 600, kHeight = 400;

    // Title-bar buttons and menu items by position.
    enum TitleButton { kMenuButton = 1, kMinimizeButton = 2, kCloseButton = 3 };
    enum MainMenuItem { kWebsiteItem = 1, kFeedbackItem = 2, kAboutItem = 3, kSoundPanelItem = 4, kDeviceManagerItem = 5 };

    // How the program ends at once (the title bar's close, a confirmed forced exit).
    using ProcessEnder = std::function<void()>;
    // Starts a program of the system folder with its arguments (StartSystemProgram).
    using ProgramStarter = std::function<bool(const std::string& program, const std::string& arguments)>;
    // Sees every progress position and status text of an install, in order.
    using StepObserver = std::function<void(int position, const std::string& status)>;

    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Sets the constants, binds the form as a skinned window, makes every control, binds the
    // handlers (to this object) and fills the device list.
    void Build(HWND form);

    // --- the handlers ---
    void OnTitleBarButton(int controlId, int index);
    void OnInstallButton(int controlId);
    void OnMenuCommand(HWND menuWindow, int item);
    // The list's item press: a press on a row's button stores the row's id and opens the device menu.
    int OnDeviceListMouse(int controlId, int row, int column, int part);
    void RefreshDeviceList();

    // The close confirmation: true when the program may end (no install runs, or the user chose
    // to force it).
    bool ConfirmExit();
    // The close button's road: asks when an install runs, then removes the unpacked files and
    // ends the process.
    void ExitNow();

    // --- InstallView ---
    bool IsInstalling() const override { return installing_; }
    void SetInstalling(bool installing) override { installing_ = installing; }
    void ShowInstalling(bool installing) override;
    void ShowProgress(int position) override;
    void ShowStatus(const std::string& text) override;
    void ShowHeading(const std::string& text) override;
    void RefreshDevices() override { RefreshDeviceList(); }
    int DeviceCount() const override { return deviceList_.RowCount(); }
    void ShowNotice(const std::string& text) override;

    // --- seams and what the tests look at ---
    void SetProcessEnder(ProcessEnder ender) { endProcess_ = std::move(ender); }
    void SetStepObserver(StepObserver observer) { stepObserver_ = std::move(observer); }
    void SetProgramStarter(ProgramStarter starter);
    void SetDeviceSource(DeviceListRefresher::DeviceSource source);
    // The hardware id of the row whose button was pressed last; the device menu acts on it.
    const std::string& SelectedHardwareId() const { return selectedHardwareId_; }
    void SelectHardwareId(const std::string& id) { selectedHardwareId_ = id; }
    HWND Handle() const { return window_.GetHandle(); }
    ks::SkinWindow& Window() { return window_; }
    ks::SkinLabel& Heading() { return heading_; }
    ks::SkinLabel& Tagline() { return tagline_; }
    ks::SkinLabel& Status() { return status_; }
    ks::PushButton& InstallButton() { return installButton_; }
    ks::ProgressBar& Progress() { return progress_; }
    ks::HyperlinkLabel& WebsiteLink() { return websiteLink_; }
    ks::ButtonBar& TitleBar() { return titleBar_; }
    ks::PopupMenu& MainMenu() { return mainMenu_; }
    ks::PopupMenu& DeviceMenu() { return deviceMenu_; }
    DeviceListView& DeviceList() { return deviceList_; }
    ks::ShapeBox& HeaderRule() { return headerRule_; }
    ks::ShapeBox& ListRule() { return listRule_; }
    ks::ShapeBox& FooterRule() { return footerRule_; }
    ks::PictureBox& SidebarPanel() { return sidebarPanel_; }
    ks::PictureBox& ProductIcon() { return productIcon_; }
    ks::PictureBox& SidebarArt() { return sidebarArt_; }

private:
    void CreateRulesAndLabels(HWND window);
    void CreateInstallControls(HWND window);
    void CreatePictures(HWND window);
    void CreateTitleBar(HWND window);
    void CreateMenus(HWND window);
    void SetFonts();
    void BindHandlers();
    bool AskForceExit();
    void EndProcessNow();
    void Notify(int position, const std::string& status);

    // The controls' callbacks, bound to this window through method thunks: each takes the
    // values its control calls back with.
    std::int32_t TitleBarClicked(std::int32_t window, std::int32_t id, std::int32_t index);
    std::int32_t InstallPressed(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t, std::int32_t);
    std::int32_t MenuChosen(std::int32_t menuWindow, std::int32_t item);
    std::int32_t Closing(std::int32_t window);
    std::int32_t DeviceButtonPressed(std::int32_t window, std::int32_t id, std::int32_t row, std::int32_t column,
                                     std::int32_t part);
    // The thunk of a callback method, typed as the control takes it.
    template <class Callback, auto Method> Callback Bound()
    {
        return reinterpret_cast<Callback>(thunks_.Get<Method>(this));
    }

    // First member: it outlives the controls that hold its thunks.
    ks::ThunkCache thunks_;
    ks::SkinWindow window_;
    ks::ShapeBox headerRule_, listRule_, footerRule_;
    ks::SkinLabel heading_, tagline_, status_;
    ks::PushButton installButton_;
    ks::ProgressBar progress_;
    DeviceListView deviceList_;
    ks::PictureBox sidebarPanel_, productIcon_, topBorder_, bottomBorder_, rightBorder_, sidebarArt_;
    ks::HyperlinkLabel websiteLink_;
    ks::ImageFrameList titleBarStrip_, menuIconStrip_;
    ks::ButtonBar titleBar_;
    ks::PopupMenu mainMenu_, deviceMenu_;
    DeviceListRefresher refresher_;
    ProcessEnder endProcess_;
    StepObserver stepObserver_;
    ProgramStarter startProgram_;
    std::vector<std::uint8_t> tintedIconBytes_;  // the product icon in the theme colour
    std::string selectedHardwareId_;
    bool installing_ = false;  // an install runs (RunInstall marks it)
};

} // namespace app
