/*
 * Shares caption and font handling among the basic controls. ApplyFontToFace copies a FontSpec's
 * face, size, style and glow settings into a ButtonFace. DrawControlCaption chooses between glow
 * text and a plain GDI+ string.
 */
#include "gui/control/ControlText.h"

#include "gui/control/ButtonFace.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/GlowText.h"

namespace ks {

using namespace Gdiplus::DllExports;

void ApplyFontToFace(ButtonFace& face, const FontSpec& font)
{
    face.face = font.face;
    face.size = font.size;
    face.style = font.style;
    face.glow = font.glow;
    face.glowColor = font.glowColour;
}

void DrawControlCaption(Graphics& canvas, const std::string& text, const RectF& box, const FontSpec& font,
                        std::uint32_t colour, const CaptionLayout& layout)
{
    // The glow path draws in font.colour and ignores the colour argument and layout.unit.
    if (font.glow != 0) {
        GlowTextOptions options;
        options.glowRadius = font.glowRadius;
        options.face = font.face;
        options.style = font.style;
        // The integer font size becomes the float that the glow options take.
        options.size = static_cast<float>(font.size);
        options.horizontalAlignment = layout.horizontalAlign;
        options.verticalAlignment = layout.verticalAlign;
        options.wrap = layout.wrap;
        options.ellipsis = layout.ellipsis;
        options.format = layout.format;
        DrawTextGlow(canvas, text, box, font.colour, font.glowColour, options);
        return;
    }
    const GpBrushOwner brush = OwnedSolidFill(ColorToArgb(colour, 254));
    // The GDI+ font is made for this call in layout.unit and released with its owner when the
    // function returns.
    const GpFontOwner gpFont(CreateGdipFont(font.face, static_cast<float>(font.size), font.style, layout.unit));
    canvas.DrawString(text, gpFont.Get(), brush.Get(), box, layout.format);
}

} // namespace ks
