// Buttons tied to a cell's texts: a button placed left or right of the text (codes 3 and 4) or
// of the second text (5 and 6) follows the text's measured box, centred on it vertically.
#pragma once
#include <cstdint>

#include "gui/draw/RectF32.h"
#include "gui/listview/ListViewCellButton.h"

namespace ks {

// Moves the button beside box when its code belongs to the pair (3, 4 beside the text; 5, 6
// beside the second text); the button keeps its size. Returns true when it was moved.
bool PlaceButtonBesideBox(ListViewCellButton& button, const RectF32& box, bool secondText);

} // namespace ks
