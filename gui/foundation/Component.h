// Component: the common base of every window and control of the library (skinned windows and
// every control class). Holds the window handle, id, bounds, text, flags, skin, event handlers,
// message hook, draw hook and timer; its methods occupy slots 2 to 82 of every window and control
// class, and method thunks name a method by its slot (method number = slot + 1).
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/foundation/Callbacks.h"
#include "gui/foundation/DrawContext.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/foundation/ThreadTimer.h"

namespace ks {

class StateSkin;  // gui/draw/StateSkin.h
struct ControlRecord;
struct WindowRecord;

// The index under which an event handler is stored and looked up.
enum ComponentEvent : std::int32_t {
    kEventLeftDown = 0,
    kEventLeftUp = 1,
    kEventRightDown = 2,
    kEventRightUp = 3,
    kEventClick = 4,
    kEventDoubleClick = 5,
    kEventRightDoubleClick = 6,
    kEventReserved = 7,   // no setter; always empty
    kEventMouseEnter = 8,
    kEventMouseLeave = 9,
    kEventKeyDown = 10,
    kEventKeyUp = 11,
    kEventResized = 12,
    kEventMoved = 13,
    kEventGotFocus = 14,
    kEventLostFocus = 15,
    kEventDestroyed = 16,  // never asks the container
    kEventTimerTick = 17,  // never asks the container
    kComponentEventCount = 18
};

// Method slots shared by every window and control class. Entry 0 releases the members, entry 1
// copies the object. Derived classes add theirs from 83 on (SkinControl 83-146, SkinWindow 83-202).
enum ComponentSlot : int {
    kSlotRelease = 0, kSlotCopy = 1,
    kSlotWindowProc = 2, kSlotPaint = 3, kSlotGetEventHandler = 4, kSlotOnTimer = 5,
    kSlotOnAnimationTimer = 6, kSlotOnChildNotify = 7, kSlotPreFilterMessage = 8,
    kSlotSetStateValue = 9, kSlotGetStateValue = 10,
    kSlotLeft = 11, kSlotTop = 12, kSlotWidth = 13, kSlotHeight = 14, kSlotDisabled = 15, kSlotVisible = 16,
    kSlotShowWithChildren = 17, kSlotGetBounds = 18, kSlotGetLocalBounds = 19,
    kSlotSetHandle = 20, kSlotGetHandle = 21, kSlotSetLayout = 22,
    kSlotGetContainerId = 23, kSlotSetContainerId = 24, kSlotShadow = 25,
    kSlotText = 26, kSlotSetText = 27, kSlotSetId = 28, kSlotGetId = 29,
    kSlotSetOnLeftDown = 30, kSlotSetOnLeftUp = 31, kSlotSetOnRightDown = 32, kSlotSetOnRightUp = 33,
    kSlotSetOnDoubleClick = 34, kSlotSetOnClick = 35, kSlotSetOnRightDoubleClick = 36,
    kSlotSetOnDestroyed = 37, kSlotSetOnMouseEnter = 38, kSlotSetOnMouseLeave = 39,
    kSlotSetOnGotFocus = 40, kSlotSetOnLostFocus = 41, kSlotSetOnKeyDown = 42, kSlotSetOnKeyUp = 43,
    kSlotGetPreFilterThunk = 44, kSlotGetWindowProcThunk = 45, kSlotGetTimerProcThunk = 46,
    kSlotGetAnimationTimerThunk = 47, kSlotGetChildNotifyThunk = 48,
    kSlotGetChildIds = 49, kSlotAddChildId = 50, kSlotRemoveChildId = 51,
    kSlotGetOriginX = 52, kSlotGetOriginY = 53, kSlotSetOnMoved = 54, kSlotSetOnResized = 55,
    kSlotHasHandle = 56, kSlotResetComponent = 57, kSlotGetPaintThunk = 58, kSlotGetEventHandlerThunk = 59,
    kSlotGetText = 60, kSlotGetVisibleFlag = 61, kSlotSetVisibleFlag = 62, kSlotGetDisabledFlag = 63,
    kSlotSetDisabledFlag = 64, kSlotFindOverlappingControls = 65, kSlotName = 66, kSlotSetPair16 = 67,
    kSlotGetObjectPointer = 68, kSlotStoreToOut = 69, kSlotClearSkin = 70, kSlotSetOnTimer = 71,
    kSlotComponentTimer = 72, kSlotTimerValue = 73, kSlotSetMessageHook = 74, kSlotGetMessageHook = 75,
    kSlotSetDrawHook = 76, kSlotGetDrawHook = 77, kSlotIdentityMethod = 78, kSlotDerefMethod = 79,
    kSlotIdentityMethod2 = 80, kSlotFocusFrameSettings = 81, kSlotSetDrawContext = 82,
    kComponentSlotCount = 83
};

// Method number (as MakeMethodThunk takes it) of a slot.
constexpr int MethodNumber(int slot) { return slot + 1; }

// The values SetLayout takes; a value not given leaves its field unchanged.
struct ComponentLayout {
    std::optional<std::int32_t> originX, originY, left, top, width, height, skinMode;
    std::shared_ptr<StateSkin> skin;   // copied; null = keep (a copy of) the current skin
    std::optional<std::int32_t> visible, disabled, topLevel;
};

class Component : public MethodTarget {
public:
    Component();
    ~Component() override;
    Component(const Component& other);             // member by member
    Component& operator=(const Component& other);

