/*
 * Builds FontSpec values field by field and holds the single library-wide default font, a
 * function-local static made on the first call, so every caller of DefaultFont sees and changes
 * the same object.
 */
#include "gui/foundation/FontRecord.h"

namespace ks {

FontSpec MakeFontSpec(const std::string& face, std::uint32_t colour, std::uint32_t glowColour,
                      std::int32_t size, std::int32_t style, std::int32_t glow, std::int32_t glowRadius)
{
    FontSpec f;
    f.face = face;
    f.size = size;
    f.style = style;
    f.colour = colour;
    f.glow = glow;
    f.glowColour = glowColour;
    f.glowRadius = glowRadius;
    return f;
}

FontSpec& DefaultFont()
{
    static FontSpec font;
    return font;
}

} // namespace ks
