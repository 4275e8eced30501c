// Image helpers of the list view: an image's pixel size and the grey copy of a disabled
// button's icon.
#include "gui/listview/ListView.h"

#include <gdiplus.h>

#include "gui/draw/ColorMatrix.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ImageFrameList.h"

namespace ks {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// A decoded image with the bytes it keeps alive.
using DecodedImageOwner = GdiplusOwner<GpImage, &imaging::DisposeImage>;

} // namespace

SizeF32 GetImageSizeF(const ByteSet& image)
{
    if (image.empty()) return {};
    const DecodedImageOwner decoded(imaging::DecodeImage(image));
    if (!decoded) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(decoded.Get(), &width);
    GdipGetImageHeight(decoded.Get(), &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

ByteSet MakeGreyscaleImage(const ByteSet& image)
{
    if (image.empty()) return {};
    const DecodedImageOwner source(imaging::DecodeImage(image));
    if (!source) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(source.Get(), &width);
    GdipGetImageHeight(source.Get(), &height);
    if (width == 0 || height == 0) return {};
    GpBitmap* rawBitmap = nullptr;
    if (GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB, nullptr,
                                  &rawBitmap) != Ok)
        return {};
    const GpBitmapOwner bitmap(rawBitmap);
    // every colour channel 0.299 R + 0.587 G + 0.114 B (the BT.601 luma, which keeps white white;
    // the library's own grey matrix weighs red 0.229)
    static constexpr float kLuma[3] = {0.299f, 0.587f, 0.114f};
    ColorMatrix matrix;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) matrix.At(row, column) = kLuma[row];
    GpImageAttributes* rawAttributes = nullptr;
    GdipCreateImageAttributes(&rawAttributes);
    const GpImageAttributesOwner attributes(rawAttributes);
    ApplyColorMatrix(attributes.Get(), matrix);
    GpGraphics* rawGraphics = nullptr;
    if (GdipGetImageGraphicsContext(bitmap.Get(), &rawGraphics) != Ok) return {};
    {
        const GpGraphicsOwner graphics(rawGraphics);
        GdipDrawImageRectRectI(graphics.Get(), source.Get(), 0, 0, static_cast<INT>(width), static_cast<INT>(height), 0,
                               0, static_cast<INT>(width), static_cast<INT>(height), UnitPixel, attributes.Get(),
                               nullptr, nullptr);
    }  // the drawing is done once its graphics goes
    return imaging::EncodePng(bitmap.Get());
}

} // namespace ks
