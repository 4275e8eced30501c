// Painting of the popup menu: the whole menu into a fresh back buffer when it is shown, single
// items into the kept back buffer when the hot item changes; each followed by the layered push.
// Everything is drawn through the library's Graphics wrapper, so the menu's draw hook sees it.
#include "gui/draw/GdiplusOwners.h"
#include "gui/controls/PopupMenu.h"


#include "gui/control/ControlPaintFinish.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GlowText.h"
#include "gui/draw/Image.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/TextMeasure.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

using namespace Gdiplus::DllExports;

constexpr int kArrowPicture = 1;   // grey triangle pointing down, turned to point right
// Skin image numbers passed to SkinImage: the radio picture marks a checked radio item, and the
// tick marks any other checked item.
constexpr int kRadioPicture = 4;
constexpr int kTickPicture = 8;

// Clamps alpha into 0 to 255 before conversion, so 300 becomes 255 and -5 becomes 0.
Gdiplus::ARGB Argb(COLORREF color, int alpha)
{
    return ColorToArgb(color, static_cast<std::uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
}

// A pixel-unit pen whose owner frees it when it goes out of scope.
GpPenOwner MakePen(Gdiplus::ARGB colour, float width) { return OwnedPen(colour, width, Gdiplus::UnitPixel); }

// The generic default format with hotkey underlines, no wrapping, centred lines and an ellipsis.
GpStringFormatOwner ItemTextFormat()
{
    Gdiplus::GpStringFormat* generic = nullptr;
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericDefault(&generic);
    // The options are set on a clone, so the generic default object itself is left unchanged.
    if (generic) GdipCloneStringFormat(generic, &format);
    // If the generic format or its clone cannot be had, an empty owner comes back with no options
    // set.
    if (!format) return GpStringFormatOwner();
    GdipSetStringFormatHotkeyPrefix(format, Gdiplus::HotkeyPrefixShow);
    GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap);
    GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentCenter);
    GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
    return GpStringFormatOwner(format);
}

// Width and height of a GDI+ image (0 x 0 for none).
SIZE ImageSize(Gdiplus::GpImage* image)
{
    UINT w = 0, h = 0;
    if (image) {
        GdipGetImageWidth(image, &w);
        GdipGetImageHeight(image, &h);
    }
    return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
}

void SetQuality(Graphics& g, bool high)
{
    // Interpolation and smoothing are switched together: high quality with anti-aliasing, or both
    // back to their defaults.
    GdipSetInterpolationMode(g.GetHandle(), high ? Gdiplus::InterpolationModeHighQuality : Gdiplus::InterpolationModeDefault);
    GdipSetSmoothingMode(g.GetHandle(), high ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeDefault);
}

} // namespace

// A missing item gives an empty box. With an icon column 30 wide, an item height of 24 and an item
// rect starting at (5, 40), the box starts at 5 + 6.5 - 2 = 9.5 and 40 + 3.5 = 43.5. Its size is
// the icon size, or 17 where that is 0.
RectF PopupMenu::IconBox(int index) const
{
    const PopupMenuItem* item = At(index);
    if (!item) return RectF();
    const RECT r = item->rect;
    // The position is worked out for a 17 x 17 icon whatever size it is drawn at.
    return RectF(r.left + (iconColumnWidth_ - 17) / 2.0f - 2.0f, r.top + (itemHeight_ - 17) / 2.0f,
                 static_cast<float>(iconWidth_ ? iconWidth_ : 17), static_cast<float>(iconHeight_ ? iconHeight_ : 17));
}

void PopupMenu::AttachCanvas(Graphics& graphics) const
{
    // The draw-hook target is the menu window, named directly: every primitive is offered to the
    // menu's draw hook, which is also the element value it is told.
    graphics.CreateFromHdc(backBufferDc_, nullptr, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(DrawHookProcedure())),
                           menuWindow_, 1);
    // Callers check GetHandle() afterwards, because attaching can fail when there is no back
    // buffer.
    GdipSetTextRenderingHint(graphics.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
}

// When colorHighlight_ is 0, a black fill at alpha 30 is used instead of the configured column
// colour. With a margin of 3 and a client height of 200, the column spans y 5 to 195.
void PopupMenu::FillIconColumn(Graphics& graphics, float clientHeight) const
{
    if (iconColumnShown_ == 0) return;
    GpBrushOwner column = OwnedSolidFill(colorHighlight_ == 0 ? Argb(0, 30) : Argb(iconColumnColor_, iconColumnAlpha_));
    graphics.FillRectangle(column.Get(), static_cast<float>(margin_ + 2), static_cast<float>(margin_ + 2),
                           static_cast<float>(iconColumnWidth_), clientHeight - 2.0f * margin_ - 4.0f);
}

