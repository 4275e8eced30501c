// Opening web addresses: which road the default opener takes in an elevated process and in a
// plain one, and the plain road through the shell for real.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/controls/UrlOpener.h"
#include "tests/common/TestSupport.h"
#include "util/WideText.h"

using namespace ks;

namespace {

struct RoadRecord {
    bool elevated = false;
    bool desktopTakes = false;
    bool plainTakes = true;
    std::vector<std::string> taken; // "desktop <address>" or "plain <address>", in order
} g_roads;

bool FakeElevated() { return g_roads.elevated; }
// Each fake road logs "<road> <address>" before giving its configured answer, so a test can check
// both which roads were tried and in what order.
bool FakeDesktop(const std::string& address)
{
    g_roads.taken.push_back("desktop " + address);
    return g_roads.desktopTakes;
}
bool FakePlain(const std::string& address)
{
    g_roads.taken.push_back("plain " + address);
    return g_roads.plainTakes;
}

// The default opener with the recording roads, both restored afterwards.
class UrlOpenerTest : public ::testing::Test {
protected:
    // Each setter returns what it replaced, which TearDown installs again. g_roads is reset first
    // so no earlier test's log or answers leak in. With the opener cleared to nullptr,
    // OpenWebAddress runs the default opener over the fake roads.
    void SetUp() override
    {
        g_roads = RoadRecord();
        previousOpener = SetWebAddressOpener(nullptr);
        WebAddressRoads fakes;
        fakes.elevated = &FakeElevated;
        fakes.throughDesktop = &FakeDesktop;
        fakes.plain = &FakePlain;
        previousRoads = SetWebAddressRoads(fakes);
    }
    void TearDown() override
    {
        // Restores the roads and the opener in the reverse order of SetUp.
        SetWebAddressRoads(previousRoads);
        SetWebAddressOpener(previousOpener);
    }

    WebAddressOpener previousOpener = nullptr;
    WebAddressRoads previousRoads;
};

// A URL scheme of the test's own whose "open" command writes the address it is given into a file
// of a temporary folder; removed with the folder. Registered under HKEY_CLASSES_ROOT, which Wine
// maps to the machine's classes (it reads no per-user classes).
class RecordingScheme {
public:
    // The same scheme appears in OnlyWebAddressesReachEitherRoad, where "ks-opener-test:x" must be
    // refused.
    static constexpr char kScheme[] = "ks-opener-test";

    // Any failed step returns early and leaves registered_ false, which the shell test asserts
    // before it opens anything.
    RecordingScheme()
    {
        const std::string root = kScheme;
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, root.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        const char description[] = "URL:ks opener test";
        // sizeof includes the terminating null, as REG_SZ data must.
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(description), sizeof description);
        // The one byte is the terminating null of an empty string. The presence of "URL Protocol"
        // is what marks the key as a URL scheme to the shell.
        RegSetValueExA(key, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        RegCloseKey(key);
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, MAX_PATH);
        // The shell puts the opened address in place of %1. echo then writes it, followed by CRLF,
        // into Output().
        const std::string command = std::string("\"") + system + "\\cmd.exe\" /c echo %1>\"" + Output() + "\"";
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, (root + "\\shell\\open\\command").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            return;
        registered_ = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                     static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    // Deletes the whole subtree, including shell\open\command, whether or not registration
    // finished.
    ~RecordingScheme() { RegDeleteTreeA(HKEY_CLASSES_ROOT, kScheme); }
    RecordingScheme(const RecordingScheme&) = delete;
    RecordingScheme& operator=(const RecordingScheme&) = delete;

    bool Registered() const { return registered_; }
    std::string Output() const { return folder_.File("opened.txt"); }

