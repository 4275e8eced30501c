// An image rendered once into a GDI memory DC with a 32-bit bitmap, optionally rotated.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <vector>

namespace ks {

class MemoryDcImage {
public:
    MemoryDcImage() = default;
    // Releasing the object does not delete its DC: owners call Release.
    ~MemoryDcImage() = default;

    // 1 when the bytes were not empty (also when they do not decode: the image is then 0 x 0).
    std::int32_t LoadFromBytes(const std::vector<std::uint8_t>& bytes, float angle = 0);
    // 1 when the handle was not 0; the caller keeps the handle.
    std::int32_t LoadFromImage(Gdiplus::GpImage* image, float angle = 0);
    // 1 when a DC was deleted (with its bitmap).
    std::int32_t Release();
    HDC GetDc() const { return dc_; }
    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }

private:
    void Render(Gdiplus::GpImage* image, float angle);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    HDC dc_ = nullptr;
};

} // namespace ks
