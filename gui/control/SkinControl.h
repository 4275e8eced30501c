// SkinControl: the base of every control of the library. A control has no window of its own: it
// lives as a ControlRecord in its owner window's record, is addressed by (owner window, id),
// receives its messages from the owner through SendToControlProc and paints onto the owner's
// composed image.
//
// A control class derives from SkinControl, implements Paint (paint code 9 paints and presents,
// 0 paints into the back buffer only), may serve its own messages in HandleMessage (before the
// control base's DispatchControlMessage), and has a create method that fixes its ControlKind and
// defaults and calls CreateControlWindow.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/ControlMethods.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

class StateSkin;
class Graphics;

// Paint codes given to Paint.
enum ControlPaintCode : std::int32_t { kPaintBackBufferOnly = 0, kPaintAndPresent = 9 };

// One fade of the control's look (run by the fade animation module).
struct AnimationEntry {
    std::int32_t key = 1;
    std::int32_t finished = 0;
    HDC imageDc = nullptr;    // owned by the entry
    std::int32_t alpha = 25;
    std::int32_t cornerRadius = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t parentWidth = 0, parentHeight = 0;
};

// The arguments of CreateControlWindow after the owner window; a value not given takes the
// default in brackets.
struct ControlPlacement {
    std::optional<std::int32_t> container;  // (0) id of the container control
    std::optional<std::int32_t> x, y;       // (0, 0) relative to the container
    std::optional<std::int32_t> width;      // (100)
    std::optional<std::int32_t> height;     // (60)
    std::string text;
    std::optional<std::int32_t> backColor;  // (-1 = none) COLORREF
    std::optional<std::int32_t> foreColor;  // (0)
    std::optional<std::int32_t> focusable;  // (0)
    std::optional<std::int32_t> visible;    // (1)
    std::optional<std::int32_t> disabled;   // (0)
    const StateSkin* skin = nullptr;        // copied into the layout when given
    std::optional<std::int32_t> kind;       // (0) ControlKind
    std::optional<std::int32_t> clipInset;  // (0)
    std::optional<std::int32_t> clipRadius; // (0)
};

// The font values of the font setters; a value not given keeps the current one.
struct FontValues {
    std::optional<std::string> face;
    std::optional<std::uint32_t> colour;
    std::optional<std::int32_t> size, style, glow;
    std::optional<std::uint32_t> glowColour;
    std::optional<std::int32_t> glowRadius;
};

// Where SetControlCursor takes the cursor from (the first that applies): a handle, nothing,
// a cursor file, cursor bytes (one byte: a standard cursor number), a standard cursor number.
struct CursorSource {
    std::optional<int> number;
    std::optional<std::string> file;
    std::optional<std::vector<std::uint8_t>> bytes;
    HCURSOR handle = nullptr;
};

// The stand-in owner procedure: while a focused control takes over from a real child window of
// the owner, the owner's "Fc_hProc" names this routine (DefWindowProcA of the same arguments);
// the control puts its stored value back when it loses the focus. The property is only ever
// compared, never called: a window that finds this routine there hands its unhandled messages
// to DefWindowProcA instead of its own stored previous procedure.
LRESULT CALLBACK CallDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Its address as the property holds it.
LONG_PTR SubstituteWindowProc();

// Called, when set, with (owner, container id, id, kind, 0 created / 1 destroyed, control)
// after a control registers and when it is destroyed.
using ControlLifecycleHook = void (*)(HWND owner, std::int32_t containerId, std::int32_t id, std::int32_t kind,
                                      std::int32_t destroyed, class SkinControl* control);
void SetControlLifecycleHook(ControlLifecycleHook hook);
// Calls the lifecycle hook, when one is set, with these values.
void CallControlCallback(HWND owner, std::int32_t containerId, std::int32_t id, std::int32_t kind,
                         std::int32_t destroyed, class SkinControl* control);

// The id of the control that last received WM_MOUSEHOVER.
std::int32_t HoverControlId();

// The record's kind of control id; -1 for an unregistered window, an id outside the control
// list or a removed control.
std::int32_t GetControlKind(HWND owner, int id);

