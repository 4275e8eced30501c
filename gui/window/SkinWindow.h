// SkinWindow: the skinned top-level window that hosts the library's windowless controls. A window
// is created by the object (CreateSkinWindow), or an existing form is turned into one
// (SkinWindowAttachForm), or a foreign window is bound into a skinned host (BindForeignWindow).
// Each registered window owns one WindowRecord of the window registry, whose 1-based position it
// carries in "Fc_lbID". The object outlives its windows: after a window is destroyed the same
// object can create or attach another.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/ButtonBar.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/Callbacks.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/draw/RectF32.h"
#include "gui/window/ProgramIcons.h"
#include "gui/window/BackgroundLayerEntry.h"
#include "gui/window/BorderLook.h"
#include "gui/window/CompositionState.h"
#include "gui/window/EffectState.h"
#include "gui/window/FrameDragState.h"
#include "gui/window/InputRouting.h"
#include "gui/window/ModalRun.h"
#include "gui/window/ShowState.h"
#include "gui/window/SkinWindowOptions.h"
#include "gui/window/WindowBackground.h"
#include "gui/window/WindowCaption.h"
#include "gui/window/WindowEffects.h"
#include "gui/window/WindowEvents.h"
#include "gui/window/WindowHosting.h"
#include "gui/window/WindowSizeLimits.h"

namespace ks {

struct WindowRecord;
class Graphics;
class Image;

class SkinWindow : public Component, public ControlOwner {
public:
    SkinWindow();
    // Destroys a window the object created (which releases its record), gives an attached or
    // bound window back its own procedure, and unregisters the object's class.
    ~SkinWindow() override;
    SkinWindow(const SkinWindow&) = delete;
    SkinWindow& operator=(const SkinWindow&) = delete;

    // --- what the window's controls ask of it (SkinWindowControlOwner.cpp); the window
    // commands of the same meaning call these ---
    int FocusedControlId() override;
    void SetFocusedControlId(int id) override;
    int QueryFocusedControl() override;
    int HotControlId() override;
    bool MoveFocusTo(int id, bool foreground) override;
    bool HasOwnCursor() override;
    void RecomposeOnNextPaint() override;
    void RepaintWindow(bool repaintFlag = false, bool applyBounds = false) override;
    void ApplyLayoutChange() override;

    // Empties the image-layer list. The object's own thunks (GetWindowMethodThunk) stay until
    // the object goes.
    void SkinWindowInit();

    // --- Component overrides ---
    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override {}
    std::int32_t Left(std::optional<std::int32_t> value = std::nullopt) override;
    std::int32_t Top(std::optional<std::int32_t> value = std::nullopt) override;
    std::int32_t Width(std::optional<std::int32_t> value = std::nullopt) override;
    std::int32_t Height(std::optional<std::int32_t> value = std::nullopt) override;
    std::int32_t Disabled(std::optional<std::int32_t> value = std::nullopt) override;
    std::int32_t Visible(std::optional<std::int32_t> value = std::nullopt) override;
    std::string Text(std::optional<std::string> value = std::nullopt) override { return SkinWindowTitle(value); }
    // The window keeps its destroyed handler with its closed routine (SetOnClosed): called after a
    // close that went through, in place of the routine.
    void SetOnDestroyed(EventHandler handler) override { events_.SetOnDestroyed(handler); }

    // --- creation and attaching ---
    // A new skinned top-level window; 0 when the object already has a live window. A modal
    // window returns only after it has been destroyed (with its handle).
    HWND CreateSkinWindow(const SkinWindowOptions& options = {});
    // Finishes a window made by CreateSkinWindow; its window procedure runs it on WM_CREATE.
    void AttachHandle(HWND window);
    // Turns an existing top-level window into a skinned one; 0 when the window is registered
    // already or the object has a live window.
    HWND SkinWindowAttachForm(HWND window, const SkinWindowOptions& options = {});
    // Binds a child form, or a popup made a child of options.owner, as a hosted window drawn
    // into its root owner; 0 when refused.
    HWND BindForeignWindow(HWND window, const SkinWindowOptions& options = {});

    // --- modal run and destruction ---
    // Dispatches the thread's messages until the window is gone (true); a WM_QUIT met here ends
    // the run (false), the window staying, and is posted again for the loop outside.
    bool RunModalLoop();
    // The WM_NCDESTROY work: stops timers, deletes DCs, detaches from the host, puts the previous
    // window procedure back, frees the record and resets the object for the next window.
    void DestroySkinWindow();

