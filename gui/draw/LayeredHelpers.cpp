/*
 * Creates 32-bit DIB sections and memory DCs that own them, adds rounded-rectangle outlines to
 * GDI+ paths, pushes a DC onto a layered window, and swaps 32-bit values after checking that the
 * memory can be read. CreateMemoryDcForRect hands a DIB from CreateDib32 to CreateMemoryDcHolding.
 * DeleteMemoryDc later deletes whichever bitmap is selected at that time, unless it is the stock
 * one that StockBitmap records, so the DIB must stay selected until then.
 */
#include "gui/draw/LayeredHelpers.h"

#include <cmath>
#include <utility>
#include <gdiplus.h>

namespace ks {
namespace {

// The 1 x 1 bitmap that a new memory DC holds; never deleted.
HGDIOBJ StockBitmap()
{
    // Read once from a DC made only for this, so every later call returns the cached handle.
    static const HGDIOBJ stock = [] {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        DeleteDC(dc);
        return bitmap;
    }();
    return stock;
}

} // namespace

// A positive height makes the DIB bottom-up, so the bits start with the bottom row; bits gets null
// when no section was made.
HBITMAP CreateDib32(std::int32_t width, std::int32_t height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits) *bits = bitmap ? pixels : nullptr;
    return bitmap;
}

HDC CreateMemoryDcForRect(const RECT& rect)
{
    // The rectangle's extents give the size, so {10, 20, 110, 70} makes a 100 x 50 DIB; a failed
    // DIB reaches CreateMemoryDcHolding as null.
    return CreateMemoryDcHolding(CreateDib32(rect.right - rect.left, rect.bottom - rect.top));
}

HDC CreateMemoryDcHolding(HBITMAP bitmap)
{
    if (!bitmap) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return nullptr;
    }
    StockBitmap();  // known before the first DIB is selected anywhere
    SelectObject(dc, bitmap);
    return dc;
}

int DeleteMemoryDc(HDC dc)
{
    if (!dc) return 0;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DeleteDC(dc);
    // Deleting the DC first deselects the bitmap so that DeleteObject can delete it; the stock
    // bitmap is left alone.
    if (bitmap && bitmap != StockBitmap()) DeleteObject(bitmap);
    return 1;
}

void AddRoundRectPath(void* path, float x, float y, float width, float height, float c)
{
    using namespace Gdiplus::DllExports;
    auto* gp = static_cast<Gdiplus::GpPath*>(path);
    if (!gp) return;
    if (std::fabs(c) <= 1e-7f || std::fabs(c + 1.0f) <= 1e-7f) {
        GdipAddPathRectangle(gp, x, y, width, height);
        return;
    }
    // Sizes out of range are clamped: 0.5 becomes 1 and 250 becomes 100.
    if (c - 1.0f < -1e-7f) c = 1.0f;
    if (c - 100.0f > 1e-7f) c = 100.0f;
    const float right = x + width, bottom = y + height;
    // The arcs run clockwise from the top-right corner, and GDI+ joins consecutive arcs in a
    // figure with straight lines that form the right, bottom and left edges; closing the figure
    // adds the top edge.
    GdipAddPathArc(gp, right - c, y, c, c, 270.0f, 90.0f);
    GdipAddPathArc(gp, right - c - 1.0f, bottom - c - 1.0f, c + 1.0f, c + 1.0f, 0.0f, 90.0f);
    GdipAddPathArc(gp, x, bottom - c, c, c, 90.0f, 90.0f);
    GdipAddPathArc(gp, x, y, c, c, 180.0f, 90.0f);
    GdipClosePathFigure(gp);
}

void UpdateLayeredFromDc(HWND window, HDC source, std::optional<std::int32_t> alpha, std::optional<std::int32_t> x,
                         std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                         std::optional<std::int32_t> height, std::optional<std::int32_t> sourceX,
                         std::optional<std::int32_t> sourceY)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT position{x.value_or(rect.left), y.value_or(rect.top)};
    SIZE size{width.value_or(rect.right - rect.left), height.value_or(rect.bottom - rect.top)};
    POINT sourcePoint{sourceX.value_or(0), sourceY.value_or(0)};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha.value_or(255) & 0xFF), AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA);
}

bool IsLayeredWindow(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

namespace {

bool Readable(const void* p)
{
    if (!p) return false;
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(p, &info, sizeof(info)) || info.State != MEM_COMMIT) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                           PAGE_EXECUTE_WRITECOPY;
    if ((info.Protect & readable) == 0 || (info.Protect & PAGE_GUARD) != 0) return false;
    const auto end = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
    // The 4 bytes from p must end inside the region VirtualQuery found, so a value running into
    // the next region is refused.
    return reinterpret_cast<std::uintptr_t>(p) + 4 <= end;
}

} // namespace

std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b)
{
    if (!a || !Readable(b)) return 0;
    std::swap(*a, *b);
    return reinterpret_cast<std::intptr_t>(a);
}

std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b)
{
    if (!Readable(a) || !Readable(b)) return 0;
    std::swap(*a, *b);
    return reinterpret_cast<std::intptr_t>(a);
}

} // namespace ks
