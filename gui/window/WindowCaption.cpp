/*
 * Sets a caption's title style from only the values given, and resets what belongs to one window
 * while keeping the glow radius across the reset.
 */
#include "gui/window/WindowCaption.h"

#include "gui/foundation/Fonts.h"

namespace ks {

void WindowCaption::SetTitleStyle(const std::optional<std::string>& face, std::optional<std::int32_t> color,
                                  std::optional<std::int32_t> size, std::optional<std::int32_t> style,
                                  std::optional<std::int32_t> glow, std::optional<std::int32_t> glowColor,
                                  std::optional<std::int32_t> glowRadius)
{
    if (face) title_.face = *face;
    // This runs even when no face is given, so any call replaces an empty stored face.
    if (title_.face.empty()) title_.face = "微软雅黑";
    if (face && !IsFontInstalled(title_.face)) title_.face = IsFontInstalled("微软雅黑") ? "微软雅黑" : "宋体";
    if (color) title_.color = *color;
    if (size) title_.size = *size < 1 ? 14 : *size;
    if (style) title_.style = *style;
    if (glow) title_.glow = *glow != 0;
    if (glowColor) title_.glowColor = *glowColor;
    if (glowRadius) title_.glowRadius = *glowRadius;
}

void WindowCaption::ForgetWindowSettings()
{
    const std::int32_t glowRadius = title_.glowRadius;
    // Everything else returns to TitleStyle's defaults, including its own default face rather than
    // the fallback face.
    title_ = TitleStyle{};
    title_.glowRadius = glowRadius;
    titleVisible_ = false;
    textRect_ = RECT{};
    iconBytes_.clear();
    buttonStyle_ = 0;
    defaultsOff_ = false;
}

} // namespace ks
