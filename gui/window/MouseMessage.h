// The point a mouse message carries, in the signed halves of lParam. The modifier keys and the
// handle values that go with it to the window's handlers come from HandlerValues.h.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/foundation/HandlerValues.h"
#include "gui/foundation/MessageParams.h"
#include "gui/window/InputState.h"

namespace ks {

// x and y of a mouse message: the low and high 16 bits of lParam, each sign-extended.
inline WindowPoint MessagePoint(LPARAM lParam)
{
    return {LParamX(lParam), LParamY(lParam)};
}

} // namespace ks
