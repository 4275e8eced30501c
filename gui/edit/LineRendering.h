// How the edit box renders a line's characters: the rendering settings its faces take, and the
// glow drawn behind characters placed one by one.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gui/draw/Graphics.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

// The rendering settings for text in the font's face (faces compared as whole texts): "仿宋"
// draws anti-aliased (text and shapes) with high-quality pixel offset and interpolation and
// linear compositing; every other face draws grid-fitted anti-aliased text, "宋体" and "新宋体"
// with anti-aliased shapes as well.
void ApplyFaceRenderingHints(Graphics& canvas, const FontSpec& font);

// The characters of text, one at each position (glyph origins, one per UTF-16 unit), in the
// text colour over a glow of the glow colour: the characters drawn in the glow colour on a
// canvas of width x height, shrunk by the glow radius and grown back over it for the blur. Colours
// are 0x00BBGGRR, drawn at alpha 254; the font is face, size and style in world units (defaults:
// radius 4, "宋体", regular, 12). A radius below 1 (or one that leaves no pixel of the canvas)
// draws the characters without glow. Nothing is drawn for more characters than positions.
void DrawGlowDriverString(Graphics& target, std::wstring_view text, int width, int height,
                          std::span<const Gdiplus::PointF> positions, std::uint32_t colour, std::uint32_t glowColour,
                          std::optional<int> glowRadius = std::nullopt, const std::optional<std::string>& face = std::nullopt,
                          std::optional<int> style = std::nullopt, std::optional<float> size = std::nullopt);

} // namespace ks
