// The create options of a control placed on the window itself (container 0) at (x, y) with a size.
#pragma once

namespace app {

template <class Options>
Options PlacedAt(int x, int y, int width, int height)
{
    Options o;
    o.container = 0;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    return o;
}

} // namespace app
