/*
 * Looks up control records by 1-based id and forwards queries to the objects the records point to;
 * each forwarding accessor checks its pointer first, answering zeros, an empty rectangle or null
 * when the object pointer is null.
 */
#include "gui/foundation/WindowRecord.h"

#include "gui/foundation/Component.h"

namespace ks {

ControlRecord* WindowRecord::Control(int id)
{
    // Id n lives at controls[n - 1]: with three records, ids 1 to 3 are found, while 0 and 4 give
    // null.
    if (id < 1 || id > ControlCount()) return nullptr;
    return controls[static_cast<std::size_t>(id - 1)].get();
}

const ControlRecord* WindowRecord::Control(int id) const
{
    if (id < 1 || id > ControlCount()) return nullptr;
    return controls[static_cast<std::size_t>(id - 1)].get();
}

ControlRecord* WindowRecord::LiveControl(int id)
{
    // Removed records keep their slot so later ids stay put; this skips them.
    ControlRecord* record = Control(id);
    return record && !record->removed ? record : nullptr;
}

RECT ControlRecord::Bounds() const { return controlObject ? controlObject->GetBounds() : RECT{0, 0, 0, 0}; }

std::int32_t ControlRecord::Disabled() const { return controlObject ? controlObject->GetDisabledFlag() : 0; }

std::int32_t ControlRecord::Visible() const { return controlObject ? controlObject->GetVisibleFlag() : 0; }

std::int32_t ControlRecord::Id() const { return controlObject ? controlObject->GetId() : 0; }

std::int32_t ControlRecord::ContainerId() const { return controlObject ? controlObject->GetContainerId() : 0; }

DrawHookProc ControlRecord::DrawHook() const { return controlObject ? controlObject->DrawHookProcedure() : nullptr; }

std::int32_t ControlRecord::DrawHookMode() const { return controlObject ? controlObject->DrawHookModeValue() : 0; }

DrawHookProc WindowRecord::DrawHook() const { return windowObject ? windowObject->DrawHookProcedure() : nullptr; }

std::int32_t WindowRecord::DrawHookMode() const { return windowObject ? windowObject->DrawHookModeValue() : 0; }

Component* WindowRecord::ControlObject(int id)
{
    // Goes through LiveControl, so a removed control yields null even if its object pointer is
    // still set.
    ControlRecord* record = LiveControl(id);
    return record ? record->controlObject : nullptr;
}

} // namespace ks
