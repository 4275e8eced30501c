/*
 * Finds a window's registered object as a ControlOwner and, through it, asks that window to
 * recompose at its next paint.
 */
#include "gui/foundation/ControlOwner.h"

#include "gui/foundation/Component.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

ControlOwner* FindControlOwner(HWND window)
{
    WindowRecord* record = FindWindowRecord(window);
    // dynamic_cast gives null when the registered object does not implement ControlOwner, so
    // RecomposeWindow then does nothing.
    return record && record->windowObject ? dynamic_cast<ControlOwner*>(record->windowObject) : nullptr;
}

void RecomposeWindow(HWND window)
{
    if (ControlOwner* owner = FindControlOwner(window)) owner->RecomposeOnNextPaint();
}

} // namespace ks
