// Keeping the list's drawing and state in order: the refresh that leaves a pending paint to the
// owner, the hover reset, the lock the pointer handling tries, and the full reset the list gets
// when its control is destroyed.
#include "gui/listview/ListView.h"

namespace ks {

void ListView::Refresh()
{
    RECT pending{0, 0, 0, 0};
    if (ownerWindow_ && GetUpdateRect(ownerWindow_, &pending, FALSE) && !IsRectEmpty(&pending)) return;
    PaintWhole();
}

int ListView::ResetHover(std::optional<int> item)
{
    const int index = item.value_or(tracking_.hoverRow);
    if (index < 1 || index > GetItemCount()) return 0;
    items_[static_cast<size_t>(index - 1)].hover = 0;
    if (IsReport())
        PaintWhole();
    else
        RepaintIconItem(index);
    tracking_.hoverRow = 0;
    return 1;
}

void ListView::SetLock(CRITICAL_SECTION* lock) { SetControlLock(reinterpret_cast<std::intptr_t>(lock)); }

void ListView::ClearLock() { ClearControlLock(); }

void ListView::ResetAll()
{
    CancelEdit();
    tooltip_.DestroyWindow();

    // what the property setters and the editing keep across a reset
    const ListViewHeaderFont headerFont = look_.headerFont;
    const RectF32 imagePlacement = look_.imagePlacement, captionPlacement = look_.captionPlacement;
    const std::int32_t frameColor = look_.iconFrameColor, frameAlpha = look_.iconFrameAlpha;
    const std::int32_t itemBackColor = look_.iconItemBackColor, itemBackAlpha = look_.iconItemBackAlpha;
    const std::int32_t spacingAdjust = look_.iconSpacingAdjust, spacingAdds = look_.iconSpacingAdds;
    const std::int32_t headerGradient = look_.headerGradient;
    const std::int32_t mouseColumn = tracking_.moveColumn, pressColumn = tracking_.pressColumn;

    look_ = ListViewLook{};
    look_.textColor = -1;
    look_.headerFont = headerFont;
    look_.imagePlacement = imagePlacement;
    look_.captionPlacement = captionPlacement;
    look_.iconFrameColor = frameColor;
    look_.iconFrameAlpha = frameAlpha;
    look_.iconItemBackColor = itemBackColor;
    look_.iconItemBackAlpha = itemBackAlpha;
    look_.iconSpacingAdjust = spacingAdjust;
    look_.iconSpacingAdds = spacingAdds;
    look_.headerGradient = headerGradient;

    viewport_ = ListViewViewport{};
    tracking_ = ListViewTracking{};
    tracking_.moveColumn = mouseColumn;
    tracking_.pressColumn = pressColumn;
    callbacks_ = ListViewCallbacks{};
    itemSkin_.Clear();
    RowsReshaped();
    items_.clear();
    columns_.clear();
    paintState_.fonts.Clear();
    // the list can be created again
    ownerWindow_ = nullptr;
}

} // namespace ks
