// The windows a benchmark draws on: a skinned window for the library's controls and a plain
// popup beside it for the system's own control, both shown at once on the same display.
#pragma once
#include <windows.h>

#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

namespace bench {

// Handles every message waiting for this thread.
inline void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A skinned window of the size at the screen's corner, its first frame shown; 0 when it could not be made.
inline HWND MakeSkinnedWindow(ks::SkinWindow& window, int width, int height)
{
    ks::SkinWindowOptions options;
    options.width = width;
    options.height = height;
    options.x = 0;
    options.y = 0;
    options.backgroundColor = 0x3B2A29;
    options.titleVisible = 0;
    const HWND handle = window.CreateSkinWindow(options);
    if (!handle) return nullptr;
    window.SkinWindowOnPaint(1, 0);
    ks::SetPropInt(handle, ks::kPropFirstFrameShown, 1);
    return handle;
}

// A plain popup of the size at x, of a class with the name given (registered here).
inline HWND MakePlainWindow(const char* className, int x, int width, int height)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, x, 0, width, height, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

} // namespace bench
