// ListViewTracking: the rows and cells the list view remembers: focus, selection, hover, the
// pointer and the pressed parts. Items are 1-based, 0 = none.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/listview/ListViewCellRef.h"

namespace ks {

struct ListViewTracking {
    std::int32_t focusedItem = 0;
    std::int32_t previousFocusedItem = 0;  // the focused item before the last change
    std::int32_t anchorItem = 0;           // a Shift range extends from here
    std::int32_t pointerRow = 0;           // row code under the pointer
    std::int32_t hoverRow = 0;             // the item with the hover look
    std::int32_t hotColumn = 0;
    std::int32_t lastHotColumn = 0;
    std::vector<std::int32_t> selectedItems;  // in order of selection
    ListViewCellRef hotCell;               // the cell part with the hover look
    ListViewCellRef hitCell;               // the latest pointer hit test
    ListViewCellRef pressedCell;           // the cell part pressed last
    std::int32_t leftButtonHeld = 0;
    std::int32_t pointerInside = 0;
    std::int32_t moveColumn = 0;
    std::int32_t pressColumn = 0;
    std::int32_t dividerColumn = 0;
    std::int32_t columnDragging = 0;
    std::int32_t dragStartX = 0, dragStartWidth = 0;
};

} // namespace ks
