// A skinned window's title text and icon, drawn into its background layer.
#include <algorithm>
#include <cmath>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/GlowText.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/window/SkinWindow.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Icon box members within 1e-7 of zero count as not set, so an explicit 0 also takes the default.
bool Unset(float v) { return std::fabs(v) <= 1e-7f; }

std::string WindowText(HWND window)
{
    // GetWindowTextA reads at most 1023 characters plus its terminator.
    char buffer[1024] = {0};
    GetWindowTextA(window, buffer, sizeof(buffer));
    std::string text = buffer;
    // When the direct read yields nothing, the text is asked for with WM_GETTEXTLENGTH and
    // WM_GETTEXT instead.
    if (text.empty()) {
        const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
        if (length > 0) {
            std::string sent(static_cast<std::size_t>(length) + 1, '\0');
            SendMessageA(window, WM_GETTEXT, sent.size(), reinterpret_cast<LPARAM>(sent.data()));
            // c_str stops at the first terminator, dropping the extra byte reserved for it.
            text = sent.c_str();
        }
    }
    return text;
}

} // namespace

RECT SkinWindow::TitleRowRect(int width, int height) const
{
    // The title's box reaches 3 pixels above and below its measured rectangle (a face drawn
    // higher, the box's own height) and may grow to the right as far as the layer goes.
    const RECT& t = caption_.TextRect();
    RECT r{t.left, t.top - 3, width, t.bottom + 3};
    // Worked through: width 300, height 40 and a measured rectangle 30, 5, 120, 25 give 30, 2,
    // 300, 28.
    r.left = std::clamp<LONG>(r.left, 0, std::max(width, 0));
    r.top = std::clamp<LONG>(r.top, 0, std::max(height, 0));
    r.right = std::max(r.left, r.right);
    r.bottom = std::clamp<LONG>(r.bottom, r.top, std::max<LONG>(height, r.top));
    return r;
}

bool SkinWindow::HookDrawsAfterPaint() const
{
    const std::int32_t mode = DrawHookModeValue();
    // True only when a hook procedure exists and its mode is neither per-primitive nor never.
    return DrawHookProcedure() != nullptr && mode != kDrawHookPerPrimitive && mode != kDrawHookNever;
}

std::int32_t SkinWindow::MeasureCaption()
{
    // The margin is the border width, at least 3; an icon pushes the title 20 pixels further right
    // than without one.
    const int m = border_.Width() >= 3 ? border_.Width() : 3;
    RECT r;
    r.left = caption_.IconBytes().empty() ? m + 3 : m + 23;
    r.top = m + 3;
    r.right = r.left + MeasureText(WindowText(GetHandle()), caption_.Title().face, caption_.Title().size, caption_.Title().style);
    RECT wr{0, 0, 0, 0};
    GetWindowRect(GetHandle(), &wr);
    const int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
    // A title wider than the window less 100 is cut to that, unless the window is 100 pixels tall
    // or less.
    if ((r.right - r.left) - (ww - 100) > 0 && wh > 100) r.right = ww - 100;
    // Border 2, no icon and size 14 give left 6, top 6 and bottom 23, which is returned.
    r.bottom = r.top + caption_.Title().size + 3;
    caption_.SetTextRect(r);
    return r.bottom;
}

void SkinWindow::DrawWindowIcon(Graphics& graphics)
{
    if (caption_.IconBytes().empty()) return;
    // the icon's default place: at the frame's inner corner, 17 x 17
    RectF32& box = caption_.IconRect();
    if (Unset(box.x)) box.x = static_cast<float>(border_.Width() + 3);
    if (Unset(box.y)) box.y = static_cast<float>(border_.Width() + 3);
    if (Unset(box.width)) box.width = 17;
    if (Unset(box.height)) box.height = 17;
    Image image;
    if (image.LoadFromBytes(caption_.IconBytes()) == Gdiplus::Ok)
        graphics.DrawImageScaled(image.GetHandle(), box.x, box.y, box.width, box.height);
    // Set even when the bytes fail to decode, so the title still starts after the icon box.
    caption_.SetIconDrawn(true);
}

