/*
 * Paints a StateSkin and supplies the drawing helpers it uses. Draw works inside the rectangle
 * SetRect stored and follows the flags the setters left. It first draws the per-state image,
 * stretched or as a margin nine-grid. It then either strokes the rounded border and stops, or
 * draws the record's image fitted to a window, whole, or as fixed corners with tiled edges and
 * centre. Decoded images come from a small per-skin cache keyed by byte content, and control
 * bounds come through an installed lookup.
 */
#include "gui/draw/StateSkinDraw.h"

#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageFrameList.h"

#include <cmath>
#include <cstring>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace ks {

namespace {

bool HasArea(const SkinRectF& r)
{
    return r.width > 1e-7f && r.height > 1e-7f;
}

// Fills the rectangle with the slice of the image repeated from the rectangle's top-left corner.
void TileSlice(Graphics& graphics, GpImage* image, const SkinRectF& slice, double left, double top, double width,
               double height)
{
    GpTexture* brush = nullptr;
    // If the brush cannot be created, nothing is drawn.
    if (GdipCreateTexture2(image, WrapModeTile, slice.x, slice.y, slice.width, slice.height, &brush) != Ok ||
        !brush) {
        return;
    }
    // Shifting the texture makes the tiles start at the rectangle's corner rather than at the
    // graphics origin.
    GdipTranslateTextureTransform(brush, static_cast<REAL>(left), static_cast<REAL>(top), MatrixOrderPrepend);
    graphics.FillRectangle(brush, static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                           static_cast<float>(height));
    GdipDeleteBrush(brush);
}

} // namespace

Gdiplus::GpImage* StateSkin::Decoded(const Bytes& bytes) const
{
    if (bytes.empty()) return nullptr;
    // Entries match by full byte comparison, so equal images in different states share one decode.
    for (const DecodedImage& entry : decoded_)
        if (entry.bytes == bytes) return entry.image->GetHandle();
    constexpr std::size_t kKept = 8;  // four state images and four state records
    // At 8 entries the oldest is dropped before the new one is added.
    if (decoded_.size() >= kKept) decoded_.erase(decoded_.begin());
    auto image = std::make_shared<Image>();
    image->LoadFromBytes(bytes);
    decoded_.push_back({bytes, image});
    return image->GetHandle();
}

