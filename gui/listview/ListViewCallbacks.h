// ListViewCallbacks: the routines a list view calls back when the user acts on it. Each is a
// plain routine that removes its own arguments (__stdcall); window is the owner window's handle
// and id the list's control id. Return values are not used, except the column-resize question.
#pragma once
#include <cstdint>

namespace ks {

// (window, id, item, column, button): a press on a cell button or on its button image.
using ListButtonPressCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t item,
                                                         std::int32_t column, std::int32_t button);
// (window, id, item, column): a press on a row outside its buttons; a double click (row code, column).
using ListRowColumnCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t row,
                                                       std::int32_t column);
// (window, id, value): a header press (the column), a right-button message (the row code), a
// focus change (the focused item), a row click and a badge press (the item).
using ListValueCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t value);
// (window, id, new row code, previous row code): the row under the pointer changed.
using ListHoverChangeCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t row,
                                                         std::int32_t previousRow);
// (id, column, new width, 0, 0): asked before a divider drag changes a width; 1 allows it.
using ListColumnResizeCallback = std::int32_t(__stdcall*)(std::int32_t id, std::int32_t column, std::int32_t width,
                                                          std::int32_t, std::int32_t);

struct ListViewCallbacks {
    ListButtonPressCallback onCellButtonPress = nullptr;
    ListButtonPressCallback onButtonImagePress = nullptr;
    ListRowColumnCallback onRowPress = nullptr;
    ListValueCallback onHeaderPress = nullptr;
    ListValueCallback onRightButtonUp = nullptr;
    ListValueCallback onRightButtonDown = nullptr;
    ListValueCallback onFocusChange = nullptr;
    ListRowColumnCallback onDoubleClick = nullptr;
    ListValueCallback onRowClick = nullptr;
    ListHoverChangeCallback onHoverChange = nullptr;
    ListValueCallback onSpare = nullptr;        // stored only: no event calls it
    ListValueCallback onBadgePress = nullptr;
    ListColumnResizeCallback onColumnResize = nullptr;
};

} // namespace ks
