// The command codes a draw hook receives: which primitive Graphics offers it before drawing. The
// hook answers non-zero to take the primitive over (then nothing is drawn). Codes ending in "I"
// are the integer-coordinate forms, "Wide" the forms that take UTF-16 text.
#pragma once
#include <cstdint>

namespace ks {

enum DrawCommand : std::int32_t {
    // pen outlines
    kDrawBezier = 1,
    kDrawBezierI = 2,
    kDrawBeziers = 3,
    kDrawBeziersI = 4,
    kDrawClosedCurve = 5,
    kDrawClosedCurve2 = 6,   // with tension
    kDrawClosedCurve2I = 7,
    kDrawClosedCurveI = 8,
    kDrawPie = 9,
    kDrawPieI = 10,
    kDrawPoint = 11,         // a dot the pen's width across
    kDrawPointI = 12,
    kDrawPolygon = 13,
    kDrawPolygonI = 14,
    kDrawRectangle = 18,
    kDrawRectangleI = 19,
    kDrawRectangles = 20,
    kDrawRectanglesI = 21,
    kDrawPath = 24,
    kDrawCurve = 25,
    kDrawCurveI = 26,
    kDrawCurve2 = 27,        // with tension
    kDrawCurve2I = 28,
    kDrawCurve3 = 29,        // a run of segments, with tension
    kDrawCurve3I = 30,
    kDrawEllipse = 50,
    kDrawEllipseI = 51,
    kDrawArc = 54,
    kDrawArcI = 55,
    kDrawLine = 56,
    kDrawLineI = 57,
    kDrawLines = 58,
    kDrawLinesI = 59,

    // arrows
    kDrawArrowLine = 16,
    kFillArrow = 17,
    kDrawImageAlpha = 31,    // an image part drawn with a constant opacity

    // text
    kDrawDriverString = 22,
    kDrawDriverStringWide = 23,
    kDrawString = 52,
    kDrawStringWide = 53,

    // images
    kDrawCachedBitmap = 15,
    kDrawImageRect = 32,
    kDrawImageRectI = 33,
    kDrawImagePoints = 34,
    kDrawImagePointsI = 35,
    kDrawImagePointsRect = 36,
    kDrawImagePointsRectI = 37,
    kDrawImagePart = 38,
    kDrawImagePartI = 39,
    kDrawImagePointRect = 40,
    kDrawImagePointRectI = 41,
    kDrawImageScaled = 42,
    kDrawImageScaledI = 43,
    kDrawImageScaledF = 44,
    kDrawImageScaledFI = 45,
    kDrawImagePartRects = 46,
    kDrawImagePartRectsI = 47,
    kDrawImage = 48,
    kDrawImageI = 49,

    // brush fills
    kFillClosedCurve = 60,
    kFillClosedCurveI = 61,
    kFillClosedCurve2 = 62,  // with tension and fill mode
    kFillClosedCurve2I = 63,
    kFillPie = 64,
    kFillPieI = 65,
    kFillPolygon = 66,
    kFillPolygonI = 67,
    kFillRectangle = 68,
    kFillRectangleI = 69,
    kFillRectangles = 70,
    kFillRectanglesI = 71,
    kFillPath = 72,
    kFillRegion = 73,
    kFillEllipse = 74,
    kFillEllipseI = 75,
};

} // namespace ks
