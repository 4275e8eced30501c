// VScrollBar: the vertical scroll bar (control kind 14). The list view keeps one for its rows and
// the text edit box one for its text. It alone takes the mouse wheel and has a release callback.
#pragma once
#include "gui/scroll/ScrollBar.h"

namespace ks {

class VScrollBar : public ScrollBar {
public:
    VScrollBar() : ScrollBar(ScrollOrientation::Vertical) {}

    // Places the bar on a skinned window. Defaults: at (0, 0), 14 x 100, range 1..100, small step
    // 1, large step 10, position 1, base colour 0, no auto-hide, rounded look, arrows 15, visible.
    // Returns the control id, 0 when the owner is not a registered skinned window.
    int Create(HWND owner, const ScrollBarOptions& options = {});
    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;

    // Stores each value given, the wheel step included, unchecked; no geometry, no repaint.
    // Returns 1.
    int SetRange(std::optional<std::int32_t> minimum, std::optional<std::int32_t> maximum = std::nullopt,
                 std::optional<std::int32_t> smallStep = std::nullopt, std::optional<std::int32_t> largeStep = std::nullopt,
                 std::optional<std::int32_t> position = std::nullopt, std::optional<std::int32_t> wheelStep = std::nullopt);

    using ScrollBar::GetWheelStep;
    using ScrollBar::SetReleaseCallback;
    using ScrollBar::WheelStep;
};

} // namespace ks
