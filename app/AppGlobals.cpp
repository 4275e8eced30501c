/*
 * Holds the program's constants in one function-local AppGlobals, handed out read-only through
 * Globals. Only SetGlobalConstants writes it and only ReleaseGlobalConstants resets it.
 * SetGlobalConstants fills in fixed values and derives the device tool's path from the install
 * folder and the system's bitness. It then creates the folder when missing and picks the UI font
 * by which face is installed.
 */
#include "app/AppGlobals.h"

#include "gui/foundation/Fonts.h"

#include <windows.h>
#include <shlwapi.h>

namespace app {

namespace {

// Written by SetGlobalConstants and the exit routine only.
AppGlobals& WritableGlobals()
{
    static AppGlobals globals;
    return globals;
}

// The install folder of the program.
constexpr const char* kInstallFolder = "C:\\Windows\\ksasio";

} // namespace

const AppGlobals& Globals()
{
    return WritableGlobals();
}

void ReleaseGlobalConstants()
{
    // Assigning a default-constructed struct empties every string and zeroes the theme colour.
    WritableGlobals() = AppGlobals();
}

bool IsSystem64Bit()
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return false;
    using Fn = UINT(WINAPI*)(LPSTR, UINT);
    // The export is looked up at run time, so a kernel32 without it gives false instead of a load
    // failure.
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetSystemWow64DirectoryA")));
    if (!fn) return false;
    char buf[255];
    // The call returns 0 on a 32-bit system, where no such folder exists.
    return fn(buf, 255) > 0;
}

bool DirectoryExists(const std::string& path)
{
    return PathIsDirectoryA(path.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

std::string ConsoleToolPathFor(const std::string& installFolder, bool system64)
{
    return installFolder + (system64 ? "\\devcon64.dll " : "\\devcon32.dll ");
}

std::string ChooseUiFontName(bool yaheiInstalled)
{
    return yaheiInstalled ? "微软雅黑" : "宋体";
}

void SetGlobalConstants()
{
    SetGlobalConstants(kInstallFolder);
}

void SetGlobalConstants(const std::string& installFolder)
{
    AppGlobals& g = WritableGlobals();
    g.themeColor = 0xA74DDD;
    g.websiteUrl = "https://www.dravonet.example/";
    g.contactNumber = "800012345";
    g.productName = "Dravonet";
    g.companyName = "Ovalith网络科技";
    g.installFolder = installFolder;
    g.consoleToolPath = ConsoleToolPathFor(g.installFolder, IsSystem64Bit());
    // CreateDirectoryA makes only the last folder, so the parent must already exist.
    if (!DirectoryExists(g.installFolder)) CreateDirectoryA(g.installFolder.c_str(), nullptr);
    g.uiFontName = ChooseUiFontName(ks::IsFontInstalled("微软雅黑"));
}

} // namespace app
