// ShapeBox: a windowless control that draws one vector shape filling its box (rectangle,
// rounded rectangle, horizontal or vertical line, ellipse) with an outline in one of ten line
// styles, a gradient or solid fill, and a picture, overlay and skin clipped to the shape.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/controls/ImageInBox.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"

namespace ks {

using Bytes = std::vector<std::uint8_t>;

enum ShapeKind : std::int32_t {
    kShapeRectangle = 0,
    kShapeRoundRect = 1,
    kShapeHorizontalLine = 2,  // along the top edge
    kShapeVerticalLine = 3,    // along the left edge
    kShapeEllipse = 4,
};

enum ShapeLineStyle : std::int32_t {
    kLineNone = 0,          // fill only
    kLineSolid = 1,
    kLineDash = 2,
    kLineDot = 3,
    kLineDashDot = 4,
    kLineDashDotDot = 5,
    kLineDoubleDark = 6,    // outer black 80 (2 px), inner white 150 (1 px)
    kLineDoubleLight = 7,   // outer white 150, inner black 80
    kLineSoftInside = 8,    // a soft edge in the glow colour inside the shape
    kLineSoftOutside = 9,   // a soft edge in the glow colour outside the shape
};

// The two colours of a gradient run over the control's box: 1 top to bottom, 2 bottom to top,
// 3 left to right, 4 right to left, 5 as 3 and 6 as 1 with colour 1 at both ends and an even
// mix in the middle; any other value fills nothing.
enum GradientDirection : std::int32_t {
    kGradientDown = 1, kGradientUp = 2, kGradientRight = 3, kGradientLeft = 4,
    kGradientAcrossCentre = 5, kGradientDownCentre = 6,
};

// The create arguments after the owner; a value not given takes the default in brackets.
struct ShapeBoxOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width;       // (200)
    std::optional<std::int32_t> height;      // (160)
    Bytes picture;
    std::optional<std::int32_t> drawMode;    // (0)
    std::optional<std::int32_t> backColor;   // (-1) overlay colour
    std::int32_t foreColor = 0;              // overlay alpha
    std::optional<std::int32_t> shape;       // (1)
    std::int32_t lineColor = 0;              // negative: nothing is drawn
    std::optional<std::int32_t> lineStyle;   // (1)
    std::optional<std::int32_t> lineWidth;   // (1)
    std::optional<std::int32_t> cornerRadius;// (5)
    std::optional<std::int32_t> fillColor;   // (-1 = no solid fill)
    std::int32_t fillAlpha = 0;
    std::int32_t glowColor = 0;
    const StateSkin* skin = nullptr;
    std::int32_t lineAlpha = 0;              // below 1: 250
};

class ShapeBox : public SkinControl {
public:
    // The existing id when created already, 0 on a window that is not a registered skinned
    // window (nothing changes then), else the new id.
    int Create(HWND owner, const ShapeBoxOptions& options = {});
    // Draws the shape on a canvas in the control's own coordinates.
    void Draw(Graphics& canvas);
    // Switches the fill to a gradient; repaints when repaint is not 0.
    void SetGradient(std::int32_t direction, std::int32_t color1, std::int32_t alpha1, std::int32_t color2,
                     std::int32_t alpha2, std::int32_t repaint = 0);
    // Every value 0 and no picture: the control draws nothing afterwards.
    void Reset();
    // With bytes: the new picture (shown at the next paint). A copy of the picture.
    Bytes Picture(const std::optional<Bytes>& picture = std::nullopt);

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;

    // State the tests read.
    std::int32_t Shape() const { return shape_; }
    std::int32_t LineStyle() const { return lineStyle_; }
    std::int32_t LineWidth() const { return lineWidth_; }
    std::int32_t LineAlpha() const { return lineAlpha_; }
    std::int32_t GlowSize() const { return glowSize_; }
    std::int32_t GradientOn() const { return gradientOn_; }

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawDoubleOutline(Graphics& canvas, StateSkin& skinCopy);
    void DrawPlainOutline(Graphics& canvas, StateSkin& skinCopy);
    // The inside of the path: clip to it, then picture, overlay and skin.
    void FillInside(Graphics& canvas, GpPath* path, StateSkin& skinCopy);
    // The inside and then the gradient (a direction outside 1-6 fills nothing but the inside).
    void FillGradient(Graphics& canvas, GpPath* path, StateSkin& skinCopy);
    // The solid fill colour over the path.
    void FillSolid(Graphics& canvas, GpPath* path);
    // The gradient brush of the current direction; empty for a direction outside 1-6.
    GpBrushOwner MakeGradientBrush();
    bool IsLine() const { return shape_ == kShapeHorizontalLine || shape_ == kShapeVerticalLine; }

    std::int32_t shape_ = kShapeRoundRect;
    std::int32_t lineColor_ = 0;
    std::int32_t lineStyle_ = kLineSolid;
    std::int32_t lineWidth_ = 1;
    Bytes picture_;
    std::int32_t drawMode_ = kImageAtOrigin;
    std::int32_t cornerRadius_ = 5;
    std::int32_t fillColor_ = -1;
    std::int32_t fillAlpha_ = 0;
    std::int32_t glowColor_ = 0;
    std::int32_t glowSize_ = 0;
    std::int32_t gradientOn_ = 0;
    std::int32_t gradientColor1_ = 0, gradientAlpha1_ = 0;
    std::int32_t gradientColor2_ = 0, gradientAlpha2_ = 0;
    std::int32_t gradientDirection_ = 0;
    std::int32_t lineAlpha_ = 250;
};

// The soft edge of the line styles 8 and 9: the path's outline in the colour shrunk to 1/size,
// enlarged back into a soft band, drawn inside the path (inside) or outside it.
void DrawSoftEdge(Graphics& canvas, GpPath* path, std::int32_t size, std::int32_t color, std::int32_t width,
                  std::int32_t height, bool inside);

} // namespace ks
