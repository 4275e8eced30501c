/*
 * Makes memory DCs that own a 32-bit bitmap, either a blank DIB section or a bitmap decoded from
 * image bytes, copies a DC's pixels into a new bitmap, and exposes a DIB section's pixel rows.
 * DeleteMemoryDc tells a DC's original bitmap apart through the handle StockBitmap records.
 * ViewDib takes the row order from the section's header; ProbeRowOrder checks it, once
 * MapsOneToOne holds, by writing one pixel through GDI and seeing which end of the bits changed.
 */
#include "gui/draw/MemoryDc.h"

#include <gdiplus.h>

#include "gui/draw/Image.h"

namespace ks {
namespace {

// The 1 x 1 bitmap that a new memory DC holds; never deleted.
HGDIOBJ StockBitmap()
{
    static const HGDIOBJ stock = [] {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        DeleteDC(dc);
        return bitmap;
    }();
    return stock;
}

} // namespace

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
    if (bitmap && bitmap != StockBitmap()) DeleteObject(bitmap);
    return 1;
}

HDC CreateMemoryDc(int width, int height, const std::optional<std::vector<std::uint8_t>>& imageBytes)
{
    if (!imageBytes) return CreateMemoryDcForRect(RECT{0, 0, width, height});
    HBITMAP bitmap = nullptr;
    Image image;
    // Only a 0 from LoadFromBytes leads to a bitmap; otherwise bitmap stays null and the result is
    // a null DC.
    if (image.LoadFromBytes(*imageBytes) == 0)
        Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(reinterpret_cast<Gdiplus::GpBitmap*>(image.GetHandle()),
                                                         &bitmap, 0);
    return CreateMemoryDcHolding(bitmap);
}

HBITMAP CopyDcToBitmap(HDC source, int width, int height, bool deleteSource)
{
    HBITMAP bitmap = CreateDib32(width, height);
    HDC temp = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(temp, bitmap);
    // The copy goes through a temporary DC whose original bitmap is put back, so that the new
    // bitmap is deselected before that DC is deleted.
    BitBlt(temp, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(temp, old);
    DeleteDC(temp);
    if (deleteSource && source) DeleteMemoryDc(source);
    return bitmap;
}

bool ViewDib(HDC dc, DibView& view)
{
    DIBSECTION dib{};
    HGDIOBJ object = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    // GetObjectA fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap gives
    // a smaller size and is refused, as is a section of another depth.
    if (!object || GetObjectA(object, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits || dib.dsBm.bmBitsPixel != 32)
        return false;
    view.bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    view.width = dib.dsBm.bmWidth;
    view.height = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    view.stride = dib.dsBm.bmWidthBytes;
    view.bottomUp = dib.dsBmih.biHeight > 0;
    return true;
}

bool MapsOneToOne(HDC dc)
{
    if (!dc || GetMapMode(dc) != MM_TEXT || GetLayout(dc) != 0) return false;
    POINT viewport{}, window{};
    if (!GetViewportOrgEx(dc, &viewport) || !GetWindowOrgEx(dc, &window) || viewport.x || viewport.y || window.x ||
        window.y)
        return false;
    SIZE viewportExt{}, windowExt{};
    if (!GetViewportExtEx(dc, &viewportExt) || !GetWindowExtEx(dc, &windowExt) || viewportExt.cx != windowExt.cx ||
        viewportExt.cy != windowExt.cy)
        return false;
    XFORM x{};
    if (!GetWorldTransform(dc, &x))
        // a system that gives no transform in the compatible mode keeps none there
        return GetGraphicsMode(dc) == GM_COMPATIBLE;
    return x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1 && x.eDx == 0 && x.eDy == 0;
}

bool ProbeRowOrder(HDC dc, DibView& view)
{
    if (!dc || !view.bits || view.width < 1 || view.height < 1 || !MapsOneToOne(dc)) return false;
    // Pending GDI drawing is flushed so that the corner values read next are current.
    GdiFlush();
    // With one row the top and bottom pointers are the same pixel, so the test could not tell the
    // two ends apart.
    if (view.height == 1) return true;
    auto* const top = reinterpret_cast<std::uint32_t*>(view.bits);
    auto* const bottom = reinterpret_cast<std::uint32_t*>(view.bits + static_cast<std::size_t>(view.height - 1) * view.stride);
    const std::uint32_t topWas = *top, bottomWas = *bottom;
    // a colour unlike both corners, so that the one it reaches changes
    std::uint32_t mark = 0;
    // One of the three candidates always differs from both corners, since two corners can rule out
    // at most two; corners 0x000000 and 0xFFFFFF leave 0x808080.
    for (const std::uint32_t candidate : {0x000000u, 0xFFFFFFu, 0x808080u})
        if ((topWas & 0xFFFFFFu) != candidate && (bottomWas & 0xFFFFFFu) != candidate) {
            mark = candidate;
            break;
        }
    // Device (0, 0) is the top-left pixel, which sits at the start of the bits in a top-down
    // section and at the start of the last row in a bottom-up one.
    const BOOL written = SetPixelV(dc, 0, 0, RGB(mark >> 16, (mark >> 8) & 0xFF, mark & 0xFF));
    GdiFlush();
    const bool topChanged = *top != topWas, bottomChanged = *bottom != bottomWas;
    *top = topWas;
    *bottom = bottomWas;
    // Both corners were put back above whatever the outcome; when neither corner or both changed,
    // bottomUp is left as it was.
    if (!written || topChanged == bottomChanged) return false;
    view.bottomUp = bottomChanged;
    return true;
}

} // namespace ks
