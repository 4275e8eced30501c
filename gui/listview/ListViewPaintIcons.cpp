// The icon view: the frame and the items in view, each a cell with its state look, its image
// centred in the upper part, its caption below and its badge.
#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/draw/GlowText.h"
#include "gui/draw/Image.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/TextMeasure.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintTools.h"
#include "gui/listview/ListView.h"
#include "gui/draw/ImageInspection.h"

namespace ks {

using namespace Gdiplus::DllExports;
using listlayout::kBarCover;
using listlayout::kTolerance;
using listlayout::Trunc;

namespace {

const char* const kItemContextNames = "表项索引";
const char* const kIconFormat = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";
constexpr int kCaptionRoom = 28;  // the caption's share of the cell below a centred image
// The caption box's height below an image; a set captionPlacement height is added to it.
constexpr int kCaptionHeight = 30;

// Values within kTolerance of zero count as unset, so a placement of 0 keeps the default.
bool IsSet(float v) { return std::fabs(v) > kTolerance; }

// An icon file: by its decoded format, or by its file header where the decoder reports icons as
// plain bitmaps (as Wine's does).
bool IsIconImage(Gdiplus::GpImage* image, const std::vector<std::uint8_t>& bytes)
{
    if (GetImageFormatText(image) == kIconFormat) return true;
    // Needs at least six bytes, with the first four being 0, 0, 1, 0.
    return bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
}

void ClipTo(GpGraphics* g, const RECT& r)
{
    if (g) GdipSetClipRectI(g, r.left, r.top, r.right - r.left, r.bottom - r.top, Gdiplus::CombineModeReplace);
}

// The badge in its state's image at its offset from the cell's corner, in its own size.
void PaintBadge(Graphics& graphics, const ListViewItemImages& extra, int x0, int y0)
{
    const std::vector<std::uint8_t>* mark = nullptr;
    // States 1 and 4 share the hot image; state 3 and any other state draw no badge.
    switch (extra.badgeState) {
    case 0: mark = &extra.badgeImage; break;
    case 1:
    case 4: mark = &extra.badgeHotImage; break;
    case 2: mark = &extra.badgePressedImage; break;
    default: break;
    }
    if (!mark || mark->empty()) return;
    Image image;
    // Decoded from its bytes on every paint and drawn at its natural size.
    image.LoadFromBytes(*mark);
    if (image.GetHandle())
        graphics.DrawImageRect(image.GetHandle(), static_cast<float>(x0 + extra.badgeOffset.x),
                               static_cast<float>(y0 + extra.badgeOffset.y));
}

} // namespace

void ListView::PaintIconView(Graphics& graphics)
{
    const int W = ControlWidth(), H = ControlHeight();
    if (look_.borderShown != 0) PaintListFrame(graphics, W, H);
    const int first = viewport_.firstVisibleItem, last = viewport_.lastVisibleItem;
    const std::uint32_t reshapes = paintState_.reshapes;
    // Item numbers are 1-based; first below 1, or last before first, means nothing is in view.
    if (first >= 1 && last >= first) {
        // a paint running through paints the items it began with, held once they change
        std::optional<HeldRowsScope> held;
        // The held copy reaches no further than the item count; it lasts as long as the optional,
        // that is, for the whole loop.
        if (paintState_.paintThrough) held.emplace(paintState_.heldRows, first, std::min(last, GetItemCount()));
        // The reshape count is taken before the loop, and WholePaintStops compares against it
        // before each item.
        for (int n = first; n <= last && !WholePaintStops(reshapes); ++n) PaintIconItem(n, graphics, true);
    }
    if (GpGraphics* g = graphics.GetHandle()) GdipResetClip(g);
}

void ListView::RepaintIconItem(int item)
{
    // An empty Graphics; PaintIconItemSteps creates it on the back buffer for this single-item
    // repaint.
    Graphics graphics;
    PaintIconItem(item, graphics, false);
}

void ListView::PaintIconItem(int item, Graphics& graphics, bool inFullPaint, bool skipIfUpdatePending)
{
    // Skipped when asked to yield to a pending update region, which will repaint the item anyway.
    if (skipIfUpdatePending && HasUpdateRegion()) return;
    const ListViewItem* painted = PaintedRow(item);
    if (!painted || !RowRectInView(painted->cell.rect)) return;
    if (!inFullPaint && PaintBusy()) {
        // asked for from inside a paint: the whole list paints once that ends
        DeferPaint(kPaintAndPresent);
        return;
    }
    // rowPainting stops re-entry: an item paint asked for while another item is painting returns
    // at once.
    if (paintState_.rowPainting) return;
    const HDC dc = SkinControl::GetBackBufferDc(false);
    // In a full paint dc may be null, and the caller's graphics is used as it stands.
    if (!inFullPaint && !dc) return;  // no paint yet: nothing to draw on
    paintState_.rowPainting = true;
    WatchRowStep();
    {
        // The Hold keeps fonts alive if a draw hook clears the font cache while an item step is
        // drawing with one.
        const ListPaintFonts::Hold fontsHeld(paintState_.fonts);
        PaintIconItemSteps(item, graphics, inFullPaint, dc);
    }
    paintState_.rowPainting = false;
    SetDrawContext(0, 0, 0, 0, std::string());
    if (!inFullPaint) {
        // The Graphics is released before presenting, so its drawing has reached the back buffer.
        graphics.Release();
        PresentToParent();
        // the items were reshaped under the item: the whole list as it is now
        if (RowsReshapedMidPaint()) DeferPaint(kPaintAndPresent);
        ServeDeferredPaint();
    }
}

void ListView::PaintIconItemSteps(int item, Graphics& graphics, bool inFullPaint, HDC dc)
{
    const RectF32 rect = PaintedRow(item)->cell.rect;
    const IconCell at{Trunc(rect.x), Trunc(rect.y), Trunc(rect.width), Trunc(rect.height)};
    RECT part = IconItemVisiblePart(rect);
    SetDrawContext(item, 0, 0, 0, std::string(kItemContextNames));

    if (!inFullPaint) {
        // Only in a single-item repaint, an item at or above y 0 has its visible part start at
        // marginTop.
        if (at.y <= 0) part.top = look_.marginTop;
        graphics.CreateFromHdc(dc, nullptr, GetId(), ownerWindow_);
        if (GpGraphics* g = graphics.GetHandle()) {
            ClipTo(g, part);
            // The item's part is cleared to transparent and then repainted with the list
            // background.
            GdipGraphicsClear(g, 0);
            GdipResetClip(g);
            GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
        }
        PaintBackground(graphics, part);
        if (RowStepStops(item)) return;
    }
    ClipTo(graphics.GetHandle(), part);

    // every drawing step runs the draw hook: the item is read again after each (a paint running
    // through may read it from the held items now)
    auto row = [&]() -> const ListViewItem& { return *PaintedRow(item); };
    // the badge drawn before the caption, once: drawing it over the caption again would hide it
    const bool captioned = !row().cell.caption.empty();
    // The badge goes under the caption only when badgeUnderCaption is 1 and there is a caption to
    // cover it.
    const bool markUnder = row().Images().badgeUnderCaption == 1 && captioned;
    // An item with neither image nor caption gets no state look and draws only its badge.
    if (!row().cell.Image().empty() || captioned) {
        PaintIconStateLook(graphics, row(), at, part);
        if (RowStepStops(item)) return;
        const IconImagePlace image = PaintIconImage(graphics, row(), at, dc);
        if (RowStepStops(item)) return;
        if (captioned) {
            if (markUnder) {
                PaintBadge(graphics, row().Images(), at.x, at.y);
                if (RowStepStops(item)) return;
            }
            PaintIconCaption(graphics, row(), IconCaptionBox(at, image));
            if (RowStepStops(item)) return;
        }
    }
    // the badge, over the caption unless it went under it
    if (!markUnder) PaintBadge(graphics, row().Images(), at.x, at.y);
}

RECT ListView::IconItemVisiblePart(const RectF32& r)
{
    const int W = ControlWidth(), H = ControlHeight(), I = paintState_.edgeInset;
    RECT part{Trunc(r.x), Trunc(r.y), Trunc(r.x + r.width), Trunc(r.y + r.height)};
    // Example without scroll bars and with inset 0 in a control 300 wide: the right edge is cut at
    // 298.
    if (part.left <= look_.marginLeft) part.left = look_.marginLeft;
    const int rightLimit = viewport_.vScrollShown != 0 ? W - kBarCover - I : W - 2 - I;
    if (part.right >= rightLimit) part.right = rightLimit;
    // With a header the part starts one pixel below it; without one, at marginTop - 1 when the
    // item reaches above that.
    if (look_.headerShown != 0) {
        if (part.top <= look_.headerHeight) part.top = look_.headerHeight + 1;
    } else if (part.top <= look_.marginTop) {
        part.top = look_.marginTop - 1;
    }
    const int bottomLimit = viewport_.hScrollShown != 0 ? H - kBarCover - I : H - 2 - I;
    if (part.bottom >= bottomLimit) part.bottom = bottomLimit;
    return part;
}

void ListView::PaintIconStateLook(Graphics& graphics, const ListViewItem& item, const IconCell& at, const RECT& part)
{
    // read before anything is drawn: the draw hook may take the item away
    const bool hovered = item.hover != 0 && item.selected == 0;
    const bool pressed = item.pressed != 0 && look_.pressLook != 0;
    const bool selected = item.selected != 0;
    GpPathOwner path = OwnedPath();
    // The rounded path is one pixel smaller than the cell so its outline stays inside; the corner
    // size is 5.
    AddRoundRectPath(path.Get(), static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.width - 1),
                     static_cast<float>(at.height - 1), 5);
    auto fill = [&](std::int32_t colour, std::int32_t alpha) {
        GpBrushOwner brush = SolidBrush(colour, alpha);
        graphics.FillPath(brush.Get(), path.Get());
    };
    auto outline = [&](std::int32_t colour, std::int32_t alpha) {
        GpPenOwner pen = SolidPen(colour, alpha);
        graphics.DrawPath(pen.Get(), path.Get());
    };
    // Hover and press may both draw, the pressed layers over the hover layers. Pressed takes the
    // place of the selected look.
    if (hovered) {
        fill(0xFFFFFF, 120);
        fill(look_.hotRowColor, look_.hotRowAlpha);
        outline(look_.hotRowColor, look_.hotRowAlpha);
    }
    if (pressed) {
        fill(0xFFFFFF, 120);
        // The pressed fill uses the selected colour with the hot alpha, under a dark-to-light
        // shade.
        fill(look_.selectedRowColor, look_.hotRowAlpha);
        GpBrushOwner shade = DownGradient(static_cast<float>(at.x), static_cast<float>(at.y),
                                          static_cast<float>(at.y + at.height), ListArgb(0x000000, 50),
                                          ListArgb(0xFFFFFF, 100));
        graphics.FillPath(shade.Get(), path.Get());
        outline(0x000000, 150);
        outline(look_.selectedRowColor, look_.selectedRowAlpha);
    } else if (selected) {
        fill(0xFFFFFF, 120);
        fill(look_.selectedRowColor, look_.selectedRowAlpha);
        outline(0x000000, 150);
        outline(look_.selectedRowColor, look_.selectedRowAlpha);
    } else if ((look_.iconItemBackAlpha & 0xFF) != 0) {
        GpBrushOwner back = SolidBrush(look_.iconItemBackColor, look_.iconItemBackAlpha);
        graphics.FillRectangle(back.Get(), static_cast<float>(part.left), static_cast<float>(part.top),
                               static_cast<float>(part.right - part.left), static_cast<float>(part.bottom - part.top));
        GpPenOwner frame = SolidPen(look_.iconFrameColor, look_.iconFrameAlpha);
        graphics.DrawRectangle(frame.Get(), static_cast<float>(part.left), static_cast<float>(part.top),
                               static_cast<float>(part.right - part.left - 1),
                               static_cast<float>(part.bottom - part.top - 1));
    }
}

