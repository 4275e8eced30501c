/*
 * Draws a shape box: a rectangle, rounded rectangle, horizontal or vertical line, or ellipse, with
 * a picture, solid or gradient fill, and a solid, dashed, double or soft-glow outline. Create and
 * SetGradient fill the member state, and Reset zeroes it on WM_DESTROY. Paint calls Draw, which
 * picks DrawDoubleOutline or DrawPlainOutline. Each of those builds one path, fills inside it
 * under a clip using FillInside, FillGradient or FillSolid, resets the clip, and then strokes the
 * path. DrawSoftEdge makes its glow by drawing the path thinly, shrinking that layer and scaling
 * it back up.
 */
#include "gui/controls/ShapeBox.h"

#include <gdiplus.h>
#include <algorithm>

#include "gui/control/ControlPaint.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

using namespace Gdiplus::DllExports;

// Keeps only the low 8 bits of an alpha; for example, 300 becomes 44.
std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Replaces any earlier clip rather than intersecting with it.
void ClipTo(Graphics& canvas, GpPath* path) { GdipSetClipPath(canvas.GetHandle(), path, Gdiplus::CombineModeReplace); }

// A new 32-bit ARGB bitmap with a graphics on it in the given qualities; the graphics, declared
// after the bitmap, goes first.
struct Layer {
    GpBitmapOwner bitmap;
    Graphics graphics;
    // Sizes below 1 are raised to 1, so a bitmap can still be made. If the bitmap fails, the
    // graphics is never created, which is why callers check bitmap.
    Layer(std::int32_t w, std::int32_t h, Gdiplus::InterpolationMode interpolation)
    {
        Gdiplus::GpBitmap* made = nullptr;
        GdipCreateBitmapFromScan0(std::max(1, w), std::max(1, h), 0, PixelFormat32bppARGB, nullptr, &made);
        bitmap.Reset(made);
        if (!bitmap) return;
        graphics.CreateFromImage(Picture());
        GdipSetInterpolationMode(graphics.GetHandle(), interpolation);
    }
    Gdiplus::GpImage* Picture() const { return bitmap.Get(); }
};

} // namespace

int ShapeBox::Create(HWND owner, const ShapeBoxOptions& o)
{
    // A box that was already created and registered returns its id; an owner with no window record
    // gets 0.
    if (GetId() >= 1 && IsRegistered()) return GetId();
    if (!FindWindowRecord(owner)) return 0;
    picture_ = o.picture;
    drawMode_ = o.drawMode.value_or(kImageAtOrigin);
    shape_ = o.shape.value_or(kShapeRoundRect);
    lineStyle_ = o.lineStyle.value_or(kLineSolid);
    lineWidth_ = o.lineWidth.value_or(1);
    cornerRadius_ = o.cornerRadius.value_or(5);
    // -1 means no solid fill, since fills need a colour of 0 or more.
    fillColor_ = o.fillColor.value_or(-1);
    lineColor_ = o.lineColor;
    fillAlpha_ = o.fillAlpha;
    glowColor_ = o.glowColor;
    // An alpha below 1 becomes 250; for example, 0 gives 250.
    lineAlpha_ = o.lineAlpha < 1 ? 250 : o.lineAlpha;
    // Only the two soft styles get a glow band, 6 pixels wide.
    glowSize_ = lineStyle_ == kLineSoftInside || lineStyle_ == kLineSoftOutside ? 6 : 0;
    // -1 is the back colour when none is given.
    return CreateControlWindow(owner, BoxControlPlacement(o.container, o.x, o.y, o.width, o.height,
                                                          o.backColor.value_or(-1), o.foreColor, o.skin, 7));
}

void ShapeBox::SetGradient(std::int32_t direction, std::int32_t color1, std::int32_t alpha1, std::int32_t color2,
                           std::int32_t alpha2, std::int32_t repaint)
{
    // Once on, the gradient stays on until Reset. Unlike the button, any non-zero repaint value
    // repaints.
    gradientOn_ = 1;
    gradientDirection_ = direction;
    gradientColor1_ = color1;
    gradientAlpha1_ = alpha1;
    gradientColor2_ = color2;
    gradientAlpha2_ = alpha2;
    if (repaint != 0) RequestRepaint();
}

void ShapeBox::Reset()
{
    // Zeroes all state, which also turns the gradient off.
    shape_ = lineColor_ = lineStyle_ = lineWidth_ = 0;
    picture_.clear();
    drawMode_ = cornerRadius_ = fillColor_ = fillAlpha_ = glowColor_ = glowSize_ = 0;
    gradientOn_ = gradientColor1_ = gradientAlpha1_ = gradientColor2_ = gradientAlpha2_ = gradientDirection_ = 0;
    lineAlpha_ = 0;
}

