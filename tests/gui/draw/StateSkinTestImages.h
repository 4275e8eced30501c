// Test images made pixel by pixel, and pixel reads of GDI+ bitmaps and DIB-backed DCs.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <functional>
#include <vector>

#include "gui/draw/Graphics.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/LastGdiplusStatus.h"

namespace testimages {

using Bytes = std::vector<std::uint8_t>;
using Gdiplus::ARGB;

// A width x height ARGB bitmap filled by fill(x, y); the caller disposes it.
inline Gdiplus::GpBitmap* MakeBitmap(int width, int height, const std::function<ARGB(int, int)>& fill)
{
    ks::EnsureGdiplusStarted();
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Gdiplus::DllExports::GdipBitmapSetPixel(bitmap, x, y, fill(x, y));
    return bitmap;
}

// PNG bytes of a width x height image filled by fill(x, y).
inline Bytes MakePng(int width, int height, const std::function<ARGB(int, int)>& fill)
{
    Gdiplus::GpBitmap* bitmap = MakeBitmap(width, height, fill);
    Bytes bytes = ks::imaging::EncodePng(bitmap);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return bytes;
}

inline Bytes SolidPng(int width, int height, ARGB colour)
{
    return MakePng(width, height, [colour](int, int) { return colour; });
}

// The bytes of a width x height image filled by fill(x, y) in the format of the encoder with that
// MIME type ("image/png", "image/jpeg"); empty when no encoder has it.
inline Bytes MakeEncodedImage(int width, int height, const std::function<ARGB(int, int)>& fill, const char* mime)
{
    ks::EnsureGdiplusStarted();
    std::vector<ks::ImageEncoderInfo> encoders;
    ks::ListImageEncoders(encoders);
    for (const ks::ImageEncoderInfo& e : encoders) {
        if (e.mimeType != mime) continue;
        Gdiplus::GpBitmap* bitmap = MakeBitmap(width, height, fill);
        Bytes bytes = ks::EncodeImageToBytes(bitmap, e.formatId);
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
        return bytes;
    }
    return Bytes();
}

// The decoded image of PNG bytes, read pixel by pixel.
class Decoded {
public:
    explicit Decoded(const Bytes& bytes) : image_(ks::imaging::DecodeImage(bytes)) {}
    ~Decoded() { ks::imaging::DisposeImage(image_); }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    bool Ok() const { return image_ != nullptr; }
    int Width() const { return ks::imaging::ImageSize(image_).cx; }
    int Height() const { return ks::imaging::ImageSize(image_).cy; }
    ARGB At(int x, int y) const
    {
        ARGB c = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image_), x, y, &c);
        return c;
    }

private:
    Gdiplus::GpImage* image_;
};

// A transparent ARGB canvas that a Graphics draws on.
class Canvas {
public:
    Canvas(int width, int height) : bitmap_(MakeBitmap(width, height, [](int, int) { return 0u; })) {}
    ~Canvas() { Gdiplus::DllExports::GdipDisposeImage(bitmap_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Runs draw with a Graphics made on the canvas and released afterwards.
    void Draw(const std::function<void(ks::Graphics&)>& draw)
    {
        ks::Graphics g;
        g.CreateFromImage(bitmap_);
        draw(g);
        g.Release();
    }
    ARGB At(int x, int y) const
    {
        ARGB c = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(bitmap_, x, y, &c);
        return c;
    }
    Gdiplus::GpBitmap* Bitmap() const { return bitmap_; }

private:
    Gdiplus::GpBitmap* bitmap_;
};

// A memory DC on a top-down 32-bit DIB whose pixels can be read (0xAARRGGBB, premultiplied).
class DibDc {
public:
    DibDc(int width, int height) : width_(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~DibDc()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    DibDc(const DibDc&) = delete;
    DibDc& operator=(const DibDc&) = delete;
    HDC Dc() const { return dc_; }
    std::uint32_t At(int x, int y) const
    {
        GdiFlush();
        return bits_[y * width_ + x];
    }

private:
    int width_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

} // namespace testimages
