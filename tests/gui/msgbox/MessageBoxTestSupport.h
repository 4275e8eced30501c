// Driving message boxes without threads: the boxes' built and closed callbacks run test code,
// and a script of steps runs from a thread timer inside the boxes' modal loops, one step per tick,
// each step waiting (answering false) until the state it needs is there.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/msgbox/MessageBoxPool.h"
#include "gui/msgbox/MessageBoxStyle.h"
#include "gui/msgbox/SkinMessageBox.h"
#include "tests/common/TestSupport.h"

// Rectangles compared and printed in the tests' expectations.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace msgboxtest {

inline HWND AsWindow(std::int32_t value) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value)); }

// The pool's box showing the window; null when none does.
ks::SkinMessageBox* BoxShowing(HWND window);

// Presses button n of the box as the keyboard does: the space key released on the button,
// delivered through the button's control procedure.
void PressThroughControl(ks::SkinMessageBox& box, int n);

// What the boxes' callbacks run: set by a test, cleared after it.
struct Callbacks {
    static inline std::function<void(HWND)> onBuilt;
    static inline std::function<void(HWND)> onClosed;
    static std::int32_t __stdcall Built(std::int32_t window);
    static std::int32_t __stdcall Closed(std::int32_t window);
};

// Steps run from a 10 ms thread timer, one per tick; a step answering false runs again at the
// next tick. A tick that arrives while a step runs (a step that opens a modal box) is skipped.
// A script that has not finished after about 20 s fails the test and destroys the windows of
// every busy box, so a broken box never hangs the run.
class Script {
public:
    using Step = std::function<bool()>;
    static void Run(std::vector<Step> steps);
    static void Stop();
    static bool Finished() { return steps_.empty(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static std::vector<Step> steps_;
    static inline UINT_PTR timer_ = 0;
    static inline bool running_ = false;
    static inline int ticks_ = 0;
};

// Serves the thread's messages until done() holds or about 20 s passed; done() at the end.
bool PumpUntil(const std::function<bool()>& done);

// Destroys the window of every busy box of the pool and serves the messages that follow.
void CloseEveryBox();

class MessageBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ks::InitSkinLibrary();
        ks::SkinMessageBox::countdownInterval = 20;
    }
    void TearDown() override
    {
        Script::Stop();
        CloseEveryBox();
        Callbacks::onBuilt = nullptr;
        Callbacks::onClosed = nullptr;
        testsupport::PumpMessages();
    }
};

} // namespace msgboxtest
