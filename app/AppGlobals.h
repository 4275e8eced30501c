// The application's settings: constants set once at start-up, alive until exit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct AppGlobals {
    std::uint32_t themeColor = 0;        // 0x00BBGGRR
    std::string productName;
    std::string companyName;
    std::string contactNumber;
    std::string websiteUrl;
    std::string installFolder;
    std::string consoleToolPath;         // ends in one blank, so a command word can follow
    std::string uiFontName;
    std::vector<std::uint8_t> tintedIconBytes;
    std::string selectedHardwareId;
};

// The program's one set of globals.
AppGlobals& Globals();

// Sets the constants and creates the install folder when it is missing.
void SetGlobalConstants();

// True on a 64-bit Windows (kernel32 exports GetSystemWow64DirectoryA and it names a folder).
bool IsSystem64Bit();

// True only when PathIsDirectoryA gives exactly FILE_ATTRIBUTE_DIRECTORY.
bool DirectoryExists(const std::string& path);

// The device-setup tool's command prefix for an install folder.
std::string ConsoleToolPathFor(const std::string& installFolder, bool system64);

// "微软雅黑" when that face is installed, else "宋体".
std::string ChooseUiFontName(bool yaheiInstalled);

} // namespace app
