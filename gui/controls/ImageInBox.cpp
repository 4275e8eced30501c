/*
 * Draws the inside of a box control: a picture placed by a draw mode, an optional colour overlay
 * and a skin frame. DrawImageInBox is the entry point. It clips the canvas to the skin's inner
 * shape, hands the picture to DrawPicture, fills the overlay, then resets the clip and draws the
 * skin on top. DrawPicture takes one of three routes. The tiled mode decodes the bytes into a
 * texture brush. A prepared 32-bit memory DC is wrapped as a GDI+ bitmap over the DIB's bits.
 * Otherwise the bytes are decoded and placed by PlaceImage. BoxControlPlacement and
 * SetRenderQuality are helpers the box controls call at creation and before painting.
 */
#include "gui/controls/ImageInBox.h"

#include <gdiplus.h>

#include "gui/control/ControlCreation.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkin.h"

namespace ks {
namespace {

using namespace Gdiplus::DllExports;

// The prepared DC's pixels as a GDI+ bitmap (premultiplied, sharing the DIB's memory); empty when
// the DC holds no 32-bit DIB. It must go before the DC does.
GpBitmapOwner WrapPreparedDc(const PreparedPicture& prepared)
{
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(prepared.dc, OBJ_BITMAP);
    // Only a DIB section has bmBits. A device-dependent bitmap, or a DIB of another depth, gives
    // an empty owner, and DrawPlaced then draws nothing because the handle is null.
    if (!bitmap || GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32)
        return GpBitmapOwner();
    // Pending GDI drawing is flushed so it has reached the bits before GDI+ reads them.
    GdiFlush();
    const int stride = dib.dsBm.bmWidthBytes;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    // A positive biHeight means the rows are stored bottom-up. scan0 then points at the last
    // stored row, which is the image's top row, and a negative stride walks upward. With height
    // 100 and stride 400, scan0 is bits + 39600 and the stride is -400.
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    BYTE* scan0 = bottomUp ? bits + static_cast<std::size_t>(dib.dsBm.bmHeight - 1) * stride : bits;
    // out starts null, so a call that does not write it leaves the returned owner empty.
    Gdiplus::GpBitmap* out = nullptr;
    GdipCreateBitmapFromScan0(dib.dsBm.bmWidth, dib.dsBm.bmHeight, bottomUp ? -stride : stride,
                              PixelFormat32bppPARGB, scan0, &out);
    return GpBitmapOwner(out);
}

void DrawPlaced(Graphics& canvas, Gdiplus::GpImage* image, const ImagePlacement& at)
{
    if (image && at.placed) canvas.DrawImageScaled(image, at.x, at.y, at.width, at.height);
}

void DrawPicture(Graphics& canvas, const BoxContent& b)
{
    const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
    const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    if (b.drawMode == kImageTiled) {
        Image image;
        image.LoadFromBytes(*b.picture);
        if (!image.GetHandle()) return;
        Gdiplus::GpTexture* texture = nullptr;
        GdipCreateTexture(image.GetHandle(), Gdiplus::WrapModeTile, &texture);
        if (!texture) return;
        const GpBrushOwner owned(texture);
        // Without this translation, tiles would start at the canvas origin. Prepending the box
        // offset puts a tile corner exactly at the box's top-left, so a box at (10, 20) starts
        // with a whole tile.
        GdipTranslateTextureTransform(texture, x, y, Gdiplus::MatrixOrderPrepend);
        canvas.FillRectangle(texture, x, y, w, h);
        return;
    }
    // A prepared picture has already been decoded (and possibly rotated) into a DC, so nothing is
    // decoded here.
    if (b.prepared && b.prepared->dc) {
        const ImagePlacement at = PlaceImage(b.drawMode, x, y, w, h, static_cast<float>(b.prepared->width),
                                             static_cast<float>(b.prepared->height));
        if (!at.placed) return;
        // whole pixels, as a blend of the DC would place it
        ImagePlacement whole = at;
        whole.x = static_cast<float>(static_cast<std::int32_t>(at.x));
        whole.y = static_cast<float>(static_cast<std::int32_t>(at.y));
        // The wrapping owner is a temporary that lives to the end of this statement, so the bitmap
        // is released after drawing and before the DC can go.
        DrawPlaced(canvas, WrapPreparedDc(*b.prepared).Get(), whole);
        return;
    }
    // The fallback decodes the bytes again on every paint. An unknown mode gives an unplaced
    // result and draws nothing.
    Image image;
    image.LoadFromBytes(*b.picture);
    if (!image.GetHandle()) return;
    UINT pw = 0, ph = 0;
    GdipGetImageWidth(image.GetHandle(), &pw);
    GdipGetImageHeight(image.GetHandle(), &ph);
    DrawPlaced(canvas, image.GetHandle(),
               PlaceImage(b.drawMode, x, y, w, h, static_cast<float>(pw), static_cast<float>(ph)));
}

} // namespace

// The natural-size modes do not clip, so the picture can reach outside the box. Mode 1 with w 200
// and pw 50 starts at x + 150; mode 2 with w 200 and pw 51 starts at x + 74.5.
ImagePlacement PlaceImage(std::int32_t mode, float x, float y, float w, float h, float pw, float ph)
{
    switch (mode) {
    case kImageAtOrigin: return {true, x, y, pw, ph};
    case kImageTopRight: return {true, x + w - pw, y, pw, ph};
    case kImageCentred: return {true, x + (w - pw) / 2, y + (h - ph) / 2, pw, ph};
    case kImageStretched: return {true, x, y, w, h};
    default: return {};
    }
}

ControlPlacement BoxControlPlacement(std::optional<std::int32_t> container, std::optional<std::int32_t> x,
                                     std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                                     std::optional<std::int32_t> height, std::int32_t overlayColor,
                                     std::int32_t overlayAlpha, const StateSkin* skin, std::int32_t kind)
{
    // 200 x 160 is used for each size not given. The overlay colour and alpha travel in the back
    // and fore colour fields, where the painting code reads them back.
    ControlPlacement p = PlacementFor(kind, container, x, y, width.value_or(200), height.value_or(160), std::nullopt);
    p.backColor = overlayColor;
    p.foreColor = overlayAlpha;
    p.skin = skin;
    return p;
}

void SetRenderQuality(Graphics& canvas)
{
    GpGraphics* g = canvas.GetHandle();
    // Without a GDI+ handle no setting is applied.
    if (!g) return;
    GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
    GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQuality);
    GdipSetCompositingQuality(g, Gdiplus::CompositingQualityHighSpeed);
    GdipSetCompositingMode(g, Gdiplus::CompositingModeSourceOver);
    GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintSingleBitPerPixel);
    GdipSetPixelOffsetMode(g, Gdiplus::PixelOffsetModeHighQuality);
}

