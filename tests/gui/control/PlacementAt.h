// A control's placement by container, position and size, for the tests of the control layers.
#pragma once
#include "gui/control/SkinControl.h"

namespace testsupport {

inline ks::ControlPlacement PlacementAt(int container, int x, int y, int w, int h)
{
    return ks::ControlPlacement{.container = container, .x = x, .y = y, .width = w, .height = h};
}

} // namespace testsupport
