#include "app/AppGlobals.h"
#include "app/ArchiveUnpack.h"
#include "app/InstallLock.h"
#include "app/Installer.h"
#include "app/SystemError.h"
#include "app/Theme.h"
#include "tests/app/AppWindowSupport.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace app;

namespace {

// Records what the install shows, in order.
class RecordingView : public InstallView {
public:
    std::vector<int> positions;
    std::vector<std::string> statuses, headings, notices, events;
    std::vector<std::string> statusAtNotice;  // the status line as each notice shows
    bool installing = false;
    int refreshes = 0;
    int devices = 3;
    std::function<void(int)> onProgress;  // called as each position is shown

    bool IsInstalling() const override { return installing; }
    void SetInstalling(bool on) override
    {
        installing = on;
        events.push_back(on ? "busy" : "idle");
    }
    void ShowInstalling(bool) override {}
    void ShowProgress(int position) override
    {
        positions.push_back(position);
        if (onProgress) onProgress(position);
    }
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
        statusAtNotice.push_back(statuses.empty() ? std::string() : statuses.back());
        events.push_back(installing ? "notice while busy" : "notice");
    }
};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGlobalConstants(tmp.Path());
        log = tmp.File("commands.log");
        SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
        apptest::RemoveInstallValues(tmp.Path());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
        SetEnvironmentVariableA("KS_DEVCON_FAIL", nullptr);
        SetEnvironmentVariableA("KS_DEVCON_HOLD", nullptr);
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

TEST_F(InstallTest, RoutingToolSettingsAreWrittenAfterTheCleanUp)
{
    // What the registry and the install folder hold as 70 and 80 are shown: the
    // run-as-administrator mark (64-bit systems) is there before the clean-up at 70, the routing
    // tool's three settings only after it, before 80.
    const char* const settings[] = {"Global|dismissupdate", "Global|startminimized", "StartMinimized"};
    auto settingsFound = [&] {
        int found = 0;
        for (const char* name : settings) found += apptest::ReadUserValue(kRoutingToolKey, name).found ? 1 : 0;
        return found;
    };
    const std::string markName = tmp.Path() + "\\voriduderava.exe";
    struct Seen { int settings; bool mark, archive, x64; };
    std::map<int, Seen> seen;
    RecordingView view;
    view.onProgress = [&](int position) {
        seen[position] = {settingsFound(), apptest::ReadUserValue(kCompatibilityLayersKey, markName).found,
                          Has("ksasio.zip"), Has("x64")};
    };
    const InstallResult result = RunInstall(view);
    ASSERT_TRUE(result.ok) << result.failedStep << ": " << result.reason;
    ASSERT_EQ(seen.count(70), 1u);
    ASSERT_EQ(seen.count(80), 1u);
    const bool system64 = IsSystem64Bit();
    EXPECT_EQ(seen[70].settings, 0);
    EXPECT_EQ(seen[70].mark, system64);
    EXPECT_TRUE(seen[70].archive);
    EXPECT_TRUE(seen[70].x64);
    EXPECT_EQ(seen[80].settings, 3);
    EXPECT_FALSE(seen[80].archive);
    EXPECT_FALSE(seen[80].x64);
}

TEST_F(InstallTest, TheWindowIsAtRestBeforeTheSuccessNotice)
{
    RecordingView view;
    const InstallResult result = RunInstall(view);
    ASSERT_TRUE(result.ok) << result.failedStep << ": " << result.reason;
    ASSERT_EQ(view.notices, (std::vector<std::string>{"恭喜你!驱动已经安装成功！"}));
    // the device count, then the credit line back, and only then the notice
    EXPECT_EQ(view.statusAtNotice, (std::vector<std::string>{CreditLine()}));
    ASSERT_GE(view.statuses.size(), 2u);
    EXPECT_EQ(view.statuses[view.statuses.size() - 2], "从新刷新设备管理器设备数，共发现3个设备");
    EXPECT_EQ(view.statuses.back(), CreditLine());
    EXPECT_EQ(view.headings.back(), Globals().productName);
    EXPECT_EQ(view.positions.back(), 100);
}

TEST_F(InstallTest, AnUnwritableInstallFolderFailsTheFirstStep)
{
    SetGlobalConstants(tmp.File("missing\\deeper"));
    RecordingView view;
    const InstallResult result = RunInstall(view);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, "创建安装目录");
    // the system's error by its number and its text
    EXPECT_NE(result.reason.find("错误 3："), std::string::npos) << result.reason;
    EXPECT_GT(result.reason.size(), result.reason.find("错误 3：") + std::string("错误 3：").size()) << result.reason;
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_NE(view.notices[0].find(result.reason), std::string::npos) << view.notices[0];
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle", "notice"}));
    EXPECT_FALSE(testsupport::FileExists(log));  // no tool ran
}

