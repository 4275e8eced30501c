/*
 * Draws text with a soft glow. The text is first drawn in the glow colour into a box-sized bitmap,
 * then shrunk by glowRadius with bicubic filtering and enlarged back, and this rescaling blurs it.
 * The blurred bitmap goes onto the canvas at the box origin. Next, four faint copies of the text,
 * one pixel left, right, above and below the text position, form a halo. Last, the text itself
 * goes on top, one pixel right of and below the origin. Every GDI+ object made here is deleted
 * before return, but the canvas keeps the chosen text rendering hint.
 */
#include "gui/draw/GlowText.h"

#include "gui/draw/ColorConvert.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

using namespace Gdiplus::DllExports;

void DrawTextGlow(Graphics& canvas, const std::string& text, const RectF& box, std::uint32_t textColor,
                  std::uint32_t glowColor, const GlowTextOptions& o)
{
    // The box size is truncated to whole pixels. There is no glow when the radius or either side
    // is not positive.
    const int W = static_cast<int>(box.Width), H = static_cast<int>(box.Height);
    const bool glow = o.glowRadius > 0 && W > 0 && H > 0;
    // Shrunk size: a 100 x 15 box with radius 4 gives 25.0 x 3.75, and the small bitmap below is
    // 25 x 3.
    const float SW = glow ? static_cast<float>(static_cast<double>(W) / o.glowRadius) : 0.0f;
    const float SH = glow ? static_cast<float>(static_cast<double>(H) / o.glowRadius) : 0.0f;
    const auto hint = o.clearType ? Gdiplus::TextRenderingHintClearTypeGridFit : Gdiplus::TextRenderingHintAntiAliasGridFit;

    // The font size is taken in pixels, to match the pixel bitmaps.
    GpFont* font = CreateGdipFont(o.face, o.size, o.style, Gdiplus::UnitPixel);

    // the glow image's own format
    GpStringFormat* generic = nullptr;
    GpStringFormat* own = nullptr;
    GdipStringFormatGetGenericTypographic(&generic);
    if (generic) GdipCloneStringFormat(generic, &own);
    if (own) {
        if (o.ellipsis) GdipSetStringFormatTrimming(own, Gdiplus::StringTrimmingEllipsisCharacter);
        if (!o.wrap) GdipSetStringFormatFlags(own, Gdiplus::StringFormatFlagsNoWrap);
        Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear, line = Gdiplus::StringAlignmentNear;
        // Alignments start from the caller's format, if any, and the explicit options override
        // them. The values are StringAlignment numbers: 0 near, 1 centre, 2 far.
        if (o.format) {
            GdipGetStringFormatAlign(o.format, &align);
            GdipGetStringFormatLineAlign(o.format, &line);
        }
        if (o.horizontalAlignment) align = static_cast<Gdiplus::StringAlignment>(*o.horizontalAlignment);
        if (o.verticalAlignment) line = static_cast<Gdiplus::StringAlignment>(*o.verticalAlignment);
        GdipSetStringFormatAlign(own, align);
        GdipSetStringFormatLineAlign(own, line);
    }

    Gdiplus::GpBitmap* enlarged = nullptr;
    if (glow) {
        Gdiplus::GpBitmap* glowImage = nullptr;
        GdipCreateBitmapFromScan0(W, H, 0, PixelFormat32bppARGB, nullptr, &glowImage);
        {
            Graphics g;
            g.CreateFromImage(glowImage);
            GdipSetTextRenderingHint(g.GetHandle(), hint);
            Gdiplus::GpSolidFill* brush = nullptr;
            // The glow is drawn at alpha 254.
            GdipCreateSolidFill(ColorToArgb(glowColor, 254), &brush);
            g.DrawString(text, font, brush, RectF(0, 0, static_cast<float>(W), static_cast<float>(H)),
                         o.format ? own : nullptr);
            GdipDeleteBrush(brush);
            g.Release();
        }
        const int sw = static_cast<int>(SW), sh = static_cast<int>(SH);
        // A box smaller than the radius in either direction gives a zero-sized shrink, and then no
        // glow is drawn at all.
        if (sw > 0 && sh > 0) {
            Gdiplus::GpBitmap* small = nullptr;
            GdipCreateBitmapFromScan0(sw, sh, 0, PixelFormat32bppARGB, nullptr, &small);
            {
                Graphics g;
                g.CreateFromImage(small);
                GdipSetSmoothingMode(g.GetHandle(), Gdiplus::SmoothingModeAntiAlias);
                GdipSetInterpolationMode(g.GetHandle(), Gdiplus::InterpolationModeHighQualityBicubic);
                GdipSetCompositingQuality(g.GetHandle(), Gdiplus::CompositingQualityHighSpeed);
                GdipSetPixelOffsetMode(g.GetHandle(), Gdiplus::PixelOffsetModeNone);
                GdipSetTextRenderingHint(g.GetHandle(), hint);
                // Bicubic shrinking averages the text into a few pixels, which is where the blur
                // comes from.
                g.DrawImageScaled(glowImage, 0, 0, SW, SH);
                g.Release();
            }
            GdipCreateBitmapFromScan0(W, H, 0, PixelFormat32bppARGB, nullptr, &enlarged);
            {
                Graphics g;
                g.CreateFromImage(enlarged);
                GdipSetInterpolationMode(g.GetHandle(), Gdiplus::InterpolationModeHighQualityBicubic);
                GdipSetPixelOffsetMode(g.GetHandle(), Gdiplus::PixelOffsetModeNone);
                // Enlarged back to the box size at (1, 1), the same one-pixel offset the text
                // gets, so the glow sits under the text.
                g.DrawImageScaled(small, 1, 1, static_cast<float>(W), static_cast<float>(H));
                g.Release();
            }
            GdipDisposeImage(small);
        }
        GdipDisposeImage(glowImage);
    }
    // The own format serves only the glow; the canvas text below uses the caller's format as it
    // is.
    if (own) GdipDeleteStringFormat(own);

    GdipSetTextRenderingHint(canvas.GetHandle(), hint);
    if (enlarged) {
        // The glow bitmap is drawn at its natural W x H at the box origin.
        canvas.DrawImageRect(enlarged, box.X, box.Y);
        GdipDisposeImage(enlarged);
    }
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Gdiplus::GpSolidFill* halo = nullptr;
    // The four halo copies use alpha 100 and surround the text position (box.X + 1, box.Y + 1);
    // where they overlap they build up a denser outline.
    GdipCreateSolidFill(ColorToArgb(glowColor, 100), &halo);
    canvas.DrawString(text, font, halo, RectF(box.X, box.Y + 1, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 2, box.Y + 1, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 1, box.Y, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 1, box.Y + 2, w, h), o.format);
    GdipDeleteBrush(halo);
    Gdiplus::GpSolidFill* ink = nullptr;
    GdipCreateSolidFill(ColorToArgb(textColor, 254), &ink);
    // The text is drawn last, at alpha 254, over the glow and the halo.
    canvas.DrawString(text, font, ink, RectF(box.X + 1, box.Y + 1, w, h), o.format);
    GdipDeleteBrush(ink);
    if (font) GdipDeleteFont(font);
}

} // namespace ks
