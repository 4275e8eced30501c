// Where a cell's progress bar goes inside the cell (a plain function of the cell record).
#pragma once
#include "gui/listview/ListViewCell.h"

namespace ks {

// Writes the bar's rectangle from the cell's rect and the bar's size and alignment. A bar
// attached before its cell was laid out takes the cell's width less 6 once the cell has one. A
// bar without width takes its left and right edges from firstRow (the same cell of item 1, given
// when the list holds two items or more). subItem: the cell of column 2 or later, where a
// left-aligned bar starts at least 3 pixels inside the cell. Nothing for a cell without a bar.
void PlaceCellProgressBar(ListViewCell& cell, bool subItem, const ListViewCell* firstRow);

} // namespace ks
