/*
 * Draws a progress bar face from one ProgressBarFace value and keeps no state between calls.
 * DrawProgressBarFace clips to the face box, builds an outline path for the rectangle, capsule or
 * rounded shape, draws the border, and then clips further to the outline. Inside that clip it
 * fills a track gradient for the rounded and capsule shapes and fills the bar to the width from
 * ProgressFillWidth. It then draws the border a second time, draws the percentage text made by
 * ProgressText, and resets the clip.
 */
#include "gui/controls/ProgressBarFace.h"

#include <gdiplus.h>
#include <cmath>

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/GlowText.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkinDraw.h"

namespace ks {
namespace {

using namespace Gdiplus::DllExports;

// A vertical linear gradient from (x, y) to (x, y + height).
GpBrushOwner VerticalGradient(std::int32_t x, std::int32_t y, std::int32_t height, Gdiplus::ARGB top,
                              Gdiplus::ARGB bottom)
{
    const Gdiplus::PointF from(static_cast<float>(x), static_cast<float>(y));
    const Gdiplus::PointF to(static_cast<float>(x), static_cast<float>(y + height));
    Gdiplus::GpLineGradient* brush = nullptr;
    // WrapModeTile repeats the gradient outside y to y + height.
    GdipCreateLineBrush(&from, &to, top, bottom, Gdiplus::WrapModeTile, &brush);
    return GpBrushOwner(brush);
}

void FillWith(Graphics& canvas, const GpBrushOwner& brush, GpPath* path)
{
    // A brush whose creation failed is skipped rather than passed to FillPath.
    if (brush) canvas.FillPath(brush.Get(), path);
}

void FillRectWith(Graphics& canvas, const GpBrushOwner& brush, float x, float y, float w, float h)
{
    if (brush) canvas.FillRectangle(brush.Get(), x, y, w, h);
}

void DrawOutline(Graphics& canvas, GpPath* path, Gdiplus::ARGB colour)
{
    canvas.DrawPath(OwnedPen(colour, 1.0f).Get(), path);
}

// Only the low byte is kept, so 300 gives 44; nothing is clamped here.
std::uint8_t Alpha(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The text is centred both ways in the face box. The glow path uses the face's glow radius, and
// the plain path uses alpha 254.
void DrawText(Graphics& canvas, const ProgressBarFace& f)
{
    const std::string text = ProgressText(f.textTemplate, f.minimum, f.maximum, f.position);
    const RectF box(static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.width),
                    static_cast<float>(f.height));
    const GpStringFormatOwner owned = OwnedStringFormat(0);
    Gdiplus::GpStringFormat* const format = owned.Get();
    GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentCenter);
    GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentCenter);
    if (f.glow) {
        GlowTextOptions options;
        options.glowRadius = f.glowRadius;
        options.face = f.face;
        options.size = static_cast<float>(f.fontSize);
        options.horizontalAlignment = 1;
        options.verticalAlignment = 1;
        options.format = format;
        DrawTextGlow(canvas, text, box, f.textColor, f.glowColor, options);
    } else {
        const GpFontOwner font(CreateGdipFont(f.face, static_cast<float>(f.fontSize)));
        const GpBrushOwner brush = OwnedSolidFill(ColorToArgb(f.textColor, 254));
        canvas.DrawString(text, font.Get(), brush.Get(), box, format);
    }
}

} // namespace

// Width 150, maximum 100, position 40: quotient 100 / 150 = 0.667, and 40 / 0.667 rounds to 60.
// The minimum is only used in the emptiness check, and a position above the maximum gives more
// than the width, which the outline clip then bounds.
std::int32_t ProgressFillWidth(std::int32_t width, std::int32_t minimum, std::int32_t maximum, std::int32_t position)
{
    if (IsEmptyProgressRange(minimum, maximum) || width < 1) return 0;
    const float quotient = static_cast<float>(maximum) / static_cast<float>(width);
    return static_cast<std::int32_t>(std::lround(static_cast<double>(position) / static_cast<double>(quotient)));
}

std::string ProgressText(const std::string& textTemplate, std::int32_t minimum, std::int32_t maximum,
                         std::int32_t position)
{
    // Position 40 with maximum 200 gives 40 / 200 * 100 = 20; with the template "$%" the text is
    // "20%".
    const long percent = IsEmptyProgressRange(minimum, maximum)
                             ? 0
                             : std::lround(static_cast<double>(position) / static_cast<double>(maximum) * 100.0);
    const std::string digits = std::to_string(percent);
    // An empty template still shows the number with a percent sign.
    if (textTemplate.empty()) return digits + "%";
    std::string text;
    // Every '$' is replaced by the digits and every other character is copied, so "$ of $" becomes
    // "20 of 20".
    for (char c : textTemplate) {
        if (c == '$')
            text += digits;
        else
            text += c;
    }
    return text;
}

