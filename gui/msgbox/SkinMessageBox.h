// SkinMessageBox: a reusable skinned message box. One skinned window with eight windowless
// controls on it (body and button-bar areas, message label, icon picture, up to three push
// buttons, an optional check box), the options of the current show, the countdown and the
// caller's callbacks. The object outlives its windows: each show creates a new window and new
// controls in the same member objects, and the window going away makes the box idle again.
//
// A show (ShowEx) measures the text, sizes and centres the window and creates it; the new window
// calls back OnWindowCreated, which builds the content. A modal show runs the window's modal loop
// and returns the result the pressed button wrote, -1 when no button decided, or -2 when the
// window could not be made. Buttons, the countdown and the close are handled in
// SkinMessageBoxButtons.cpp.
//
// The result and the check-box state reach the caller only while its show call runs: a window
// that outlives the call (a non-modal show, a modal run ended by WM_QUIT) writes nothing once the
// call has returned. A box is address-stable (its thunks point into it) and not copyable.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/controls/CheckBox.h"
#include "gui/controls/PictureBox.h"
#include "gui/controls/PushButton.h"
#include "gui/controls/ShapeBox.h"
#include "gui/controls/SkinLabel.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/msgbox/MessageBoxOptions.h"
#include "gui/window/SkinWindow.h"

namespace ks {

class SkinMessageBox {
    // First, so they go last: the thunks of the box's callbacks outlive every member that may
    // still call back while it is torn down. The callbacks by method number (kMethod...), which
    // ClearCallbacks frees; and the window's destroyed handler, which makes the box idle again
    // and so lives as long as the box, whatever a caller clears.
    NumberedThunkCache callbacks_;
    ThunkCache destroyedHandler_;

public:
    // The countdown's tick in milliseconds; tests make it short.
    static inline UINT countdownInterval = 1000;
    static constexpr std::int32_t kButtonWidth = 80;
    static constexpr std::int32_t kBarHeight = 39;
    static constexpr std::int32_t kMinimumHeight = 150;

    SkinMessageBox() = default;
    // Closes a window still open (without writing to any caller) before the members go.
    ~SkinMessageBox();
    SkinMessageBox(const SkinMessageBox&) = delete;
    SkinMessageBox& operator=(const SkinMessageBox&) = delete;

    // Shows the box: the pressed button's MessageBoxResult; -1 (kResultNone) when it closed
    // without a button or was not modal; -2 (kResultNotShown) when it was not shown: the box is
    // busy (nothing changes) or its window could not be made.
    std::int32_t ShowEx(const MessageBoxOptions& options = {});
    // Busy from the build of a window until that window is gone.
    bool IsBusy() const;
    // The window of the last show (kept after it is gone).
    HWND GetWindowHandle() const { return lastWindowHandle; }
    // Button 1, 2, or 3 for any other k.
    PushButton& GetButton(int k);
    // Rebuilds button k (3 for any other value) at its place with the template's size, caption,
    // look, tooltip and font; it keeps acting as button k.
    void ReplaceButton(int k, PushButton& templateButton);
    // k 1 to 3: what a click on that button does, created or not; other values do nothing.
    void PressButton(int k);
    // Stores the rect when its x or y is not 0, the pair when either member is not 0. The next
    // show replaces both with its own options.
    void SetIconRect(const RectF32& rect, const std::array<float, 2>& pair);
    void SetBeforeBuild(WindowValuesProc routine) { beforeBuildCallback = routine; }
    // Frees the thunks of the box's callbacks (the next request makes new ones). A show starts
    // with it, so every show makes its callbacks anew. The window's destroyed handler is no
    // callback of these: a window destroyed afterwards still leaves the box idle.
    void ClearCallbacks() { callbacks_.Clear(); }
    int CallbackCount() const { return callbacks_.Count(); }

    // The box's own methods by number, as GetMethodCallback hands them out.
    enum Method : std::int32_t {
        kMethodWindowCreated = 1,  // OnWindowCreated
        kMethodWindowClosed = 2,   // OnWindowClosed
        kMethodButton1 = 3,        // OnButton1Click
        kMethodButton2 = 4,        // OnButton2Click
        kMethodButton3 = 5,        // OnButton3Click
        kMethodCountdownTick = 6,  // OnCountdownTick
        kMethodCount = 6
    };
    // A stdcall routine of argumentCount 32-bit arguments that calls method k of this box (the
    // arguments as MethodRoutine.h converts them): made on the first request for k with that count
    // and kept until ClearCallbacks; each count asked for has its own thunk. Null for a k outside
    // 1..6 or a count outside 0..128.
    void* GetMethodCallback(std::int32_t k, std::int32_t argumentCount);

