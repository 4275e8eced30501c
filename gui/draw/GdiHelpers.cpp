/*
 * Helpers that sit between GDI and GDI+: colour-layout conversion, font creation, text
 * measurement, DC blits, memory DCs and bitmap copies, world-transform rotation, capsule paths,
 * and text drawn with a glow. Measurement and glow drawing share CreateGdipFont, which records
 * each GDI+ status in LastGdiplusStatus. Measurement draws nothing and works on a throwaway memory
 * DC. DrawTextGlow renders the text into an off-screen bitmap and blurs it by shrinking and
 * re-enlarging it. It paints that image under four faint offset copies, then draws the text on
 * top.
 */
#include "gui/draw/GdiHelpers.h"

#include <cmath>

#include "gui/draw/Image.h"
#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// A memory DC compatible with the screen, made for measuring and deleted when the scope ends.
struct ScreenDc {
    HDC dc = CreateCompatibleDC(nullptr);
    ~ScreenDc() { DeleteDC(dc); }
};

} // namespace

std::uint32_t ColorToArgb(std::uint32_t color, std::uint8_t alpha)
{
    const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return (static_cast<std::uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t ArgbToColorRef(std::uint32_t argb, std::uint8_t& alpha)
{
    alpha = static_cast<std::uint8_t>(argb >> 24);
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (b << 16) | (g << 8) | r;
}

GpFont* CreateGdipFont(const std::string& face, float size, int style, int unit)
{
    const std::wstring wide = AnsiToWide(face);
    Gdiplus::GpFontFamily* family = nullptr;
    LastGdiplusStatus = GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family);
    // The family is needed only to build the font, so it is deleted right after GdipCreateFont
    // runs, whether or not that call succeeds.
    if (LastGdiplusStatus != 0 || !family) return nullptr;
    GpFont* font = nullptr;
    LastGdiplusStatus = GdipCreateFont(family, size, style, static_cast<Gdiplus::Unit>(unit), &font);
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
        // A zero-sized layout rectangle puts no limit on the text, so bounds receives its natural
        // size.
        g.MeasureString(text, font, RectF(0, 0, 0, 0), format, bounds);
        if (font) GdipDeleteFont(font);
        g.Release();
    }
    // Sizes are rounded down and then raised by one, so both 12.3 and 12.0 give 13.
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
    // Here the sizes are truncated instead, so a measured 12.7 gives 12 where MeasureText would
    // give 13.
    return SizePair{static_cast<std::int32_t>(bounds.Width), static_cast<std::int32_t>(bounds.Height)};
}

int AlphaBlendDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                 std::uint8_t alpha)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    return GdiAlphaBlend(dst, x, y, width, height, src, sx, sy, sw, sh, blend);
}

int BlendDcConstantAlpha(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                         std::uint8_t alpha)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    return GdiAlphaBlend(dst, x, y, width, height, src, sx, sy, sw, sh, blend);
}

int StretchCopyDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (rop == 0) rop = SRCCOPY;
    if (!StretchBlt(dst, x, y, width, height, src, sx, sy, sw, sh, rop | CAPTUREBLT)) {
        LastGdiplusStatus = 1;
        return 0;
    }
    return 1;
}

HDC CreateMemoryDc(int width, int height, const std::optional<std::vector<std::uint8_t>>& imageBytes)
{
    if (!imageBytes) return CreateMemoryDcForRect(RECT{0, 0, width, height});
    HBITMAP bitmap = nullptr;
    Image image;
    // A LoadFromBytes result of 0 counts as success; otherwise bitmap stays null, and the null
    // handle is what CreateMemoryDcHolding receives.
    if (image.LoadFromBytes(*imageBytes) == 0)
        GdipCreateHBITMAPFromBitmap(reinterpret_cast<Gdiplus::GpBitmap*>(image.GetHandle()), &bitmap, 0);
    return CreateMemoryDcHolding(bitmap);
}

HBITMAP CopyDcToBitmap(HDC source, int width, int height, bool deleteSource)
{
    HBITMAP bitmap = CreateDib32(width, height);
    HDC temp = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(temp, bitmap);
    BitBlt(temp, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // The old object is selected back before DeleteDC so the new bitmap is not left selected in a
    // deleted DC; the caller owns the returned bitmap.
    SelectObject(temp, old);
    DeleteDC(temp);
    if (deleteSource && source) DeleteMemoryDc(source);
    return bitmap;
}

bool RotateWorldAboutPoint(GpGraphics* graphics, float angle, PointF centre, int order)
{
    const auto o = order == 0 ? Gdiplus::MatrixOrderPrepend : Gdiplus::MatrixOrderAppend;
    // Prepended transforms act on points in reverse call order, so points are moved by -centre,
    // rotated, then moved back. Appending needs the opposite call order to give the same rotation
    // about centre. LastGdiplusStatus, and so the result, holds the status of the last translation
    // only.
    if (order == 0) {
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, centre.X, centre.Y, o);
        LastGdiplusStatus = GdipRotateWorldTransform(graphics, angle, o);
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, -centre.X, -centre.Y, o);
    } else {
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, -centre.X, -centre.Y, o);
        LastGdiplusStatus = GdipRotateWorldTransform(graphics, angle, o);
        LastGdiplusStatus = GdipTranslateWorldTransform(graphics, centre.X, centre.Y, o);
    }
    return LastGdiplusStatus == 0;
}

