/*
 * Draws GDI+ images onto this Graphics in several placements: at natural size, stretched into a
 * box, scaled with the aspect kept, mapped onto a parallelogram, or as a source rectangle cut out
 * and placed. Each method builds the geometry it needs, then calls the shared Plain pattern with
 * three things: a command code, a lambda that yields five 32-bit values for the draw hook, and a
 * lambda that makes the GDI+ call. Plain offers the values to the hook first. It runs the GDI+
 * lambda only when no hook takes the command, and stores that call's status in LastGdiplusStatus.
 * Float and integer (I) variants mirror each other, and the integer ones call the Gdip...I entry
 * points.
 */
#include "gui/draw/GraphicsPrimitive.h"

#include <optional>

namespace ks {

using namespace Gdiplus::DllExports;
using namespace graphics_detail;

// ---------------------------------------------------------------- images

namespace {
// Callers pass the unit as a plain int; this cast forwards it to the GDI+ calls unchanged, with no
// range check.
Gdiplus::Unit U(int unit) { return static_cast<Gdiplus::Unit>(unit); }
} // namespace

// Draws the whole image at its own pixel size with its top-left at (x, y). Source and destination
// are both w x h, so nothing is scaled, and unit applies to both rectangles.
int Graphics::DrawImageRect(GpImage* image, float x, float y, int unit, GpImageAttributes* attributes)
{
    // ImageWidth and ImageHeight ignore the query status and start at 0, so a failed query makes
    // both rectangles empty.
    const float w = static_cast<float>(ImageWidth(image)), h = static_cast<float>(ImageHeight(image));
    // rec exists so the hook can receive its address. Both lambdas capture by reference, so it
    // only needs to live until Plain returns.
    const RectF rec(x, y, w, h);
    return Plain(
        kDrawImageRect, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            // The two trailing nullptrs are the GDI+ abort callback and its callback data, both
            // unused here.
            return GdipDrawImageRectRect(drawHandle_, image, x, y, w, h, 0, 0, w, h, U(unit), attributes, nullptr,
                                         nullptr);
        });
}

// Integer twin of DrawImageRect; the UINT size is cast to int before the RectI is built.
int Graphics::DrawImageRectI(GpImage* image, int x, int y, int unit, GpImageAttributes* attributes)
{
    const int w = static_cast<int>(ImageWidth(image)), h = static_cast<int>(ImageHeight(image));
    const RectI rec(x, y, w, h);
    return Plain(
        kDrawImageRectI, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, w, h, 0, 0, w, h, U(unit), attributes, nullptr,
                                          nullptr);
        });
}

// The hook gets x and y truncated toward zero (2.9 becomes 2), while GDI+ still receives the exact
// floats.
int Graphics::DrawImage(GpImage* image, float x, float y)
{
    return Plain(
        kDrawImage, [&] { return V5{Trunc(x), Trunc(y), Ref(image), 0, 0}; },
        [&] { return GdipDrawImage(drawHandle_, image, x, y); });
}

// Integer twin; the hook gets x and y unchanged.
int Graphics::DrawImageI(GpImage* image, int x, int y)
{
    return Plain(
        kDrawImageI,
        [&] { return V5{x, y, Ref(image), 0, 0}; }, [&] { return GdipDrawImageI(drawHandle_, image, x, y); });
}

// GdipDrawCachedBitmap takes integer coordinates, so the hook and GDI+ both see x and y truncated;
// for example, -0.5 becomes 0.
int Graphics::DrawCachedBitmap(GpCachedBitmap* bitmap, float x, float y)
{
    return Plain(
        kDrawCachedBitmap, [&] { return V5{Trunc(x), Trunc(y), Ref(bitmap), 0, 0}; },
        [&] { return GdipDrawCachedBitmap(drawHandle_, bitmap, Trunc(x), Trunc(y)); });
}

// Stretches the whole image into a box at (x, y). A missing width or height falls back to the
// image's own size on that side only, so giving just a width stretches horizontally without
// keeping the aspect; DrawImageScaledF does that instead.
int Graphics::DrawImageScaled(GpImage* image, float x, float y, std::optional<float> width,
                              std::optional<float> height, int unit, GpImageAttributes* attributes)
{
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    // rec feeds the hook and also carries the final destination size to GDI+, while the source
    // stays the full image (0, 0, iw, ih).
    const RectF rec(x, y, width.value_or(iw), height.value_or(ih));
    return Plain(
        kDrawImageScaled, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, rec.X, rec.Y, rec.Width, rec.Height, 0, 0, iw, ih,
                                         U(unit), attributes, nullptr, nullptr);
        });
}

