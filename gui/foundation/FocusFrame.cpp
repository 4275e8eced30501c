#include "gui/foundation/FocusFrame.h"

#include "gui/foundation/WindowRegistry.h"

namespace ks {

int IsFocusFrameActive(const FocusFrame& frame)
{
    if (frame.size < 1) return 0;
    if (frame.mode == 0 && frame.normalColor == 0) return 0;
    if (frame.mode != 1) return 1;
    return frame.normalImage.empty() ? 0 : 1;
}

int HasFocusFrame(int windowIndex, int id)
{
    WindowRecord* record = GetWindowRegistry().At(windowIndex);
    if (!record) return 0;
    const ControlRecord* control = record->Control(id);
    return IsFocusFrameActive(control ? control->focusFrame : record->focusFrame);
}

std::vector<std::uint8_t> MakeGlowImage(std::uint32_t argb, int size, int cornerDiameter, bool useCorner, float focusScale)
{
    (void)argb; (void)size; (void)cornerDiameter; (void)useCorner; (void)focusScale;
    return {};
}

} // namespace ks
