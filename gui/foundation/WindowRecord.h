// The record the window registry keeps for each skinned, attached or bound window.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/foundation/ControlRecord.h"
#include "gui/foundation/DrawContext.h"
#include "gui/foundation/FocusFrame.h"

namespace ks {

class Component;
struct FontSpec;  // gui/foundation/Fonts.h

// A window attached to a host window.
struct AttachedWindowEntry {
    HWND window = nullptr;
    std::int32_t detached = 0;   // 1 once the attached window was destroyed; the entry may be reused
    std::int32_t offsetX = 0;    // attached left minus host left
    std::int32_t offsetY = 0;    // attached top minus host top
};

// The seven per-control thunk lists, in registration order.
enum ControlThunkKind : int {
    kPaintThunk = 0,          // Paint, 3 arguments
    kEventHandlerThunk,       // GetEventHandler, 1 argument
    kWindowProcThunk,         // WindowProc, 4 arguments
    kTimerThunk,              // OnTimer, 4 arguments
    kAnimationTimerThunk,     // OnAnimationTimer, 4 arguments
    kChildNotifyThunk,        // OnChildNotify, 3 arguments
    kPreFilterThunk,          // PreFilterMessage, 4 arguments
    kControlThunkKinds
};

struct WindowRecord {
    HWND windowHandle = nullptr;           // 0 once the window is destroyed
    std::int32_t modalRunning = 0;         // 1 while the window's own modal loop runs
    Component* windowObject = nullptr;     // the window's object
    std::int32_t freeForReuse = 0;         // 1: the window was destroyed and the record may be reused
    std::int32_t captureControlId = 0;     // control holding the mouse, 0 = none
    std::vector<AttachedWindowEntry> attachedWindows;
    std::vector<std::unique_ptr<ControlRecord>> controls;  // control id n is controls[n - 1]
    std::vector<void*> paintThunks;        // per control id, as the control lists
    std::vector<void*> eventHandlerThunks;
    std::vector<void*> windowProcThunks;
    std::vector<void*> timerThunks;
    std::vector<void*> animationTimerThunks;
    std::vector<void*> childNotifyThunks;
    std::vector<void*> preFilterThunks;
    std::vector<HWND> boundWindows;        // foreign windows bound into this one
    void* windowProcThunk = nullptr;       // the window object's own WindowProc thunk
    std::vector<std::int32_t> controlOrder;   // control ids in drawing order
    std::vector<std::int32_t> topControlIds;  // ids drawn after all others
    std::shared_ptr<FontSpec> font;        // the window's default control font; null = unset
    DrawContext drawContext;
    DrawHookProc drawHook = nullptr;
    std::int32_t drawHookMode = 0;         // DrawHookMode
    std::int32_t solidBrushMode = 0;       // 0 brushes as they are, 1 non-solid fills refused,
                                           // other values: non-solid fills drawn solid
    FocusFrame focusFrame;

    WindowRecord();
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // Number of control records (removed ones included).
    int ControlCount() const { return static_cast<int>(controls.size()); }
    // The record of control id (1-based); null for an id outside 1..ControlCount().
    ControlRecord* Control(int id);
    const ControlRecord* Control(int id) const;
    // The same, null also for a removed record.
    ControlRecord* LiveControl(int id);

    // The per-control thunk list of a kind, and the thunk of control id in it (null when outside).
    std::vector<void*>& ThunkList(ControlThunkKind kind);
    void* ControlThunk(ControlThunkKind kind, int id) const;

    // Appends a fresh control record and one empty entry to every per-control thunk list;
    // returns the new id.
    int AppendControl();

    // Frees every thunk the record holds (per-control lists, control thunk caches and the
    // window's own) and empties all arrays; what a window's destruction leaves behind.
    void ReleaseThunksAndControls();
};

} // namespace ks
