#include "gui/draw/Image.h"

#include "gui/draw/LastGdiplusStatus.h"

namespace ks {

using namespace Gdiplus::DllExports;

void Image::Dispose()
{
    // the bitmap reads its stream until it is disposed: dispose first, then free the block
    if (image_) GdipDisposeImage(image_);
    image_ = nullptr;
    if (stream_.GetHandle()) stream_.Release(1);
}

std::int32_t Image::LoadFromBytes(const std::vector<std::uint8_t>& bytes, int useColorManagement)
{
    Dispose();  // the former image first, then its stream and block
    IStream* stream = stream_.CreateFromBytes(bytes);
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpStatus status = Gdiplus::InvalidParameter;
    if (stream)
        status = useColorManagement ? GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                    : GdipCreateBitmapFromStream(stream, &bitmap);
    image_ = status == Gdiplus::Ok ? bitmap : nullptr;
    LastGdiplusStatus = status;
    return status;
}

} // namespace ks
