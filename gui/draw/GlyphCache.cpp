/*
 * Caches GDI-rasterised glyphs per logical font so that text can be composed from stored coverage.
 * GlyphCache maps each LOGFONTW to a GlyphFace. Each face owns a memory DC holding its realised
 * font and fills two maps on demand: full glyphs with 0..64 coverage, and advance-only entries.
 * Faces count their own bytes; Trim and SetLimits compare the total with the byte limit and drop
 * the glyphs of every face. Reaching the face limit drops every face, which invalidates GlyphFace
 * pointers handed out earlier.
 */
#include "gui/draw/GlyphCache.h"

#include <cstring>
#include <cwchar>

namespace ks {

namespace {

// The identity transform, with FIXED 1.0 on the diagonal, so outlines come back untransformed.
const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

} // namespace

GlyphFace::GlyphFace(const LOGFONTW& logical)
{
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    // the width GDI+ gives its drawing font: the face's own average character width
    LOGFONTW wide = logical;
    // The logical font is realised once just to read its average character width. For example,
    // lfWidth 0 realising at width 7 gives a second font with lfWidth 7.
    HFONT unscaled = CreateFontIndirectW(&logical);
    if (!unscaled) return;
    previous_ = SelectObject(dc_, unscaled);
    TEXTMETRICW unscaledMetrics{};
    GetTextMetricsW(dc_, &unscaledMetrics);
    wide.lfWidth = unscaledMetrics.tmAveCharWidth;
    font_ = CreateFontIndirectW(&wide);
    // Selecting something else frees unscaled so that it can be deleted. If the widened font
    // failed, the original font goes back and the face stays invalid.
    SelectObject(dc_, font_ ? static_cast<HGDIOBJ>(font_) : previous_);
    DeleteObject(unscaled);
    if (font_) GetTextMetricsW(dc_, &metrics_);
}

GlyphFace::~GlyphFace()
{
    if (dc_) {
        // The original font is selected back before the DC is deleted, so font_ is no longer
        // selected when it is deleted.
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (font_) DeleteObject(font_);
}

const CachedGlyph& GlyphFace::Glyph(wchar_t c)
{
    const auto found = glyphs_.find(c);
    if (found != glyphs_.end()) return found->second;
    // The entry is inserted before rasterising, so a failure is cached and GDI is not asked again
    // for that character. unordered_map keeps element references valid across insertions; only
    // Clear invalidates the reference returned here.
    CachedGlyph& glyph = glyphs_[c];
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(dc_, c, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR) {
        glyph.failed = true;
        return glyph;
    }
    glyph.advance = gm.gmCellIncX;
    glyph.originX = gm.gmptGlyphOrigin.x;
    glyph.originY = gm.gmptGlyphOrigin.y;
    // Size 0 means a glyph without pixels, such as a space: it keeps its advance and a 0 x 0 box.
    if (size == 0) return glyph;
    std::vector<std::uint8_t> rows(size);
    if (GetGlyphOutlineW(dc_, c, GGO_GRAY8_BITMAP, &gm, size, rows.data(), &kIdentity) == GDI_ERROR) {
        glyph.failed = true;
        return glyph;
    }
    glyph.width = static_cast<int>(gm.gmBlackBoxX);
    glyph.height = static_cast<int>(gm.gmBlackBoxY);
    const int stride = (glyph.width + 3) & ~3;  // the rows GDI gives are 4-byte aligned
    // A box needing more bytes than GDI returned is kept as 0 x 0 with no coverage. For example,
    // width 5 and height 10 need stride 8 x 10 = 80 bytes.
    if (static_cast<std::size_t>(stride) * static_cast<std::size_t>(glyph.height) > size) {
        glyph.width = glyph.height = 0;
        return glyph;
    }
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    // Each row is copied without its padding, so coverage is packed at width bytes per row.
    for (int y = 0; y < glyph.height; ++y)
        std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                    rows.data() + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(glyph.width));
    // Only glyphs with pixels add to the byte total.
    bytes_ += glyph.coverage.size() + sizeof(CachedGlyph);
    return glyph;
}

int GlyphFace::Advance(wchar_t c)
{
    const auto rasterised = glyphs_.find(c);
    if (rasterised != glyphs_.end()) return rasterised->second.advance;
    const auto found = advances_.find(c);
    if (found != advances_.end()) return found->second;
    GLYPHMETRICS gm{};
    const int advance =
        GetGlyphOutlineW(dc_, c, GGO_METRICS, &gm, 0, nullptr, &kIdentity) == GDI_ERROR ? 0 : gm.gmCellIncX;
    advances_[c] = advance;
    bytes_ += sizeof(wchar_t) + sizeof(int) + 16;
    return advance;
}

void GlyphFace::Clear()
{
    // The DC and font are kept, so the face stays valid and refills on demand.
    glyphs_.clear();
    advances_.clear();
    bytes_ = 0;
}

bool GlyphCache::Key::operator==(const Key& other) const
{
    return font.lfHeight == other.font.lfHeight && font.lfWidth == other.font.lfWidth &&
           font.lfEscapement == other.font.lfEscapement && font.lfOrientation == other.font.lfOrientation &&
           font.lfWeight == other.font.lfWeight && font.lfItalic == other.font.lfItalic &&
           font.lfUnderline == other.font.lfUnderline && font.lfStrikeOut == other.font.lfStrikeOut &&
           font.lfCharSet == other.font.lfCharSet && font.lfOutPrecision == other.font.lfOutPrecision &&
           font.lfClipPrecision == other.font.lfClipPrecision && font.lfQuality == other.font.lfQuality &&
           font.lfPitchAndFamily == other.font.lfPitchAndFamily &&
           std::wcsncmp(font.lfFaceName, other.font.lfFaceName, LF_FACESIZE) == 0;
}

std::size_t GlyphCache::KeyHash::operator()(const Key& key) const
{
    // Only height, weight, italic, charset and face name feed the hash. Fonts that differ
    // elsewhere share a bucket and are told apart by operator==.
    std::size_t h = static_cast<std::size_t>(key.font.lfHeight) * 31u + static_cast<std::size_t>(key.font.lfWeight);
    h = h * 31u + static_cast<std::size_t>(key.font.lfItalic) * 7u + key.font.lfCharSet;
    for (int i = 0; i < LF_FACESIZE && key.font.lfFaceName[i]; ++i) h = h * 131u + key.font.lfFaceName[i];
    return h;
}

GlyphFace* GlyphCache::Face(const LOGFONTW& logical)
{
    Key key{logical};
    const auto found = faces_.find(key);
    // A face that failed to realise stays cached, so each later request gets null without another
    // attempt.
    if (found != faces_.end()) return found->second->Valid() ? found->second.get() : nullptr;
    // At the face limit every face goes: with the default of 32, the 33rd distinct font clears all
    // 32 and then becomes the only face.
    if (faces_.size() >= maxFaces_) faces_.clear();
    auto face = std::make_unique<GlyphFace>(logical);
    GlyphFace* made = face.get();
    faces_.emplace(key, std::move(face));
    return made->Valid() ? made : nullptr;
}

void GlyphCache::Trim()
{
    // Over the byte limit, every face loses its glyphs and advances, but the faces and pointers to
    // them survive.
    if (GetStats().bytes > maxBytes_)
        for (auto& entry : faces_) entry.second->Clear();
}

GlyphCache::Stats GlyphCache::GetStats() const
{
    Stats stats;
    stats.faces = faces_.size();
    for (const auto& entry : faces_) {
        // Counts rasterised glyphs only; advance-only entries add to the bytes but not to this
        // count.
        stats.glyphs += entry.second->GlyphCount();
        stats.bytes += entry.second->Bytes();
    }
    return stats;
}

void GlyphCache::SetLimits(std::size_t maxFaces, std::size_t maxBytes)
{
    // A face limit of 0 becomes 1, so Face always has room for the face it makes.
    maxFaces_ = maxFaces < 1 ? 1 : maxFaces;
    maxBytes_ = maxBytes;
    // The new limits take effect at once: the byte limit through Trim, the face limit by dropping
    // every face.
    Trim();
    if (faces_.size() > maxFaces_) faces_.clear();
}

void GlyphCache::Clear() { faces_.clear(); }

GlyphCache& SharedGlyphCache()
{
    // A function-local static, created once on first call; C++11 makes that initialisation
    // thread-safe.
    static GlyphCache cache;
    return cache;
}

} // namespace ks
