/*
 * Appends figures to a caller-owned GDI+ path: a rounded rectangle from four corner arcs, a
 * capsule from two half-circle arcs, and an open frame of three lines.
 */
#include "gui/draw/PathShapes.h"

#include <cmath>

namespace ks {

using namespace Gdiplus::DllExports;

void AddRoundRectPath(void* path, float x, float y, float width, float height, float c)
{
    auto* gp = static_cast<Gdiplus::GpPath*>(path);
    if (!gp) return;
    // A corner size within 1e-7 of 0 or -1 means no rounding.
    if (std::fabs(c) <= 1e-7f || std::fabs(c + 1.0f) <= 1e-7f) {
        GdipAddPathRectangle(gp, x, y, width, height);
        return;
    }
    // Example: 0.5 becomes 1 and 250 becomes 100.
    if (c - 1.0f < -1e-7f) c = 1.0f;
    if (c - 100.0f > 1e-7f) c = 100.0f;
    const float right = x + width, bottom = y + height;
    // GDI+ joins consecutive arcs with straight sides, and closing the figure draws the top side.
    // The bottom-right arc's box is one unit larger but ends at the same right and bottom edges.
    GdipAddPathArc(gp, right - c, y, c, c, 270.0f, 90.0f);
    GdipAddPathArc(gp, right - c - 1.0f, bottom - c - 1.0f, c + 1.0f, c + 1.0f, 0.0f, 90.0f);
    GdipAddPathArc(gp, x, bottom - c, c, c, 90.0f, 90.0f);
    GdipAddPathArc(gp, x, y, c, c, 180.0f, 90.0f);
    GdipClosePathFigure(gp);
}

void AddCapsulePath(Gdiplus::GpPath* path, float x, float y, float width, float height, std::optional<float> diameter)
{
    // The diameter is truncated, so 12.7 gives 12.
    const float d = static_cast<float>(static_cast<int>(diameter ? *diameter : height));
    GdipAddPathArc(path, x + width - d, y, d, d, 270, 180);
    GdipAddPathArc(path, x, y, d, d, 90, 180);
    GdipClosePathFigure(path);
}

void AddOpenFramePath(Gdiplus::GpPath* path, int x, int y, int width, int height, int cutSize)
{
    if (!path) return;
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    const float k = static_cast<float>(cutSize) / 2.0f;
    // lines added one after another join into one figure
    GdipAddPathLine(path, right, top, left + k, top);
    GdipAddPathLine(path, left, top + k, left, bottom - k);
    GdipAddPathLine(path, left + k, bottom, right, bottom);
}

} // namespace ks
