/*
 * Provides GDI+ drawing helpers for the edit box's line text: a face-dependent set of rendering
 * settings and a string drawn over a soft glow. The small helpers wrap each GDI+ object they
 * create (solid brush, ARGB bitmap, image graphics) in an owner type, so everything the glow pass
 * makes is released when it returns. DrawGlowDriverString first renders the characters in the glow
 * colour offscreen. It blurs them by shrinking and regrowing that image, composites the result
 * onto the target, and finally draws the characters themselves on top.
 */
#include "gui/edit/LineRendering.h"

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// The colour is converted to ARGB at alpha 254; if creation fails, fill stays null and the
// returned owner is empty.
GpBrushOwner SolidBrush(std::uint32_t colour)
{
    Gdiplus::GpSolidFill* fill = nullptr;
    GdipCreateSolidFill(ColorToArgb(colour, 254), &fill);
    return GpBrushOwner(fill);
}

// A bitmap of the size in 32-bit ARGB; none for an empty size.
GpBitmapOwner ArgbBitmap(int width, int height)
{
    Gdiplus::GpBitmap* made = nullptr;
    if (width >= 1 && height >= 1) GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &made);
    return GpBitmapOwner(made);
}

// A drawing context onto the bitmap's pixels; the owner holds null when GDI+ gives none.
GpGraphicsOwner ImageGraphics(Gdiplus::GpBitmap* bitmap)
{
    GpGraphics* context = nullptr;
    GdipGetImageGraphicsContext(reinterpret_cast<Gdiplus::GpImage*>(bitmap), &context);
    return GpGraphicsOwner(context);
}

} // namespace

void ApplyFaceRenderingHints(Graphics& canvas, const FontSpec& font)
{
    GpGraphics* h = canvas.GetHandle();
    // Faces are compared as whole strings; "仿宋" returns early, so it never receives the
    // grid-fitted text hint set below.
    if (font.face == "仿宋") {
        GdipSetTextRenderingHint(h, Gdiplus::TextRenderingHintAntiAlias);
        GdipSetSmoothingMode(h, Gdiplus::SmoothingModeAntiAlias);
        GdipSetPixelOffsetMode(h, Gdiplus::PixelOffsetModeHighQuality);
        GdipSetCompositingQuality(h, Gdiplus::CompositingQualityAssumeLinear);
        GdipSetInterpolationMode(h, Gdiplus::InterpolationModeHighQuality);
        return;
    }
    GdipSetTextRenderingHint(h, Gdiplus::TextRenderingHintAntiAliasGridFit);
    if (font.face == "宋体" || font.face == "新宋体") GdipSetSmoothingMode(h, Gdiplus::SmoothingModeAntiAlias);
}

void DrawGlowDriverString(Graphics& target, std::wstring_view text, int width, int height,
                          std::span<const Gdiplus::PointF> positions, std::uint32_t colour, std::uint32_t glowColour,
                          std::optional<int> glowRadius, const std::optional<std::string>& face, std::optional<int> style,
                          std::optional<float> size)
{
    // Nothing is drawn for empty text, for fewer positions than UTF-16 units, or for a target
    // without a GDI+ handle.
    if (text.empty() || positions.size() < text.size() || !target.GetHandle()) return;
    GpFontOwner font(CreateGdipFont(face.value_or("宋体"), size.value_or(12.0f), style.value_or(0), 0));
    if (!font) return;
    // Driver strings take 16-bit units, which wchar_t is on Windows, so the text is passed through
    // without conversion.
    const auto* chars = reinterpret_cast<const UINT16*>(text.data());
    const int count = static_cast<int>(text.size());
    const int k = glowRadius.value_or(4);
    // The glow runs only when the shrunken canvas keeps at least one pixel each way. For example,
    // width 100, height 3 and radius 4 give 3 / 4 = 0, so only the plain text is drawn.
    if (k >= 1 && width / k >= 1 && height / k >= 1) {
        // declared so that the graphics go before their bitmaps
        const GpBitmapOwner b1 = ArgbBitmap(width, height);
        const GpBitmapOwner b2 = ArgbBitmap(width / k, height / k);
        if (b1 && b2) {
            auto* image1 = reinterpret_cast<Gdiplus::GpImage*>(b1.Get());
            auto* image2 = reinterpret_cast<Gdiplus::GpImage*>(b2.Get());
            const GpGraphicsOwner g1 = ImageGraphics(b1.Get());
            const GpGraphicsOwner g2 = ImageGraphics(b2.Get());
            const GpBrushOwner glow = SolidBrush(glowColour);
            GdipSetTextRenderingHint(g1.Get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
            // First pass: the characters in the glow colour, at full size, onto b1.
            GdipDrawDriverString(g1.Get(), chars, count, font.Get(), glow.Get(), positions.data(),
                                 Gdiplus::DriverStringOptionsCmapLookup, nullptr);
            for (GpGraphics* g : {g2.Get(), g1.Get()}) {
                GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
                GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQualityBicubic);
                GdipSetCompositingQuality(g, Gdiplus::CompositingQualityAssumeLinear);
                GdipSetPixelOffsetMode(g, Gdiplus::PixelOffsetModeNone);
            }
            // b1 is shrunk into b2 and b2 is stretched back over b1 with bicubic interpolation,
            // one pixel down and right; the loss of detail smears the glyphs into a halo. b2 must
            // be filled from b1 before b1 is overwritten.
            GdipDrawImageRectI(g2.Get(), image1, 0, 0, width / k, height / k);
            GdipDrawImageRectI(g1.Get(), image2, 1, 1, width, height);
            GdipSetTextRenderingHint(target.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
            // The blurred glow reaches the target before the text, so the text stays on top of it.
            GdipDrawImageRectI(target.GetHandle(), image1, 0, 0, width, height);
        }
    }
    // Drawn whether or not the glow pass ran, so a failed bitmap or a too-large radius still shows
    // the characters.
    const GpBrushOwner brush = SolidBrush(colour);
    GdipDrawDriverString(target.GetHandle(), chars, count, font.Get(), brush.Get(), positions.data(),
                         Gdiplus::DriverStringOptionsCmapLookup, nullptr);
}

} // namespace ks
