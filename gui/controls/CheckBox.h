// CheckBox: a windowless two-state control whose checked state is the component's state value.
// One class, four looks, each made by its own create method and marked by its own kind: an
// image toggle button, a coloured toggle button, a glyph check box (box and tick, with a 50 ms
// tick animation by default) and a switch (capsule track, round knob, on or off text). A click
// toggles only the control clicked; handlers read the new state with Checked().
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/control/Tooltip.h"

namespace ks {

class StateSkin;
using ByteSet = std::vector<std::uint8_t>;

enum CheckBoxKind : std::int32_t {
    kCheckGlyphKind = 4,
    kCheckColoredKind = 43,
    kCheckImageKind = 44,
    kCheckSwitchKind = 45,
};

// Paint codes beyond 0 and 9: the hover look, the normal look after the mouse left, the pressed look.
enum CheckBoxPaintCode : std::int32_t { kCheckPaintHover = 1, kCheckPaintLeave = 2, kCheckPaintPressed = 3 };

// Where a create method places the control; width and height not given take the look's default.
struct CheckBoxPlacement {
    std::optional<std::int32_t> container, x, y, width, height;
    std::string caption;
};

struct CheckBoxImageOptions {
    ByteSet normal, hover, pressed, disabled;
    const StateSkin* skin = nullptr;
    std::optional<std::int32_t> captionOverImages;
    std::int32_t checked = 0;
    std::int32_t checkedShowsPressed = 0;
    std::string tooltipText;  // "": no tip
};

struct CheckBoxColoredOptions {
    ByteSet icon;
    std::uint32_t faceColor = 0xFFFFFF;
    std::int32_t iconLayout = 0;
    const StateSkin* skin = nullptr;
    std::int32_t checked = 0;
    std::int32_t checkedShowsPressed = 0;
};

struct CheckBoxGlyphOptions {
    std::int32_t checked = 0;
    std::int32_t animated = 1;
    std::int32_t textFormatFlags = 0;
};

struct SwitchLook {
    std::optional<std::string> onText, offText;
    std::optional<std::uint32_t> onColor, offColor, knobColor;
    std::optional<ByteSet> onImage, offImage;
};

// The eight pictures of a custom glyph, in this order.
enum GlyphImage : int {
    kGlyphCheckedNormal, kGlyphCheckedHover, kGlyphCheckedPressed, kGlyphCheckedDisabled,
    kGlyphUncheckedNormal, kGlyphUncheckedHover, kGlyphUncheckedPressed, kGlyphUncheckedDisabled,
};
using GlyphImages = std::array<ByteSet, 8>;

class CheckBox : public SkinControl {
public:
    static constexpr UINT kAnimationStepMs = 50;

    CheckBox() = default;
    ~CheckBox() override;

    // Each returns the control id, the existing id when created already, 0 for a parent that is
    // not a registered window.
    int Create(HWND parent, const CheckBoxPlacement& placement, const CheckBoxImageOptions& options = {});
    int CreateColored(HWND parent, const CheckBoxPlacement& placement, const CheckBoxColoredOptions& options = {});
    int CreateGlyph(HWND parent, const CheckBoxPlacement& placement, const CheckBoxGlyphOptions& options = {});
    // The switch: default 65 x 26, white text, hand cursor, laid out at once.
    int CreateSwitch(HWND parent, const CheckBoxPlacement& placement, const SwitchLook& look = {});

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    // paint codes: 9, 0, and kCheckPaintHover / Leave / Pressed; animating 1 draws frame.
    void Paint(std::int32_t code, std::int32_t animating = 0, std::int32_t frame = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    std::int32_t SetIcon(std::optional<ByteSet> icon, std::optional<std::int32_t> iconLayout = std::nullopt);
    // Missing checked pictures default to the checked normal one, unchecked to the unchecked normal
    // one; turns custom glyph images on and the animation off.
    void SetGlyphImages(const GlyphImages& images, bool repaint = false);
    GlyphImages GetGlyphImages() const { return glyphImages; }
    // Without a value: the checked state. With one: stores it, completes the fades and shows it
    // (a switch is laid out again; an animated control plays the animation unless noAnimation).
    std::int32_t Checked(std::optional<std::int32_t> checked = std::nullopt, bool noAnimation = false);
    std::int32_t FocusRect(std::optional<std::int32_t> flag = std::nullopt);
    std::int32_t SetStateImages(std::optional<ByteSet> normal, std::optional<ByteSet> hover = std::nullopt,
                                std::optional<ByteSet> pressed = std::nullopt, std::optional<ByteSet> disabled = std::nullopt,
                                std::optional<std::int32_t> captionOverImages = std::nullopt);
    void SetSwitchLook(const SwitchLook& look);
    // Track (5, 4, width - 5, height - 4); knob square at the left end while on, the right end while off.
    void LayoutSwitch();
    // Draws the switch look in full (laid out first); code 9 presents it, the hover, leave and
    // press codes update the back buffer only.
    void PaintSwitch(std::int32_t code);
    void Reset();
    std::int32_t Animated(std::optional<std::int32_t> flag = std::nullopt);

    // --- state the drawing and the tests read ---
    bool IsSwitch() const { return isSwitch != 0; }
    bool IsButtonLook() const { return buttonLook != 0; }
    std::int32_t AnimationFrame() const { return animationFrame; }
    UINT_PTR CheckTimerId() const { return checkTimerId; }
    UINT_PTR UncheckTimerId() const { return uncheckTimerId; }
    std::int32_t IsPressed() const { return pressed; }
    RECT TrackRect() const { return trackRect; }
    RECT KnobRect() const { return knobRect; }
    const std::string& OnText() const { return onText; }
    const std::string& OffText() const { return offText; }
    std::int32_t CaptionOverImages() const { return captionOverImages; }
    const Tooltip& Tip() const { return tooltip; }
    const std::string& TooltipText() const { return tooltipText; }
    const ByteSet& StateImage(int index) const { return stateImages[static_cast<std::size_t>(index & 3)]; }

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Toggle();
    // Plays the checking or unchecking animation of the current state (or repaints with the hover look).
    void ShowNewState();
    void KillTimer(UINT_PTR& id);
    void DrawLook(Graphics& canvas, std::int32_t code, std::int32_t animating, std::int32_t frame);

    std::int32_t customGlyphImages = 0;
    GlyphImages glyphImages;
    std::int32_t animated = 0;
    UINT_PTR checkTimerId = 0;
    UINT_PTR uncheckTimerId = 0;
    std::int32_t animationFrame = 0;
    std::int32_t showFocusRect = 0;
    std::int32_t buttonLook = 0;
    std::int32_t faceMode = 0;
    ByteSet icon;
    std::uint32_t faceColor = 0;
    std::int32_t iconLayout = 0;
    std::int32_t checkedShowsPressed = 0;
    std::array<ByteSet, 4> stateImages;  // normal, hover, pressed, disabled
    std::int32_t captionOverImages = 0;
    Tooltip tooltip;
    std::string tooltipText;
    std::int32_t isSwitch = 0;
    std::string onText, offText;
    std::uint32_t onColor = 0, offColor = 0, knobColor = 0;
    RECT trackRect{0, 0, 0, 0};
    RECT knobRect{0, 0, 0, 0};
    ByteSet onImage, offImage;
    std::int32_t pressed = 0;
    std::int32_t textFormatFlags = 0;
};

} // namespace ks
