/*
 * Stores the popup-menu flag in one file-local integer with plain accessors.
 */
#include "gui/foundation/PopupMenuActive.h"

namespace ks {

namespace {
int g_popupMenuActive = 0;
} // namespace

int PopupMenuActive() { return g_popupMenuActive; }
void SetPopupMenuActive(int value) { g_popupMenuActive = value; }

} // namespace ks
