/*
 * Paints the glyph check box: an animated variant built from frames of a shared strip, and a
 * static variant drawn either from rectangles and gradients or from eight caller pictures. Each
 * drawer clips to its rectangle plus one pixel, draws the box and tick at the left edge, then the
 * caption to its right through DrawCaption and DrawCheckCaption, and finally resets the clip.
 * DrawCheckCaption chooses between glow text and plain text and can measure the plain text for a
 * focus rectangle. TintImageBytes recolours the skin tick picture into encoded image bytes, which
 * the built-in static look loads as its tick.
 */
#include "gui/controls/CheckGlyph.h"

#include <utility>

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/GlowText.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/SkinLibrary.h"

namespace ks {

namespace {

constexpr int kTickPicture = 2;  // skin image: green tick, 13 x 12
// The strip frame numbers; DrawAnimatedCheckGlyph draws frame values 1, 3 and 4 straight from
// these numbers.
enum GlyphFrame : int { kLargeTick = 1, kHoverBox = 2, kTick = 3, kSmallTick = 4, kNormalBox = 5, kDisabledBox = 6 };

namespace DllExports = Gdiplus::DllExports;

// A one-pixel pen.
GpPenOwner Pen(std::uint32_t argb) { return OwnedPen(argb, 1, Gdiplus::UnitPixel); }

// Replaces any clip already set rather than intersecting with it.
void SetClip(Graphics& canvas, const RECT& r)
{
    DllExports::GdipSetClipRectI(canvas.GetHandle(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 Gdiplus::CombineModeReplace);
}

// The caption in a layout box: near alignment, centred lines, the given format flags (0: no wrap).
RectF DrawCaption(Graphics& canvas, const std::string& caption, const RectF& box, const FontSpec& font,
                  std::int32_t flags, bool measure)
{
    RectF measured(0, 0, 0, 0);
    // An empty caption returns a zero rectangle, which also suppresses the focus rectangle because
    // its width is 0.
    if (caption.empty()) return measured;
    const GpStringFormatOwner owned = OwnedStringFormat(flags != 0 ? flags : 0x1000);
    Gdiplus::GpStringFormat* const format = owned.Get();
    DllExports::GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentNear);
    DllExports::GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentCenter);
    DrawCheckCaption(canvas, caption, box, font, format, Gdiplus::UnitPixel, measure ? &measured : nullptr);
    return measured;
}

} // namespace

// A missing face falls back to a fixed default face and a size that is not positive to 12; glow
// text never measures, so measured keeps its incoming value and no focus rectangle follows glow
// captions.
void DrawCheckCaption(Graphics& canvas, const std::string& text, const RectF& box, const FontSpec& font,
                      Gdiplus::GpStringFormat* format, Gdiplus::Unit unit, RectF* measured)
{
    const std::string face = font.face.empty() ? std::string("宋体") : font.face;
    const float size = static_cast<float>(font.size > 0 ? font.size : 12);
    if (font.glow != 0) {
        GlowTextOptions options;
        options.glowRadius = font.glowRadius > 0 ? font.glowRadius : 4;
        options.face = face;
        options.style = font.style;
        options.size = size;
        options.format = format;
        DrawTextGlow(canvas, text, box, font.colour, font.glowColour, options);
    } else if (const GpFontOwner owned{CreateGdipFont(face, size, font.style, unit)}) {
        GpFont* const gdipFont = owned.Get();
        // The text brush uses alpha 254 rather than 255.
        const GpBrushOwner brush = OwnedSolidFill(ColorToArgb(font.colour, 254));
        if (brush) canvas.DrawString(text, gdipFont, brush.Get(), box, format);
        if (measured) {
            // The text is measured one pixel higher than it is drawn; the focus rectangle later
            // draws one more pixel up.
            RectF layout = box;
            layout.Y -= 1;
            canvas.MeasureString(text, gdipFont, layout, format, *measured);
        }
    }
}