// The arguments are ignored. Each call makes a new back buffer the size of the client rect, draws
// everything into it and pushes it to the layered window. RedrawItem later reuses this buffer.
void PopupMenu::Paint(std::int32_t, std::int32_t, std::int32_t)
{
    if (!menuWindow_) return;
    RECT client{};
    GetClientRect(menuWindow_, &client);
    // If the new buffer cannot be made, backBufferDc_ stays null, so later RedrawItem and DrawItem
    // calls draw nothing.
    if (backBufferDc_) DeleteMemoryDc(backBufferDc_);
    backBufferDc_ = CreateMemoryDcForRect(client);
    if (!backBufferDc_) return;
    const float w = static_cast<float>(client.right), h = static_cast<float>(client.bottom);
    {
        Graphics g;
        AttachCanvas(g);
        Gdiplus::GpGraphics* const handle = g.GetHandle();
        if (!handle) return;
        Gdiplus::GpPath* made = nullptr;
        GdipCreatePath(Gdiplus::FillModeAlternate, &made);
        GpPathOwner shape(made);
        AddRoundRectPath(shape.Get(), static_cast<float>(margin_), static_cast<float>(margin_), w - 2.0f * margin_ - 1.0f,
                         h - 2.0f * margin_ - 1.0f, static_cast<float>(cornerRadius_));
        // The shape is filled; the margin around it stays transparent.
        GdipSetClipPath(handle, shape.Get(), Gdiplus::CombineModeReplace);
        GdipGraphicsClear(handle, Argb(backColor_, backgroundAlpha_));
        // With a background skin the clip is dropped, so the skin covers the whole client area,
        // margin included.
        if (backgroundSkin_.GetMode() != 0) {
            GdipResetClip(handle);
            backgroundSkin_.SetRect(0, 0, client.right, client.bottom);
            backgroundSkin_.DrawState0(g);
        } else {
            SetQuality(g, true);
            // A faint dark line just outside the shape, then the outline itself twice.
            GdipResetClip(handle);
            // Excluding the shape keeps only the outer half of the 2 pixel dark stroke.
            GdipSetClipPath(handle, shape.Get(), Gdiplus::CombineModeExclude);
            g.DrawPath(MakePen(Argb(0, 50), 2.0f).Get(), shape.Get());
            GdipResetClip(handle);
            g.DrawPath(MakePen(Argb(0, 100), 1.0f).Get(), shape.Get());
            g.DrawPath(MakePen(Argb(borderColor_, 60), 1.0f).Get(), shape.Get());
            SetQuality(g, false);
        }
        // Clipping to the shape again keeps the icon column and the items inside the rounded
        // outline; the path is no longer needed after that.
        GdipSetClipPath(handle, shape.Get(), Gdiplus::CombineModeReplace);
        shape.Reset();
        FillIconColumn(g, h);
        SetQuality(g, true);
        // Items are numbered from 1. With full set, DrawItem draws onto g as it stands, without
        // attaching its own canvas and without pushing.
        for (int i = 1; i <= ItemCount(); ++i) DrawItem(i, g, true);
        FinishControlPaint(menuWindow_, DrawHookProcedure(), DrawHookModeValue(), reinterpret_cast<std::intptr_t>(menuWindow_), handle,
                           backBufferDc_);
    }
    UpdateLayeredFromDc(menuWindow_, backBufferDc_, 255);
}

// Uses a fresh Graphics, which DrawItem attaches to the kept back buffer because full is false.
void PopupMenu::RedrawItem(int index)
{
    // Nothing is drawn while the menu is hidden: there is no back buffer then.
    if (!backBufferDc_ || !menuWindow_ || !At(index)) return;
    Graphics g;
    DrawItem(index, g, false);
}

