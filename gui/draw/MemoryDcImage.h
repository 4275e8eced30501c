// An image rendered once into a GDI memory DC with a 32-bit bitmap, optionally rotated.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <utility>
#include <vector>

namespace ks {

class MemoryDcImage {
public:
    MemoryDcImage() = default;
    // Deletes the DC it holds, with its bitmap.
    ~MemoryDcImage() { Release(); }
    MemoryDcImage(const MemoryDcImage&) = delete;
    MemoryDcImage& operator=(const MemoryDcImage&) = delete;
    MemoryDcImage(MemoryDcImage&& other) noexcept
        : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
          dc_(std::exchange(other.dc_, nullptr))
    {
    }
    MemoryDcImage& operator=(MemoryDcImage&& other) noexcept
    {
        if (this != &other) {
            Release();
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }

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