void DrawAnimatedCheckGlyph(Graphics& canvas, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            const std::string& caption, const CheckGlyphState& state, bool animating,
                            std::int32_t frame, const FontSpec& font)
{
    SetClip(canvas, RECT{x, y, x + width + 1, y + height + 1});
    // The glyph starts one pixel left of x, and gw keeps 21 as the caption offset unless a frame
    // actually loads and sets its own width.
    const int gx = x - 1;
    ImageFrameList& strip = CheckBoxFrames();
    int gw = 21;
    auto draw = [&](int number, float scale) {
        Image picture;
        if (picture.LoadFromBytes(strip.GetFrameBytes(number)) != 0 || !picture.GetHandle()) return;
        const SIZE size = imaging::ImageSize(picture.GetHandle());
        gw = size.cx;
        const float w = static_cast<float>(size.cx) * scale, h = static_cast<float>(size.cy) * scale;
        // A scaled frame stays centred on its natural box: a 20-pixel frame at scale 0.5 is 10
        // pixels wide and shifted right by 5.
        canvas.DrawImageScaled(picture.GetHandle(), gx + (static_cast<float>(size.cx) - w) / 2,
                               y + (static_cast<float>(height) - h) / 2, w, h);
    };
    // During animation the normal box is always drawn; frame 4 adds the small tick at 0.6 while
    // checking and 0.5 while unchecking, frames 1 and 3 draw at full size, and any other frame
    // shows the empty box.
    if (animating) {
        draw(kNormalBox, 1);
        if (frame == kSmallTick)
            draw(kSmallTick, state.checked ? 0.6f : 0.5f);
        else if (frame == kLargeTick || frame == kTick)
            draw(frame, 1);
    } else {
        // Outside animation, disabled wins over hover; there is no pressed box, and a checked
        // control adds the full tick.
        draw(state.disabled ? kDisabledBox : state.hover ? kHoverBox : kNormalBox, 1);
        if (state.checked) draw(kTick, 1);
    }
    // The caption box starts gw - 2 pixels right of the glyph, 2 pixels lower unless glowing, and
    // is the full width; the clip trims whatever runs past the edge.
    const RectF box(static_cast<float>(gx + gw - 2), static_cast<float>(font.glow != 0 ? y : y + 2),
                    static_cast<float>(width), static_cast<float>(height + 1));
    // The caption is measured only when the focus rectangle will be drawn.
    const RectF measured = DrawCaption(canvas, caption, box, font, state.textFormatFlags,
                                       state.focused && state.showFocusRect);
    if (state.focused && state.showFocusRect && measured.Width > 0) {
        const GpPenOwner pen = Pen(ColorToArgb(0u, 200));
        DllExports::GdipSetPenDashStyle(pen.Get(), Gdiplus::DashStyleDot);
        canvas.DrawRectangle(pen.Get(), measured.X, measured.Y - 1, measured.Width, measured.Height);
    }
    DllExports::GdipResetClip(canvas.GetHandle());
}

void DrawCheckGlyph(Graphics& canvas, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    const std::string& caption, const CheckGlyphState& state,
                    const std::array<std::vector<std::uint8_t>, 8>* images, const FontSpec& font)
{
    const RECT textRect{x, y, x + width + 1, y + height + 1};
    SetClip(canvas, textRect);
    // A 12-pixel box is centred vertically: with height 20 it sits at y + 4.
    const int y0 = y + (height - 12) / 2;
    int gw = 13;
    auto picture = [&](int index) {
        Image image;
        if (!images || image.LoadFromBytes((*images)[static_cast<std::size_t>(index)]) != 0 || !image.GetHandle())
            return;
        const SIZE size = imaging::ImageSize(image.GetHandle());
        gw = size.cx;
        canvas.DrawImageScaledI(image.GetHandle(), x, y + (height - size.cy) / 2, size.cx, size.cy);
    };
    // checkedBase picks the first four pictures for checked and the last four for unchecked;
    // adding 0 to 3 selects normal, hover, pressed or disabled, as in GlyphImage.
    const int checkedBase = state.checked ? 0 : 4;
    // The built-in box is an 11 x 11 white square overlaid with a 12-pixel vertical gradient from
    // faint dark at the top to near-white at the bottom.
    if (!images) {
        canvas.FillRectangleI(OwnedSolidFill(ColorToArgb(0xFFFFFFu, 254)).Get(), x + 3, y0 + 1, 11, 11);
        const Gdiplus::GpPointF from(static_cast<float>(x), static_cast<float>(y0));
        const Gdiplus::GpPointF to(static_cast<float>(x), static_cast<float>(y0 + 12));
        Gdiplus::GpLineGradient* gradient = nullptr;
        DllExports::GdipCreateLineBrush(&from, &to, ColorToArgb(0u, 40), ColorToArgb(0xFFFFFFu, 254),
                                        Gdiplus::WrapModeTileFlipXY, &gradient);
        if (const GpBrushOwner owned{gradient}) canvas.FillRectangleI(gradient, x + 3, y0 + 1, 11, 11);
    }
    if (state.hover && !state.disabled) {
        if (images) {
            picture(checkedBase + 1);
        } else {
            // a soft ring in the accent colour around the box, then a tinted box
            DllExports::GdipSetClipRectI(canvas.GetHandle(), x + 2, y0, 12, 12, Gdiplus::CombineModeIntersect);
            if (const GpPathOwner owned = OwnedPath()) {
                Gdiplus::GpPath* const ring = owned.Get();
                AddRoundRectPathI(ring, static_cast<float>(x - 1), static_cast<float>(y0 - 3), 18, 18, 6);
                DllExports::GdipSetClipPath(canvas.GetHandle(), ring, Gdiplus::CombineModeXor);
                const std::pair<std::uint32_t, float> centres[] = {{ColorToArgb(0xFFFFFFu, 254), 0.4f},
                                                                    {ColorToArgb(kCheckAccentColor, 255), 0.3f}};
                // Two glow passes, a white core with focus 0.4 and then the accent with focus 0.3,
                // each fade to transparent white at the ring's edge.
                for (const auto& [centre, focus] : centres) {
                    Gdiplus::GpPathGradient* glow = nullptr;
                    DllExports::GdipCreatePathGradientFromPath(ring, &glow);
                    if (!glow) continue;
                    const GpBrushOwner glowOwned(glow);
                    Gdiplus::ARGB surround = ColorToArgb(0xFFFFFFu, 0);
                    INT one = 1;
                    DllExports::GdipSetPathGradientCenterColor(glow, centre);
                    DllExports::GdipSetPathGradientSurroundColorsWithCount(glow, &surround, &one);
                    DllExports::GdipSetPathGradientFocusScales(glow, focus, focus);
                    canvas.FillPath(glow, ring);
                }
            }
            DllExports::GdipResetClip(canvas.GetHandle());
            // The tint runs diagonally from the accent at alpha 90 to faint white across the box,
            // after the clip reset removed the halo clip.
            const int top = y + (height - 11) / 2;
            const Gdiplus::GpPointF from(static_cast<float>(x), static_cast<float>(top));
            const Gdiplus::GpPointF to(static_cast<float>(x + 12), static_cast<float>(top + 12));
            Gdiplus::GpLineGradient* tint = nullptr;
            DllExports::GdipCreateLineBrush(&from, &to, ColorToArgb(kCheckAccentColor, 90), ColorToArgb(0xFFFFFFu, 30),
                                            Gdiplus::WrapModeTileFlipXY, &tint);
            if (const GpBrushOwner owned{tint}) canvas.FillRectangleI(tint, x + 2, y0, 12, 12);
        }
    }
    // The built-in box gets a dark 12 x 12 outline, a white inner 9 x 9 outline and, when checked,
    // the tinted tick stretched to 13 x 12 over the box.
    if (!images) {
        canvas.DrawRectangleI(Pen(ColorToArgb(0u, 100)).Get(), x + 2, y0, 12, 12);
        canvas.DrawRectangleI(Pen(ColorToArgb(0xFFFFFFu, 254)).Get(), x + 4, y0 + 1, 9, 9);
        if (state.checked) {
            Image tick;
            if (tick.LoadFromBytes(TintImageBytes()) == 0 && tick.GetHandle())
                canvas.DrawImageScaledI(tick.GetHandle(), x + 2, y0, 13, 12);
        }
    } else if (!state.hover) {
        // With pictures and no hover, the normal picture, or the disabled one when disabled,
        // stands in for the box; while hovering the hover picture drawn above stands in for it.
        picture(checkedBase + (state.disabled ? 3 : 0));
    }
    // The pressed picture is drawn last, over whichever picture the state chose.
    if (images && state.pressed) picture(checkedBase + 2);
    // The clip is set again because the hover branch reset it.
    SetClip(canvas, textRect);
    // The caption follows the glyph width gw: glow text starts 3 pixels right at y - 1, and plain
    // text starts 2 pixels right at y + 1 and is width - gw + 2 wide.
    const RectF box = font.glow != 0
                          ? RectF(static_cast<float>(x + gw + 3), static_cast<float>(y - 1), static_cast<float>(width),
                                  static_cast<float>(height + 1))
                          : RectF(static_cast<float>(x + gw + 2), static_cast<float>(y + 1),
                                  static_cast<float>(width - gw + 2), static_cast<float>(height));
    DrawCaption(canvas, caption, box, font, state.textFormatFlags, false);
    DllExports::GdipResetClip(canvas.GetHandle());
}

