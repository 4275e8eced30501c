// ScrollBar: the library's scroll bar, one windowless control for both orientations. It holds an
// integer position inside a range and lets the user change it with two arrow buttons, a track and
// a draggable thumb, with button auto-repeat and (vertical bars) the mouse wheel. Every change made
// by the user is reported to a change callback; positions set from code are not.
//
// The geometry is kept along and across the bar: "along" is y for a vertical bar and x for a
// horizontal one. The arrow toward the minimum is the up (left) arrow, the one toward the maximum
// the down (right) arrow. VScrollBar and HScrollBar fix the orientation and the creation defaults.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <array>
#include <cstdint>
#include <optional>

#include "gui/control/MethodRoutine.h"
#include "gui/control/SkinControl.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/ControlRecord.h"

namespace ks {

enum class ScrollOrientation { Vertical, Horizontal };

// Hit-test codes of the parts.
enum ScrollBarPart : std::int32_t {
    kScrollPartNone = -1,
    kScrollPartThumb = 1,
    kScrollPartTrack = 2,      // anywhere in the frame that is not the thumb or an arrow
    kScrollPartMinArrow = 3,   // up or left arrow
    kScrollPartMaxArrow = 4,   // down or right arrow
};

// What one user action does; also what the current press does.
enum ScrollAction : std::int32_t {
    kScrollActionNone = 0,
    kScrollActionDrag = 1,
    kScrollActionStepBack = 2,     // toward the minimum by the small step
    kScrollActionStepForward = 3,  // toward the maximum by the small step
    kScrollActionPage = 4,         // by the large step in a given direction
    kScrollActionWheel = 5,        // by the wheel step in a given direction (vertical bars)
};

// The four parts as whole-pixel rectangles (each value cut toward zero).
struct ScrollBarPartRects {
    RECT frame, minArrow, maxArrow, thumb;
};

// The 23 colours of the look, derived from the base colour; indexes of ScrollBarColors.
enum ScrollBarColorIndex : int {
    kScrollColorTrackBorder,         // border of the flat track (with arrows)
    kScrollColorTrackFill,
    kScrollColorThumbHotFill,
    kScrollColorThumbHotGradientStart,
    kScrollColorThumbHotGradientEnd,
    kScrollColorThumbUnderFill,      // under the thumb of a bar without arrows
    kScrollColorThumbGradientStart,
    kScrollColorThumbGradientEnd,
    kScrollColorThumbBorder,
    kScrollColorMinArrowPressedStart,  // then pressed end, hot start, hot end, border, idle fill,
    kScrollColorMinArrowPressedEnd,    // idle border (flat look) of the up or left arrow
    kScrollColorMinArrowHotStart,
    kScrollColorMinArrowHotEnd,
    kScrollColorMinArrowBorder,
    kScrollColorMinArrowIdleFill,
    kScrollColorMinArrowIdleBorder,
    kScrollColorMaxArrowPressedStart,  // the same seven for the down or right arrow
    kScrollColorMaxArrowPressedEnd,
    kScrollColorMaxArrowHotStart,
    kScrollColorMaxArrowHotEnd,
    kScrollColorMaxArrowBorder,
    kScrollColorMaxArrowIdleFill,
    kScrollColorMaxArrowIdleBorder,
    kScrollColorCount
};
using ScrollBarColors = std::array<Gdiplus::ARGB, kScrollColorCount>;
// Colours to replace: a value not given keeps the current one.
using ScrollBarColorChanges = std::array<std::optional<Gdiplus::ARGB>, kScrollColorCount>;

// The arguments of a create method after the owner window; a value not given takes the default
// of the create method.
struct ScrollBarOptions {
    std::optional<std::int32_t> container;
    std::optional<std::int32_t> x, y;
    std::optional<std::int32_t> width, height;
    std::optional<std::int32_t> minimum, maximum;
    std::optional<std::int32_t> smallStep, largeStep;
    std::optional<std::int32_t> position;
    std::optional<COLORREF> baseColor;       // (0)
    std::optional<std::int32_t> autoHide;    // (0) drawn only while the mouse is over it
    std::optional<std::int32_t> rounded;     // (1) rounded look; 0 the flat look
    std::optional<std::int32_t> arrowSize;   // (15) length of each arrow; 0 no arrows
    std::optional<std::int32_t> visible;     // (1)
};

// A routine called with (window handle, control id, position) after a user action.
using ScrollChangeCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t position);
// A routine called with (window handle, control id) on a left-button release on the bar.
using ScrollReleaseCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id);

class ScrollBar : public SkinControl {
public:
    ScrollOrientation Orientation() const { return orientation; }
    bool IsVertical() const { return orientation == ScrollOrientation::Vertical; }

