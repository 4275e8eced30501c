/*
 * Implements a clickable link label. Create stores the address and colours and sizes an optional
 * frame from a skin or the framed flag. Paint fills the optional background, draws the caption in
 * the colour CurrentTextColor picks, then the skin or frame. A released click goes through
 * OnClicked, which honours the disabled flag and the callback before Open marks the label visited
 * and opens the address.
 */
#include "gui/controls/HyperlinkLabel.h"

#include <gdiplus.h>

#include "gui/control/ControlPaint.h"
#include "gui/control/ControlCreation.h"
#include "gui/control/ControlText.h"
#include "gui/control/MethodRoutine.h"
#include "gui/controls/UrlOpener.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

constexpr std::int32_t kKindHyperlink = 24;
constexpr std::int32_t kHandCursor = 12;

// Strokes a one-pixel outline in the given ARGB colour.
void StrokeRect(Graphics& g, std::uint32_t argb, float x, float y, float w, float h)
{
    g.DrawRectangle(OwnedPen(argb, 1.0f, Gdiplus::UnitPixel).Get(), x, y, w, h);
}

} // namespace

int HyperlinkLabel::Create(HWND owner, const HyperlinkOptions& o)
{
    // A non-negative answer ends creation early: the id of an existing label, or 0 when the owner
    // cannot host it.
    if (const int answer = CreationAnswer(GetId(), owner); answer >= 0) return answer;
    url_ = o.address;
    hoverColor_ = o.hoverColor.value_or(kDefaultHoverColor);
    visitedColor_ = o.visitedColor.value_or(kDefaultVisitedColor);
    // A skin with a mode supplies frame width and corner radius and leaves frameColor_ unchanged;
    // otherwise framed gives a square two-pixel frame.
    if (o.skin && o.skin->GetMode() != 0) {
        frameWidth_ = o.skin->GetBorderWidth();
        cornerRadius_ = o.skin->GetCornerRadius();
    } else if (o.framed != 0) {
        frameWidth_ = 2;
        cornerRadius_ = 0;
        frameColor_ = o.frameColor.value_or(0);
    } else {
        frameWidth_ = cornerRadius_ = 0;
    }
    ControlPlacement p =
        PlacementFor(kKindHyperlink, o.container, o.x, o.y, o.width.value_or(150), o.height.value_or(25), 1);
    p.text = o.caption;
    p.backColor = o.backColor.value_or(0);
    // The fore colour slot carries the background alpha that Paint reads back with GetForeColor;
    // the default 0 means no fill.
    p.foreColor = o.backAlpha.value_or(0);
    p.skin = o.skin;
    p.clipInset = frameWidth_;
    p.clipRadius = cornerRadius_;
    const int id = CreateControlWindow(owner, p);
    // The hand cursor is set only when the window was created.
    if (id > 0) {
        CursorSource hand;
        hand.number = kHandCursor;
        SetControlCursor(hand);
    }
    return id;
}

std::string HyperlinkLabel::Url(std::optional<std::string> address)
{
    if (address) url_ = *address;
    return url_;
}

std::string HyperlinkLabel::Tag(std::optional<std::string> text)
{
    if (text) tag_ = *text;
    return tag_;
}

int HyperlinkLabel::Open()
{
    // Only the first open repaints, since later opens change no colour; visited_ is set even when
    // the address is empty.
    if (visited_ == 0) {
        visited_ = 1;
        Paint(kPaintAndPresent);
    }
    if (!url_.empty()) OpenWebAddress(url_);
    return 1;
}

void HyperlinkLabel::SetColors(std::optional<std::int32_t> fontColor, std::optional<std::int32_t> hoverColor,
                               std::optional<std::int32_t> visitedColor)
{
    FontValues values;
    values.colour = fontColor ? static_cast<std::uint32_t>(*fontColor) : ResolveControlFont().colour;
    SetControlFont(values);
    if (hoverColor) hoverColor_ = *hoverColor;
    if (visitedColor) visitedColor_ = *visitedColor;
    Paint(kPaintAndPresent);
}

std::string HyperlinkLabel::Reset()
{
    // Zeroes the colours, frame and visited state; the click callback, rendering hint and
    // click-disabled flag keep their values.
    hoverColor_ = visitedColor_ = frameWidth_ = frameColor_ = cornerRadius_ = visited_ = 0;
    url_.clear();
    tag_.clear();
    hovered_ = 0;
    return std::string();
}

std::int32_t HyperlinkLabel::SetClickEnabled(std::int32_t enabled)
{
    // Stored inverted: enabled 2 has a clear lowest bit, so the label becomes click-disabled and 1
    // is returned.
    clickDisabled_ = (enabled & 1) == 0 ? 1 : 0;
    return clickDisabled_;
}

