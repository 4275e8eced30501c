// SkinControl: coordinates, questions to the owner window and the mouse-test flags.
#include "gui/control/SkinControl.h"

#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/CommandCodes.h"

namespace ks {

std::int32_t SkinControl::ToControlX(std::int32_t windowX) { return windowX - originX; }

std::int32_t SkinControl::ToControlY(std::int32_t windowY) { return windowY - originY; }

int SkinControl::HasUpdateRegion()
{
    RECT rect{0, 0, 0, 0};
    return windowHandle && GetUpdateRect(windowHandle, &rect, FALSE) ? 1 : 0;
}

int SkinControl::IsFocusedControlSelf()
{
    return id >= 1 && SendToOwner(kWindowQueryFocus, 0, 0) == id ? 1 : 0;
}

int SkinControl::SetFocusedControlSelf(int mode)
{
    const std::uint32_t code = mode == 1 ? kWindowFocusControlForeground : kWindowFocusControl;
    return SendToOwner(code, id, 0) == 1 ? 1 : 0;
}

int SkinControl::IsHotControl()
{
    return id >= 1 && SendToOwner(kWindowGetHotControl, 0, 0) == id ? 1 : 0;
}

std::int32_t SkinControl::ControlValuePair(std::optional<std::int32_t> pixelExact, std::optional<std::int32_t> passThrough)
{
    if (backColor != -1 && passThrough.value_or(0) == 0) return 0;
    if (pixelExact) pixelHitTest = *pixelExact;
    if (passThrough) mouseTransparent = *passThrough;
    return pixelHitTest;
}

} // namespace ks
