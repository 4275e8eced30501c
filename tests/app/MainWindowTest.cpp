#include "app/AboutWindow.h"
#include "app/AppGlobals.h"
#include "app/Installer.h"
#include "app/Theme.h"
#include "gui/control/WindowComposer.h"
#include "gui/controls/UrlOpener.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/msgbox/MessageBoxPool.h"
#include "tests/app/AppWindowSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/gui/window/SkinWindowProbe.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>

using namespace app;
using apptest::BoxAnswer;
using apptest::PumpUntil;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OleInitialize(nullptr);
        ks::InitSkinLibrary();
        built_ = new apptest::BuiltMainWindow();
    }
    static void TearDownTestSuite()
    {
        delete built_;
        built_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(built_->Handle(), nullptr);
        built_->ForgetEnds();
    }
    void TearDown() override { BoxAnswer::Disarm(); }

    static MainWindow& Main() { return built_->Window(); }
    static HWND Handle() { return built_->Handle(); }

    static inline apptest::BuiltMainWindow* built_ = nullptr;
};

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(ks::SkinControl& control)
{
    return {control.ControlLeft(), control.ControlTop(), control.ControlWidth(), control.ControlHeight()};
}

void PrintTo(const Bounds& b, std::ostream* out)
{
    *out << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

struct TitleCount {
    std::string title;
    int count;
};

BOOL CALLBACK CountTitle(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<TitleCount*>(lp);
    char text[64] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (IsWindowVisible(hwnd) && s->title == text) ++s->count;
    return TRUE;
}

// Each channel within two of the other's.
bool NearColour(std::int32_t seen, std::uint32_t expected)
{
    for (int shift : {0, 8, 16})
        if (std::abs(((seen >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2) return false;
    return seen >= 0;
}

// The main window composed once, read as COLORREF pixels (as GetSkinPixel reads them).
class ComposedMain {
public:
    explicit ComposedMain(HWND window) : image_(ks::ComposeWindowImage(window)) {}
    std::int32_t At(int x, int y) const { return static_cast<std::int32_t>(GetPixel(image_.Get(), x, y)); }

private:
    ks::MemoryDcOwner image_;
};

int CountWindowsTitled(const std::string& title)
{
    TitleCount search{title, 0};
    EnumThreadWindows(GetCurrentThreadId(), &CountTitle, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

} // namespace

TEST_F(MainWindowTest, ControlsStandWhereTheyBelong)
{
    RECT r{};
    GetWindowRect(Handle(), &r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    GetClientRect(Handle(), &r);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 400);
    char caption[32] = "";
    GetWindowTextA(Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Dravonet");

    MainWindow& m = Main();
    struct Case { const char* name; ks::SkinControl* control; Bounds bounds; } cases[] = {
        {"header rule", &m.HeaderRule(), {110, 35, 490, 1}},
        {"list rule", &m.ListRule(), {110, 123, 490, 2}},
        {"footer rule", &m.FooterRule(), {110, 364, 490, 1}},
        {"heading", &m.Heading(), {200, 51, 230, 30}},
        {"tagline", &m.Tagline(), {200, 85, 230, 25}},
        {"status", &m.Status(), {110, 369, 490, 30}},
        {"install button", &m.InstallButton(), {447, 60, 120, 38}},
        {"progress", &m.Progress(), {200, 90, 220, 10}},
        {"side panel", &m.SidebarPanel(), {0, 0, 110, 400}},
        {"product icon", &m.ProductIcon(), {145, 60, 40, 40}},
        {"side picture", &m.SidebarArt(), {0, 0, 110, 400}},
        {"website link", &m.WebsiteLink(), {30, 365, 110, 36}},
        {"title bar", &m.TitleBar(), {510, 2, 100, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.control->GetId(), 0) << c.name << " was not created";
        EXPECT_EQ(BoundsOf(*c.control), c.bounds) << c.name;
        EXPECT_EQ(c.control->ControlVisible(), c.control == &m.Progress() ? 0 : 1) << c.name;
    }
    EXPECT_EQ(m.Heading().ControlText(), "Dravonet");
    EXPECT_EQ(m.Tagline().ControlText(), "无内防录音声卡专用ASIO跳线工具");
    EXPECT_EQ(m.InstallButton().ControlText(), "立即安装");
    EXPECT_EQ(m.Status().ControlText(), CreditLine());
    EXPECT_EQ(m.WebsiteLink().ControlText(), "官方网站");
    EXPECT_EQ(m.Progress().GetMaximum(), 100);
    EXPECT_EQ(m.Progress().Position(), 0);
    EXPECT_EQ(m.InstallButton().ControlDisabled(), 0);
    // the controls are drawn in creation order: the side picture over the panel
    EXPECT_LT(m.SidebarPanel().GetId(), m.SidebarArt().GetId());
}

TEST_F(MainWindowTest, TitleBarTipsAndMenus)
{
    ks::ButtonBar& bar = Main().TitleBar();
    ASSERT_EQ(bar.GetButtonCount(), 3);
    EXPECT_EQ(bar.GetTipText(1), "菜单");
    EXPECT_EQ(bar.GetTipText(2), "最小化");
    EXPECT_EQ(bar.GetTipText(3), "关闭");

    const char* mainItems[] = {"驱动官网", "问题反馈", "关于我们", "声音面板", "设备管理"};
    ASSERT_EQ(Main().MainMenu().ItemCount(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Main().MainMenu().GetItemText(i), mainItems[i - 1]);
    const char* deviceItems[] = {"  禁用", "  启用", "  更新", "  卸载", "  刷新"};
    ASSERT_EQ(Main().DeviceMenu().ItemCount(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Main().DeviceMenu().GetItemText(i), deviceItems[i - 1]);
        EXPECT_EQ(Main().DeviceMenu().GetItemImage(i), 1);
    }

    // the menu button opens the main menu; a click from another bar id does nothing
    Main().OnTitleBarButton(bar.GetId() + 100, MainWindow::kMenuButton);
    EXPECT_FALSE(IsWindowVisible(Main().MainMenu().GetWindowHandle()));
    Main().OnTitleBarButton(bar.GetId(), MainWindow::kMenuButton);
    EXPECT_TRUE(IsWindowVisible(Main().MainMenu().GetWindowHandle()));
    Main().MainMenu().Close(true);
    EXPECT_TRUE(PumpUntil([] { return !IsWindowVisible(Main().MainMenu().GetWindowHandle()); }));

    Main().OnTitleBarButton(bar.GetId(), MainWindow::kMinimizeButton);
    EXPECT_EQ(Main().Window().IsMinimized(), 1);
    ShowWindow(Handle(), SW_RESTORE);
    PumpUntil([] { return !IsIconic(Handle()); });
}

TEST_F(MainWindowTest, DeviceListIsFilledFromWmiAtStart)
{
    ks::ListView& list = Main().DeviceList().List();
    EXPECT_EQ(BoundsOf(list), (Bounds{100, 128, 540, 216}));
    ASSERT_EQ(list.GetColumnCount(), 5);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(list.GetColumnTitle(c), kDeviceListColumns[c - 1].title) << c;
        EXPECT_EQ(list.GetColumnWidth(c), kDeviceListColumns[c - 1].width) << c;
    }
    // no header is shown, but the list holds its colour
    EXPECT_EQ(list.Look().headerShown, 0);
    EXPECT_EQ(list.Look().headerColor, 0x606060);
    ASSERT_GE(list.GetItemCount(), 1);
    bool wine = false;
    for (int row = 1; row <= list.GetItemCount(); ++row) {
        if (list.GetCellCaption(row, 3) != "Wine Audio Device") continue;
        wine = true;
        EXPECT_EQ(Main().DeviceList().RowHardwareId(row), "HDAUDIO\\FUNC_01&VEN_0000&DEV_0000&SUBSYS_00000000&REV_0000");
        EXPECT_EQ(list.GetCellCaption(row, 4), "已启用");
        EXPECT_EQ(list.GetCellButtonContent(5, row, 1), "设置");
    }
    EXPECT_TRUE(wine);
}

// On the composed window, as an install shows it: the bar's four corner pixels are the window's
// colour, while its rounded ends reach the box's edges at their middle, filled and track.
TEST_F(MainWindowTest, TheInstallProgressIsACapsule)
{
    MainWindow& m = Main();
    const ks::SkinWindow& w = m.Window();
    m.ShowInstalling(true);
    m.ShowProgress(50);
    const ComposedMain image(w.GetHandle());
    const std::int32_t outside = image.At(196, 95);
    EXPECT_PRED2(NearColour, outside, 0x3B2A29u);
    for (const POINT corner : {POINT{200, 90}, POINT{419, 90}, POINT{200, 99}, POINT{419, 99}})
        EXPECT_EQ(image.At(corner.x, corner.y), outside) << corner.x << "," << corner.y;
    // the rounded ends reach the box's edges at their middle: filled at the left, track at the right
    const std::int32_t fill = image.At(201, 95), track = image.At(418, 95);
    EXPECT_NE(fill, outside);
    EXPECT_NE(track, outside);
    EXPECT_NE(fill, track);
    EXPECT_EQ(image.At(210, 95), fill);
    EXPECT_EQ(image.At(410, 95), track);
    m.ShowInstalling(false);
    m.ShowProgress(0);
}

// The window's own layer, under every control, is its colour to every edge: no frame, title or
// caption buttons are drawn on it (the title bar at the top right is a control of the program's
// own, and no caption button of the window stands beside it).
TEST_F(MainWindowTest, TheWindowsOwnLayerHasNoFrameTitleOrCaptionButtons)
{
    ks::SkinWindow& w = Main().Window();
    HDC layer = w.GetBackgroundDc();
    ASSERT_NE(layer, nullptr);
    const SIZE size = ks::MemoryDcSize(layer);
    EXPECT_EQ(size.cx, 600);
    EXPECT_EQ(size.cy, 400);
    constexpr std::uint32_t kWindowArgb = 0xFF292A3B;  // 0x3B2A29, opaque
    int other = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) other += ks::ReadMemoryDcPixel(layer, x, y) == kWindowArgb ? 0 : 1;
    EXPECT_EQ(other, 0);
    EXPECT_EQ(ks::Probe(w).Caption().ButtonSet(), 0);
}

// On the composed window: each rule is one row of its line in the rule colour over the window's,
// solid, or dotted in runs as long as the line is wide, with the window's colour above and below.
TEST_F(MainWindowTest, TheRulesShowTheirLinesOverTheWindowsColour)
{
    const ComposedMain image(Handle());
    struct Case {
        const char* name;
        int top, height;
        int dotRun;  // 0: solid
    } cases[] = {{"header", 35, 1, 0}, {"list", 123, 2, 2}, {"footer", 364, 1, 0}};
    constexpr std::uint32_t kRule = 0x171312, kWindow = 0x3B2A29;
    constexpr int kFrom = 120, kTo = 500;
    for (const Case& c : cases) {
        for (int y = c.top - 1; y <= c.top + c.height; ++y) {
            std::vector<int> runs;  // lengths of alternating line and window runs, a line run first
            bool onLine = false;
            int window = 0, lineCount = 0;
            for (int x = kFrom; x < kTo; ++x) {
                const std::int32_t pixel = image.At(x, y);
                const bool line = NearColour(pixel, kRule);
                window += NearColour(pixel, kWindow) ? 1 : 0;
                lineCount += line ? 1 : 0;
                if (!line && !NearColour(pixel, kWindow)) continue;
                if (runs.empty() || line != onLine) runs.push_back(0);
                onLine = line;
                ++runs.back();
            }
            if (y != c.top) {
                EXPECT_EQ(window, kTo - kFrom) << c.name << " row " << y;
            } else if (c.dotRun == 0) {
                EXPECT_EQ(lineCount, kTo - kFrom) << c.name << " row " << y;
            } else {
                EXPECT_EQ(lineCount + window, kTo - kFrom) << c.name;
                ASSERT_GT(runs.size(), 20u) << c.name;
                for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], c.dotRun) << c.name << " run " << i;
            }
        }
    }
}

TEST_F(MainWindowTest, TheDeviceListDrawsGridLinesAndNoScrollBar)
{
    ks::ListView& list = Main().DeviceList().List();
    EXPECT_EQ(list.Look().gridLineMode, 1);
    EXPECT_EQ(list.Look().barThickness, 0);
    EXPECT_EQ(list.VerticalBar().ControlWidth(), 0);

    // on the composed window: a dark line along the first row's foot, over the window's colour
    ASSERT_GE(list.GetItemCount(), 1);
    const ks::RectF32& row = list.Items()[0].cell.rect;
    const int x = list.ControlLeft() + static_cast<int>(row.x) + 250;
    const int foot = list.ControlTop() + static_cast<int>(row.y) + static_cast<int>(row.height) - 1;
    const std::int32_t line = Main().Window().GetSkinPixel(x, foot);
    const std::int32_t above = Main().Window().GetSkinPixel(x, foot - 5);
    EXPECT_PRED2(NearColour, above, 0x3B2A29u);
    for (int shift : {0, 8, 16}) EXPECT_LT(((line >> shift) & 0xFF) + 8, (above >> shift) & 0xFF) << std::hex << line;
}

TEST_F(MainWindowTest, ADeviceNameTakesTheRowFontsColour)
{
    ks::ListView& list = Main().DeviceList().List();
    ASSERT_GE(list.GetItemCount(), 1);
    for (int row = 1; row <= list.GetItemCount(); ++row) {
        const ks::ListViewCell* name = list.FindCell(row, 3);
        const ks::ListViewCell* state = list.FindCell(row, 4);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(state, nullptr);
        // light as the state text beside it; the grey font is the (empty) second text's
        EXPECT_EQ(name->Style().textColor, 0xE0E0DF) << row;
        EXPECT_EQ(name->Style().textColor, state->Style().textColor) << row;
        EXPECT_EQ(name->SubTextFont().colour, 0x606060u) << row;
        EXPECT_EQ(name->SubText(), "") << row;
        // the row's button keeps the offset it was given
        const ks::ListViewCell* buttonCell = list.FindCell(row, DeviceListView::kButtonColumn);
        ASSERT_NE(buttonCell, nullptr);
        ASSERT_TRUE(buttonCell->buttons.Contains(1));
        EXPECT_EQ(buttonCell->buttons[1].offset.x, 0) << row;
        EXPECT_EQ(buttonCell->buttons[1].offset.y, 5) << row;
    }
}

TEST_F(MainWindowTest, TheProductIconShowsInTheThemeColour)
{
    // on the composed window: the icon's dark body tinted, its white dot left white
    ks::SkinWindow& w = Main().Window();
    const std::uint32_t theme = Globals().themeColor;
    EXPECT_PRED2(NearColour, w.GetSkinPixel(145 + 8, 60 + 15), theme);
    EXPECT_PRED2(NearColour, w.GetSkinPixel(145 + 17, 60 + 20), theme);
    EXPECT_PRED2(NearColour, w.GetSkinPixel(145 + 10, 60 + 20), 0xFFFFFFu);
}

TEST_F(MainWindowTest, AboutWindowOpensOnceAndClosesOnItsButton)
{
    AboutWindow& about = TheAboutWindow();
    const HWND menu = Main().MainMenu().GetWindowHandle();
    Main().OnMenuCommand(menu, MainWindow::kAboutItem);
    Main().OnMenuCommand(menu, MainWindow::kAboutItem);
    ASSERT_TRUE(about.IsOpen());
    EXPECT_EQ(CountWindowsTitled("关于我们"), 1);

    for (int round = 0; round < 2; ++round) {
        const HWND window = about.Handle();
        RECT r{}, work{};
        GetWindowRect(window, &r);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ(r.right - r.left, 350);
        EXPECT_EQ(r.bottom - r.top, 450);
        EXPECT_EQ(r.left, work.left + (work.right - work.left - 350) / 2);
        EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 450) / 2);
        const LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_TOPMOST);
        EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(ex & WS_EX_APPWINDOW);
        char title[32] = "";
        GetWindowTextA(window, title, sizeof title);
        EXPECT_STREQ(title, "关于我们");

        EXPECT_EQ(about.Line(1).ControlText(), "软件简介：无内防录音声卡专用ASIO跳线工具");
        EXPECT_EQ(about.Line(4).ControlText().rfind("软件作者：Ovalith网络科技", 0), 0u);
        EXPECT_EQ(about.Line(7).ControlText(), "适用环境：兼容所有64位系统,32位待测试！");
        for (int n = 1; n <= AboutWindow::kLineCount; ++n) {
            EXPECT_EQ(about.Line(n).ControlTop(), 135 + 31 * (n - 1)) << n;
            EXPECT_EQ(about.Line(n).ControlLeft(), 20) << n;
            EXPECT_EQ(about.Line(n).Ellipsis(), 1) << n;
        }
        EXPECT_EQ(BoundsOf(about.Link()), (Bounds{83, 259, 310, 30}));
        EXPECT_EQ(about.Link().ControlText(), Globals().websiteUrl);
        EXPECT_EQ(BoundsOf(about.CloseButton()), (Bounds{318, 9, 26, 26}));
        EXPECT_EQ(about.CloseButton().GetTooltipText(), "关闭");
        EXPECT_EQ(BoundsOf(about.ContactButton()), (Bounds{65, 380, 220, 42}));
        EXPECT_EQ(about.ContactButton().ControlText(), "点击联系我们");

        // a right press does nothing; the left press on the close button closes at once
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(330, 20));
        SendMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(330, 20));
        EXPECT_TRUE(about.IsOpen());
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(330, 20));
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
        EXPECT_FALSE(about.IsOpen());
        EXPECT_TRUE(IsWindow(Handle()));  // the main window stays

        if (round == 0) {
            // opened again after the close: the same window with all its controls
            Main().OnMenuCommand(menu, MainWindow::kAboutItem);
            ASSERT_TRUE(about.IsOpen());
        }
    }
}

