// Rotating a GDI+ graphics' world transform about a point.
#pragma once
#include <windows.h>
#include <gdiplus.h>

namespace ks {

// Rotates the world by angle degrees about the centre (order 0 prepends each step, any other
// value appends); true when the last step succeeded.
bool RotateWorldAboutPoint(Gdiplus::GpGraphics* graphics, float angle, Gdiplus::PointF centre, int order = 0);

} // namespace ks
