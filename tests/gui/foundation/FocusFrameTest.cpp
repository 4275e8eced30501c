/*
 * Checks the focus-frame helpers through GDI+. The glow PNG is decoded back into a bitmap so its
 * size and pixel alphas can be read. A control's and a window's frame settings are checked in the
 * registry record and the window skin. The rounded-rectangle path builder is tested both when it
 * creates a path and when it adds to one.
 */
#include "gui/foundation/FocusFrame.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <gdiplus.h>
#include <cstring>

#include "ComponentProbe.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/StateSkin.h"

using namespace ks;

namespace {

// Decodes PNG bytes; empty when they are not an image.
GpBitmapOwner Decode(const std::vector<std::uint8_t>& bytes)
{
    // The stream is created with delete-on-release set, so releasing it also frees this memory
    // block. The decoded bitmap goes into an owner, which disposes of it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap);
    stream->Release();
    return GpBitmapOwner(bitmap);
}

// A failed read leaves the zero start value, which the tests see as fully transparent.
Gdiplus::ARGB Pixel(Gdiplus::GpBitmap* bitmap, int x, int y)
{
    Gdiplus::ARGB c = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, x, y, &c);
    return c;
}

} // namespace

TEST(FocusFrame, GlowImageIsASquareWithAClearCentre)
{
    const std::vector<std::uint8_t> png = MakeGlowImage(0xFFFF0000u, 6, 6, true);
    ASSERT_GT(png.size(), 8u);
    // The second byte of the PNG signature is 'P', so this checks the bytes are PNG before they
    // are decoded.
    EXPECT_EQ(png[1], 'P');
    const GpBitmapOwner decoded = Decode(png);
    Gdiplus::GpBitmap* const bitmap = decoded.Get();
    ASSERT_NE(bitmap, nullptr);
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
    EXPECT_EQ(w, 20u);  // (6 + 4) * 2
    EXPECT_EQ(h, 20u);
    EXPECT_EQ(Pixel(bitmap, 10, 10) >> 24, 0u);  // the 8 x 8 centre is left clear
    // Scans row 5 across the full width for the highest alpha, so the test finds the glow's
    // strongest point without relying on its exact shape.
    Gdiplus::ARGB strongest = 0;
    for (int x = 0; x < 20; ++x) {
        const Gdiplus::ARGB c = Pixel(bitmap, x, 5);
        if ((c >> 24) > (strongest >> 24)) strongest = c;
    }
    EXPECT_GT(strongest >> 24, 0x40u);
    EXPECT_EQ((strongest >> 16) & 0xFF, 0xFFu);  // red glow
    // Masking with 0xFFFF keeps green and blue, which must both be zero for a pure red glow.
    EXPECT_EQ(strongest & 0xFFFF, 0u);
    EXPECT_EQ(Pixel(bitmap, 0, 0) >> 24, 0u);  // fades out to the corner

    EXPECT_TRUE(MakeGlowImage(0xFF00FF00u, 0, 0, false).empty());
    void* canvas = nullptr;
    EXPECT_FALSE(MakeGlowImage(0xFF0000FFu, 4, 4, false, 0.1f, &canvas).empty());
    ASSERT_NE(canvas, nullptr);
    // Passing the canvas out-parameter hands the bitmap to the caller, so this owner is what frees
    // it.
    const GpBitmapOwner kept(static_cast<Gdiplus::GpBitmap*>(canvas));  // handed over: still a live bitmap
    UINT keptWidth = 0;
    EXPECT_EQ(Gdiplus::DllExports::GdipGetImageWidth(kept.Get(), &keptWidth), Gdiplus::Ok);
    EXPECT_EQ(keptWidth, 16u);  // (4 + 4) * 2
}

TEST(FocusFrame, ImageModeWithOneColourMakesOnlyTheNormalImage)
{
    probe::RegisteredWindow w(1);
    // With one colour only the normal-state image is built, and every margin comes out as 4.
    EXPECT_EQ(w.controls[0].FocusFrameSettings(3, 1, 0xFFFF8800u), 1);
    const FocusFrame& f = w.record->Control(1)->focusFrame;
    EXPECT_FALSE(f.normalImage.empty());
    EXPECT_TRUE(f.hotImage.empty());
    EXPECT_TRUE(f.pressedImage.empty());
    EXPECT_TRUE(f.disabledImage.empty());
    EXPECT_EQ(f.margins.left, 4);
    EXPECT_EQ(f.margins.top, 4);
    EXPECT_EQ(f.margins.right, 4);
    EXPECT_EQ(f.margins.bottom, 4);
    EXPECT_EQ(HasFocusFrame(w.index, 1), 1);
    EXPECT_EQ(w.controls[0].GetSkinMode(), 0);  // a control's skin is left alone

    // the window's own frame also becomes the window's skin
    EXPECT_EQ(w.window.FocusFrameSettings(2, 1, 0xFF00FF00u, 0xFF0000FFu), 1);
    // The first argument, 2, comes back as the skin's border width.
    EXPECT_EQ(w.window.GetSkinMode(), 1);
    EXPECT_EQ(w.window.GetSkin()->GetMode(), 1);
    EXPECT_EQ(w.window.GetSkin()->GetBorderWidth(), 2);
}

TEST(FocusFrame, RoundRectArcsPathIsMadeWhenMissing)
{
    EXPECT_FALSE(MakeGlowImage(0xFF000000u, 2, 2, true).empty());  // starts GDI+
    // A null path asks for a new one. The centre of the 40 x 30 box must lie inside it, and the
    // corner arcs add points beyond a plain outline.
    void* path = AddRoundRectPathArcs(nullptr, 0, 0, 40, 30, 10);
    ASSERT_NE(path, nullptr);
    auto* gp = static_cast<Gdiplus::GpPath*>(path);
    const GpPathOwner owned(gp);
    BOOL inside = FALSE;
    Gdiplus::DllExports::GdipIsVisiblePathPoint(gp, 20, 15, nullptr, &inside);
    EXPECT_TRUE(inside);
    INT points = 0;
    Gdiplus::DllExports::GdipGetPointCount(gp, &points);
    EXPECT_GT(points, 8);
    // Given an existing path, the arcs are added to it and the same pointer comes back.
    EXPECT_EQ(AddRoundRectPathArcs(path, 50, 0, 10, 10, 4), path);
}
