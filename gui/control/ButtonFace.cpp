/*
 * Draws one skinned push-button face with GDI+, in one of three ways: from state pictures or a
 * StateSkin, from a ButtonStyle's layered fills, gradients and borders, or from a built-in look
 * for faces with an icon. DrawSkinButtonFace is the entry point. It calls BeginFace first, which
 * fills in the clip, font face and style the later steps rely on. Then it draws the normal step,
 * at most one of the pressed or hot steps over it, and the caption and icon last, placed by
 * LayoutButtonContent. FaceCanvas holds one current path at a time, and each Fill, Stroke or
 * Gradient call applies to whichever path was set last.
 */
#include "gui/control/ButtonFace.h"

#include <gdiplus.h>

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/GlowText.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkin.h"

namespace ks {

using namespace Gdiplus::DllExports;

ButtonStyle MakeDefaultButtonStyle()
{
    // Each state gets fourteen values matching ButtonStateStyle's fields in declaration order;
    // DrawStateLook reads them as fill, overlay, gradient, border and inner-line colours with
    // their alphas and widths.
    ButtonStyle s;
    s.normal = {0xECECEC, 255, 0xECECEC, 50, 0xFFFFFF, 80, 0x000000, 30, 0x000000, 100, 1, 0xFFFFFF, 120, 1};
    s.pressed = {0xFFFFFF, 100, 0xECECEC, 60, 0x000000, 60, 0xFFFFFF, 30, 0x000000, 100, 1, 0x000000, 30, 1};
    s.hot = {0xFFFFFF, 60, 0xFFFFFF, 30, 0xFFFFFF, 100, 0x000000, 40, 0x000000, 60, 1, 0x000000, 30, 1};
    s.cornerSize = 3;
    return s;
}

namespace {

std::uint32_t Argb(std::int32_t colour, std::int32_t alpha)
{
    // Only the low byte of alpha is kept, so 256 wraps to 0 rather than clamping to 255.
    return ColorToArgb(static_cast<std::uint32_t>(colour), static_cast<std::uint8_t>(alpha & 0xFF));
}

// The paths, brushes and pens of one face, each deleted by its owner once used.
class FaceCanvas {
public:
    // The corner size given here is used for every Path call that passes no corner of its own.
    FaceCanvas(Graphics& g, int corner) : g_(g), corner_(corner) {}

