// Component: the common base of every window and control of the library (skinned windows and
// every control class). Holds the window handle, id, bounds, text, flags, skin, event handlers,
// message hook, draw hook and timer.
//
// The shape of the class:
// - Methods are plain C++ member functions; a derived class overrides the virtual ones
//   (WindowProc and Paint it must supply).
// - A component is address-stable and not copyable: the registry and the owner hold it by pointer
//   or by owning it. Where a class copies an object it does so explicitly, through its own clone
//   built on CopyFieldsFrom.
// - The few methods that Windows itself calls back are named by ComponentCallback; CallbackThunk
//   (and the Get...Thunk getters) hand out a thunk of one of them, made on first use and kept by
//   the component. A derived class wraps further methods of its own with OwnThunks().Get<&X::M>(this).
//   StartCallbackTimer starts a thread timer whose callback is OnTimer or OnAnimationTimer.
// - A window or control enters the registry through RegisterWindow / RegisterControl
//   (WindowRegistry.h). The component then carries its window index and the serial of its
//   registration; OwnWindowRecord / OwnControlRecord find its record only while that serial still
//   matches, so a stale component never edits a record that now belongs to someone else.
// - The destructor kills the callback timers, stops the component timer, unregisters the
//   component (clearing every registry pointer to it) and frees its thunks.
#pragma once
#include <windows.h>
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/draw/Callbacks.h"
#include "gui/draw/DrawContext.h"
#include "gui/foundation/HandlerValues.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/foundation/ThreadTimer.h"