TEST_F(MainWindowTest, TheAboutWindowHasAThemeFrameAndNoTitleOfItsOwn)
{
    AboutWindow& about = TheAboutWindow();
    Main().OnMenuCommand(Main().MainMenu().GetWindowHandle(), MainWindow::kAboutItem);
    ASSERT_TRUE(about.IsOpen());
    const HWND window = about.Handle();
    ks::SkinWindow& w = about.Window();
    ks::SkinWindowProbe probe = ks::Probe(w);
    EXPECT_TRUE(probe.Border().Enabled());
    EXPECT_FALSE(probe.Border().Rounded());
    EXPECT_TRUE(probe.Border().Flush());
    EXPECT_EQ(probe.Border().Color(), static_cast<std::int32_t>(Globals().themeColor));
    EXPECT_EQ(probe.Border().InnerAlpha(), 255);
    EXPECT_EQ(probe.Border().CornerSize(), 3);
    EXPECT_FALSE(probe.Caption().TitleVisible());

    // on the composed window: the frame in the theme colour down both sides of the white body,
    // and the header's top left in the plain theme colour (the picture carries the heading)
    const std::uint32_t theme = Globals().themeColor;
    for (int y : {200, 300, 400}) {
        EXPECT_PRED2(NearColour, w.GetSkinPixel(0, y), theme) << y;
        EXPECT_PRED2(NearColour, w.GetSkinPixel(AboutWindow::kWidth - 1, y), theme) << y;
        EXPECT_PRED2(NearColour, w.GetSkinPixel(20, y), 0xFFFFFFu) << y;
    }
    int other = 0;
    for (int y = 4; y < 40; ++y)
        for (int x = 4; x < 60; ++x) other += NearColour(w.GetSkinPixel(x, y), theme) ? 0 : 1;
    EXPECT_EQ(other, 0);

    about.Close();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
}

