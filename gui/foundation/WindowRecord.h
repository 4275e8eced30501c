// The record the window registry keeps for each skinned, attached or bound window.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/foundation/ControlRecord.h"
#include "gui/draw/DrawContext.h"
#include "gui/draw/MemoryDc.h"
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

// Records are made and reused only by the registry (RegisterWindow, WindowRegistry.h), which
// resets a reused record to a fresh one: every field added here starts clean for its next window.
// The record holds its objects by plain pointer; the registry clears a pointer when its object
// unregisters or is destroyed, so no pointer outlives the object it names.
struct WindowRecord {
    std::uint32_t generation = 0;          // registration serial; a component's link must match it
    HWND windowHandle = nullptr;           // 0 once the window is unregistered
    std::int32_t modalRunning = 0;         // 1 while the window's own modal loop runs
    Component* windowObject = nullptr;     // the window's object
    std::int32_t freeForReuse = 0;         // 1: the window was unregistered and the record may be reused
    std::int32_t captureControlId = 0;     // control holding the mouse, 0 = none
    std::vector<AttachedWindowEntry> attachedWindows;
    std::vector<std::unique_ptr<ControlRecord>> controls;  // control id n is controls[n - 1]
    std::vector<HWND> boundWindows;        // foreign windows bound into this one
    std::vector<std::int32_t> controlOrder;   // control ids in drawing order
    std::vector<std::int32_t> topControlIds;  // ids drawn after all others
    std::shared_ptr<FontSpec> font;        // the window's default control font; null = unset
    DrawContext drawContext;
    std::int32_t solidBrushMode = 0;       // 0 brushes as they are, 1 non-solid fills refused,
                                           // other values: non-solid fills drawn solid
    FocusFrame focusFrame;
    // The composer's cached image of the window; the window's composed-image property names the
    // same DC for its readers, never owning it.
    MemoryDcOwner composedImage;

    WindowRecord() = default;
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;
    WindowRecord(WindowRecord&&) = default;
    WindowRecord& operator=(WindowRecord&&) = default;

    // Number of control records (removed ones included).
    int ControlCount() const { return static_cast<int>(controls.size()); }
    // The record of control id (1-based); null for an id outside 1..ControlCount().
    ControlRecord* Control(int id);
    const ControlRecord* Control(int id) const;
    // The same, null also for a removed record.
    ControlRecord* LiveControl(int id);
    // The object of a live control, null when there is none.
    Component* ControlObject(int id);
    // The window's draw hook and its mode, as its object holds them; null and 0 without one.
    DrawHookProc DrawHook() const;
    std::int32_t DrawHookMode() const;
};

} // namespace ks