// An empty picture selects the skin tick; failure to load it or to allocate the bitmap returns
// empty bytes.
std::vector<std::uint8_t> TintImageBytes(std::uint32_t colour, const std::vector<std::uint8_t>& picture)
{
    Image image;
    const std::vector<std::uint8_t>& source = picture.empty() ? SkinImage(kTickPicture) : picture;
    if (image.LoadFromBytes(source) != 0 || !image.GetHandle()) return {};
    const SIZE size = imaging::ImageSize(image.GetHandle());
    Gdiplus::GpBitmap* bitmap = nullptr;
    DllExports::GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    if (!bitmap) return {};
    const GpBitmapOwner owned(bitmap);
    // The colour is split with red in the low byte, in COLORREF order.
    const std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    auto* source32 = reinterpret_cast<Gdiplus::GpBitmap*>(image.GetHandle());
    for (INT px = 0; px < size.cx; ++px) {
        for (INT py = 0; py < size.cy; ++py) {
            Gdiplus::ARGB argb = 0;
            DllExports::GdipBitmapGetPixel(source32, px, py, &argb);
            const std::uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            // Pure white pixels are copied unchanged; any other pixel takes an alpha from its
            // darkness times its own alpha and has each channel scaled by the colour: an opaque
            // mid-grey pixel of 128 tinted pure red gets alpha 127 and RGB (128, 0, 0).
            if ((argb & 0xFFFFFF) != 0xFFFFFF) {
                const std::uint32_t alpha = (255 - (r + g + b) / 3) * a / 255;
                argb = (alpha << 24) | ((r * red / 255) << 16) | ((g * green / 255) << 8) | (b * blue / 255);
            }
            DllExports::GdipBitmapSetPixel(bitmap, px, py, argb);
        }
    }
    // The tinted bitmap is returned as encoded image bytes, ready for Image::LoadFromBytes.
    return EncodeImageToBytes(bitmap);
}

} // namespace ks
