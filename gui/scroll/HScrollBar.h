// HScrollBar: the horizontal scroll bar (control kind 15), the vertical bar's twin laid out along
// x. The list view keeps one for its columns. The mouse wheel does not move it.
#pragma once
#include "gui/scroll/ScrollBar.h"

namespace ks {

class HScrollBar : public ScrollBar {
public:
    HScrollBar() : ScrollBar(ScrollOrientation::Horizontal) {}

    // Places the bar on a skinned window. Defaults: at (0, 0), 100 x 14, range 1..100, small step
    // 1, large step 10, position 1, base colour 0, no auto-hide, rounded look, arrows 15, visible.
    // Returns the control id, 0 when the owner is not a registered skinned window.
    int Create(HWND owner, const ScrollBarOptions& options = {});
    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
};

} // namespace ks