    // The first line the command wrote, once it is complete; "" when nothing came within the time.
    std::string WaitForOpened(DWORD timeoutMs) const
    {
        // Waking on name, write and size changes in the folder lets the loop re-read the file
        // without polling.
        const HANDLE change = FindFirstChangeNotificationA(folder_.Path().c_str(), FALSE,
                                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                                               FILE_NOTIFY_CHANGE_SIZE);
        const DWORD start = GetTickCount();
        std::string line;
        for (;;) {
            const std::string text = testsupport::FileExists(Output()) ? testsupport::ReadFileBytes(Output()) : std::string();
            // Only a CRLF-terminated line is taken, so a file still being written is never read
            // half-done.
            const std::size_t end = text.find("\r\n");
            if (end != std::string::npos) {
                line = text.substr(0, end);
                break;
            }
            // Unsigned subtraction stays right across a GetTickCount wrap: a start of 0xFFFFFF00
            // and a now of 0x100 give 0x200.
            const DWORD spent = GetTickCount() - start;
            // Without a change handle the loop cannot wait, so it reads once and gives up.
            if (spent >= timeoutMs || change == INVALID_HANDLE_VALUE) break;
            WaitForSingleObject(change, timeoutMs - spent);
            // Re-arms the notification so the next wait blocks until a further change.
            FindNextChangeNotification(change);
        }
        if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Trailing spaces were trimmed just above, so only the echoed address is compared.
        return line;
    }

private:
    testsupport::TempFolder folder_;
    bool registered_ = false;
};

} // namespace

// Elevated: the desktop road is tried first, and the plain road only when it refuses. The result
// is the answer of the last road tried. Not elevated: only the plain road is tried, even when the
// desktop road would accept.
TEST_F(UrlOpenerTest, AnElevatedProcessOpensThroughTheDesktopShellFirst)
{
    const std::string address = "https://example.test/chat?id=1";
    struct Case {
        const char* name;
        bool elevated, desktopTakes, plainTakes;
        std::vector<std::string> taken;
        bool opened;
    } cases[] = {
        {"elevated, the desktop shell takes it", true, true, true, {"desktop " + address}, true},
        {"elevated, no desktop shell answers", true, false, true, {"desktop " + address, "plain " + address}, true},
        {"elevated, neither opens", true, false, false, {"desktop " + address, "plain " + address}, false},
        {"not elevated", false, true, true, {"plain " + address}, true},
        {"not elevated, the shell refuses", false, true, false, {"plain " + address}, false},
    };
    for (const Case& c : cases) {
        g_roads.elevated = c.elevated;
        g_roads.desktopTakes = c.desktopTakes;
        g_roads.plainTakes = c.plainTakes;
        // Each case starts with an empty log, so earlier cases cannot pass for it.
        g_roads.taken.clear();
        EXPECT_EQ(OpenWebAddress(address), c.opened) << c.name;
        EXPECT_EQ(g_roads.taken, c.taken) << c.name;
    }
}

TEST_F(UrlOpenerTest, OnlyWebAddressesReachEitherRoad)
{
    g_roads.elevated = true;
    g_roads.desktopTakes = true;
    // The roads are set to accept, so any address let through would show in the log. An executable
    // name, a file URL, the test's own scheme, an http scheme with nothing after it and "" are all
    // refused before any road is tried.
    for (const char* address : {"calc.exe", "file:///C:/windows/system32/calc.exe", "ks-opener-test:x", "http://", ""}) {
        EXPECT_FALSE(OpenWebAddress(address)) << address;
        EXPECT_TRUE(g_roads.taken.empty()) << address;
    }
}

TEST_F(UrlOpenerTest, InstalledRoadsFallBackToTheSystemsOnes)
{
    WebAddressRoads none;
    // Installing a default-constructed WebAddressRoads returns the fakes from SetUp.
    const WebAddressRoads fakes = SetWebAddressRoads(none);
    EXPECT_EQ(fakes.plain, &FakePlain);
    const WebAddressRoads system = SystemWebAddressRoads();
    // What comes back equals SystemWebAddressRoads() field by field, so the default-constructed
    // roads were replaced by the system's on installation.
    const WebAddressRoads installed = SetWebAddressRoads(fakes);
    EXPECT_EQ(installed.elevated, system.elevated);
    EXPECT_EQ(installed.throughDesktop, system.throughDesktop);
    EXPECT_EQ(installed.plain, system.plain);
}

TEST(UrlOpenerRoads, ThePlainRoadHandsTheAddressToTheShell)
{
    RecordingScheme scheme;
    ASSERT_TRUE(scheme.Registered());
    const std::string address = std::string(RecordingScheme::kScheme) + "://opened/path?q=1";
    ASSERT_TRUE(SystemWebAddressRoads().plain(address));
    EXPECT_EQ(scheme.WaitForOpened(60000), address);
}
