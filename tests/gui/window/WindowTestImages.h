// Small images made for the window tests: bitmaps drawn pixel by pixel and encoded as PNG or JPEG.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "tests/gui/draw/StateSkinTestImages.h"

namespace windowtest {

using Bytes = std::vector<std::uint8_t>;
using PixelFunction = std::function<Gdiplus::ARGB(int x, int y)>;

// A w x h image whose pixels the function gives, encoded in the MIME type's format.
inline Bytes MakeImage(int w, int h, const PixelFunction& pixel, const char* mime = "image/png")
{
    return testimages::MakeEncodedImage(w, h, pixel, mime);
}

inline Bytes SolidImage(int w, int h, Gdiplus::ARGB colour, const char* mime = "image/png")
{
    return MakeImage(w, h, [colour](int, int) { return colour; }, mime);
}

// The decoded image's size and the pixel at (x, y); 0 and a zero size when the bytes are no image.
struct Decoded {
    UINT width = 0, height = 0;
    Gdiplus::ARGB Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; }
    std::vector<Gdiplus::ARGB> pixels;
};

inline Decoded Decode(const Bytes& bytes)
{
    using namespace Gdiplus::DllExports;
    Decoded out;
    IStream* stream = nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (stream && GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        const ks::GpBitmapOwner owned(bitmap);
        GdipGetImageWidth(bitmap, &out.width);
        GdipGetImageHeight(bitmap, &out.height);
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        for (UINT y = 0; y < out.height; ++y)
            for (UINT x = 0; x < out.width; ++x)
                GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &out.pixels[y * out.width + x]);
    }
    if (stream) stream->Release();
    return out;
}

} // namespace windowtest
