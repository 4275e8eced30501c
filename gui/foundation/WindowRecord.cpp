#include "gui/foundation/WindowRecord.h"

#include "gui/foundation/Component.h"

namespace ks {

ControlRecord* WindowRecord::Control(int id)
{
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
    ControlRecord* record = Control(id);
    return record && !record->removed ? record : nullptr;
}

RECT ControlRecord::Bounds() const { return controlObject ? controlObject->GetBounds() : RECT{0, 0, 0, 0}; }

std::int32_t ControlRecord::Disabled() const { return controlObject ? controlObject->GetDisabledFlag() : 0; }

Component* WindowRecord::ControlObject(int id)
{
    ControlRecord* record = LiveControl(id);
    return record ? record->controlObject : nullptr;
}

} // namespace ks
