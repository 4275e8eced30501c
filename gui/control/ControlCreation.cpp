/*
 * Holds the two first steps of a control's create method: whether to go on at all, and the
 * placement record it fills.
 */
#include "gui/control/ControlCreation.h"

#include "gui/foundation/WindowProperties.h"

namespace ks {

// An existing id wins even without an owner; an owner that lacks the registry-index property gives
// 0.
int CreationAnswer(int existingId, HWND owner)
{
    if (existingId >= 1) return existingId;
    if (!owner || !GetPropA(owner, kPropRegistryIndex)) return 0;
    return -1;
}

ControlPlacement PlacementFor(std::int32_t kind, std::optional<std::int32_t> container, std::optional<std::int32_t> x,
                              std::optional<std::int32_t> y, std::int32_t width, std::int32_t height,
                              std::optional<std::int32_t> focusable, std::int32_t visible)
{
    ControlPlacement p;
    p.container = container;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.focusable = focusable;
    p.visible = visible;
    p.disabled = 0;
    p.kind = kind;
    return p;
}

} // namespace ks
