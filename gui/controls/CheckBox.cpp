/*
 * Implements a windowless check box in four looks, chosen by whichever Create method runs first:
 * state images (Create), a coloured face with an icon (CreateColored), a glyph with an optional
 * tick animation (CreateGlyph), and an on/off switch (CreateSwitch). Every Create returns the
 * existing id when the control already exists, and otherwise sets its look's fields before
 * CreateControlWindow. The first three also set the initial checked state. HandleMessage tracks
 * presses and calls Toggle on a release that ends a press. ShowNewState and OnTimer step the
 * animation frames on control timers, and WM_DESTROY clears everything through Reset.
 */
#include "gui/controls/CheckBox.h"

#include "gui/control/ControlCreation.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

namespace {

ControlPlacement PlacementOf(const CheckBoxPlacement& p, std::int32_t width, std::int32_t height, std::int32_t kind,
                             const StateSkin* skin)
{
    // A width or height left empty in the placement takes the size passed in by the caller.
    ControlPlacement c =
        PlacementFor(kind, p.container, p.x, p.y, p.width.value_or(width), p.height.value_or(height), std::nullopt);
    c.text = p.caption;
    c.skin = skin;
    return c;
}

} // namespace

CheckBox::~CheckBox()
{
    // Both animation timers are stopped, so none can fire for this control once it is gone.
    KillTimer(checkTimerId);
    KillTimer(uncheckTimerId);
}

int CheckBox::Create(HWND parent, const CheckBoxPlacement& placement, const CheckBoxImageOptions& options)
{
    // A second Create call applies none of its options and returns the id from the first call.
    if (GetId() >= 1) return GetId();
    buttonLook = 1;
    faceMode = 2;
    // A skin counts only when its mode is not 0.
    const bool skinned = options.skin && options.skin->GetMode() != 0;
    if (!skinned && !options.normal.empty()) {
        stateImages[0] = options.normal;
        // State images that are missing fall back to the normal image.
        stateImages[1] = options.hover.empty() ? options.normal : options.hover;
        stateImages[2] = options.pressed.empty() ? options.normal : options.pressed;
        stateImages[3] = options.disabled.empty() ? options.normal : options.disabled;
        captionOverImages = options.captionOverImages.value_or(0);
    } else if (skinned) {
        // Without images, captions go over the skin by default (1). With unskinned images the
        // default is 0.
        captionOverImages = options.captionOverImages.value_or(1);
    }
    checkedShowsPressed = options.checkedShowsPressed;
    const int id = CreateControlWindow(parent, PlacementOf(placement, 80, 25, kCheckImageKind, options.skin));
    // On failure the look fields set above stay in place.
    if (id == 0) return 0;
    SetStateValue(options.checked != 0 ? 1 : 0);
    if (!options.tooltipText.empty()) {
        tooltipText = options.tooltipText;
        tooltip.Create(parent);
        // The tool is keyed by the control id and covers the control's bounds in the parent's
        // client coordinates.
        tooltip.AddTool(GetBounds(), tooltipText, static_cast<UINT_PTR>(id));
    }
    return id;
}

int CheckBox::CreateColored(HWND parent, const CheckBoxPlacement& placement, const CheckBoxColoredOptions& options)
{
    if (GetId() >= 1) return GetId();
    buttonLook = 1;
    faceMode = 0;
    icon = options.icon;
    faceColor = options.faceColor;
    iconLayout = options.iconLayout;
    checkedShowsPressed = options.checkedShowsPressed;
    const int id = CreateControlWindow(parent, PlacementOf(placement, 80, 25, kCheckColoredKind, options.skin));
    if (id == 0) return 0;
    SetStateValue(options.checked != 0 ? 1 : 0);
    return id;
}

