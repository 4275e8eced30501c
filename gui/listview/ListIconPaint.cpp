// The icon view: the frame and the items in view.
#include "gui/listview/ListView.h"

namespace ks {

void ListView::PaintIconView(Graphics&) {}
void ListView::RepaintIconItem(int) { PaintWhole(); }

// A cell's progress bar and buttons (none drawn yet).
void ListView::PaintCellExtras(int, int, Graphics&, const RECT&) {}

} // namespace ks
