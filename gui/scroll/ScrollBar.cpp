// ScrollBar: creation, the model, layout, thumb placement, hit tests, the press, drag, auto-repeat
// and wheel, and the window procedure.
#include "gui/scroll/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/Callbacks.h"
#include "gui/foundation/MessageParams.h"
#include "gui/scroll/ScrollBarAxis.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

// Float comparisons below (hit tests, thumb clamps, page direction) allow this much slack, so a
// value a hair past an edge still counts as on it.
constexpr float kTolerance = 1e-7f;
constexpr UINT kRepeatFirstDelay = 150;  // ms from the press to the first repeat
// OnTimer stops the timer on every tick and starts it again with this interval, so repeats come
// 150 ms after the press and then every 10 ms.
constexpr UINT kRepeatInterval = 10;     // ms between repeats after that

// Rounded down, where a value within 1e-12 below a whole number counts as that number.
double FloorTolerant(double value)
{
    const double whole = std::floor(value);
    // Example: 4.9999999999995 has whole 4 and fraction above 1 - 1e-12, so it gives 5, while 4.5
    // gives 4. This keeps a product such as (position - minimum) * track / span that lands just
    // under a whole number from dropping a pixel.
    return value - whole > 1.0 - 1e-12 ? whole + 1.0 : whole;
}

// Truncates toward zero, so 2.9 gives 2 and -0.5 gives 0.
std::int32_t Cut(float value) { return static_cast<std::int32_t>(value); }

// Left, top, right and bottom are each truncated on their own: X 1.5 with Width 2.7 gives left 1
// and right Cut(4.2) = 4.
RECT ToRect(const RectF& r) { return {Cut(r.X), Cut(r.Y), Cut(r.X + r.Width), Cut(r.Y + r.Height)}; }

// Edges included at both ends, within the tolerance.
bool Contains(const RectF& r, float x, float y)
{
    // A point exactly on the right or bottom edge is inside, so neighbouring rects that share an
    // edge both contain it and the order of tests decides.
    return x - r.X >= -kTolerance && x - (r.X + r.Width) <= kTolerance && y - r.Y >= -kTolerance &&
           y - (r.Y + r.Height) <= kTolerance;
}

} // namespace

ScrollBar::ScrollBar(ScrollOrientation o) : orientation(o) {}

// Ends any auto-repeat timer still running for this bar.
ScrollBar::~ScrollBar() { StopRepeat(); }

RectF ScrollBar::MakeAxisRect(float along, float across, float length, float breadth) const
{
    // The same along/across numbers serve both bars. Horizontally along is x and length is width;
    // vertically along is y and length is height.
    return IsVertical() ? RectF(across, along, breadth, length) : RectF(along, across, length, breadth);
}

int ScrollBar::CreateBar(HWND owner, const ScrollBarOptions& o, std::int32_t width, std::int32_t height, ControlKind kind)
{
    baseColor = o.baseColor.value_or(0);
    StateSkin unconfigured;
    ControlPlacement placement;
    placement.container = o.container;
    placement.x = o.x.value_or(0);
    placement.y = o.y.value_or(0);
    placement.width = o.width.value_or(width);
    placement.height = o.height.value_or(height);
    placement.visible = o.visible.value_or(1);
    placement.disabled = 0;
    placement.skin = &unconfigured;
    placement.kind = kind;
    const int created = CreateControlWindow(owner, placement);
    // On failure nothing past baseColor has been set.
    if (created == 0) return 0;

    // A negative arrow size is taken as 0.
    arrowSize = std::max(0, o.arrowSize.value_or(15));
    minimum = o.minimum.value_or(1);
    maximum = o.maximum.value_or(100);
    smallStep = o.smallStep.value_or(1);
    largeStep = o.largeStep.value_or(10);
    position = o.position.value_or(1);  // stored as given; the next change clamps it
    // Not an option; only WheelStep changes it.
    wheelStep = 1;
    autoHide = o.autoHide.value_or(0);
    hoverPart = kScrollPartNone;
    roundedStyle = o.rounded.value_or(1);
    // The thumb's length is set before PlaceThumb, which subtracts it from the track.
    Length(thumbRect) = 30;

    DeriveColors();
    TopListMembership(true, true);
    // Layout must come first: PlaceThumb reads the frame and minimum-arrow rects that Layout
    // fills.
    Layout();
    PlaceThumb();
    return created;
}

// --- the model ---

