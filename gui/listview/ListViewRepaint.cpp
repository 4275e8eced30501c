// The repaint requests the list's operations make. Until the layout and paint modules serve them,
// each paints the whole control through the control base.
#include "gui/listview/ListView.h"

#include "gui/control/ControlPaint.h"

namespace ks {

void ListView::RequestRepaint()
{
    LayoutView();
    PaintWhole();
}

void ListView::PaintWhole() { Paint(kPaintAndPresent); }
void ListView::RepaintRow(int) { PaintWhole(); }
void ListView::RepaintIconItem(int) { PaintWhole(); }
void ListView::RepaintHeaderCell(int) { PaintWhole(); }
void ListView::RepaintUnlessPending() { PaintWhole(); }
void ListView::LayoutView() {}
void ListView::EnsureVisible(int) {}

void ListView::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    backBufferDc_ = nullptr;
}

} // namespace ks
