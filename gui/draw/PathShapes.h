// Figures added to GDI+ paths: rounded rectangles, capsules and the open frame.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <optional>

namespace ks {

// Adds a rounded rectangle to a GDI+ path (a GpPath*): corner size 0 or -1 gives a plain
// rectangle, others are clamped to 1..100; the corner size is the side of each arc's box.
void AddRoundRectPath(void* path, float x, float y, float width, float height, float cornerSize);

// A closed capsule figure in the box (end diameter: the height when not given).
void AddCapsulePath(Gdiplus::GpPath* path, float x, float y, float width, float height,
                    std::optional<float> diameter = {});

// The outline of a box whose two left corners are cut diagonally by half the cut size and whose
// right side is square, as three open lines (top, left, bottom, drawn right to left along the
// top): a fill or a clip closes it along the right side.
void AddOpenFramePath(Gdiplus::GpPath* path, int x, int y, int width, int height, int cutSize);

} // namespace ks