    // P = a rounded rectangle of the given corner size (the style's by default).
    void Path(float x, float y, float w, float h, std::optional<int> corner = std::nullopt)
    {
        // Replaces any earlier path, so Fill, Stroke and Gradient always act on the most recent
        // Path call; calling them before any Path uses an empty owner.
        path_ = OwnedPath();
        AddRoundRectPath(path_.Get(), x, y, w, h, static_cast<float>(corner.value_or(corner_)));
    }
    void Fill(std::int32_t colour, std::int32_t alpha)
    {
        const GpBrushOwner brush = OwnedSolidFill(Argb(colour, alpha));
        g_.FillPath(brush.Get(), path_.Get());
    }
    void Stroke(std::int32_t colour, std::int32_t alpha, std::int32_t width)
    {
        const GpPenOwner pen = OwnedPen(Argb(colour, alpha), static_cast<float>(width));
        g_.DrawPath(pen.Get(), path_.Get());
    }
    void Gradient(float x1, float y1, float x2, float y2, std::int32_t top, std::int32_t topAlpha, std::int32_t bottom,
                  std::int32_t bottomAlpha)
    {
        // The gradient runs from point a to point b, and callers pass vertical lines with equal x
        // so the colour changes from top to bottom only.
        const Gdiplus::PointF a(x1, y1), b(x2, y2);
        Gdiplus::GpLineGradient* made = nullptr;
        // Wrap mode tile repeats the gradient beyond its end points, which covers paths that
        // extend past the given line, such as a start one pixel above the face.
        GdipCreateLineBrush(&a, &b, Argb(top, topAlpha), Argb(bottom, bottomAlpha), Gdiplus::WrapModeTile, &made);
        const GpBrushOwner brush(made);
        g_.FillPath(brush.Get(), path_.Get());
    }

private:
    Graphics& g_;
    int corner_;
    GpPathOwner path_;
};

struct ImageSize {
    std::int32_t w = 0, h = 0;
};

ImageSize SizeOf(Image& image)
{
    UINT w = 0, h = 0;
    // Without a loaded image handle, or when the GDI+ queries fail, the size stays 0×0, and
    // callers treat that as "no picture".
    if (image.GetHandle()) {
        GdipGetImageWidth(image.GetHandle(), &w);
        GdipGetImageHeight(image.GetHandle(), &h);
    }
    return {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

// A string format with the alignments, trimmed with an ellipsis character and showing hot-key
// prefixes; flags 0x1000 = no wrap.
GpStringFormatOwner MakeFormat(int alignment, int lineAlignment, int flags, bool trimAndPrefix)
{
    GpStringFormatOwner owner = OwnedStringFormat(flags);
    Gdiplus::GpStringFormat* format = owner.Get();
    GdipSetStringFormatAlign(format, static_cast<Gdiplus::StringAlignment>(alignment));
    GdipSetStringFormatLineAlign(format, static_cast<Gdiplus::StringAlignment>(lineAlignment));
    if (trimAndPrefix) {
        GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
        GdipSetStringFormatHotkeyPrefix(format, Gdiplus::HotkeyPrefixShow);
    }
    return owner;
}

// Caption alignment 1 centre, 2 far, else near; the built-in look's 1 near, 2 far, else centre.
int CaptionAlignment(int value) { return value == 1 ? 1 : value == 2 ? 2 : 0; }
// The default look's setting maps onto StringAlignment values differently, so an unset 0 gives
// centred text here but near-aligned text in CaptionAlignment.
int DefaultLookAlignment(int value) { return value == 1 ? 0 : value == 2 ? 2 : 1; }

void DrawCaption(Graphics& g, const ButtonFace& f, const RectF& box, Gdiplus::GpStringFormat* format,
                 std::uint32_t colour, int style, int glowAlignment)
{
    if (f.caption.empty()) return;
    // In glow mode the colour argument is ignored: the text uses f.textColor, and glowAlignment is
    // passed through without conversion.
    if (f.glow) {
        GlowTextOptions options;
        options.glowRadius = f.glowRadius;
        options.face = f.face;
        options.style = style;
        options.size = static_cast<float>(f.size);
        options.horizontalAlignment = glowAlignment;
        options.format = format;
        DrawTextGlow(g, f.caption, box, f.textColor, f.glowColor, options);
        return;
    }
    const GpFontOwner font(CreateGdipFont(f.face, static_cast<float>(f.size), style));
    // Alpha 254 rather than 255 is kept exactly as written.
    const GpBrushOwner brush = OwnedSolidFill(ColorToArgb(colour, 254));
    g.DrawString(f.caption, font.Get(), brush.Get(), box, format);
}

} // namespace

ButtonContentLayout LayoutButtonContent(const ButtonFace& f, std::int32_t iw, std::int32_t ih)
{
    ButtonContentLayout out;
    const int x = f.x, y = f.y, width = f.width, height = f.height;
    // An empty face name falls back to a fixed name so text measurement has a font; BeginFace sets
    // the same default on the face itself.
    const std::string face = f.face.empty() ? std::string("宋体") : f.face;
    const bool hasIcon = iw > 0 && ih > 0;
    // Without an icon, only the text box is set: 2 px in from each side, starting 1 px above the
    // face and 4 px taller than it; iconRect stays at its default.
    if (!hasIcon) {
        out.boxX = static_cast<float>(x + 2);
        out.boxY = static_cast<float>(y - 1);
        out.boxWidth = static_cast<float>(width - 4);
        out.boxHeight = static_cast<float>(height + 4);
        return out;
    }
    const bool square = iw == ih;
    if (f.caption.empty()) {
        if (square) {
            // A square icon shrinks on both axes to stay square, but a non-square one is clamped
            // per axis. For example, a 32×32 icon on a 24×24 face becomes 20×20 at left = top = 2,
            // giving the rect {2, 2, 23, 23}, which includes the +1 edge.
            if (ih >= height) iw = ih = height - 4;
            if (iw >= width) iw = ih = width - 4;
        } else {
            if (ih >= height) ih = height - 4;
            if (iw >= width) iw = width - 4;
        }
        const int left = x + (width - iw) / 2, top = y + (height - ih) / 2;
        out.iconRect = RECT{left, top, left + iw + 1, top + ih + 1};
        return out;
    }
    if (f.iconAbove == 1) {
        const SizePair text = MeasureTextInBox(f.caption, face, f.size, f.style, width, height);
        const int th = text.height;
        // The icon leaves 12 px plus the text height for the caption below it. With height 60 and
        // th 14, a 32 px icon fits under the limit of 34, top = (60 - 32 - 14 - 4) / 2 = 5, and
        // the box starts at 41 with height 20.
        if (ih > height - 12 - th) iw = ih = height - 12 - th;
        if (iw >= width) iw = ih = width - 8;
        const int left = x + (width - iw) / 2, top = y + (height - ih - th - 4) / 2;
        out.iconRect = RECT{left, top, left + iw, top + ih};
        out.boxX = static_cast<float>(x + 2);
        out.boxY = static_cast<float>(top + ih + 4);
        out.boxWidth = static_cast<float>(width - 4);
        out.boxHeight = static_cast<float>(height - ih - 8);
        return out;
    }
    if (ih > height - 8) iw = ih = height - 8;
    if (iw >= width) iw = ih = width - 8;
    const int tw = MeasureText(f.caption, face, f.size, f.style);
    // Text and icon are centred as a group unless together they exceed the inner width, in which
    // case they start 3 px in. For example, width 100, tw 40 and a 16 px icon give left = 20, box
    // x = 38 and box width = 80.
    const int left = tw + iw + 2 > width - 4 ? x + 3 : x + (width - (tw + iw + 3)) / 2;
    const int top = y + (height - ih) / 2;
    out.iconRect = RECT{left, top, left + iw, top + ih};
    out.boxX = static_cast<float>(left + iw + 2);
    // One specific font face gets its box raised 2 px, which compensates for that font's vertical
    // metrics.
    out.boxY = static_cast<float>(face == "微软雅黑" ? y - 2 : y);
    out.boxWidth = static_cast<float>(width - iw - 4);
    out.boxHeight = static_cast<float>(height + 4);
    return out;
}

namespace {

// The face's rectangle in the forms the drawing steps use.
struct FaceBox {
    int x, y, width, height;
    float fx, fy, fw, fh;
};

// A line drawn once more along a path.
struct ExtraStroke {
    std::int32_t colour, alpha, width;
};

// One state of the style's look: fill and overlay in the face moved in by fillInset and made
// fillShrink smaller, the gradient from gradientTop down to gradientBottom, the border (and an
// extra line along it), the inner line (and an extra line along that).
void DrawStateLook(FaceCanvas& c, const ButtonStateStyle& s, const FaceBox& b, float fillInset, float fillShrink,
                   float gradientTop, float gradientBottom, std::optional<ExtraStroke> alongBorder,
                   std::optional<ExtraStroke> alongInner)
{
    // The fill and overlay share one path and are painted in that order, so the overlay's alpha
    // blends over the fill; the gradient then goes over the same path.
    c.Path(b.fx + fillInset, b.fy + fillInset, b.fw - fillShrink, b.fh - fillShrink);
    c.Fill(s.fillColor, s.fillAlpha);
    c.Fill(s.overlayColor, s.overlayAlpha);
    c.Gradient(b.fx, gradientTop, b.fx, gradientBottom, s.gradientTopColor, s.gradientTopAlpha, s.gradientBottomColor,
               s.gradientBottomAlpha);
    // The border and inner line are 1 px and 3 px smaller so the strokes stay inside the clip that
    // BeginFace set to the face size plus 1.
    c.Path(b.fx, b.fy, b.fw - 1, b.fh - 1);
    c.Stroke(s.borderColor, s.borderAlpha, s.borderWidth);
    if (alongBorder) c.Stroke(alongBorder->colour, alongBorder->alpha, alongBorder->width);
    c.Path(b.fx + 1, b.fy + 1, b.fw - 3, b.fh - 3);
    c.Stroke(s.innerColor, s.innerAlpha, s.innerWidth);
    if (alongInner) c.Stroke(alongInner->colour, alongInner->alpha, alongInner->width);
}

// A selected button looks pressed only when selectedLooksPressed is set; otherwise selection
// counts as hot in LooksHot.
bool LooksPressed(const ButtonFace& f) { return f.pressed || (f.selected && f.selectedLooksPressed); }
bool LooksHot(const ButtonFace& f) { return f.hot || f.selected; }

// Clip to the face (unless asked not to), antialiased drawing and the defaults of a face given
// without a font face or a style.
void BeginFace(Graphics& g, ButtonFace& f)
{
    GpGraphics* handle = g.GetHandle();
    if (!f.noClip) {
        // The default clip is filled into f itself and is 1 px larger than the face, so the right
        // and bottom strokes are not cut off.
        if (!f.clip) f.clip = RECT{f.x, f.y, f.x + f.width + 1, f.y + f.height + 1};
        const RECT c = *f.clip;
        GdipSetClipRectI(handle, c.left, c.top, c.right - c.left, c.bottom - c.top, Gdiplus::CombineModeIntersect);
    }
    GdipSetTextRenderingHint(handle, Gdiplus::TextRenderingHintAntiAliasGridFit);
    GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeAntiAlias);
    // These defaults are written into f, which is why DrawSkinButtonFace takes a non-const face
    // and can dereference buttonStyle afterwards without a check.
    if (f.face.empty()) f.face = "宋体";
    if (!f.buttonStyle) f.buttonStyle = MakeDefaultButtonStyle();
}

// A face of pictures: the skin's state, or the state's image at most the face's size, then the
// caption when asked for.
void DrawImageFace(Graphics& g, const ButtonFace& f, StateSkin* skin, const FaceBox& b)
{
    if (skin) {
        skin->SetRect(b.x, b.y, b.width, b.height);
        // State priority is disabled, then pressed, then hot, then normal; the same order picks
        // the picture bytes below when there is no skin.
        if (f.disabled) skin->DrawState3(g);
        else if (LooksPressed(f)) skin->DrawState2(g);
        else if (LooksHot(f)) skin->DrawState1(g);
        else skin->DrawState0(g);
    } else {
        const std::vector<std::uint8_t>& bytes = f.disabled      ? f.disabledImage
                                                 : LooksPressed(f) ? f.pressedImage
                                                 : LooksHot(f)     ? f.hotImage
                                                                   : f.normalImage;
        Image image;
        if (!bytes.empty() && image.LoadFromBytes(bytes) == Gdiplus::Ok) {
            ImageSize size = SizeOf(image);
            // A square picture shrinks to the smaller face side and stays square, while others
            // clamp each axis separately. For example, 48×48 on a 32-wide, 40-tall face gives
            // 40×40 and then 32×32.
            if (size.w == size.h) {
                if (size.h > b.height) size.w = size.h = b.height;
                if (size.w > b.width) size.w = size.h = b.width;
            } else {
                if (size.h > b.height) size.h = b.height;
                if (size.w > b.width) size.w = b.width;
            }
            g.DrawImageScaled(image.GetHandle(), b.fx, b.fy, static_cast<float>(size.w), static_cast<float>(size.h));
        }
    }
    if (f.captionInImageMode) {
        const GpStringFormatOwner format = MakeFormat(CaptionAlignment(f.captionAlignment), 1, 0, true);
        DrawCaption(g, f, RectF(b.fx + 3, b.fy, b.fw - 6, b.fh), format.Get(), f.textColor, f.style,
                    f.captionAlignment);
    }
}

// The normal state under the others: the style's normal look, or the built-in look of a face
// with an icon.
void DrawNormalStep(FaceCanvas& c, Graphics& g, const ButtonFace& f, StateSkin* skin, const FaceBox& b)
{
    const float fx = b.fx, fy = b.fy, fw = b.fw, fh = b.fh;
    const bool builtIn = f.defaultLookNormal && !f.icon.empty();
    // This step draws nothing for picture faces, or for faces without a style whose built-in look
    // is off or that have no icon; the pressed and hot steps then draw over nothing.
    if (f.faceMode != kFaceStyle && !builtIn) return;
    if (skin) {
        // The skin rectangle set here is also used by DrawPressedStep and DrawHotStep in style
        // mode, which do not set it themselves.
        skin->SetRect(b.x, b.y, b.width, b.height);
        if (f.disabled) skin->DrawState3(g);
        else if (!f.hot && !f.pressed) skin->DrawState0(g);
        return;
    }
    if (f.faceMode == kFaceStyle) {
        // A hot face gets no normal look underneath, because DrawHotStep paints the full hot look;
        // a selected but not hot face still gets the normal look plus an accent border.
        if (f.hot) return;
        std::optional<ExtraStroke> accent;
        if (LooksHot(f)) accent = ExtraStroke{static_cast<std::int32_t>(f.accentColor), 100, 1};
        DrawStateLook(c, f.buttonStyle->normal, b, 1, 2, fy - 1, fy + fh, accent, std::nullopt);
        return;
    }
    const auto accent = static_cast<std::int32_t>(f.accentColor);
    c.Path(fx, fy, fw - 1, fh - 1, 5);
    c.Stroke(0, 80, 1);
    if (LooksHot(f)) c.Stroke(accent, 100, 1);
    c.Path(fx + 1, fy + 1, fw - 3, fh - 3, 3);
    c.Fill(0xFFFFFF, 100);
    // A disabled face uses a grey gradient; otherwise the accent colour is used at a constant
    // alpha of 60.
    if (f.disabled) c.Gradient(fx, fy - 1, fx, fy + fh, 0x808080, 80, 0x606060, 60);
    else c.Gradient(fx, fy - 1, fx, fy + fh, accent, 60, accent, 60);
    c.Stroke(0xFFFFFF, 100, 1);
}

// The pressed state over the normal one.
void DrawPressedStep(FaceCanvas& c, Graphics& g, const ButtonFace& f, StateSkin* skin, const FaceBox& b,
                     std::uint32_t tint)
{
    const float fx = b.fx, fy = b.fy, fw = b.fw, fh = b.fh;
    if (f.faceMode == kFaceStyle) {
        if (skin) {
            skin->DrawState2(g);
            return;
        }
        std::optional<ExtraStroke> tinted;
        // A face whose tint differs from white gets an extra tinted line along the inner line.
        if (tint != 0xFFFFFF) tinted = ExtraStroke{static_cast<std::int32_t>(tint), 30, 1};
        DrawStateLook(c, f.buttonStyle->pressed, b, 0, 1, fy, fy + fh, std::nullopt, tinted);
    } else if (f.defaultLookHover && !f.icon.empty()) {
        if (skin) {
            skin->SetRect(b.x, b.y, b.width, b.height);
            skin->DrawState2(g);
            return;
        }
        c.Path(fx, fy, fw - 1, fh - 1);
        c.Fill(0xFFFFFF, 100);
        c.Gradient(fx, fy, fx, fy + fh, 0, 50, 0xFFFFFF, 0);
        c.Stroke(0, 60, 1);
        c.Path(fx + 1, fy + 1, fw - 3, fh - 3);
        c.Stroke(0xFFFFFF, 100, 1);
    }
}

// The hot state over the normal one.
void DrawHotStep(FaceCanvas& c, Graphics& g, const ButtonFace& f, StateSkin* skin, const FaceBox& b,
                 std::uint32_t tint)
{
    const float fx = b.fx, fy = b.fy, fw = b.fw, fh = b.fh;
    if (f.faceMode == kFaceStyle) {
        if (skin) {
            skin->DrawState1(g);
            return;
        }
        const ButtonStateStyle& h = f.buttonStyle->hot;
        std::optional<ExtraStroke> again;  // a tinted face's border is drawn twice
        // With a non-white tint, the hot border is stroked a second time along the same path,
        // which darkens it.
        if (tint != 0xFFFFFF) again = ExtraStroke{h.borderColor, h.borderAlpha, h.borderWidth};
        DrawStateLook(c, h, b, 2, 4, fy, fy + fh - 1, again, std::nullopt);
    } else if (f.defaultLookHover && !f.icon.empty()) {
        if (skin) {
            skin->SetRect(b.x, b.y, b.width, b.height);
            skin->DrawState1(g);
            return;
        }
        const auto accent = static_cast<std::int32_t>(f.accentColor);
        c.Path(fx + 1, fy + 1, fw - 2, fh - 2);
        c.Fill(0xFFFFFF, 100);
        c.Gradient(fx, fy, fx, fy + fh, accent, 30, accent, 60);
        c.Path(fx, fy, fw - 1, fh - 1);
        c.Stroke(0, 80, 1);
        c.Path(fx + 1, fy + 1, fw - 3, fh - 3);
        c.Stroke(0xFFFFFF, 120, 1);
    }
}

// The caption alone, or the icon with its caption beside or under it.
void DrawFaceContent(Graphics& g, const ButtonFace& f)
{
    // The disabled icon is used only when the face is disabled and has one; otherwise the normal
    // icon is used, even if the face is disabled.
    const std::vector<std::uint8_t>& iconBytes = f.disabled && !f.disabledIcon.empty() ? f.disabledIcon : f.icon;
    Image icon;
    ImageSize iconSize;
    if (!iconBytes.empty() && icon.LoadFromBytes(iconBytes) == Gdiplus::Ok) iconSize = SizeOf(icon);
    const ButtonContentLayout layout = LayoutButtonContent(f, iconSize.w, iconSize.h);
    const RectF box(layout.boxX, layout.boxY, layout.boxWidth, layout.boxHeight);
    // A missing or unloadable icon sends the face down the caption-only path with the no-icon text
    // box from LayoutButtonContent.
    if (iconSize.w <= 0 || iconSize.h <= 0) {
        int alignment = CaptionAlignment(f.captionAlignment);
        int style = f.style;
        std::uint32_t colour = f.textColor;
        if (f.disabled) {
            colour = f.disabledTextColor;
        } else if (f.faceMode != kFaceStyle && f.faceMode != kFaceImages) {
            alignment = DefaultLookAlignment(f.defaultLookAlignment);
            // Only the built-in look changes the text for hot or selected faces: defaultLookHover
            // decides which style value the caption uses.
            if (LooksHot(f)) style = f.defaultLookHover ? 4 : 0;
        }
        const GpStringFormatOwner format = MakeFormat(alignment, 1, Gdiplus::StringFormatFlagsNoWrap, true);
        DrawCaption(g, f, box, format.Get(), colour, style, f.defaultLookAlignment);
        return;
    }
    const RECT ir = layout.iconRect;
    if (!f.caption.empty()) {
        const GpStringFormatOwner format = f.iconAbove == 1 ? MakeFormat(1, 0, 0, true)
                                                            : MakeFormat(0, 1, Gdiplus::StringFormatFlagsNoWrap, true);
        DrawCaption(g, f, box, format.Get(), f.textColor, f.style, f.iconAbove == 1 ? 1 : 0);
    }
    // The icon is drawn after the caption, so it lies on top wherever the two overlap.
    g.DrawImageScaled(icon.GetHandle(), static_cast<float>(ir.left), static_cast<float>(ir.top),
                      static_cast<float>(ir.right - ir.left), static_cast<float>(ir.bottom - ir.top));
}

} // namespace

void DrawSkinButtonFace(Graphics& g, ButtonFace& f)
{
    GpGraphics* handle = g.GetHandle();
    BeginFace(g, f);
    const FaceBox box{f.x, f.y, f.width, f.height, static_cast<float>(f.x), static_cast<float>(f.y),
                      static_cast<float>(f.width), static_cast<float>(f.height)};
    // A skin is used only when skinMode is non-zero, even if f.skin is set.
    StateSkin* skin = f.skinMode != 0 ? f.skin : nullptr;

    if (f.faceMode == kFaceImages) {
        DrawImageFace(g, f, skin, box);
        // The clip is reset only when BeginFace set one, leaving a caller's own clip alone when
        // noClip is set.
        if (!f.noClip) GdipResetClip(handle);
        return;
    }

    if (skin) {
        GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeAntiAlias);
        GdipSetPixelOffsetMode(handle, Gdiplus::PixelOffsetModeHighQuality);
    }
    const ButtonStyle& style = *f.buttonStyle;
    // With no tint given, the normal fill colour serves as the tint, so the extra tinted strokes
    // in the pressed and hot steps depend on that colour being white.
    const std::uint32_t tint = f.tintColor.value_or(static_cast<std::uint32_t>(style.normal.fillColor));
    FaceCanvas canvas(g, style.cornerSize);
    DrawNormalStep(canvas, g, f, skin, box);
    // A disabled face never takes the pressed step from pressed, but a selected face with
    // selectedLooksPressed still does.
    if ((f.pressed && !f.disabled) || (f.selected && f.selectedLooksPressed))
        DrawPressedStep(canvas, g, f, skin, box, tint);
    else if (LooksHot(f) && !f.disabled)
        DrawHotStep(canvas, g, f, skin, box, tint);
    DrawFaceContent(g, f);

    GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeAntiAlias);
    // Pixel offset mode goes back to default because the skin branch raised it; smoothing stays
    // antialiased as BeginFace set it.
    GdipSetPixelOffsetMode(handle, Gdiplus::PixelOffsetModeDefault);
    if (!f.noClip) GdipResetClip(handle);
}

} // namespace ks