int CheckBox::CreateGlyph(HWND parent, const CheckBoxPlacement& placement, const CheckBoxGlyphOptions& options)
{
    if (GetId() >= 1) return GetId();
    showFocusRect = 1;
    animated = options.animated;
    textFormatFlags = options.textFormatFlags;
    const int id = CreateControlWindow(parent, PlacementOf(placement, 80, 25, kCheckGlyphKind, nullptr));
    if (id == 0) return 0;
    SetStateValue(options.checked != 0 ? 1 : 0);
    return id;
}

int CheckBox::CreateSwitch(HWND parent, const CheckBoxPlacement& placement, const SwitchLook& look)
{
    if (GetId() >= 1) return GetId();
    // The parent must be a registered window. Otherwise no control is made and 0 is returned.
    if (!FindWindowRecord(parent)) return 0;
    FontValues white;
    white.colour = 0xFFFFFF;
    SetControlFont(white);
    CursorSource hand;
    hand.number = 12;
    SetControlCursor(hand);
    isSwitch = 1;
    onText = "开启";
    offText = "关闭";
    onColor = 0x00CC00;
    offColor = 0x0000FF;
    knobColor = 0xFFFFFF;
    // The look is applied after the defaults, so only the fields the look sets replace them.
    SetSwitchLook(look);
    CheckBoxPlacement p = placement;
    // The caption is dropped because the switch shows its own on and off texts.
    p.caption.clear();
    const int id = CreateControlWindow(parent, PlacementOf(p, 65, 26, kCheckSwitchKind, nullptr));
    if (id == 0) return 0;
    // The layout needs the control's size, so it can only be computed once the control exists.
    // CreateSwitch does not set the checked state.
    LayoutSwitch();
    return id;
}

std::int32_t CheckBox::SetIcon(std::optional<ByteSet> bytes, std::optional<std::int32_t> layout)
{
    if (bytes) icon = std::move(*bytes);
    if (layout) iconLayout = *layout;
    return iconLayout;
}

void CheckBox::SetGlyphImages(const GlyphImages& images, bool repaint)
{
    glyphImages = images;
    // Each empty checked variant takes the checked normal image, and each empty unchecked variant
    // takes the unchecked normal image.
    for (int i = kGlyphCheckedHover; i <= kGlyphCheckedDisabled; ++i)
        if (glyphImages[i].empty()) glyphImages[i] = glyphImages[kGlyphCheckedNormal];
    for (int i = kGlyphUncheckedHover; i <= kGlyphUncheckedDisabled; ++i)
        if (glyphImages[i].empty()) glyphImages[i] = glyphImages[kGlyphUncheckedNormal];
    customGlyphImages = 1;
    // Custom glyph images turn the tick animation off.
    animated = 0;
    if (repaint) Paint(kPaintAndPresent);
}

std::int32_t CheckBox::Checked(std::optional<std::int32_t> checked, bool noAnimation)
{
    // Without an argument this only reads the state.
    if (!checked) return GetStateValue();
    // Any value other than 0 checks the box.
    SetStateValue(*checked != 0 ? 1 : 0);
    StopAnimations();
    if (isSwitch != 0) {
        LayoutSwitch();
        Paint(kPaintAndPresent);
    } else if (animated != 0 && !noAnimation) {
        ShowNewState();
    } else {
        // shown at once: no animation runs any longer
        KillTimer(checkTimerId);
        KillTimer(uncheckTimerId);
        Paint(kPaintAndPresent);
    }
    // The argument is returned as passed. For example, Checked(5) stores 1 but returns 5.
    return *checked;
}

std::int32_t CheckBox::FocusRect(std::optional<std::int32_t> flag)
{
    if (flag) showFocusRect = *flag;
    return showFocusRect;
}

std::int32_t CheckBox::SetStateImages(std::optional<ByteSet> normal, std::optional<ByteSet> hover,
                                      std::optional<ByteSet> pressedImage, std::optional<ByteSet> disabledImage,
                                      std::optional<std::int32_t> over)
{
    if (normal) stateImages[0] = std::move(*normal);
    if (hover) stateImages[1] = std::move(*hover);
    if (pressedImage) stateImages[2] = std::move(*pressedImage);
    if (disabledImage) stateImages[3] = std::move(*disabledImage);
    if (over) captionOverImages = *over;
    return captionOverImages;
}