    // --- geometry, visibility, title ---
    std::string SkinWindowTitle(std::optional<std::string> value = std::nullopt, std::optional<std::int32_t> send = std::nullopt);
    void SetOnClosed(WindowHandleProc handler) { events_.SetOnClosed(handler); }
    // Moves the window from its stored bounds (given values replace them); keeps the offsets of a
    // window attached to a host. 0 when the object has no window.
    std::int32_t ApplyBounds(std::optional<std::int32_t> x = std::nullopt, std::optional<std::int32_t> y = std::nullopt,
                             std::optional<std::int32_t> width = std::nullopt,
                             std::optional<std::int32_t> height = std::nullopt);
    // Puts the window on top of or below the others; without a value answers the topmost state.
    // A hosted window answers 0 and nothing changes.
    std::int32_t Topmost(std::optional<std::int32_t> value = std::nullopt);
    // Stores the title font (missing faces fall back; a size below 1 becomes 14).
    void TitleFont(std::optional<std::string> face = std::nullopt, std::optional<std::int32_t> color = std::nullopt,
                   std::optional<std::int32_t> size = std::nullopt, std::optional<std::int32_t> style = std::nullopt,
                   std::optional<std::int32_t> glow = std::nullopt, std::optional<std::int32_t> glowColor = std::nullopt,
                   std::optional<std::int32_t> glowRadius = std::nullopt, std::int32_t redraw = 0);
    // Decodes the image bytes into the background image DC; empty bytes delete it.
    void SetBackgroundImageBytes(const ImageBytes& bytes);

    // --- object lookup ---
    // Points variable at the window object of the window's record, else of the record at
    // objectOrPosition, else at objectOrPosition itself when that is a live window object;
    // returns the object variable named before. 0, variable unchanged, when nothing matches.
    static Component* FindComponentObject(Component*& variable, HWND window, std::intptr_t objectOrPosition);
    // Points variable at object unless it is null: 1, else 0.
    static int StoreObject(Component*& variable, Component* object);
    // Points variable at the window's object and returns the one named before; 0, variable
    // unchanged, for an unregistered window.
    static Component* GetWindowObject(Component*& variable, HWND window);
    // 1-based position of the host's first attachment entry marked detached; 0 when none or the
    // host is not a managed window.
    static int FindAttachedWindow(HWND host);
    // Number of in-use records whose modal loop runs; -1 when there is none.
    static int CountModalWindows();

    // --- window procedure (SkinWindowProc.cpp) ---
    void* SystemProcThunk();
    // The window commands (WindowCommand, CommandCodes.h) on the direct path; answer or nullopt
    // for default processing (SkinWindowCommandCodes.cpp).
    std::optional<std::int32_t> HandleWindowCommand(HWND first, UINT code, WPARAM wParam, LPARAM lParam);
    static bool IsWindowCommand(UINT message);

    // --- window commands (SkinWindowCommands.cpp) ---
    // The library's own close request: honoured SC_CLOSE from now on; a modal window gets WM_NULL,
    // which its modal loop or procedure turns into SC_CLOSE. Returns PostMessageA's result.
    std::int32_t PostClose();
    // Stops accepting dropped files and asks for the close; nothing without a window.
    void StopDragAccept();
    std::int32_t MaximizeWindow();
    std::int32_t MinimizeWindow();
    std::int32_t RestoreWindow();
    std::int32_t IsMaximized() const { return show_.Maximized() ? 1 : 0; }
    std::int32_t IsMinimized() const { return show_.Minimized() ? 1 : 0; }
    void SetOnClosing(WindowHandleProc handler) { events_.SetOnClosing(handler); }
    // Mode 1: foreground and topmost; other modes: not topmost, not activated.
    std::int32_t BringToFront(std::int32_t mode);
    // Switches per-pixel-alpha presentation on or off; returns the repaint's result.
    std::int32_t LayeredMode(std::int32_t on);
    // Size limits answered on WM_GETMINMAXINFO; maxima default to the work area.
    void SetMaximizedBounds(std::optional<std::int32_t> minWidth = std::nullopt,
                            std::optional<std::int32_t> minHeight = std::nullopt,
                            std::optional<std::int32_t> maxWidthValue = std::nullopt,
                            std::optional<std::int32_t> maxHeightValue = std::nullopt,
                            std::optional<std::int32_t> on = std::nullopt);
    // The caption bar's own minimum tracking size; switches the size limits on (maximum = work
    // area) when none were set.
    void SetCaptionMinimumTrackSize(std::int32_t width, std::int32_t height);
    // Asks the closing callback: 0 keeps the window, anything else lets WM_CLOSE go on. The closing
    // effects come with the caption bar.
    std::int32_t CloseSkinWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // --- show state (SkinWindowDestroy.cpp) ---
    // The WM_SHOWWINDOW work: bound children follow their host, the first show of a hosted
    // window, and a recomposition; hiding drops the background layer.
    void AfterFirstShow(HWND window, WPARAM shown, LPARAM status);

