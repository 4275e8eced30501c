// Pieces of the input tests: a control class without a look that logs the messages reaching it,
// handlers that log their calls, all into one ordered log, and a window with such controls.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/control/SkinControl.h"
#include "gui/window/SkinWindow.h"
#include "tests/gui/control/PlacementAt.h"

namespace inputtest {

// One entry of the log: a message that reached control `id`, or a handler call (message = -1 -
// event index) with the handler's values after the window handle: id (0 for the window handle)
// and three values, or for the window's size, move and key events their own two values.
struct Entry {
    std::int32_t id;
    std::int32_t message;
    std::int32_t a, b, c;
    bool operator==(const Entry&) const = default;
};

inline std::vector<Entry>& Log()
{
    static std::vector<Entry> log;
    return log;
}

inline std::int32_t HandlerCode(ks::ComponentEvent event) { return -1 - static_cast<std::int32_t>(event); }

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{id " << e.id << ", " << (e.message < 0 ? "event " : "message ")
        << (e.message < 0 ? -1 - e.message : e.message) << ", " << e.a << ", " << e.b << ", " << e.c << "}";
}

// The answer every logging handler gives; 1 lets the message go on.
inline std::int32_t& HandlerAnswer()
{
    static std::int32_t answer = 1;
    return answer;
}

// A handler per event, logging (id, event, values); the window's own events log id 0 when the id
// position holds the window handle.
template <ks::ComponentEvent E>
std::int32_t __stdcall LoggingHandler(std::int32_t window, std::int32_t id, std::int32_t v1, std::int32_t v2,
                                      std::int32_t v3)
{
    Log().push_back({id == window ? 0 : id, HandlerCode(E), v1, v2, v3});
    return HandlerAnswer();
}

// The messages a control logs (the rest are the control base's own traffic).
inline bool Logged(UINT message)
{
    switch (message) {
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MOUSEMOVE: case WM_MOUSEHOVER:
    case WM_MOUSELEAVE: case WM_MOUSEWHEEL: case WM_KEYDOWN: case WM_KEYUP:
        return true;
    default:
        return false;
    }
}

class LoggingControl : public ks::SkinControl {
public:
    std::map<UINT, std::int32_t> answers;  // messages the class answers itself

    int Create(HWND owner, int x, int y, int w, int h, bool focusable, int container = 0, int kind = 0)
    {
        ks::ControlPlacement p = testsupport::PlacementAt(container, x, y, w, h);
        p.focusable = focusable ? 1 : 0;
        p.kind = kind;
        return CreateControlWindow(owner, p);
    }
    void Paint(std::int32_t, std::int32_t, std::int32_t) override {}
    void PresentToParent() override {}
    // the window's notices arrive as calls: logged under their codes
    void ReleasedAsClick(WPARAM w, LPARAM l) override { Note(ks::kCtlClicked, w, l); }
    void OwnerResized(WPARAM w, LPARAM l) override { Note(ks::kCtlParentResized, w, l); }
    void OwnerMoved(WPARAM w, LPARAM l) override { Note(ks::kCtlParentMoved, w, l); }

protected:
    void Note(std::int32_t code, WPARAM w, LPARAM l)
    {
        Log().push_back({GetId(), code, static_cast<std::int32_t>(w), static_cast<std::int32_t>(l), 0});
    }
    std::optional<std::int32_t> HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (Logged(message))
            Log().push_back({GetId(), static_cast<std::int32_t>(message), static_cast<std::int32_t>(wParam),
                             static_cast<std::int32_t>(lParam), 0});
        auto it = answers.find(message);
        if (it != answers.end()) return it->second;
        return std::nullopt;
    }
};

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

inline std::int32_t HandleOf(HWND window) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)); }

// The entries of the log that concern the given messages (handler calls always count).
inline std::vector<Entry> Only(std::initializer_list<std::int32_t> messages)
{
    std::vector<Entry> out;
    for (const Entry& e : Log()) {
        bool keep = e.message < 0;
        for (std::int32_t m : messages) keep = keep || e.message == m;
        if (keep) out.push_back(e);
    }
    return out;
}

// The library's test suite for input: the cursor is parked far from every test window, so no
// real mouse message reaches them, and the log starts empty.
class InputTest : public windowtest::SkinWindowTest {
protected:
    void SetUp() override
    {
        SetCursorPos(1270, 1010);
        testsupport::PumpMessages();
        Log().clear();
        HandlerAnswer() = 1;
    }

    // A shown window that is not layered at (x, y), neither draggable nor sizable unless asked.
    HWND MakeWindow(ks::SkinWindow& w, int x = 40, int y = 40, int width = 300, int height = 200, int draggable = 0,
                    int resizable = 0)
    {
        const HWND h = w.CreateSkinWindow(
            {.x = x, .y = y, .width = width, .height = height, .draggable = draggable, .resizable = resizable,
             .layered = 0});
        Probe(w).Input().SetMouseInside(true);  // no mouse tracking: the parked cursor would report a leave at once
        testsupport::PumpMessages();
        Log().clear();
        return h;
    }
};

} // namespace inputtest
