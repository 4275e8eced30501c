/*
 * Measures text with GDI+ on a temporary memory DC compatible with the screen. A font is built
 * from a face name, a Graphics is made on the DC, and MeasureString gives the bounds; the font and
 * the graphics are released before the DC is deleted. MeasureText lays the text out in an
 * unbounded box with anti-aliased grid-fit hinting and rounds each side down plus one, while
 * MeasureTextInBox uses the caller's box and truncates.
 */
#include "gui/draw/TextMeasure.h"

#include <cmath>

#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Memory DC compatible with the screen, deleted when the holder leaves scope.
struct ScreenDc {
    HDC dc = CreateCompatibleDC(nullptr);
    ~ScreenDc() { DeleteDC(dc); }
};

} // namespace

GpFont* CreateGdipFont(const std::string& face, float size, int style, int unit)
{
    const std::wstring wide = AnsiToWide(face);
    Gdiplus::GpFontFamily* family = nullptr;
    // LastGdiplusStatus holds the status of the latest step, so a failure of either step can be
    // read afterwards.
    LastGdiplusStatus = GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family);
    if (LastGdiplusStatus != 0 || !family) return nullptr;
    GpFont* font = nullptr;
    LastGdiplusStatus = GdipCreateFont(family, size, style, static_cast<Gdiplus::Unit>(unit), &font);
    // The family is only needed to build the font, so it is deleted whether or not that succeeded.
    GdipDeleteFontFamily(family);
    return LastGdiplusStatus == 0 ? font : nullptr;
}

int MeasureText(const std::string& text, const std::string& face, int size, int style, GpStringFormat* format,
                int* height, RectF* box)
{
    ScreenDc dc;
    RectF bounds(0, 0, 0, 0);
    {
        Graphics g;
        g.CreateFromHdc(dc.dc);
        GdipSetTextRenderingHint(g.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
        GpFont* font = CreateGdipFont(face, static_cast<float>(size), style, 0);
        g.MeasureString(text, font, RectF(0, 0, 0, 0), format, bounds);
        if (font) GdipDeleteFont(font);
        g.Release();
    }
    // For example, a height of 12.3 gives 13, and a whole 12.0 also gives 13.
    if (height) *height = static_cast<int>(std::floor(bounds.Height)) + 1;
    if (box) *box = bounds;
    return static_cast<int>(std::floor(bounds.Width)) + 1;
}

SizePair MeasureTextInBox(const std::string& text, const std::string& face, int size, int style, int boxWidth,
                          int boxHeight, GpStringFormat* format)
{
    ScreenDc dc;
    RectF bounds(0, 0, 0, 0);
    Graphics g;
    g.CreateFromHdc(dc.dc);
    GpFont* font = CreateGdipFont(face, static_cast<float>(size), style, 0);
    g.MeasureString(text, font, RectF(0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)), format,
                    bounds);
    if (font) GdipDeleteFont(font);
    g.Release();
    return SizePair{static_cast<std::int32_t>(bounds.Width), static_cast<std::int32_t>(bounds.Height)};
}

} // namespace ks
