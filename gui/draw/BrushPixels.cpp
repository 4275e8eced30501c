/*
 * Reproduces, pixel by pixel, the colours a GDI+ solid or linear-gradient brush paints. Read
 * copies the brush's colours, wrap mode, transform and blend tables; Place must follow, fixing a
 * pixel origin from which Along reaches any pixel by adding per-pixel steps. Blend turns that
 * position into a colour through wrapping, the blend factors and any preset colours, and
 * InFirstTile tells whether a whole box needs no wrapping.
 */
#include "gui/draw/BrushPixels.h"

#include <cmath>

namespace ks {

using namespace Gdiplus::DllExports;
using Extended = BrushPixels::Extended;

namespace {

// A colour between two, GDI+'s way: position in 1/255 steps, the colours weighted by their alpha.
Gdiplus::ARGB BlendColours(Gdiplus::ARGB start, Gdiplus::ARGB end, Extended position)
{
    // pos ^ 0xff is 255 - pos for pos in 0..255, so each weight is that end's alpha times its
    // share; opaque red to opaque blue at 0.5 gives pos 128, weights 32385 and 32640, colour
    // 0xFF7F0080.
    const int pos = static_cast<int>(std::floor(position * 0xff + 0.5L));
    const int startA = static_cast<int>((start >> 24) & 0xff) * (pos ^ 0xff);
    const int endA = static_cast<int>((end >> 24) & 0xff) * pos;
    const int finalA = startA + endA;
    // Weights summing under 255 give transparent black, which also keeps finalA off zero below.
    if (finalA < 0xff) return 0;
    auto channel = [&](int shift) {
        return static_cast<Gdiplus::ARGB>(
            (static_cast<int>((start >> shift) & 0xff) * startA + static_cast<int>((end >> shift) & 0xff) * endA) /
            finalA);
    };
    return static_cast<Gdiplus::ARGB>(finalA / 0xff) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

} // namespace

bool BrushPixels::Read(Gdiplus::GpBrush* brush)
{
    Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
    // Only solid and linear-gradient brushes are read; a null brush, another type or a failed
    // query gives false.
    if (!brush || GdipGetBrushType(brush, &type) != Gdiplus::Ok) return false;
    if (type == Gdiplus::BrushTypeSolidColor) {
        solid_ = true;
        return GdipGetSolidFillColor(static_cast<Gdiplus::GpSolidFill*>(brush), &colour_) == Gdiplus::Ok;
    }
    if (type != Gdiplus::BrushTypeLinearGradient) return false;
    solid_ = false;
    auto* line = static_cast<Gdiplus::GpLineGradient*>(brush);
    Gdiplus::RectF rect;
    Gdiplus::ARGB colours[2] = {0, 0};
    Gdiplus::GpMatrix* m = nullptr;
    if (GdipGetLineRect(line, &rect) != Gdiplus::Ok || GdipGetLineColors(line, colours) != Gdiplus::Ok ||
        GdipGetLineWrapMode(line, &wrap_) != Gdiplus::Ok || GdipCreateMatrix(&m) != Gdiplus::Ok)
        return false;
    transform_.Reset(m);
    BOOL invertible = FALSE;
    if (GdipGetLineTransform(line, m) != Gdiplus::Ok || GdipIsMatrixInvertible(m, &invertible) != Gdiplus::Ok ||
        !invertible || rect.Width == 0)
        return false;
    rectX_ = rect.X;
    rectWidth_ = rect.Width;
    start_ = colours[0];
    end_ = colours[1];
    INT count = 0;
    if (GdipGetLineBlendCount(line, &count) != Gdiplus::Ok || count < 1) return false;
    factors_.assign(static_cast<std::size_t>(count), 0.0f);
    factorPositions_.assign(static_cast<std::size_t>(count), 0.0f);
    if (GdipGetLineBlend(line, factors_.data(), factorPositions_.data(), count) != Gdiplus::Ok) return false;
    if (GdipGetLinePresetBlendCount(line, &count) != Gdiplus::Ok || count < 0) return false;
    presetColours_.assign(static_cast<std::size_t>(count), 0);
    presetPositions_.assign(static_cast<std::size_t>(count), 0.0f);
    // Presets are either absent or at least two, since Blend interpolates between neighbouring
    // presets.
    return count == 0 ||
           (count >= 2 && GdipGetLinePresetBlend(line, presetColours_.data(), presetPositions_.data(), count) == Gdiplus::Ok);
}

bool BrushPixels::Place(int left, int top)
{
    left_ = left;
    top_ = top;
    if (solid_) return true;
    Gdiplus::GpMatrix* inverse = nullptr;
    if (GdipCloneMatrix(transform_.Get(), &inverse) != Gdiplus::Ok) return false;
    const GpMatrixOwner owner(inverse);
    Gdiplus::GpPointF points[3] = {{static_cast<float>(left), static_cast<float>(top)},
                                   {static_cast<float>(left + 1), static_cast<float>(top)},
                                   {static_cast<float>(left), static_cast<float>(top + 1)}};
    if (GdipInvertMatrix(inverse) != Gdiplus::Ok || GdipTransformMatrixPoints(inverse, points, 3) != Gdiplus::Ok)
        return false;
    // Only brush-space X is kept, as Along measures position across the rectangle's width; the
    // steps are how far X moves per pixel right or down.
    origin_ = points[0].X;
    stepX_ = static_cast<Extended>(points[1].X) - points[0].X;
    stepY_ = static_cast<Extended>(points[2].X) - points[0].X;
    return true;
}

bool BrushPixels::InFirstTile(const RECT& box)
{
    if (solid_) return true;
    if (!Place(box.left, box.top)) return false;
    // the position runs straight across the box: its corners hold its least and greatest
    const int right = box.right - 1, bottom = box.bottom - 1;
    // A position that is affine in x and y has its extremes at the corners, so checking four
    // pixels covers the box.
    for (const POINT corner : {POINT{box.left, box.top}, POINT{right, box.top}, POINT{box.left, bottom}, POINT{right, bottom}}) {
        const Extended along = Along(corner.x, corner.y);
        if (!(along >= 0 && along <= 1)) return false;
    }
    return true;
}

// Where the pixel lies along the gradient: 0 on its start line, 1 on its end line.
Extended BrushPixels::Along(int x, int y) const
{
    const Extended at = static_cast<Extended>(origin_) + static_cast<Extended>(x - left_) * stepX_ +
                        static_cast<Extended>(y - top_) * stepY_;
    // Example: origin_ 0, stepX_ 1, stepY_ 0, rectX_ 0 and width 100 put the pixel 50 right of
    // left_ at 0.5.
    return (at - rectX_) / rectWidth_;
}

Gdiplus::ARGB BrushPixels::GradientAt(int x, int y) const { return Blend(Along(x, y)); }

Gdiplus::ARGB BrushPixels::Blend(Extended along) const
{
    // worked out unrounded, kept as a float once wrapped into the gradient
    Extended wrapped = 0;
    if (wrap_ == Gdiplus::WrapModeTile) {
        wrapped = std::fmod(along, 1.0L);
        if (wrapped < 0) wrapped += 1;
    } else {
        wrapped = std::fmod(along, 2.0L);
        if (wrapped < 0) wrapped += 2;
        // Every mode other than tile mirrors with period 2: 1.25 becomes 0.75, and -0.25 becomes
        // 1.75 and then 0.25.
        if (wrapped > 1) wrapped = 2 - wrapped;
    }
    const float position = static_cast<float>(wrapped);
    Extended factor = position;
    const std::size_t blends = factors_.size();
    // With one factor the position is used as is; otherwise it is interpolated between the
    // surrounding blend points, so positions 0, 0.5, 1 with factors 0, 1, 0 turn 0.25 into 0.5.
    if (blends > 1) {
        std::size_t i = 1;
        while (i + 1 < blends && position > factorPositions_[i]) ++i;
        const Extended range = static_cast<Extended>(factorPositions_[i]) - factorPositions_[i - 1];
        factor = (factors_[i - 1] * (factorPositions_[i] - position) + factors_[i] * (position - factorPositions_[i - 1])) /
                 range;
    }
    const std::size_t presets = presetColours_.size();
    // Presets replace the start and end colours; the factor picks the preset segment to blend
    // across.
    if (presets == 0) return BlendColours(start_, end_, factor);
    std::size_t i = 1;
    while (i + 1 < presets && factor > presetPositions_[i]) ++i;
    const Extended part = (factor - presetPositions_[i - 1]) /
                          (static_cast<Extended>(presetPositions_[i]) - presetPositions_[i - 1]);
    return BlendColours(presetColours_[i - 1], presetColours_[i], part);
}

} // namespace ks
