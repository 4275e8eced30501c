// The main window built on a form in the test process, and answers to the modal boxes it shows.
#pragma once
#include "app/MainForm.h"
#include "app/MainWindow.h"

#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// Answers the next message boxes the program shows (one unless told otherwise): once a box of the
// pool is built, records its title and text and presses button n (a thread timer running inside
// the box's modal loop).
class BoxAnswer {
public:
    static void Arm(int button, int boxes = 1);
    static bool Answered() { return answered_; }
    // Of the box answered last.
    static const std::string& Title() { return title_; }
    static const std::string& Text() { return text_; }
    // Of every box answered since Arm, in order.
    static const std::vector<std::string>& Texts() { return texts_; }
    static void Disarm();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static inline int button_ = 0;
    static inline int left_ = 0;
    static inline bool answered_ = false;
    static inline std::string title_, text_;
    static inline std::vector<std::string> texts_;
    static inline HWND lastBox_ = nullptr;
    static inline UINT_PTR timer_ = 0;
};

// A value under HKEY_CURRENT_USER as it is stored.
struct RegistryValue {
    bool found = false;
    DWORD type = 0;
    std::string data;
};
RegistryValue ReadUserValue(const std::string& path, const std::string& name);

// True when the key under HKEY_CURRENT_USER is non-volatile (it takes a non-volatile subkey).
bool KeyIsNonVolatile(const std::string& path);

// Removes what an install wrote to the registry for that install folder.
void RemoveInstallValues(const std::string& installFolder);

// Serves the thread's messages until done() holds or about limitMs passed; done() at the end.
// The limit only ends a wait that would never end: a whole install, with the processes it starts,
// takes far longer where 32-bit programs run through the emulator on a loaded machine, and waits
// on one with kInstallLimitMs.
constexpr DWORD kInstallLimitMs = 300000;
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 20000);

// A left click (press and release) at the client point, through the window's procedure.
void ClickAt(HWND window, int x, int y);

// The main window on its form, built once for a test program.
class BuiltMainWindow {
public:
    BuiltMainWindow();
    ~BuiltMainWindow();
    app::MainWindow& Window() { return window_; }
    HWND Handle() const { return form_.Handle(); }
    // The number of times the process would have ended.
    int Ends() const { return ends_; }
    void ForgetEnds() { ends_ = 0; }

private:
    static void Created(HWND form);
    static inline BuiltMainWindow* building_ = nullptr;
    app::MainWindow window_;
    app::MainForm form_;
    int ends_ = 0;
};

} // namespace apptest
