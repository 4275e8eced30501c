// ScrollBar: the paint, the drawing of track, thumb and arrows, the colours derived from the base
// colour, the part skins, the arrow glyphs and the hover fade.
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/control/ControlPaint.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Image.h"
#include "gui/scroll/ScrollBar.h"
#include "gui/scroll/ScrollBarAxis.h"
#include "gui/foundation/SkinImages.h"

namespace ks {
namespace {

constexpr float kTolerance = 1e-7f;
constexpr int kGlyphRounded = 1;  // skin image: small dark triangle pointing down
constexpr int kGlyphFlat = 9;     // skin image: light blue chevron pointing down
constexpr UINT kHoverFadeInterval = 20;  // ms between the steps of an auto-hiding bar's fade
// The names of the draw context values while the bar draws.
const char* const kScrollBarContextNames = "当前位置|最大位置|最小位置";

GpPathOwner NewPath()
{
    GpPath* path = nullptr;
    Gdiplus::DllExports::GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    return GpPathOwner(path);
}

GpPenOwner NewPen(Gdiplus::ARGB colour)
{
    GpPen* pen = nullptr;
    Gdiplus::DllExports::GdipCreatePen1(colour, 1.0f, Gdiplus::UnitPixel, &pen);
    return GpPenOwner(pen);
}

GpBrushOwner NewSolid(Gdiplus::ARGB colour)
{
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::DllExports::GdipCreateSolidFill(colour, &brush);
    return GpBrushOwner(brush);
}

GpBrushOwner NewGradient(PointF from, PointF to, Gdiplus::ARGB start, Gdiplus::ARGB end)
{
    Gdiplus::GpLineGradient* brush = nullptr;
    Gdiplus::DllExports::GdipCreateLineBrush(&from, &to, start, end, Gdiplus::WrapModeTile, &brush);
    return GpBrushOwner(brush);
}

float Cut(float value) { return static_cast<float>(static_cast<int>(value)); }

void AddRectangle(GpPath* path, float x, float y, float w, float h)
{
    Gdiplus::DllExports::GdipAddPathRectangle(path, x, y, w, h);
}

// A capsule along the bar: two half circles across its breadth joined by straight sides.
void AddAxisCapsule(GpPath* path, bool vertical, float x, float y, float w, float h)
{
    if (!vertical) {
        AddCapsulePath(path, x, y, w, h);
        return;
    }
    const float d = Cut(w);
    Gdiplus::DllExports::GdipAddPathArc(path, x, y + h - d, w, d, 0, 180);
    Gdiplus::DllExports::GdipAddPathArc(path, x, y, w, d, 180, 180);
    Gdiplus::DllExports::GdipClosePathFigure(path);
}

// Skin image number turned clockwise by quarter turns, pixel by pixel, as a new ARGB bitmap.
GpImageOwner TurnedGlyph(int number, int quarterTurns)
{
    const CarriedImage* carried = CarriedSkinImage(number);
    if (!carried) return GpImageOwner();
    Image source;
    if (source.LoadFromBytes(Bytes(carried->data, carried->data + carried->size)) != 0) return GpImageOwner();
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(source.GetHandle());
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
    const bool across = quarterTurns % 2 != 0;
    const INT tw = static_cast<INT>(across ? h : w), th = static_cast<INT>(across ? w : h);
    Gdiplus::GpBitmap* turned = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(tw, th, 0, PixelFormat32bppARGB, nullptr, &turned);
    if (!turned) return GpImageOwner();
    const INT sw = static_cast<INT>(w), sh = static_cast<INT>(h);
    for (INT sy = 0; sy < sh; ++sy) {
        for (INT sx = 0; sx < sw; ++sx) {
            Gdiplus::ARGB c = 0;
            Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, sx, sy, &c);
            INT tx = sx, ty = sy;
            switch (quarterTurns % 4) {
            case 1: tx = sh - 1 - sy; ty = sx; break;
            case 2: tx = sw - 1 - sx; ty = sh - 1 - sy; break;
            case 3: tx = sy; ty = sw - 1 - sx; break;
            default: break;
            }
            Gdiplus::DllExports::GdipBitmapSetPixel(turned, tx, ty, c);
        }
    }
    return GpImageOwner(turned);
}

} // namespace

