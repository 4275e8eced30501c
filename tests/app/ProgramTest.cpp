#include "app/MainForm.h"
#include "app/ProgramStart.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace app;

namespace {

HWND g_createdWith = nullptr;
void RecordCreated(HWND hwnd) { g_createdWith = hwnd; }

struct FindForm {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindFormOfProcess(HWND hwnd, LPARAM lp)
{
    auto* f = reinterpret_cast<FindForm*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64];
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == f->pid && std::string(cls) == MainForm::kClassName && IsWindowVisible(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TEST(MainForm, LoadsAsPlainWindowAndLoopEndsWithItsDestruction)
{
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
    char caption[32] = "x";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "");

    PostMessageA(hwnd, WM_CLOSE, 0, 0);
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
    HMODULE m = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    auto resource = [m](LPCSTR name, LPCSTR type) {
        HRSRC r = FindResourceA(m, name, type);
        if (!r) return std::string();
        HGLOBAL g = LoadResource(m, r);
        return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(m, r));
    };
    const std::string manifest = resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    EXPECT_NE(manifest.find("requireAdministrator"), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_FALSE(resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16)).empty());  // version
    EXPECT_FALSE(resource("DEFAULT_ICON", MAKEINTRESOURCEA(14)).empty());       // icon group
    const std::string archive = resource(MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10));
    EXPECT_EQ(archive.substr(0, 4), std::string("PK\x03\x04", 4));
    FreeLibrary(m);
}