    // --- method-table plumbing (slots 2 to 8 can be bound into thunks) ---
    bool HasMethod(int methodNumber) const override;
    std::int32_t InvokeMethod(int methodNumber, const std::int32_t* args, int count) override;

    // --- slots 2 to 8 ---
    virtual std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;  // 2
    virtual void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) = 0;   // 3
    virtual std::int32_t GetEventHandler(std::int32_t event);                                         // 4
    virtual void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) {}                  // 5
    virtual void OnAnimationTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) {}         // 6
    virtual void OnChildNotify(std::int32_t value1, std::int32_t value2, std::int32_t value3) {}      // 7
    virtual std::int32_t PreFilterMessage(std::int32_t first, UINT message, WPARAM wParam, LPARAM lParam)  // 8
    {
        return 0;
    }

    // --- accessors (slots 9 to 29) ---
    void SetStateValue(std::int32_t value) { stateValue = value; }
    std::int32_t GetStateValue() const { return stateValue; }
    virtual std::int32_t Left(std::optional<std::int32_t> value = std::nullopt);
    virtual std::int32_t Top(std::optional<std::int32_t> value = std::nullopt);
    virtual std::int32_t Width(std::optional<std::int32_t> value = std::nullopt);
    virtual std::int32_t Height(std::optional<std::int32_t> value = std::nullopt);
    virtual std::int32_t Disabled(std::optional<std::int32_t> value = std::nullopt);
    virtual std::int32_t Visible(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t ShowWithChildren(std::optional<std::int32_t> visible = std::nullopt,
                                  std::optional<std::int32_t> repaint = std::nullopt,
                                  std::optional<std::int32_t> fromContainer = std::nullopt);
    RECT GetBounds() const { return {originX, originY, originX + width, originY + height}; }
    RECT GetLocalBounds() const { return {left, top, left + width, top + height}; }
    void SetHandle(HWND window) { windowHandle = window; }
    HWND GetHandle() const { return windowHandle; }
    void SetLayout(const ComponentLayout& layout);
    std::int32_t GetContainerId() const { return containerId; }
    void SetContainerId(std::int32_t value) { containerId = value; }
    virtual std::string Text(std::optional<std::string> value = std::nullopt);
    void SetText(const std::string& value) { text = value; }
    std::int32_t SetId(std::int32_t value) { return id = value; }
    std::int32_t GetId() const { return id; }

    // --- handler setters (slots 30 to 43, 54, 55, 71) ---
    void SetHandler(ComponentEvent event, EventHandler handler);
    EventHandler Handler(ComponentEvent event) const;  // the stored handler, no fallback
    void SetOnLeftDown(EventHandler h) { SetHandler(kEventLeftDown, h); }
    void SetOnLeftUp(EventHandler h) { SetHandler(kEventLeftUp, h); }
    void SetOnRightDown(EventHandler h) { SetHandler(kEventRightDown, h); }
    void SetOnRightUp(EventHandler h) { SetHandler(kEventRightUp, h); }
    void SetOnDoubleClick(EventHandler h) { SetHandler(kEventDoubleClick, h); }
    void SetOnClick(EventHandler h) { SetHandler(kEventClick, h); }
    void SetOnRightDoubleClick(EventHandler h) { SetHandler(kEventRightDoubleClick, h); }
    virtual void SetOnDestroyed(EventHandler h) { SetHandler(kEventDestroyed, h); }
    void SetOnMouseEnter(EventHandler h) { SetHandler(kEventMouseEnter, h); }
    void SetOnMouseLeave(EventHandler h) { SetHandler(kEventMouseLeave, h); }
    void SetOnGotFocus(EventHandler h) { SetHandler(kEventGotFocus, h); }
    void SetOnLostFocus(EventHandler h) { SetHandler(kEventLostFocus, h); }
    void SetOnKeyDown(EventHandler h) { SetHandler(kEventKeyDown, h); }
    void SetOnKeyUp(EventHandler h) { SetHandler(kEventKeyUp, h); }
    EventHandler SetOnMoved(EventHandler h) { SetHandler(kEventMoved, h); return h; }
    EventHandler SetOnResized(EventHandler h) { SetHandler(kEventResized, h); return h; }
    void SetOnTimer(EventHandler h) { SetHandler(kEventTimerTick, h); }

    // --- thunk getters (slots 44 to 48, 58, 59): a new thunk on every call, owned by the caller ---
    void* GetPreFilterThunk() { return MakeMethodThunk(this, MethodNumber(kSlotPreFilterMessage), 4); }
    void* GetWindowProcThunk() { return MakeMethodThunk(this, MethodNumber(kSlotWindowProc), 4); }
    void* GetTimerProcThunk() { return MakeMethodThunk(this, MethodNumber(kSlotOnTimer), 4); }
    void* GetAnimationTimerThunk() { return MakeMethodThunk(this, MethodNumber(kSlotOnAnimationTimer), 4); }
    void* GetChildNotifyThunk() { return MakeMethodThunk(this, MethodNumber(kSlotOnChildNotify), 3); }
    void* GetPaintThunk() { return MakeMethodThunk(this, MethodNumber(kSlotPaint), 3); }
    void* GetEventHandlerThunk() { return MakeMethodThunk(this, MethodNumber(kSlotGetEventHandler), 1); }

    // --- child ids and the rest (slots 49 to 82) ---
    int GetChildIds(std::vector<std::int32_t>& out) const;
    void AddChildId(std::int32_t value) { childIds.push_back(value); }
    int RemoveChildId(std::int32_t value);
    std::int32_t GetOriginX() const { return originX; }
    std::int32_t GetOriginY() const { return originY; }
    int HasHandle() const { return windowHandle != nullptr ? 1 : 0; }
    void ResetComponent();
    std::string GetText() const { return text; }
    std::int32_t GetVisibleFlag() const { return visible; }
    void SetVisibleFlag(std::int32_t value) { visible = value; }
    std::int32_t GetDisabledFlag() const { return disabled; }
    void SetDisabledFlag(std::int32_t value) { disabled = value; }
    int FindOverlappingControls(int controlId, std::vector<std::int32_t>& out);
    std::string Name(std::optional<std::string> value = std::nullopt);
    void SetPair16(std::int32_t a, std::int32_t b) { userPair = {a, b}; }
    std::int32_t GetObjectPointer() const { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(this)); }
    int ClearSkin();
    std::int32_t ComponentTimer(std::optional<std::int32_t> interval = std::nullopt,
                                std::optional<std::int32_t> threadMode = std::nullopt);
    std::int32_t TimerValue(std::optional<std::int32_t> value = std::nullopt);
    void SetMessageHook(MessageHookProc hook, std::int32_t phase = 0);
    std::int32_t GetMessageHook(int selector) const;
    void SetDrawHook(DrawHookProc hook, bool everyPrimitive = false, bool applyToAll = false);
    std::int32_t GetDrawHook(int selector) const;
    // Slot 81: every argument optional; 1, or 0 when the component's window is not registered.
    int FocusFrameSettings(std::optional<std::int32_t> size = std::nullopt, std::optional<std::int32_t> mode = std::nullopt,
                           std::optional<std::uint32_t> normalColor = std::nullopt,
                           std::optional<std::uint32_t> hotColor = std::nullopt,
                           std::optional<std::uint32_t> pressedColor = std::nullopt,
                           std::optional<std::uint32_t> disabledColor = std::nullopt,
                           std::optional<std::int32_t> dashStyle = std::nullopt,
                           std::optional<std::int32_t> repaint = std::nullopt);
    void SetDrawContext(std::optional<std::int32_t> value1 = std::nullopt, std::optional<std::int32_t> value2 = std::nullopt,
                        std::optional<std::int32_t> value3 = std::nullopt, std::optional<std::int32_t> value4 = std::nullopt,
                        std::optional<std::string> names = std::nullopt);

    // --- registry helpers ---
    // Reads the window's "Fc_lbID" into windowIndex; returns it when it lies inside the
    // registry, else 0.
    int RefreshWindowIndex();
    // The component's control record when id is a valid control id of its registered window.
    ControlRecord* OwnControlRecord();
    // The component's window record when its window is registered.
    WindowRecord* OwnWindowRecord();

    // --- fields ---
    std::vector<std::int32_t> childIds;     // ids of the controls inside this one, in order added
    HWND windowHandle = nullptr;            // window: its own; control: the owner window
    std::array<std::int32_t, 2> userPair{0, 0};
    std::int32_t stateValue = 0;            // the on/off state of a check box
    std::int32_t containerId = 0;           // 0 = placed directly on the window
    std::int32_t id = 0;                    // control: 1-based position; window: 0
    std::int32_t originX = 0, originY = 0;  // in the owner window's client coordinates
    std::int32_t left = 0, top = 0;         // relative to the container (or window)
    std::int32_t width = 0, height = 0;
    std::int32_t disabled = 0;
    std::int32_t visible = 0;
    std::string text;
    std::int32_t skinMode = 0;              // 1 = the skin is configured and used for drawing
    // The component's look: always holds a skin of its own (copies and SetLayout copy it deeply).
    // The variable itself stays put, so a shadow window may keep its address.
    std::shared_ptr<StateSkin> skin;
    std::string name;
    std::array<EventHandler, kComponentEventCount> handlers{};  // indexed by ComponentEvent
    std::int32_t userValue = 0;
    MessageHookProc messageHook = nullptr;
    std::int32_t messageHookPhase = 0;      // 0 before the component's own handling, 1 after
    DrawHookProc drawHook = nullptr;
    std::int32_t drawHookMode = 0;          // DrawHookMode
    std::int32_t layoutCount = 0;           // SetLayout calls since built or reset
    std::int32_t topLevel = 0;              // 1 for a skinned top-level window
    std::int32_t windowIndex = 0;           // cached "Fc_lbID" of the owner window
    ThreadTimer timer;                      // the component timer (a copy is a stopped timer)
};

// Calls a message hook when it is set and its phase setting equals the current phase.
void CallUserMessageHook(MessageHookProc hook, std::int32_t phaseSetting, std::int32_t currentPhase, std::int32_t window,
                         std::int32_t id, std::int32_t message, std::int32_t wParam, std::int32_t lParam);

} // namespace ks