    // --- mouse routing (SkinWindowMouse.cpp). The handlers of a mouse message answer 0 to end
    // the message (no default processing), anything else lets it go on. ---
    // A left press: the hit control becomes hot and, when focusable, focused (WM_KILLFOCUS to the
    // old, WM_SETFOCUS to the new); it gets WM_LBUTTONDOWN, then its event-0 handler runs. A press
    // on the window or on a control that takes no focus arms the frame drag.
    std::int32_t SkinWindowOnLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A left release: to the control holding the mouse, else the hot control; its left-up handler,
    // or the click (notice kCtlClicked and event 4) of the focused control without one.
    std::int32_t SkinWindowOnLeftButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Left double click (event 5), right down (2), right up (3), right double click (6): to the
    // hot control and its handler, or the window's own handler.
    std::int32_t SkinWindowOnDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::int32_t SkinWindowOnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::int32_t SkinWindowOnRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::int32_t SkinWindowOnRightDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A move, after the hot control was refreshed: to the control holding the mouse alone, else to
    // the visible hot control, then the leave (WM_MOUSELEAVE) of the control the mouse left and the
    // hover (WM_MOUSEHOVER) of the one it entered.
    void ForwardMouseToControls(HWND window, LPARAM lParam, WPARAM wParam, std::int32_t mode);
    // The wheel goes to the control holding the mouse, else the hot control, else nowhere.
    void ForwardWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SkinWindowOnMouseEnter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SkinWindowOnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SkinWindowOnMoved(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SkinWindowOnResized(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The control's handler of the event (its container's when it has none); null for a bad id.
    EventHandler GetControlEventHandler(std::int32_t controlId, std::int32_t event);
    // A copy of the control's bounds; all zero for an unregistered window or a bad id.
    RECT GetControlBounds(std::int32_t controlId) const;
    // The window captures the real mouse; dragging the window body is off meanwhile.
    std::int32_t BeginMouseCapture();
    void ReleaseMouseCapture();
    std::int32_t IsCapturing() const { return input_.Capturing() ? 1 : 0; }
    // Called every 10 ms while the mouse rests, with (window, hot control, cursor x and y relative
    // to that control or the client area, milliseconds since the last button-less move).
    void SetMouseRestHandler(EventHandler handler) { events_.SetOnMouseRest(handler); }

    // --- hit testing (SkinWindowHitTest.cpp) ---
    // The id of the control under the client point, or 0 for the window itself.
    std::int32_t SkinWindowHitTest(std::int32_t x, std::int32_t y);
    // 1 when the cursor lies inside the control and all its containers.
    static std::int32_t IsCursorInControl(HWND window, std::int32_t controlId);

    // --- focus (SkinWindowFocus.cpp) ---
    // 1 when the control took the focus; 0 when refused (not focusable, bad id, disabled container).
    std::int32_t FocusControl(std::int32_t controlId);
    std::int32_t GetFocusedControl();
    std::int32_t IsFocusedControl(std::int32_t controlId) const;
    // The Tab key: the next focusable control by id, wrapping to the lowest.
    std::int32_t FocusNextControl();
    void ApplyPendingFocus();

    // --- frame moving and resizing, cursors (SkinWindowFrame.cpp) ---
    // -1 over a control, 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 top-left, 6 top-right,
    // 7 bottom-right, 8 bottom-left.
    std::int32_t HitTestFrame(HWND window, LPARAM lParam);
    // Runs the system size loop of the edge named "左边", "右边", "顶边", "左上", "右上", "底边",
    // "左下" or "右下"; any other name does nothing.
    void StartResize(const std::string& edgeName);
    // The first move with the left button down after an armed press: the move or size loop.
    void OnFrameMouseDown(HWND window, LPARAM lParam);
    // A move without a button: the sizing cursor of the frame band under the mouse.
    void OnFrameMouseMove(HWND window, LPARAM lParam);
    // Empty bytes drop the window's cursor; one byte names a standard cursor; more are a .cur
    // file. 1 when a cursor was set.
    std::int32_t SetWindowCursor(const ImageBytes& bytes);
    // The cursor of a file, or standard cursor number without one; 1, or 0 when none loads.
    std::int32_t CursorFromFile(std::int32_t number, const std::optional<std::string>& file = std::nullopt);
    // The control's focusable flag, written first when set is 1; 0 for a bad window or id.
    static std::int32_t ControlFocusableFlag(HWND window, std::int32_t controlId, std::int32_t value, std::int32_t set);

    // --- further properties (SkinWindowProperties.cpp) ---
    void SetOnSizeChanging(WindowValuesProc handler) { events_.SetOnSizeChanging(handler); }
    void SetOnPositionChanging(WindowValuesProc handler) { events_.SetOnPositionChanging(handler); }
    void SetOnFilesDropped(FilesDroppedProc handler) { events_.SetOnFilesDropped(handler); }
    // Sets the background image's placement, 0 to 4 (0 when none given), whatever the name says;
    // with repaint a recomposed repaint. GetCaptionOption answers it.
    std::int32_t SetCaptionOption(std::optional<std::int32_t> mode = std::nullopt, std::int32_t repaint = 0);
    std::int32_t GetCaptionOption() const { return background_.Placement(); }
    void SetBackgroundImageOffset(std::int32_t x, std::int32_t y);
    std::int32_t GetWindowBackColor() const { return background_.Color(); }
    std::int32_t GetWindowBackAlpha() const { return background_.Alpha(); }
    std::int32_t Draggable(std::optional<std::int32_t> value = std::nullopt);
    void SetSizable(std::int32_t value) { frame_.SetSizable(value != 0); }
    std::int32_t IsSizable() const { return frame_.Sizable() ? 1 : 0; }
    // Sets the height only when the value is not 0; returns the height.
    std::int32_t CaptionDoubleClickHeight(std::int32_t value);
    std::int32_t GetFocusedControlId() const { return input_.FocusedControl(); }
    std::int32_t GetHotControlId() const { return input_.HotControl(); }
    // The client rectangle shrunk by the border width on every side.
    RECT GetClientInsetRect() const;
    // The cursor relative to the window rectangle's top-left.
    std::int32_t MouseX() const { return MouseInWindow().x; }
    std::int32_t MouseY() const { return MouseInWindow().y; }
    // (old AND NOT clear) OR set written to the window long; 1 when it changed. Extra flags run a
    // SetWindowPos that moves nothing.
    static std::int32_t ChangeStyleBits(HWND window, std::int32_t index, LONG clear, LONG set, UINT extraFlags = 0);
    // Appends id, container id and bounds of every control record of every window record, in
    // order; returns the number of window records.
    static std::int32_t FindControlRecordScan(std::vector<std::int32_t>& ids, std::vector<std::int32_t>& containers,
                                              std::vector<RECT>& bounds);
    // Stores a non-zero mode in the record of the window (0 = this one) and repaints unless a
    // repaint other than 1 is given; the value set, the current one for 0, -1 when unregistered.
    std::int32_t SolidBrushMode(HWND window, std::int32_t value, std::optional<std::int32_t> repaint = std::nullopt);

    // --- routines of the window procedure ---
    // Sends a message listed in ForwardedMessages to the control holding the mouse, else the
    // focused, else the hot control of the window.
    void ForwardRegisteredMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // --- painting (SkinWindowPaint.cpp) ---
    // Paints the background layer anew into its DC ("Fcsx_bjcj"): layers, icon, title and
    // the draw hook; with repaintControls the controls repaint their back buffers, with present
    // the window is composed and presented.
    void SkinWindowOnPaint(std::optional<std::int32_t> present = std::nullopt,
                           std::optional<std::int32_t> repaintControls = std::nullopt);
    // Composes (with a running fade) and presents the window, or the layered host it is drawn
    // into; nothing before the first show finished.
    void PaintWithFade();
    // 1 when the window's hit test passes over the control at the mouse position.
    std::int32_t RepaintControl(int controlId);
    // The control drawn alone on transparency, as PNG bytes of its clamped bounds; with testPixel
    // emptyPixel receives 1 when the pixel under the mouse is fully transparent.
    static std::vector<std::uint8_t> RenderControlImage(HWND window, int controlId, bool testPixel = false,
                                                        std::int32_t* emptyPixel = nullptr);
    // 1 when the control, drawn alone, has a fully transparent pixel at point (control
    // coordinates); opaque black counts as drawn.
    static int ControlPixelIsEmpty(HWND window, int controlId, POINT point);
    // The mouse position relative to the control's top-left; (0, 0) for a bad window or id.
    static POINT MousePosInControl(HWND window, int controlId);
    // Excludes (or intersects, ClipToControl) the bounds of the visible top-level controls from
    // the DC's clip; returns the number of controls.
    int ExcludeControlsFromClip(HDC dc);
    int ClipToControl(HDC dc);
    HDC GetBackgroundDc() const;
    // Copies dc into the cached composed image over the painting size.
    void BlitComposedImage(HDC dc);
    // The composed window as image bytes (BMP unless formatId names another encoder; formatId
    // receives the id used), stretched to width x height (the painting size by default).
    std::vector<std::uint8_t> SnapshotBmpBytes(std::string* formatId = nullptr,
                                               std::optional<std::int32_t> width = std::nullopt,
                                               std::optional<std::int32_t> height = std::nullopt);
    std::int32_t RedrawWindowNow(HWND window = nullptr, std::optional<std::int32_t> layeredValue = std::nullopt,
                                 bool repaintNow = false);
    // Layered style on: presents the background layer with the background alpha.
    void UpdateLayered();

    // --- background change, fade-in and first frame (SkinWindowFade.cpp) ---
    void ChangeBackgroundImage(std::optional<std::int32_t> colour = std::nullopt,
                               std::optional<std::int32_t> alpha = std::nullopt,
                               const std::optional<ImageBytes>& image = std::nullopt,
                               std::optional<std::int32_t> placement = std::nullopt, std::int32_t fade = 0,
                               std::optional<std::int32_t> elapse = std::nullopt);
    void StartFadeIn(UINT elapse);
    void FadeStep(std::int32_t alpha);
    void PaintFirstFrame();
    void FirstPaintAfterShow(std::int32_t repaint = 1);
    // The window's whole-window DC (GetWindowDC) whose clip leaves out the rectangles of its
    // visible direct child windows, each taken relative to the window's rectangle, so a copy onto
    // it does not paint over them. Any window may be given; the caller releases the DC.
    static HDC GetWindowDcWithoutChildren(HWND window);

    // --- background layers and image layers (SkinWindowBackground.cpp) ---
    void SkinWindowPaintBackgroundLayers(Graphics& graphics);
    ImageBytes GetBackgroundBytes() const { return background_.ImageBytes(); }
    // Appends a layer; width and height default to the window's, alpha to 255. Returns the
    // number of layers (the new layer's number).
    int AddImageLayer(const ImageBytes& image, std::optional<std::int32_t> x = std::nullopt,
                      std::optional<std::int32_t> y = std::nullopt, std::optional<std::int32_t> width = std::nullopt,
                      std::optional<std::int32_t> height = std::nullopt, std::optional<std::int32_t> alpha = std::nullopt,
                      std::int32_t repaint = 0);
    int AddDcLayer(HDC source, std::int32_t sourceWidth, std::int32_t sourceHeight,
                   std::optional<std::int32_t> x = std::nullopt, std::optional<std::int32_t> y = std::nullopt,
                   std::optional<std::int32_t> width = std::nullopt, std::optional<std::int32_t> height = std::nullopt,
                   std::optional<std::int32_t> alpha = std::nullopt, std::int32_t repaint = 0);
    // 1, or 0 (nothing changed) for a layer number outside the list.
    int ImageLayerBounds(std::optional<std::int32_t> layer = std::nullopt, std::optional<std::int32_t> x = std::nullopt,
                         std::optional<std::int32_t> y = std::nullopt, std::optional<std::int32_t> width = std::nullopt,
                         std::optional<std::int32_t> height = std::nullopt,
                         std::optional<std::int32_t> repaint = std::nullopt);

    // --- title and icon (SkinWindowTitle.cpp) ---
    // Recomputes the caption's text box; returns its bottom.
    std::int32_t MeasureCaption();
    // The part of the background layer (width x height) under the title's row.
    RECT TitleRowRect(int width, int height) const;
    // Whether the window's draw hook is called on its finished background (the after-paint mode).
    bool HookDrawsAfterPaint() const;
    void DrawWindowIcon(Graphics& graphics);
    // intoBackground: draws the title into graphics. Otherwise restores the title's row of the
    // background, draws the new title there and presents the window (a title too high for the
    // saved row, or a window whose draw hook draws after the paint, has the whole background
    // drawn anew).
    void DrawTitleText(Graphics* graphics, bool intoBackground);

    // --- region and pixels (SkinWindowRegion.cpp) ---
    void ApplyRoundRegion();
    // COLORREF of the composed image at (x, y); -1 for an unregistered window.
    std::int32_t GetSkinPixel(std::int32_t x, std::int32_t y);
    // 1 when the cached image is fully transparent at (x, y).
    std::int32_t HitTestPixel(std::int32_t x, std::int32_t y);
    // Four elliptical arcs of percent (1 to 100) of the width and height; 1 when closed.
    static int AddWindowRoundRectPath(Gdiplus::GpPath* path, float x, float y, float width, float height,
                                      std::int32_t percent);

    // --- caption bar (SkinWindowCaption.cpp) ---
    // (Re)builds the caption bar from the button set (1 "关闭", 2 "最大化", 4 "最小化", 8 "菜单",
    // 16 "换肤") in caption button style 0 or 1 (another style makes no bar), and makes its width
    // plus the frame the window's minimum track width.
    void LayoutCaptionButtons(std::int32_t buttonSet);
    // The bar's click callback: the button's handler, or its window command unless the handler
    // answers non-zero or the caption defaults are off. 0 for an unregistered window, else 1.
    std::int32_t OnCaptionButtonClick(std::int32_t window, std::int32_t controlId, std::int32_t index);
    // The thunk through which the bar calls OnCaptionButtonClick: own method 1 with 3 arguments.
    void* CaptionClickThunk();
    // A thunk that calls the window's own method number k (1 = OnCaptionButtonClick, then the
    // window's further methods in their table order; SkinWindowMethods.cpp) with argumentCount
    // stdcall arguments: made on the first request for k with that count and kept as long as the
    // object; each count asked for has its own thunk. Null for a k outside the table or a count
    // outside 0..128.
    void* GetWindowMethodThunk(std::int32_t k, std::int32_t argumentCount);
    // A given style is stored, a given set laid out; then the window repaints.
    void CaptionButtonFlags(std::optional<std::int32_t> buttonSet = std::nullopt,
                            std::optional<std::int32_t> style = std::nullopt);
    void RefreshCaptionBar(std::int32_t buttonSet, std::optional<std::int32_t> style = std::nullopt);
    std::int32_t GetCaptionButtonFlags() const { return caption_.ButtonStyle(); }
    std::int32_t GetCaptionButtonSet() const { return caption_.ButtonSet(); }
    void SetCaptionHandlers(WindowHandleProc menu = nullptr, WindowHandleProc skin = nullptr,
                            WindowHandleProc minimize = nullptr, MaximizeClickProc maximize = nullptr,
                            WindowHandleProc close = nullptr);
    void SetCaptionFlag(std::int32_t value) { caption_.SetDefaultsOff(value != 0); }
    // The bar's bounds in the window; all zero without a registered window and a bar.
    RECT GetCaptionBarBounds() const;

    // --- opening and closing effects (SkinWindowOpenEffects.cpp, SkinWindowCloseEffects.cpp) ---
    // Plays opening effect 1 to 10 (2 when none is given); any other number only asks for the
    // first recomposed paint.
    void PlayOpenAnimation(std::optional<std::int32_t> effect = std::nullopt);

    // Marks the library's own close request as made, as PostClose does, without posting one:
    // SC_CLOSE is honoured from now on.
    void SetCloseAllowed(bool allowed) { closeAllowed_ = allowed; }

    // The record's position (equal to "Fc_lbID") is the Component's WindowIndex().

private:
    friend struct SkinWindowProbe;  // the window tests' one view of the parts

    enum class Origin { None, Created, Subclassed };
    // How the window came to the object: the options' defaults differ with it.
    enum class Joining { Created, Attached, Bound };

    // Stores the look and behaviour options that every origin shares, with that origin's
    // defaults, and the background image (not yet decoded).
    void ApplyLook(const SkinWindowOptions& o, Joining joining);
    // The steps of CreateSkinWindow: the window class (named by the reserved record), the style
    // (windows of the thread disabled for a modal window), the icons and the modal run.
    void RegisterCreationClass(const SkinWindowOptions& o);
    DWORD CreationStyle(const SkinWindowOptions& o, bool show);
    void SetCreatedWindowIcons(HWND window, const SkinWindowOptions& o);
    void RunModalIfAsked();
    // Whether the title can be given to the creation itself; one too long for it, or one it would
    // take for a resource number, is set on WM_CREATE.
    static bool TitleFitsCreation(const std::string& title);
    // Dropped files are accepted when the options ask for it.
    static void AcceptFilesIfAsked(HWND window, const SkinWindowOptions& o);

    // Registers the window with this object in the library's registry (the first free record, or
    // a new one) and gives it the properties of a managed window. Returns the record's position,
    // 0 when the window could not be registered.
    int RegisterWithLibrary(HWND window);
    // "CK_bkdkd" and "Ck_tmyjd" from the border settings, then the window region.
    void ApplyBorderProperties(HWND window, std::int32_t roundedCorner);
    // The default title font, an empty image-layer list and thunk cache, and a recomposition.
    void ApplyDefaultTitleFont();
    // Records the window's offset in the host's attachment list and moves it with the host.
    void AttachToHost(HWND window, std::int32_t offsetX, std::int32_t offsetY, std::int32_t width, std::int32_t height,
                      bool moveNow);
    // Background image, nine-grid test and placement; the colour taken from a plain image of a
    // window that is not layered, its edges faded into it.
    void TakeBackgroundImage(const std::optional<ImageBytes>& bytes, std::optional<std::int32_t> placement);
    void FadeBackgroundIntoColour(bool towardsRight);
    // Subclasses the window with the record's window-procedure thunk.
    void SubclassWindow(HWND window);
    // Gives the window back its procedure: the one it had before subclassing, or the system's
    // default for a created window whose class procedure is about to be freed.
    void RestoreWindowProc(HWND window);
    LRESULT CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The system's default procedure, with a text to set given to it in UTF-16, converted from
    // the ANSI code page by the text's own length.
    static LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Undoes a creation whose CreateWindowExA failed: class and disabled windows.
    void AbandonCreation();
    void ResetWindowFields();
    // The layout of a window at (left, top) of that size, with its origin when given.
    static ComponentLayout LayoutAt(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                    std::optional<POINT> origin = std::nullopt);
    // Stores a new left or top and moves the window there; returns the value.
    std::int32_t MoveTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top);
    // Stores a new width or height and sizes the window from its current rectangle.
    void ResizeTo(std::optional<std::int32_t> width, std::optional<std::int32_t> height);
    void ReleaseIcons();

