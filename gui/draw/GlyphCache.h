// Rasterised glyphs per font: the 65-level coverage GDI gives each character of a font, with its
// placement and advance, kept so that a text whose characters were drawn once in that font is
// composed from memory instead of being rasterised again. Bounded: past its limits it starts
// afresh.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ks {

struct CachedGlyph {
    int originX = 0, originY = 0;  // the black box's top left, from the origin (y upwards)
    int width = 0, height = 0;     // the black box; 0 x 0 for a glyph without pixels
    int advance = 0;               // to the next character's origin
    bool failed = false;           // the font could not give the glyph
    std::vector<std::uint8_t> coverage;  // width x height, row by row, 0..64
};

// One font realised the way GDI+ realises it for drawing text: the face at the given logical
// font with its width set to its own average character width. Owns the font and a DC holding it.
class GlyphFace {
public:
    explicit GlyphFace(const LOGFONTW& logical);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    bool Valid() const { return font_ != nullptr; }
    int Ascent() const { return metrics_.tmAscent; }
    int LineHeight() const { return metrics_.tmHeight; }
    // The glyph of c, rasterised on first use.
    const CachedGlyph& Glyph(wchar_t c);
    // The advance of c alone (no rasterising).
    int Advance(wchar_t c);
    std::size_t Bytes() const { return bytes_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }
    // Forgets every glyph.
    void Clear();

private:
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    TEXTMETRICW metrics_{};
    std::unordered_map<wchar_t, CachedGlyph> glyphs_;
    std::unordered_map<wchar_t, int> advances_;
    std::size_t bytes_ = 0;
};

class GlyphCache {
public:
    struct Stats {
        std::size_t faces = 0, glyphs = 0, bytes = 0;
    };

    // The face of a logical font (as GdipGetLogFontW gives it for a graphics), made on first use;
    // null when the font cannot be made. Valid until the next call that may start afresh.
    GlyphFace* Face(const LOGFONTW& logical);
    // Starts afresh when the glyphs hold more than the byte limit (called after each draw).
    void Trim();
    Stats GetStats() const;
    void SetLimits(std::size_t maxFaces, std::size_t maxBytes);
    void Clear();
    // Held by whoever draws or measures with the cache's faces.
    std::mutex& Lock() { return lock_; }

private:
    struct Key {
        LOGFONTW font;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::unique_ptr<GlyphFace>, KeyHash> faces_;
    std::size_t maxFaces_ = 32;
    std::size_t maxBytes_ = 8u << 20;
    std::mutex lock_;
};

// The process's one glyph cache.
GlyphCache& SharedGlyphCache();

} // namespace ks
