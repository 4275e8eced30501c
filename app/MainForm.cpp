/*
 * Registers the form's window class once, creates the form and runs the program's message loop.
 * Load passes the MainForm through CreateWindowExA's create parameter. WindowProc stores it in
 * GWLP_USERDATA at WM_NCCREATE, so that the later WM_CREATE can find it, set hwnd_ and run the
 * created handler while Load is still inside CreateWindowExA. WM_DESTROY posts the quit message
 * that ends RunMessageLoop.
 */
#include "app/MainForm.h"

namespace app {

namespace {

bool RegisterFormClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // A second Load reuses the class registered by the first.
    if (GetClassInfoExA(GetModuleHandleA(nullptr), MainForm::kClassName, &wc)) return true;
    // GetClassInfoExA was given the same structure, so its size is set again before the fields are
    // filled.
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainForm::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), "DEFAULT_ICON");
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = MainForm::kClassName;
    return RegisterClassExA(&wc) != 0;
}

} // namespace

MainForm::~MainForm()
{
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool MainForm::Load()
{
    if (!RegisterFormClass()) return false;
    hwnd_ = CreateWindowExA(0, kClassName, "", WS_OVERLAPPEDWINDOW, kLeft, kTop, kWidth, kHeight,
                            nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    return true;
}

LRESULT CALLBACK MainForm::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages that arrive before WM_NCCREATE find no user data, so form is null for them.
    auto* form = reinterpret_cast<MainForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        // Breaks instead of returning so that DefWindowProcA still handles WM_NCCREATE, which
        // creation needs in order to go on.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        break;
    }
    case WM_CREATE:
        if (form) {
            form->hwnd_ = hwnd;
            // The handler runs before Load shows the window, so the controls it builds appear with
            // the first paint.
            if (form->onCreated_) form->onCreated_(hwnd);
        }
        return 0;
    case WM_DESTROY:
        if (form) form->hwnd_ = nullptr;
        // the form is the program's only window: with it gone the message loop ends
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int RunMessageLoop(void (*idle)())
{
    MSG msg;
    for (;;) {
        // Each time the queue runs empty, idle runs once and WaitMessage sleeps until a new
        // message arrives.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            if (idle) idle();
            WaitMessage();
        }
    }
}

} // namespace app