std::int32_t ScrollBar::Position(std::optional<std::int32_t> value, std::optional<std::int32_t> redraw,
                                 std::optional<std::int32_t> suppressNotify)
{
    // Without a value this is a plain getter; redraw and suppressNotify are then ignored.
    if (!value) return position;
    // Position itself reports nothing, so the flag stays set until the next ReportChange with a
    // callback present.
    if (suppressNotify) suppressNextNotify = *suppressNotify;
    position = *value;
    // If minimum exceeds maximum, the first test wins: minimum 10, maximum 5, value 7 gives 10.
    if (position < minimum)
        position = minimum;
    else if (position > maximum)
        position = maximum;
    PlaceThumb();
    // Redraw defaults to on, and a hidden bar is not repainted. RequestRepaint also re-lays the
    // parts out.
    if (redraw.value_or(1) != 0 && ControlVisible() != 0) RequestRepaint();
    return position;
}

int ScrollBar::SetRange(std::optional<std::int32_t> min, std::optional<std::int32_t> max,
                        std::optional<std::int32_t> small, std::optional<std::int32_t> large,
                        std::optional<std::int32_t> pos)
{
    // Values are stored as given: nothing is clamped, the thumb is not moved and nothing is
    // repainted until a later Position, action or PlaceThumb. The result is always 1.
    if (min) minimum = *min;
    if (max) maximum = *max;
    if (small) smallStep = *small;
    if (large) largeStep = *large;
    if (pos) position = *pos;
    return 1;
}

std::int32_t ScrollBar::SmallStep(std::optional<std::int32_t> value)
{
    if (value) smallStep = *value;
    return smallStep;
}

std::int32_t ScrollBar::LargeStep(std::optional<std::int32_t> value)
{
    if (value) largeStep = *value;
    return largeStep;
}

std::int32_t ScrollBar::WheelStep(std::optional<std::int32_t> value)
{
    if (value) wheelStep = *value;
    return wheelStep;
}

std::int32_t ScrollBar::SuppressNextNotify(std::optional<std::int32_t> value)
{
    if (value) suppressNextNotify = *value;
    // Any nonzero value skips exactly one report.
    return suppressNextNotify;
}

// --- geometry ---

ScrollBarPartRects ScrollBar::GetPartRects() const
{
    // Each rect is truncated as ToRect does, in control coordinates.
    return {ToRect(frameRect), ToRect(minArrowRect), ToRect(maxArrowRect), ToRect(thumbRect)};
}

std::int32_t ScrollBar::HitTestLocal(std::int32_t x, std::int32_t y) const
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The thumb is tested first because it lies inside the frame, and the arrows before the track
    // for the same reason.
    if (Contains(thumbRect, fx, fy)) return kScrollPartThumb;
    if (Contains(minArrowRect, fx, fy)) return kScrollPartMinArrow;
    if (Contains(maxArrowRect, fx, fy)) return kScrollPartMaxArrow;
    if (Contains(frameRect, fx, fy)) return kScrollPartTrack;
    return kScrollPartNone;
}

std::int32_t ScrollBar::HitTest(std::int32_t windowX, std::int32_t windowY)
{
    // Window coordinates are turned into control coordinates first.
    return HitTestLocal(ToControlX(windowX), ToControlY(windowY));
}

// The thumb is not re-placed; the new length takes effect at the next PlaceThumb.
void ScrollBar::SetThumbLength(std::int32_t value) { Length(thumbRect) = static_cast<float>(value); }

std::int32_t ScrollBar::GetThumbLength() const { return Cut(Length(thumbRect)); }

void ScrollBar::SetLength(std::int32_t value)
{
    // Layout right after reads the length back from GetBounds, so the control's layout must take
    // the new size for it to hold.
    Length(frameRect) = static_cast<float>(value);
    ComponentLayout layout;
    if (IsVertical())
        layout.height = value;
    else
        layout.width = value;
    SetLayout(layout);
    Layout();
}

void ScrollBar::Layout()
{
    const RECT bounds = GetBounds();
    // The frame's X and Y are not touched here.
    frameRect.Width = static_cast<float>(bounds.right - bounds.left);
    frameRect.Height = static_cast<float>(bounds.bottom - bounds.top);
    const float a = static_cast<float>(arrowSize);
    minArrowRect = MakeAxisRect(Along(frameRect), Across(frameRect), a, Breadth(frameRect));
    // Example horizontal, 100 wide with arrows 15: the minimum arrow covers 0 to 15, the maximum
    // arrow starts at 0 + 100 - 15 - 1 = 84.
    maxArrowRect = MakeAxisRect(Along(frameRect) + Length(frameRect) - a - 1, Across(frameRect), a, Breadth(frameRect));
    // The thumb is inset by 1 on each side across the bar. Its place along the bar is left to
    // PlaceThumb.
    Across(thumbRect) = Across(frameRect) + 1;
    Breadth(thumbRect) = Breadth(frameRect) - 2;
}

