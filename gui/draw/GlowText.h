// Glow text: text drawn with a blurred glow and a halo around it.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <string>

#include "gui/draw/Graphics.h"

namespace ks {

// Glow text: a blurred glow (shrunk by glowRadius and enlarged again), a one-pixel halo and the
// text one pixel right of and below the box origin. Colours are 0x00BBGGRR.
struct GlowTextOptions {
    int glowRadius = 4;
    std::string face = "宋体";
    int style = 0;
    float size = 12;
    std::optional<int> horizontalAlignment;
    std::optional<int> verticalAlignment;
    bool wrap = true;
    bool ellipsis = false;
    GpStringFormat* format = nullptr;
    bool clearType = false;
};
void DrawTextGlow(Graphics& canvas, const std::string& text, const RectF& box, std::uint32_t textColor,
                  std::uint32_t glowColor, const GlowTextOptions& options = GlowTextOptions());

} // namespace ks
