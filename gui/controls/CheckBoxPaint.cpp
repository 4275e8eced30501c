// The four looks of the check box: the toggle buttons through the shared button face, the glyph
// check box and the switch.
#include "gui/controls/CheckBox.h"

#include "gui/control/ButtonFace.h"
#include "gui/control/ControlPaint.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/controls/CheckGlyph.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/CommandCodes.h"

namespace ks {

namespace {

namespace DllExports = Gdiplus::DllExports;

// Fills the path with a solid brush of the given ARGB colour; if the brush cannot be created, that
// layer is simply skipped instead of failing the paint.
void FillPathWith(Graphics& g, Gdiplus::GpPath* path, std::uint32_t argb)
{
    if (const GpBrushOwner brush = OwnedSolidFill(argb)) g.FillPath(brush.Get(), path);
}

void FillEllipseWith(Graphics& g, float x, float y, float w, float h, std::uint32_t argb)
{
    if (const GpBrushOwner brush = OwnedSolidFill(argb)) g.FillEllipse(brush.Get(), x, y, w, h);
}

// Outlines an ellipse inside the knob rectangle k, shrunk by inset on every side; a 20 x 20 knob
// with inset 3 gives a 14 x 14 ellipse at (left + 3, top + 3), so PaintSwitch gets concentric
// rings by calling this at insets 1 to 4.
void RingWith(Graphics& g, const RECT& k, int inset, std::uint32_t argb)
{
    const GpPenOwner pen = OwnedPen(argb, 1, Gdiplus::UnitPixel);
    if (!pen) return;
    g.DrawEllipse(pen.Get(), static_cast<float>(k.left + inset), static_cast<float>(k.top + inset),
                  static_cast<float>(k.right - k.left - 2 * inset), static_cast<float>(k.bottom - k.top - 2 * inset));
}

void OutlinePath(Graphics& g, Gdiplus::GpPath* path, std::uint32_t argb)
{
    if (const GpPenOwner pen = OwnedPen(argb, 1, Gdiplus::UnitPixel)) g.DrawPath(pen.Get(), path);
}

} // namespace

// Draws the current look onto whatever canvas the caller hands in, so Paint can aim it at the
// control's paint surface or at a memory DC that is faded in; toggle buttons go through
// ButtonFace, everything else through the glyph drawers.
void CheckBox::DrawLook(Graphics& canvas, std::int32_t code, std::int32_t animating, std::int32_t frame)
{
    const FontSpec font = ResolveControlFont();
    const std::int32_t w = ControlWidth(), h = ControlHeight();
    const bool hover = code == kCheckPaintHover, pressedLook = code == kCheckPaintPressed;
    const bool isDisabled = ControlDisabled() != 0;
    const bool checked = GetStateValue() != 0;
    const std::string caption = ControlText();
    DllExports::GdipSetTextRenderingHint(canvas.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    if (buttonLook != 0) {
        ButtonFace face;
        face.width = w;
        face.height = h;
        face.caption = caption;
        face.icon = icon;
        face.accentColor = faceColor;
        face.textColor = font.colour;
        face.disabledTextColor = 0x808080;
        face.defaultLookHover = 1;
        face.faceMode = faceMode;
        // In image face mode the four state images fill the normal, hot, pressed and disabled
        // slots in stateImages order; in other modes only iconLayout matters, deciding whether the
        // icon sits above the caption.
        if (faceMode == kFaceImages) {
            face.normalImage = stateImages[0];
            face.hotImage = stateImages[1];
            face.pressedImage = stateImages[2];
            face.disabledImage = stateImages[3];
            face.captionInImageMode = captionOverImages;
        } else {
            face.iconAbove = iconLayout;
        }
        face.hot = hover;
        face.pressed = pressedLook;
        face.disabled = isDisabled;
        face.skinMode = GetSkinMode();
        face.skin = GetSkin().get();
        face.face = font.face;
        // A font size or glow radius that is not positive falls back to 12 or 4, so an unset font
        // still gives readable text.
        face.size = font.size > 0 ? font.size : 12;
        face.style = font.style;
        face.glow = font.glow;
        face.glowColor = font.glowColour;
        face.glowRadius = font.glowRadius > 0 ? font.glowRadius : 4;
        // a checked toggle button shows its hover look, or its pressed look when asked
        face.selected = checked;
        face.selectedLooksPressed = checkedShowsPressed != 0;
        DrawSkinButtonFace(canvas, face);
        return;
    }
    CheckGlyphState state;
    state.hover = hover;
    state.checked = checked;
    state.pressed = pressedLook;
    state.disabled = isDisabled;
    state.textFormatFlags = textFormatFlags;
    // Only the animated glyph draws a focus rectangle, so only it asks the owner which control has
    // focus; without an owner the control counts as unfocused.
    if (animated != 0) {
        ControlOwner* owner = FindControlOwner(GetHandle());
        state.focused = owner && owner->QueryFocusedControl() == GetId();
        state.showFocusRect = showFocusRect != 0;
        DrawAnimatedCheckGlyph(canvas, 0, 0, w, h, caption, state, animating == 1, frame, font);
    } else {
        // The static glyph gets the eight custom pictures only while customGlyphImages is set; a
        // null pointer selects the built-in drawn box.
        DrawCheckGlyph(canvas, 0, 0, w, h, caption, state, customGlyphImages != 0 ? &glyphImages : nullptr, font);
    }
}

void CheckBox::Paint(std::int32_t code, std::int32_t animating, std::int32_t frame)
{
    // The draw context is reset before every paint, so no earlier paint can leak its settings into
    // this one.
    SetDrawContext(0, 0, 0, 0, std::string());
    if (isSwitch != 0) {
        PaintSwitch(code);
        return;
    }
    // Only hover and leave fade, and only for button looks, non-animated glyphs or custom-image
    // glyphs: code 1 on a toggle button fades, while code 3, code 9 or the animated built-in glyph
    // draw at once.
    const bool fade = (code == kCheckPaintHover || code == kCheckPaintLeave) &&
                      (buttonLook != 0 || animated == 0 || customGlyphImages != 0);
    // A snapshot request, exactly the single byte 0x01, forces the direct path even when a fade
    // would apply.
    const bool snapshot = [this] {
        const std::vector<std::uint8_t> request = SnapshotBytes();
        return request.size() == 1 && request[0] == 0x01;
    }();
    if (!fade || snapshot) {
        ControlPaint paint(*this, code);
        if (!paint.Ready()) return;
        DrawLook(paint.Canvas(), code, animating, frame);
        return;
    }
    // the new look is drawn apart and faded in over the old one
    if (!PrepareBackBuffer(kPaintBackBufferOnly)) return;
    HDC image = CreateControlMemoryDc();
    if (!image) return;
    {
        Graphics canvas;
        canvas.CreateFromHdc(image, nullptr, GetId(), GetHandle());
        DrawLook(canvas, code, animating, frame);
    }
    AnimateBounds(image, 0, std::nullopt, GetId(), 0, 0, ControlWidth(), ControlHeight());
}

void CheckBox::PaintSwitch(std::int32_t code)
{
    // The switch is laid out before every paint, so the track and knob rectangles follow the
    // current size and checked state.
    LayoutSwitch();
    // codes 1, 2 and 3 update the back buffer only
    ControlPaint paint(*this, code == kPaintAndPresent ? kPaintAndPresent : kPaintBackBufferOnly);
    if (!paint.Ready()) return;
    Graphics& g = paint.Canvas();
    DllExports::GdipSetTextRenderingHint(g.GetHandle(), Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    DllExports::GdipSetInterpolationMode(g.GetHandle(), Gdiplus::InterpolationModeHighQuality);
    DllExports::GdipSetSmoothingMode(g.GetHandle(), Gdiplus::SmoothingModeAntiAlias);
    const bool checked = GetStateValue() != 0;
    const FontSpec font = ResolveControlFont();
    const RECT& t = trackRect;
    const RECT& k = knobRect;
    const int tw = t.right - t.left, th = t.bottom - t.top, kw = k.right - k.left, kh = k.bottom - k.top;
    // Pictures replace the drawn track only when both are set; with one missing the capsule is
    // drawn, and the picture keeps its natural size at (0, 0).
    if (!onImage.empty() && !offImage.empty()) {
        Image picture;
        if (picture.LoadFromBytes(checked ? onImage : offImage) == 0 && picture.GetHandle())
            g.DrawImageRectI(picture.GetHandle(), 0, 0);
    } else {
        // The track is built in layers: a white base at alpha 200, the state colour at alpha 200
        // (grey when disabled), a top-to-bottom dark-to-light gloss, a dark outline, then a white
        // outline one pixel inside.
        if (const GpPathOwner trackOwned = OwnedPath()) {
            Gdiplus::GpPath* const track = trackOwned.Get();
            AddCapsulePath(track, static_cast<float>(t.left), static_cast<float>(t.top), static_cast<float>(tw),
                           static_cast<float>(th));
            FillPathWith(g, track, ColorToArgb(0xFFFFFFu, 200));
            const std::uint32_t fill = ControlDisabled() != 0 ? 0x808080u : checked ? onColor : offColor;
            FillPathWith(g, track, ColorToArgb(fill, 200));
            const Gdiplus::GpPointF from(static_cast<float>(t.left), static_cast<float>(t.top));
            const Gdiplus::GpPointF to(static_cast<float>(t.left), static_cast<float>(t.bottom));
            Gdiplus::GpLineGradient* gradient = nullptr;
            // With a zero-height track no gradient is created; the null brush owner then skips the
            // gloss fill.
            if (th > 0)
                DllExports::GdipCreateLineBrush(&from, &to, ColorToArgb(0u, 50), ColorToArgb(0xFFFFFFu, 50),
                                                Gdiplus::WrapModeTileFlipXY, &gradient);
            if (const GpBrushOwner gradientOwned{gradient}) g.FillPath(gradient, track);
            OutlinePath(g, track, ColorToArgb(0u, 130));
            // The same path object is cleared and reused for the inner highlight, which is 2
            // pixels smaller each way: an 18-pixel-high track gives a 16-pixel capsule.
            DllExports::GdipResetPath(track);
            AddCapsulePath(track, static_cast<float>(t.left + 1), static_cast<float>(t.top + 1),
                           static_cast<float>(tw - 2), static_cast<float>(th - 2));
            OutlinePath(g, track, ColorToArgb(0xFFFFFFu, 80));
        }
        // The knob ellipse sits 3 pixels inside the knob square, so an 18 x 18 knob gives a 12 x
        // 12 ellipse; it is first filled nearly opaque white, so the knob colour at alpha 200 does
        // not show the track through it.
        const float ex = static_cast<float>(k.left + 3), ey = static_cast<float>(k.top + 3);
        const float ew = static_cast<float>(kw - 6), eh = static_cast<float>(kh - 6);
        FillEllipseWith(g, ex, ey, ew, eh, ColorToArgb(0xFFFFFFu, 254));
        FillEllipseWith(g, ex, ey, ew, eh, ColorToArgb(knobColor, 200));
        const GpPathOwner knobOwned = OwnedPath();
        Gdiplus::GpPath* const knob = knobOwned.Get();
        // A knob square 6 pixels or smaller leaves no ellipse, so the shading is skipped.
        if (knob && ew > 0 && eh > 0) {
            DllExports::GdipAddPathEllipse(knob, ex, ey, ew, eh);
            Gdiplus::GpPathGradient* shade = nullptr;
            DllExports::GdipCreatePathGradientFromPath(knob, &shade);
            if (const GpBrushOwner shadeOwned{shade}) {
                // The shading flips with the state: when checked the centre is bright and the rim
                // dark, when unchecked the centre is faintly dark and the rim bright.
                Gdiplus::ARGB centre = checked ? ColorToArgb(0xFFFFFFu, 220) : ColorToArgb(0u, 20);
                Gdiplus::ARGB surround = checked ? ColorToArgb(0u, 80) : ColorToArgb(0xFFFFFFu, 220);
                INT one = 1;
                DllExports::GdipSetPathGradientCenterColor(shade, centre);
                DllExports::GdipSetPathGradientSurroundColorsWithCount(shade, &surround, &one);
                DllExports::GdipSetPathGradientLinearBlend(shade, 1, 1);
                DllExports::GdipSetPathGradientFocusScales(shade, 0.6f, 0.6f);
                g.FillPath(shade, knob);
            }
        }
        // A checked knob gets two extra rings at insets 3 and 1 on top of the three that every
        // state draws.
        if (checked) {
            RingWith(g, k, 3, ColorToArgb(0xFFFFFFu, 50));
            RingWith(g, k, 1, ColorToArgb(0xFF8800u, 80));
        }
        RingWith(g, k, 2, ColorToArgb(0xFF8800u, 80));
        RingWith(g, k, 3, ColorToArgb(0u, 180));
        RingWith(g, k, 4, ColorToArgb(0xFF8800u, 80));
    }
    // the on text right of the knob, the off text left of it
    const std::string& text = checked ? onText : offText;
    // The checked box starts at the knob's right edge and is tw - kw wide; the unchecked box
    // starts at the track's left edge and is ControlWidth() - kw wide, so the text always lands on
    // the side away from the knob.
    const RectF box = checked ? RectF(static_cast<float>(k.right), static_cast<float>(t.top + 1),
                                      static_cast<float>(tw - kw), static_cast<float>(th))
                              : RectF(static_cast<float>(t.left), static_cast<float>(t.top + 1),
                                      static_cast<float>(ControlWidth() - kw), static_cast<float>(th));
    // The box is computed first, but with no text for the current state nothing is drawn.
    if (text.empty()) return;
    const GpStringFormatOwner ownOwned = OwnedTypographicFormat();
    Gdiplus::GpStringFormat* const own = ownOwned.Get();
    if (own) {
        DllExports::GdipSetStringFormatAlign(own, Gdiplus::StringAlignmentCenter);
        DllExports::GdipSetStringFormatLineAlign(own, Gdiplus::StringAlignmentCenter);
    }
    // If no typographic format could be created, the caption is drawn with a null format and so
    // without the centring.
    DrawCheckCaption(g, text, box, font, own, Gdiplus::UnitWorld);
}

} // namespace ks
