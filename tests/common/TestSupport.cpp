/*
 * Provides the helpers the test executables share: draining the thread's message queue, counting
 * the process's GDI, USER and kernel handles and its private memory, temporary folders, whole-file
 * reads and writes, recursive deletion, path conversion from environment variables, a window that
 * counts one message code, and the bytes of a small cursor file. Handle and memory totals are
 * found by probing rather than asked of the system. TempFolder's destructor relies on RemoveTree
 * to delete whatever a test left inside.
 */
#include "tests/common/TestSupport.h"

#include <psapi.h>
#include <shellapi.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>

namespace testsupport {

void PumpMessages()
{
    MSG msg;
    // Returns as soon as the queue is empty; it does not wait for messages posted later.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

DWORD GdiObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }
DWORD UserObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); }

// Wine reports 0 for the process's handle count and private usage, so both are measured
// directly: open handles by probing handle values, private memory by walking the address space.
DWORD HandleCount()
{
    DWORD n = 0, flags = 0;
    // Kernel handle values are multiples of 4; each value from 4 up to below 0x10000 is probed and
    // counted when GetHandleInformation accepts it, so higher values go uncounted.
    for (std::uintptr_t h = 4; h < 0x10000; h += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) ++n;
    return n;
}

SIZE_T PrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION mbi;
    // Starts above the first 64 KiB and walks region by region until VirtualQuery fails past the
    // top of the address space.
    std::uintptr_t a = 0x10000;
    while (VirtualQuery(reinterpret_cast<void*>(a), &mbi, sizeof mbi) == sizeof mbi) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += mbi.RegionSize;
        const std::uintptr_t next = reinterpret_cast<std::uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
        // Stops if a region would not move the address forward, as when base plus size wraps to
        // zero.
        if (next <= a) break;
        a = next;
    }
    return total;
}

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static LONG counter = 0;
    char name[MAX_PATH];
    for (;;) {
        // Names look like <temp>ks_test_<pid>_<n>; a name already taken only moves on to the next
        // n.
        snprintf(name, sizeof name, "%sks_test_%lu_%ld", base, GetCurrentProcessId(), InterlockedIncrement(&counter));
        if (CreateDirectoryA(name, nullptr)) break;
    }
    path_ = name;
}

TempFolder::~TempFolder() { RemoveTree(path_); }

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const std::string& path)
{
    std::string out;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    // Reads in 64 KiB chunks until a read fails or returns no bytes at end of file; a file that
    // cannot be opened gives an empty string.
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces any existing file; a failure to open returns silently.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (f != INVALID_HANDLE_VALUE) {
        do {
            std::string n = fd.cFileName;
            if (n == "." || n == "..") continue;
            std::string full = path + "\\" + n;
            // Clearing attributes first lets read-only files and folders be deleted.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
            else DeleteFileA(full.c_str());
        } while (FindNextFileA(f, &fd));
        FindClose(f);
    }
    // Removes the folder itself last, once emptied; for a path that does not exist only this call
    // fails.
    RemoveDirectoryA(path.c_str());
}

std::string ExeFolder()
{
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string p(buf, n);
    // Keeps everything before the last slash or backslash, so C:\t\a.exe gives C:\t.
    return p.substr(0, p.find_last_of("\\/"));
}

std::string WindowsPathFromEnv(const char* variable)
{
    char buf[4096];
    DWORD n = GetEnvironmentVariableA(variable, buf, sizeof buf);
    // Zero means unset or empty; a value of 4096 characters or more makes the call return the size
    // it needs, and it is treated as absent too.
    if (n == 0 || n >= sizeof buf) return std::string();
    std::string p(buf, n);
    // A leading slash marks a Unix absolute path: /tmp/app.exe becomes Z:\tmp\app.exe after the
    // separator swap below.
    if (!p.empty() && p[0] == '/') {
        p = "Z:" + p;
    }
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

MessageCounter::MessageCounter(UINT message) : message_(message)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsTestMessageCounter";
    // For a second counter the registration fails because the class already exists, and the window
    // is still created from that class.
    RegisterClassA(&wc);
    // Passes this as the creation parameter so Proc can store it in the window.
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, this);
}

MessageCounter::~MessageCounter()
{
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK MessageCounter::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages that come before WM_NCCREATE find no stored pointer and go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    }
    auto* self = reinterpret_cast<MessageCounter*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == self->message_) {
        ++self->count_;
        // The counted message is answered with 0 and never reaches the default procedure.
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

bool IsLiveCursor(HCURSOR cursor)
{
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    // GetIconInfo hands back copies of the cursor's bitmaps; they are deleted here so the probe
    // adds no GDI objects.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

HCURSOR ClassCursor(HWND window) { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); }

// A .cur file of one 32 x 32 monochrome image with hotspot (5, 7).
std::vector<std::uint8_t> CursorFileBytes(std::uint16_t type)
{
    // A 40-byte header, two 4-byte palette entries, then 32 rows of 4 bytes of colour bits and 32
    // more for the AND mask: 304 bytes.
    std::vector<std::uint8_t> image(40 + 8 + 2 * 32 * 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 32;
    // Twice the image height, because icon and cursor images stack the colour bits and the mask.
    header.biHeight = 64;
    header.biPlanes = 1;
    header.biBitCount = 1;
    std::memcpy(image.data(), &header, 40);
    image[44] = image[45] = image[46] = 0xFF;  // palette entry 1 white
    std::fill(image.begin() + 48 + 32 * 4, image.end(), 0xFF);  // AND mask: transparent
    // A 6-byte directory header and one 16-byte entry come first, so the image starts at offset 22
    // and the file is 326 bytes.
    std::vector<std::uint8_t> file(22 + image.size(), 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) { file[at] = v & 0xFF; file[at + 1] = (v >> 8) & 0xFF; };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    put16(2, type);
    put16(4, 1);
    file[6] = 32;
    file[7] = 32;
    // In a cursor entry the planes and bit-count fields hold the hotspot, here (5, 7).
    put16(10, 5);
    put16(12, 7);
    put32(14, static_cast<std::uint32_t>(image.size()));
    put32(18, 22);
    std::copy(image.begin(), image.end(), file.begin() + 22);
    return file;
}

} // namespace testsupport
