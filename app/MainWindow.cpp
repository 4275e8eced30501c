/*
 * Builds the skinned main window on the form, binds the controls' callbacks to member handlers and
 * serves as the InstallView for RunInstall. Build runs in a fixed order: global constants,
 * skinning, controls, menus, fonts, handlers, then the first fill of the device list. Every
 * handler first checks the control id or window handle it was given. Pressing a device row's
 * button saves that row's hardware id for the device menu's later choice. IsInstalling guards the
 * close paths: during an install, leaving means confirming a forced exit, which deletes the
 * unpacked files and ends the process.
 */
#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/AppGlobals.h"
#include "app/AppImages.h"
#include "app/DeviceTool.h"
#include "app/Placement.h"
#include "app/ProgramStart.h"
#include "app/Theme.h"
#include "gui/controls/UrlOpener.h"
#include "gui/draw/ColorMatrix.h"
#include "gui/foundation/Fonts.h"
#include "gui/msgbox/MessageBoxPool.h"
#include "gui/msgbox/MessageBoxStyle.h"
#include "util/MessagePump.h"
#include "util/ProcessControl.h"

namespace app {

namespace {

constexpr std::int32_t kRuleColour = 0x171312;
constexpr std::uint32_t kListFontColour = 0xC0C0C0;
constexpr std::uint32_t kGlowColour = 0x2F2724;

// The control callbacks pass window handles as 32-bit integers; the value is sign-extended through
// intptr_t to pointer width.
HWND AsWindow(std::int32_t value) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value)); }

// A rule across the right part: a horizontal line in a box with square corners that fills nothing
// of its own (no back colour; the back alpha 255 is the line's box's), the line at the library's
// own alpha.
ks::ShapeBoxOptions Rule(int y, int height, std::int32_t style, int width)
{
    // x = 110 starts at the sidebar's right edge (the sidebar is 110 wide), and 490 more reaches
    // 600, the right edge of the window.
    auto o = PlacedAt<ks::ShapeBoxOptions>(110, y, 490, height);
    o.foreColor = 255;
    o.shape = ks::kShapeHorizontalLine;
    o.lineColor = kRuleColour;
    o.lineStyle = style;
    o.lineWidth = width;
    o.cornerRadius = 0;
    return o;
}

ks::PopupMenuAppearance MenuAppearance()
{
    ks::PopupMenuAppearance a;
    a.backgroundSkin = std::make_shared<ks::StateSkin>();
    a.borderColor = 0xFFFFFF;
    a.cornerRadius = 0;
    a.highlightColor = Globals().themeColor;
    a.backColor = 0xFFFFFF;
    a.hotTextColor = 0xFFFFFF;
    a.backgroundAlpha = 255;
    a.iconColumnShown = 1;
    a.iconColumnColor = 0xFFFFFF;
    a.iconColumnAlpha = 255;
    a.highlightAlpha = 255;
    return a;
}

} // namespace

MainWindow::MainWindow()
    : refresher_(deviceList_), endProcess_([] { ks::EndProcess(); })
{
    // An empty starter installs the default, so startProgram_ is never empty when a menu item
    // calls it.
    SetProgramStarter({});
}

void MainWindow::SetProgramStarter(ProgramStarter starter)
{
    // Any non-empty starter replaces StartSystemProgram, which is used only when none is given.
    startProgram_ = starter ? std::move(starter) : ProgramStarter([](const std::string& program,
                                                                     const std::string& arguments) {
        return StartSystemProgram(program, arguments);
    });
}

MainWindow::~MainWindow()
{
    // A control's call while the members go answers 0 and reaches nothing.
    thunks_.Clear();
}

void MainWindow::SetDeviceSource(DeviceListRefresher::DeviceSource source)
{
    refresher_.SetSource(std::move(source));
}

