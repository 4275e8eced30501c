// A top-level or child window of the system's static class for window tests.
#pragma once
#include <windows.h>

namespace windowtest {

// Destroyed with the object.
struct TestWindow {
    HWND hwnd = nullptr;
    TestWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, const char* title = "", DWORD exStyle = 0)
    {
        hwnd = CreateWindowExA(exStyle, "STATIC", title, style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    }
    ~TestWindow()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
};

} // namespace windowtest
