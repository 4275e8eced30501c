// The one seam through which the edit box learns how wide its characters are. The text model
// asks it for the widths of a run of UTF-16 code units; tests hand in fixed widths, the box hands
// in the font's.
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "gui/draw/Graphics.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

class CharMeasurer {
public:
    virtual ~CharMeasurer() = default;
    // widths[i] = width in pixels of chars[i], for i < count.
    virtual void Measure(const wchar_t* chars, std::size_t count, float* widths) = 0;
};

// Widths from the font size alone: a code unit from 0x100 up is as wide as the size, any other
// half of it (a size of 15 gives 7.5). No drawing object is made.
class SizeRuleMeasurer : public CharMeasurer {
public:
    explicit SizeRuleMeasurer(float size) : size_(size) {}
    void Measure(const wchar_t* chars, std::size_t count, float* widths) override;

private:
    float size_;
};

// Widths measured glyph by glyph through GDI+ in the font (world units, trailing spaces counted).
// A code unit's width depends on the font alone, so each one is measured once and then taken from
// the measurer's table; a call that meets code units not yet measured makes one measuring context.
class GdiplusCharMeasurer : public CharMeasurer {
public:
    explicit GdiplusCharMeasurer(FontSpec font) : font_(std::move(font)) {}
    void Measure(const wchar_t* chars, std::size_t count, float* widths) override;
    // How many code units went through GDI+ so far.
    std::size_t GlyphsMeasured() const { return glyphsMeasured_; }

private:
    // The width known for a code unit, or a negative value when it was never measured.
    float Known(wchar_t unit) const;
    void Remember(wchar_t unit, float width);

    FontSpec font_;
    // The widths by code unit: 256 pages of 256, a page made when its first unit is measured.
    std::array<std::unique_ptr<float[]>, 256> pages_;
    std::size_t glyphsMeasured_ = 0;
};

// The face measured glyph by glyph; every other face takes the size rule.
extern const char* const kGlyphMeasuredFace;  // "微软雅黑"

// The width of a UTF-16 text in the font as GDI+ measures it against an empty layout rectangle,
// trailing spaces counted. A graphics, string format or font given is used instead of one made
// (and released) for the call.
float MeasureTextWidth(const FontSpec& font, const std::wstring& text, Graphics* graphics = nullptr,
                       GpStringFormat* format = nullptr, GpFont* gpFont = nullptr);

// The measurer for the resolved font of a box.
std::unique_ptr<CharMeasurer> MakeFontMeasurer(const FontSpec& font);

} // namespace ks