namespace ks {

class StateSkin;  // gui/draw/StateSkin.h
struct ControlRecord;
struct WindowRecord;
class Component;

// A window or control class: Component or a class derived from it.
template <class T> concept ComponentType = std::derived_from<T, Component>;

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

// The values SetLayout takes; a value not given leaves its field unchanged.
struct ComponentLayout {
    std::optional<std::int32_t> originX, originY, left, top, width, height, skinMode;
    std::shared_ptr<StateSkin> skin;   // copied; null = keep (a copy of) the current skin
    std::optional<std::int32_t> visible, disabled, topLevel;
};

// The methods of a component that Windows (or a routine handed out to user code) calls back
// through a thunk, with their argument counts.
enum class ComponentCallback : int {
    WindowProc,       // WindowProc, 4
    Paint,            // Paint, 3
    EventHandler,     // GetEventHandler, 1
    Timer,            // OnTimer, 4 (a timer procedure)
    AnimationTimer,   // OnAnimationTimer, 4 (a timer procedure)
    ChildNotify,      // OnChildNotify, 3
    PreFilter,        // PreFilterMessage, 4
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- the methods each class supplies or overrides ---
    virtual std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) = 0;
    virtual std::int32_t GetEventHandler(std::int32_t event);
    virtual void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) {}
    virtual void OnAnimationTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) {}
    virtual void OnChildNotify(std::int32_t value1, std::int32_t value2, std::int32_t value3) {}
    virtual std::int32_t PreFilterMessage(std::int32_t first, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return 0;
    }
    // The font stored in the component's record changed (SetFontSetting): a control takes it over.
    virtual void ReloadFont() {}

    // --- callbacks ---
    // The component's thunk of a callback method: made on first use, kept and freed by the
    // component (callers never free it). Null when no executable memory is had.
    void* CallbackThunk(ComponentCallback which);
    void* GetPreFilterThunk() { return CallbackThunk(ComponentCallback::PreFilter); }
    void* GetWindowProcThunk() { return CallbackThunk(ComponentCallback::WindowProc); }
    void* GetTimerProcThunk() { return CallbackThunk(ComponentCallback::Timer); }
    void* GetAnimationTimerThunk() { return CallbackThunk(ComponentCallback::AnimationTimer); }
    void* GetChildNotifyThunk() { return CallbackThunk(ComponentCallback::ChildNotify); }
    void* GetPaintThunk() { return CallbackThunk(ComponentCallback::Paint); }
    void* GetEventHandlerThunk() { return CallbackThunk(ComponentCallback::EventHandler); }
    // Starts a thread timer (SetTimer without a window) of interval milliseconds whose callback
    // is OnTimer (ComponentCallback::Timer) or OnAnimationTimer (AnimationTimer); with a running
    // id of this component the timer is restarted under that id. Returns the id, 0 on failure or
    // for another callback. The component kills its timers when it is destroyed.
    UINT_PTR StartCallbackTimer(ComponentCallback which, UINT interval, UINT_PTR running = 0);
    // Kills one of the component's callback timers; 1 when it was running.
    int StopCallbackTimer(UINT_PTR id);
    int CallbackTimerCount() const { return static_cast<int>(callbackTimers_.size()); }

    // --- accessors ---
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

    // --- handler setters ---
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

    // --- child ids and the rest ---
    int GetChildIds(std::vector<std::int32_t>& out) const;
    void AddChildId(std::int32_t value) { childIds.push_back(value); }
    int RemoveChildId(std::int32_t value);
    std::int32_t GetOriginX() const { return originX; }
    std::int32_t GetOriginY() const { return originY; }
    int HasHandle() const { return windowHandle != nullptr ? 1 : 0; }
    void ResetComponent();
    const std::string& GetText() const { return text; }
    std::int32_t GetVisibleFlag() const { return visible; }
    void SetVisibleFlag(std::int32_t value) { visible = value; }
    std::int32_t GetDisabledFlag() const { return disabled; }
    void SetDisabledFlag(std::int32_t value) { disabled = value; }
    int FindOverlappingControls(int controlId, std::vector<std::int32_t>& out);
    std::string Name(std::optional<std::string> value = std::nullopt);
    void SetPair16(std::int32_t a, std::int32_t b) { userPair = {a, b}; }
    // Identity of the object and of the variable that names it, as 32-bit values. The variable is
    // one of any window or control type (a PushButton*, a SkinWindow*, a Component*), taken as it
    // is: a temporary made by a conversion would have an address of its own, so none is accepted.
    // The object's own address.
    std::int32_t GetObjectPointer() const { return PointerValue(this); }
    // Makes variable refer to object (null included); always 1.
    template <ComponentType T> static std::int32_t StoreToOut(T*& variable, std::type_identity_t<T>* object)
    {
        variable = object;
        return 1;
    }
    // The address of the variable through which the object is reached.
    template <ComponentType T> static std::int32_t IdentityMethod(T* const& variable) { return PointerValue(&variable); }
    template <ComponentType T> static std::int32_t IdentityMethod(T* const&& variable) = delete;
    template <ComponentType T> static std::int32_t IdentityMethod2(T* const& variable) { return IdentityMethod(variable); }
    template <ComponentType T> static std::int32_t IdentityMethod2(T* const&& variable) = delete;
    // What that variable holds: the object's address.
    template <ComponentType T> static std::int32_t DerefMethod(T* const& variable) { return PointerValue(variable); }
    int ClearSkin();
    std::int32_t ComponentTimer(std::optional<std::int32_t> interval = std::nullopt,
                                std::optional<std::int32_t> threadMode = std::nullopt);
    std::int32_t TimerValue(std::optional<std::int32_t> value = std::nullopt);
    void SetMessageHook(MessageHookProc hook, std::int32_t phase = 0);
    std::int32_t GetMessageHook(int selector) const;
    void SetDrawHook(DrawHookProc hook, bool everyPrimitive = false, bool applyToAll = false);
    std::int32_t GetDrawHook(int selector) const;
    // Every argument optional; 1, or 0 when the component's window is not registered.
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

    // --- registry link ---
    // The registry index of the component's window while its registration holds, else 0.
    int RegisteredWindowIndex() const;
    // The record of the component's window while its registration holds (for a control: the
    // record of its owner window), else null.
    WindowRecord* OwnWindowRecord() const;
    // The component's own control record while its registration holds; null for a window.
    ControlRecord* OwnControlRecord() const;
    int WindowIndex() const { return windowIndex; }
    bool IsRegistered() const { return OwnWindowRecord() != nullptr; }

    // --- plain fields ---
    // These read and store a field as it is: no relayout, repaint or registry update (the virtual
    // Left/Top/Width/Height/Disabled/Visible/Text of a window or control do those).
    const std::vector<std::int32_t>& ChildIdList() const { return childIds; }
    void SetChildIds(std::vector<std::int32_t> value) { childIds = std::move(value); }
    std::array<std::int32_t, 2> GetPair16() const { return userPair; }
    void SetOriginX(std::int32_t value) { originX = value; }
    void SetOriginY(std::int32_t value) { originY = value; }
    std::int32_t GetLeft() const { return left; }
    void SetLeft(std::int32_t value) { left = value; }
    std::int32_t GetTop() const { return top; }
    void SetTop(std::int32_t value) { top = value; }
    std::int32_t GetWidth() const { return width; }
    void SetWidth(std::int32_t value) { width = value; }
    std::int32_t GetHeight() const { return height; }
    void SetHeight(std::int32_t value) { height = value; }
    std::int32_t GetSkinMode() const { return skinMode; }
    void SetSkinMode(std::int32_t value) { skinMode = value; }
    // The skin variable itself: it stays put for the component's life (a shadow window links to it).
    std::shared_ptr<StateSkin>& SkinSlot() { return skin; }
    const std::shared_ptr<StateSkin>& GetSkin() const { return skin; }
    const std::string& GetName() const { return name; }
    std::int32_t GetUserValue() const { return userValue; }
    void SetUserValue(std::int32_t value) { userValue = value; }
    MessageHookProc MessageHookProcedure() const { return messageHook; }
    std::int32_t MessageHookPhase() const { return messageHookPhase; }
    DrawHookProc DrawHookProcedure() const { return drawHook; }
    std::int32_t DrawHookModeValue() const { return drawHookMode; }
    std::int32_t GetLayoutCount() const { return layoutCount; }
    void SetLayoutCount(std::int32_t value) { layoutCount = value; }
    std::int32_t GetTopLevel() const { return topLevel; }
    void SetTopLevel(std::int32_t value) { topLevel = value; }
    ThreadTimer& OwnTimer() { return timer; }

protected:
    // Copies the fields member by member from other (the skin deeply); not its registration,
    // thunks or timers. For the explicit clones of derived classes.
    void CopyFieldsFrom(const Component& other);
    // The thunks of the component; a derived class keeps the thunks of its own methods here.
    ThunkCache& OwnThunks() { return thunks_; }
    // Stores a draw hook and any mode value as they are, handing the hook to no other component.
    void StoreDrawHook(DrawHookProc hook, std::int32_t mode)
    {
        drawHook = hook;
        drawHookMode = mode;
    }

private:
    friend struct ComponentLinker;          // WindowRegistry.cpp
    std::int32_t windowIndex = 0;           // registry index of the owner window, 0 = not registered
    std::uint32_t registration = 0;         // serial of its registration, 0 = not registered
    std::vector<UINT_PTR> callbackTimers_;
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
    ThreadTimer timer;                      // the component timer
    ThunkCache thunks_;
};

// Calls a message hook when it is set and its phase setting equals the current phase.
void CallUserMessageHook(MessageHookProc hook, std::int32_t phaseSetting, std::int32_t currentPhase, std::int32_t window,
                         std::int32_t id, std::int32_t message, std::int32_t wParam, std::int32_t lParam);

} // namespace ks
