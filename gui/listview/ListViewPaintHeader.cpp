/*
 * Paints one report-view header cell in steps: the box, an optional clip short of the vertical
 * bar, the back layers, then the icon and the title. After each drawing step the caller's stop
 * callback is asked, and the cell ends early when it answers true. The title width is measured
 * before the icon is drawn so the icon can sit beside the title. The title font comes from the
 * shared ListPaintFonts cache, and the clip is reset at the start and at the end.
 */
#include "gui/listview/ListViewPaintHeader.h"

#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintTools.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Used when the title spec's face is empty.
const char* const kDefaultHeaderFace = "宋体";
constexpr int kDefaultHeaderSize = 12;

// Only the low 8 bits count as alpha; for example 0x1FF gives 255.
std::uint8_t LowByte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

} // namespace

RECT HeaderCellBox(const HeaderCellLook& look)
{
    int x = listlayout::Trunc(look.column.X), y = listlayout::Trunc(look.column.Y);
    int w = listlayout::Trunc(look.column.Width), h = listlayout::Trunc(look.column.Height);
    // A cell starting at or left of contentLeft loses the overshoot from its width: x 5, w 100 and
    // contentLeft 20 give the box 20..105.
    if (x <= look.contentLeft) {
        w -= look.contentLeft - x;
        x = look.contentLeft;
    }
    return {x, y, x + w, y + h};
}

namespace {

// The white base, the header colour and the divider at the cell's right edge; it stops at the
// step after which stop answers true.
void PaintHeaderBack(Graphics& graphics, const HeaderCellLook& look, const RECT& box, const HeaderCellStop& stop)
{
    const int x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
    {
        GpBrushOwner white = SolidBrush(0xFFFFFF, 80);
        graphics.FillRectangle(white.Get(), static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                               static_cast<float>(h));
    }
    if (stop()) return;
    {
        // In gradient mode the top is half as opaque as the bottom: alpha 200 runs from 100 at the
        // top down to 200.
        const std::uint8_t top = look.gradient ? static_cast<std::uint8_t>(LowByte(look.alpha) / 2) : LowByte(look.alpha);
        GpBrushOwner fill = DownGradient(static_cast<float>(x), static_cast<float>(y), static_cast<float>(y + h),
                                         ColorToArgb(look.color, top), ColorToArgb(look.color, LowByte(look.alpha)));
        graphics.FillRectangle(fill.Get(), static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                               static_cast<float>(h));
    }
    if (!look.divider || stop()) return;
    // The divider sits two pixels in from the right edge and runs from the cell top to
    // headerHeight, fading from dark to nearly clear white.
    const float dx = static_cast<float>(x + w - 2);
    GpBrushOwner fade = DownGradient(dx, static_cast<float>(y), static_cast<float>(y + h), ColorToArgb(0x000000, 80),
                                     ColorToArgb(0xFFFFFF, 10));
    Gdiplus::GpPen* rawPen = nullptr;
    GdipCreatePen2(fade.Get(), 1.0f, Gdiplus::UnitWorld, &rawPen);
    GpPenOwner pen(rawPen);
    GpPathOwner path = OwnedPath();
    GdipAddPathLine(path.Get(), dx, static_cast<float>(y), dx, static_cast<float>(look.headerHeight));
    graphics.DrawPath(pen.Get(), path.Get());
}

// Where the icon went: its left and size (0 without an icon).
struct HeaderIconPlace {
    int x = 0, size = 0;
};

// The icon, placed by the alignment from the column's own rectangle beside a title titleWidth
// wide in a cell width wide.
HeaderIconPlace PaintHeaderIcon(Graphics& graphics, const HeaderCellLook& look, int width, int titleWidth)
{
    HeaderIconPlace place;
    const float cx = look.column.X, cy = look.column.Y;
    // The icon is a square 80% of the header height, truncated: a header of 24 gives 19.
    place.size = listlayout::Trunc(look.headerHeight * 0.8);
    switch (look.align) {
    case 0: place.x = listlayout::Trunc(cx + 2); break;
    // Centred from the column's own X, not the cut box: width 100, titleWidth 40 and size 19 put
    // it at cx + 19.5, truncated. Any align outside 0..2 leaves it at x 0.
    case 1: place.x = listlayout::Trunc(cx + (width - titleWidth - place.size - 2) / 2.0f); break;
    case 2: place.x = listlayout::Trunc(cx + width - titleWidth - place.size - 2); break;
    default: place.x = 0; break;
    }
    const int iconY = listlayout::Trunc(cy + (look.headerHeight - place.size) / 2.0f);
    // An icon that failed to decode draws nothing, but its place is still returned, so the title
    // is still laid out after it.
    if (Gdiplus::GpImage* image = look.icon->GetHandle())
        graphics.DrawImageScaled(image, static_cast<float>(place.x), static_cast<float>(iconY),
                                 static_cast<float>(place.size), static_cast<float>(place.size));
    return place;
}

// The title: after the icon when there is one, else aligned in the column's own rectangle.
void PaintHeaderTitle(Graphics& graphics, ListPaintFonts& fonts, const HeaderCellLook& look, const std::string& face,
                      int size, const HeaderIconPlace& icon)
{
    GpStringFormatOwner format = OwnedStringFormat(0);
    GdipSetStringFormatLineAlign(format.Get(), Gdiplus::StringAlignmentCenter);
    const float cx = look.column.X, cy = look.column.Y;
    RectF layout;
    // With an icon the title starts 2 pixels right of it and is near-aligned. Otherwise align 0..2
    // maps directly onto near, centre and far, and any other value means near.
    if (icon.size > 0) {
        GdipSetStringFormatAlign(format.Get(), Gdiplus::StringAlignmentNear);
        layout = RectF(static_cast<float>(icon.x + icon.size + 2), cy, look.column.Width - icon.size,
                       static_cast<float>(look.headerHeight));
    } else {
        GdipSetStringFormatAlign(format.Get(),
                                 static_cast<Gdiplus::StringAlignment>(look.align >= 0 && look.align <= 2 ? look.align : 0));
        layout = RectF(cx, cy, look.column.Width, static_cast<float>(look.headerHeight));
    }
    // Pixel units here; the icon view asks for world units, so the two never share a cache entry.
    Gdiplus::GpFont* font = fonts.Font(face, static_cast<float>(size), look.font.style, Gdiplus::UnitPixel);
    GpBrushOwner brush = SolidBrush(static_cast<std::int32_t>(look.font.colour), 254);
    // A face that is not installed gives a null font, and the title is then skipped.
    if (font) graphics.DrawString(look.title, font, brush.Get(), layout, format.Get());
}

} // namespace

