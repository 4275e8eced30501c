/*
 * Paints and drives a two-part spin control. Layout splits the box into firstPart and secondPart,
 * side by side or stacked, and HitTest maps a mouse point to a part. HandleMessage keeps hotPart,
 * hover and pressed from the mouse messages and repaints on each change. A press calls the change
 * handler once and starts a repeat timer whose ticks call it again until release, mouse leave or
 * capture loss; Step passes -1 for the first part and 1 for the second. DrawPart draws each part's
 * background and a turned skin arrow, which DrawImageHighlighted tints when it is bare and under
 * the mouse.
 */
#include "gui/controls/SpinButton.h"

#include <cmath>

#include "gui/control/ControlCreation.h"
#include "gui/control/ControlPaint.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Callbacks.h"
#include "gui/draw/ColorMatrix.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/Image.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

constexpr int kArrowDown = 1;   // skin image: small dark triangle pointing down
constexpr int kArrowRight = 3;  // skin image: blue triangle pointing right

// lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t Round(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// Fills with a brush made for the call.
void FillWith(Graphics& g, const GpBrushOwner& brush, int x, int y, int w, int h)
{
    // An empty brush, such as a gradient not made for a zero-length part, draws nothing.
    if (brush) g.FillRectangleI(brush.Get(), x, y, w, h);
}

} // namespace

void DrawImageHighlighted(Graphics& canvas, Gdiplus::GpImage* image, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t height, bool highlight, std::optional<std::int32_t> tintType)
{
    if (!image) return;
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image, &w);
    Gdiplus::DllExports::GdipGetImageHeight(image, &h);
    // The image keeps its own size and is centred in the box: a box 20 wide and an image 8 wide
    // give left = x + 6.
    const int left = x + (width - static_cast<int>(w)) / 2, top = y + (height - static_cast<int>(h)) / 2;
    if (!highlight) {
        canvas.DrawImageScaledI(image, left, top, static_cast<int>(w), static_cast<int>(h));
        return;
    }
    ColorMatrix matrix;
    // No tint type uses red at 0.8; types 16, 17 and 18 use red, green or blue at 1; any other
    // type mixes all three.
    if (!tintType) {
        matrix.SetAlphaToRed(0.8f);
    } else if (*tintType == 16) {
        matrix.SetAlphaToRed(1);
    } else if (*tintType == 17) {
        matrix.SetAlphaToGreen(1);
    } else if (*tintType == 18) {
        matrix.SetAlphaToBlue(1);
    } else {
        matrix.SetAlphaToRed(1);
        matrix.SetAlphaToGreen(0.3f);
        matrix.SetAlphaToBlue(0.5f);
    }
    Gdiplus::GpImageAttributes* attributes = nullptr;
    Gdiplus::DllExports::GdipCreateImageAttributes(&attributes);
    // The owner frees the attributes when the function returns, after the draw.
    const GpImageAttributesOwner owned(attributes);
    ApplyColorMatrix(attributes, matrix);
    canvas.DrawImageScaledI(image, left, top, static_cast<int>(w), static_cast<int>(h), 2, attributes);
}

// The repeat timer is stopped before the control goes away.
SpinButton::~SpinButton() { StopRepeat(); }

int SpinButton::Create(HWND parent, const SpinButtonOptions& options)
{
    // Direction, colour and a gap of 2 are set on every call, also on an existing control, which
    // is then laid out again with them.
    vertical = options.vertical;
    colour = options.colour;
    gap = 2;
    if (GetId() >= 1) {
        Layout();
        return GetId();
    }
    ControlPlacement p = PlacementFor(kKind, options.container, options.x, options.y, options.width, options.height,
                                      std::nullopt, options.visible);
    p.backColor = -1;
    p.foreColor = 0;
    const int id = CreateControlWindow(parent, p);
    // Layout runs only after a successful creation; an id of 0 is returned as it is.
    if (id != 0) Layout();
    return id;
}

std::int32_t SpinButton::ArrowStyle(std::optional<std::int32_t> style)
{
    if (style) {
        // Any value is stored: 0 draws the framed gradient background, any other value only a bare
        // arrow.
        arrowStyle = *style;
        Paint(kPaintAndPresent);
    }
    return arrowStyle;
}

std::int32_t SpinButton::Gap(std::optional<std::int32_t> value)
{
    // A new gap takes effect at the next Layout (Create, WM_SIZE or the Layout method), not here.
    if (value) gap = *value;
    return gap;
}