TEST_F(MainWindowTest, CloseButtonWithoutAnInstallEndsAtOnce)
{
    // a real click: press and release over the title bar's third button
    const RECT close = Main().TitleBar().GetButtonRect(MainWindow::kCloseButton);
    const int x = 510 + (close.left + close.right) / 2, y = 2 + (close.top + close.bottom) / 2;
    BoxAnswer::Arm(1);
    apptest::ClickAt(Handle(), x, y);
    EXPECT_EQ(built_->Ends(), 1);
    testsupport::PumpMessages();
    EXPECT_FALSE(BoxAnswer::Answered());  // no question asked
}

TEST_F(MainWindowTest, EveryCloseRoadAsksDuringAnInstall)
{
    testsupport::TempFolder tmp;
    SetGlobalConstants(tmp.Path());
    Main().SetInstalling(true);

    struct Road { const char* name; std::function<void()> close; } roads[] = {
        {"title bar", [] { Main().OnTitleBarButton(Main().TitleBar().GetId(), MainWindow::kCloseButton); }},
        {"close request", [] { SendMessageA(Handle(), WM_CLOSE, 0, 0); }},
        {"system menu", [] { SendMessageA(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Road& road : roads) {
        CreateDirectoryA(tmp.File("x64").c_str(), nullptr);
        testsupport::WriteFileBytes(tmp.File("ksasio.zip"), "PK");
        testsupport::WriteFileBytes(tmp.File("asiolink.dll"), "dll");

        // the second answer keeps the program and the install going
        BoxAnswer::Arm(2);
        road.close();
        EXPECT_TRUE(BoxAnswer::Answered()) << road.name;
        EXPECT_EQ(BoxAnswer::Text(), "驱动正在安装中，是否强制退出？") << road.name;
        EXPECT_EQ(BoxAnswer::Title(), "提示") << road.name;
        EXPECT_EQ(built_->Ends(), 0) << road.name;
        EXPECT_TRUE(IsWindow(Handle())) << road.name;
        EXPECT_TRUE(testsupport::FileExists(tmp.File("ksasio.zip"))) << road.name;

        // the first removes the unpacked files and ends the process
        BoxAnswer::Arm(1);
        road.close();
        EXPECT_TRUE(BoxAnswer::Answered()) << road.name;
        EXPECT_EQ(built_->Ends(), 1) << road.name;
        EXPECT_FALSE(testsupport::FileExists(tmp.File("ksasio.zip"))) << road.name;
        EXPECT_FALSE(testsupport::FileExists(tmp.File("x64"))) << road.name;
        EXPECT_TRUE(testsupport::FileExists(tmp.File("asiolink.dll"))) << road.name;
        built_->ForgetEnds();
    }
    Main().SetInstalling(false);
    SetGlobalConstants();
    ASSERT_TRUE(IsWindow(Handle()));
}

TEST_F(MainWindowTest, InstallButtonPressRunsTheInstall)
{
    testsupport::TempFolder tmp;
    SetGlobalConstants(tmp.Path());
    const std::string log = tmp.File("commands.log");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());

    struct Seen {
        int position;
        std::string status;
        bool disabled, progressShown, taglineShown;
        // on the screen: either side of the bar's filled part, its first and its last pixel
        COLORREF insideFill, pastFill, barStart, barEnd;
    };
    std::vector<Seen> seen;
    Main().SetStepObserver([&](int position, const std::string& status) {
        MainWindow& m = Main();
        // what the screen shows now, before the step's work runs
        RECT window{};
        GetWindowRect(Handle(), &window);
        const int fill = position * 220 / 100;
        HDC screen = GetDC(nullptr);
        const COLORREF inside = GetPixel(screen, window.left + 200 + fill - 4, window.top + 95);
        const COLORREF past = GetPixel(screen, window.left + 200 + fill + 4, window.top + 95);
        const COLORREF start = GetPixel(screen, window.left + 200 + 4, window.top + 95);
        const COLORREF end = GetPixel(screen, window.left + 200 + 220 - 4, window.top + 95);
        ReleaseDC(nullptr, screen);
        seen.push_back({position, status, m.InstallButton().ControlDisabled() == 1, m.Progress().ControlVisible() == 1,
                        m.Tagline().ControlVisible() == 1, inside, past, start, end});
    });
    Main().OnInstallButton(Main().InstallButton().GetId() + 100);  // another control: nothing
    EXPECT_TRUE(seen.empty());

    BoxAnswer::Arm(1);
    // the left press alone starts it
    SendMessageA(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(480, 75));
    SendMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(480, 75));
    SendMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(480, 75));
    Main().SetStepObserver(nullptr);
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);

    EXPECT_TRUE(BoxAnswer::Answered());
    EXPECT_EQ(BoxAnswer::Text(), "恭喜你!驱动已经安装成功！");
    EXPECT_EQ(BoxAnswer::Title(), "提示");
    std::vector<int> positions;
    for (const Seen& s : seen) {
        if (positions.empty() || positions.back() != s.position) positions.push_back(s.position);
        if (s.position >= 25 && s.position <= 80) {
            EXPECT_TRUE(s.disabled) << s.position << " " << s.status;
            EXPECT_TRUE(s.progressShown) << s.position;
            EXPECT_FALSE(s.taglineShown) << s.position;
            // the position is on the screen before the step's work: the bar is filled up to it
            // and shows its track right after it
            EXPECT_NE(s.barStart, s.barEnd) << s.position;
            EXPECT_EQ(s.insideFill, s.barStart) << std::hex << s.insideFill << " at " << std::dec << s.position;
            EXPECT_EQ(s.pastFill, s.barEnd) << std::hex << s.pastFill << " at " << std::dec << s.position;
        }
    }
    EXPECT_EQ(positions, (std::vector<int>{10, 25, 40, 50, 60, 70, 80, 90, 100}));
    // the tool's commands in order, the routing DLL registered, and the list refreshed with the
    // tool that stays in the folder
    const bool system64 = IsSystem64Bit();
    const std::string folder = tmp.Path();
    const std::string logText = testsupport::ReadFileBytes(log);
    EXPECT_EQ(logText.rfind("remove *ASIOVADPRO\r\n"
                            "disable HDAUDIO\\FUNC_01\r\n"
                            "asiolink DllRegisterServer\r\n"
                            "install " + folder + (system64 ? "/x64" : "/x32") + "/asiovadpro.inf *ASIOVADPRO\r\n"
                            "rescan\r\n", 0), 0u)
        << logText;

    std::vector<std::string> statuses;
    for (const Seen& s : seen)
        if (statuses.empty() || statuses.back() != s.status) statuses.push_back(s.status);
    const std::string product = "Dravonet";
    const int devices = Main().DeviceCount();
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            CreditLine(),
                            "你好，驱动安装命令已准备就绪,请勿操作窗口界面！",
                            "写出驱动安装必备数据库文件并解压到指定的目录里！",
                            "跳线工具通道卸载成功，集成声卡蒙蔽成功，ASIO注册成功",
                            std::string(system64 ? "64位系统" : "32位系统") + product + "设备管理器通道初始化安装成功！",
                            product + "成功将预先数据设置参数导入到本机注册表！",
                            "从新刷新设备管理器设备数，共发现" + std::to_string(devices) + "个设备",
                            CreditLine(),
                        }));

    MainWindow& m = Main();
    EXPECT_EQ(m.InstallButton().ControlDisabled(), 0);
    EXPECT_EQ(m.Progress().ControlVisible(), 0);
    EXPECT_EQ(m.Tagline().ControlVisible(), 1);
    EXPECT_EQ(m.Heading().ControlText(), "Dravonet");
    EXPECT_EQ(m.Status().ControlText(), CreditLine());

    // the installers are gone; the routing tool and the device-setup tool stay
    for (const char* kept : {"asiolink.dll", "voriduderava.exe", "devcon32.dll", "devcon64.dll"})
        EXPECT_TRUE(testsupport::FileExists(tmp.File(kept))) << kept;
    for (const char* gone : {"x32", "x64", "ksasio.zip"}) EXPECT_FALSE(testsupport::FileExists(tmp.File(gone))) << gone;

    // the run-as-administrator mark (64-bit systems) and the routing tool's settings, in
    // non-volatile keys
    const apptest::RegistryValue mark = apptest::ReadUserValue(kCompatibilityLayersKey, folder + "\\voriduderava.exe");
    EXPECT_EQ(mark.found, system64);
    if (system64) {
        EXPECT_EQ(mark.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(mark.data, std::string("RUNASADMIN\0", 11));  // always with its terminating zero
    }
    const std::pair<const char*, std::string> values[] = {
        {"Global|dismissupdate", std::string("1\0", 2)},
        {"Global|startminimized", std::string("1\0", 2)},
        {"StartMinimized", std::string("YES\0", 4)}};
    for (const auto& [name, bytes] : values) {
        const apptest::RegistryValue v = apptest::ReadUserValue(kRoutingToolKey, name);
        EXPECT_TRUE(v.found) << name;
        EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ)) << name;
        EXPECT_EQ(v.data, bytes) << name;
    }
    EXPECT_TRUE(apptest::KeyIsNonVolatile(kRoutingToolKey));
    EXPECT_TRUE(apptest::KeyIsNonVolatile(kCompatibilityLayersKey));
    apptest::RemoveInstallValues(folder);
    SetGlobalConstants();
}