// Sets the picture when one is given and returns the current one, without a repaint.
Bytes ShapeBox::Picture(const std::optional<Bytes>& picture)
{
    if (picture) picture_ = *picture;
    return picture_;
}

void ShapeBox::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    GdipSetTextRenderingHint(paint.Canvas().GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    SetDrawContext();
    Draw(paint.Canvas());
}

std::optional<std::int32_t> ShapeBox::HandleMessage(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY) Reset();
    return std::nullopt;
}

GpBrushOwner ShapeBox::MakeGradientBrush()
{
    // The gradient runs from the origin to (0, h) or (w, 0). Up and left swap the two colours
    // instead of reversing the vector.
    const float w = static_cast<float>(ControlWidth()), h = static_cast<float>(ControlHeight());
    Gdiplus::ARGB first = ColorToArgb(static_cast<std::uint32_t>(gradientColor1_), LowByte(gradientAlpha1_));
    Gdiplus::ARGB second = ColorToArgb(static_cast<std::uint32_t>(gradientColor2_), LowByte(gradientAlpha2_));
    Gdiplus::PointF to;
    switch (gradientDirection_) {
    case kGradientDown:
    case kGradientDownCentre: to = Gdiplus::PointF(0, h); break;
    case kGradientUp: to = Gdiplus::PointF(0, h); std::swap(first, second); break;
    case kGradientRight:
    case kGradientAcrossCentre: to = Gdiplus::PointF(w, 0); break;
    case kGradientLeft: to = Gdiplus::PointF(w, 0); std::swap(first, second); break;
    // An unknown direction returns an empty brush; FillGradient then draws only the inside
    // content.
    default: return GpBrushOwner();
    }
    const Gdiplus::PointF from(0, 0);
    Gdiplus::GpLineGradient* brush = nullptr;
    GdipCreateLineBrush(&from, &to, first, second, Gdiplus::WrapModeTile, &brush);
    if (brush && (gradientDirection_ == kGradientAcrossCentre || gradientDirection_ == kGradientDownCentre))
        GdipSetLineLinearBlend(brush, 0.5f, 0.5f);
    return GpBrushOwner(brush);
}

void ShapeBox::FillInside(Graphics& canvas, GpPath* path, StateSkin& skinCopy)
{
    // The content is clipped to the shape. The overlay alpha is taken from GetForeColor.
    ClipTo(canvas, path);
    BoxContent box;
    box.width = ControlWidth();
    box.height = ControlHeight();
    box.overlayColor = BackColor();
    box.overlayAlpha = GetForeColor();
    box.picture = &picture_;
    box.drawMode = drawMode_;
    box.skin = &skinCopy;
    DrawImageInBox(canvas, box);
}

void ShapeBox::FillGradient(Graphics& canvas, GpPath* path, StateSkin& skinCopy)
{
    // The inside content is drawn first, and the gradient is painted over it under the path's
    // clip.
    const GpBrushOwner brush = MakeGradientBrush();
    FillInside(canvas, path, skinCopy);
    if (brush) {
        ClipTo(canvas, path);
        canvas.FillPath(brush.Get(), path);
    }
}

void ShapeBox::FillSolid(Graphics& canvas, GpPath* path)
{
    ClipTo(canvas, path);
    // The alpha goes through LowByte, so values above 255 wrap.
    const GpBrushOwner brush = OwnedSolidFill(ColorToArgb(static_cast<std::uint32_t>(fillColor_), LowByte(fillAlpha_)));
    canvas.FillPath(brush.Get(), path);
}

void ShapeBox::Draw(Graphics& canvas)
{
    // A negative style, shape or line colour, or a line width below 1, draws nothing at all.
    if (lineStyle_ < 0 || shape_ < 0 || lineColor_ < 0 || lineWidth_ < 1) return;
    GpGraphics* g = canvas.GetHandle();
    if (!g) return;
    // Without a skin, a default StateSkin is passed on. Both outline routines hand the same copy
    // to the fills.
    StateSkin skinCopy = GetSkin() ? *GetSkin() : StateSkin();
    GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQualityBicubic);
    GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
    if (lineStyle_ == kLineDoubleDark || lineStyle_ == kLineDoubleLight)
        DrawDoubleOutline(canvas, skinCopy);
    else
        DrawPlainOutline(canvas, skinCopy);
}

