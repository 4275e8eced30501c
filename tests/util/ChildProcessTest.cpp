// The registry writes of the install, made as the install makes them and read back with the
// system's own "reg query".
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

// Runs a program of the system folder and returns what it printed.
std::string RunSystemProgram(const std::string& program, const std::string& arguments)
{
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
    const std::string application = ks::SystemProgramPath(program);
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
        WaitForSingleObject(pi.hProcess, 30000);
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
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string head = "    " + name + "    ";
        if (line.rfind(head, 0) != 0) continue;
        const std::string rest = line.substr(head.size());
        const size_t gap = rest.find("    ");
        found.type = rest.substr(0, gap);
        found.data = gap == std::string::npos ? "" : rest.substr(gap + 4);
        return true;
    }
    return false;
}

class InstallRegistryWrites : public ::testing::Test {
protected:
    // Keys that this test may create, deepest last; the ones that were missing are removed again.
    const std::vector<std::string> keys_ = {
        "Software\\DEradAdazu",
        kToolKey,
        "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags",
        "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers",
    };
    std::vector<bool> existed_;
    bool layerValueExisted_ = false;

    void SetUp() override
    {
        for (const auto& key : keys_) existed_.push_back(KeyExists(key));
        layerValueExisted_ = ValueExists(kLayersKey, kToolPath);
    }
    void TearDown() override
    {
        for (const char* name : {"Global|dismissupdate", "Global|startminimized", "StartMinimized"})
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kToolKey, name);
        if (!layerValueExisted_) RegDeleteKeyValueA(HKEY_CURRENT_USER, kLayersKey, kToolPath);
        for (size_t i = keys_.size(); i-- > 0;)
            if (!existed_[i]) RegDeleteKeyA(HKEY_CURRENT_USER, keys_[i].c_str());
    }
};

} // namespace

TEST_F(InstallRegistryWrites, ValuesReadBackBySystemTool)
{
    {
        // the run-as-administrator mark: root number 3, the ten bytes of the text, REG_SZ given
        ks::RegistryPath path;
        const std::string mark = "RUNASADMIN";
        ASSERT_TRUE(path.RegistryPathWriteValue(3, kLayersKey, kToolPath, Bytes(mark.begin(), mark.end()), REG_SZ));

        // the routing tool's three settings, each with the create flag
        ks::RegistryKey key;
        const struct { const char* name; const char* data; } settings[] = {
            {"Global|dismissupdate", "1"}, {"Global|startminimized", "1"}, {"StartMinimized", "YES"}};
        for (const auto& s : settings) {
            Bytes data(s.data, s.data + strlen(s.data));
            ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, kToolKey, s.name, data, REG_SZ, true), 0) << s.name;
        }
    } // both objects released, the key closed

    // stored bytes: the settings with their terminating zero, the mark as given
    struct Stored { const char* key; const char* name; std::string bytes; };
    const Stored stored[] = {
        {kToolKey, "Global|dismissupdate", std::string("1", 2)},
        {kToolKey, "Global|startminimized", std::string("1", 2)},
        {kToolKey, "StartMinimized", std::string("YES", 4)},
        {kLayersKey, kToolPath, "RUNASADMIN"},
    };
    for (const auto& s : stored) {
        char raw[64];
        DWORD size = sizeof raw, type = 0;
        ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, s.key, s.name, RRF_RT_ANY | RRF_NOEXPAND, &type, raw, &size),
                  ERROR_SUCCESS) << s.name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << s.name;
        // RegGetValue adds a missing terminating zero to what it hands back
        EXPECT_EQ(std::string(raw, size).substr(0, s.bytes.size()), s.bytes) << s.name;
    }

    // the system's own tool lists the routing tool's settings
    const std::string listing = RunSystemProgram("reg.exe", std::string("query \"HKCU\\") + kToolKey + "\"");
    const struct { const char* name; const char* data; } expected[] = {
        {"Global|dismissupdate", "1"},
        {"Global|startminimized", "1"},
        {"StartMinimized", "YES"},
    };
    for (const auto& e : expected) {
        Listed found;
        ASSERT_TRUE(FindListed(listing, e.name, found)) << e.name << "\n" << listing;
        EXPECT_EQ(found.type, "REG_SZ") << e.name;
        EXPECT_EQ(found.data, e.data) << e.name;
    }
}