std::uint32_t HyperlinkLabel::CurrentTextColor()
{
    // Hover wins over visited, so a visited link under the pointer shows the hover colour.
    if (hovered_) return static_cast<std::uint32_t>(hoverColor_);
    if (visited_) return static_cast<std::uint32_t>(visitedColor_);
    return ResolveControlFont().colour;
}

void HyperlinkLabel::OnClicked()
{
    // A disabled label ignores the click without asking the callback; with a callback, any answer
    // but 1 cancels the open.
    if (clickDisabled_ != 0) return;
    if (clickCallback_) {
        const std::int32_t answer =
            clickCallback_(PointerValue(GetHandle()), GetId());
        if (answer != 1) return;
    }
    Open();
}

std::optional<std::int32_t> HyperlinkLabel::HandleMessage(HWND, UINT message, WPARAM, LPARAM)
{
    // Only records hover or clears state and repaints; no message gets an answer of its own here.
    switch (message) {
    case WM_DESTROY:
        Reset();
        break;
    case WM_MOUSEHOVER:
        hovered_ = 1;
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSELEAVE:
        hovered_ = 0;
        Paint(kPaintAndPresent);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void HyperlinkLabel::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    SetDrawContext(0, 0, 0, 0);
    const FontSpec font = ResolveControlFont();
    Graphics& g = paint.Canvas();
    GpGraphics* handle = g.GetHandle();
    const auto w = static_cast<float>(paint.Width()), h = static_cast<float>(paint.Height());
    const auto inset = static_cast<float>(frameWidth_);
    // Example: a 150 x 25 label with a two-pixel frame gives the shape (2, 2, 146, 21), used for
    // both the background path and the caption box.
    const RectF shape(inset, inset, w - 2 * inset, h - 2 * inset);
    const bool skinned = GetSkinMode() != 0;

    const GpPathOwner owned = OwnedPath();
    GpPath* const path = owned.Get();
    if (skinned && cornerRadius_ > 0)
        AddRoundRectPath(path, shape.X, shape.Y, shape.Width, shape.Height, static_cast<float>(cornerRadius_));
    else
        GdipAddPathRectangle(path, shape.X, shape.Y, shape.Width, shape.Height);
    const std::int32_t alpha = GetForeColor();
    if (alpha > 0) {
        const GpBrushOwner fill =
            OwnedSolidFill(ColorToArgb(static_cast<std::uint32_t>(BackColor()), static_cast<std::uint8_t>(alpha)));
        g.FillPath(fill.Get(), path);
    }

    // A hint of 0 is replaced by anti-aliased grid fit and kept, so SetTextRenderingHint(0)
    // restores that default on the next paint.
    if (textRenderingHint_ == 0) textRenderingHint_ = Gdiplus::TextRenderingHintAntiAliasGridFit;
    GdipSetTextRenderingHint(handle, static_cast<Gdiplus::TextRenderingHint>(textRenderingHint_));

    const GpStringFormatOwner formatOwned = OwnedTypographicFormat();
    GpStringFormat* const format = formatOwned.Get();
    // One line, left-aligned and vertically centred, cut with an ellipsis when it does not fit.
    GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap);
    GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
    GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentNear);
    GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentCenter);
    CaptionLayout caption;
    caption.format = format;
    caption.unit = Gdiplus::UnitPixel;
    DrawControlCaption(g, GetText(), shape, font, CurrentTextColor(), caption);

    // The skin or frame is drawn after the caption, so it lies over the text.
    if (skinned) {
        GetSkin()->SetRect(0, 0, paint.Width(), paint.Height());
        GetSkin()->DrawState0(g);
    } else if (frameWidth_ > 0) {
        // The frame is a 150-alpha line in frameColor_ along the shape plus a 150-alpha white line
        // one pixel inside; for the example shape that inner rectangle is (3, 3, 144, 19).
        g.DrawPath(OwnedPen(ColorToArgb(static_cast<std::uint32_t>(frameColor_), 150), 1.0f, Gdiplus::UnitPixel).Get(),
                   path);
        StrokeRect(g, ColorToArgb(0xFFFFFF, 150), inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2);
    }
}

ControlMethods HyperlinkLabel::OwnMethods()
{
    // The position in this table is the method number, so reordering entries renumbers the methods
    // callers reach.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::Create>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::Url>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::Tag>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::Open>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::SetColors>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::IsVisited>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::SetClickCallback>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::SetTextRenderingHint>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::Reset>,
        kMethodRoutine<HyperlinkLabel, &HyperlinkLabel::SetClickEnabled>,
    };
    return {kMethods, this};
}

} // namespace ks