    // Steps of the modal run, the window procedure, painting, the fade and the caption bar.
    // Enables the windows disabled for the modal run again (once) and clears the record's
    // modal flag.
    void EnableWindowsDisabledForModal();
    // The procedure Windows calls: the class procedure of a created window, the subclass of an
    // attached or bound one. Marks the call as coming through the system and runs WindowProc.
    std::int32_t SystemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Presents a composed image: layered windows through UpdateLayeredWindow, others copied onto
    // the window (whole-window DC without its child windows, or the client DC) at (0, 0).
    void PresentImage(HDC image, bool wholeWindowDc, std::int32_t width, std::int32_t height);
    // Composes the window (in its cache) and presents it as PresentImage does.
    void ComposeAndPresent(const ComposeOptions& options, bool wholeWindowDc, std::int32_t width, std::int32_t height);
    // The painting size: the client size, or the tracked canvas size when both are set.
    SIZE PaintSize() const;
    // One tick of the fade timer (the window procedure's WM_TIMER of the fade timer).
    void FadeTick();
    // The steps of SkinWindowPaintBackgroundLayers: the frame shape (clipping what follows for a skinned window), the colour, the
    // image and image layers of a layered window blended with the background alpha (imageSize
    // negative without an image), the image of an opaque one, and the frame lines.
    void AddFrameShape(Graphics& g, Gdiplus::GpPath* path, int r, int b);
    void FillBackgroundColour(Graphics& g, Gdiplus::GpPath* path);
    void BlendLayeredBackground(Graphics& g, Gdiplus::GpPath* frame, SIZE canvas, int inset, SIZE imageSize);
    void DrawOpaqueImage(Graphics& g, Gdiplus::GpPath* frame, Image& image, SIZE canvas, int inset);
    void DrawFrameLines(Graphics& g, int r, int b);
    // Draws the image layers in list order onto target (r x b).
    void DrawImageLayers(HDC target, int r, int b);
    // The bar's width for a button set in the current style.
    std::int32_t CaptionBarWidth(std::int32_t buttonSet) const;
    // Puts the bar back into the top-right corner of a window of that client width.
    void PlaceCaptionBar(std::int32_t clientWidth);
    // The maximise button shows "还原" (restore) or "最大化" with the faces of the style.
    void ShowMaximizeFaces(bool restore);