void ScrollBar::PlaceThumb()
{
    // Guards against running again while already placing the thumb.
    if (geometryBusy) return;
    geometryBusy = true;
    const ScrollBarAxis axis = ScrollBarAxis::Of(orientation);
    const double a = arrowSize;
    // Example: frame 100, arrows 15, thumb 30 gives a track of 100 - 30 - 30 = 40 pixels.
    const double track = std::trunc(Length(frameRect) - 2 * a - Length(thumbRect));
    // counted from the minimum; an empty range keeps the thumb at the start of the track
    const double span = static_cast<double>(maximum) - minimum;
    // Example: range 1..100, position 50, track 40 gives 49 * 40 / 99 = 19.8, so 19. Position 100
    // gives 40 even if the product comes out a hair under.
    const double offset = span > 0 ? FloorTolerant((static_cast<double>(position) - minimum) * track / span) : 0.0;
    // thumbPlaceShift is the per-orientation adjustment from ScrollBarAxis.
    float along = static_cast<float>(Along(minArrowRect) + Length(minArrowRect) + offset + axis.thumbPlaceShift);
    // Only the low end is clamped, so a position below minimum, possible after SetRange, still
    // leaves the thumb just past the first arrow.
    if (along - (arrowSize + 1) < -kTolerance) along = static_cast<float>(arrowSize + 1);
    Along(thumbRect) = along;
    geometryBusy = false;
}

// --- interaction ---

std::int32_t ScrollBar::AlongOfPoint(LPARAM lParam)
{
    // The pointer's coordinate along the bar: y for a vertical bar, x for a horizontal one.
    return IsVertical() ? ToControlY(LParamY(lParam)) : ToControlX(LParamX(lParam));
}

std::int32_t ScrollBar::SetDragReference(LPARAM lParam)
{
    // Each drag step moves the thumb by the distance from this point and then moves the point, so
    // the motion is relative.
    dragReference = AlongOfPoint(lParam);
    return dragReference;
}

void ScrollBar::ReportChange()
{
    if (!changeCallback) return;
    // The callback gets the window handle value, the control id and the new position.
    if (suppressNextNotify == 0)
        CallWithArguments(changeCallback, {PointerValue(GetHandle()), GetId(), position});
    // Without a callback the flag is left alone; with one, a set flag skips exactly this report
    // and is then cleared.
    suppressNextNotify = 0;
}