void ScrollBar::DeriveColors()
{
    const std::uint32_t white = 0xFFFFFF, black = 0;
    auto base = [this](std::uint8_t alpha) { return ColorToArgb(static_cast<std::uint32_t>(baseColor), alpha); };
    auto plain = [](std::uint32_t colour, std::uint8_t alpha) { return ColorToArgb(colour, alpha); };
    colors = {
        base(80), base(40), base(200), plain(white, 100), plain(black, 30), plain(white, 255), base(60), base(60),
        roundedStyle != 0 ? plain(black, 100) : base(60),
        // up (left) arrow: pressed gradient, hot gradient, border, idle fill and border
        plain(black, 40), plain(white, 250), plain(white, 250), plain(white, 100), plain(black, 80), plain(white, 100),
        plain(black, 60),
        // down (right) arrow: the same
        plain(black, 40), plain(white, 250), plain(white, 250), plain(white, 100), plain(black, 80), plain(white, 100),
        plain(black, 60),
    };
}

void ScrollBar::SetColors(const ScrollBarColorChanges& values, std::optional<std::int32_t> repaint)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) colors[i] = *values[i];
    if (repaint.value_or(0) == 1) RequestRepaint();
}

void ScrollBar::SetPartSkins(const StateSkin& track, const StateSkin& thumb, const StateSkin& minArrow,
                             const StateSkin& maxArrow)
{
    trackSkin = track;
    thumbSkin = thumb;
    minArrowSkin = minArrow;
    maxArrowSkin = maxArrow;
    Paint(kPaintAndPresent);
}

void ScrollBar::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    if (painting) return;  // a paint started from inside a paint is dropped
    painting = true;
    {
        // the control base's paint: back buffer (or snapshot bitmap), focus frame, draw hook, present
        ControlPaint paint(*this, code);
        if (paint.Ready()) PaintParts(paint.Canvas());
    }
    painting = false;
}

void ScrollBar::AnimateHover()
{
    // a requested snapshot is taken by the paint itself
    const std::vector<std::uint8_t> request = SnapshotBytes();
    if (request.size() == 1 && request[0] == 0x01) {
        Paint(kPaintAndPresent);
        return;
    }
    // the new look in a DC of its own, faded in over the current one by the control base
    HDC image = CreateControlMemoryDc();
    if (!image) return;
    {
        Graphics graphics;
        graphics.CreateFromHdc(image, nullptr, GetId(), GetHandle());
        PaintParts(graphics);
        graphics.Release();
    }
    AnimateBounds(image, 0, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, kHoverFadeInterval);
}

void ScrollBar::PaintParts(Graphics& graphics)
{
    if (autoHide != 0 && hoverPart < 0) return;
    if (maximum <= 1) return;  // nothing to scroll: the bar stays empty
    SetDrawContext(position, maximum, minimum, std::nullopt, std::string(kScrollBarContextNames));
    if (GpGraphics* handle = graphics.GetHandle()) {
        Gdiplus::DllExports::GdipSetInterpolationMode(handle, Gdiplus::InterpolationModeHighQualityBilinear);
        Gdiplus::DllExports::GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeAntiAlias);
    }
    const float fx = Cut(frameRect.X), fy = Cut(frameRect.Y), fw = Cut(frameRect.Width), fh = Cut(frameRect.Height);
    PaintTrack(graphics, fx, fy, fw, fh);
    // a short thumb is drawn at the minimum length; the stored length stays what its owner set
    const float minThumb = ScrollBarAxis::Of(orientation).minThumbLength;
    const RectF storedThumb = thumbRect;
    if (minThumb > 0 && Length(thumbRect) - minThumb < -kTolerance) Length(thumbRect) = minThumb;
    if (ControlDisabled() == 0 && Length(thumbRect) > kTolerance) PaintThumb(graphics, fx, fy, fw, fh);
    thumbRect = storedThumb;
    if (arrowSize > 0) {
        PaintArrow(graphics, false, fx, fy, fw, fh);
        PaintArrow(graphics, true, fx, fy, fw, fh);
    }
    SetDrawContext(0, 0, 0, 0, std::string());
}

