// The application's settings: constants set once at start-up, read-only afterwards, alive until
// exit.
#pragma once
#include <cstdint>
#include <string>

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
};

// The program's constants, as the last SetGlobalConstants set them.
const AppGlobals& Globals();

// Sets the constants and creates the install folder when it is missing.
void SetGlobalConstants();
// The same with another install folder (a test's own, for instance): the device-setup tool's
// path follows it.
void SetGlobalConstants(const std::string& installFolder);

// The exit routine's part: releases the constants.
void ReleaseGlobalConstants();

// True on a 64-bit Windows (kernel32 exports GetSystemWow64DirectoryA and it names a folder).
bool IsSystem64Bit();

// True only when PathIsDirectoryA gives exactly FILE_ATTRIBUTE_DIRECTORY.
bool DirectoryExists(const std::string& path);

// The device-setup tool's command prefix for an install folder.
std::string ConsoleToolPathFor(const std::string& installFolder, bool system64);

// "微软雅黑" when that face is installed, else "宋体".
std::string ChooseUiFontName(bool yaheiInstalled);

} // namespace app