TEST_F(MainWindowTest, DeviceRowButtonAndDeviceMenuCommands)
{
    testsupport::TempFolder tmp;
    SetGlobalConstants(tmp.Path());
    const std::string devcon = testsupport::WindowsPathFromEnv("KS_DEVCON_EXE");
    ASSERT_TRUE(CopyFileA(devcon.c_str(), (tmp.Path() + (IsSystem64Bit() ? "\\devcon64.dll" : "\\devcon32.dll")).c_str(), FALSE));
    const std::string log = tmp.File("commands.log");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());

    Main().SetDeviceSource([] {
        return std::vector<ks::SoundDeviceRecord>{
            {"Card", "Maker", "OK", "PCI\\VEN_1&DEV_2\\3&4"},
            {"Bad", "Maker", "Error", "ROOT\\MEDIA\\0000"},
        };
    });
    Main().RefreshDeviceList();
    ASSERT_EQ(Main().DeviceList().RowCount(), 2);
    EXPECT_EQ(Main().DeviceList().RowHardwareId(1), "PCI\\VEN_1&DEV_2");
    EXPECT_EQ(Main().DeviceList().RowHardwareId(2), "*ASIOVADPRO");  // asked of the tool
    EXPECT_EQ(Main().DeviceList().List().GetCellCaption(2, 4), "已禁用");

    const int list = Main().DeviceList().List().GetId();
    EXPECT_EQ(Main().OnDeviceListMouse(list, 1, 5, 2), 0);      // not the first button
    EXPECT_EQ(Main().OnDeviceListMouse(list, 1, 3, 1), 0);      // not the button's column
    EXPECT_EQ(Main().OnDeviceListMouse(list + 1, 1, 5, 1), 0);  // another control
    EXPECT_FALSE(IsWindowVisible(Main().DeviceMenu().GetWindowHandle()));
    // a real press on the second row's "设置" button: that row's id, the menu at the mouse
    const RECT button = Main().DeviceList().List().GetCellButtonRect(5, 2, 1);
    const int x = 100 + (button.left + button.right) / 2, y = 128 + (button.top + button.bottom) / 2;
    SendMessageA(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_EQ(Main().SelectedHardwareId(), "*ASIOVADPRO") << x << "," << y;
    EXPECT_TRUE(IsWindowVisible(Main().DeviceMenu().GetWindowHandle()));
    Main().DeviceMenu().Close(true);
    EXPECT_EQ(Main().OnDeviceListMouse(list, 1, 5, 1), 1);
    EXPECT_EQ(Main().SelectedHardwareId(), "PCI\\VEN_1&DEV_2");
    Main().DeviceMenu().Close(true);

    // the commands, each followed by a refresh (now of one device the tool is not asked about)
    Main().SetDeviceSource([] { return std::vector<ks::SoundDeviceRecord>{{"Card", "Maker", "OK", "PCI\\VEN_1&DEV_2\\3&4"}}; });
    DeleteFileA(log.c_str());
    const HWND menu = Main().DeviceMenu().GetWindowHandle();
    Main().OnMenuCommand(menu, 1);
    // a hostile id (from a device's own data) never reaches the tool; the list is rebuilt anyway
    Main().SelectHardwareId("PCI\\X\" & echo owned & \"");
    Main().OnMenuCommand(menu, 4);
    Main().OnMenuCommand(Main().MainMenu().GetWindowHandle(), 99);  // nothing
    EXPECT_EQ(testsupport::ReadFileBytes(log), "disable PCI\\VEN_1&DEV_2\r\nrescan\r\nrescan\r\n");
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    Main().SetDeviceSource({});
    SetGlobalConstants();
}

