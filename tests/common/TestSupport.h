// Small helpers shared by the test executables.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Dispatches every pending message of the calling thread.
void PumpMessages();

// Number of GDI and USER objects of this process.
DWORD GdiObjectCount();
DWORD UserObjectCount();
// Open kernel handles of this process, and its committed private memory in bytes.
DWORD HandleCount();
SIZE_T PrivateBytes();

// A fresh empty folder under the prefix's temporary folder; removed with its contents by the destructor.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

bool FileExists(const std::string& path);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void RemoveTree(const std::string& path);

// The bytes of a .cur file (type 2; 1 makes it an icon file) of one 32 x 32 monochrome,
// all-transparent image with hotspot (5, 7).
std::vector<std::uint8_t> CursorFileBytes(std::uint16_t type = 2);

// 1 when the cursor handle still names a live cursor (GetIconInfo succeeds).
bool IsLiveCursor(HCURSOR cursor);
// The class cursor of the window's class.
HCURSOR ClassCursor(HWND window);

// Folder of the running test executable (with no trailing backslash).
std::string ExeFolder();

// The Windows form of a path taken from the Unix side (an environment variable set by ctest).
std::string WindowsPathFromEnv(const char* variable);

// A hidden top-level window whose procedure counts the messages of one code.
class MessageCounter {
public:
    explicit MessageCounter(UINT message);
    ~MessageCounter();
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    HWND Handle() const { return hwnd_; }
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    UINT message_;
    int count_ = 0;
};

} // namespace testsupport
