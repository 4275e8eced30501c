#include "gui/listview/ListViewButtonPlacement.h"

#include "gui/listview/ListViewLayout.h"

namespace ks {

bool PlaceButtonBesideBox(ListViewCellButton& button, const RectF32& box, bool secondText)
{
    using listlayout::Trunc;
    const std::int32_t code = button.placement;
    const bool ours = secondText ? (code == kButtonLeftOfSubText || code == kButtonRightOfSubText)
                                 : (code == kButtonLeftOfCaption || code == kButtonRightOfCaption);
    if (!ours) return false;
    const RECT r = button.rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int tx = Trunc(box.x), ty = Trunc(box.y), tw = Trunc(box.width), th = Trunc(box.height);
    // one pixel above centre beside the text, two beside the second text
    const int lift = secondText ? 2 : 1;
    const int y = Trunc(ty - (h - th) / 2.0f - lift);
    int x = 0;
    switch (code) {
    case kButtonLeftOfCaption:
    case kButtonLeftOfSubText: x = tx - w; break;
    case kButtonRightOfCaption: x = tx + tw; break;
    default: x = tx + tw - 2; break;  // right of the second text, overlapping it by 2
    }
    button.rect = {x, y, x + w, y + h};
    return true;
}

} // namespace ks