// While the devices are asked for, the list is empty already, on the screen too: the old rows
// do not stand there through the slow query. The new rows come after it.
TEST_F(MainWindowTest, TheDeviceListShowsEmptyWhileTheDevicesAreAskedFor)
{
    const auto twoCards = [] {
        return std::vector<ks::SoundDeviceRecord>{{"Card", "Maker", "OK", "PCI\\VEN_1&DEV_2\\3&4"},
                                                  {"Card 2", "Maker", "OK", "PCI\\VEN_3&DEV_4\\5&6"}};
    };
    Main().SetDeviceSource(twoCards);
    Main().RefreshDeviceList();
    ks::ListView& list = Main().DeviceList().List();
    ASSERT_EQ(list.GetItemCount(), 2);
    // the line under the first row, as the screen shows it: darker than the window above it
    const ks::RectF32& row = list.Items()[0].cell.rect;
    const int x = list.ControlLeft() + static_cast<int>(row.x) + 250;
    const int foot = list.ControlTop() + static_cast<int>(row.y) + static_cast<int>(row.height) - 1;
    const auto lineOnScreen = [&] {
        RECT window{};
        GetWindowRect(Handle(), &window);
        HDC screen = GetDC(nullptr);
        const COLORREF line = GetPixel(screen, window.left + x, window.top + foot);
        const COLORREF above = GetPixel(screen, window.left + x, window.top + foot - 5);
        ReleaseDC(nullptr, screen);
        return line != above;
    };
    ASSERT_TRUE(lineOnScreen());

    int rowsDuringQuery = -1;
    bool lineDuringQuery = true;
    Main().SetDeviceSource([&] {
        rowsDuringQuery = Main().DeviceCount();
        lineDuringQuery = lineOnScreen();
        return twoCards();
    });
    Main().RefreshDeviceList();
    EXPECT_EQ(rowsDuringQuery, 0);
    EXPECT_FALSE(lineDuringQuery);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(lineOnScreen());
    Main().SetDeviceSource({});
}