void SkinWindow::DrawTitleText(Graphics* graphics, bool intoBackground)
{
    if (!caption_.TitleVisible()) return;
    const std::string text = GetText();
    RECT client{0, 0, 0, 0};
    GetClientRect(GetHandle(), &client);
    Gdiplus::GpStringFormat* generic = nullptr;
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericTypographic(&generic);
    // The clone is the format changed below and owned by formatOwner.
    GdipCloneStringFormat(generic, &format);
    const GpStringFormatOwner formatOwner(format);
    GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap);
    GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
    GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentNear);
    GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentNear);

    float x = static_cast<float>(caption_.TextRect().left), y = static_cast<float>(caption_.TextRect().top);
    float w = static_cast<float>(MeasureText(text, caption_.Title().face, caption_.Title().size, caption_.Title().style));
    const float h = static_cast<float>(caption_.Title().size + 6);
    // The title width is capped at the client width less 100 when the client is wider than 100.
    if (w - static_cast<float>(client.right - 100) > 1e-7f && client.right > 100) w = static_cast<float>(client.right - 100);
    // With this face the text starts 3 pixels higher, inside the 3 pixels TitleRowRect keeps above
    // the measured box.
    if (caption_.Title().face == "微软雅黑") y -= 3;

    Graphics own;
    Graphics* g = graphics;
    if (!intoBackground) {
        // Redrawing just the title row needs the saved background layer.
        if (!backgroundDc_) return;
        const RECT& c = captionBackgroundRect_;
        if (y < static_cast<float>(c.top) || y + h > static_cast<float>(c.bottom) || HookDrawsAfterPaint()) {
            // a larger title font than the saved row holds, or a draw hook that drew over the
            // finished background (the saved row holds none of its pixels): the row is measured
            // again and the whole background layer drawn anew, title and hook included
            MeasureCaption();
            SkinWindowOnPaint(0, 0);
            PaintWithFade();
            return;
        }
        own.CreateFromHdc(backgroundDc_.Get(), nullptr, 0, GetHandle());
        g = &own;
        // Only the saved row is cleared to transparent, then the clip is reset for the text.
        GdipSetClipRectI(own.GetHandle(), c.left, c.top, c.right - c.left, c.bottom - c.top, Gdiplus::CombineModeReplace);
        GdipGraphicsClear(own.GetHandle(), 0);
        GdipResetClip(own.GetHandle());
        // Pending GDI+ drawing is flushed before the blend writes the same DC.
        GdipFlush(own.GetHandle(), Gdiplus::FlushIntentionSync);
        // The saved caption background is copied back into the row at full constant alpha, so the
        // new title is drawn over a clean row.
        AlphaBlendDc(backgroundDc_.Get(), c.left, c.top, c.right - c.left, c.bottom - c.top, captionBackgroundDc_.Get(), 0, 0,
                     c.right - c.left, c.bottom - c.top, 255);
        GdipSetTextRenderingHint(own.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
    if (!g) return;
    // With an icon drawn, the title starts 3 pixels right of its box, whatever the measured left.
    if (caption_.IconDrawn()) x = caption_.IconRect().x + caption_.IconRect().width + 3;
    const RectF box(x, y, w, h);
    if (caption_.Title().glow) {
        GlowTextOptions options;
        options.glowRadius = caption_.Title().glowRadius;
        options.face = caption_.Title().face;
        options.style = caption_.Title().style;
        options.size = static_cast<float>(caption_.Title().size);
        options.horizontalAlignment = 0;
        options.format = format;
        DrawTextGlow(*g, text, box, static_cast<std::uint32_t>(caption_.Title().color), static_cast<std::uint32_t>(caption_.Title().glowColor),
                     options);
    } else {
        const GpFontOwner font(CreateGdipFont(caption_.Title().face, static_cast<float>(caption_.Title().size), caption_.Title().style));
        Gdiplus::GpSolidFill* made = nullptr;
        GdipCreateSolidFill(ColorToArgb(static_cast<std::uint32_t>(caption_.Title().color), 254), &made);
        const GpBrushOwner brush(made);
        g->DrawString(text, font.Get(), brush.Get(), box, format);
    }
    if (!intoBackground) {
        // The graphics over the background layer is released before the layer is painted.
        own.Release();
        PaintWithFade();
    }
}

} // namespace ks