// The live control object registered as id on the window; null for anything else (an
// unregistered window, an id outside the control list, a removed record).
SkinControl* FindControlObject(HWND owner, int id);

class SkinControl : public Component {
public:
    SkinControl();
    ~SkinControl() override;
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;

    // --- creation and registration ---
    // Places the control on a skinned window; returns its id, 0 when the owner carries no
    // "Fc_lbID" or the registration fails, the existing id when the control was created already.
    int CreateControlWindow(HWND owner, const ControlPlacement& placement = {});
    // Registers the control in the owner's record (RegisterControl) and fills the record in (the
    // bounds stay the object's); the new id, 0 when the owner is not registered.
    int RegisterInWindow(HWND owner, std::int32_t kind, std::int32_t container, std::int32_t focusable,
                         std::int32_t clipInset = 0, std::int32_t clipRadius = 0);
    // The registry index of the owner while the control's registration holds, else 0.
    int GetWindowIndex() const { return RegisteredWindowIndex(); }
    // With change: inserts the id at the front of the window's top-layer list (insert) or removes
    // its first occurrence (returns 0); without: 1 when the id is in that list.
    int TopListMembership(bool insert, bool change);
    // Makes variable refer to control id of owner, keeping its previous object in the new one;
    // returns the previous object.
    static SkinControl* BindToControl(SkinControl*& variable, HWND owner, int id);
    // Makes variable refer again to the object saved by BindToControl; 1 when one was restored,
    // 0 when none is saved (also when the saved object was deleted meanwhile). The id is kept for
    // the callers that pass it; the binding belongs to the object, not to its record.
    static int UnbindFromControl(SkinControl*& variable, int id = 0);
    // Makes variable refer to object: 1, or 0 when object is null (variable unchanged).
    static int StoreObjectControl(SkinControl*& variable, SkinControl* object);
    // Makes variable refer to a control object and returns the object it referred to before.
    // idOrObject is a control id of owner (1..its control count) or a control object; an object
    // is taken only when it is a live control registered on some window, so no other value is
    // ever dereferenced. 0, -1 and anything not found leave variable unchanged and give null.
    static SkinControl* FindComponentObjectControl(SkinControl*& variable, HWND owner, std::intptr_t idOrObject);

