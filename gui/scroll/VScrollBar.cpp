// VScrollBar: creation with the vertical bar's defaults.
#include "gui/scroll/VScrollBar.h"

namespace ks {

int VScrollBar::Create(HWND owner, const ScrollBarOptions& options)
{
    return CreateBar(owner, options, 14, 100, kKindVScrollBar);
}

} // namespace ks
