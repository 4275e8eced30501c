// The check-box glyphs: the animated glyph cut from the shared glyph strip, the vector glyph (or
// custom glyph pictures), each with its caption, and the tinted tick picture.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/draw/Graphics.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

constexpr std::uint32_t kCheckAccentColor = 0xDDCA22;

// What a glyph paint shows.
struct CheckGlyphState {
    bool hover = false, checked = false, pressed = false, disabled = false;
    bool focused = false, showFocusRect = false;
    std::int32_t textFormatFlags = 0;  // 0: no wrap
};

// The caption of a check box or switch in the font (face "宋体" and size 12 when the font names
// none), with the font's glow when set (radius 4 when none is given), else plainly in the font's
// colour at alpha 254. The format is the caller's. measured, when given, receives the bounds of the
// plain text laid out one pixel higher.
void DrawCheckCaption(Graphics& canvas, const std::string& text, const RectF& box, const FontSpec& font,
                      Gdiplus::GpStringFormat* format, Gdiplus::Unit unit, RectF* measured = nullptr);

// The box frame of the glyph strip and, for a checked box or an animation frame, the tick:
// animating shows frame 0 (no tick), 4 (the tick scaled 0.6 checked / 0.5 unchecked), 1 or 3.
void DrawAnimatedCheckGlyph(Graphics& canvas, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            const std::string& caption, const CheckGlyphState& state, bool animating,
                            std::int32_t frame, const FontSpec& font);

// The vector glyph, or the custom pictures (checked/unchecked x normal, hover, pressed,
// disabled) when images is given, with the caption.
void DrawCheckGlyph(Graphics& canvas, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    const std::string& caption, const CheckGlyphState& state,
                    const std::array<std::vector<std::uint8_t>, 8>* images, const FontSpec& font);

// The picture (the tick picture when empty) recoloured: pure white stays, every other pixel
// becomes its channels scaled by the colour's, with alpha 255 - mean(r, g, b) scaled by the
// pixel's own alpha, so transparent pixels stay transparent. PNG bytes; empty when the picture
// does not decode.
std::vector<std::uint8_t> TintImageBytes(std::uint32_t colour = kCheckAccentColor,
                                         const std::vector<std::uint8_t>& picture = {});

} // namespace ks
