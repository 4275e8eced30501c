// Shared pieces of the SkinWindow tests: library start-up, window property reads, and a plain form
// class whose procedure counts what reaches it.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>

#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "tests/common/TestSupport.h"

namespace windowtest {

class SkinWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ks::InitSkinLibrary(); }
    void TearDown() override { testsupport::PumpMessages(); }
};

inline std::int32_t Prop(HWND window, const char* name) { return ks::GetPropInt(window, name); }

inline std::string ClassNameOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline RECT WindowRectOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

inline LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
inline LONG ExStyleOf(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

// A form of its own class: counts WM_APP + 1 and sees WM_NCDESTROY, so forwarding through a
// subclassed procedure and its restoring can be checked.
struct PlainForm {
    static inline int appMessages = 0;
    static inline int destroyedSeen = 0;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_APP + 1) {
            ++appMessages;
            return 42;
        }
        if (m == WM_NCDESTROY) ++destroyedSeen;
        return DefWindowProcA(w, m, wp, lp);
    }
    static const char* ClassName()
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KsPlainFormForTests";
            wc.hCursor = LoadCursorA(nullptr, IDC_HAND);
            RegisterClassA(&wc);
            registered = true;
        }
        return "KsPlainFormForTests";
    }

    HWND hwnd = nullptr;
    PlainForm(DWORD style, int x, int y, int w, int h, const char* title = "", HWND parent = nullptr)
    {
        hwnd = CreateWindowExA(0, ClassName(), title, style, x, y, w, h, parent, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    }
    ~PlainForm()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    PlainForm(const PlainForm&) = delete;
    PlainForm& operator=(const PlainForm&) = delete;
};

} // namespace windowtest
