/*
 * Exercises the main window class in process and the built program as a child process. The child
 * is started from the path in KS_APP_EXE. Its main window is found by enumerating top-level
 * windows for its process id and its class name or title, and input reaches it as mouse messages
 * posted at client coordinates. RunningProgram owns the child's handles and, if the process still
 * runs when it goes out of scope, ends it with code 98, so a failed assertion does not leave the
 * program behind. Other tests read the executable's resources as a data file and check the log,
 * files and registry value an install leaves.
 */
#include "app/MainForm.h"
#include "app/ProgramStart.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace app;

namespace {

// Set by the form's created callback; the test that reads it resets it first.
HWND g_createdWith = nullptr;
void RecordCreated(HWND hwnd) { g_createdWith = hwnd; }

// Search state for FindFormOfProcess: the process id to match and the window found, null until one
// is.
struct FindForm {
    DWORD pid;
    HWND found;
};

// Declared ahead because RunningProgram::Start calls it before its definition below.
BOOL CALLBACK FindFormOfProcess(HWND hwnd, LPARAM lp);

// A visible top-level window of the process with that title; null when none.
struct TitleSearch {
    DWORD pid;
    std::string title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<TitleSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // Titles longer than 63 characters are cut to fit the buffer, so they can never equal a
    // searched title of that length.
    char text[64] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (owner == s->pid && IsWindowVisible(hwnd) && s->title == text) {
        s->found = hwnd;
        // Returning FALSE stops EnumWindows at the first match.
        return FALSE;
    }
    return TRUE;
}

HWND FindTitled(DWORD pid, const std::string& title)
{
    TitleSearch search{pid, title, nullptr};
    EnumWindows(&MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The started program with its main window (waited for up to a minute).
struct RunningProgram {
    PROCESS_INFORMATION pi{};
    HWND form = nullptr;

    bool Start()
    {
        // An unset or oversized variable gives an empty path, and Start fails without starting
        // anything.
        const std::string exe = testsupport::WindowsPathFromEnv("KS_APP_EXE");
        if (exe.empty()) return false;
        // The command line repeats the path in quotes as argument zero, so a path with spaces
        // stays one argument.
        std::string line = "\"" + exe + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        // Waits up to 60 s for the child to become idle for input before polling for its window.
        WaitForInputIdle(pi.hProcess, 60000);
        FindForm f{pi.dwProcessId, nullptr};
        // 600 rounds of 100 ms give the main window about a minute to appear.
        for (int i = 0; i < 600 && !f.found; ++i) {
            EnumWindows(FindFormOfProcess, reinterpret_cast<LPARAM>(&f));
            if (!f.found) Sleep(100);
        }
        form = f.found;
        return form != nullptr;
    }
    // Posts a move, a press and a release at client point (x, y) without waiting for them to be
    // handled; only the press carries MK_LBUTTON, as a held button would.
    void Click(HWND window, int x, int y) const
    {
        PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The exit code once the process has ended (within a minute), else 99.
    DWORD ExitCode() const
    {
        // A child still running after 60 s, or a failed wait, also answers 99.
        if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) return 99;
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
    ~RunningProgram()
    {
        if (!pi.hProcess) return;
        // A zero-timeout wait only checks whether the child still runs; a survivor is ended with
        // 98 so it cannot outlive the test.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 98);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
};

BOOL CALLBACK FindFormOfProcess(HWND hwnd, LPARAM lp)
{
    auto* f = reinterpret_cast<FindForm*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64];
    GetClassNameA(hwnd, cls, sizeof cls);
    // Matches process, the form's class name and visibility, so other windows of the same process
    // are skipped.
    if (pid == f->pid && std::string(cls) == MainForm::kClassName && IsWindowVisible(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TEST(MainForm, LoadsAsPlainWindowAndLoopEndsWithItsDestruction)
{
    // Reset so the check below passes only if this construction called the callback.
    g_createdWith = nullptr;
    MainForm form(&RecordCreated);
    ASSERT_TRUE(form.Load());
    HWND hwnd = form.Handle();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(g_createdWith, hwnd);  // the "created" event ran during creation
    EXPECT_TRUE(IsWindowVisible(hwnd));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    // Prefilled with x so the empty-caption check needs GetWindowTextA to have written an empty
    // string.
    char caption[32] = "x";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "");

    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the form, and the loop must then end with 0; afterwards the handle is
    // invalid and Handle() answers null.
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(form.Handle(), nullptr);
}

TEST(Program, ShowsItsWindowAndExitsWithZero)
{
    const std::string exe = testsupport::WindowsPathFromEnv("KS_APP_EXE");
    ASSERT_FALSE(exe.empty());
    std::string line = "\"" + exe + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // Same window search as RunningProgram::Start, but with no WaitForInputIdle and with the
    // handles closed by hand at the end.
    FindForm f{pi.dwProcessId, nullptr};
    for (int i = 0; i < 600 && !f.found; ++i) {
        EnumWindows(FindFormOfProcess, reinterpret_cast<LPARAM>(&f));
        if (!f.found) Sleep(100);
    }
    ASSERT_NE(f.found, nullptr) << "the program showed no window";
    RECT r;
    GetWindowRect(f.found, &r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    PostMessageA(f.found, WM_CLOSE, 0, 0);
    // The child must end within 60 s of the close request; code keeps 99 if GetExitCodeProcess
    // fails.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(ProgramStart, StartsSystemProgramsByFullPath)
{
    EXPECT_TRUE(StartSystemProgram("cmd.exe", "/c exit 0", SW_HIDE));
    EXPECT_FALSE(StartSystemProgram("no-such-program-here", ""));
}

TEST(Program, CarriesManifestVersionIconAndArchive)
{
    const std::string exe = testsupport::WindowsPathFromEnv("KS_APP_EXE");
    ASSERT_FALSE(exe.empty());
    // Loaded as a data file so its resources can be read without running the executable's code.
    HMODULE m = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    auto resource = [m](LPCSTR name, LPCSTR type) {
        HRSRC r = FindResourceA(m, name, type);
        // A missing resource gives an empty string, which the checks below treat as absent.
        if (!r) return std::string();
        HGLOBAL g = LoadResource(m, r);
        return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(m, r));
    };
    // Resource types are given by number: 24 is RT_MANIFEST, 16 RT_VERSION, 14 RT_GROUP_ICON and
    // 10 RT_RCDATA.
    const std::string manifest = resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    EXPECT_NE(manifest.find("requireAdministrator"), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_FALSE(resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16)).empty());  // version
    EXPECT_FALSE(resource("DEFAULT_ICON", MAKEINTRESOURCEA(14)).empty());       // icon group
    const std::string archive = resource(MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10));
    // The archive must begin with the four-byte ZIP local file header signature; substr also copes
    // with a shorter or empty resource.
    EXPECT_EQ(archive.substr(0, 4), std::string("PK\x03\x04", 4));
    FreeLibrary(m);
}

TEST(Program, CloseButtonOfTheTitleBarEndsWithZero)
{
    RunningProgram program;
    ASSERT_TRUE(program.Start()) << "the program showed no window";
    char caption[32] = "";
    GetWindowTextA(program.form, caption, sizeof caption);
    EXPECT_STREQ(caption, "Dravonet");
    // the third button of the bar at (510, 2): 30 + 29 pixels in
    program.Click(program.form, 510 + 59 + 14, 2 + 15);
    EXPECT_EQ(program.ExitCode(), 0u);
}

TEST(Program, InstallButtonInstallsTheCarriedPackage)
{
    // Removed first so the file checks below see only what this run's install left.
    const std::string folder = "C:\\Windows\\ksasio";
    testsupport::RemoveTree(folder);
    testsupport::TempFolder tmp;
    const std::string log = tmp.File("commands.log");
    // Set before Start so the child inherits it through CreateProcessA's null environment
    // argument, then cleared so later children do not.
    SetEnvironmentVariableA("KS_DEVCON_LOG", log.c_str());
    RunningProgram program;
    const bool started = program.Start();
    SetEnvironmentVariableA("KS_DEVCON_LOG", nullptr);
    ASSERT_TRUE(started) << "the program showed no window";

    // Client point (480, 75) of the form; the install then runs until a window with the title
    // below appears.
    program.Click(program.form, 480, 75);
    HWND notice = nullptr;
    // 1200 rounds of 100 ms give the notice up to two minutes.
    for (int i = 0; i < 1200 && !notice; ++i) {
        notice = FindTitled(program.pi.dwProcessId, "提示");
        if (!notice) Sleep(100);
    }
    ASSERT_NE(notice, nullptr) << "no notice after the install";
    const std::string logText = testsupport::ReadFileBytes(log);
    // rfind from position 0 can only match at 0, so this checks that the log starts with these
    // five commands in this order.
    EXPECT_EQ(logText.rfind("remove *ASIOVADPRO\r\ndisable HDAUDIO\\FUNC_01\r\nasiolink DllRegisterServer\r\n"
                            "install C:\\Windows\\ksasio/x64/asiovadpro.inf *ASIOVADPRO\r\nrescan\r\n", 0), 0u)
        << logText;
    for (const char* kept : {"asiolink.dll", "voriduderava.exe", "devcon64.dll", "devcon32.dll"})
        EXPECT_TRUE(testsupport::FileExists(folder + "\\" + kept)) << kept;
    for (const char* gone : {"x32", "x64", "ksasio.zip"})
        EXPECT_FALSE(testsupport::FileExists(folder + "\\" + gone)) << gone;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\DEradAdazu\\RiziViduVoz", 0, KEY_READ, &key), ERROR_SUCCESS);
    char data[16] = "";
    DWORD size = sizeof data, type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "StartMinimized", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // REG_SZ data holds its terminating null, so size counts four bytes: YES and a zero.
    EXPECT_EQ(std::string(data, size), std::string("YES\0", 4));
    RegCloseKey(key);

    PostMessageA(notice, WM_CLOSE, 0, 0);
    // Waits up to a minute for the notice to go before clicking the form's close point.
    for (int i = 0; i < 600 && IsWindow(notice); ++i) Sleep(100);
    program.Click(program.form, 510 + 59 + 14, 2 + 15);
    EXPECT_EQ(program.ExitCode(), 0u);
    // Deletes the whole key tree the install wrote so a later run starts without it.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\DEradAdazu");
}
