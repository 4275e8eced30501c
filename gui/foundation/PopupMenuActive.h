// The library-wide "a popup menu is open" flag. A menu window sets it when it is shown and clears
// it when the last shown menu of a chain hides; a skinned window clears it when the mouse
// activates it (and then activates its top-level window, which closes the menu). UI thread only.
#pragma once

namespace ks {

// 1 while a popup menu window is shown, else 0.
int PopupMenuActive();
void SetPopupMenuActive(int value);

} // namespace ks
