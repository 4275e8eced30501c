#include "gui/edit/CharMeasurer.h"

#include <windows.h>
#include <gdiplus.h>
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

} // namespace

void GdiplusCharMeasurer::Measure(const wchar_t* chars, std::size_t count, float* widths)
{
    if (count == 0) return;
    GpStringFormat* rawFormat = nullptr;
    GpStringFormat* typographic = nullptr;
    GdipStringFormatGetGenericTypographic(&typographic);
    if (typographic) GdipCloneStringFormat(typographic, &rawFormat);
    GpStringFormatOwner format(rawFormat);
    if (format) {
        INT flags = 0;
        GdipGetStringFormatFlags(format.Get(), &flags);
        GdipSetStringFormatFlags(format.Get(), flags | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    }
    GpFontOwner font(CreateGdipFont(font_.face, static_cast<float>(font_.size), font_.style, 0));
    ScreenMemoryDc dc;
    Graphics graphics;
    graphics.CreateFromHdc(dc.dc);
    std::vector<std::uint8_t> one(4, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned unit = static_cast<unsigned>(chars[i]);
        one[0] = static_cast<std::uint8_t>(unit & 0xFF);
        one[1] = static_cast<std::uint8_t>(unit >> 8);
        RectF bounds(0, 0, 0, 0);
        if (font && graphics.MeasureStringAlt(one, font.Get(), RectF(0, 0, 0, 0), format.Get(), bounds) == 1)
            widths[i] = bounds.Width;
        else
            widths[i] = 0;
    }
    graphics.Release();
}

std::unique_ptr<CharMeasurer> MakeFontMeasurer(const FontSpec& font)
{
    if (font.face == kGlyphMeasuredFace) return std::make_unique<GdiplusCharMeasurer>(font);
    return std::make_unique<SizeRuleMeasurer>(static_cast<float>(font.size));
}

} // namespace ks
