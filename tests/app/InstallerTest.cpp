#include "app/AppGlobals.h"
#include "app/Installer.h"
#include "app/Theme.h"
#include "tests/app/AppWindowSupport.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace app;

namespace {

// Records what the install shows, in order.
class RecordingView : public InstallView {
public:
    std::vector<int> positions;
    std::vector<std::string> statuses, headings, notices, events;
    bool installing = false;
    int refreshes = 0;
    int devices = 3;

    bool IsInstalling() const override { return installing; }
    void SetInstalling(bool on) override
    {
        installing = on;
        events.push_back(on ? "busy" : "idle");
    }
    void ShowProgress(int position) override { positions.push_back(position); }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowHeading(const std::string& text) override { headings.push_back(text); }
    void RefreshDevices() override
    {
        ++refreshes;
        events.push_back("refresh");
    }
    int DeviceCount() const override { return devices; }
    void ShowNotice(const std::string& text) override
    {
        notices.push_back(text);
        events.push_back(installing ? "notice while busy" : "notice");
    }
};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGlobalConstants();
        AppGlobals& g = Globals();
        g.installFolder = tmp.Path();
        g.consoleToolPath = ConsoleToolPathFor(g.installFolder, IsSystem64Bit());
        log = tmp.File("commands.log");
        SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
        apptest::RemoveInstallValues(tmp.Path());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
        SetEnvironmentVariableA("KS_DEVCON_FAIL", nullptr);
        apptest::RemoveInstallValues(tmp.Path());
    }
    bool Has(const std::string& name) const { return testsupport::FileExists(tmp.File(name)); }

    testsupport::TempFolder tmp;
    std::string log;
};

} // namespace

TEST_F(InstallTest, AFailingStepStopsCleansUpAndSaysWhy)
{
    // the driver install fails: nothing after it happens (no registry values, no refresh)
    struct Case { const char* failing; const char* step; bool installCommandRan; } cases[] = {
        {"install", "安装虚拟声卡驱动", true},
    };
    for (const auto& c : cases) {
        DeleteFileA(log.c_str());
        SetEnvironmentVariableA("KS_DEVCON_FAIL", c.failing);
        RecordingView view;
        const InstallResult result = RunInstall(view);
        EXPECT_FALSE(result.ok) << c.failing;
        EXPECT_EQ(result.failedStep, c.step);
        EXPECT_NE(result.reason.find("退出代码 2"), std::string::npos) << result.reason;
        EXPECT_NE(result.reason.find("stand-in told to fail"), std::string::npos) << result.reason;
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_NE(view.notices[0].find(c.step), std::string::npos) << view.notices[0];
        EXPECT_EQ(view.notices[0].find("恭喜"), std::string::npos);
        EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle", "notice"}));
        EXPECT_EQ(view.statuses.back(), CreditLine());
        EXPECT_EQ(view.headings.back(), Globals().productName);
        EXPECT_EQ(view.refreshes, 0);
        for (const char* gone : {"x32", "x64", "ksasio.zip"}) EXPECT_FALSE(Has(gone)) << gone;
        EXPECT_TRUE(Has("devcon64.dll"));
        EXPECT_EQ(testsupport::ReadFileBytes(log).find("install ") != std::string::npos, c.installCommandRan);
        EXPECT_FALSE(apptest::ReadUserValue(kRoutingToolKey, "StartMinimized").found);
    }
}

TEST_F(InstallTest, AnUnwritableInstallFolderFailsTheFirstStep)
{
    Globals().installFolder = tmp.File("missing\\deeper");
    RecordingView view;
    const InstallResult result = RunInstall(view);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, "创建安装目录");
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle", "notice"}));
    EXPECT_FALSE(testsupport::FileExists(log));  // no tool ran
}

TEST_F(InstallTest, NothingRunsWhileAnInstallRuns)
{
    RecordingView view;
    view.installing = true;
    EXPECT_FALSE(RunInstall(view).ok);
    EXPECT_TRUE(view.positions.empty());
    EXPECT_TRUE(view.notices.empty());
    EXPECT_FALSE(Has("ksasio.zip"));
}
