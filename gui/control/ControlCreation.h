// The rule every control's create method starts with.
#pragma once
#include <windows.h>

namespace ks {

// The answer of a create method before it does anything: the existing id when the control was
// created already (id 1 or more), 0 when the owner is not a registered skinned window (it carries
// no "Fc_lbID"), -1 when the create goes on.
int CreationAnswer(int existingId, HWND owner);

} // namespace ks