void MainWindow::Build(HWND form)
{
    // Runs first because everything below reads the globals: the theme colour, the product name
    // and the font name.
    SetGlobalConstants();
    const AppGlobals& g = Globals();
    // The icon is tinted at 40 x 40, the size of the productIcon_ box it fills at (145, 60).
    tintedIconBytes_ = ks::MakeTintedImage(40, 40, AppImageBytes(AppImage::ProductIcon), g.themeColor, 1);
    SetWindowTextA(form, g.productName.c_str());

    ks::SkinWindowOptions o;
    o.backgroundColor = 0x3B2A29;
    o.backgroundAlpha = 255;
    o.draggable = 1;
    o.frame = 0;
    o.openEffect = 2;
    o.titleVisible = 0;
    o.captionButtonStyle = 1;
    o.flushFrame = 1;
    o.frameDragMargin = 7;
    window_.SkinWindowAttachForm(form, o);
    // The form lost its caption and frame: have its client area take the whole window.
    SetWindowPos(form, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The system menu, Alt+F4 and the taskbar close the window through WM_CLOSE, which the
    // closing handler guards like the title bar's close button.
    window_.SetCloseAllowed(true);

    ks::FontSpec windowFont = ks::MakeFontSpec(g.uiFontName, 0xECECEC, 0, 12);
    ks::SetLibraryFont(form, 0, windowFont);

    // SetFonts comes after every control it styles has been created, and BindHandlers after the
    // title bar, the menus and the list exist.
    CreateRulesAndLabels(form);
    CreateInstallControls(form);
    deviceList_.Create(form);
    CreatePictures(form);
    CreateTitleBar(form);
    CreateMenus(form);
    SetFonts();
    BindHandlers();
    // The first fill of the device list comes only after the handlers are bound.
    RefreshDeviceList();
}

void MainWindow::CreateRulesAndLabels(HWND window)
{
    // The three rules sit at y 35, 123 and 364: under the title bar, just above the list at y 128,
    // and just above the status line at y 369.
    headerRule_.Create(window, Rule(35, 1, ks::kLineSolid, 1));
    listRule_.Create(window, Rule(123, 2, ks::kLineDot, 2));
    footerRule_.Create(window, Rule(364, 1, ks::kLineSolid, 1));

    auto heading = PlacedAt<ks::LabelOptions>(200, 51, 230, 30);
    heading.caption = Globals().productName;
    heading.horizontalAlign = 0;
    heading.multiLine = 0;
    heading.verticalAlign = 1;
    heading_.Create(window, heading);

    // The tagline copies the heading's x, width and alignment and differs only in y, height,
    // caption and colours. The progress bar at y 90 covers the same place, and ShowInstalling
    // shows one of the two at a time.
    ks::LabelOptions tagline = heading;
    tagline.y = 85;
    tagline.height = 25;
    tagline.caption = "无内防录音声卡专用ASIO跳线工具";
    tagline.backColor = 0xC0C0C0;
    tagline.backAlpha = 0;
    tagline_.Create(window, tagline);

    auto status = PlacedAt<ks::LabelOptions>(110, 369, 490, 30);
    status.caption = CreditLine();
    status.horizontalAlign = 1;
    status.multiLine = 0;
    status.ellipsis = 1;
    status_.Create(window, status);
}

void MainWindow::CreateInstallControls(HWND window)
{
    auto button = PlacedAt<ks::PushButtonOptions>(447, 60, 120, 38);
    button.caption = "立即安装";
    installButton_.CreateStyled(window, button, MakeThemeButtonStyle(), -1);

    auto bar = PlacedAt<ks::ProgressBarOptions>(200, 90, 220, 10);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.position = 0;
    bar.backColor = 0x453935;
    bar.trackAlpha = 255;
    bar.barColor = static_cast<std::int32_t>(Globals().themeColor);
    bar.barAlpha = 255;
    bar.borderColor = 0;
    bar.showText = 0;
    bar.shape = ks::kProgressCapsule;
    bar.highlightStyle = 0;
    progress_.Create(window, bar);
    // The bar stays hidden until ShowInstalling(true).
    progress_.ControlVisible(0);
}

void MainWindow::CreatePictures(HWND window)
{
    const auto theme = static_cast<std::int32_t>(Globals().themeColor);
    ks::PictureBoxOptions panel = PlacedAt<ks::PictureBoxOptions>(0, 0, 110, 400);
    panel.overlayColor = theme;
    panel.overlayAlpha = 255;
    sidebarPanel_.Create(window, panel);

    ks::PictureBoxOptions icon = PlacedAt<ks::PictureBoxOptions>(145, 60, 40, 40);
    icon.picture = tintedIconBytes_;
    icon.drawMode = 3;
    productIcon_.Create(window, icon);

    // Each RECT holds x, y, width and height, not left, top, right and bottom: {599, 0, 1, 400} is
    // the one-pixel right border.
    const RECT lines[] = {{110, 0, 490, 1}, {110, 399, 490, 1}, {599, 0, 1, 400}};
    ks::PictureBox* boxes[] = {&topBorder_, &bottomBorder_, &rightBorder_};
    for (int i = 0; i < 3; ++i) {
        ks::PictureBoxOptions line = PlacedAt<ks::PictureBoxOptions>(lines[i].left, lines[i].top, lines[i].right, lines[i].bottom);
        line.overlayColor = 0;
        line.overlayAlpha = 255;
        boxes[i]->Create(window, line);
    }

    // The side picture takes the same 110 x 400 area as the coloured panel created before it.
    ks::PictureBoxOptions art = PlacedAt<ks::PictureBoxOptions>(0, 0, 110, 400);
    art.picture = AppImageBytes(AppImage::SidePicture);
    art.drawMode = 3;
    sidebarArt_.Create(window, art);

    auto link = PlacedAt<ks::HyperlinkOptions>(30, 365, 110, 36);
    link.caption = "官方网站";
    link.address = Globals().websiteUrl;
    link.hoverColor = 0;
    link.visitedColor = 0xECECEC;
    websiteLink_.Create(window, link);
}

void MainWindow::CreateTitleBar(HWND window)
{
    titleBarStrip_.LoadStrip(AppImageBytes(AppImage::TitleStrip), 0xFF00FF);
    auto bar = PlacedAt<ks::ButtonBarOptions>(510, 2, 100, 30);
    titleBar_.Create(window, titleBarStrip_, bar);
    const char* const tips[] = {"菜单", "最小化", "关闭"};
    for (int i = 0; i < 3; ++i) {
        ks::ButtonBarButton button;
        // Button i uses frame i + 1 at rest and frame i + 4 for hot, pressed and disabled; the
        // close button (i = 2) uses frames 3 and 6.
        button.normalFrame = i + 1;
        button.hotFrame = button.pressedFrame = button.disabledFrame = i + 4;
        button.tipText = tips[i];
        titleBar_.AddButton(button);
    }
}

void MainWindow::CreateMenus(HWND window)
{
    const AppGlobals& g = Globals();
    ks::PopupMenuItemStyle style;
    style.fontFace = g.uiFontName;
    style.fontSize = 12;
    style.fontColor = 0x606060;

    mainMenu_.CreateMenuWindow(window, 140, 30, nullptr, 0, 1);
    const char* const mainItems[] = {"驱动官网", "问题反馈", "关于我们", "声音面板", "设备管理"};
    // The main menu gets no icon strip (nullptr), so its image indices 1 to 5 come from no strip
    // of this window's; every device-menu item uses image 1 of menuIconStrip_.
    for (int i = 0; i < 5; ++i) mainMenu_.AddItem(-1, {.text = mainItems[i], .imageIndex = i + 1});
    mainMenu_.SetItemStyle(style);
    mainMenu_.SetAppearance(MenuAppearance());

    menuIconStrip_.LoadStrip(AppImageBytes(AppImage::MenuIcon), 0xFF00FF);
    deviceMenu_.CreateMenuWindow(window, 100, 30, &menuIconStrip_, 0, 1);
    const char* const deviceItems[] = {"  禁用", "  启用", "  更新", "  卸载", "  刷新"};
    for (const char* text : deviceItems) deviceMenu_.AddItem(-1, {.text = text, .imageIndex = 1});
    deviceMenu_.SetItemStyle(style);
    deviceMenu_.SetAppearance(MenuAppearance());
    deviceMenu_.SetIconSize(18, 18);
}

void MainWindow::SetFonts()
{
    const AppGlobals& g = Globals();
    heading_.SetControlFont({.face = g.uiFontName, .colour = g.themeColor, .size = 16});
    status_.SetControlFont({.face = g.uiFontName, .colour = kListFontColour, .size = 12, .glow = 1,
                            .glowColour = kGlowColour, .glowRadius = 5});
    deviceList_.SetListFont();
    installButton_.SetControlFont({.face = g.uiFontName, .colour = 0xFFFFFF, .size = 14});
}

void MainWindow::BindHandlers()
{
    titleBar_.SetClickCallback(Bound<ks::ButtonBarClickProc, &MainWindow::TitleBarClicked>());
    installButton_.SetOnLeftDown(Bound<ks::EventHandler, &MainWindow::InstallPressed>());
    // One callback serves both menus; OnMenuCommand tells them apart by the menu's window handle.
    const auto menuChosen = Bound<ks::PopupMenu::ClickProc, &MainWindow::MenuChosen>();
    mainMenu_.SetClickCallback(menuChosen);
    deviceMenu_.SetClickCallback(menuChosen);
    window_.SetOnClosing(Bound<ks::WindowHandleProc, &MainWindow::Closing>());
    deviceList_.List().SetItemCallback(Bound<ks::ListButtonPressCallback, &MainWindow::DeviceButtonPressed>());
}

// --- handlers ---

void MainWindow::OnTitleBarButton(int controlId, int index)
{
    // Clicks that come with another control's id are ignored.
    if (controlId != titleBar_.GetId()) return;
    switch (index) {
    case kMenuButton: mainMenu_.ShowAtCursor(std::nullopt, std::nullopt, 1, 0); break;
    case kMinimizeButton: window_.MinimizeWindow(); break;
    // The close button does not send WM_CLOSE: after the confirmation it ends the process
    // directly.
    case kCloseButton: ExitNow(); break;
    default: break;
    }
}

void MainWindow::OnInstallButton(int controlId)
{
    if (controlId != installButton_.GetId()) return;
    // A press that reaches the button while its install runs (queued before the button was
    // disabled, or met while it is enabled again at the end) does nothing, as a press on the
    // disabled button does.
    if (IsInstalling()) return;
    // The result is discarded because RunInstall shows its own notice for a failure.
    RunInstall(*this);
}

void MainWindow::OnMenuCommand(HWND menuWindow, int item)
{
    if (menuWindow && menuWindow == mainMenu_.GetWindowHandle()) {
        switch (item) {
        case kWebsiteItem: ks::OpenWebAddress(Globals().websiteUrl); break;
        case kFeedbackItem: ks::OpenWebAddress(ChatLink()); break;
        case kAboutItem: TheAboutWindow().Show(); break;
        case kSoundPanelItem: startProgram_("control.exe", "Mmsys.cpl,,0"); break;
        case kDeviceManagerItem: startProgram_("mmc.exe", "/s devmgmt.msc"); break;
        default: break;
        }
    } else if (menuWindow && menuWindow == deviceMenu_.GetWindowHandle()) {
        // Acts on the id saved when the menu was opened. The list is refreshed even when nothing
        // ran, for an unknown item or an id that fails the check.
        RunDeviceMenuCommand(item, selectedHardwareId_);
        RefreshDeviceList();
    }
}

int MainWindow::OnDeviceListMouse(int controlId, int row, int column, int part)
{
    // Only part 1 of a press in the button column opens the menu; every other press returns 0.
    if (controlId != deviceList_.List().GetId() || part != 1 || column != DeviceListView::kButtonColumn) return 0;
    // The id is saved before the menu shows because the choice comes back later through
    // MenuChosen, with no row attached.
    selectedHardwareId_ = deviceList_.RowHardwareId(row);
    deviceMenu_.ShowAtCursor(std::nullopt, std::nullopt, 1, 0);
    return 1;
}

void MainWindow::RefreshDeviceList()
{
    refresher_.Refresh();
}

// --- closing ---

bool MainWindow::AskForceExit()
{
    ks::ColorSet body, bar;
    ks::MessageBoxOptions o = ThemedBoxOptions("驱动正在安装中，是否强制退出？", body, bar, 0x606060);
    o.style = 4;
    // Only "是" ends the install; a box that could not be shown (kResultNotShown) keeps it going.
    return ks::ShowSkinMessageBox(o) == ks::kResultYes;
}

bool MainWindow::ConfirmExit()
{
    // With no install running, exiting needs no question.
    return !IsInstalling() || AskForceExit();
}

void MainWindow::EndProcessNow()
{
    // Removes the unpacked installers before the process ends, so a forced exit in the middle of
    // an install does not leave them in the install folder.
    DeleteUnpackedFiles();
    if (endProcess_) endProcess_();
}

void MainWindow::ExitNow()
{
    if (ConfirmExit()) EndProcessNow();
}

// --- InstallView ---

void MainWindow::ShowInstalling(bool installing)
{
    installButton_.ControlDisabled(installing ? 1 : 0);
    tagline_.ControlVisible(installing ? 0 : 1);
    progress_.ControlVisible(installing ? 1 : 0);
}

void MainWindow::Notify(int position, const std::string& status)
{
    // A step's work may dispatch no messages (unpacking, the registry): what was set for it
    // reaches the screen before it starts.
    ks::ProcessPendingMessages();
    if (stepObserver_) stepObserver_(position, status);
}

void MainWindow::ShowProgress(int position)
{
    progress_.SetPosition(position);
    // Each progress change is reported together with the current status text, and each status
    // change (1085) together with the current position, so the observer always receives both.
    Notify(position, status_.ControlText());
}

void MainWindow::ShowStatus(const std::string& text)
{
    status_.ControlText(text);
    Notify(progress_.Position(), text);
}

void MainWindow::ShowHeading(const std::string& text)
{
    heading_.ControlText(text);
}

void MainWindow::ShowNotice(const std::string& text)
{
    ks::ColorSet body, bar;
    ks::MessageBoxOptions o = ThemedBoxOptions(text, body, bar, 0);
    o.owner = Handle();
    ks::ShowSkinMessageBox(o);
}

// --- the controls' callbacks ---

std::int32_t MainWindow::TitleBarClicked(std::int32_t, std::int32_t id, std::int32_t index)
{
    OnTitleBarButton(id, index);
    return 0;
}

std::int32_t MainWindow::InstallPressed(std::int32_t, std::int32_t id, std::int32_t, std::int32_t, std::int32_t)
{
    OnInstallButton(id);
    return 0;
}

std::int32_t MainWindow::MenuChosen(std::int32_t menuWindow, std::int32_t item)
{
    OnMenuCommand(AsWindow(menuWindow), item);
    return 0;
}

std::int32_t MainWindow::DeviceButtonPressed(std::int32_t, std::int32_t id, std::int32_t row, std::int32_t column,
                                             std::int32_t part)
{
    return OnDeviceListMouse(id, row, column, part);
}

std::int32_t MainWindow::Closing(std::int32_t window)
{
    // Closing any other window is allowed.
    if (AsWindow(window) != Handle()) return 1;
    if (!IsInstalling()) return 1;  // the orderly end: the message loop ends
    // An install waits inside this thread's message dispatching: the window must not go away
    // under it. Either it goes on, or the process ends here.
    if (AskForceExit()) EndProcessNow();
    // 0 keeps the window open: the user declined the forced exit, or the box could not be shown.
    return 0;
}

} // namespace app
