// SkinControl: coordinates, questions to the owner window and the mouse-test flags.
#include "gui/control/SkinControl.h"

#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

// Subtracts the origin reported by GetOriginX, so for example origin 15 turns window x 40 into 25.
std::int32_t SkinControl::ToControlX(std::int32_t windowX) { return windowX - GetOriginX(); }

std::int32_t SkinControl::ToControlY(std::int32_t windowY) { return windowY - GetOriginY(); }

int SkinControl::HasUpdateRegion()
{
    RECT rect{0, 0, 0, 0};
    return GetHandle() && GetUpdateRect(GetHandle(), &rect, FALSE) ? 1 : 0;
}

// With no owner, or an id below 1, the answer is 0.
int SkinControl::IsFocusedControlSelf()
{
    ControlOwner* owner = Owner();
    return GetId() >= 1 && owner && owner->QueryFocusedControl() == GetId() ? 1 : 0;
}

// Mode 1 requests foreground focus. With no owner the answer is 0.
int SkinControl::SetFocusedControlSelf(int mode)
{
    ControlOwner* owner = Owner();
    return owner && owner->MoveFocusTo(GetId(), mode == 1) ? 1 : 0;
}

int SkinControl::IsHotControl()
{
    ControlOwner* owner = Owner();
    return GetId() >= 1 && owner && owner->HotControlId() == GetId() ? 1 : 0;
}

// A control without its own record has no owner, so every owner question here answers 0 for it.
ControlOwner* SkinControl::Owner() { return OwnRecord() ? FindControlOwner(GetHandle()) : nullptr; }

// Null without a record or when the container id is below 1.
SkinControl* SkinControl::Container()
{
    return OwnRecord() && GetContainerId() >= 1 ? FindControlObject(GetHandle(), GetContainerId()) : nullptr;
}

// While the back colour is not -1, the call is refused with 0 unless passThrough is given
// non-zero. Only given flags change.
std::int32_t SkinControl::ControlValuePair(std::optional<std::int32_t> pixelExact, std::optional<std::int32_t> passThrough)
{
    if (backColor != -1 && passThrough.value_or(0) == 0) return 0;
    if (pixelExact) pixelHitTest = *pixelExact;
    if (passThrough) mouseTransparent = *passThrough;
    return pixelHitTest;
}

} // namespace ks