TEST_F(InstallTest, NothingRunsWhileAnInstallRuns)
{
    RecordingView view;
    view.installing = true;
    EXPECT_FALSE(RunInstall(view).ok);
    EXPECT_TRUE(view.positions.empty());
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(view.notices, (std::vector<std::string>{kInstallRunningText}));
    EXPECT_FALSE(Has("ksasio.zip"));
}

TEST_F(InstallTest, TheThreadHoldingTheLockCannotTakeItAgain)
{
    // The mutex alone would be taken again by the thread that owns it: an install met inside a
    // running one (its handlers run while it waits) must find the lock held.
    {
        InstallLock running;
        ASSERT_TRUE(running.Held());
        InstallLock again;
        EXPECT_FALSE(again.Held());
        RecordingView view;
        EXPECT_FALSE(RunInstall(view).ok);
        EXPECT_EQ(view.notices, (std::vector<std::string>{kInstallRunningText}));
        EXPECT_TRUE(view.positions.empty());
        EXPECT_FALSE(testsupport::FileExists(log));
        EXPECT_TRUE(running.Held());
    }
    InstallLock after;
    EXPECT_TRUE(after.Held());
}

namespace {

// Takes the install lock the way another instance's install does and keeps it until told; with
// abandon set the thread ends holding it, as an instance that was ended in its install would.
struct LockHolder {
    HANDLE taken = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;
    bool abandon = false;

    explicit LockHolder(bool abandonIt) : abandon(abandonIt)
    {
        thread = CreateThread(nullptr, 0, &LockHolder::Run, this, 0, nullptr);
        WaitForSingleObject(taken, 60000);
    }
    ~LockHolder()
    {
        Release();
        CloseHandle(taken);
        CloseHandle(release);
    }
    // Lets the thread give the lock back (or abandon it) and end.
    void Release()
    {
        if (!thread) return;
        SetEvent(release);
        WaitForSingleObject(thread, 60000);
        CloseHandle(thread);
        thread = nullptr;
    }
    static DWORD WINAPI Run(void* self)
    {
        auto* holder = static_cast<LockHolder*>(self);
        HANDLE mutex = CreateMutexA(nullptr, TRUE, kInstallMutexName);
        SetEvent(holder->taken);
        WaitForSingleObject(holder->release, INFINITE);
        if (!holder->abandon) ReleaseMutex(mutex);
        CloseHandle(mutex);
        return 0;
    }
};

} // namespace

TEST_F(InstallTest, AnotherInstancesInstallIsLeftAloneWhileItRuns)
{
    // The other instance is in the middle of its install: its files are unpacked in the folder
    // and it holds the lock.
    ASSERT_TRUE(UnpackCarriedArchive(tmp.Path()).ok);
    LockHolder other(false);
    {
        InstallLock lock;
        EXPECT_FALSE(lock.Held());
    }
    RecordingView view;
    const InstallResult refused = RunInstall(view);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(view.notices, (std::vector<std::string>{kInstallRunningText}));
    EXPECT_TRUE(view.positions.empty());
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(view.events, (std::vector<std::string>{"notice"}));  // no busy or idle state
    // the other install's files are where it left them, and no tool ran
    for (const char* kept : {"ksasio.zip", "x64\\asiovadpro.inf", "x32\\asiovadpro.inf", "devcon64.dll"})
        EXPECT_TRUE(Has(kept)) << kept;
    EXPECT_FALSE(testsupport::FileExists(log));

    // Once it has ended the lock is free again, also when it ended without giving it back.
    other.Release();
    for (bool abandon : {false, true}) {
        LockHolder ended(abandon);
        ended.Release();
        InstallLock lock;
        EXPECT_TRUE(lock.Held()) << abandon;
    }
    const InstallResult next = RunInstall(view);
    EXPECT_TRUE(next.ok) << next.failedStep << ": " << next.reason;
    EXPECT_EQ(view.notices.back(), "恭喜你!驱动已经安装成功！");
}

TEST(SystemError, NumberAndTheSystemsText)
{
    for (DWORD code : {DWORD{ERROR_ALREADY_EXISTS}, DWORD{ERROR_PATH_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}}) {
        const std::string text = SystemErrorText(code);
        const std::string head = "错误 " + std::to_string(code) + "：";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_GT(text.size(), head.size() + 4) << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;  // one line, nothing trailing
    }
    // a number the system has no text for stands alone
    EXPECT_EQ(SystemErrorText(0x20001234), "错误 536875572");
}
