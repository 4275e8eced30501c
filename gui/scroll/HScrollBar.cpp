// HScrollBar: creation with the horizontal bar's defaults.
#include "gui/scroll/HScrollBar.h"

namespace ks {

int HScrollBar::Create(HWND owner, const ScrollBarOptions& options)
{
    return CreateBar(owner, options, 100, 14, kKindHScrollBar);
}

} // namespace ks
