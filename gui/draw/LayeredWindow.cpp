/*
 * Pushes a DC's pixels onto a layered window with per-pixel alpha, taking any position or size not
 * given from the window's current rectangle, and tests a window for the layered style.
 */
#include "gui/draw/LayeredWindow.h"

namespace ks {

void UpdateLayeredFromDc(HWND window, HDC source, std::optional<std::int32_t> alpha, std::optional<std::int32_t> x,
                         std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                         std::optional<std::int32_t> height, std::optional<std::int32_t> sourceX,
                         std::optional<std::int32_t> sourceY)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT position{x.value_or(rect.left), y.value_or(rect.top)};
    SIZE size{width.value_or(rect.right - rect.left), height.value_or(rect.bottom - rect.top)};
    POINT sourcePoint{sourceX.value_or(0), sourceY.value_or(0)};
    // Only alpha's low byte is kept, so 300 gives 44; AC_SRC_ALPHA also applies each source
    // pixel's own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha.value_or(255) & 0xFF), AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA);
}

bool IsLayeredWindow(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

} // namespace ks
