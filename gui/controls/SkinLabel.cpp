/*
 * Paints the label either by copying an earlier identical look or by drawing the back colour fill,
 * the skin state and the caption. MakeLabelTextLayout turns the caption and the settings into the
 * drawn text and the string format values. Paint then draws that text in one call, or hands text
 * with line breaks to DrawParagraphs, which keeps a paragraph layout in lines_ while text, font
 * and width match. LookKeyOf gathers the inputs of a look without a skin, so looks_ only serves a
 * paint whose inputs are all equal. Reset runs on WM_DESTROY and empties the cache and the shared
 * unwrapped layout.
 */
#include "gui/controls/SkinLabel.h"

#include <gdiplus.h>

#include "gui/control/ControlPaint.h"
#include "gui/control/ControlCreation.h"
#include "gui/control/ControlText.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

constexpr std::int32_t kKindLabel = 1;

// Removes only CR LF pairs, so "a\r\nb" becomes "ab", while "a\nb" or a lone CR is kept unchanged.
std::string WithoutLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

LabelTextLayout MakeLabelTextLayout(const std::string& caption, std::int32_t horizontalAlign,
                                    std::int32_t verticalAlign, bool multiLine, bool ellipsis)
{
    LabelTextLayout layout;
    layout.alignment = horizontalAlign;
    layout.lineAlignment = verticalAlign;
    // With several lines the caption stays whole and the format flags stay 0, so the text wraps;
    // trimming follows the ellipsis setting.
    if (multiLine) {
        layout.text = caption;
        layout.trimming = ellipsis ? Gdiplus::StringTrimmingEllipsisCharacter : Gdiplus::StringTrimmingNone;
        return layout;
    }
    // On one line the flags stop wrapping and count trailing spaces in the measure, and the
    // ellipsis trimming applies whatever ellipsis_ says.
    layout.text = WithoutLineBreaks(caption);
    layout.formatFlags = Gdiplus::StringFormatFlagsLineLimit | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                         Gdiplus::StringFormatFlagsNoWrap;
    layout.trimming = Gdiplus::StringTrimmingEllipsisCharacter;
    return layout;
}

int SkinLabel::Create(HWND owner, const LabelOptions& o)
{
    // CreationAnswer decides from the current id and the owner; any answer of 0 or more is
    // returned as it is and nothing below runs.
    if (const int answer = CreationAnswer(GetId(), owner); answer >= 0) return answer;
    SetHandle(owner);
    horizontalAlign_ = o.horizontalAlign.value_or(0);
    multiLine_ = o.multiLine.value_or(0);
    verticalAlign_ = o.verticalAlign.value_or(1);
    ellipsis_ = o.ellipsis;
    ControlPlacement p =
        PlacementFor(kKindLabel, o.container, o.x, o.y, o.width.value_or(100), o.height.value_or(30), o.focusable);
    p.text = o.caption;
    p.backColor = o.backColor.value_or(-1);
    // The back colour's alpha travels in the fore colour slot; Paint and LookKeyOf read it back
    // through GetForeColor.
    p.foreColor = o.backAlpha;
    p.skin = o.skin;
    return CreateControlWindow(owner, p);
}

std::int32_t SkinLabel::HorizontalAlign(std::optional<std::int32_t> value)
{
    // No value, or one outside 0 to 2, leaves the setting and skips the repaint; the stored value
    // is returned either way.
    if (value && *value >= 0 && *value <= 2) {
        horizontalAlign_ = *value;
        Paint(kPaintAndPresent);
    }
    return horizontalAlign_;
}

std::int32_t SkinLabel::VerticalAlign(std::optional<std::int32_t> value)
{
    if (value && *value >= 0 && *value <= 2) {
        verticalAlign_ = *value;
        Paint(kPaintAndPresent);
    }
    return verticalAlign_;
}

// verticalAlign_ and the kept paragraph layout lines_ are left as they are.
void SkinLabel::Reset()
{
    horizontalAlign_ = 0;
    multiLine_ = 0;
    ellipsis_ = 0;
    looks_.Clear();
    unwrapped_.reset();
}