void ScrollBar::PaintPartSkin(Graphics& graphics, StateSkin& skin, std::int32_t part, float along, float length,
                              const RectF& frame)
{
    // centred across the bar in the skin's own breadth
    const SkinSize size = skin.GetSize1();
    const float skinBreadth = static_cast<float>(IsVertical() ? size.width : size.height);
    const RectF r = MakeAxisRect(Cut(along), Cut(Across(frame) + (Breadth(frame) - skinBreadth) / 2), Cut(length),
                                 skinBreadth);
    skin.SetRect(static_cast<int>(r.X), static_cast<int>(r.Y), static_cast<int>(r.Width), static_cast<int>(r.Height));
    const bool hot = part != kScrollPartNone && hoverPart == part;
    if (hot && buttonDown != 0)
        skin.DrawState2(graphics);
    else if (hot)
        skin.DrawState1(graphics);
    else
        skin.DrawState0(graphics);
}

void ScrollBar::PaintTrack(Graphics& graphics, float fx, float fy, float fw, float fh)
{
    const ScrollBarAxis axis = ScrollBarAxis::Of(orientation);
    const bool vertical = IsVertical();
    const float a = static_cast<float>(arrowSize);
    const RectF frame(fx, fy, fw, fh);
    const float frameAlong = Along(frame), frameAcross = Across(frame);
    const float length = Length(frame), breadth = Breadth(frame);
    if (trackSkin.GetMode() != 0) {
        PaintPartSkin(graphics, trackSkin, kScrollPartNone, frameAlong + a, length - 2 * a - axis.trackShorten, frame);
        return;
    }
    // with arrows the track fills the space between them; without, it is a narrow strip
    const RectF track = a > 0 ? MakeAxisRect(frameAlong + a, frameAcross, length - 2 * a - axis.trackShorten, breadth)
                              : MakeAxisRect(frameAlong, frameAcross + breadth / 4 + axis.narrowTrackShift,
                                             length - axis.trackShorten, breadth / 2);
    GpPathOwner path = NewPath();
    if (roundedStyle != 0) {
        AddAxisCapsule(path.Get(), vertical, track.X, track.Y, track.Width, track.Height);
    } else {
        AddRectangle(path.Get(), track.X, track.Y, track.Width, track.Height);
        if (a > 0) {
            RectF border = track;
            Breadth(border) -= 1;
            GpPenOwner pen = NewPen(colors[kScrollColorTrackBorder]);
            graphics.DrawRectangle(pen.Get(), border.X, border.Y, border.Width, border.Height);
        }
    }
    GpBrushOwner fill = NewSolid(colors[kScrollColorTrackFill]);
    graphics.FillPath(fill.Get(), path.Get());
}

