// ProgressBar: the library's progress bar. A windowless control that shows a filled part in
// proportion to its position over its maximum, optionally a percentage text made from a
// template and optionally a highlight picture that sweeps across the filled part: a 2000 ms
// pause timer starts each sweep, a 20 ms timer moves the picture 5 pixels per tick.
//
// The control's back colour is the track colour and its fore colour the track's alpha.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>

#include "gui/control/SkinControl.h"
#include "gui/controls/ProgressBarFace.h"
#include "gui/draw/Image.h"

namespace ks {

// Called after a change of position with (owner window, control id, new position).
using ProgressChangeCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t position);

// The create arguments after the owner; a value not given takes the default in brackets.
struct ProgressBarOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width;        // (150)
    std::optional<std::int32_t> height;       // (16)
    std::optional<std::int32_t> minimum;      // (0)
    std::optional<std::int32_t> maximum;      // (100)
    std::int32_t position = 0;
    std::optional<std::int32_t> backColor;    // (0xFFFFFF) the track
    std::optional<std::int32_t> trackAlpha;   // (50)
    std::optional<std::int32_t> barColor;     // (0xDDCA22)
    std::optional<std::int32_t> barAlpha;     // (150)
    std::optional<std::int32_t> borderColor;  // (0)
    std::optional<std::int32_t> showText;     // (0)
    std::int32_t shape = kProgressRounded;
    std::int32_t highlightStyle = 0;          // 0 none, 1-3 a highlight picture
    std::optional<std::string> textTemplate;  // ("$%")
};

// The setters of ProgressBar::SetColors; a value not given stays.
struct ProgressBarLook {
    std::optional<std::int32_t> barColor, barAlpha, borderColor, showText, shape, highlightStyle;
};

class ProgressBar : public SkinControl {
public:
    ProgressBar() = default;

    // The existing id when created already, 0 on a window that is not a registered skinned
    // window, else the new id.
    int Create(HWND owner, const ProgressBarOptions& options = {});
    // Stores the given values; no repaint, no new highlight picture, no timer change.
    void SetColors(const ProgressBarLook& look);
    // Without a value: the position. A new value is stored (not clamped), painted and then
    // reported to the change callback; the current value changes nothing.
    std::int32_t SetPosition(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t GetMaximum() const { return maximum_; }
    std::int32_t GetMinimum() const { return minimum_; }
    // A position above the new maximum is lowered to it (no callback); repaints.
    std::int32_t SetMaximum(std::int32_t value);
    void SetChangeCallback(ProgressChangeCallback callback) { changeCallback_ = callback; }
    // Stops both timers, zeroes every value and releases the highlight picture; the template stays.
    void Reset();
    // With a text: the new template. A copy of the template.
    std::string SetTextTemplate(std::optional<std::string> text = std::nullopt);
    // The highlight picture at its sweep position, clipped to the filled part.
    void DrawHighlight(Graphics& canvas);

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    // Only the codes 0 and 9 paint.
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // State the tests and the owner read.
    std::int32_t Position() const { return position_; }
    std::int32_t BarShape() const { return barShape_; }
    std::int32_t HighlightStyle() const { return highlightStyle_; }
    std::int32_t HighlightX() const { return highlightX_; }
    std::int32_t HighlightWidth() const { return highlightWidth_; }
    std::int32_t HighlightHeight() const { return highlightHeight_; }
    UINT_PTR PauseTimerId() const { return pauseTimerId_; }
    UINT_PTR SweepTimerId() const { return sweepTimerId_; }
    const std::string& TextTemplate() const { return textTemplate_; }

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StopTimers();
    void LoadHighlight();

    std::int32_t maximum_ = 100;
    std::int32_t minimum_ = 0;
    std::int32_t barColor_ = 0xDDCA22;
    std::int32_t barAlpha_ = 150;
    std::int32_t showText_ = 0;
    std::int32_t barShape_ = kProgressRounded;
    std::int32_t position_ = 0;
    ProgressChangeCallback changeCallback_ = nullptr;
    std::int32_t borderColor_ = 0;
    std::int32_t highlightStyle_ = 0;
    UINT_PTR pauseTimerId_ = 0;
    UINT_PTR sweepTimerId_ = 0;
    std::int32_t highlightX_ = 0;
    std::int32_t highlightWidth_ = 0;
    std::int32_t highlightHeight_ = 0;
    bool painting_ = false;
    Image highlightImage_;
    std::string textTemplate_ = "$%";
};

// The skin image number of a highlight style (1: 12, 2: 11, 3: 13); 0 for another style.
int HighlightSkinImage(std::int32_t style);

} // namespace ks