void ShapeBox::DrawDoubleOutline(Graphics& canvas, StateSkin& skinCopy)
{
    GpGraphics* g = canvas.GetHandle();
    const float w = static_cast<float>(ControlWidth()), h = static_cast<float>(ControlHeight());
    const GpPathOwner owned = OwnedPath();
    GpPath* const path = owned.Get();
    switch (shape_) {
    // The closed shapes use w - 1 and h - 1 so the outer stroke stays inside the bitmap; the
    // ellipse is made 2 pixels smaller.
    case kShapeRectangle: GdipAddPathRectangle(path, 0, 0, w - 1, h - 1); break;
    case kShapeRoundRect: AddRoundRectPath(path, 0, 0, w - 1, h - 1, static_cast<float>(cornerRadius_)); break;
    case kShapeHorizontalLine: GdipAddPathLine(path, 0, 0, w, 0); break;
    case kShapeVerticalLine: GdipAddPathLine(path, 0, 0, 0, h); break;
    case kShapeEllipse: GdipAddPathEllipse(path, 0, 0, w - 2, h - 2); break;
    default: break;
    }
    // Lines are never filled. A closed shape fills only with the gradient on, or with a solid
    // colour of 0 or more and an alpha of at least 1.
    if (!IsLine()) {
        if (gradientOn_ != 0) {
            FillGradient(canvas, path, skinCopy);
        } else if (fillColor_ >= 0 && fillAlpha_ >= 1) {
            FillInside(canvas, path, skinCopy);
            FillSolid(canvas, path);
        }
    }
    // The fill's clip is dropped, so the 2-pixel stroke is not cut to the inside of the path.
    GdipResetClip(g);
    const bool dark = lineStyle_ == kLineDoubleDark;
    const Gdiplus::ARGB black = ColorToArgb(0, 80), white = ColorToArgb(0xFFFFFF, 150);
    // Dark draws black outside and white inside; light swaps them.
    canvas.DrawPath(OwnedPen(dark ? black : white, 2.0f).Get(), path);

    // The same path is emptied and reused for the inner line, inset by 1 pixel.
    GdipResetPath(path);
    switch (shape_) {
    case kShapeRectangle: GdipAddPathRectangle(path, 1, 1, w - 3, h - 3); break;
    // The inner radius is 3 less; for example, a radius of 5 gives 2.
    case kShapeRoundRect: AddRoundRectPath(path, 1, 1, w - 3, h - 3, static_cast<float>(cornerRadius_ - 3)); break;
    case kShapeHorizontalLine: GdipAddPathLine(path, 0, 1, w, 1); break;
    case kShapeVerticalLine: GdipAddPathLine(path, 1, 0, 1, h); break;
    case kShapeEllipse: GdipAddPathEllipse(path, 1, 1, w - 4, h - 4); break;
    default: break;
    }
    canvas.DrawPath(OwnedPen(dark ? white : black, 1.0f).Get(), path);
}

void ShapeBox::DrawPlainOutline(Graphics& canvas, StateSkin& skinCopy)
{
    GpGraphics* g = canvas.GetHandle();
    const std::int32_t wi = ControlWidth(), hi = ControlHeight();
    const float w = static_cast<float>(wi), h = static_cast<float>(hi);
    const float s = static_cast<float>(glowSize_);
    const GpPenOwner pen = OwnedPen(ColorToArgb(static_cast<std::uint32_t>(lineColor_), LowByte(lineAlpha_)),
                                    static_cast<float>(lineWidth_));
    if (lineStyle_ >= kLineDash && lineStyle_ <= kLineDashDotDot)
        GdipSetPenDashStyle(pen.Get(), static_cast<Gdiplus::DashStyle>(lineStyle_ - 1));

    const GpPathOwner owned = OwnedPath();
    GpPath* const path = owned.Get();
    const bool outside = lineStyle_ == kLineSoftOutside, inside = lineStyle_ == kLineSoftInside;
    // the box of the closed shapes
    float bx = 0, by = 0, bw = w - 1, bh = h - 1;
    // Outside, the box is inset by the glow size on every side so the band has room. A rectangle
    // starts from the full w. For example, w = 100 and s = 6 gives bx = 6 and bw = 88, or 87 for
    // the other shapes.
    if (outside) {
        bx = by = s;
        bw = (shape_ == kShapeRectangle ? w : w - 1) - 2 * s;
        bh = (shape_ == kShapeRectangle ? h : h - 1) - 2 * s;
    } else if (inside) {
        bw = w - s;
        bh = h - s;
    }
    switch (shape_) {
    case kShapeRectangle: GdipAddPathRectangle(path, bx, by, bw, bh); break;
    case kShapeRoundRect: AddRoundRectPath(path, bx, by, bw, bh, static_cast<float>(cornerRadius_)); break;
    // Lines are offset by the glow size and span the full width or height.
    case kShapeHorizontalLine: GdipAddPathLine(path, 0, s, w, s); break;
    case kShapeVerticalLine: GdipAddPathLine(path, s, 0, s, h); break;
    case kShapeEllipse: GdipAddPathEllipse(path, bx, by, bw, bh); break;
    default: break;
    }

    // Without the gradient, the inside content is drawn even for lines, clipped to the line path.
    // A solid fill still needs a closed shape.
    if (gradientOn_ != 0 && !IsLine()) {
        FillGradient(canvas, path, skinCopy);
    } else {
        FillInside(canvas, path, skinCopy);
        if (fillColor_ >= 0 && fillAlpha_ >= 1 && !IsLine()) FillSolid(canvas, path);
    }
    GdipResetClip(g);
    // The soft edge draws after the fill with no clip left over, and the pen is then drawn last,
    // unless the style is kLineNone.
    if (inside || outside) DrawSoftEdge(canvas, path, glowSize_, glowColor_, wi, hi, inside);
    GdipResetClip(g);
    if (lineStyle_ != kLineNone) canvas.DrawPath(pen.Get(), path);
}