void ScrollBar::PaintThumb(Graphics& graphics, float fx, float fy, float fw, float fh)
{
    const bool vertical = IsVertical();
    const RectF& t = thumbRect;
    const bool hot = hoverPart == kScrollPartThumb;
    if (thumbSkin.GetMode() != 0) {
        PaintPartSkin(graphics, thumbSkin, kScrollPartThumb, Along(t), Length(t) - 1, RectF(fx, fy, fw, fh));
        return;
    }
    GpPathOwner path = NewPath();
    if (roundedStyle != 0)
        AddAxisCapsule(path.Get(), vertical, t.X, t.Y, t.Width - 1, t.Height - 1);
    else
        AddRectangle(path.Get(), t.X, t.Y, t.Width - 1, t.Height - 1);
    // the gradients run across the bar
    const PointF from = vertical ? PointF(t.X - 1, t.Y) : PointF(t.X, t.Y - 1);
    const PointF to = vertical ? PointF(t.X + t.Width, t.Y) : PointF(t.X, t.Y + t.Height);
    if (hot) {
        GpBrushOwner fill = NewSolid(colors[kScrollColorThumbHotFill]);
        graphics.FillPath(fill.Get(), path.Get());
        GpBrushOwner gradient =
            NewGradient(from, to, colors[kScrollColorThumbHotGradientStart], colors[kScrollColorThumbHotGradientEnd]);
        graphics.FillPath(gradient.Get(), path.Get());
    } else {
        if (arrowSize == 0) {
            GpBrushOwner under = NewSolid(colors[kScrollColorThumbUnderFill]);
            graphics.FillPath(under.Get(), path.Get());
        }
        GpBrushOwner gradient =
            NewGradient(from, to, colors[kScrollColorThumbGradientStart], colors[kScrollColorThumbGradientEnd]);
        graphics.FillPath(gradient.Get(), path.Get());
    }
    GpPenOwner pen = NewPen(colors[kScrollColorThumbBorder]);
    graphics.DrawPath(pen.Get(), path.Get());
}

void ScrollBar::PaintArrow(Graphics& graphics, bool maxArrow, float fx, float fy, float fw, float fh)
{
    const bool vertical = IsVertical();
    const RectF& u = maxArrow ? maxArrowRect : minArrowRect;
    StateSkin& skin = maxArrow ? maxArrowSkin : minArrowSkin;
    const std::int32_t part = maxArrow ? kScrollPartMaxArrow : kScrollPartMinArrow;
    const bool hot = hoverPart == part;
    if (skin.GetMode() != 0) {
        PaintPartSkin(graphics, skin, part, Along(u), Length(u) - 1, RectF(fx, fy, fw, fh));
        return;
    }
    // the seven colours of this arrow: pressed start and end, hot start and end, border, idle fill, idle border
    const int c = maxArrow ? kScrollColorMaxArrowPressedStart : kScrollColorMinArrowPressedStart;
    GpPathOwner path = NewPath();
    AddRoundRectPath(path.Get(), u.X, u.Y, u.Width - 1, u.Height - 1, 1);
    if (hot) {
        const PointF from(u.X, u.Y);
        const PointF to = vertical ? PointF(u.X + u.Width, u.Y) : PointF(u.X, u.Y + u.Height);
        GpBrushOwner gradient = buttonDown != 0 ? NewGradient(from, to, colors[c], colors[c + 1])
                                            : NewGradient(from, to, colors[c + 2], colors[c + 3]);
        graphics.FillPath(gradient.Get(), path.Get());
        GpPenOwner pen = NewPen(colors[c + 4]);
        graphics.DrawPath(pen.Get(), path.Get());
    } else if (roundedStyle == 0) {
        GpBrushOwner fill = NewSolid(colors[c + 5]);
        graphics.FillPath(fill.Get(), path.Get());
        GpPenOwner pen = NewPen(colors[c + 6]);
        graphics.DrawPath(pen.Get(), path.Get());
    }
    // the glyph points down; it is turned to point toward its end of the bar
    const int quarterTurns = vertical ? (maxArrow ? 0 : 2) : (maxArrow ? 3 : 1);
    GpImageOwner glyph = TurnedGlyph(roundedStyle != 0 ? kGlyphRounded : kGlyphFlat, quarterTurns);
    if (!glyph) return;
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(glyph.Get(), &w);
    Gdiplus::DllExports::GdipGetImageHeight(glyph.Get(), &h);
    const float d = roundedStyle != 0 ? 1.0f : 0.0f;
    const float shift = maxArrow ? d : -d;  // toward the arrow's end of the bar
    float x = u.X + (u.Width - static_cast<float>(w)) / 2;
    float y = u.Y + (u.Height - static_cast<float>(h)) / 2;
    if (vertical)
        y += shift;
    else
        x += shift;
    graphics.DrawImageRect(glyph.Get(), Cut(x), Cut(y));
}

} // namespace ks