void PaintHeaderCell(Graphics& graphics, ListPaintFonts& fonts, const HeaderCellLook& look, const HeaderCellStop& stop)
{
    GpGraphics* g = graphics.GetHandle();
    if (!g) return;
    const RECT box = HeaderCellBox(look);
    const int x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;

    GdipResetClip(g);
    // The clip is set only when the vertical bar is shown and the cell crosses the limit. It then
    // cuts the cell at controlWidth minus kBarCover minus edgeInset.
    const int rightLimit = look.controlWidth - listlayout::kBarCover - look.edgeInset;
    if (look.vBarShown && x + w > rightLimit) GdipSetClipRectI(g, x, y, rightLimit - x, h, Gdiplus::CombineModeReplace);
    PaintHeaderBack(graphics, look, box, stop);

    const std::string face = look.font.face.empty() ? std::string(kDefaultHeaderFace) : look.font.face;
    const int size = look.font.size == 0 ? kDefaultHeaderSize : look.font.size;
    // The title is measured only when there is one; an empty title leaves the icon placed as if
    // the title had no width.
    const int titleWidth = look.title.empty() ? 0 : MeasureText(look.title, face, size, 0);
    HeaderIconPlace icon;
    // The icon and the title are each drawn only if stop has not yet answered true.
    if (!stop() && look.icon) icon = PaintHeaderIcon(graphics, look, w, titleWidth);
    if (!stop() && !look.title.empty()) PaintHeaderTitle(graphics, fonts, look, face, size, icon);
    GdipResetClip(g);
}

} // namespace ks