void StateSkin::Draw(Graphics& graphics, SkinStateRecord& record, std::int32_t state)
{
    // This is the rectangle SetRect stored; it is all zero after Clear or SetImagesNineGrid.
    const double x = drawRect_.v1, y = drawRect_.v2, w = drawRect_.v3, h = drawRect_.v4;

    if (imageMode_ == 1) {
        const std::int32_t s = StateFromWindow(state);
        GpImage* image = s >= 0 && s <= 3 ? Decoded(stateImages_[static_cast<std::size_t>(s)]) : nullptr;
        // Only the right and bottom margins decide: when both are at most 0, the image is
        // stretched over the whole rectangle.
        if (imageMargins_.v3 <= 0 && imageMargins_.v4 <= 0) {
            graphics.DrawImageScaled(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h));
        } else {
            DrawNineGridImage(graphics, image, drawRect_.v1, drawRect_.v2, drawRect_.v3, drawRect_.v4, imageMargins_);
        }
    }

    if (borderMode_ == 1) {
        const std::int32_t s = StateFromWindow(state);
        GpPath* path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        // The path is one unit narrower and shorter than the rectangle; with w = 100 it spans x to
        // x + 99.
        AddRoundRectPathI(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w - 1),
                          static_cast<float>(h - 1), cornerRadius_);
        const SkinRect& colours = states_[0].stateRect;
        std::int32_t colour = 0;
        // Colours come from state 0's record for every state; a state outside 0 to 3 leaves colour
        // 0.
        switch (s) {
        case 0: colour = colours.v1; break;
        case 1: colour = colours.v2; break;
        case 2: colour = colours.v3; break;
        case 3: colour = colours.v4; break;
        default: break;
        }
        GpPen* pen = nullptr;
        GdipCreatePen1(static_cast<ARGB>(colour), static_cast<REAL>(borderWidth_), UnitPixel, &pen);
        GdipSetPenDashStyle(pen, static_cast<DashStyle>(states_[0].fitWindow));
        graphics.DrawPath(pen, path);
        GdipDeletePath(path);
        GdipDeletePen(pen);
        // The border look never draws record images.
        return;
    }

    if (record.image.empty()) return;
    // Smoothing is switched off on the caller's graphics and is not restored.
    GdipSetSmoothingMode(graphics.GetHandle(), SmoothingModeNone);

    if (record.fitMode == 1) {
        if (record.fitWindow != 0) {
            const HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(record.fitWindow));
            if (record.fitControl == 0) {
                RECT rc;
                if (GetWindowRect(window, &rc)) {
                    record.fitRect = {0, 0, static_cast<float>(rc.right - rc.left),
                                      static_cast<float>(rc.bottom - rc.top)};
                }
            } else {
                // A missing or failed bounds lookup gives a zero rectangle, and so a 0 x 0 fit
                // size.
                const SkinRect bounds = QueryControlRect(window, record.fitControl);
                record.fitRect = {0, 0, static_cast<float>(bounds.v3 - bounds.v1),
                                  static_cast<float>(bounds.v4 - bounds.v2)};
            }
        }
        // An empty slice list makes DrawImageWithWrapMode cut the image on every call, using
        // borderWidth_ as a fixed margin. It draws at the graphics origin at the fit size, and
        // draws nothing when the border width is 0 or less.
        std::vector<SkinRectF> slices;
        DrawImageWithWrapMode(graphics, record.image, slices, borderWidth_, record.fitRect.width,
                              record.fitRect.height, Decoded(record.image));
        return;
    }

    if (record.wholeImage != 0) {
        graphics.DrawImageScaled(Decoded(record.image), static_cast<float>(x), static_cast<float>(y));
        return;
    }

    // Records emptied by Clear or SetImagesNineGrid have no slices and draw nothing.
    if (record.slices.size() < 9) return;
    GpImage* handle = Decoded(record.image);
    const auto& sl = record.slices;
    const SkinRectF &TL = sl[kSliceTopLeft], &BL = sl[kSliceBottomLeft], &TR = sl[kSliceTopRight],
                    &BR = sl[kSliceBottomRight];
    auto corner = [&](const SkinRectF& slice, double left, double top) {
        if (!HasArea(slice)) return;
        graphics.DrawImagePartRects(handle, static_cast<float>(left), static_cast<float>(top), slice.width,
                                    slice.height, slice.x, slice.y, slice.width, slice.height);
    };
    // Corners are drawn at their own size, pinned to the four corners of the rectangle.
    corner(TL, x, y);
    corner(BL, x, y + h - BL.height);
    corner(TR, x + w - TR.width, y);
    corner(BR, x + w - BR.width, y + h - BR.height);
    auto tile = [&](const SkinRectF& slice, double left, double top, double width, double height) {
        if (!HasArea(slice)) return;
        TileSlice(graphics, handle, slice, left, top, width, height);
    };
    const SkinRectF &L = sl[kSliceLeft], &T = sl[kSliceTop], &Rt = sl[kSliceRight], &B = sl[kSliceBottom];
    // Edges fill the space between their corners, and the centre fills the space inside the
    // top-left, top-right and bottom-left corners. Example: w = 100 with 2-wide top corners gives
    // a 96-wide top edge.
    tile(L, x, y + TL.height, L.width, h - TL.height - BL.height);
    tile(T, x + TL.width, y, w - TL.width - TR.width, T.height);
    tile(Rt, x + w - Rt.width, y + TR.height, Rt.width, h - TR.height - BR.height);
    tile(B, x + BL.width, y + h - B.height, w - BL.width - BR.width, B.height);
    tile(sl[kSliceCentre], x + TL.width, y + TL.height, w - TL.width - TR.width, h - TL.height - BL.height);
}

