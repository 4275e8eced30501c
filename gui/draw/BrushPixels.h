// The colour a brush gives each device pixel of an untransformed graphics, worked out the way
// GDI+ works it out when it fills text: solid brushes and linear gradients (their blend factors
// and preset colours, wrap mode and transformation). Other brushes are left to GDI+.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "gui/draw/GdiplusOwners.h"

namespace ks {

class BrushPixels {
public:
    // GDI+ works its sums out in the processor's extended precision, rounding to float only where
    // it stores a value: so does this.
    using Extended = long double;

    // False for a brush of another kind, or one that cannot be read.
    bool Read(Gdiplus::GpBrush* brush);
    // The top left pixel of the area the colours are asked for (GDI+ works a gradient's steps out
    // from there); false when the gradient's transformation cannot be inverted.
    bool Place(int left, int top);
    // Non-premultiplied ARGB at device pixel (x, y).
    Gdiplus::ARGB At(int x, int y) const { return solid_ ? colour_ : GradientAt(x, y); }
    // True when every pixel of the box (not empty) takes its colour from the gradient's first
    // tile, between its start and end lines, where the wrap mode plays no part; always for a solid
    // colour. Past that tile GDI+ tiles or mirrors in sums of its own, which the start-up check
    // does not compare. False too when the gradient's transformation cannot be inverted. Places
    // the brush (Place) at the box's top left.
    bool InFirstTile(const RECT& box);

private:
    Extended Along(int x, int y) const;
    Gdiplus::ARGB GradientAt(int x, int y) const;
    Gdiplus::ARGB Blend(Extended along) const;

    bool solid_ = true;
    Gdiplus::ARGB colour_ = 0;
    GpMatrixOwner transform_;
    float rectX_ = 0, rectWidth_ = 1;
    Gdiplus::WrapMode wrap_ = Gdiplus::WrapModeTile;
    Gdiplus::ARGB start_ = 0, end_ = 0;
    std::vector<float> factors_, factorPositions_;
    std::vector<Gdiplus::ARGB> presetColours_;
    std::vector<float> presetPositions_;
    int left_ = 0, top_ = 0;
    float origin_ = 0;
    Extended stepX_ = 0, stepY_ = 0;
};

} // namespace ks
