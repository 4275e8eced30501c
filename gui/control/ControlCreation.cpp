#include "gui/control/ControlCreation.h"

#include "gui/foundation/WindowProperties.h"

namespace ks {

int CreationAnswer(int existingId, HWND owner)
{
    if (existingId >= 1) return existingId;
    if (!owner || !GetPropA(owner, kPropRegistryIndex)) return 0;
    return -1;
}

} // namespace ks