// Integer twin of DrawImageScaled; a supplied width or height is used as is, with no clamping of
// zero or negative values.
int Graphics::DrawImageScaledI(GpImage* image, int x, int y, std::optional<int> width, std::optional<int> height,
                               int unit, GpImageAttributes* attributes)
{
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    const RectI rec(x, y, width.value_or(iw), height.value_or(ih));
    return Plain(
        kDrawImageScaledI, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, rec.X, rec.Y, rec.Width, rec.Height, 0, 0, iw, ih,
                                          U(unit), attributes, nullptr, nullptr);
        });
}

namespace {
// The destination size that keeps the image's aspect when only one side is given.
void AspectSize(double iw, double ih, std::optional<double> w, std::optional<double> h, double& outW, double& outH)
{
    // With neither side given, the natural size is kept.
    outW = iw;
    outH = ih;
    if (w && h) {
        outW = *w;
        outH = *h;
    } else if (h) {
        outH = *h;
        // Scales the width by h/ih. For a 200x100 image and h of 50: ih/h is 2, times 100 is 200,
        // 200/200 is 1, and times 100 gives outW 100. If h is 0, ih/h is infinite and outW comes
        // out 0.
        outW = iw / ((ih / *h) * 100.0) * 100.0;
    } else if (w) {
        outW = *w;
        // Mirror case: for the same 200x100 image and w of 50, iw/w is 4, times 100 is 400,
        // 100/400 is 0.25, and times 100 gives outH 25.
        outH = ih / ((iw / *w) * 100.0) * 100.0;
    }
}
} // namespace

// Like DrawImageScaled, but when only one side is given, AspectSize derives the other from the
// image's ratio. With both sides given, it is a plain stretch.
int Graphics::DrawImageScaledF(GpImage* image, float x, float y, std::optional<float> width,
                               std::optional<float> height, int unit, GpImageAttributes* attributes)
{
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    double dw = 0, dh = 0;
    // The options are widened to double so one AspectSize serves both the float and the integer
    // variants.
    AspectSize(iw, ih, width ? std::optional<double>(*width) : std::nullopt,
               height ? std::optional<double>(*height) : std::nullopt, dw, dh);
    const RectF rec(x, y, iw, ih);
    return Plain(
        kDrawImageScaledF, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            // dw and dh are narrowed back to float only for the GDI+ destination size; the source
            // is still the whole image.
            return GdipDrawImageRectRect(drawHandle_, image, x, y, static_cast<float>(dw), static_cast<float>(dh), 0,
                                         0, iw, ih, U(unit), attributes, nullptr, nullptr);
        });
}

// Integer twin of DrawImageScaledF.
int Graphics::DrawImageScaledFI(GpImage* image, int x, int y, std::optional<int> width, std::optional<int> height,
                                int unit, GpImageAttributes* attributes)
{
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    double dw = 0, dh = 0;
    AspectSize(iw, ih, width ? std::optional<double>(*width) : std::nullopt,
               height ? std::optional<double>(*height) : std::nullopt, dw, dh);
    const RectI rec(x, y, iw, ih);
    return Plain(
        kDrawImageScaledFI, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            // The computed size is truncated to int. A 3x2 image given width 5 gets outH of
            // 2/60*100, about 3.33, and is drawn 3 pixels tall.
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, static_cast<int>(dw), static_cast<int>(dh), 0, 0,
                                          iw, ih, U(unit), attributes, nullptr, nullptr);
        });
}