void AddCapsulePath(GpPath* path, float x, float y, float width, float height, std::optional<float> diameter)
{
    // The diameter, which is height when not given, is truncated to whole units, so 20.6 gives 20.
    const float d = static_cast<float>(static_cast<int>(diameter ? *diameter : height));
    // The right arc runs from the top (270) through 180 degrees to the bottom, and the left arc
    // from the bottom (90) to the top. GDI+ joins the two arcs with a straight line, and closing
    // the figure adds the other one.
    GdipAddPathArc(path, x + width - d, y, d, d, 270, 180);
    GdipAddPathArc(path, x, y, d, d, 90, 180);
    GdipClosePathFigure(path);
}

void DrawTextGlow(Graphics& canvas, const std::string& text, const RectF& box, std::uint32_t textColor,
                  std::uint32_t glowColor, const GlowTextOptions& o)
{
    const int W = static_cast<int>(box.Width), H = static_cast<int>(box.Height);
    // There is no glow when the radius is not positive or the box is less than one pixel wide or
    // high.
    const bool glow = o.glowRadius > 0 && W > 0 && H > 0;
    // The glow is shrunk by the radius: a 200 x 40 box with radius 4 gives a 50 x 10 image.
    // Bicubic scaling back up to 200 x 40 is what softens it.
    const float SW = glow ? static_cast<float>(static_cast<double>(W) / o.glowRadius) : 0.0f;
    const float SH = glow ? static_cast<float>(static_cast<double>(H) / o.glowRadius) : 0.0f;
    const auto hint = o.clearType ? Gdiplus::TextRenderingHintClearTypeGridFit : Gdiplus::TextRenderingHintAntiAliasGridFit;

    GpFont* font = CreateGdipFont(o.face, o.size, o.style, Gdiplus::UnitPixel);

    // the glow image's own format
    GpStringFormat* generic = nullptr;
    GpStringFormat* own = nullptr;
    GdipStringFormatGetGenericTypographic(&generic);
    if (generic) GdipCloneStringFormat(generic, &own);
    // The own format is a clone of the generic typographic format, given the options' trimming,
    // wrapping and alignment. The glow bitmap uses it only when o.format is set, while the canvas
    // draws always use o.format itself.
    if (own) {
        if (o.ellipsis) GdipSetStringFormatTrimming(own, Gdiplus::StringTrimmingEllipsisCharacter);
        if (!o.wrap) GdipSetStringFormatFlags(own, Gdiplus::StringFormatFlagsNoWrap);
        Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear, line = Gdiplus::StringAlignmentNear;
        if (o.format) {
            GdipGetStringFormatAlign(o.format, &align);
            GdipGetStringFormatLineAlign(o.format, &line);
        }
        // Explicit alignments override the ones read from o.format.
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
            // Alpha 254 is the same alpha the final ink uses below.
            GdipCreateSolidFill(ColorToArgb(glowColor, 254), &brush);
            g.DrawString(text, font, brush, RectF(0, 0, static_cast<float>(W), static_cast<float>(H)),
                         o.format ? own : nullptr);
            GdipDeleteBrush(brush);
            g.Release();
        }
        const int sw = static_cast<int>(SW), sh = static_cast<int>(SH);
        // A radius larger than W or H truncates a side to 0; then enlarged stays null and only the
        // halo and ink are drawn.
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
                g.DrawImageScaled(glowImage, 0, 0, SW, SH);
                g.Release();
            }
            GdipCreateBitmapFromScan0(W, H, 0, PixelFormat32bppARGB, nullptr, &enlarged);
            {
                Graphics g;
                g.CreateFromImage(enlarged);
                GdipSetInterpolationMode(g.GetHandle(), Gdiplus::InterpolationModeHighQualityBicubic);
                GdipSetPixelOffsetMode(g.GetHandle(), Gdiplus::PixelOffsetModeNone);
                // Drawn offset by 1,1, the same offset the ink text gets below.
                g.DrawImageScaled(small, 1, 1, static_cast<float>(W), static_cast<float>(H));
                g.Release();
            }
            GdipDisposeImage(small);
        }
        GdipDisposeImage(glowImage);
    }
    if (own) GdipDeleteStringFormat(own);

    GdipSetTextRenderingHint(canvas.GetHandle(), hint);
    if (enlarged) {
        // The blurred glow is drawn first so the halo and the text land on top of it.
        canvas.DrawImageRect(enlarged, box.X, box.Y);
        GdipDisposeImage(enlarged);
    }
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Gdiplus::GpSolidFill* halo = nullptr;
    GdipCreateSolidFill(ColorToArgb(glowColor, 100), &halo);
    // Four copies at alpha 100 sit one pixel left of, right of, above and below the ink's position
    // at (1,1), forming a one-pixel rim around the glyphs.
    canvas.DrawString(text, font, halo, RectF(box.X, box.Y + 1, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 2, box.Y + 1, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 1, box.Y, w, h), o.format);
    canvas.DrawString(text, font, halo, RectF(box.X + 1, box.Y + 2, w, h), o.format);
    GdipDeleteBrush(halo);
    Gdiplus::GpSolidFill* ink = nullptr;
    GdipCreateSolidFill(ColorToArgb(textColor, 254), &ink);
    canvas.DrawString(text, font, ink, RectF(box.X + 1, box.Y + 1, w, h), o.format);
    GdipDeleteBrush(ink);
    if (font) GdipDeleteFont(font);
}

} // namespace ks
