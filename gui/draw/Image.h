// A GDI+ image loaded from bytes through its own MemoryStream.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <utility>
#include <vector>

#include "gui/draw/MemoryStream.h"

namespace ks {

class Image {
public:
    Image() = default;
    // Disposes a GDI+ image still held (it reads the stream), then frees the stream and its block.
    ~Image() { Dispose(); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept : image_(std::exchange(other.image_, nullptr)), stream_(std::move(other.stream_)) {}
    Image& operator=(Image&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            image_ = std::exchange(other.image_, nullptr);
            stream_ = std::move(other.stream_);
        }
        return *this;
    }

    // Disposes the GDI+ image, then releases the stream and frees its block; clears the handle.
    void Dispose();
    // Disposes what the object held, copies the bytes into the member stream and creates a
    // bitmap from it. Returns the GDI+
    // status (0 = Ok), also stored in LastGdiplusStatus. A failure leaves no image.
    std::int32_t LoadFromBytes(const std::vector<std::uint8_t>& bytes, int useColorManagement = 0);
    Gdiplus::GpImage* GetHandle() const { return image_; }
    // Takes ownership of an image, disposing the one held.
    void SetHandle(Gdiplus::GpImage* image)
    {
        if (image == image_) return;
        Dispose();
        image_ = image;
    }
    MemoryStream& Stream() { return stream_; }

private:
    Gdiplus::GpImage* image_ = nullptr;
    MemoryStream stream_;
};

} // namespace ks