// Maps the whole image onto a parallelogram given by three points. GDI+ takes them as the
// destination's upper-left, upper-right and lower-left corners, and the fourth corner is implied.
int Graphics::DrawImagePoints(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, int unit,
                              GpImageAttributes* attributes)
{
    // The hook sees the vector by address, and GDI+ reads the same three points through data().
    const std::vector<PointF> points{PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    return Plain(
        kDrawImagePoints, [&] { return V5{Ref(&points), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImagePointsRect(drawHandle_, image, points.data(), 3, 0, 0, iw, ih, U(unit), attributes,
                                           nullptr, nullptr);
        });
}

// Integer twin of DrawImagePoints.
int Graphics::DrawImagePointsI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int unit,
                               GpImageAttributes* attributes)
{
    const std::vector<PointI> points{PointI(x1, y1), PointI(x2, y2), PointI(x3, y3)};
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    return Plain(
        kDrawImagePointsI, [&] { return V5{Ref(&points), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImagePointsRectI(drawHandle_, image, points.data(), 3, 0, 0, iw, ih, U(unit), attributes,
                                            nullptr, nullptr);
        });
}

// Places the source rectangle (sx, sy, sw, sh) with its top-left at (x, y). This form takes no
// attributes, and x and y fill the hook's last two values.
int Graphics::DrawImagePointRect(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit)
{
    const RectF rec(sx, sy, sw, sh);
    return Plain(
        kDrawImagePointRect, [&] { return V5{Ref(&rec), Ref(image), unit, Trunc(x), Trunc(y)}; },
        [&] { return GdipDrawImagePointRect(drawHandle_, image, x, y, sx, sy, sw, sh, U(unit)); });
}

// Integer twin; x and y reach the hook without truncation.
int Graphics::DrawImagePointRectI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit)
{
    const RectI rec(sx, sy, sw, sh);
    return Plain(
        kDrawImagePointRectI, [&] { return V5{Ref(&rec), Ref(image), unit, x, y}; },
        [&] { return GdipDrawImagePointRectI(drawHandle_, image, x, y, sx, sy, sw, sh, U(unit)); });
}

// Cuts the source rectangle out and draws it at (x, y). The hook gets x and y truncated and
// combined into the fifth value by PackWords.
int Graphics::DrawImagePart(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit,
                            GpImageAttributes* attributes)
{
    const RectF rec(sx, sy, sw, sh);
    return Plain(
        kDrawImagePart, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), PackWords(Trunc(x), Trunc(y))}; },
        [&] {
            // Source and destination share sw and sh, which is what keeps the part unscaled.
            return GdipDrawImageRectRect(drawHandle_, image, x, y, sw, sh, sx, sy, sw, sh, U(unit), attributes, nullptr,
                                         nullptr);
        });
}

// Integer twin of DrawImagePart; PackWords receives the ints directly.
int Graphics::DrawImagePartI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit,
                             GpImageAttributes* attributes)
{
    const RectI rec(sx, sy, sw, sh);
    return Plain(
        kDrawImagePartI, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), PackWords(x, y)}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, sw, sh, sx, sy, sw, sh, U(unit), attributes,
                                          nullptr, nullptr);
        });
}

// Full source-to-destination mapping: the part (sx, sy, sw, sh) is stretched into (dx, dy, dw,
// dh), so unequal sizes scale it. The hook gets both rectangles and the image, with attributes
// last.
int Graphics::DrawImagePartRects(GpImage* image, float dx, float dy, float dw, float dh, float sx, float sy, float sw,
                                 float sh, int unit, GpImageAttributes* attributes)
{
    const RectF dst(dx, dy, dw, dh), src(sx, sy, sw, sh);
    return Plain(
        kDrawImagePartRects, [&] { return V5{Ref(&dst), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, dx, dy, dw, dh, sx, sy, sw, sh, U(unit), attributes,
                                         nullptr, nullptr);
        });
}

// Integer twin of DrawImagePartRects.
int Graphics::DrawImagePartRectsI(GpImage* image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                                  int unit, GpImageAttributes* attributes)
{
    const RectI dst(dx, dy, dw, dh), src(sx, sy, sw, sh);
    return Plain(
        kDrawImagePartRectsI, [&] { return V5{Ref(&dst), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, dx, dy, dw, dh, sx, sy, sw, sh, U(unit), attributes,
                                          nullptr, nullptr);
        });
}

// Maps the source rectangle onto the three-point parallelogram, so the part can be scaled, sheared
// or flipped at once.
int Graphics::DrawImagePointsRect(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, float sx,
                                  float sy, float sw, float sh, int unit, GpImageAttributes* attributes)
{
    const std::vector<PointF> points{PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    const RectF src(sx, sy, sw, sh);
    return Plain(
        kDrawImagePointsRect, [&] { return V5{Ref(&points), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImagePointsRect(drawHandle_, image, points.data(), 3, sx, sy, sw, sh, U(unit), attributes,
                                           nullptr, nullptr);
        });
}

// Integer twin of DrawImagePointsRect.
int Graphics::DrawImagePointsRectI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int sx, int sy,
                                   int sw, int sh, int unit, GpImageAttributes* attributes)
{
    const std::vector<PointI> points{PointI(x1, y1), PointI(x2, y2), PointI(x3, y3)};
    const RectI src(sx, sy, sw, sh);
    return Plain(
        kDrawImagePointsRectI, [&] { return V5{Ref(&points), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImagePointsRectI(drawHandle_, image, points.data(), 3, sx, sy, sw, sh, U(unit), attributes,
                                            nullptr, nullptr);
        });
}

} // namespace ks