// first is the packed mouse point for a hit test or a drag. For page and wheel it is the
// direction, where 1 means toward the maximum. A given action skips the hit test.
std::int32_t ScrollBar::MouseAction(std::int32_t first, std::optional<std::int32_t> given)
{
    std::int32_t action = kScrollActionNone;
    if (given) {
        action = *given;
    } else {
        switch (HitTest(LParamX(first), LParamY(first))) {
        case kScrollPartThumb: action = kScrollActionDrag; break;
        case kScrollPartTrack: action = kScrollActionPage; break;
        case kScrollPartMinArrow: action = kScrollActionStepBack; break;
        case kScrollPartMaxArrow: action = kScrollActionStepForward; break;
        default: break;
        }
    }
    // a bar without a wheel takes no wheel action: nothing changes, nothing is reported
    if (action == kScrollActionWheel && !ScrollBarAxis::Of(orientation).hasWheel) action = kScrollActionNone;

    switch (action) {
    case kScrollActionDrag: {
        const float a = static_cast<float>(arrowSize);
        const float thumbLength = Length(thumbRect);
        const double track = std::trunc(Length(frameRect) - 2 * a - thumbLength);
        const std::int32_t along = AlongOfPoint(first);
        // The thumb follows the mouse unsnapped; PlaceThumb is not called for a drag.
        float thumbAlong = Along(thumbRect) + static_cast<float>(along - dragReference);
        dragReference = along;
        if (thumbAlong - a < -kTolerance) thumbAlong = a;
        if (thumbAlong - (Length(frameRect) - thumbLength - a) > kTolerance) thumbAlong = Length(frameRect) - thumbLength - a;
        Along(thumbRect) = thumbAlong;
        // no track to drag along: the thumb follows, the position stays
        if (track <= 0) return 0;
        // Example: range 1..100 over a 40-pixel track gives 2.5 units per pixel. A thumb 20 pixels
        // past the arrow gives 0 + 50 = 50. At the far end, 40 pixels, it gives 100; at the start,
        // 0, it gives 0, which is clamped to 1.
        const double unitsPerPixel = (static_cast<double>(maximum) - minimum + 1) / track;
        const std::int32_t newPosition =
            (minimum - 1) + static_cast<std::int32_t>(std::trunc((thumbAlong - a) * unitsPerPixel));
        // The thumb has moved but nothing is reported or painted here.
        if (newPosition == position) return 0;
        position = newPosition;
        if (position < minimum)
            position = minimum;
        else if (position > maximum)
            position = maximum;
        break;
    }
    case kScrollActionStepBack:
        // Each step clamps only the side it moves toward.
        position -= smallStep;
        if (position < minimum) position = minimum;
        PlaceThumb();
        break;
    case kScrollActionStepForward:
        position += smallStep;
        if (position > maximum) position = maximum;
        PlaceThumb();
        break;
    case kScrollActionPage:
        // 1 pages toward the maximum; any other value pages back.
        if (first == 1) {
            position += largeStep;
            if (position > maximum) position = maximum;
        } else {
            position -= largeStep;
            if (position < minimum) position = minimum;
        }
        PlaceThumb();
        break;
    case kScrollActionWheel:
        // Only 1 adds wheelStep; WM_MOUSEWHEEL sends 0 for a turn away from the user, so that turn
        // lowers the position.
        position += first == 1 ? wheelStep : -wheelStep;
        if (position < minimum)
            position = minimum;
        else if (position > maximum)
            position = maximum;
        PlaceThumb();
        break;
    default:
        action = kScrollActionNone;
        break;
    }
    // Cleared before the report so that only a present made during this report counts.
    presentedByContainer = false;
    // A step or page reports even when a clamp kept the position the same, such as stepping
    // forward at the maximum.
    if (action != kScrollActionNone) ReportChange();
    // a container that showed the new look with its own leaves nothing to present
    if (!presentedByContainer) Paint(kPaintAndPresent);
    // Cleared again so the flag does not carry into the next action.
    presentedByContainer = false;
    // The result is 0 at the maximum or below the minimum, and 1 otherwise, including at the
    // minimum.
    return position < minimum || position == maximum ? 0 : 1;
}

void ScrollBar::SetHoverPart(std::int32_t part)
{
    // Moving within the track repaints only on entry. Every other move repaints.
    if (part == lastHoverPart && part == kScrollPartTrack) return;
    hoverPart = part;
    if (autoHide != 0)
        AnimateHover();
    else
        Paint(kPaintAndPresent);
    lastHoverPart = part;
}

void ScrollBar::StartRepeat(UINT interval)
{
    // Stopping first leaves at most one repeat timer.
    StopRepeat();
    repeatTimer = StartControlTimer(interval);
    repeatInterval = interval;
}

void ScrollBar::StopRepeat()
{
    if (repeatTimer != 0) StopControlTimer(repeatTimer);
    repeatTimer = 0;
    repeatInterval = 0;
}

bool ScrollBar::HoldsMouse()
{
    const WindowRecord* window = FindWindowRecord(GetHandle());
    // A bar whose window has no record never holds the mouse.
    return window && window->captureControlId == GetId();
}

void ScrollBar::EndPress()
{
    buttonDown = 0;
    pressedPart = kScrollActionNone;
    StopRepeat();
    if (HoldsMouse()) ClearCaptureControl(GetHandle());
}

void ScrollBar::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    // Timers other than the repeat timer are ignored.
    if (timerId != repeatTimer) return;
    StopRepeat();
    // the repeat lives only while the press does: released, left or the mouse taken away ends it
    if (buttonDown == 0) return;
    if (!HoldsMouse()) {
        EndPress();
        return;
    }
    // Steps ignore first. A page reuses the direction chosen at the press.
    if (pressedPart == kScrollActionStepBack || pressedPart == kScrollActionStepForward)
        MouseAction(0, pressedPart);
    else if (pressedPart == kScrollActionPage)
        MouseAction(pageDirection, kScrollActionPage);
    else
        return;
    // the action's callback may have ended the press
    if (buttonDown != 0 && repeatTimer == 0) StartRepeat(kRepeatInterval);
}

void ScrollBar::RequestRepaint()
{
    // The parts are re-laid out before painting, but the thumb is not re-placed.
    Layout();
    Paint(kPaintAndPresent);
}

