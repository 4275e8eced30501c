// The 20 built-in skin images carried in the executable as PNG data (drawn by
// scripts/make_skin_images.py, kept in gui/foundation/skin/ and compiled in at build time).
//  1  7 x 5    dark grey triangle pointing down (small arrows)
//  2  13 x 12  green tick (check box)
//  3  6 x 11   blue triangle pointing right (spin button)
//  4  14 x 14  green dot (checked radio item of a popup menu)
//  5  6 x 6    grey dot
//  6  131 x 16 check-box glyphs: six 21 x 16 frames, key 0xFF00FF (large tick, hover box,
//              tick, tick, normal box, disabled box)
//  7  74 x 14  five 14 x 14 icons, key 0x7F007F
//  8  14 x 14  green tick (checked item of a popup menu)
//  9  14 x 14  light blue chevron pointing down (large scroll-bar arrows)
// 10  44 x 14  three small icons
// 11  161 x 28, 12  90 x 24, 13  126 x 23: progress-bar highlights (white, white, light cyan)
// 14  925 x 20 caption buttons of face 0: 30 frames, key 0x7F007F (26 of 28 pixels, then four
//              close faces of 42; per button normal, hot, pressed, disabled: 6-9 skin,
//              11-14 menu, 15-18 minimise, 19-22 maximise, 23-26 restore, 27-30 close)
// 15  554 x 20 caption buttons of face 1: 18 frames, key 0xFF00FF (three close faces of 39,
//              then 28; per button normal, hot, pressed: 1-3 close, 4-6 maximise,
//              7-9 restore, 10-12 minimise, 13-15 menu, 16-18 skin)
// 16, 17, 19   16 x 16 icons; 18  481 x 7 line fading towards its ends
// 20  41 x 24  message-box button faces: three 13 x 24 frames (normal, hot, pressed), key 0x7F007F;
//              each frame a nine-grid marked by 0xFF00FF pixels at (5, 1), (8, 1), (1, 5), (1, 19)
#pragma once
#include <cstddef>
#include <cstdint>

namespace ks {

constexpr int kSkinImageCount = 20;

struct CarriedImage {
    const std::uint8_t* data;
    std::size_t size;
    std::int32_t width;
    std::int32_t height;
};

// The carried PNG of skin image number (1 to 20); null for another number.
const CarriedImage* CarriedSkinImage(int number);

} // namespace ks
