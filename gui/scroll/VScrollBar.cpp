// VScrollBar: creation with the vertical bar's defaults, and its range with the wheel step.
#include "gui/scroll/VScrollBar.h"

namespace ks {

int VScrollBar::Create(HWND owner, const ScrollBarOptions& options)
{
    return CreateBar(owner, options, 14, 100, kKindVScrollBar);
}

int VScrollBar::SetRange(std::optional<std::int32_t> minimum, std::optional<std::int32_t> maximum,
                         std::optional<std::int32_t> smallStep, std::optional<std::int32_t> largeStep,
                         std::optional<std::int32_t> position, std::optional<std::int32_t> wheelStep)
{
    ScrollBar::SetRange(minimum, maximum, smallStep, largeStep, position);
    if (wheelStep) SetWheelStep(*wheelStep);
    return 1;
}

} // namespace ks
