// Rounded figures added to GDI+ paths: rounded rectangles and capsules.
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

} // namespace ks