// Margins are left, top, right and bottom in both the image and the target. Corners keep their
// size, edges stretch along one axis and the centre along both. Example: a 20-wide image with
// 4-pixel margins in a 100-wide target maps its 12-pixel middle onto 92 pixels.
void DrawNineGridImage(Graphics& graphics, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h, const SkinRect& margins)
{
    SIZE size = imaging::ImageSize(image);
    const std::int32_t W = size.cx, H = size.cy;
    const std::int32_t l = margins.v1, t = margins.v2, r = margins.v3, b = margins.v4;
    auto part = [&](std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh, std::int32_t sx,
                    std::int32_t sy, std::int32_t sw, std::int32_t sh) {
        graphics.DrawImagePartRectsI(image, dx, dy, dw, dh, sx, sy, sw, sh);
    };
    part(x, y, l, t, 0, 0, l, t);
    part(x + l, y, w - (l + r), t, l, 0, W - (l + r), t);
    part(x + w - r, y, r, t, W - r, 0, r, t);
    part(x, y + t, l, h - (t + b), 0, t, l, H - (t + b));
    part(x + l, y + t, w - (l + r), h - (t + b), l, t, W - (l + r), H - (t + b));
    part(x + w - r, y + t, r, h - (t + b), W - r, t, r, H - (t + b));
    part(x, y + h - b, l, b, 0, H - b, l, b);
    part(x + l, y + h - b, w - (l + r), b, l, H - b, W - (l + r), b);
    part(x + w - r, y + h - b, r, b, W - r, H - b, r, b);
}

void AddRoundRectPathI(GpPath* path, float x, float y, float width, float height, std::int32_t corner)
{
    // A corner of 0 or -1 gives a plain rectangle. Other values are clamped to 1 to 100, all four
    // arcs use that box size, and positions are truncated to whole pixels.
    if (corner == 0 || corner == -1) {
        GdipAddPathRectangle(path, x, y, width, height);
        return;
    }
    const std::int32_t c = corner < 1 ? 1 : (corner > 100 ? 100 : corner);
    const float right = x + width, bottom = y + height;
    const float cf = static_cast<float>(c);
    GdipAddPathArcI(path, static_cast<INT>(right - cf), static_cast<INT>(y), c, c, 270, 90);
    GdipAddPathArcI(path, static_cast<INT>(right - cf), static_cast<INT>(bottom - cf), c, c, 0, 90);
    GdipAddPathArcI(path, static_cast<INT>(x), static_cast<INT>(bottom - cf), c, c, 90, 90);
    GdipAddPathArcI(path, static_cast<INT>(x), static_cast<INT>(y), c, c, 180, 90);
    // GDI+ joins the top-left arc's end at x + c/2 to this line, which ends at right - c/2, where
    // the first arc begins.
    GdipAddPathLine(path, x + cf, y, right - cf / 2, y);
    GdipClosePathFigure(path);
}

namespace {
ControlBoundsLookup g_boundsLookup = nullptr;
} // namespace

ControlBoundsLookup SetControlBoundsLookup(ControlBoundsLookup lookup)
{
    const ControlBoundsLookup previous = g_boundsLookup;
    g_boundsLookup = lookup;
    return previous;
}

SkinRect QueryControlRect(HWND window, int index, bool secondForm)
{
    SkinRect rect;
    // No installed lookup, or one that reports failure, gives the all-zero rectangle.
    if (g_boundsLookup && !g_boundsLookup(window, index, secondForm, &rect)) rect = SkinRect{};
    return rect;
}

