// What differs between a vertical and a horizontal scroll bar beyond exchanging x and y.
#pragma once
#include "gui/scroll/ScrollBar.h"

namespace ks {

struct ScrollBarAxis {
    bool hasWheel;           // the mouse wheel moves the bar
    float thumbPlaceShift;   // added to the thumb's place along the track
    float minThumbLength;    // painting raises a shorter thumb to this length (kept in the model)
    float trackShorten;      // the drawn track ends this much before the far arrow
    float narrowTrackShift;  // shift across of the narrow track of a bar without arrows

    static ScrollBarAxis Of(ScrollOrientation orientation)
    {
        if (orientation == ScrollOrientation::Vertical) return {true, -1.0f, 10.0f, 2.0f, -1.0f};
        return {false, 0.0f, 0.0f, 0.0f, 0.0f};
    }
};

} // namespace ks
