// A hidden window that records the messages posted to it, for tests of waits and posted input.
#pragma once
#include <windows.h>

#include <ostream>
#include <vector>

#include "tests/common/TestSupport.h"

namespace posttest {

// A private message number above WM_APP: Proc sets the event when it handles one and records it
// like the mouse messages.
constexpr UINT kSignal = WM_APP + 41;

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Field-by-field equality, so EXPECT_EQ can compare whole vectors of recorded messages.
    bool operator==(const Posted& o) const
    {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// Prints all three fields in hex so a failed comparison shows message numbers readably; the
// trailing std::dec restores the stream's base for later output.
inline std::ostream& operator<<(std::ostream& out, const Posted& p)
{
    return out << std::hex << "{0x" << p.message << ", 0x" << p.wParam << ", 0x" << p.lParam << "}" << std::dec;
}

// A hidden window that records every message posted to it (messages of the window's creation aside)
// and sets an event on kSignal.
class Recorder {
public:
    Recorder()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KsTestPostRecorder";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        // Proc finds the object through this user-data pointer; messages arriving during
        // CreateWindowExA come before it is set, which is why Proc checks for null.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // Creation messages are drained before recording_ turns on, so Take returns only what the
        // test posts.
        testsupport::PumpMessages();
        recording_ = true;
    }
    ~Recorder()
    {
        DestroyWindow(hwnd_);
        CloseHandle(event_);
    }
    HWND Handle() const { return hwnd_; }
    HANDLE Event() const { return event_; }
    std::vector<Posted> Take()
    {
        // Pumping first lets every message posted so far reach Proc; the swap hands the list back
        // and leaves seen_ empty for the next call.
        testsupport::PumpMessages();
        std::vector<Posted> out;
        out.swap(seen_);
        return out;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // InSendMessage filters out sent messages, so only posted ones are recorded.
        if (self && self->recording_ && InSendMessage() == FALSE) {
            if (msg == kSignal) SetEvent(self->event_);
            // Recorded messages return 0 and never reach DefWindowProcA; every other message does.
            if (msg == kSignal || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_CONTEXTMENU) {
                self->seen_.push_back({msg, wp, lp});
                return 0;
            }
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    HWND hwnd_ = nullptr;
    HANDLE event_ = nullptr;
    bool recording_ = false;
    std::vector<Posted> seen_;
};

} // namespace posttest