void CheckBox::SetSwitchLook(const SwitchLook& look)
{
    if (look.onText) onText = *look.onText;
    if (look.offText) offText = *look.offText;
    if (look.onColor) onColor = *look.onColor;
    if (look.offColor) offColor = *look.offColor;
    if (look.knobColor) knobColor = *look.knobColor;
    if (look.onImage) onImage = *look.onImage;
    if (look.offImage) offImage = *look.offImage;
}

void CheckBox::LayoutSwitch()
{
    const std::int32_t w = ControlWidth(), h = ControlHeight();
    // For example, a 65 x 26 switch gets track {5, 4, 60, 22}, and its knob is {0, 0, 26, 26} when
    // the state is not 0, and {39, 0, 65, 26} when it is 0.
    trackRect = {5, 4, w - 5, h - 4};
    knobRect = GetStateValue() != 0 ? RECT{0, 0, h, h} : RECT{w - h, 0, w, h};
}

void CheckBox::Reset()
{
    // Reset clears every look field, timer and tooltip, so a later Create starts from empty
    // fields.
    KillTimer(checkTimerId);
    KillTimer(uncheckTimerId);
    tooltip.DestroyWindow();
    tooltipText.clear();
    for (ByteSet& image : glyphImages) image.clear();
    for (ByteSet& image : stateImages) image.clear();
    icon.clear();
    onImage.clear();
    offImage.clear();
    customGlyphImages = animated = animationFrame = showFocusRect = buttonLook = faceMode = 0;
    faceColor = 0;
    iconLayout = checkedShowsPressed = captionOverImages = isSwitch = 0;
    onColor = offColor = knobColor = 0;
    onText.clear();
    offText.clear();
    trackRect = knobRect = RECT{0, 0, 0, 0};
}

std::int32_t CheckBox::Animated(std::optional<std::int32_t> flag)
{
    if (flag) animated = *flag;
    return animated;
}

void CheckBox::KillTimer(UINT_PTR& id)
{
    // Setting the id to 0 means a later tick with the old id matches neither timer in OnTimer. An
    // id of 0 means no timer is running.
    if (id != 0) StopControlTimer(id);
    id = 0;
}

void CheckBox::ShowNewState()
{
    // Both timers are stopped first, so only one animation runs at a time.
    if (GetStateValue() != 0) {
        KillTimer(uncheckTimerId);
        KillTimer(checkTimerId);
        animationFrame = 4;
        // The first frame is painted at once. The timer then advances the frames.
        Paint(kCheckPaintHover, 1, animationFrame);
        checkTimerId = StartControlTimer(kAnimationStepMs);
    } else {
        KillTimer(checkTimerId);
        KillTimer(uncheckTimerId);
        animationFrame = 1;
        Paint(kCheckPaintHover, 1, animationFrame);
        uncheckTimerId = StartControlTimer(kAnimationStepMs);
    }
}

void CheckBox::Toggle()
{
    // (~v) & 1 flips 0 and 1. Any other even value becomes 1, for example 2 becomes 1.
    SetStateValue((~GetStateValue()) & 1);
    if (isSwitch != 0) {
        LayoutSwitch();
        Paint(kPaintAndPresent);
    } else if (animated != 0) {
        ShowNewState();
    } else {
        // Without animation, the box is repainted in its hover look, because the pointer is still
        // over it after the click.
        Paint(kCheckPaintHover);
    }
}

void CheckBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    // Ticks for other timers leave the frame unchanged and paint nothing.
    if (timerId == 0) return;
    if (timerId == checkTimerId) {
        // the checking animation: tick frames 4, 3, 1, 3
        if (animationFrame == 4) {
            animationFrame = 3;
        } else if (animationFrame == 3) {
            animationFrame = 1;
        } else {
            animationFrame = 3;
            // For example, a checking run shows frame 4 at the start, then 3 and 1 on the next two
            // ticks, and 3 on the last tick, which also stops the timer.
            KillTimer(checkTimerId);
        }
    } else if (timerId == uncheckTimerId) {
        // the unchecking animation: 1, 3, 4, 0
        if (animationFrame == 1) {
            animationFrame = 3;
        } else if (animationFrame == 3) {
            animationFrame = 4;
        } else {
            animationFrame = 0;
            // The unchecking run ends on frame 0 and stops its timer.
            KillTimer(uncheckTimerId);
        }
    } else {
        return;
    }
    Paint(kCheckPaintHover, 1, animationFrame);
}

std::optional<std::int32_t> CheckBox::HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip's single tool uses the control id.
    const UINT_PTR toolId = static_cast<UINT_PTR>(GetId());
    switch (message) {
    case WM_DESTROY:
        // Reset runs on WM_DESTROY, so the timers and the tooltip window are released along with
        // the control.
        Reset();
        break;
    case WM_MOVE:
        if (!tooltipText.empty()) {
            // the control base moves the control first; the tip follows its new bounds
            const std::int32_t result = CallDispatch(first, message, wParam, lParam);
            tooltip.SetToolRect(toolId, GetBounds());
            return result;
        }
        break;
    case WM_SHOWWINDOW:
        // A wParam of 1 means the control is shown. Otherwise the tool's rectangle becomes empty
        // and no tip appears.
        tooltip.SetToolRect(toolId, wParam == 1 ? GetBounds() : RECT{0, 0, 0, 0});
        break;
    case WM_SETFOCUS:
        Paint(kPaintAndPresent);
        break;
    case WM_KILLFOCUS:
        pressed = 0;
        Paint(kPaintAndPresent);
        break;
    case WM_LBUTTONDOWN:
        pressed = 1;
        // With a button look, a running animation is stopped so that the pressed face is shown at
        // once.
        if (buttonLook != 0) StopAnimations();
        Paint(kCheckPaintPressed);
        break;
    case WM_LBUTTONUP:
        // only a release that ends a press on this control toggles it
        if (pressed == 1) Toggle();
        pressed = 0;
        break;
    case WM_MOUSEHOVER:
        Paint(kCheckPaintHover);
        break;
    case WM_MOUSELEAVE:
        // Leaving the control, losing focus or losing capture all cancel the press, so a release
        // after any of them does not toggle the box.
        pressed = 0;
        Paint(kCheckPaintLeave);
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        pressed = 0;
        break;
    default:
        break;
    }
    // An empty result lets the control base handle the message as well.
    return std::nullopt;
}

ControlMethods CheckBox::OwnMethods()
{
    // The table is static, so it outlives this call, and it is returned together with this object.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<CheckBox, &CheckBox::Create>,
        kMethodRoutine<CheckBox, &CheckBox::CreateColored>,
        kMethodRoutine<CheckBox, &CheckBox::SetIcon>,
        kMethodRoutine<CheckBox, &CheckBox::CreateGlyph>,
        kMethodRoutine<CheckBox, &CheckBox::SetGlyphImages>,
        kMethodRoutine<CheckBox, &CheckBox::Checked>,
        kMethodRoutine<CheckBox, &CheckBox::FocusRect>,
        kMethodRoutine<CheckBox, &CheckBox::CreateSwitch>,
        kMethodRoutine<CheckBox, &CheckBox::SetStateImages>,
        kMethodRoutine<CheckBox, &CheckBox::SetSwitchLook>,
        kMethodRoutine<CheckBox, &CheckBox::PaintSwitch>,
        kMethodRoutine<CheckBox, &CheckBox::LayoutSwitch>,
        kMethodRoutine<CheckBox, &CheckBox::Reset>,
        kMethodRoutine<CheckBox, &CheckBox::GetGlyphImages>,
        kMethodRoutine<CheckBox, &CheckBox::Animated>,
    };
    return {kMethods, this};
}

} // namespace ks
