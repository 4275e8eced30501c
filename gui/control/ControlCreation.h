// The rules every control's create method starts with.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "gui/control/SkinControl.h"

namespace ks {

// The answer of a create method before it does anything: the existing id when the control was
// created already (id 1 or more), 0 when the owner is not a registered skinned window (it carries
// no "Fc_lbID"), -1 when the create goes on.
int CreationAnswer(int existingId, HWND owner);

// The placement a create method fills from its options: a control of the kind in the container at
// x, y with the given size, enabled, focusable and visible as given. The caller adds its text,
// colours, skin and clip.
ControlPlacement PlacementFor(std::int32_t kind, std::optional<std::int32_t> container, std::optional<std::int32_t> x,
                              std::optional<std::int32_t> y, std::int32_t width, std::int32_t height,
                              std::optional<std::int32_t> focusable, std::int32_t visible = 1);

} // namespace ks
