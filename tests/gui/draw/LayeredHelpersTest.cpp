/*
 * Tests the helpers for layered windows: memory DCs backed by 32-bit DIBs and how they are freed,
 * rounded-rectangle GDI+ paths with clamped corner sizes, pushing a DC's image to a layered
 * window, splitting words and LPARAMs, and swaps that check their pointers first. Only the path
 * tests need GDI+, which StartGdiplus starts once per process.
 */
#include "gui/draw/LayeredHelpers.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <cstring>
#include <vector>

#include "tests/common/TestSupport.h"

using namespace ks;

namespace {

void StartGdiplus()
{
    // The function-local static runs the startup lambda on the first call only; later calls just
    // touch the kept token.
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
}

// Returns the points of a rounded rectangle at (10, 20), 200 x 100, with the given corner size, so
// two sizes can be compared point for point.
std::vector<Gdiplus::PointF> PathPoints(float corner)
{
    using namespace Gdiplus::DllExports;
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddRoundRectPath(path, 10, 20, 200, 100, corner);
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    if (count) GdipGetPathPoints(path, points.data(), count);
    GdipDeletePath(path);
    return points;
}

// Exact float comparison: true only when both lists have the same points in the same order.
bool SamePoints(const std::vector<Gdiplus::PointF>& a, const std::vector<Gdiplus::PointF>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
    return true;
}

} // namespace

TEST(LayeredHelpers, MemoryDcHoldsATransparent32BitDib)
{
    // The rectangle from (10, 20) to (110, 70) gives a 100 x 50 bitmap; only its size matters, not
    // its origin.
    HDC dc = CreateMemoryDcForRect({10, 20, 110, 70});
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmWidth, 100);
    EXPECT_EQ(dib.dsBm.bmHeight, 50);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    EXPECT_GT(dib.dsBmih.biHeight, 0);  // bottom-up
    const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    bool allZero = true;
    // Every pixel starts as zero, which is fully transparent black.
    for (int i = 0; i < 100 * 50; ++i) allZero = allZero && pixels[i] == 0;
    EXPECT_TRUE(allZero);
    EXPECT_EQ(DeleteMemoryDc(dc), 1);
    // DeleteMemoryDc returns 1 after freeing a DC and 0 for null.
    EXPECT_EQ(DeleteMemoryDc(nullptr), 0);
}

TEST(LayeredHelpers, FreeingAMemoryDcFreesItsBitmap)
{
    const DWORD before = testsupport::GdiObjectCount();
    // Ten thousand DCs of widths 16 to 22, freed alternately by DeleteMemoryDc and DeleteDcIfAny,
    // must leave the GDI object count where it was, so both also free the selected bitmap.
    for (int i = 0; i < 10000; ++i) {
        HDC dc = CreateMemoryDcForRect({0, 0, 16 + i % 7, 16});
        ASSERT_NE(dc, nullptr) << i;
        if (i % 2)
            DeleteMemoryDc(dc);
        else
            DeleteDcIfAny(dc);
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    EXPECT_EQ(DeleteDcIfAny(nullptr), 0);
}

TEST(LayeredHelpers, RoundRectCornerSizesAreClamped)
{
    StartGdiplus();
    // Corner 0 gives a plain rectangle of four points, and -1 gives the same path.
    const auto plain = PathPoints(0);
    EXPECT_EQ(plain.size(), 4u);
    EXPECT_TRUE(SamePoints(PathPoints(-1), plain));
    EXPECT_GT(PathPoints(10).size(), 4u);
    // Sizes below 1 act as 1, and 250 gives the same path as 100, the rectangle's height, while 99
    // still differs, so the upper clamp sits at 100.
    EXPECT_TRUE(SamePoints(PathPoints(0.5f), PathPoints(1)));
    EXPECT_TRUE(SamePoints(PathPoints(250), PathPoints(100)));
    EXPECT_FALSE(SamePoints(PathPoints(99), PathPoints(100)));
    AddRoundRectPath(nullptr, 0, 0, 1, 1, 5);  // no path: nothing happens
}

TEST(LayeredHelpers, RoundRectPathLeavesTheCornersOutside)
{
    StartGdiplus();
    using namespace Gdiplus::DllExports;
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddRoundRectPath(path, 0, 0, 100, 60, 40);  // corner radius 20
    BOOL inside = FALSE;
    // With radius 20 the top-left arc is centred at (20, 20); (2, 2) is about 25.5 from it and so
    // outside, while (20, 2) is where the straight top edge begins.
    GdipIsVisiblePathPoint(path, 2, 2, nullptr, &inside);
    EXPECT_FALSE(inside);
    GdipIsVisiblePathPoint(path, 50, 30, nullptr, &inside);
    EXPECT_TRUE(inside);
    // (97, 57) is about 24 from the bottom-right arc centre at (80, 40), so it is cut off as well.
    GdipIsVisiblePathPoint(path, 97, 57, nullptr, &inside);
    EXPECT_FALSE(inside);
    GdipIsVisiblePathPoint(path, 20, 2, nullptr, &inside);
    EXPECT_TRUE(inside);
    GdipDeletePath(path);
}

TEST(LayeredHelpers, UpdateLayeredFromDcOnARealLayeredWindow)
{
    // A layered tool-window popup of the STATIC class at (30, 40), 120 x 80.
    HWND w = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 30, 40, 120, 80, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsLayeredWindow(w));
    HDC dc = CreateMemoryDcForRect({0, 0, 120, 80});
    // compose a half-transparent red square (premultiplied) in the DC's image
    DIBSECTION dib{};
    GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib);
    auto* pixels = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
    // 0x80800000 is alpha 0x80 with red 0x80: half-transparent red already multiplied by its
    // alpha.
    for (int i = 0; i < 120 * 80; ++i) pixels[i] = 0x80800000u;
    // GdiFlush finishes pending GDI work before the DIB's memory is read directly.
    GdiFlush();
    EXPECT_EQ(pixels[0] >> 24, 0x80u);

    UpdateLayeredFromDc(w, dc);  // window and DC only: current rectangle, alpha 255
    ShowWindow(w, SW_SHOWNA);
    // Messages are pumped so the window has updated before its rectangle is read.
    testsupport::PumpMessages();
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 80);

    // Constant alpha 128 with position (50, 60) and size 100 x 70 moves and resizes the window to
    // exactly that rectangle.
    UpdateLayeredFromDc(w, dc, 128, 50, 60, 100, 70, 10, 5);
    testsupport::PumpMessages();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 70);
    EXPECT_EQ(pixels[0] >> 24, 0x80u);  // the source image keeps its alpha
    DeleteMemoryDc(dc);
    DestroyWindow(w);

    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // A window created without WS_EX_LAYERED is not reported as layered.
    EXPECT_FALSE(IsLayeredWindow(plain));
    DestroyWindow(plain);
}