// This clears the range, steps, rects, callbacks and skins. Orientation, arrowSize and
// roundedStyle are left unchanged, so a bar needs CreateBar again before use.
void ScrollBar::Reset()
{
    StopRepeat();
    dragReference = 0;
    buttonDown = 0;
    pressedPart = 0;
    pageDirection = 0;
    baseColor = 0;
    minimum = maximum = position = 0;
    smallStep = largeStep = wheelStep = 0;
    frameRect = thumbRect = minArrowRect = maxArrowRect = RectF(0, 0, 0, 0);
    changeCallback = nullptr;
    releaseCallback = nullptr;
    hoverPart = 0;
    lastHoverPart = 0;
    geometryBusy = false;
    autoHide = 0;
    painting = false;
    suppressNextNotify = 0;
    minArrowSkin.Clear();
    maxArrowSkin.Clear();
    trackSkin.Clear();
    thumbSkin.Clear();
}

// Only an appearance is passed on, always as (1, 0); hiding is not.
void ScrollBar::ShowChanged(std::int32_t shown, std::int32_t)
{
    // a scroll bar that appears tells its container
    if (SkinControl* container = shown == 1 ? Container() : nullptr) container->ShowChanged(1, 0);
}

std::optional<std::int32_t> ScrollBar::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND owner = GetHandle();
    switch (message) {
    case WM_DESTROY:
        Reset();
        break;
    case WM_SIZE:
        Layout();
        break;
    case WM_MOUSEMOVE:
        // While the thumb is held, moves drag it; otherwise they only update the hover part.
        if (pressedPart == kScrollActionDrag && buttonDown != 0)
            MouseAction(static_cast<std::int32_t>(lParam), kScrollActionDrag);
        else
            SetHoverPart(HitTest(LParamX(lParam), LParamY(lParam)));
        break;
    case WM_MOUSELEAVE:
        // leaving ends the repeat; the press itself ends with the release
        buttonDown = 0;
        StopRepeat();
        SetHoverPart(kScrollPartNone);
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Losing the capture ends the press, its repeat timer and the capture record.
        if (buttonDown != 0 || pressedPart != kScrollActionNone) EndPress();
        break;
    case WM_LBUTTONDOWN: {
        // Set first so that a change callback run by the action below can end the press, which the
        // checks after MouseAction see.
        buttonDown = 1;
        if (autoHide != 0) StopAnimations();
        const std::int32_t l = static_cast<std::int32_t>(lParam);
        const std::int32_t part = HitTest(LParamX(lParam), LParamY(lParam));
        switch (part) {
        case kScrollPartThumb:
            // Pressing the thumb only records the start point and takes capture; the position
            // changes with the first move.
            SetDragReference(lParam);
            pressedPart = kScrollActionDrag;
            SetCaptureControl(owner, GetId());
            break;
        case kScrollPartMinArrow:
        case kScrollPartMaxArrow: {
            pressedPart = part == kScrollPartMinArrow ? kScrollActionStepBack : kScrollActionStepForward;
            SetCaptureControl(owner, GetId());
            // One step at once, then repeats after 150 ms while the press lasts.
            MouseAction(0, pressedPart);
            if (buttonDown != 0) StartRepeat(kRepeatFirstDelay);
            break;
        }
        case kScrollPartTrack:
            SetCaptureControl(owner, GetId());
            pressedPart = kScrollActionPage;
            // Example: thumb starting at 40, press at 60 gives 1 (toward the maximum), press at 20
            // gives 0.
            pageDirection = static_cast<float>(AlongOfPoint(l)) - Along(thumbRect) >= -kTolerance ? 1 : 0;
            MouseAction(pageDirection, kScrollActionPage);
            if (buttonDown != 0) StartRepeat(kRepeatFirstDelay);
            break;
        default:
            pressedPart = kScrollActionNone;
            break;
        }
        break;
    }
    case WM_LBUTTONUP:
        // The release callback runs on every release, before the press state is cleared.
        if (releaseCallback) CallWithArguments(releaseCallback, {PointerValue(owner), GetId()});
        buttonDown = 0;
        pressedPart = kScrollActionNone;
        ClearCaptureControl(owner);
        StopRepeat();
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSEWHEEL:
        if (ScrollBarAxis::Of(orientation).hasWheel) {
            // The signed high word: positive means turned away from the user.
            const std::int32_t delta = static_cast<std::int16_t>(HIWORD(wParam));
            MouseAction(delta > 0 ? 0 : 1, kScrollActionWheel);
        }
        break;
    default:
        break;
    }
    // the control base's common handling follows every case
    return std::nullopt;
}

} // namespace ks