// With full set, the caller's attached and clipped canvas is used, and the caller pushes
// afterwards. Otherwise the item is repainted alone into the kept back buffer: its area is
// cleared, the background and icon column are redrawn beneath it, and the buffer is pushed.
void PopupMenu::DrawItem(int index, Graphics& graphics, bool full)
{
    const PopupMenuItem* item = At(index);
    if (!item || item->hidden) return;
    if (!full && (!backBufferDc_ || !menuWindow_)) return;   // hidden: nothing to draw into
    // Every index that passes the checks above is logged, in both modes.
    drawLog_.push_back(index);
    const RECT r = item->rect;
    if (!full) {
        RECT client{};
        GetClientRect(menuWindow_, &client);
        AttachCanvas(graphics);
        if (!graphics.GetHandle()) return;
        SetQuality(graphics, true);
        // The clip is one pixel wider and taller than the rect: a rect from 0 to 100 gives a width
        // of 101.
        GdipSetClipRectI(graphics.GetHandle(), r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
                         Gdiplus::CombineModeReplace);
        // Clearing under the clip replaces colour and alpha, so a previous hot highlight is
        // erased.
        GdipGraphicsClear(graphics.GetHandle(), Argb(backColor_, backgroundAlpha_));
        if (backgroundSkin_.GetMode() != 0) {
            backgroundSkin_.SetRect(0, 0, client.right, client.bottom);
            backgroundSkin_.DrawState0(graphics);
        }
        FillIconColumn(graphics, static_cast<float>(client.bottom));
        // The item itself is then drawn without a clip.
        GdipResetClip(graphics.GetHandle());
    }
    if (item->separator) {
        // With a top of 50 and a bottom of 58, the line is at y 53. A dark line is drawn first,
        // then one in the highlight colour at the same place.
        const float y = static_cast<float>(r.top + (r.bottom - r.top) / 2 - 1);
        const float x1 = static_cast<float>(r.left + iconColumnWidth_ + 1), x2 = static_cast<float>(r.right - 2);
        graphics.DrawLine(MakePen(Argb(0, 100), 1.0f).Get(), x1, y, x2, y);
        graphics.DrawLine(MakePen(Argb(highlightColor_, 100), 1.0f).Get(), x1, y, x2, y);
    } else {
        const bool hot = index == hotItem_;
        if (hot)
            graphics.FillRectangleI(
                OwnedSolidFill(colorHighlight_ == 0 ? Argb(0, 100) : Argb(highlightColor_, highlightAlpha_)).Get(),
                r.left, r.top, r.right - r.left, r.bottom - r.top);
        // A checked item shows its mark instead of its own icon.
        if (item->checked) {
            Image mark;
            mark.LoadFromBytes(SkinImage(item->radio ? kRadioPicture : kTickPicture));
            if (mark.GetHandle()) {
                const SIZE s = ImageSize(mark.GetHandle());
                // Centred in the icon column: a column 30 wide and a picture 16 wide give an
                // offset of 7.
                graphics.DrawImageScaledI(mark.GetHandle(), r.left + (iconColumnWidth_ - s.cx) / 2,
                                          r.top + (itemHeight_ - s.cy) / 2, s.cx, s.cy);
            }
        } else if (item->imageIndex > 0) {
            Image icon;
            icon.LoadFromBytes(iconFrames_.GetFrameBytes(item->imageIndex));   // a missing frame draws nothing
            if (icon.GetHandle()) {
                // Zero icon sizes are set to 17 on the first drawn icon and stay so; IconBox reads
                // these values.
                if (iconWidth_ == 0) iconWidth_ = 17;
                if (iconHeight_ == 0) iconHeight_ = 17;
                const RectF box = IconBox(index);
                graphics.DrawImageScaled(icon.GetHandle(), box.X, box.Y, box.Width, box.Height);
            }
        }
        float arrowRoom = 0;
        if (item->submenu) {
            Image arrow;
            arrow.LoadFromBytes(SkinImage(kArrowPicture));
            if (arrow.GetHandle()) {
                // Turning the picture by 270 degrees makes the downward triangle point right.
                GdipImageRotateFlip(arrow.GetHandle(), Gdiplus::Rotate270FlipNone);
                const SIZE s = ImageSize(arrow.GetHandle());
                graphics.DrawImageScaledI(arrow.GetHandle(), r.right - s.cx - 5, r.top + (itemHeight_ - s.cy) / 2, s.cx,
                                          s.cy);
                // The text box loses the arrow's width plus 10: 5 pixels to the right edge and 5
                // more as a gap.
                arrowRoom = static_cast<float>(s.cx + 10);
            }
        }
        // A hot item uses the hot text colour; otherwise a disabled item is grey and others use
        // their own colour. Alpha 240 applies only to a disabled item that is not hot.
        const COLORREF colour = hot ? hotTextColor_ : item->disabled ? 0x606060 : item->fontColor;
        const int alpha = hot ? 254 : item->disabled ? 240 : 254;
        // For an item from 0 to 200, an icon column of 30 and an arrow 8 wide, the box starts at
        // 31 and is 200 - 30 - 18 = 152 wide.
        const RectF box(static_cast<float>(r.left + iconColumnWidth_ + 1), static_cast<float>(r.top + 1),
                        static_cast<float>(r.right - r.left - iconColumnWidth_) - arrowRoom,
                        static_cast<float>(r.bottom - r.top));
        GpStringFormatOwner format = ItemTextFormat();
        if (item->glow) {
            GlowTextOptions options;
            options.face = item->fontFace;
            options.size = static_cast<float>(item->fontSize);
            options.style = item->fontStyle;
            options.format = format.Get();
            DrawTextGlow(graphics, item->text, box, colour, item->glowColor, options);
        } else if (GpFontOwner font{CreateGdipFont(item->fontFace, static_cast<float>(item->fontSize), item->fontStyle,
                                               Gdiplus::UnitWorld)}) {
            graphics.DrawString(item->text, font.Get(), OwnedSolidFill(Argb(colour, alpha)).Get(), box, format.Get());
        }
    }
    if (!full) {
        // The canvas is released before the buffer is pushed; only the single-item path pushes
        // here, and a full draw leaves the push to Paint.
        graphics.Release();
        UpdateLayeredFromDc(menuWindow_, backBufferDc_, 255);
    }
}

} // namespace ks
