/*
 * Swaps the red and blue bytes between the GDI 0x00BBGGRR and GDI+ 0xAARRGGBB layouts, adding the
 * alpha byte or splitting it off.
 */
#include "gui/draw/ColorConvert.h"

namespace ks {

std::uint32_t ColorToArgb(std::uint32_t color, std::uint8_t alpha)
{
    const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // Example: 0x00332211 with alpha 255 gives 0xFF112233.
    return (static_cast<std::uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t ArgbToColorRef(std::uint32_t argb, std::uint8_t& alpha)
{
    alpha = static_cast<std::uint8_t>(argb >> 24);
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (b << 16) | (g << 8) | r;
}

} // namespace ks
