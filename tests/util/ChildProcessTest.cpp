// Tests that need a second process: the install's registry writes read back with the system's own
// "reg query", and EndProcess ending the calling process.
//
// The child processes are started by a global environment, before the first test runs: 32-bit
// Wine runs under a user-mode emulator on the test machines, and there starting a process after
// a thread of the program has come and gone can crash the program. The tests then check what
// the environment saw.
#include "util/ProcessControl.h"
#include "util/RegistryKey.h"
#include "util/RegistryPath.h"
#include "util/SystemPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kToolKey = "Software\\DEradAdazu\\RiziViduVoz";
constexpr const char* kLayersKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers\\";
constexpr const char* kToolPath = "C:\\Windows\\ksasio\\voriduderava.exe";

bool KeyExists(const std::string& sub)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool ValueExists(const std::string& sub, const std::string& name)
{
    return RegGetValueA(HKEY_CURRENT_USER, sub.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

// Starts a program and returns what it printed (stdout and stderr); exitCode receives its exit code.
std::string RunProgram(const std::string& application, const std::string& arguments, DWORD& exitCode)
{
    exitCode = static_cast<DWORD>(-1);
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return "";
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    std::string line = "\"" + application + "\" " + arguments;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessA(application.c_str(), buffer.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &exitCode);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(readEnd);
    return output;
}

// "name    TYPE    data" lines of a "reg query" listing, by name.
struct Listed { std::string type, data; };
bool FindListed(const std::string& listing, const std::string& name, Listed& found)
{
    std::istringstream in(listing);
    std::string line;
    const std::string head = "    " + name + "    ";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(head, 0) != 0) continue;
        const std::string rest = line.substr(head.size());
        const size_t gap = rest.find("    ");
        found.type = rest.substr(0, gap);
        found.data = gap == std::string::npos ? "" : rest.substr(gap + 4);
        return true;
    }
    return false;
}

bool Selected(const char* suite, const char* test)
{
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const auto* s = unit->GetTestSuite(i);
        if (std::strcmp(s->name(), suite) != 0) continue;
        for (int j = 0; j < s->total_test_count(); ++j)
            if (std::strcmp(s->GetTestInfo(j)->name(), test) == 0) return s->GetTestInfo(j)->should_run();
    }
    return false;
}

// What the install leaves in the registry, as seen right after the writes.
struct InstallRun {
    bool ran = false;
    bool markWritten = false;
    std::vector<LONG> settingStatus;
    struct Stored { std::string name; DWORD type = 0; std::string bytes; LONG status = -1; };
    std::vector<Stored> stored;
    std::string listing;
};

struct SelfEndRun {
    bool ran = false;
    DWORD exitCode = 0;
    std::string output;
};

InstallRun g_install;
SelfEndRun g_selfEnd;

// The install's writes, made as the install makes them, read back and removed again (with the
// keys that did not exist before).
void RunInstallWrites()
{
    const std::vector<std::string> keys = {
        "Software\\DEradAdazu",
        kToolKey,
        "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags",
        "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers",
    };
    std::vector<bool> existed;
    for (const auto& key : keys) existed.push_back(KeyExists(key));
    const bool markExisted = ValueExists(kLayersKey, kToolPath);

    g_install.ran = true;
    {
        // the run-as-administrator mark: root number 3, the ten bytes of the text, REG_SZ given
        ks::RegistryPath path;
        const std::string mark = "RUNASADMIN";
        g_install.markWritten =
            path.RegistryPathWriteValue(3, kLayersKey, kToolPath, Bytes(mark.begin(), mark.end()), REG_SZ);

        // the routing tool's three settings, each with the create flag
        ks::RegistryKey key;
        const struct { const char* name; const char* data; } settings[] = {
            {"Global|dismissupdate", "1"}, {"Global|startminimized", "1"}, {"StartMinimized", "YES"}};
        for (const auto& s : settings) {
            Bytes data(s.data, s.data + std::strlen(s.data));
            g_install.settingStatus.push_back(
                key.RegistryKeySetValue(HKEY_CURRENT_USER, kToolKey, s.name, data, REG_SZ, true));
        }
    } // both objects released, the key closed

    const struct { const char* key; const char* name; } values[] = {
        {kToolKey, "Global|dismissupdate"}, {kToolKey, "Global|startminimized"}, {kToolKey, "StartMinimized"},
        {kLayersKey, kToolPath}};
    for (const auto& v : values) {
        HKEY key = nullptr;
        InstallRun::Stored s;
        s.name = v.name;
        s.status = RegOpenKeyExA(HKEY_CURRENT_USER, v.key, 0, KEY_READ, &key);
        if (s.status == ERROR_SUCCESS) {
            char raw[64];
            DWORD size = sizeof raw;
            s.status = RegQueryValueExA(key, v.name, nullptr, &s.type, reinterpret_cast<BYTE*>(raw), &size);
            if (s.status == ERROR_SUCCESS) s.bytes.assign(raw, size);
            RegCloseKey(key);
        }
        g_install.stored.push_back(s);
    }

    DWORD exitCode = 0;
    g_install.listing = RunProgram(ks::SystemProgramPath("reg.exe"),
                                   std::string("query \"HKCU\\") + kToolKey + "\"", exitCode);

    for (const char* name : {"Global|dismissupdate", "Global|startminimized", "StartMinimized"})
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kToolKey, name);
    if (!markExisted) RegDeleteKeyValueA(HKEY_CURRENT_USER, kLayersKey, kToolPath);
    for (size_t i = keys.size(); i-- > 0;)
        if (!existed[i]) RegDeleteKeyA(HKEY_CURRENT_USER, keys[i].c_str());
}

