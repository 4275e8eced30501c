// The font of a text the library draws: face, size, style, colour and an optional glow.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

struct FontSpec {
    std::string face;              // code-page-936 face name, for example "宋体"
    std::int32_t size = 0;         // in the unit of the text drawing that uses it
    std::int32_t style = 0;        // GDI+ font style bits; 0 is regular
    std::uint32_t colour = 0;      // 0x00BBGGRR
    std::int32_t glow = 0;         // non-zero: the text is drawn with a glow
    std::uint32_t glowColour = 0;  // 0x00BBGGRR
    std::int32_t glowRadius = 0;

    bool operator==(const FontSpec&) const = default;
};

// Builds a FontSpec; the arguments come in this order, each 0 (or empty) when not given.
FontSpec MakeFontSpec(const std::string& face = std::string(), std::uint32_t colour = 0,
                      std::uint32_t glowColour = 0, std::int32_t size = 0, std::int32_t style = 0,
                      std::int32_t glow = 0, std::int32_t glowRadius = 0);

// The library's default font. Empty until InitSkinLibrary sets face "宋体", size 12, black,
// glow off, glow colour white and glow radius 4; changed by SetLibraryFont(0, 0, ...).
FontSpec& DefaultFont();

} // namespace ks
