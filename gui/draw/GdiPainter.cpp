/*
 * Places, stretches, tiles and alpha-blends image DCs onto a borrowed target DC, and sets that
 * DC's clip from rectangles, regions or GDI+ paths. Every call works on the DC last given to
 * SetDc, so SetDc must come first; the painter never deletes that DC. The image calls return 0
 * when the image has no DC. DrawImagePlaced and DrawImagePartPlaced go through Place, which either
 * turns a placement mode into a destination rectangle with PlacementRect or builds tiles in a
 * temporary memory DC.
 */
#include "gui/draw/GdiPainter.h"

#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDcImage.h"

namespace ks {

RECT PlacementRect(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   std::int32_t iw, std::int32_t ih)
{
    // T truncates toward zero, so a centred left of 4.5 becomes 4 and one of -0.5 becomes 0.
    auto T = [](double v) { return static_cast<LONG>(v); };
    // Centred origins: x 10, w 100 and iw 30 give cx 45. Dividing in double keeps an odd gap's
    // half until T drops it.
    const double cx = x + (w - iw) / 2.0, cy = y + (h - ih) / 2.0;
    // Right and bottom edges are summed in double so that x + w - iw cannot overflow 32 bits.
    const double rx = static_cast<double>(x) + w - iw, by = static_cast<double>(y) + h - ih;
    LONG left = x, top = y;
    switch (mode) {
    case kPlaceTopRight: left = T(rx); break;
    case kPlaceCentre: left = T(cx); top = T(cy); break;
    case kPlaceStretch:
    // Both fill the whole rectangle: Place scales the source into it for stretch and repeats the
    // source across it for tile.
    case kPlaceTile: return {x, y, x + w, y + h};
    case kPlaceBottomLeft: top = T(by); break;
    case kPlaceBottomRight: left = T(rx); top = T(by); break;
    case kPlaceBottomCentre: left = T(cx); top = T(by); break;
    case kPlaceRightMiddle: left = T(rx); top = T(cy); break;
    case kPlaceTopCentre: left = T(cx); break;
    case kPlaceLeftMiddle: top = T(cy); break;
    // kPlaceTopLeft and any unknown mode keep (x, y).
    default: break;
    }
    // Every other mode keeps the image's natural iw x ih, so the blend is 1:1.
    return {left, top, left + iw, top + ih};
}

HDC GdiPainter::SetDc(HDC dc)
{
    HDC previous = dc_;
    dc_ = dc;
    return previous;
}

int GdiPainter::ClipRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                         std::int32_t exclude)
{
    // GDI takes right and bottom edges, not sizes: left 10 with width 20 gives right 30.
    const int right = static_cast<int>(static_cast<double>(left) + width);
    const int bottom = static_cast<int>(static_cast<double>(top) + height);
    return exclude ? ExcludeClipRect(dc_, left, top, right, bottom) : IntersectClipRect(dc_, left, top, right, bottom);
}

int GdiPainter::SelectClipRegion(HRGN region, std::optional<std::int32_t> combineMode)
{
    // Modes 1..5 are RGN_AND..RGN_COPY for ExtSelectClipRgn. Zero, any other value or no value
    // replaces the clip. GDI copies the region, so the caller keeps and deletes its own.
    if (combineMode && *combineMode >= 1 && *combineMode <= 5) return ExtSelectClipRgn(dc_, region, *combineMode);
    return SelectClipRgn(dc_, region);
}

void GdiPainter::ClipToPath(Gdiplus::GpPath* path, std::optional<std::int32_t> combineMode)
{
    // The graphics on the target DC supplies the transform with which GDI+ turns the path region
    // into device coordinates.
    Graphics graphics;
    graphics.CreateFromHdc(dc_);
    Gdiplus::GpRegion* region = nullptr;
    Gdiplus::DllExports::GdipCreateRegionPath(path, &region);
    HRGN gdiRegion = nullptr;
    if (region) Gdiplus::DllExports::GdipGetRegionHRgn(region, graphics.GetHandle(), &gdiRegion);
    if (gdiRegion) {
        // A missing mode becomes 0, which replaces the clip. The HRGN can be deleted at once
        // because the DC keeps a copy.
        SelectClipRegion(gdiRegion, combineMode.value_or(0));
        DeleteObject(gdiRegion);
    }
    if (region) Gdiplus::DllExports::GdipDeleteRegion(region);
    graphics.Release();
}

