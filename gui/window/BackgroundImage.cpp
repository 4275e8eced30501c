/*
 * Turns encoded image bytes into a colour or a new image by drawing them onto a private ARGB
 * canvas. Both helpers load through Image, size a Canvas, draw the source into it and read the
 * result back. One shrinks the image to a single pixel. The other redraws it at full size, lays
 * gradient bands over its edges and encodes the result as PNG.
 */
#include "gui/window/BackgroundImage.h"

#include <windows.h>
#include <gdiplus.h>
#include <cmath>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/LastGdiplusStatus.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// A 32-bit ARGB bitmap of the given size with a graphics on it; both owned.
struct Canvas {
    GpImageOwner image;
    // Declared after image, so it is destroyed first and the graphics goes before the bitmap it
    // draws on.
    GpGraphicsOwner drawing;
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    Canvas(std::int32_t width, std::int32_t height)
    {
        // On failure both pointers stay null and Ready is false.
        if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok) return;
        image.Reset(bitmap);
        // If this fails, the bitmap is still owned but Ready reports false.
        GdipGetImageGraphicsContext(bitmap, &graphics);
        drawing.Reset(graphics);
    }
    bool Ready() const { return graphics != nullptr; }
};

// Fills the rectangle with a linear gradient running from `from` to `to` between two points.
void FillGradient(Gdiplus::GpGraphics* graphics, Gdiplus::GpPointF from, Gdiplus::GpPointF to, Gdiplus::ARGB fromColour,
                  Gdiplus::ARGB toColour, float x, float y, float width, float height)
{
    Gdiplus::GpLineGradient* made = nullptr;
    // When the brush cannot be made, nothing is drawn and LastGdiplusStatus keeps its earlier
    // value.
    if (GdipCreateLineBrush(&from, &to, fromColour, toColour, Gdiplus::WrapModeTile, &made) != Gdiplus::Ok) return;
    const GpBrushOwner brush(made);
    LastGdiplusStatus = GdipFillRectangle(graphics, brush.Get(), x, y, width, height);
}

} // namespace

std::uint32_t AverageImageColor(const ImageBytes& bytes)
{
    Image image;
    if (bytes.empty() || image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return 0;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.GetHandle(), &width);
    GdipGetImageHeight(image.GetHandle(), &height);
    Canvas canvas(1, 1);
    if (!canvas.Ready()) return 0;
    // Nearest neighbour takes one source pixel instead of blending, so the colour is a sample
    // rather than a true mean.
    GdipSetInterpolationMode(canvas.graphics, Gdiplus::InterpolationModeNearestNeighbor);
    LastGdiplusStatus = GdipDrawImageRectRectI(canvas.graphics, image.GetHandle(), 0, 0, 1, 1, 0, 0,
                                               static_cast<INT>(width), static_cast<INT>(height), Gdiplus::UnitPixel,
                                               nullptr, nullptr, nullptr);
    Gdiplus::ARGB pixel = 0;
    GdipBitmapGetPixel(canvas.bitmap, 0, 0, &pixel);
    // The alpha is read out and dropped.
    std::uint8_t alpha = 0;
    return ArgbToColorRef(pixel, alpha);
}

ImageBytes FadeImageEdges(const ImageBytes& bytes, std::optional<std::int32_t> band, std::uint32_t colour,
                          bool towardsRight)
{
    Image image;
    if (bytes.empty() || image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return {};
    UINT imageWidth = 0, imageHeight = 0;
    GdipGetImageWidth(image.GetHandle(), &imageWidth);
    GdipGetImageHeight(image.GetHandle(), &imageHeight);
    const auto w = static_cast<float>(imageWidth);
    const auto h = static_cast<float>(imageHeight);
    Canvas canvas(static_cast<std::int32_t>(imageWidth), static_cast<std::int32_t>(imageHeight));
    if (!canvas.Ready()) return {};
    GdipSetCompositingQuality(canvas.graphics, Gdiplus::CompositingQualityGammaCorrected);
    GdipDrawImageRectI(canvas.graphics, image.GetHandle(), 0, 0, static_cast<INT>(imageWidth),
                       static_cast<INT>(imageHeight));

    // Example: a width of 200 and no band give floor(60.0) = 60; a band that is given is used
    // unchecked.
    const float a = static_cast<float>(band.value_or(static_cast<std::int32_t>(std::floor(0.3 * w))));
    const Gdiplus::ARGB opaque = ColorToArgb(colour, 255);
    const Gdiplus::ARGB clearWhite = 0x00FFFFFF;
    const Gdiplus::ARGB clearColour = ColorToArgb(colour, 0);
    // Right band with w = 200 and a = 60: the gradient runs from 140 to 200, clear to opaque, over
    // a rectangle that starts at x = 141 and reaches one pixel past the edge.
    if (towardsRight)
        FillGradient(canvas.graphics, {w - a, 0}, {w, 0}, clearWhite, opaque, w - a + 1, 0, a, h);
    else
        FillGradient(canvas.graphics, {0, 0}, {a, 0}, opaque, clearWhite, 0, 0, a, h);
    // The bottom band is drawn last, so it lies over the side band in the shared corner.
    FillGradient(canvas.graphics, {0, h - a}, {0, h}, clearColour, opaque, 0, h - a + 1, w, a);
    return EncodeImageToBytes(canvas.bitmap, PngFormatId);
}

} // namespace ks