void SpinButton::Layout()
{
    const std::int32_t w = ControlWidth(), h = ControlHeight();
    // Example: side by side, w 40 and gap 2 give g = 1, so firstPart spans 0 to 18 and secondPart
    // 20 to 40; w / 2 is an integer division, so w 41 gives the same split.
    const double g = gap / 2.0;
    if (vertical == 0) {
        firstPart = {0, 0, static_cast<LONG>(w / 2 - 1 - g), h};
        secondPart = {static_cast<LONG>(g + (w / 2 - 1)), 0, w, h};
    } else {
        firstPart = {0, 0, w, static_cast<LONG>(h / 2 - 1 - g)};
        secondPart = {0, static_cast<LONG>(g + (h / 2 - 1)), w, h};
        // When stacked, a partSize above 0 sets both parts' heights from the ends and ignores the
        // gap.
        if (partSize > 0) {
            firstPart.bottom = partSize;
            secondPart.top = h - partSize;
        }
    }
}

std::int32_t SpinButton::HitTest(std::int32_t x, std::int32_t y)
{
    // The point is taken relative to the control's bounds, which is how the part rectangles are
    // kept.
    const RECT bounds = GetBounds();
    x -= bounds.left;
    y -= bounds.top;
    // Edges count on every side and the first part is tested first, so a shared edge belongs to
    // it; points in the gap give no part.
    auto inside = [x, y](const RECT& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; };
    if (inside(firstPart)) return kSpinFirst;
    if (inside(secondPart)) return kSpinSecond;
    return kSpinNone;
}

// arrowStyle, gap and partSize keep their values.
void SpinButton::Reset()
{
    StopRepeat();
    vertical = 0;
    changeHandler = nullptr;
    hover = 0;
    pressed = 0;
    hotPart = kSpinNone;
    colour = 0;
}

void SpinButton::StartRepeat()
{
    // one repeat timer per control: a new press replaces the old timer
    StopRepeat();
    // StopRepeat treats an id of 0 as no timer.
    repeatTimerId = StartControlTimer(kRepeatMs);
}

void SpinButton::StopRepeat()
{
    if (repeatTimerId != 0) StopControlTimer(repeatTimerId);
    repeatTimerId = 0;
}

void SpinButton::Step()
{
    // Without a handler, or with a hotPart of 0 or less, a press or tick calls nothing.
    if (!changeHandler || hotPart <= 0) return;
    CallWithArguments(reinterpret_cast<const void*>(changeHandler),
                      {PointerValue(GetHandle()), GetId(), hotPart == kSpinFirst ? -1 : 1});
}

void SpinButton::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    // Ticks of other timers are ignored; a tick after release stops the timer instead of stepping.
    if (timerId == 0 || timerId != repeatTimerId) return;
    if (pressed == 0) {
        StopRepeat();
        return;
    }
    Step();
}