ListView::IconImagePlace ListView::PaintIconImage(Graphics& graphics, const ListViewItem& row, const IconCell& at, HDC dc)
{
    IconImagePlace place;
    const ListViewCell& cell = row.cell;
    if (cell.Image().empty()) return place;
    const ListViewItemImages& extra = row.Images();
    const std::vector<std::uint8_t>* bytes = &cell.Image();
    // The pressed image wins, then the hover image (unselected items only), else the cell's own
    // image; an empty alternative falls back.
    if (row.pressed != 0 && !extra.pressedImage.empty())
        bytes = &extra.pressedImage;
    else if (row.hover != 0 && row.selected == 0 && !extra.hoverImage.empty())
        bytes = &extra.hoverImage;
    Image image;
    image.LoadFromBytes(*bytes);
    GpImage* handle = image.GetHandle();
    if (!handle) return place;
    UINT iwRaw = 0, ihRaw = 0;
    GdipGetImageWidth(handle, &iwRaw);
    GdipGetImageHeight(handle, &ihRaw);
    // Each side is capped separately and the whole image is scaled into that size: a 64x48 image
    // under a 32x32 cap is drawn at 32x32.
    const float iw = std::min(static_cast<float>(iwRaw), static_cast<float>(look_.iconImageWidth));
    const float ih = std::min(static_cast<float>(ihRaw), static_cast<float>(look_.iconImageHeight));
    place.height = ih;
    // Example: cell height 100 and image 32 give yOff 20 with a caption (28 reserved below) and 34
    // without one.
    place.yOff = cell.caption.empty() ? (look_.iconCellHeight - ih) / 2 : (look_.iconCellHeight - ih - kCaptionRoom) / 2;
    const float xOff = (look_.iconCellWidth - iw) / 2;
    const RectF32& adjust = look_.imagePlacement;
    // A set placement width or height replaces the drawn size, though place.height keeps the
    // capped height for the caption.
    const float dw = IsSet(adjust.width) ? adjust.width : iw;
    const float dh = IsSet(adjust.height) ? adjust.height : ih;
    if (IsIconImage(handle, *bytes)) {
        // an icon goes straight onto the back buffer (no clip, no draw hook); the adjustment
        // moves it from its centred place
        HICON icon = nullptr;
        // The image is turned into an HICON and drawn with GDI; GdiFlush first pushes this
        // thread's batched GDI calls to the DC.
        GdipCreateHICONFromBitmap(reinterpret_cast<Gdiplus::GpBitmap*>(handle), &icon);
        if (icon && dc) {
            // For icons a set adjustment is added to the centred position.
            const float ix = at.x + xOff + (IsSet(adjust.x) ? adjust.x : 0);
            const float iy = at.y + place.yOff + (IsSet(adjust.y) ? adjust.y : 0);
            GdiFlush();
            DrawIconEx(dc, Trunc(ix), Trunc(iy), icon, Trunc(dw), Trunc(dh), 0, nullptr, DI_NORMAL);
        }
        // The HICON is destroyed whether or not it was drawn.
        if (icon) DestroyIcon(icon);
    } else {
        // the adjustment replaces the centring here
        const float ix = IsSet(adjust.x) ? at.x + adjust.x : at.x + xOff;
        const float iy = IsSet(adjust.y) ? at.y + adjust.y : at.y + place.yOff;
        // The antialias smoothing mode stays on the Graphics for the rest of the item.
        if (GpGraphics* g = graphics.GetHandle()) GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
        graphics.DrawImageScaled(handle, ix, iy, dw, dh);
    }
    // If decoding failed, place stays zero and the caption uses its no-image layout.
    return place;
}