void DrawProgressBarFace(Graphics& canvas, const ProgressBarFace& f)
{
    GpGraphics* g = canvas.GetHandle();
    if (!g) return;
    // The default clip is one pixel wider and taller than the face, so the 1 pixel outline at x +
    // width - 1 is not cut off.
    const RECT clip = f.clip.value_or(RECT{f.x, f.y, f.x + f.width + 1, f.y + f.height + 1});
    GdipSetClipRectI(g, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top,
                     Gdiplus::CombineModeReplace);

    const std::int32_t fill = ProgressFillWidth(f.width, f.minimum, f.maximum, f.position);
    const float x = static_cast<float>(f.x), y = static_cast<float>(f.y);
    // The path is one pixel smaller than the face so its 1 pixel stroke stays inside: width 150
    // gives a path 149 wide from x.
    const float w = static_cast<float>(f.width - 1), h = static_cast<float>(f.height - 1);

    const GpPathOwner outlineOwned = OwnedPath();
    GpPath* const outline = outlineOwned.Get();
    if (f.shape == kProgressRectangle)
        GdipAddPathRectangle(outline, x, y, w, h);
    else if (f.shape == kProgressCapsule)
        AddCapsulePath(outline, x, y, w, h);
    else
        AddRoundRectPathI(outline, x, y, w, h, 3);

    const Gdiplus::ARGB border = ColorToArgb(f.borderColor, 100);
    // The first outline is drawn under the rectangle clip only; the second one, after the fills,
    // is drawn under the outline clip, so the bar does not cover the border.
    if (f.noBorder == 0) DrawOutline(canvas, outline, border);
    GdipSetClipPath(g, outline, Gdiplus::CombineModeIntersect);

    // The rectangle shape gets no track fill, so its track shows whatever was beneath it.
    if (f.shape == kProgressRounded || f.shape == kProgressCapsule)
        FillWith(canvas,
                 VerticalGradient(f.x, f.y, f.height, ColorToArgb(f.backColor, Alpha(f.trackAlpha)),
                                  ColorToArgb(0xFFFFFF, 80)),
                 outline);

    const Gdiplus::ARGB bar = ColorToArgb(f.barColor, Alpha(f.barAlpha));
    // With a border the bar starts one pixel down and is height - 2 high, staying inside the
    // outline; without one it uses y and height - 1.
    const float fillTop = f.noBorder == 0 ? y + 1 : y;
    const float fillHeight = static_cast<float>(f.noBorder == 0 ? f.height - 2 : f.height - 1);
    // A zero fill, which also covers an empty range, draws no bar.
    if (fill > 0) {
        if (f.shape == kProgressRectangle) {
            FillRectWith(canvas, OwnedSolidFill(bar), x, fillTop, static_cast<float>(fill), fillHeight);
        } else if (f.shape == kProgressCapsule) {
            const GpPathOwner capsuleOwned = OwnedPath();
            GpPath* const capsule = capsuleOwned.Get();
            // The capsule bar uses the full top and path height rather than fillTop, and is built
            // from four layers: a white gradient, a thin tint, a white-to-bar gradient and a faint
            // dark outline.
            AddCapsulePath(capsule, x, y, static_cast<float>(fill), h);
            FillWith(canvas,
                     VerticalGradient(f.x, f.y, f.height, ColorToArgb(0xFFFFFF, 80), ColorToArgb(0xFFFFFF, 180)),
                     capsule);
            FillWith(canvas, OwnedSolidFill(ColorToArgb(f.barColor, 60)), capsule);
            FillWith(canvas, VerticalGradient(f.x, f.y, f.height, ColorToArgb(0xFFFFFF, 20), bar), capsule);
            DrawOutline(canvas, capsule, ColorToArgb(0, 40));
        } else {
            // The rounded shape, which is also the default for any other value, fills with a
            // gradient from nearly opaque white to the bar colour.
            FillRectWith(canvas, VerticalGradient(f.x, f.y, f.height, ColorToArgb(0xFFFFFF, 220), bar), x, fillTop,
                         static_cast<float>(fill), fillHeight);
        }
    }

    if (f.noBorder == 0) DrawOutline(canvas, outline, border);
    if (f.showText != 0) DrawText(canvas, f);
    // Resetting the clip leaves the canvas unclipped for any drawing that follows.
    GdipResetClip(g);
}

} // namespace ks
