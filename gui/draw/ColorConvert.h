// Conversions between GDI colours (0x00BBGGRR) and GDI+ colours (0xAARRGGBB).
#pragma once
#include <cstdint>

namespace ks {

// 0x00BBGGRR colour and alpha (255 when not given) to 0xAARRGGBB; the colour's high byte is dropped.
std::uint32_t ColorToArgb(std::uint32_t color, std::uint8_t alpha = 255);
// 0xAARRGGBB to 0x00BBGGRR, the alpha byte into alpha.
std::uint32_t ArgbToColorRef(std::uint32_t argb, std::uint8_t& alpha);

} // namespace ks
