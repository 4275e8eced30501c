// The main form of the run time: a plain top-level window made from the form template
// ("窗口", empty caption, at (50, 50), 600 x 400) whose "created" event calls the application.
#pragma once
#include <windows.h>

namespace app {

class MainForm {
public:
    using CreatedHandler = void (*)(HWND form);

    static constexpr const char* kFormName = "窗口";
    static constexpr const char* kClassName = "KsvadMainForm";
    static constexpr int kLeft = 50, kTop = 50, kWidth = 600, kHeight = 400;

    explicit MainForm(CreatedHandler onCreated = nullptr) : onCreated_(onCreated) {}
    ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Creates the window (its "created" event runs inside) and shows it. False when it failed.
    bool Load();
    HWND Handle() const { return hwnd_; }

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:

    CreatedHandler onCreated_;
    HWND hwnd_ = nullptr;
};

// The run time's message loop: peeks messages, runs the idle work when the queue is empty and
// dispatches otherwise, until WM_QUIT. Returns the WM_QUIT exit code.
int RunMessageLoop(void (*idle)() = nullptr);

} // namespace app