// This test program once more, running only the test that ends its own process.
void RunSelfEnd()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    g_selfEnd.ran = true;
    g_selfEnd.output = RunProgram(
        exe, "--gtest_also_run_disabled_tests --gtest_filter=ProcessControl.DISABLED_EndsItsOwnProcess",
        g_selfEnd.exitCode);
}

class ChildProcessRuns : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (Selected("InstallRegistryWrites", "ReadBackBySystemTool")) RunInstallWrites();
        if (Selected("ProcessControl", "EndProcessEndsTheCallingProcessAtOnce")) RunSelfEnd();
    }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ChildProcessRuns);

} // namespace

TEST(InstallRegistryWrites, ReadBackBySystemTool)
{
    ASSERT_TRUE(g_install.ran);
    EXPECT_TRUE(g_install.markWritten);
    EXPECT_EQ(g_install.settingStatus, (std::vector<LONG>{0, 0, 0}));

    // the settings with their terminating zero, the mark as given (ten bytes)
    const std::string expectedBytes[] = {std::string("1", 2), std::string("1", 2), std::string("YES", 4),
                                         "RUNASADMIN"};
    ASSERT_EQ(g_install.stored.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& s = g_install.stored[i];
        EXPECT_EQ(s.status, ERROR_SUCCESS) << s.name;
        EXPECT_EQ(s.type, static_cast<DWORD>(REG_SZ)) << s.name;
        if (i < 3) {
            EXPECT_EQ(s.bytes, expectedBytes[i]) << s.name;
        } else {
            // a text stored without its terminating zero may come back with one added
            EXPECT_TRUE(s.bytes == expectedBytes[i] || s.bytes == expectedBytes[i] + '\0') << s.bytes;
        }
    }

    // the system's own tool lists the routing tool's settings
    const struct { const char* name; const char* data; } expected[] = {
        {"Global|dismissupdate", "1"},
        {"Global|startminimized", "1"},
        {"StartMinimized", "YES"},
    };
    for (const auto& e : expected) {
        Listed found;
        ASSERT_TRUE(FindListed(g_install.listing, e.name, found)) << e.name << "\n" << g_install.listing;
        EXPECT_EQ(found.type, "REG_SZ") << e.name;
        EXPECT_EQ(found.data, e.data) << e.name;
    }
    // and the writes are gone again
    EXPECT_FALSE(ValueExists(kToolKey, "StartMinimized"));
}

// Run only in the child process started above: ends its own process without returning.
TEST(ProcessControl, DISABLED_EndsItsOwnProcess)
{
    ks::EndProcess();
    ADD_FAILURE() << "EndProcess returned";
}

TEST(ProcessControl, EndProcessEndsTheCallingProcessAtOnce)
{
    ASSERT_TRUE(g_selfEnd.ran);
    // the test had started, and the process ended with exit code 0 before it could fail
    // (a failed test exits with 1)
    EXPECT_NE(g_selfEnd.output.find("[ RUN      ] ProcessControl.DISABLED_EndsItsOwnProcess"), std::string::npos)
        << g_selfEnd.output;
    EXPECT_EQ(g_selfEnd.output.find("EndProcess returned"), std::string::npos) << g_selfEnd.output;
    EXPECT_EQ(g_selfEnd.exitCode, 0u);
}