TEST(LayeredHelpers, WordHelpersAndMousePositions)
{
    struct Case {
        std::uint32_t value;
        std::int32_t low, high, x, y;
    };
    // LowWord zero-extends the low 16 bits and HighWord sign-extends the high ones, while LParamX
    // and LParamY sign-extend the low and high words: 0xFFF6FFEC gives 0xFFEC and -10, so x is -20
    // and y is -10.
    for (const Case& c : {Case{0xFFFF0000u, 0, -1, 0, -1}, Case{0x0000FFFFu, 0xFFFF, 0, -1, 0},
                          Case{0x00140028u, 0x28, 0x14, 40, 20}, Case{0xFFF6FFECu, 0xFFEC, -10, -20, -10},
                          Case{0x7FFF8000u, 0x8000, 0x7FFF, -32768, 32767}}) {
        EXPECT_EQ(LowWord(c.value), c.low) << std::hex << c.value;
        EXPECT_EQ(HighWord(c.value), c.high) << std::hex << c.value;
        // Casting through int32 gives a 64-bit LPARAM the same sign that a 32-bit one would have.
        const LPARAM lParam = static_cast<LPARAM>(static_cast<std::int32_t>(c.value));
        EXPECT_EQ(LParamX(lParam), c.x) << std::hex << c.value;
        EXPECT_EQ(LParamY(lParam), c.y) << std::hex << c.value;
    }
    // AddressOf returns its argument unchanged, and MakeRectF puts its first argument in x and its
    // last in height.
    EXPECT_EQ(AddressOf(1234), 1234);
    const RectF32 r = MakeRectF(1.5f, 2, 3, 4.25f);
    EXPECT_EQ(r.x, 1.5f);
    EXPECT_EQ(r.height, 4.25f);
}

TEST(LayeredHelpers, GuardedSwaps)
{
    std::int32_t a = 1, b = 2;
    // On success the values are exchanged and the first pointer comes back as an integer.
    EXPECT_EQ(SwapIfReadable(&a, &b), reinterpret_cast<std::intptr_t>(&a));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(SwapIfBothReadable(&a, &b), reinterpret_cast<std::intptr_t>(&a));
    EXPECT_EQ(a, 1);
    // A null pointer on either side returns 0.
    EXPECT_EQ(SwapIfReadable(&a, nullptr), 0);
    EXPECT_EQ(SwapIfBothReadable(nullptr, &b), 0);
    auto* unreadable = reinterpret_cast<std::int32_t*>(0x10);
    // With an address the test treats as unreadable nothing is swapped, and a keeps its value.
    EXPECT_EQ(SwapIfReadable(&a, unreadable), 0);
    EXPECT_EQ(a, 1);
}