namespace {
std::vector<std::string> g_opened;
bool RecordAddress(const std::string& address)
{
    g_opened.push_back(address);
    return true;
}
} // namespace

TEST_F(MainWindowTest, MainMenuItemsOpenTheSiteTheChatAndTheSystemTools)
{
    std::vector<std::string> started;
    Main().SetProgramStarter([&](const std::string& program, const std::string& arguments) {
        started.push_back(program + " " + arguments);
        return true;
    });
    g_opened.clear();
    const ks::WebAddressOpener previous = ks::SetWebAddressOpener(&RecordAddress);
    const HWND menu = Main().MainMenu().GetWindowHandle();
    for (int item : std::initializer_list<int>{MainWindow::kWebsiteItem, MainWindow::kFeedbackItem, MainWindow::kSoundPanelItem,
                     MainWindow::kDeviceManagerItem, 6})
        Main().OnMenuCommand(menu, item);
    Main().OnMenuCommand(nullptr, MainWindow::kSoundPanelItem);  // no menu of this window: nothing
    ks::SetWebAddressOpener(previous);
    Main().SetProgramStarter({});

    EXPECT_EQ(g_opened, (std::vector<std::string>{Globals().websiteUrl,
                                                   "https://chat.dravonet.example/contact?number=" + Globals().contactNumber}));
    // started by their full path in the system folder (StartSystemProgram)
    EXPECT_EQ(started, (std::vector<std::string>{"control.exe Mmsys.cpl,,0", "mmc.exe /s devmgmt.msc"}));
}