void DrawSoftEdge(Graphics& canvas, GpPath* path, std::int32_t size, std::int32_t color, std::int32_t width,
                  std::int32_t height, bool inside)
{
    // A size below 1, or an empty area, draws nothing. The size also divides the area below, so it
    // must not be 0.
    if (size < 1 || width < 1 || height < 1) return;
    Layer full(width, height, Gdiplus::InterpolationModeHighQualityBicubic);
    if (!full.bitmap) return;
    GdipSetSmoothingMode(full.graphics.GetHandle(), Gdiplus::SmoothingModeAntiAlias);
    // The path is drawn once with a 1-pixel pen at alpha 254 on a layer of the control's size.
    full.graphics.DrawPath(OwnedPen(ColorToArgb(static_cast<std::uint32_t>(color), 254), 1.0f).Get(), path);

    // shrunk to whole pixels (never below one), drawn twice to strengthen the line
    const std::int32_t sw = std::max(1, width / size), sh = std::max(1, height / size);
    Layer small(sw, sh, Gdiplus::InterpolationModeHighQualityBicubic);
    if (!small.bitmap) return;
    GdipSetSmoothingMode(small.graphics.GetHandle(), Gdiplus::SmoothingModeAntiAlias);
    // Each graphics is released before its bitmap is drawn from.
    full.graphics.Release();
    small.graphics.DrawImageScaled(full.Picture(), 0, 0, static_cast<float>(sw), static_cast<float>(sh));
    small.graphics.DrawImageScaled(full.Picture(), 0, 0, static_cast<float>(sw), static_cast<float>(sh));
    small.graphics.Release();

    Layer band(width, height, Gdiplus::InterpolationModeHighQuality);
    if (!band.bitmap) return;
    GdipSetCompositingQuality(band.graphics.GetHandle(), Gdiplus::CompositingQualityGammaCorrected);
    band.graphics.DrawImageScaled(small.Picture(), 0, 0, static_cast<float>(width), static_cast<float>(height));
    band.graphics.Release();

    GpGraphics* g = canvas.GetHandle();
    // Inside keeps the band within the path; outside excludes the path, so the glow shows only
    // around it.
    GdipSetClipPath(g, path, inside ? Gdiplus::CombineModeReplace : Gdiplus::CombineModeExclude);
    canvas.DrawImageScaled(band.Picture(), 0, 0, static_cast<float>(width), static_cast<float>(height));
    GdipResetClip(g);
}

ControlMethods ShapeBox::OwnMethods()
{
    // Methods are called by number in this table's order, for example 1 for Draw and 4 for
    // Picture.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<ShapeBox, &ShapeBox::Create>,
        kMethodRoutine<ShapeBox, &ShapeBox::Draw>,
        kMethodRoutine<ShapeBox, &ShapeBox::SetGradient>,
        kMethodRoutine<ShapeBox, &ShapeBox::Reset>,
        kMethodRoutine<ShapeBox, &ShapeBox::Picture>,
    };
    return {kMethods, this};
}

} // namespace ks
