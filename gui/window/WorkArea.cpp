/*
 * Reads the primary monitor's work area with SystemParametersInfoA and reports its width and
 * height, and computes the offset that centres one box inside another.
 */
#include "gui/window/WorkArea.h"

#include <windows.h>

namespace ks {

namespace {
RECT WorkArea()
{
    RECT area{};
    // If the call fails, area stays zeroed, so both sizes come out as 0.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
} // namespace

std::int32_t GetWorkAreaWidth()
{
    const RECT area = WorkArea();
    return area.right - area.left;
}

std::int32_t GetWorkAreaHeight()
{
    const RECT area = WorkArea();
    return area.bottom - area.top;
}

float CentreOffset(float outerWidth, float outerHeight, float innerWidth, float innerHeight, int vertical, OffsetPair* out)
{
    // Example: an outer box of 800 by 600 and an inner box of 200 by 100 give x = 300 and y = 250.
    const OffsetPair offset{outerWidth / 2 - innerWidth / 2, outerHeight / 2 - innerHeight / 2};
    if (out) *out = offset;
    return vertical != 0 ? offset.y : offset.x;
}

} // namespace ks