TEST_F(MainWindowTest, APressQueuedBehindTheFirstRunsNoSecondInstall)
{
    testsupport::TempFolder tmp;
    SetGlobalConstants(tmp.Path());
    const std::string log = tmp.File("commands.log");
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
    auto press = [] {
        PostMessageA(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(480, 75));
        PostMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(480, 75));
        PostMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(480, 75));
    };
    // The second press waits in the queue behind the first one, which starts the install, and is
    // met by the dispatching of the first step; or it comes as 90 is shown and is met by the
    // dispatching of 100, when the button is enabled again but the install has not ended.
    for (int secondAt : {10, 90}) {
        DeleteFileA(log.c_str());
        std::vector<int> positions;
        bool pressed = false;
        Main().SetStepObserver([&](int position, const std::string&) {
            if (positions.empty() || positions.back() != position) positions.push_back(position);
            if (secondAt == 90 && position == 90 && !pressed) {
                pressed = true;
                press();
            }
        });
        BoxAnswer::Arm(1, 3);  // the notices of an install run inside are answered too
        press();
        if (secondAt == 10) {
            pressed = true;
            press();
        }
        EXPECT_TRUE(PumpUntil([] { return BoxAnswer::Answered() && !Main().IsInstalling(); }, apptest::kInstallLimitMs))
            << secondAt;
        testsupport::PumpMessages();
        Main().SetStepObserver(nullptr);
        BoxAnswer::Disarm();

        EXPECT_TRUE(pressed) << secondAt;
        EXPECT_EQ(BoxAnswer::Texts(), (std::vector<std::string>{"恭喜你!驱动已经安装成功！"})) << secondAt;
        EXPECT_EQ(positions, (std::vector<int>{10, 25, 40, 50, 60, 70, 80, 90, 100})) << secondAt;
        const std::string commands = testsupport::ReadFileBytes(log);
        std::size_t removes = 0;
        for (std::size_t at = commands.find("remove "); at != std::string::npos; at = commands.find("remove ", at + 1))
            ++removes;
        EXPECT_EQ(removes, 1u) << secondAt << "\n" << commands;
        EXPECT_FALSE(Main().IsInstalling());
        EXPECT_EQ(Main().InstallButton().ControlDisabled(), 0);
    }
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    apptest::RemoveInstallValues(tmp.Path());
    SetGlobalConstants();
}

namespace {

// Closing during an install, driven from a thread of its own as a user would: it acts while the
// window's thread waits for the device-setup tool and answers each box by posting a request to a
// window of that thread, which presses the box's button there (no timer of the window's thread
// wakes its waits). The driver is the only thread the test starts, and it runs before the install
// begins: under the i386 emulator a thread that starts or ends while the install starts its own
// reader threads and processes was seen to take the whole process down.
constexpr UINT kAnswerBox = WM_APP + 61;
constexpr char kForceExitQuestion[] = "驱动正在安装中，是否强制退出？";

struct CloseRun {
    HWND main = nullptr, answerer = nullptr;
    DWORD windowThread = 0;
    POINT closeButton{};
    std::string release;                  // the file that lets the held tool end
    HANDLE atSixty = nullptr;             // set as the driver step is about to run
    HANDLE driverRunning = nullptr;       // set once the driver thread runs its own code
    HANDLE sentCloseDone = nullptr;       // set when the sent close's answer has come back
    std::vector<std::string> beforeRelease, afterRelease;  // the boxes' texts (window thread only)
    std::atomic<bool> released{false}, noticeAnswered{false};
    std::atomic<int> boxesLeftOpen{0};    // boxes their answer did not close
    bool sentCloseAnswered = false;
};
CloseRun* g_closeRun = nullptr;

// A question is refused ("否"); a notice is closed.
LRESULT CALLBACK AnswerBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != kAnswerBox || !g_closeRun) return DefWindowProcA(hwnd, msg, wp, lp);
    const HWND target = reinterpret_cast<HWND>(lp);
    ks::MessageBoxPool& pool = ks::GetMessageBoxPool();
    for (int i = 1; i <= pool.Count(); ++i) {
        ks::SkinMessageBox* box = pool.At(i);
        if (!box || !box->IsBusy() || box->windowHandle != target || box->GetButton(1).GetId() <= 0) continue;
        const std::string text = box->messageText;
        (g_closeRun->released ? g_closeRun->afterRelease : g_closeRun->beforeRelease).push_back(text);
        const bool question = text == kForceExitQuestion;
        if (!question) g_closeRun->noticeAnswered = true;
        box->PressButton(question ? 2 : 1);
        return 1;
    }
    if (IsWindow(target)) PostMessageA(hwnd, msg, wp, lp);  // not built yet: once more
    return 0;
}

