// Image helpers of the list view: an image's pixel size and the grey copy of a disabled
// button's icon.
#include "gui/listview/ListView.h"

#include <gdiplus.h>

#include "gui/draw/ColorMatrix.h"
#include "gui/draw/ImageFrameList.h"

namespace ks {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

SizeF32 GetImageSizeF(const ByteSet& image)
{
    if (image.empty()) return {};
    GpImage* decoded = imaging::DecodeImage(image);
    if (!decoded) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(decoded, &width);
    GdipGetImageHeight(decoded, &height);
    imaging::DisposeImage(decoded);
    return {static_cast<float>(width), static_cast<float>(height)};
}

ByteSet MakeGreyscaleImage(const ByteSet& image)
{
    if (image.empty()) return {};
    GpImage* source = imaging::DecodeImage(image);
    if (!source) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(source, &width);
    GdipGetImageHeight(source, &height);
    ByteSet result;
    GpBitmap* bitmap = nullptr;
    if (width > 0 && height > 0 &&
        GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB, nullptr,
                                  &bitmap) == Ok) {
        ColorMatrix matrix;
        matrix.SetGrayscale();
        GpImageAttributes* attributes = nullptr;
        GdipCreateImageAttributes(&attributes);
        ApplyColorMatrix(attributes, matrix);
        GpGraphics* graphics = nullptr;
        if (GdipGetImageGraphicsContext(bitmap, &graphics) == Ok) {
            GdipDrawImageRectRectI(graphics, source, 0, 0, static_cast<INT>(width), static_cast<INT>(height), 0, 0,
                                   static_cast<INT>(width), static_cast<INT>(height), UnitPixel, attributes, nullptr,
                                   nullptr);
            GdipDeleteGraphics(graphics);
            result = imaging::EncodePng(bitmap);
        }
        if (attributes) GdipDisposeImageAttributes(attributes);
        GdipDisposeImage(bitmap);
    }
    imaging::DisposeImage(source);
    return result;
}

} // namespace ks
