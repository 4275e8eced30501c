// Clipping and alpha-blending of MemoryDcImages onto a target DC that the painter does not own.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>

namespace ks {

class MemoryDcImage;

// How an image of natural size iw x ih is put into a rectangle (x, y, w, h).
enum PlacementMode : std::int32_t {
    kPlaceTopLeft = 0,
    kPlaceTopRight = 1,
    kPlaceCentre = 2,
    kPlaceStretch = 3,
    kPlaceTile = 4,
    kPlaceBottomLeft = 5,
    kPlaceBottomRight = 6,
    kPlaceBottomCentre = 7,
    kPlaceRightMiddle = 8,
    kPlaceTopCentre = 9,
    kPlaceLeftMiddle = 10,
};

// Destination of an image of iw x ih in (x, y, w, h) under the mode (any other mode: top-left);
// stretch gives the whole rectangle. Tile gives the rectangle too (the tiles fill it).
RECT PlacementRect(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   std::int32_t iw, std::int32_t ih);

class GdiPainter {
public:
    GdiPainter() = default;

    HDC SetDc(HDC dc);
    HDC GetDc() const { return dc_; }
    // Intersects the clip with the rectangle, or excludes it when exclude is non-zero.
    int ClipRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 std::int32_t exclude = 0);
    // Mode 1..5 combines (RGN_AND, OR, XOR, DIFF, COPY); otherwise the region replaces the clip.
    int SelectClipRegion(HRGN region, std::optional<std::int32_t> combineMode = std::nullopt);
    void ClipToPath(Gdiplus::GpPath* path, std::optional<std::int32_t> combineMode = std::nullopt);
    void ResetClip();

    std::int32_t DrawImagePlaced(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h, std::optional<std::int32_t> mode = std::nullopt,
                                 std::optional<std::uint8_t> alpha = std::nullopt);
    std::int32_t BlendImage(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                            std::int32_t h, std::optional<std::uint8_t> alpha = std::nullopt);
    std::int32_t BlendImageAt(const MemoryDcImage& image, std::int32_t x, std::int32_t y,
                              std::optional<std::uint8_t> alpha = std::nullopt);
    std::int32_t BlendImagePart(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                std::int32_t h, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                                std::optional<std::uint8_t> alpha = std::nullopt);
    std::int32_t DrawImagePartPlaced(const MemoryDcImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                                     std::int32_t h, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                     std::int32_t sh, std::optional<std::int32_t> mode = std::nullopt,
                                     std::optional<std::uint8_t> alpha = std::nullopt);

private:
    // Places the source part (sx, sy, sw, sh) of the image DC; the result of the last blend or copy.
    int Place(HDC source, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t sx,
              std::int32_t sy, std::int32_t sw, std::int32_t sh, std::int32_t mode, std::uint8_t alpha);

    HDC dc_ = nullptr;
};

} // namespace ks