RectF32 ListView::IconCaptionBox(const IconCell& at, const IconImagePlace& image) const
{
    const RectF32& c = look_.captionPlacement;
    RectF32 box;
    if (image.height > 0) {
        // The caption starts 1 pixel below the image: at.y 10, yOff 20 and height 32 give y 63.
        box.y = IsSet(c.y) ? at.y + c.y : at.y + image.yOff + image.height + 1;
        box.height = IsSet(c.height) ? c.height + kCaptionHeight : kCaptionHeight;
    } else {
        // Without an image the caption fills the cell, inset 1 pixel at the top and with a height
        // of iconCellHeight minus 2.
        box.y = IsSet(c.y) ? at.y + c.y : static_cast<float>(at.y + 1);
        box.height = IsSet(c.height) ? look_.iconCellHeight + c.height : static_cast<float>(look_.iconCellHeight - 2);
    }
    // The caption is inset 3 pixels on each side by default. A set width is added to the cell
    // width rather than replacing it.
    box.x = IsSet(c.x) ? at.x + c.x : static_cast<float>(at.x + 3);
    box.width = IsSet(c.width) ? look_.iconCellWidth + c.width : static_cast<float>(look_.iconCellWidth - 6);
    return box;
}

void ListView::PaintIconCaption(Graphics& graphics, const ListViewItem& row, const RectF32& place)
{
    const RectF box(place.x, place.y, place.width, place.height);
    const ListViewCell& cell = row.cell;
    std::int32_t colour = 0;
    // Only a positive cell colour counts, so 0 falls through. A list textColor of -1 means black.
    if (cell.Style().textColor > 0)
        colour = cell.Style().textColor;
    else if (row.selected != 0)
        colour = look_.accentColor;
    else
        colour = look_.textColor == -1 ? 0 : look_.textColor;
    const std::string face = cell.Style().fontFace.empty() ? std::string("宋体") : cell.Style().fontFace;
    const int size = cell.Style().fontSize > 0 ? cell.Style().fontSize : 12;
    GpStringFormatOwner format = OwnedStringFormat(0);
    GdipSetStringFormatAlign(format.Get(), Gdiplus::StringAlignmentCenter);
    GdipSetStringFormatLineAlign(format.Get(), Gdiplus::StringAlignmentCenter);
    GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingEllipsisCharacter);
    // The glow path draws with the cell's own textColor and glow colour, not the colour chosen
    // above.
    if (cell.Style().fontGlow != 0) {
        GlowTextOptions options;
        options.face = face;
        options.style = cell.Style().fontStyle;
        options.size = static_cast<float>(size);
        options.format = format.Get();
        // the glow draws the text several times: its own copy
        DrawTextGlow(graphics, std::string(cell.caption), box, static_cast<std::uint32_t>(cell.Style().textColor),
                     static_cast<std::uint32_t>(cell.Style().fontGlowColor), options);
        return;
    }
    // World units here, so these fonts never share cache entries with the header's pixel-unit
    // ones.
    Gdiplus::GpFont* font = paintState_.fonts.Font(face, static_cast<float>(size), cell.Style().fontStyle, Gdiplus::UnitWorld);
    GpBrushOwner brush = SolidBrush(colour, 254);
    if (font) graphics.DrawString(cell.caption, font, brush.Get(), box, format.Get());
}

} // namespace ks