std::int32_t DrawImageWithWrapMode(Graphics& graphics, const Bytes& image, std::vector<SkinRectF>& slices,
                                   std::int32_t m, float width, float height, GpImage* decoded)
{
    // Nothing is drawn without nine slices or a positive margin to cut them with.
    if (slices.size() <= 8 && m <= 0) return 0;
    // Only the slices are used here; the guide-marked copy that SliceNineGrid returns is not.
    if (m > 0 && slices.size() < 9) SliceNineGrid(image, static_cast<float>(m), slices, kSkinMarkerColour);
    if (slices.size() < 9) return 0;
    Image loaded;
    // The bytes are decoded here only when no decoded image was passed, and that copy is disposed
    // at the end.
    if (!decoded) loaded.LoadFromBytes(image);
    GpImage* handle = decoded ? decoded : loaded.GetHandle();
    GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    auto I = [](double v) { return static_cast<std::int32_t>(v); };
    auto corner = [&](const SkinRectF& s, double px, double py) {
        graphics.DrawImagePartI(handle, I(px), I(py), I(s.x), I(s.y), I(s.width), I(s.height));
    };
    const double W = width, H = height;
    // Slices follow SliceNineGrid's order, not SkinSlice's: top-left, top-right, bottom-left,
    // bottom-right, then the left, top, right and bottom edges and the centre. Corners are drawn
    // at slice size at the fit area's corners.
    corner(slices[0], 0, 0);
    corner(slices[1], W - m, 0);
    corner(slices[2], 0, H - m);
    corner(slices[3], W - m, H - m);
    GdipSetImageAttributesWrapMode(attributes, WrapModeTile, 0, FALSE);
    auto stretch = [&](const SkinRectF& s, double dx, double dy, double dw, double dh) {
        graphics.DrawImagePartRectsI(handle, I(dx), I(dy), I(dw), I(dh), I(s.x), I(s.y), I(s.width), I(s.height), 2,
                                     attributes);
    };
    // Edges and centre are scaled into the space between the margins, in pixel units (unit 2),
    // with the tile wrap mode set on the attributes. Example: width 100 and m = 3 give a 94-wide
    // top edge.
    stretch(slices[4], 0, m, m, H - 2.0 * m);
    stretch(slices[5], m, 0, W - 2.0 * m, m);
    stretch(slices[6], W - m, m, m, H - 2.0 * m);
    stretch(slices[7], m, H - m, W - 2.0 * m, m);
    stretch(slices[8], m, m, W - 2.0 * m, H - 2.0 * m);
    GdipDisposeImageAttributes(attributes);
    loaded.Dispose();
    return 1;
}

Bytes SliceNineGrid(const Bytes& image, float m, std::vector<SkinRectF>& slices, ARGB guideColour)
{
    Image loaded;
    loaded.LoadFromBytes(image);
    const SIZE size = imaging::ImageSize(loaded.GetHandle());
    const float W = static_cast<float>(size.cx), H = static_cast<float>(size.cy);
    // The margin m is the same on every side. Example: a 40 x 20 image with m = 4 gives a 32 x 12
    // centre at (4, 4).
    slices = {{0, 0, m, m},         {W - m, 0, m, m},         {0, H - m, m, m},
              {W - m, H - m, m, m}, {0, m, m, H - 2 * m},     {m, 0, W - 2 * m, m},
              {W - m, m, m, H - 2 * m}, {m, H - m, W - 2 * m, m}, {m, m, W - 2 * m, H - 2 * m}};
    Bytes result;
    // With a non-zero guide colour, the four cut lines are drawn onto the decoded copy and its PNG
    // is returned; otherwise the result is empty.
    if (guideColour != 0 && loaded.GetHandle()) {
        Graphics g;
        g.CreateFromImage(loaded.GetHandle());
        GpPen* pen = nullptr;
        GdipCreatePen1(guideColour, 1.0f, UnitPixel, &pen);
        g.DrawLine(pen, 0, m, W, m);
        g.DrawLine(pen, 0, H - m, W, H - m);
        g.DrawLine(pen, m, 0, m, H);
        g.DrawLine(pen, W - m, 0, W - m, H);
        // The graphics is released before the image it drew on is encoded.
        g.Release();
        result = imaging::EncodePng(loaded.GetHandle());
        GdipDeletePen(pen);
    }
    loaded.Dispose();
    return result;
}

} // namespace ks
