// The text drawing the basic controls share: a button face in the control's font, and a caption
// drawn plain or with the font's glow.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <string>

#include "gui/draw/Graphics.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

struct ButtonFace;

// The face, size, style, glow and glow colour of the font go to the button face.
void ApplyFontToFace(ButtonFace& face, const FontSpec& font);

// How a caption is laid out in its box.
struct CaptionLayout {
    Gdiplus::GpStringFormat* format = nullptr;  // the caller's
    std::int32_t horizontalAlign = 0, verticalAlign = 1;
    bool wrap = false, ellipsis = true;
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
};

// With the font's glow set, through DrawTextGlow in the font's own colours; otherwise in colour
// (0x00BBGGRR) at alpha 254.
void DrawControlCaption(Graphics& canvas, const std::string& text, const RectF& box, const FontSpec& font,
                        std::uint32_t colour, const CaptionLayout& layout);

} // namespace ks
