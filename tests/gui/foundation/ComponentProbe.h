// A concrete component for the foundation tests: records what reaches its methods and answers
// the container and draw-hook commands the way the control base does.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace probe {

struct Call {
    int slot;
    std::int32_t a, b, c, d;
};

class Probe : public ks::Component {
public:
    std::vector<Call> calls;
    std::int32_t answer = 0;
    int focusedId = 0;  // as a window: the focused control (commands 1186 / 1187)

    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({ks::kSlotWindowProc, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         static_cast<std::int32_t>(message), static_cast<std::int32_t>(wParam),
                         static_cast<std::int32_t>(lParam)});
        switch (message) {
        case ks::kControlGetEventHandler: return GetEventHandler(static_cast<std::int32_t>(wParam));
        case ks::kControlDrawHook:
            if (wParam) {
                drawHook = reinterpret_cast<ks::DrawHookProc>(wParam);
                drawHookMode = lParam == 1 ? 1 : 0;
                if (ks::ControlRecord* r = OwnControlRecord()) {
                    r->drawHook = drawHook;
                    r->drawHookMode = drawHookMode;
                }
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
    void Paint(std::int32_t code, std::int32_t v2, std::int32_t v3) override
    {
        calls.push_back({ks::kSlotPaint, code, v2, v3, 0});
    }
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override
    {
        calls.push_back({ks::kSlotOnTimer, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         static_cast<std::int32_t>(message), static_cast<std::int32_t>(timerId),
                         static_cast<std::int32_t>(time)});
    }
    void OnChildNotify(std::int32_t a, std::int32_t b, std::int32_t c) override
    {
        calls.push_back({ks::kSlotOnChildNotify, a, b, c, 0});
    }

    int Count(int slot, std::int32_t message = -1) const
    {
        int n = 0;
        for (const Call& call : calls)
            if (call.slot == slot && (message < 0 || call.b == message)) ++n;
        return n;
    }
};

// A real hidden top-level window registered in the window registry with a window object and
// controls; released (record marked free) by the destructor.
class RegisteredWindow {
public:
    explicit RegisteredWindow(int controlCount = 0)
    {
        hwnd = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ks::WindowRegistry& registry = ks::GetWindowRegistry();
        index = ks::FindFreeWindowRecord();
        if (index == 0) index = registry.Append();
        record = registry.At(index);
        record->freeForReuse = 0;
        record->windowHandle = hwnd;
        record->windowObject = &window;
        record->windowProcThunk = window.GetWindowProcThunk();
        ks::SetPropInt(hwnd, ks::kPropRegistryIndex, index);
        window.windowHandle = hwnd;
        window.topLevel = 1;
        controls.resize(static_cast<std::size_t>(controlCount));
        for (int i = 0; i < controlCount; ++i) AddControl(controls[static_cast<std::size_t>(i)], 0);
    }
    ~RegisteredWindow()
    {
        RemoveProp(hwnd, ks::kPropRegistryIndex);
        record->ReleaseThunksAndControls();
        record->windowHandle = nullptr;
        record->windowObject = nullptr;
        record->freeForReuse = 1;
        DestroyWindow(hwnd);
    }
    RegisteredWindow(const RegisteredWindow&) = delete;
    RegisteredWindow& operator=(const RegisteredWindow&) = delete;

    // Registers the control object as a new control, inside container (0 = the window).
    int AddControl(Probe& control, int container, RECT bounds = {0, 0, 10, 10})
    {
        const int id = record->AppendControl();
        ks::ControlRecord* r = record->Control(id);
        r->ownerWindow = hwnd;
        r->id = id;
        r->containerId = container;
        r->visible = 1;
        r->bounds = bounds;
        r->controlObject = &control;
        control.windowHandle = hwnd;
        control.id = id;
        control.containerId = container;
        control.visible = 1;
        record->paintThunks[id - 1] = control.GetPaintThunk();
        record->eventHandlerThunks[id - 1] = control.GetEventHandlerThunk();
        record->windowProcThunks[id - 1] = control.GetWindowProcThunk();
        record->timerThunks[id - 1] = control.GetTimerProcThunk();
        record->animationTimerThunks[id - 1] = control.GetAnimationTimerThunk();
        record->childNotifyThunks[id - 1] = control.GetChildNotifyThunk();
        record->preFilterThunks[id - 1] = control.GetPreFilterThunk();
        if (container >= 1) {
            record->Control(container)->childIds.push_back(id);
            if (ks::Component* parent = record->Control(container)->controlObject) parent->AddChildId(id);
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