// Each value that changes the pixels of a look without a skin goes into the key; a value left out
// would let looks_ copy back a look drawn for other inputs.
LookKey SkinLabel::LookKeyOf(const FontSpec& font, std::int32_t width, std::int32_t height)
{
    LookKey key;
    key.Add(width).Add(height).Add(GetText()).Add(horizontalAlign_).Add(verticalAlign_).Add(multiLine_).Add(ellipsis_);
    key.Add(BackColor()).Add(GetForeColor());
    key.Add(font.face).Add(font.size).Add(font.style).Add(font.colour).Add(font.glow).Add(font.glowColour);
    key.Add(font.glowRadius).Add(LookFillMode(GetHandle()));
    return key;
}

std::optional<std::int32_t> SkinLabel::HandleMessage(HWND, UINT message, WPARAM, LPARAM)
{
    // On destroy the cached look and the shared layout are dropped; every message returns no
    // value.
    if (message == WM_DESTROY) Reset();
    return std::nullopt;
}

void SkinLabel::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    // Any code other than these two paints nothing.
    if (code != kPaintBackBufferOnly && code != kPaintAndPresent) return;
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    const FontSpec font = ResolveControlFont();
    const std::int32_t right = paint.Width(), bottom = paint.Height();
    Graphics& g = paint.Canvas();
    GpGraphics* handle = g.GetHandle();
    GdipSetTextRenderingHint(handle, Gdiplus::TextRenderingHintAntiAliasGridFit);
    SetDrawContext(0, 0, 0, 0);

    StateSkin* ownSkin = GetSkinMode() != 0 ? GetSkin().get() : nullptr;
    // A skin draws its states anew, and a draw hook must see every primitive; any other look is
    // drawn once per set of inputs (a window's first show repaints every control).
    const bool cached = !paint.Capturing() && !ownSkin && LookCacheAllowed(GetHandle(), GetId());
    LookKey key;
    if (cached) {
        key = LookKeyOf(font, right, bottom);
        // On a hit the kept look is copied to the paint's DC and the paint ends, so captionDraws_
        // does not grow.
        if (looks_.CopyTo(key, paint.Dc(), right, bottom)) return;
    }
    GpPathOwner owned;
    GpPath* path = nullptr;
    if (ownSkin) {
        // Example: a border of 2 in a 100x30 box gives a rounded path at (2,2), 96 wide and 26
        // high, with the skin's corner radius; the back fill and the caption are clipped to it.
        const std::int32_t b = ownSkin->GetBorderWidth();
        owned = OwnedPath();
        path = owned.Get();
        AddRoundRectPath(path, static_cast<float>(b), static_cast<float>(b), static_cast<float>(right - 2 * b),
                         static_cast<float>(bottom - 2 * b), static_cast<float>(ownSkin->GetCornerRadius()));
        GdipSetClipPath(handle, path, Gdiplus::CombineModeReplace);
    }
    const std::int32_t back = BackColor();
    const std::int32_t alpha = GetForeColor();
    // A background needs both a back colour of 0 or more and an alpha above 0; -1 or alpha 0
    // leaves the box unfilled.
    if (back >= 0 && alpha > 0) {
        const GpBrushOwner brush =
            OwnedSolidFill(ColorToArgb(static_cast<std::uint32_t>(back), static_cast<std::uint8_t>(alpha)));
        g.FillRectangle(brush.Get(), 0, 0, static_cast<float>(right), static_cast<float>(bottom));
    }
    if (ownSkin) {
        // The clip is lifted so the skin state covers the whole box, border included, then set
        // again for the caption.
        GdipResetClip(handle);
        ownSkin->SetRect(0, 0, right, bottom);
        // The disabled state wins over the hot state.
        if (GetDisabledFlag() != 0) ownSkin->DrawState3(g);
        else if (IsHotControl()) ownSkin->DrawState1(g);
        else ownSkin->DrawState0(g);
        GdipSetClipPath(handle, path, Gdiplus::CombineModeReplace);
    }

    const LabelTextLayout layout = MakeLabelTextLayout(GetText(), horizontalAlign_, verticalAlign_, multiLine_ != 0,
                                                       ellipsis_ != 0);
    const GpStringFormatOwner formatOwned = OwnedStringFormat(layout.formatFlags);
    GpStringFormat* const format = formatOwned.Get();
    GdipSetStringFormatTrimming(format, static_cast<Gdiplus::StringTrimming>(layout.trimming));
    GdipSetStringFormatAlign(format, static_cast<Gdiplus::StringAlignment>(layout.alignment));
    GdipSetStringFormatLineAlign(format, static_cast<Gdiplus::StringAlignment>(layout.lineAlignment));
    const RectF box(0, 0, static_cast<float>(right), static_cast<float>(bottom));
    CaptionLayout caption;
    caption.format = format;
    caption.horizontalAlign = layout.alignment;
    caption.verticalAlign = layout.lineAlignment;
    caption.wrap = multiLine_ != 0;
    caption.ellipsis = layout.trimming != 0;
    // Only multi-line text with an LF goes paragraph by paragraph; everything else is one
    // DrawControlCaption call.
    if (multiLine_ != 0 && HasLineBreak(layout.text))
        DrawParagraphs(g, layout.text, box, font, caption);
    else
        DrawControlCaption(g, layout.text, box, font, font.colour, caption);
    if (path) GdipResetClip(handle);
    ++captionDraws_;
    if (cached) {
        // The flush makes the pending drawing reach the DC before looks_ copies its pixels.
        GdipFlush(handle, Gdiplus::FlushIntentionSync);
        looks_.Keep(key, paint.Dc(), right, bottom);
    }
}