    // The box that a variable naming it holds: the box itself.
    SkinMessageBox* GetObjectPointer() { return this; }
    const SkinMessageBox* GetObjectPointer() const { return this; }
    // Makes variable hold object (null included); always 1.
    static std::int32_t SetObject(SkinMessageBox*& variable, SkinMessageBox* object)
    {
        variable = object;
        return 1;
    }

    // --- the callbacks the window, its controls and the countdown timer call (through thunks) ---
    // The window's created handler: builds the content.
    std::int32_t OnWindowCreated(std::int32_t window);
    // The window's closed handler: runs once the window accepted a close, before it goes.
    std::int32_t OnWindowClosed(std::int32_t window);
    // The window's destroyed event: a window that goes without a close (its owner destroyed,
    // a failed creation) is cleaned up as a closed one.
    std::int32_t OnWindowDestroyed(std::int32_t window, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    std::int32_t OnButton1Click(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t, std::int32_t);
    std::int32_t OnButton2Click(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t, std::int32_t);
    std::int32_t OnButton3Click(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t, std::int32_t);
    void OnCountdownTick(HWND, UINT, UINT_PTR, DWORD);

    // --- members ---
    SkinWindow window;
    SkinLabel textLabel;
    PictureBox iconPicture;
    PushButton button1, button2, button3;
    CheckBox checkBox;
    ShapeBox buttonBar;
    ShapeBox body;

    // --- the current show (kept after the close until the next show, except where the close resets) ---
    HWND windowHandle = nullptr;      // window of the current show; null when idle
    HWND ownerWindow = nullptr;
    HWND lastWindowHandle = nullptr;
    std::int32_t countdownSeconds = 0;
    std::int32_t countdownElapsed = 0;
    UINT_PTR countdownTimerId = 0;
    std::int32_t countdownTarget = kCountdownTitle;
    std::string countdownTemplate;
    std::vector<std::string> customButtonTexts;
    std::string messageText, titleText;
    std::int32_t style = 0;
    std::int32_t checkBoxShown = 0;
    std::string checkBoxText;
    std::int32_t checkBoxWidth = 0;
    std::int32_t checkBoxState = 0;
    EventHandler keyUpHandler = nullptr;
    WindowHandleProc builtCallback = nullptr;
    WindowHandleProc closedCallback = nullptr;
    WindowValuesProc beforeBuildCallback = nullptr;
    std::array<POINT, 3> buttonPositions{};  // relative to the button bar
    ImageBytes iconStrip;
    std::array<std::string, 3> buttonCaptions;
    ColorSet bodyColors, barColors;
    FontSpec titleFont, textFont, buttonFont;
    RectF32 iconRect;
    std::array<float, 2> reservedPair{0, 0};
    std::int32_t textVerticalAlign = 1;

private:
    void OnButtonClick(int n);
    // The close work: callback, countdown stopped, fields reset, check-box state handed to a
    // running show call, controls destroyed; with pump, pending messages processed once.
    void FinishShow(bool pump);
    // The fields of a show that the close resets: the box is idle afterwards.
    void ClearShow();
    // Title or button caption with the countdown text for seconds left.
    void ShowCountdown(std::int32_t left, bool firstShow);
    std::string CountdownText(std::int32_t left) const;
    void CreateButtons();
    void InstallClickHandlers();
    PushButton& Button(int n) { return n == 1 ? button1 : n == 2 ? button2 : button3; }
    // The thunk of method k, with the argument count the box's own callers use.
    void* Callback(std::int32_t k);
    // The thunk of the window's destroyed handler (OnWindowDestroyed), kept for the box's life.
    void* DestroyedHandler();

    // The running show call's variables; null once it has returned.
    std::int32_t* resultOut_ = nullptr;
    std::int32_t* checkStateOut_ = nullptr;
    // The running show's window was made and its content built (it may be gone already).
    bool built_ = false;
};

} // namespace ks