void GdiPainter::ResetClip()
{
    // A null region removes the clip altogether.
    SelectClipRgn(dc_, nullptr);
}

int GdiPainter::Place(HDC source, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t sx,
                      std::int32_t sy, std::int32_t sw, std::int32_t sh, std::int32_t mode, std::uint8_t alpha)
{
    // Non-tile modes blend once: stretch scales sw x sh to w x h, and the others blend sw x sh at
    // the placed corner.
    if (mode != kPlaceTile) {
        const RECT r = PlacementRect(mode, x, y, w, h, sw, sh);
        return AlphaBlendDc(dc_, r.left, r.top, r.right - r.left, r.bottom - r.top, source, sx, sy, sw, sh, alpha);
    }
    // Tile mode stamps the source part across a w x h scratch DC, then blends that DC in a single
    // call, so the constant alpha covers the whole area at once.
    HDC tiles = CreateMemoryDc(w, h);
    int result = 0;
    if (sw > 0 && sh > 0) {
        // Tiles start at 0, sw, 2*sw and so on. With w 100 and sw 30, the fourth tile starts at 90
        // and the scratch bitmap clips it to 10 pixels.
        for (std::int32_t tx = 0; tx < w; tx += sw) {
            for (std::int32_t ty = 0; ty < h; ty += sh) {
                result = StretchBlt(tiles, tx, ty, sw, sh, source, sx, sy, sw, sh, SRCCOPY);
                // A failed copy ends only the current column; the outer loop goes on.
                if (!result) break;
            }
        }
    }
    const int blended = AlphaBlendDc(dc_, x, y, w, h, tiles, 0, 0, w, h, alpha);
    DeleteMemoryDc(tiles);
    (void)blended;
    // Returns the result of the last tile copy, which is 0 when sw or sh is not positive; the
    // blend's own result is not reported.
    return result;
}

std::int32_t GdiPainter::DrawImagePlaced(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                         std::int32_t h, std::optional<std::int32_t> mode,
                                         std::optional<std::uint8_t> alpha)
{
    if (!image.GetDc()) return 0;
    // The mode defaults to top-left and the alpha to opaque, with the whole image as the source.
    // Returns 1 whatever Place gives.
    Place(image.GetDc(), x, y, w, h, 0, 0, image.GetWidth(), image.GetHeight(), mode.value_or(0), alpha.value_or(255));
    return 1;
}

std::int32_t GdiPainter::BlendImage(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h, std::optional<std::uint8_t> alpha)
{
    if (!image.GetDc()) return 0;
    // Stretches the whole image to w x h.
    AlphaBlendDc(dc_, x, y, w, h, image.GetDc(), 0, 0, image.GetWidth(), image.GetHeight(), alpha.value_or(255));
    return 1;
}

std::int32_t GdiPainter::BlendImageAt(const MemoryDcImage& image, std::int32_t x, std::int32_t y,
                                      std::optional<std::uint8_t> alpha)
{
    if (!image.GetDc()) return 0;
    // Blends at the image's natural size, with no scaling.
    AlphaBlendDc(dc_, x, y, image.GetWidth(), image.GetHeight(), image.GetDc(), 0, 0, image.GetWidth(),
                 image.GetHeight(), alpha.value_or(255));
    return 1;
}

std::int32_t GdiPainter::BlendImagePart(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                        std::int32_t h, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                        std::int32_t sh, std::optional<std::uint8_t> alpha)
{
    if (!image.GetDc()) return 0;
    // Unlike the whole-image calls, this one reports whether the blend succeeded.
    return AlphaBlendDc(dc_, x, y, w, h, image.GetDc(), sx, sy, sw, sh, alpha.value_or(255)) ? 1 : 0;
}

std::int32_t GdiPainter::DrawImagePartPlaced(const MemoryDcImage& image, std::int32_t x, std::int32_t y,
                                             std::int32_t w, std::int32_t h, std::int32_t sx, std::int32_t sy,
                                             std::int32_t sw, std::int32_t sh, std::optional<std::int32_t> mode,
                                             std::optional<std::uint8_t> alpha)
{
    if (!image.GetDc()) return 0;
    // In tile mode the result reflects the last tile copy, not the blend.
    return Place(image.GetDc(), x, y, w, h, sx, sy, sw, sh, mode.value_or(0), alpha.value_or(255)) ? 1 : 0;
}

} // namespace ks