void SkinLabel::DrawParagraphs(Graphics& g, const std::string& text, const RectF& box, const FontSpec& font,
                               CaptionLayout caption)
{
    // The layout is remade only when the text, the font face, size or style, or the box width
    // differ; unwrapped_ lets LayOutCaptionLines skip paragraphs that fit without wrapping.
    if (!lines_ || !lines_->Fits(text, font.face, font.size, font.style, box.Width))
        lines_ = std::make_shared<const CaptionLines>(
            LayOutCaptionLines(text, font.face, font.size, font.style, box.Width, unwrapped_.get()));
    const CaptionLines& lines = *lines_;
    // the paragraphs stacked and aligned as one block; each drawn from the top of its own box
    float top = box.Y;
    // The paragraphs are aligned as one block. Example: a box 30 high and a block 50 high,
    // centred, gives top = -10, so the block overhangs both edges by 10; alignment 2 gives -20.
    if (caption.verticalAlign == 1) top += (box.Height - lines.height) / 2;
    else if (caption.verticalAlign == 2) top += box.Height - lines.height;
    // The block is placed already, so each paragraph is drawn near-aligned from its own top;
    // caption is a copy, but the format is shared and keeps the near line alignment.
    caption.verticalAlign = 0;
    GdipSetStringFormatLineAlign(caption.format, Gdiplus::StringAlignmentNear);
    const float bottom = box.Y + box.Height;
    for (const CaptionParagraph& paragraph : lines.paragraphs) {
        const float y = top + paragraph.top;
        // Paragraphs come in top order, so the first one starting at or below the bottom ends the
        // loop; empty ones and those wholly above the box are skipped.
        if (y >= bottom) break;
        if (paragraph.text.empty() || y + paragraph.height <= box.Y) continue;
        // with an ellipsis the paragraph that the box cuts is trimmed at its bottom
        const float height = caption.ellipsis && y + paragraph.height > bottom ? bottom - y : paragraph.height;
        DrawControlCaption(g, paragraph.text, RectF(box.X, y, box.Width, height), font, font.colour, caption);
    }
}

ControlMethods SkinLabel::OwnMethods()
{
    // A method's position in this array is its number; reordering the entries changes which method
    // a number calls.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<SkinLabel, &SkinLabel::Create>,
        kMethodRoutine<SkinLabel, &SkinLabel::HorizontalAlign>,
        kMethodRoutine<SkinLabel, &SkinLabel::VerticalAlign>,
        kMethodRoutine<SkinLabel, &SkinLabel::Reset>,
    };
    return {kMethods, this};
}

} // namespace ks