    // Input helpers (SkinWindowMouse.cpp, SkinWindowFocus.cpp, SkinWindowFrame.cpp).
    ControlRecord* LiveControlRecord(std::int32_t controlId) const;
    bool IsFocusableControl(std::int32_t controlId) const;
    void SetControlFrameState(std::int32_t controlId, std::int32_t state);
    EventHandler OwnEventHandler(std::int32_t event);
    std::int32_t RouteButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ComponentEvent event);
    void NotifyEveryControl(HWND window, std::uint32_t notice, WPARAM wParam, LPARAM lParam);
    bool InDisabledContainer(const ControlRecord& control) const;
    std::int32_t FrameEdgeWidth(bool forDragging) const;
    // The frame band under the point (1 ... 8 in the order of the SC_SIZE codes), 0 inside.
    int FrameEdgeAt(HWND window, LPARAM lParam) const;
    bool CaptionDragAllowed(HWND window, bool askSizable) const;
    void StartCaptionDrag(HWND window);
    // Makes cursor the window's cursor (the class cursor while no control is under the mouse) and
    // frees the previous one when the window made it.
    void ReplaceWindowCursor(HCURSOR cursor, bool owned, bool showNow);
    POINT MouseInWindow() const;

    // The window procedure's pieces (SkinWindowProc.cpp). WindowProc hands each message to the
    // handler HandlerFor names; a handler's answer ends the message, nullopt goes on to the tail
    // (the user hook after, forwarding, the previous procedure).
    struct WindowMessage {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    using MessageAnswer = std::optional<std::int32_t>;
    using MessageHandler = MessageAnswer (SkinWindow::*)(const WindowMessage&);
    static MessageHandler HandlerFor(UINT message);
    std::int32_t Tail(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::int32_t OnWindowCommandMessage(const WindowMessage& m, bool fromSystem);
    // The caption's double click, and the end of the mouse's rest on any other input.
    void BeforeDispatch(const WindowMessage& m);
    // The message (or another) to the focused control; 1 when no control has the focus.
    std::int32_t SendToFocusedControl(const WindowMessage& m, std::optional<UINT> message = std::nullopt);
    MessageAnswer OnMouseActivate(const WindowMessage& m);
    MessageAnswer OnInputForFocusedControl(const WindowMessage& m);
    MessageAnswer OnCreateMessage(const WindowMessage& m);
    MessageAnswer OnCloseMessage(const WindowMessage& m);
    MessageAnswer OnDestroyMessage(const WindowMessage& m);
    MessageAnswer OnNcDestroy(const WindowMessage& m);
    MessageAnswer OnShowWindow(const WindowMessage& m);
    MessageAnswer OnEraseBackground(const WindowMessage& m);
    MessageAnswer OnPaintMessage(const WindowMessage& m);
    MessageAnswer OnSetText(const WindowMessage& m);
    MessageAnswer OnGetMinMaxInfo(const WindowMessage& m);
    MessageAnswer OnEnterSizeMove(const WindowMessage& m);
    MessageAnswer OnExitSizeMove(const WindowMessage& m);
    MessageAnswer OnMoving(const WindowMessage& m);
    MessageAnswer OnWindowPosChanging(const WindowMessage& m);
    MessageAnswer OnWindowPosChanged(const WindowMessage& m);
    MessageAnswer OnMove(const WindowMessage& m);
    MessageAnswer OnSize(const WindowMessage& m);
    MessageAnswer OnMouseMove(const WindowMessage& m);
    MessageAnswer OnMouseHover(const WindowMessage& m);
    MessageAnswer OnMouseLeaveMessage(const WindowMessage& m);
    MessageAnswer OnLeftButtonDownMessage(const WindowMessage& m);
    MessageAnswer OnLeftButtonUpMessage(const WindowMessage& m);
    MessageAnswer OnLeftDoubleClickMessage(const WindowMessage& m);
    MessageAnswer OnRightButtonMessage(const WindowMessage& m);
    MessageAnswer OnActivate(const WindowMessage& m);
    MessageAnswer OnFocusChange(const WindowMessage& m);
    MessageAnswer OnImeChar(const WindowMessage& m);
    MessageAnswer OnKey(const WindowMessage& m);
    MessageAnswer OnSysCommand(const WindowMessage& m);
    MessageAnswer OnQueryOpen(const WindowMessage& m);
    MessageAnswer OnMouseWheel(const WindowMessage& m);
    MessageAnswer OnTimer(const WindowMessage& m);
    MessageAnswer OnFilesDropped(const WindowMessage& m);
    MessageAnswer OnNcLeftButtonDown(const WindowMessage& m);
    MessageAnswer OnCaptureChanged(const WindowMessage& m);
    MessageAnswer OnNullMessage(const WindowMessage& m);
    // Hands each dropped path to the handler, with the control under the cursor; frees the drop.
    void DropFiles(HWND window, HDROP drop, LPARAM lParam);
    void MouseRestTick(HWND window);
    // The anchored layout of the controls registered with kWindowAnchorControl after a resize to W x H.
    void ApplyAnchoredLayout(std::int32_t clientWidth, std::int32_t clientHeight);
    void RegisterAnchoredControl(std::int32_t controlId);
    // The effects' frame sequences, paced by the effects' pacer (a test's, else the one that sleeps).
    EffectPacer& Pacer() const { return effects_.Pacer(); }
    void OpenFrames(std::int32_t effect);
    void OpenTurn3D();
    void CloseFrames(HWND window, std::int32_t effect);
    void CloseTurn3D(HWND window);
    // Border width and caption metrics for maximised layered windows, and their undoing.
    void ApplyMaximizedBorder(bool maximizing);

    Origin origin_ = Origin::None;
    NumberedThunkCache methodThunks_;  // GetWindowMethodThunk's thunks, by method number
    bool enteredBySystem_ = false;  // the running WindowProc call came through SystemWindowProc
    bool updatingLayout_ = false;   // kWindowLayoutChanged runs: the shadow window it updates may move the window
    SkinWindow* objectVariable_ = this;  // the variable kWindowGetObjectVariable hands out
    // The message the procedure handled last (a window command's code for some commands): the
    // mouse's rest outlives timer ticks, and a capture change after the system move loop's
    // WM_MOVING or WM_SYSCOMMAND ends the frame drag.
    std::int32_t lastMessage_ = 0;
    ProgramIcons programIcons_;
    WindowEvents events_;
    EffectState effects_;
    FrameDragState frame_;
    InputRouting input_;
    WindowCaption caption_;
    WindowBackground background_;
    CompositionState composition_;
    BorderLook border_;
    WindowHosting hosting_;
    ShowState show_;
    ModalRun modalRun_;
    bool closeAllowed_ = false;
    WNDPROC previousWindowProc_ = nullptr;
    std::string className_;
    std::string userText_;
    // The anchored layout: the window's bounds when it began and the controls that follow it.
    RECT layoutBaseBounds_{};
    std::vector<std::int32_t> layoutControlIds_;
    // The background layer (also handed to the composer in "Fcsx_bjcj"), the background under
    // the title's row (as wide as a title may grow), the decoded background image and the picture a fade starts from (also in
    // "Fc_Jbcj" while the fade runs).
    MemoryDcOwner backgroundDc_;
    MemoryDcOwner captionBackgroundDc_;
    RECT captionBackgroundRect_{};  // where captionBackgroundDc_ was copied from
    MemoryDcOwner backgroundImageDc_;
    MemoryDcOwner fadeUnderlayDc_;
    HICON namedIcon_ = nullptr;
};

} // namespace ks