struct BoxSearch {
    HWND found;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp)
{
    wchar_t title[16] = L"";
    InternalGetWindowText(hwnd, title, 16);  // sends nothing to the busy thread
    if (IsWindowVisible(hwnd) && std::wstring(title) == L"\u63d0\u793a") {  // 提示
        reinterpret_cast<BoxSearch*>(lp)->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Dispatches what reached the driver's thread: the answer to its sent close comes as a callback.
void PumpDriverMessages()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Waits for the handle while the driver's thread takes its messages; true once it is signalled.
bool WaitPumping(HANDLE handle, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        PumpDriverMessages();
        if (WaitForSingleObject(handle, 0) == WAIT_OBJECT_0) return true;
        const DWORD passed = GetTickCount() - start;
        if (passed >= ms) return false;
        MsgWaitForMultipleObjects(1, &handle, FALSE, ms - passed, QS_ALLINPUT);
    }
}

// A box of the window's thread once one is shown; null when none came within the time, or when
// the road that would raise it ended without one (done signalled).
HWND WaitForBox(const CloseRun& run, DWORD ms, HANDLE done = nullptr)
{
    const DWORD start = GetTickCount();
    for (;;) {
        BoxSearch search{nullptr};
        EnumThreadWindows(run.windowThread, &FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.found || GetTickCount() - start > ms) return search.found;
        if (done && WaitPumping(done, 20)) {
            EnumThreadWindows(run.windowThread, &FindBox, reinterpret_cast<LPARAM>(&search));
            return search.found;
        }
        if (!done) Sleep(20);
    }
}

bool WaitUntilGone(HWND window, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (IsWindow(window) && GetTickCount() - start < ms) Sleep(20);
    return !IsWindow(window);
}

// Answers the box and waits for it to go. A box still there long after its answer would hold the
// window's thread in its modal loop for good: it is closed as its frame would close it, and
// counted, so that the test fails instead of hanging.
void AnswerBox(CloseRun& run, HWND box)
{
    PostMessageA(run.answerer, kAnswerBox, 0, reinterpret_cast<LPARAM>(box));
    if (WaitUntilGone(box, 30000)) return;
    ++run.boxesLeftOpen;
    PostMessageA(box, WM_CLOSE, 0, 0);
    WaitUntilGone(box, 30000);
}

// The answer to the sent close, delivered to the driver's thread while it takes its messages.
void CALLBACK SentCloseAnswered(HWND, UINT, ULONG_PTR data, LRESULT)
{
    SetEvent(reinterpret_cast<CloseRun*>(data)->sentCloseDone);
}

DWORD WINAPI DriveCloses(void* parameter)
{
    CloseRun& run = *static_cast<CloseRun*>(parameter);
    SetEvent(run.driverRunning);
    if (WaitForSingleObject(run.atSixty, 120000) != WAIT_OBJECT_0) {
        testsupport::WriteFileBytes(run.release, "go");  // never held up: nothing to close during
        return 1;
    }
    // the title bar's close button
    const LPARAM at = MAKELPARAM(run.closeButton.x, run.closeButton.y);
    PostMessageA(run.main, WM_MOUSEMOVE, 0, at);
    PostMessageA(run.main, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(run.main, WM_LBUTTONUP, 0, at);
    if (HWND box = WaitForBox(run, 30000)) AnswerBox(run, box);
    // Alt+F4, which the default procedure turns into the system's close command
    PostMessageA(run.main, WM_SYSKEYDOWN, VK_MENU, 0x20380001);
    PostMessageA(run.main, WM_SYSKEYDOWN, VK_F4, 0x203E0001);
    // the keys held a little long: the keyboard repeats F4, and each repeat asks to close again
    PostMessageA(run.main, WM_SYSKEYDOWN, VK_F4, 0x603E0001);
    PostMessageA(run.main, WM_SYSKEYUP, VK_F4, static_cast<LPARAM>(0xE03E0001u));
    PostMessageA(run.main, WM_KEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001u));
    if (HWND box = WaitForBox(run, 30000)) AnswerBox(run, box);
    // a close request sent by another program (a task list, a shutdown), which waits for the
    // answer: sent, and answered through a callback rather than from a blocked thread of its own;
    // its box may be slow to come, the answer tells that none comes
    if (SendMessageCallbackA(run.main, WM_CLOSE, 0, 0, &SentCloseAnswered, reinterpret_cast<ULONG_PTR>(&run))) {
        if (HWND box = WaitForBox(run, 120000, run.sentCloseDone)) AnswerBox(run, box);
        run.sentCloseAnswered = WaitPumping(run.sentCloseDone, 120000);
    }
    // the tool ends; from now on only the install's notice may come
    run.released = true;
    testsupport::WriteFileBytes(run.release, "go");
    for (int boxes = 0; boxes < 4 && !run.noticeAnswered; ++boxes) {
        const HWND box = WaitForBox(run, 120000);
        if (!box) break;
        AnswerBox(run, box);
    }
    return 0;
}

} // namespace

TEST_F(MainWindowTest, ARefusedCloseDoesNotComeBack)
{
    testsupport::TempFolder tmp;
    SetGlobalConstants(tmp.Path());
    CloseRun run;
    run.main = Handle();
    run.windowThread = GetCurrentThreadId();
    run.release = tmp.File("release");
    run.atSixty = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    run.driverRunning = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    run.sentCloseDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const RECT close = Main().TitleBar().GetButtonRect(MainWindow::kCloseButton);
    run.closeButton = {510 + (close.left + close.right) / 2, 2 + (close.top + close.bottom) / 2};
    WNDCLASSA wc{};
    wc.lpfnWndProc = &AnswerBoxProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsTestBoxAnswerer";
    RegisterClassA(&wc);
    run.answerer = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(run.answerer, nullptr);
    g_closeRun = &run;
    // the driver step waits for the tool until the release file exists
    SetEnvironmentVariableA("KS_DEVCON_HOLD", run.release.c_str());

    std::vector<int> positions;
    Main().SetStepObserver([&](int position, const std::string&) {
        if (positions.empty() || positions.back() != position) positions.push_back(position);
        if (position == 60) SetEvent(run.atSixty);
    });
    HANDLE driver = CreateThread(nullptr, 0, &DriveCloses, &run, 0, nullptr);
    ASSERT_NE(driver, nullptr);
    // the driver is under way before the install starts threads and processes of its own
    WaitForSingleObject(run.driverRunning, INFINITE);
    PostMessageA(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(480, 75));
    PostMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(480, 75));
    PostMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(480, 75));
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(driver, 0) == WAIT_OBJECT_0 && !Main().IsInstalling(); },
                          apptest::kInstallLimitMs));
    WaitForSingleObject(driver, 60000);
    CloseHandle(driver);
    testsupport::PumpMessages();
    Main().SetStepObserver(nullptr);
    SetEnvironmentVariableA("KS_DEVCON_HOLD", nullptr);
    g_closeRun = nullptr;
    DestroyWindow(run.answerer);
    CloseHandle(run.atSixty);
    CloseHandle(run.driverRunning);
    CloseHandle(run.sentCloseDone);

    EXPECT_EQ(run.boxesLeftOpen, 0) << "a box stayed open after its answer";
    // each road asked once while the tool ran, and was refused
    EXPECT_EQ(run.beforeRelease, (std::vector<std::string>(3, kForceExitQuestion)));
    EXPECT_TRUE(run.sentCloseAnswered) << "the sent close was not answered while the tool ran";
    // then the install went on to its end and its notice, and nothing asked again
    EXPECT_EQ(run.afterRelease, (std::vector<std::string>{"恭喜你!驱动已经安装成功！"}));
    EXPECT_EQ(positions, (std::vector<int>{10, 25, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(built_->Ends(), 0);
    EXPECT_TRUE(IsWindow(Handle()));
    apptest::RemoveInstallValues(tmp.Path());
    SetGlobalConstants();
}