std::optional<std::int32_t> SpinButton::HandleMessage(HWND, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        Reset();
        break;
    case WM_SIZE:
        Layout();
        break;
    case WM_MOUSEMOVE: {
        // The int16 casts keep coordinates left of or above the control negative.
        const std::int32_t part = HitTest(static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam)));
        if (part != hotPart) {
            hotPart = part;
            Paint(kPaintAndPresent);
        }
        break;
    }
    case WM_LBUTTONDOWN:
        pressed = 1;
        Paint(kPaintAndPresent);
        // One step right on the press, then one on each tick of the repeat timer.
        StartRepeat();
        Step();
        break;
    case WM_LBUTTONUP:
        pressed = 0;
        Paint(kPaintAndPresent);
        StopRepeat();
        break;
    case WM_MOUSEHOVER:
        hover = 1;
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSELEAVE:
        hover = 0;
        hotPart = kSpinNone;
        pressed = 0;
        StopRepeat();
        Paint(kPaintAndPresent);
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // the mouse was taken away: the press and its repeat end
        if (pressed != 0 || repeatTimerId != 0) {
            pressed = 0;
            StopRepeat();
            Paint(kPaintAndPresent);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

void SpinButton::DrawPart(Graphics& g, const RECT& p, bool first)
{
    const int l = p.left, t = p.top, r = p.right, b = p.bottom;
    const bool hot = hotPart == (first ? kSpinFirst : kSpinSecond);
    if (arrowStyle == 0) {
        FillWith(g, OwnedSolidFill(ColorToArgb(0xFFFFFF, 180)), l, t, r - l, b - t);
        // Alpha runs from a1 to a2: normally 100 to 180, reversed to 180 to 100 on the pressed hot
        // part, and 50 to 100 on the hovered hot part.
        std::uint8_t a1 = 100, a2 = 180;
        if (hot && pressed != 0) {
            a1 = 180;
            a2 = 100;
        } else if (hot && hover != 0) {
            a1 = 50;
            a2 = 100;
        }
        const Gdiplus::GpPointF from(static_cast<float>(l), static_cast<float>(t));
        // The gradient runs along the part: top to bottom when stacked, left to right when side by
        // side.
        const Gdiplus::GpPointF to(static_cast<float>(vertical != 0 ? l : r), static_cast<float>(vertical != 0 ? b : t));
        Gdiplus::GpLineGradient* gradient = nullptr;
        // A part with the same start and end points gets no brush, and FillWith then skips the
        // fill.
        if (!(from.X == to.X && from.Y == to.Y))
            Gdiplus::DllExports::GdipCreateLineBrush(&from, &to, ColorToArgb(colour, a1), ColorToArgb(colour, a2),
                                                     Gdiplus::WrapModeTileFlipXY, &gradient);
        FillWith(g, GpBrushOwner(gradient), l, t, r - l, b - t);
        // The frame is drawn one pixel short, so its right and bottom lines fall inside the part.
        if (const GpPenOwner pen = OwnedPen(ColorToArgb(0, 80), 1, Gdiplus::UnitPixel))
            g.DrawRectangleI(pen.Get(), l, t, r - l - 1, b - t - 1);
    }
    // the arrow: which picture, its turn (clockwise quarter turns) and place
    const bool bare = arrowStyle != 0;
    int picture = kArrowDown, turn = 0;
    if (vertical != 0) {
        picture = bare ? kArrowRight : kArrowDown;
        // turn indexes turns below: n clockwise quarter turns of the chosen skin picture.
        turn = bare ? (first ? 3 : 1) : (first ? 2 : 0);
    } else {
        turn = bare ? (first ? 2 : 0) : (first ? 1 : 3);
    }
    Image arrow;
    // If the picture cannot be loaded, the part keeps its background without an arrow.
    if (arrow.LoadFromBytes(SkinImage(picture)) != 0 || !arrow.GetHandle()) return;
    static const Gdiplus::RotateFlipType turns[] = {Gdiplus::RotateNoneFlipNone, Gdiplus::Rotate90FlipNone,
                                                    Gdiplus::Rotate180FlipNone, Gdiplus::Rotate270FlipNone};
    Gdiplus::DllExports::GdipImageRotateFlip(arrow.GetHandle(), turns[turn]);
    UINT uk = 0, um = 0;
    Gdiplus::DllExports::GdipGetImageWidth(arrow.GetHandle(), &uk);
    Gdiplus::DllExports::GdipGetImageHeight(arrow.GetHandle(), &um);
    const int k = static_cast<int>(uk), m = static_cast<int>(um);
    int x = 0, y = 0;
    if (vertical != 0 && !bare) {
        // Layout starts each part at 0 where this code leaves out l, so (r - k) / 2 centres the
        // arrow; side by side, a second part from 20 to 40 and k 8 give x = 20 + 6 = 26.
        x = first ? Round((r - k) / 2.0) - 1 : Round((r - l - k) / 2.0) - 1;
        y = first ? Round((b - m) / 2.0) - 1 : t + Round((b - t - m) / 2.0);
    } else if (vertical != 0) {
        x = first ? Round((r - k) / 2.0) - 1 : Round((r - l - k) / 2.0) - 1;
        // A bare stacked arrow sits 1 pixel from the inner edge of its part: above the first
        // part's bottom, below the second part's top.
        y = first ? b - m - 1 : t + 1;
    } else if (!bare) {
        x = first ? Round((r - k) / 2.0) : l + Round((r - l - k) / 2.0);
        y = Round((b - m) / 2.0);
    } else {
        // A bare side-by-side arrow likewise sits 1 pixel from the edge of its part that faces the
        // other part.
        x = first ? r - k - 1 : l + 1;
        y = Round((b - m) / 2.0);
    }
    if (bare)
        DrawImageHighlighted(g, arrow.GetHandle(), x, y, k, m, hover != 0 && hot, 16);
    else
        g.DrawImageScaledI(arrow.GetHandle(), x, y, k, m);
}

void SpinButton::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    // presented only for code 9
    ControlPaint paint(*this, code == kPaintAndPresent ? kPaintAndPresent : kPaintBackBufferOnly);
    if (!paint.Ready()) return;
    SetDrawContext(0, 0, 0, 0, std::string());
    // Both parts are drawn on every paint from their current rectangles.
    DrawPart(paint.Canvas(), firstPart, true);
    DrawPart(paint.Canvas(), secondPart, false);
}

ControlMethods SpinButton::OwnMethods()
{
    // A method's position in this array is its number; reordering the entries changes which method
    // a number calls.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<SpinButton, &SpinButton::Create>,
        kMethodRoutine<SpinButton, &SpinButton::ArrowStyle>,
        kMethodRoutine<SpinButton, &SpinButton::Layout>,
        kMethodRoutine<SpinButton, &SpinButton::SetPartSize>,
        kMethodRoutine<SpinButton, &SpinButton::GetPartRect>,
        kMethodRoutine<SpinButton, &SpinButton::Gap>,
        kMethodRoutine<SpinButton, &SpinButton::Paint>,
        kMethodRoutine<SpinButton, &SpinButton::HitTest>,
        kMethodRoutine<SpinButton, &SpinButton::SetOnChange>,
        kMethodRoutine<SpinButton, &SpinButton::Reset>,
    };
    return {kMethods, this};
}

} // namespace ks
