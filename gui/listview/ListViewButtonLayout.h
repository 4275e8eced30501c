// Where a cell's buttons and their small images go (the list view's cell button layout, as plain
// functions of one cell record).
#pragma once
#include <optional>

#include "gui/listview/ListViewCell.h"

namespace ks {

// Writes the rectangle of every button of the cell (of button only, when given: where the
// whole cell's layout puts it) from the cell's rect and button settings, and places each written
// button's image. subItem: the cell of column 2 or later (button offsets apply there).
void LayoutCellButtons(ListViewCell& cell, bool subItem, std::optional<int> only = std::nullopt);
// The button image's rectangle from the button's rectangle and the image's corner and offsets;
// nothing for a button without an image. firstCell: the cell of column 1.
void PlaceCellButtonImage(ListViewCellButton& button, bool firstCell);
// As the row painter places a button before drawing it: beside the cell's text as last measured
// when it is tied to a side of the text (codes 3, 4), or of the second text (5, 6), its image
// then placed again; nothing for any other code or a bad index.
void PlaceCellButtonBesideTexts(ListViewCell& cell, int button, bool firstCell);

} // namespace ks
