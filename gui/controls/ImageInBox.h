// A box with a picture placed by a draw mode, a colour overlay and a skin: how the picture box
// and the shape box fill their inside.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/control/SkinControl.h"

namespace ks {

class Graphics;
class StateSkin;

// Where a picture of natural size pw x ph goes in a box (x, y, w, h).
enum ImageDrawMode : std::int32_t {
    kImageAtOrigin = 0,   // at (x, y), natural size
    kImageTopRight = 1,   // at (x + w - pw, y), natural size
    kImageCentred = 2,    // at (x + (w - pw) / 2, y + (h - ph) / 2), natural size
    kImageStretched = 3,  // stretched to the box
    kImageTiled = 4,      // tiles from the box's top-left corner fill the box
};

struct ImagePlacement {
    bool placed = false;  // false for the tiled mode and for unknown modes
    float x = 0, y = 0, width = 0, height = 0;
};

// The placement of modes 0 to 3 (the centred one keeps half pixels).
ImagePlacement PlaceImage(std::int32_t mode, float x, float y, float w, float h, float pw, float ph);

// A picture decoded once and rendered into a 32-bit memory DC with per-pixel alpha.
struct PreparedPicture {
    HDC dc = nullptr;
    std::int32_t width = 0, height = 0;
};

// What goes into the box, drawn in this order: the picture (clipped to the skin's inner rounded
// shape when the skin is configured), the overlay colour (-1 or an alpha below 1: none) and the
// skin in its normal state. The canvas' clip is reset afterwards. A prepared picture is used for
// the modes 0 to 3 at whole-pixel positions; the tiled mode always decodes the bytes.
struct BoxContent {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t overlayColor = -1;  // COLORREF
    std::int32_t overlayAlpha = 0;
    const std::vector<std::uint8_t>* picture = nullptr;
    std::int32_t drawMode = kImageAtOrigin;
    StateSkin* skin = nullptr;       // the caller's copy: its rectangle is set here
    const PreparedPicture* prepared = nullptr;
};
void DrawImageInBox(Graphics& canvas, const BoxContent& box);

// Where a box control (picture box, shape box) goes: 200 x 160 unless given, the overlay colour
// (-1 = none) and its alpha kept as the control's back and fore colour, the skin copied.
ControlPlacement BoxControlPlacement(std::optional<std::int32_t> container, std::optional<std::int32_t> x,
                                     std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                                     std::optional<std::int32_t> height, std::int32_t overlayColor,
                                     std::int32_t overlayAlpha, const StateSkin* skin, std::int32_t kind);

// The quality settings used before pictures are drawn: anti-alias, high-quality interpolation,
// high-speed compositing, source over, single-bit text, high-quality pixel offsets.
void SetRenderQuality(Graphics& canvas);

} // namespace ks
