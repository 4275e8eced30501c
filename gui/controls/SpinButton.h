// SpinButton: a windowless control of two arrow parts, side by side or stacked. Pressing a part
// calls the change handler with -1 (first part: left or top) or +1 (second part) at once and then
// on a 200 ms repeat while the button stays down over the control; the handler decides what a
// step changes.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>

#include "gui/control/SkinControl.h"

namespace ks {

// Called with (owner window, control id, step), step -1 or +1.
using SpinChangeHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t step);

struct SpinButtonOptions {
    std::optional<std::int32_t> container, x, y;
    std::int32_t width = 60, height = 25;
    std::int32_t vertical = 0;           // 1: parts stacked, first on top
    std::uint32_t colour = 0xFF8800;     // COLORREF of the part gradients
    std::int32_t visible = 1;
};

enum SpinPart : std::int32_t { kSpinNone = 0, kSpinFirst = 1, kSpinSecond = 2 };

class SpinButton : public SkinControl {
public:
    static constexpr std::int32_t kKind = 31;
    static constexpr UINT kRepeatMs = 200;

    SpinButton() = default;
    ~SpinButton() override;

    // Stores vertical, colour and gap 2, creates the control (kind 31) and lays it out. The id;
    // 0 when the parent is not a registered window; an existing id is kept (and laid out again).
    int Create(HWND parent, const SpinButtonOptions& options = {});

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // 0 boxed parts, 1 bare arrows at the middle line (tinted when hot); setting repaints.
    std::int32_t ArrowStyle(std::optional<std::int32_t> style = std::nullopt);
    void Layout();
    // Fixed height of both parts when stacked (0 = halves); no relayout.
    void SetPartSize(std::int32_t size) { partSize = size; }
    RECT GetPartRect(std::int32_t second) const { return second != 0 ? secondPart : firstPart; }
    // Pixels between the parts; no relayout.
    std::int32_t Gap(std::optional<std::int32_t> gap = std::nullopt);
    // The part at a point of the owner window: 1, 2, or 0; edges count as inside.
    std::int32_t HitTest(std::int32_t x, std::int32_t y);
    void SetOnChange(SpinChangeHandler handler) { changeHandler = handler; }
    void Reset();

    std::int32_t Vertical() const { return vertical; }
    std::int32_t HotPart() const { return hotPart; }
    std::int32_t Pressed() const { return pressed; }
    std::int32_t Hover() const { return hover; }
    UINT_PTR RepeatTimerId() const { return repeatTimerId; }

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StartRepeat();
    void StopRepeat();
    void Step();
    void DrawPart(Graphics& g, const RECT& part, bool first);

    std::int32_t vertical = 0;
    SpinChangeHandler changeHandler = nullptr;
    UINT_PTR repeatTimerId = 0;
    std::int32_t hover = 0;
    std::int32_t pressed = 0;
    std::int32_t hotPart = kSpinNone;
    RECT firstPart{0, 0, 0, 0};
    RECT secondPart{0, 0, 0, 0};
    std::uint32_t colour = 0xFF8800;
    std::int32_t arrowStyle = 0;
    std::int32_t gap = 2;
    std::int32_t partSize = 0;
};

// Draws the image at its natural size centred in the box; highlighted, through a colour matrix
// that adds the alpha into one channel: tint 16 red, 17 green, 18 blue, another given type
// red 1, green 0.3, blue 0.5, none red 0.8.
void DrawImageHighlighted(Graphics& canvas, Gdiplus::GpImage* image, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t height, bool highlight,
                          std::optional<std::int32_t> tintType = std::nullopt);

} // namespace ks
