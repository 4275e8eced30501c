/*
 * Rotates a graphics' world transform about a point with three GDI+ transform steps.
 */
#include "gui/draw/WorldRotation.h"

#include "gui/draw/LastGdiplusStatus.h"

namespace ks {

using namespace Gdiplus::DllExports;

bool RotateWorldAboutPoint(Gdiplus::GpGraphics* graphics, float angle, Gdiplus::PointF centre, int order)
{
    const auto o = order == 0 ? Gdiplus::MatrixOrderPrepend : Gdiplus::MatrixOrderAppend;
    // Points are moved by -centre, rotated, then moved back; prepending lists those steps from
    // last to first and appending from first to last, so the two branches run in opposite order.
    if (order == 0) {
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, centre.X, centre.Y, o);
        LastGdiplusStatus = GdipRotateWorldTransform(graphics, angle, o);
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, -centre.X, -centre.Y, o);
    } else {
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, -centre.X, -centre.Y, o);
        LastGdiplusStatus = GdipRotateWorldTransform(graphics, angle, o);
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, centre.X, centre.Y, o);
    }
    return LastGdiplusStatus == 0;
}

} // namespace ks
