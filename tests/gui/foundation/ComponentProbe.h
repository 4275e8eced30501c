// A concrete component for the foundation tests: records what reaches its methods and answers
// the container and draw-hook commands the way the control base does.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace probe {

// The method a recorded call reached.
// kDirect: a direct call of the library (a font reload, a call of the owner interface), recorded
// under the number of the code that stands for it at the outside interface.
enum Method { kWindowProc, kPaint, kOnTimer, kOnAnimationTimer, kOnChildNotify, kDirect };

struct Call {
    Method method;
    std::int32_t a, b, c, d;
};

class Probe : public ks::Component, public ks::ControlOwner {
public:
    std::vector<Call> calls;
    std::int32_t answer = 0;
    int focusedId = 0;  // as a window: the focused control (commands 1186 / 1187)

    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({kWindowProc, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         static_cast<std::int32_t>(message), static_cast<std::int32_t>(wParam),
                         static_cast<std::int32_t>(lParam)});
        switch (message) {
        case ks::kCtlGetEventHandler: return GetEventHandler(static_cast<std::int32_t>(wParam));
        case ks::kCtlDrawHook:
            if (wParam) {
                SetDrawHook(reinterpret_cast<ks::DrawHookProc>(wParam), lParam == 1);
                return 1;
            }
            return GetDrawHook(lParam != 0 ? 1 : 0);
        case WM_SHOWWINDOW:
            return ShowWithChildren(static_cast<std::int32_t>(wParam), (lParam & 0xFFFF) == 1 ? 1 : 0,
                                    ((lParam >> 16) & 0xFFFF) == 1 ? std::optional<std::int32_t>(1) : std::nullopt);
        case ks::kWindowGetFocusedControl: return focusedId;
        case ks::kWindowSetFocusedControl: focusedId = static_cast<int>(wParam); return 0;
        default: return answer;
        }
    }
    void ReloadFont() override { Direct(ks::kCtlReloadFont); }
    // as a window: the owner interface
    int FocusedControlId() override { return focusedId; }
    void SetFocusedControlId(int id) override { focusedId = id; }
    int QueryFocusedControl() override { return Direct(ks::kWindowQueryFocus); }
    int HotControlId() override { return Direct(ks::kWindowGetHotControl); }
    bool MoveFocusTo(int id, bool foreground) override
    {
        return Direct(foreground ? ks::kWindowFocusControlForeground : ks::kWindowFocusControl, id) == 1;
    }
    bool HasOwnCursor() override { return Direct(ks::kWindowHasOwnCursor) != 0; }
    void RecomposeOnNextPaint() override { Direct(ks::kWindowRecompose); }
    void RepaintWindow(bool repaintFlag, bool applyBounds) override
    {
        Direct(ks::kWindowRepaint, repaintFlag ? 1 : 0, applyBounds ? 1 : 0);
    }
    void ApplyLayoutChange() override { Direct(ks::kWindowLayoutChanged); }
    std::int32_t Direct(std::int32_t code, std::int32_t w = 0, std::int32_t l = 0)
    {
        calls.push_back({kDirect, 0, code, w, l});
        return answer;
    }
    void Paint(std::int32_t code, std::int32_t v2, std::int32_t v3) override
    {
        calls.push_back({kPaint, code, v2, v3, 0});
    }
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override
    {
        calls.push_back({kOnTimer, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         static_cast<std::int32_t>(message), static_cast<std::int32_t>(timerId),
                         static_cast<std::int32_t>(time)});
    }
    void OnChildNotify(std::int32_t a, std::int32_t b, std::int32_t c) override
    {
        calls.push_back({kOnChildNotify, a, b, c, 0});
    }

    void OnAnimationTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override
    {
        calls.push_back({kOnAnimationTimer, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         static_cast<std::int32_t>(message), static_cast<std::int32_t>(timerId),
                         static_cast<std::int32_t>(time)});
    }

    // The explicit copies of the component.
    std::unique_ptr<Probe> Clone() const
    {
        auto copy = std::make_unique<Probe>();
        copy->AssignFrom(*this);
        return copy;
    }
    void AssignFrom(const Probe& other)
    {
        CopyFieldsFrom(other);
        answer = other.answer;
        focusedId = other.focusedId;
    }

    int Count(Method method, std::int32_t message = -1) const
    {
        int n = 0;
        for (const Call& call : calls)
            if (call.method == method && (message < 0 || call.b == message)) ++n;
        return n;
    }
};

// A real hidden top-level window registered in the window registry through the library's calls,
// with a window object and controls; unregistered by the destructor.
class RegisteredWindow {
public:
    explicit RegisteredWindow(int controlCount = 0) : controls(static_cast<std::size_t>(controlCount))
    {
        hwnd = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        index = ks::RegisterWindow(hwnd, window);
        record = ks::GetWindowRegistry().At(index);
        window.SetTopLevel(1);
        for (Probe& control : controls) AddControl(control, 0);
    }
    ~RegisteredWindow()
    {
        ks::UnregisterWindow(hwnd);
        DestroyWindow(hwnd);
    }
    RegisteredWindow(const RegisteredWindow&) = delete;
    RegisteredWindow& operator=(const RegisteredWindow&) = delete;

    // Registers the control object as a new control, inside container (0 = the window), the way
    // the control base fills the record in.
    int AddControl(Probe& control, int container, RECT bounds = {0, 0, 10, 10})
    {
        const int id = ks::RegisterControl(hwnd, control);
        control.SetOriginX(bounds.left);
        control.SetOriginY(bounds.top);
        control.SetWidth(bounds.right - bounds.left);
        control.SetHeight(bounds.bottom - bounds.top);
        control.SetContainerId(container);
        control.SetVisibleFlag(1);
        if (container >= 1) {
            if (ks::Component* parent = record->ControlObject(container)) parent->AddChildId(id);
        }
        return id;
    }

    HWND hwnd = nullptr;
    int index = 0;
    ks::WindowRecord* record = nullptr;
    Probe window;
    std::vector<Probe> controls;
};

} // namespace probe
