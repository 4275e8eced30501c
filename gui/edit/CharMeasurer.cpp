/*
 * Turns UTF-16 code units into pixel widths for the edit box. One measurer uses a fixed rule from
 * the font size. The other asks GDI+ once per code unit and keeps the answers in 256-entry pages
 * indexed by the unit's high and low bytes. MeasureTextWidth measures a whole text through the
 * same format, and MakeFontMeasurer picks a measurer by face.
 */
#include "gui/edit/CharMeasurer.h"

#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

using namespace Gdiplus::DllExports;

const char* const kGlyphMeasuredFace = "微软雅黑";

void SizeRuleMeasurer::Measure(const wchar_t* chars, std::size_t count, float* widths)
{
    for (std::size_t i = 0; i < count; ++i)
        widths[i] = static_cast<unsigned>(chars[i]) >= 0x100 ? size_ : size_ / 2.0f;
}

namespace {

// A memory DC compatible with the screen, deleted when it goes.
struct ScreenMemoryDc {
    HDC dc = CreateCompatibleDC(nullptr);
    ~ScreenMemoryDc()
    {
        if (dc) DeleteDC(dc);
    }
};

// The generic typographic format with trailing spaces measured: how the box measures its text.
GpStringFormatOwner TrailingSpacesFormat()
{
    GpStringFormatOwner format = OwnedTypographicFormat();
    if (format) {
        INT flags = 0;
        GdipGetStringFormatFlags(format.Get(), &flags);
        GdipSetStringFormatFlags(format.Get(), flags | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    }
    return format;
}

} // namespace

float GdiplusCharMeasurer::Known(wchar_t unit) const
{
    // Only the low 16 bits index the table: the high byte picks one of the 256 pages and the low
    // byte the entry (0x4E2D reads page 0x4E, entry 0x2D).
    const unsigned u = static_cast<unsigned>(unit) & 0xFFFF;
    const std::unique_ptr<float[]>& page = pages_[u >> 8];
    return page ? page[u & 0xFF] : -1.0f;
}

void GdiplusCharMeasurer::Remember(wchar_t unit, float width)
{
    const unsigned u = static_cast<unsigned>(unit) & 0xFFFF;
    std::unique_ptr<float[]>& page = pages_[u >> 8];
    if (!page) {
        // A new page starts all at -1, so its entries not yet measured read as unknown to Known.
        page = std::make_unique<float[]>(256);
        std::fill(page.get(), page.get() + 256, -1.0f);
    }
    page[u & 0xFF] = width;
}

void GdiplusCharMeasurer::Measure(const wchar_t* chars, std::size_t count, float* widths)
{
    // The first pass fills every width already known and gathers the indexes still negative.
    std::vector<std::size_t> unknown;
    for (std::size_t i = 0; i < count; ++i) {
        widths[i] = Known(chars[i]);
        if (widths[i] < 0) unknown.push_back(i);
    }
    // When every unit is known, no font, format or device context is made.
    if (unknown.empty()) return;
    const GpStringFormatOwner format(TrailingSpacesFormat());
    GpFontOwner font(CreateGdipFont(font_.face, static_cast<float>(font_.size), font_.style, 0));
    ScreenMemoryDc dc;
    Graphics graphics;
    graphics.CreateFromHdc(dc.dc);
    // The measured text is the unit's low byte, its high byte, then two zero bytes ending it
    // (0x4E2D gives 2D 4E 00 00).
    std::vector<std::uint8_t> one(4, 0);
    for (std::size_t i : unknown) {
        // a code unit met twice in this call is measured the first time only
        const float known = Known(chars[i]);
        if (known >= 0) {
            widths[i] = known;
            continue;
        }
        const unsigned unit = static_cast<unsigned>(chars[i]);
        one[0] = static_cast<std::uint8_t>(unit & 0xFF);
        one[1] = static_cast<std::uint8_t>(unit >> 8);
        RectF bounds(0, 0, 0, 0);
        ++glyphsMeasured_;
        // Only a result of 1 counts as measured; when the font could not be made, every unknown
        // unit is 0 for this call.
        if (font && graphics.MeasureStringAlt(one, font.Get(), RectF(0, 0, 0, 0), format.Get(), bounds) == 1) {
            widths[i] = bounds.Width;
            Remember(chars[i], bounds.Width);
        } else {
            widths[i] = 0;  // not remembered: a later call tries again
        }
    }
    graphics.Release();
}

float MeasureTextWidth(const FontSpec& font, const std::wstring& text, Graphics* graphics, GpStringFormat* format,
                       GpFont* gpFont)
{
    GpStringFormatOwner madeFormat;
    if (!format) {
        madeFormat = TrailingSpacesFormat();
        format = madeFormat.Get();
    }
    GpFontOwner madeFont(gpFont ? nullptr : CreateGdipFont(font.face, static_cast<float>(font.size), font.style, 0));
    if (!gpFont) gpFont = madeFont.Get();
    std::optional<ScreenMemoryDc> dc;
    Graphics made;
    if (!graphics) {
        dc.emplace();
        made.CreateFromHdc(dc->dc);
        graphics = &made;
    }
    // The text's UTF-16 bytes followed by two zero bytes: "ab" gives 6 bytes, an empty text just
    // the 2 zeros.
    std::vector<std::uint8_t> wide(text.size() * 2 + 2, 0);
    if (!text.empty()) std::memcpy(wide.data(), text.data(), text.size() * 2);
    RectF bounds(0, 0, 0, 0);
    const bool measured =
        gpFont && graphics->MeasureStringAlt(wide, gpFont, RectF(0, 0, 0, 0), format, bounds) == 1;
    // Only a graphics made here is released; a given one stays with the caller.
    if (graphics == &made) made.Release();
    return measured ? bounds.Width : 0.0f;
}

std::unique_ptr<CharMeasurer> MakeFontMeasurer(const FontSpec& font)
{
    // Every face but the glyph-measured one takes the size rule, so no GDI+ object is made for it.
    if (font.face == kGlyphMeasuredFace) return std::make_unique<GdiplusCharMeasurer>(font);
    return std::make_unique<SizeRuleMeasurer>(static_cast<float>(font.size));
}

} // namespace ks