    // --- the window procedure ---
    // The control's callback thunks (made and kept by the component); null while the control is
    // not registered.
    void* GetOwnWindowProcThunk() { return OwnThunk(ComponentCallback::WindowProc); }
    void* GetOwnPreFilterThunk() { return OwnThunk(ComponentCallback::PreFilter); }
    void* GetOwnTimerProcThunk() { return OwnThunk(ComponentCallback::Timer); }
    void* GetOwnAnimationTimerThunk() { return OwnThunk(ComponentCallback::AnimationTimer); }
    void* GetOwnChildNotifyThunk() { return OwnThunk(ComponentCallback::ChildNotify); }
    void* GetOwnPaintThunk() { return OwnThunk(ComponentCallback::Paint); }
    // The standard shape: user message hook (phase 0), pre-filter (1 consumes: result 0), the
    // class's HandleMessage, user message hook (phase 1), DispatchControlMessage.
    std::int32_t WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control base's central handler of Windows messages and ControlCodes.
    std::int32_t DispatchControlMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam);
    std::int32_t CallDispatch(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DispatchControlMessage(first, message, wParam, lParam);
    }

    // --- geometry and visibility (0 while the control has no id) ---
    std::int32_t Left(std::optional<std::int32_t> value = std::nullopt) override { return ControlLeft(value); }
    std::int32_t Top(std::optional<std::int32_t> value = std::nullopt) override { return ControlTop(value); }
    std::int32_t Width(std::optional<std::int32_t> value = std::nullopt) override { return ControlWidth(value); }
    std::int32_t Height(std::optional<std::int32_t> value = std::nullopt) override { return ControlHeight(value); }
    std::int32_t Disabled(std::optional<std::int32_t> value = std::nullopt) override { return ControlDisabled(value); }
    std::int32_t Visible(std::optional<std::int32_t> value = std::nullopt) override { return ControlVisible(value); }
    // The text codes (kCtlSetText, kCtlGetText) read and set the text through this, so a control
    // that keeps its text elsewhere answers them by overriding it.
    std::string Text(std::optional<std::string> value = std::nullopt) override { return ControlText(value); }
    void SetOnDestroyed(EventHandler h) override { SetHandler(kEventDestroyed, h); }

    std::int32_t ControlLeft(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t ControlTop(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t ControlWidth(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t ControlHeight(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t ControlDisabled(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t ControlVisible(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::string ControlText(std::optional<std::string> value = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);

    // Moves and/or resizes; present not given counts as 0, repaint is 1 when present is set.
    void MoveResizeControl(std::optional<std::int32_t> x = std::nullopt, std::optional<std::int32_t> y = std::nullopt,
                           std::optional<std::int32_t> width = std::nullopt, std::optional<std::int32_t> height = std::nullopt,
                           std::optional<std::int32_t> present = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    // The bounds setter every move and resize ends in; flags not given count as set.
    void SetControlBounds(std::optional<std::int32_t> x = std::nullopt, std::optional<std::int32_t> y = std::nullopt,
                          std::optional<std::int32_t> width = std::nullopt, std::optional<std::int32_t> height = std::nullopt,
                          std::optional<std::int32_t> present = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    // The layout-pass twin of SetControlBounds: never paints; children follow through kCtlRelayout.
    void RelayoutControl(std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                         std::optional<std::int32_t> height, bool repaint, bool notify = true);
    // A geometry request goes through the control's own window procedure as WM_MOVE with the mode
    // in wParam and lParam 0, so a control class sees it before and after the control base applies
    // it; the rectangle (relative to the container) travels beside it in the object, never in
    // lParam. Modes: 0 and 4 move silently, 1 moves and repaints, 2 also presents, 3 reports the
    // place to a notified container.
    std::int32_t RequestMove(std::int32_t mode, const RECT& rect);
    // Every repaint the control base starts itself comes here, so a control class that must do
    // more than paint (lay its parts out first, say) overrides it.
    virtual void RequestRepaint() { Paint(kPaintAndPresent); }
    // 1 when value is exactly 1, else 0: how a command's flag is read.
    static std::int32_t IsOne(std::int32_t value) { return value == 1 ? 1 : 0; }
    // A new memory DC holding a 32-bit DIB of the control's size; the caller deletes it.
    HDC CreateControlMemoryDc();
    std::int32_t GetControlUserValue() const { return freeValue; }
    void SetControlUserValue(std::int32_t value) { freeValue = value; }

    // --- fonts and colours ---
    void SetControlFont(const FontValues& values = {});
    void SetControlFontAlt(const FontValues& values = {});
    FontSpec ResolveControlFont();
    void SetControlColors(std::optional<std::int32_t> back, std::optional<std::int32_t> fore);
    std::int32_t BackColor(std::optional<std::int32_t> colour = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t ForeColor(std::optional<std::int32_t> colour = std::nullopt, std::optional<std::int32_t> repaint = std::nullopt);
    std::int32_t GetForeColor() const { return foreColor; }

    // --- destruction, lookup, paint order ---
    // Tears the control down (children first) and marks its record removed; the object can be
    // created again afterwards.
    void DestroyControl();
    void SendDestroy();
    void ReleaseControlResources();
    // 1 when done; 0 for command 0, an unregistered control or one outside the command's list.
    // -1 back / -2 front among the top-level controls, -4 back / -3 front among the siblings,
    // -6 one step back / -5 one step forward among the siblings, n > 0 behind paint entry n.
    int SetControlZOrder(std::int32_t command);

    // --- the class's own methods by number ---
    // The class's own methods in its table order (number 1 first); a class without a table has none.
    virtual ControlMethods OwnMethods() { return {}; }
    // A thunk that calls own method number methodNumber with argumentCount stdcall arguments:
    // made on the first request for that number with that count and kept until
    // ReleaseControlResources; each count asked for has its own thunk, which removes exactly that
    // many arguments. Null for a number the class does not have or a count outside 0..128.
    void* GetControlMethodThunk(std::int32_t methodNumber, std::int32_t argumentCount);
    int MethodThunkCount() const { return methodThunks_.Count(); }
    // Keeps text as the control's text reply, the one the text code (kCtlGetText) hands out (the
    // previous one wiped; the text's memory taken over, so that no copy of it is left behind), and
    // gives its address: how the class's own methods hand out a text. Valid until the next reply
    // or WipeTextReply.
    std::int32_t ReplyText(std::string&& text);

    // --- timers ---
    // A thread timer whose ticks reach OnTimer; the system's timer id, 0 on failure or when the
    // owner is not registered. Every timer still running is killed when the control goes.
    UINT_PTR StartControlTimer(UINT interval);
    BOOL StopControlTimer(UINT_PTR timerId);

    // --- back buffer and presentation (ControlBackBuffer.cpp) ---
    // A paint's new, fully transparent back buffer of the control's size, kept in the control
    // record; 0 (and no buffer) when the owner or the control is not registered or the control is
    // hidden; a hidden control painted with a non-zero code is presented gone first.
    HDC PrepareBackBuffer(std::int32_t code);
    // For a paint of part of the control over its last image: the present back buffer with the
    // pixels of area made fully transparent and the rest kept. 0 (nothing changed) when there is
    // no buffer of the control's size to keep, or the control is hidden or not registered: the
    // caller then paints the whole control.
    HDC KeepBackBufferClearing(const RECT& area);
    // Shows the control's current look on the owner window: a partial composition of its
    // rectangle, presented on the layered owner, on the layered window it is bound into, or
    // copied onto a plain owner's DC. Nothing before the owner's first frame, nor while another
    // presentation of the owner runs.
    virtual void PresentToParent();
    // Plain owner: copies the control's area of a fresh partial composition onto the window DC.
    void BlitControlToWindow();
    // fresh: a new transparent DC of the control's size (the caller's); else the current back
    // buffer (the control's). 0 when the owner is not registered.
    HDC GetBackBufferDc(bool fresh);
    // Merges source into the back buffer (0 copy, 1 source over the look, 2 the look over
    // source), deletes source and presents; another mode draws nothing and leaves source to the
    // caller. 0 when the owner is not registered.
    int BlendOntoParent(HDC source, std::int32_t mode);
    // write: stores the bytes, returns empty. Read: {0x00} once PNG bytes were captured, else
    // what is stored (empty, or the request marker {0x01}).
    std::vector<std::uint8_t> SnapshotBytes(const std::vector<std::uint8_t>* write = nullptr);
    // The control's look as image bytes (PNG unless formatId names another encoder; formatId
    // receives the id used). fromPaint: the control paints into a bitmap of its own (alpha kept);
    // else its rectangle of a composition of the owner, stretched to width x height.
    std::vector<std::uint8_t> SnapshotToImage(std::string* formatId = nullptr,
                                              std::optional<std::int32_t> width = std::nullopt,
                                              std::optional<std::int32_t> height = std::nullopt, bool fromPaint = false);
    // Replaces the control's skin (clearing the old one unless keep) and paints (9 with repaint).
    void SetControlSkin(const StateSkin& skin, bool repaint, bool keep = false);
    void PaintNow() { Paint(kPaintBackBufferOnly); }
    // Excludes the bounds of the visible child controls from a graphics' clip or a DC's clip.
    void ClipGraphicsToControl(Graphics& graphics);
    void ExcludeOverlapsFromClip(HDC dc);
    // Bounds of the child controls that are visible and not removed.
    std::vector<RECT> VisibleChildBounds();

    // --- fades (ControlFade.cpp) ---
    // Fades image (owned from here on) into the back buffer at (x, y) in steps of 25 from
    // startAlpha (25) on the control's one animation timer (interval 45 ms for the first fade);
    // the first step runs at once. A running fade of the same key is completed first. 1 when the
    // fade started; 0 (image deleted unless 0) for a disabled or unregistered control.
    int AnimateBounds(HDC image, std::int32_t cornerRadius, std::optional<std::int32_t> startAlpha = std::nullopt,
                      std::optional<std::int32_t> key = std::nullopt, std::int32_t x = 0, std::int32_t y = 0,
                      std::optional<std::int32_t> width = std::nullopt, std::optional<std::int32_t> height = std::nullopt,
                      std::optional<UINT> interval = std::nullopt);
    // One blend step of entry index (1-based); 1 after a step, 0 when nothing was drawn or the
    // fade ended on a failure.
    int AnimationStep(int index);
    // One tick of the animation timer: a step of every fade, the timer stopped when all are done.
    void ControlAnimationTimer();
    void OnAnimationTimer(HWND, UINT, UINT_PTR, DWORD) override { ControlAnimationTimer(); }
    // Completes the running fade of a key at once, or every fade (and stops the timer).
    virtual void StopAnimations(std::optional<std::int32_t> key = std::nullopt);
    // Index of the first finished (reusable) entry, 0 when none.
    int FirstRunningAnimation() const;
    // Index of the first running entry of the key, 0 when none.
    int FindAnimation(std::int32_t key) const;
    const std::vector<AnimationEntry>& Animations() const { return animations; }
    UINT_PTR AnimationTimerId() const { return animationTimerId; }

    // --- helpers ---
    std::int32_t ToControlX(std::int32_t windowX);
    std::int32_t ToControlY(std::int32_t windowY);
    int HasUpdateRegion();
    int IsFocusedControlSelf();
    int SetFocusedControlSelf(int mode);
    int IsHotControl();
    int SetControlCursor(const CursorSource& source);
    HCURSOR Cursor() const { return cursor; }
    std::intptr_t SetControlLock(std::intptr_t value) { return lock = value; }
    void ClearControlLock() { lock = 0; }
    std::intptr_t GetControlLock() const { return lock; }
    std::int32_t GetContainerIdAlias() const { return GetContainerId(); }
    // The pixel-exact mouse test flag after the call; 0 (nothing stored) when the control has a
    // back colour and pass-through is not given as non-zero.
    std::int32_t ControlValuePair(std::optional<std::int32_t> pixelExact, std::optional<std::int32_t> passThrough);

    // --- state the window and the other modules read ---
    const FontSpec& OwnFont() const { return font; }
    // The focusable flag its record holds (the window may change it); 0 while unregistered.
    std::int32_t Focusable() const;
    std::int32_t PixelHitTest() const { return pixelHitTest; }
    std::int32_t MouseTransparent() const { return mouseTransparent; }
    std::int32_t WheelToContainer() const { return wheelToContainer; }
    const std::string& KindText() const { return kindText; }
    LONG_PTR StoredWindowProc() const { return storedWindowProc; }
    std::int32_t LastZOrderCommand() const { return lastZOrderCommand; }
    const std::vector<UINT_PTR>& RunningTimers() const { return timers; }

    // --- notices to a notified container (kind kKindNotifiedContainer) ---
    // A child registered (from its creation) or reported its place (after MoveResizeControl);
    // localBounds are relative to this container.
    virtual void ChildPlaced(std::int32_t childId, const RECT& localBounds) {}
    // A child was destroyed.
    virtual void ChildGone(std::int32_t childId) {}
    // --- notices a control class may take (each of them is also a control code the dispatch
    // turns into the call) ---
    // A release over the focused control that has no left-up handler: its click; the values of
    // the release (kCtlClicked).
    virtual void ReleasedAsClick(WPARAM keys, LPARAM position) {}
    // The owner, embedded in a host, was resized or moved: the WM_SIZE or WM_MOVE values
    // (kCtlParentResized, kCtlParentMoved).
    virtual void OwnerResized(WPARAM wParam, LPARAM lParam) {}
    virtual void OwnerMoved(WPARAM wParam, LPARAM lParam) {}
    // The control's visibility changed (kCtlShowChanged: the values of the WM_SHOWWINDOW), or,
    // for a container, a child became visible (shown 1, flags 0).
    virtual void ShowChanged(std::int32_t shown, std::int32_t flags) {}
    // The question a child of a paged container (kKindPagedContainer) asks it: the current page.
    // A container class that keeps pages answers it; the control base answers 1.
    virtual std::int32_t CurrentPage() { return 1; }
    // The record's font (set for the window or for this kind of control) becomes the control's:
    // the face when not empty, the size when above 0, colour, style and glow; then the control
    // hears kCtlFontChanged.
    void ReloadFont() override;

protected:
    // The class's own cases of its window procedure; a value ends the procedure with that result,
    // nullopt lets the message go on to the control base.
    virtual std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return std::nullopt;
    }

    // Messages of a registered control to itself, to another control of its owner and to the
    // owner window; -1, with nothing sent, while the control's registration does not hold (a
    // stale control never reaches a control or window that took over its owner or its id).
    std::int32_t SendToSelf(UINT message, std::int32_t wParam, std::int32_t lParam);
    std::int32_t SendToControl(std::int32_t otherId, UINT message, std::int32_t wParam, std::int32_t lParam);
    std::int32_t SendToOwner(UINT message, std::int32_t wParam, std::int32_t lParam);
    // The owner window's control interface and the container's object while the control's
    // registration holds; null otherwise (a stale control reaches nobody).
    ControlOwner* Owner();
    SkinControl* Container();

    std::vector<AnimationEntry> animations;
    UINT_PTR animationTimerId = 0;  // started with StartCallbackTimer; killed with the control
    bool stoppingAnimations_ = false;  // a stop of all fades runs: steps check no layout change
    HDC memoryDc = nullptr;
    std::vector<std::uint8_t> snapshotBytes;

    // The text handed out by the text code (kCtlGetText) lives in the control until the control
    // is asked again or goes; this wipes it (its bytes zeroed, then freed), for a control whose
    // text must not linger in memory.
    void WipeTextReply();

private:
    // Control record of this control in its owner, null when not registered.
    ControlRecord* OwnRecord();
    std::int32_t RaiseEvent(ComponentEvent event, std::int32_t value1 = 0, std::int32_t value2 = 0);
    std::int32_t DispatchCommand(HWND first, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void ApplyFont(const FontValues& values, bool alt);
    void KillAllTimers();
    void RemoveTimerId(UINT_PTR timerId);
    void* OwnThunk(ComponentCallback which) { return OwnRecord() ? CallbackThunk(which) : nullptr; }
    // The teardown of DestroyControl; quiet (from the destructor) raises no events and paints nothing.
    void Teardown(bool quiet);
    // Makes next the cursor (owned: destroyed when replaced); on the hot control also the class cursor.
    int ReplaceCursor(HCURSOR next, bool owned, bool showNow);
    // After a bounds change: a top-level control has the owner recompose, one in a container
    // has the container present itself.
    void PresentBoundsChange();
    // Stores a new size in the object, sends WM_SIZE and presents unless repaint is
    // given and not 1.
    void ChangeSize(std::int32_t newWidth, std::int32_t newHeight, std::optional<std::int32_t> repaint);
    // The layout values of a placement: window position, position in the container and size.
    static ComponentLayout BoundsLayout(std::int32_t windowX, std::int32_t windowY, std::int32_t x, std::int32_t y,
                                        std::int32_t w, std::int32_t h);
    // Stores the position relative to the container (values not given stay) and the window
    // position in the object; a size change is sent to the control as WM_SIZE.
    void StoreBounds(std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> w,
                     std::optional<std::int32_t> h);

    std::int32_t freeValue = 0;
    FontSpec font;
    std::int32_t backColor = -1;
    std::int32_t foreColor = 0;
    LONG_PTR storedWindowProc = 0;
    HCURSOR cursor = nullptr;
    bool ownsCursor = false;  // a shared system cursor is never destroyed
    std::intptr_t lock = 0;
    std::string kindText;
    // What the text, name and child-id codes last handed out (their addresses stay valid until
    // the same code is served again for this control, or the control goes).
    std::string textReply_;
    std::string nameReply_;
    std::vector<std::int32_t> childIdReply_;
    std::int32_t wheelToContainer = 0;
    std::int32_t pixelHitTest = 0;
    std::int32_t mouseTransparent = 0;
    std::int32_t lastZOrderCommand = 0;
    std::optional<RECT> requestedBounds_;  // the rectangle of the WM_MOVE being delivered by RequestMove
    std::vector<UINT_PTR> timers;
    NumberedThunkCache methodThunks_;
    // The variable through which the object codes (kCtlGetObjectVariable, kCtlGetObjectAlt) reach
    // the control: it holds the control whenever its address is handed out.
    SkinControl* objectVariable_ = this;
};

} // namespace ks
