// The choice of cell buttons the button setters share (for the list view's own modules only).
#pragma once
#include "gui/listview/ListView.h"

namespace ks {

// Column in 1 ... column count, then: item 0 and button 0 every button of the column in every
// item (every = true); an item and button < 1 every button of that item's cell; an item and a
// button that the cell has that one button (one the cell lacks: nothing, still 1); anything else
// 0. visit(item, cell, button) is called for each chosen button.
template <typename Visit>
int ListView::ForChosenButtons(int column, int item, int button, bool& every, Visit visit)
{
    every = false;
    if (column < 1 || column > GetColumnCount()) return 0;
    if (item == 0 && button == 0) {
        every = true;
        for (int i = 1; i <= GetItemCount(); ++i) {
            ListViewCell* cell = EditCell(i, column);
            if (!cell) continue;
            for (int b = 1; b <= cell->buttons.Count(); ++b) visit(i, *cell, b);
        }
        return 1;
    }
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewCell* cell = EditCell(item, column);
    if (!cell) return 0;
    if (button < 1) {
        for (int b = 1; b <= cell->buttons.Count(); ++b) visit(item, *cell, b);
    } else if (button <= cell->buttons.Count()) {
        visit(item, *cell, button);
    }
    return 1;
}

} // namespace ks
