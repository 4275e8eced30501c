/*
 * Renders a GDI+ image once into a memory DC of the image's own size, rotating it about its centre
 * first when asked, and keeps that DC until Release or the next load. Each load releases the
 * previous DC before rendering.
 */
#include "gui/draw/MemoryDcImage.h"

#include "gui/draw/WorldRotation.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"

#include <cmath>

namespace ks {

void MemoryDcImage::Render(Gdiplus::GpImage* image, float angle)
{
    UINT w = 0, h = 0;
    if (image) {
        Gdiplus::DllExports::GdipGetImageWidth(image, &w);
        Gdiplus::DllExports::GdipGetImageHeight(image, &h);
    }
    width_ = static_cast<std::int32_t>(w);
    height_ = static_cast<std::int32_t>(h);
    dc_ = CreateMemoryDc(width_, height_);
    Graphics graphics;
    graphics.CreateFromHdc(dc_);
    // The centre of a 100 x 40 image is (50, 20); angles within 1e-7 of zero are drawn unrotated.
    if (std::fabs(angle) > 0.0000001f) {
        RotateWorldAboutPoint(graphics.GetHandle(), angle,
                              PointF(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2), 0);
    }
    graphics.DrawImageScaled(image, 0, 0, static_cast<float>(width_), static_cast<float>(height_));
    graphics.Release();
}

std::int32_t MemoryDcImage::LoadFromBytes(const std::vector<std::uint8_t>& bytes, float angle)
{
    if (dc_) Release();
    if (bytes.empty()) return 0;
    Image image;
    image.LoadFromBytes(bytes);
    Render(image.GetHandle(), angle);
    // The DC's bitmap holds its own copy of the drawn pixels, so the decoded image can go once it
    // is drawn.
    image.Dispose();
    return 1;
}

std::int32_t MemoryDcImage::LoadFromImage(Gdiplus::GpImage* image, float angle)
{
    if (dc_) Release();
    if (!image) return 0;
    Render(image, angle);
    return 1;
}

std::int32_t MemoryDcImage::Release()
{
    const bool had = dc_ != nullptr;
    if (had) DeleteMemoryDc(dc_);
    dc_ = nullptr;
    width_ = 0;
    height_ = 0;
    return had ? 1 : 0;
}

} // namespace ks