void DrawImageInBox(Graphics& canvas, const BoxContent& b)
{
    GpGraphics* g = canvas.GetHandle();
    if (!g) return;
    // A skin whose mode is 0 counts as no skin: no clip and no frame.
    const bool skinned = b.skin && b.skin->GetMode() != 0;
    if (skinned) {
        // The rectangle is one pixel short on the right and bottom, so the frame's far edges fall
        // on the last pixel inside the box.
        b.skin->SetRect(b.x, b.y, b.width - 1, b.height - 1);
        const std::int32_t border = b.skin->GetBorderWidth();
        const std::int32_t radius = b.skin->GetCornerRadius();
        const GpPathOwner owned = OwnedPath();
        GpPath* const path = owned.Get();
        // The clip is inset by the border width on every side. With a box 200 wide and a border of
        // 2, the path starts at x + 2 and is 196 wide.
        const float px = static_cast<float>(b.x + border), py = static_cast<float>(b.y + border);
        const float pw = static_cast<float>(b.width - 2 * border), ph = static_cast<float>(b.height - 2 * border);
        if (radius >= 1)
            AddRoundRectPath(path, px, py, pw, ph, static_cast<float>(radius));
        else
            GdipAddPathRectangle(path, px, py, pw, ph);
        // Intersect keeps any clip already on the canvas, so the picture and overlay stay inside
        // both.
        GdipSetClipPath(g, path, Gdiplus::CombineModeIntersect);
    }
    if (b.picture && !b.picture->empty()) DrawPicture(canvas, b);
    // The overlay needs a colour of 0 or more and an alpha of at least 1. Only the alpha's low
    // byte is used, so 300 gives 44.
    if (b.overlayColor >= 0 && b.overlayAlpha >= 1) {
        const GpBrushOwner brush = OwnedSolidFill(
            ColorToArgb(static_cast<std::uint32_t>(b.overlayColor), static_cast<std::uint8_t>(b.overlayAlpha & 0xFF)));
        canvas.FillRectangle(brush.Get(), static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.width),
                             static_cast<float>(b.height));
    }
    if (skinned) {
        // The clip goes before the frame is drawn, so the border outside the inner path is not cut
        // away.
        GdipResetClip(g);
        b.skin->DrawState0(canvas);
    }
    // The clip is also reset when there is no skin, which drops any clip the caller had set.
    GdipResetClip(g);
}

} // namespace ks
