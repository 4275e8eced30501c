// A transparent ARGB canvas with a Graphics on it, for tests that read back what was drawn.
// (The graphics, declared after the bitmap, goes first.)
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"

namespace fixture {

struct ArgbCanvas {
    ks::GpBitmapOwner bitmap;
    ks::Graphics graphics;
    ArgbCanvas(int w, int h)
    {
        Gdiplus::GpBitmap* made = nullptr;
        Gdiplus::DllExports::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &made);
        bitmap.Reset(made);
        graphics.CreateFromImage(made);
    }
    Gdiplus::ARGB At(int x, int y)
    {
        Gdiplus::DllExports::GdipFlush(graphics.GetHandle(), Gdiplus::FlushIntentionSync);
        Gdiplus::ARGB v = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(bitmap.Get(), x, y, &v);
        return v;
    }
};

} // namespace fixture