    // --- the model ---
    // Without a value returns the position. With one: stores the suppress flag when given, sets
    // the position clamped into the range, places the thumb and repaints a visible bar when redraw
    // (default 1) is set. Never reports to the change callback.
    std::int32_t Position(std::optional<std::int32_t> value = std::nullopt, std::optional<std::int32_t> redraw = std::nullopt,
                          std::optional<std::int32_t> suppressNotify = std::nullopt);
    // Stores each value given, unchecked; no geometry, no repaint. Returns 1.
    int SetRange(std::optional<std::int32_t> minimum, std::optional<std::int32_t> maximum = std::nullopt,
                 std::optional<std::int32_t> smallStep = std::nullopt, std::optional<std::int32_t> largeStep = std::nullopt,
                 std::optional<std::int32_t> position = std::nullopt);
    std::int32_t GetMinimum() const { return minimum; }
    std::int32_t GetMaximum() const { return maximum; }
    std::int32_t SmallStep(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t LargeStep(std::optional<std::int32_t> value = std::nullopt);
    // Sets the flag that keeps the next user action from reporting; returns it.
    std::int32_t SuppressNextNotify(std::optional<std::int32_t> value = std::nullopt);
    void SetChangeCallback(const void* routine) { changeCallback = routine; }
    void SetChangeCallback(ScrollChangeCallback routine) { changeCallback = reinterpret_cast<const void*>(routine); }

    // --- geometry (control coordinates, origin at the bar's corner) ---
    ScrollBarPartRects GetPartRects() const;
    // Part under a point in control coordinates, or in the owner window's coordinates.
    std::int32_t HitTestLocal(std::int32_t x, std::int32_t y) const;
    std::int32_t HitTest(std::int32_t windowX, std::int32_t windowY);
    // The thumb length (along the bar); no geometry, no repaint.
    void SetThumbLength(std::int32_t value);
    std::int32_t GetThumbLength() const;
    // The bar's length along its axis, also as the control's stored size; lays out, no repaint.
    void SetLength(std::int32_t value);
    std::int32_t GetArrowSize() const { return arrowSize; }
    // Frame, arrows and the thumb's breadth from the control's bounds.
    void Layout();
    // Places the thumb along the track for the position.
    void PlaceThumb();
    const RectF& FrameRect() const { return frameRect; }
    const RectF& ThumbRect() const { return thumbRect; }
    const RectF& MinArrowRect() const { return minArrowRect; }
    const RectF& MaxArrowRect() const { return maxArrowRect; }

    // --- interaction ---
    // One user action (ScrollAction, or from the part under the point in first when not given);
    // first is a mouse message's lParam for a drag, the direction (1 toward the maximum) for a page
    // or wheel step. Reports to the change callback unless suppressed and repaints. Returns 0 at
    // the maximum or below the minimum, else 1; a drag that changes nothing returns 0 at once.
    std::int32_t MouseAction(std::int32_t first, std::optional<std::int32_t> action = std::nullopt);
    // Called by a change callback whose container painted the bar's back buffer and presented it
    // with its own look: the user action that reported the change presents nothing more.
    void PresentedByContainer() { presentedByContainer = true; }
    // Control-relative coordinate along the bar of a mouse message's point becomes the drag reference.
    std::int32_t SetDragReference(LPARAM lParam);
    void SetHoverPart(std::int32_t part);
    std::int32_t HoverPart() const { return hoverPart; }
    std::int32_t PressedPart() const { return pressedPart; }
    bool ButtonDown() const { return buttonDown != 0; }
    // Interval of the running auto-repeat timer in ms, 0 when none runs.
    UINT RepeatInterval() const { return repeatTimer != 0 ? repeatInterval : 0; }

    // --- the look ---
    void DeriveColors();
    const ScrollBarColors& Colors() const { return colors; }
    // Replaces each colour given; repaints when repaint is 1.
    void SetColors(const ScrollBarColorChanges& values, std::optional<std::int32_t> repaint = std::nullopt);
    // Image looks of the four parts, copied; a configured skin replaces the part's drawing. Repaints.
    void SetPartSkins(const StateSkin& track, const StateSkin& thumb, const StateSkin& minArrow, const StateSkin& maxArrow);
    // Draws the bar into the graphics.
    void PaintParts(Graphics& graphics);
    // The hover fade of an auto-hiding bar.
    void AnimateHover();
    // Lays out, then paints and presents (the thumb is not placed again).
    void RequestRepaint() override;

    // Destruction clean-up: timer stopped, model, rectangles, callbacks and skins cleared.
    void Reset();

    // --- the control base's methods ---
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

protected:
    explicit ScrollBar(ScrollOrientation orientation);
    ~ScrollBar() override;

    // Places the bar on a skinned window with the options; a size not given is width x height, the
    // other defaults are those of both bars. Returns its id, 0 when the owner is not a registered
    // skinned window.
    int CreateBar(HWND owner, const ScrollBarOptions& options, std::int32_t width, std::int32_t height, ControlKind kind);
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowChanged(std::int32_t shown, std::int32_t flags) override;

    // The wheel and the release callback serve vertical bars only (VScrollBar makes them public).
    std::int32_t WheelStep(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t GetWheelStep() const { return wheelStep; }
    void SetReleaseCallback(const void* routine) { releaseCallback = routine; }
    void SetReleaseCallback(ScrollReleaseCallback routine) { releaseCallback = reinterpret_cast<const void*>(routine); }
    void SetWheelStep(std::int32_t value) { wheelStep = value; }

    // The method-table entry of SetPartSkins (see OwnMethods): the skins come as (track, thumb,
    // min arrow, unused, max arrow, unused), each arrow's skin followed by a value not read.
    template <class Self> static std::int32_t PartSkinsRoutine(void* self, const std::int32_t* args, int count)
    {
        std::array<std::int32_t, 6> values{};
        for (int i = 0; i < count && i < 6; ++i) values[static_cast<std::size_t>(i)] = args[i];
        const std::int32_t skins[] = {values[0], values[1], values[2], values[4]};
        return kMethodRoutine<Self, &ScrollBar::SetPartSkins>(self, skins, 4);
    }

private:
    // Along/across accessors of a rectangle for this bar's orientation.
    float& Along(RectF& r) const { return IsVertical() ? r.Y : r.X; }
    float Along(const RectF& r) const { return IsVertical() ? r.Y : r.X; }
    float& Length(RectF& r) const { return IsVertical() ? r.Height : r.Width; }
    float Length(const RectF& r) const { return IsVertical() ? r.Height : r.Width; }
    float& Across(RectF& r) const { return IsVertical() ? r.X : r.Y; }
    float Across(const RectF& r) const { return IsVertical() ? r.X : r.Y; }
    float& Breadth(RectF& r) const { return IsVertical() ? r.Width : r.Height; }
    float Breadth(const RectF& r) const { return IsVertical() ? r.Width : r.Height; }
    // A rectangle from its along and across values.
    RectF MakeAxisRect(float along, float across, float length, float breadth) const;
    // The coordinate along the bar of a mouse message's point, in control coordinates.
    std::int32_t AlongOfPoint(LPARAM lParam);

    void StartRepeat(UINT interval);
    void StopRepeat();
    // Ends a press: button up, nothing pressed, no repeat, the bar no longer holds the mouse.
    void EndPress();
    // True while the owner window still routes the mouse to this bar.
    bool HoldsMouse();
    void ReportChange();

    // Drawing steps (ScrollBarPaint.cpp).
    // A configured skin of a part over its run along the bar (the part's hover and press pick the
    // state; kScrollPartNone always draws the normal state).
    void PaintPartSkin(Graphics& graphics, StateSkin& skin, std::int32_t part, float along, float length,
                       const RectF& frame);
    void PaintTrack(Graphics& graphics, float fx, float fy, float fw, float fh);
    void PaintThumb(Graphics& graphics, float fx, float fy, float fw, float fh);
    void PaintArrow(Graphics& graphics, bool maxArrow, float fx, float fy, float fw, float fh);

    ScrollOrientation orientation;
    std::int32_t dragReference = 0;   // control-relative coordinate along the bar at the last thumb move
    std::int32_t buttonDown = 0;      // pressed on the bar; no release or leave since
    std::int32_t pressedPart = 0;     // ScrollAction of the current press
    std::int32_t pageDirection = 0;   // 1 toward the maximum
    COLORREF baseColor = 0;
    std::int32_t minimum = 0, maximum = 0, position = 0;
    std::int32_t smallStep = 0, largeStep = 0, wheelStep = 0;
    RectF frameRect{0, 0, 0, 0};
    RectF thumbRect{0, 0, 0, 0};
    RectF minArrowRect{0, 0, 0, 0};
    RectF maxArrowRect{0, 0, 0, 0};
    const void* changeCallback = nullptr;
    const void* releaseCallback = nullptr;
    std::int32_t hoverPart = kScrollPartNone;
    std::int32_t lastHoverPart = 0;
    UINT_PTR repeatTimer = 0;
    UINT repeatInterval = 0;
    bool geometryBusy = false;
    std::int32_t autoHide = 0;
    std::int32_t roundedStyle = 1;
    std::int32_t arrowSize = 0;
    bool painting = false;
    StateSkin minArrowSkin, maxArrowSkin, trackSkin, thumbSkin;
    std::int32_t suppressNextNotify = 0;
    bool presentedByContainer = false;  // set during the report of a user action
    ScrollBarColors colors{};
};

} // namespace ks
