// What each cell of a report row shows: its image, its text and, under the text, its second
// text; the first cell's image bounds and every cell's measured text boxes are kept for the hit
// tests and the buttons placed beside the texts.
#include <algorithm>

#include "gui/draw/GlowText.h"
#include "gui/draw/Image.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintTools.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace listlayout;

namespace {

const char* const kDefaultFace = "宋体";
constexpr int kDefaultSize = 12;
constexpr int kTextAlpha = 254;
constexpr INT kNoWrap = 0x1000;     // StringFormatFlagsNoWrap
constexpr INT kLineLimit = 0x2000;  // StringFormatFlagsLineLimit

std::string FaceOr(const std::string& face) { return face.empty() ? std::string(kDefaultFace) : face; }
int SizeOr(std::int32_t size) { return size > 0 ? size : kDefaultSize; }

// An image shrunk to the cell: a square one as a square to the height limit, then the width
// limit; another one each side alone.
void FitImage(float& iw, float& ih, float heightLimit, float widthLimit, float widthShrunk)
{
    if (iw == ih) {
        if (ih >= heightLimit) iw = ih = static_cast<float>(Trunc(heightLimit));
        if (iw >= widthLimit) iw = ih = static_cast<float>(Trunc(widthShrunk));
    } else {
        if (ih >= heightLimit) ih = static_cast<float>(Trunc(heightLimit));
        if (iw >= widthLimit) iw = static_cast<float>(Trunc(widthShrunk));
    }
}

float AlignedY(std::int32_t verticalAlign, float top, float height, float ih)
{
    if (verticalAlign == 1) return top + (height - ih) / 2;
    if (verticalAlign == 0) return top + 2;
    return top + height - ih - 2;
}

struct CaptionStyle {
    std::int32_t colour = 0;      // resolved, the selection rule included
    std::int32_t glowColour = 0;  // the colour a glowing caption is drawn in
    std::int32_t align = 0;
};

// Draws the caption of a cell into box and returns its measured box.
RectF32 DrawCaption(Graphics& graphics, ListPaintFonts& fonts, const ListViewCell& cell, const RectF& box,
                    const CaptionStyle& style, std::int32_t verticalAlign)
{
    const std::string face = FaceOr(cell.Style().fontFace);
    const int size = SizeOr(cell.Style().fontSize);
    Gdiplus::GpFont* font = fonts.Font(face, static_cast<float>(size), cell.Style().fontStyle, Gdiplus::UnitWorld);
    GpStringFormatOwner format = OwnedStringFormat(kNoWrap);
    Gdiplus::StringAlignment line = Gdiplus::StringAlignmentFar;
    if (cell.SubText().empty())
        line = verticalAlign == 1 ? Gdiplus::StringAlignmentCenter
                                  : (verticalAlign == 0 ? Gdiplus::StringAlignmentNear : Gdiplus::StringAlignmentFar);
    GdipSetStringFormatLineAlign(format.Get(), line);
    GdipSetStringFormatAlign(format.Get(),
                             static_cast<Gdiplus::StringAlignment>(style.align >= 0 && style.align <= 2 ? style.align : 0));
    GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingEllipsisCharacter);
    // measured first: the drawing runs the draw hook, which may take the cell away
    RectF measured(0, 0, 0, 0);
    if (font) graphics.MeasureString(cell.caption, font, box, format.Get(), measured);
    if (cell.Style().fontGlow != 0) {
        GlowTextOptions options;
        options.glowRadius = 4;
        options.face = face;
        options.style = cell.Style().fontStyle;
        options.size = static_cast<float>(size);
        options.format = format.Get();
        // the glow draws the text several times: its own copy
        DrawTextGlow(graphics, std::string(cell.caption), box, static_cast<std::uint32_t>(style.glowColour),
                     static_cast<std::uint32_t>(cell.Style().fontGlowColor), options);
    } else {
        GpBrushOwner brush = SolidBrush(style.colour, kTextAlpha);
        if (font) graphics.DrawString(cell.caption, font, brush.Get(), box, format.Get());
    }
    return {measured.X, measured.Y, measured.Width, measured.Height};
}

// Draws a second text into box with format and returns its measured box.
RectF32 DrawSubText(Graphics& graphics, ListPaintFonts& fonts, const ListViewCell& cell, const RectF& box,
                    Gdiplus::GpStringFormat* format)
{
    const float size = static_cast<float>(SizeOr(cell.SubTextFont().size));
    Gdiplus::GpFont* font = fonts.Font(FaceOr(cell.SubTextFont().face), size, 0, Gdiplus::UnitWorld);
    const std::int32_t colour =
        cell.SubTextFont().colour != 0 ? static_cast<std::int32_t>(cell.SubTextFont().colour) : cell.Style().subTextColor;
    GpBrushOwner brush = SolidBrush(colour, kTextAlpha);
    RectF measured(0, 0, 0, 0);
    if (!font) return {};
    // measured first: the drawing runs the draw hook, which may take the cell away
    graphics.MeasureString(cell.SubText(), font, box, format, measured);
    graphics.DrawString(cell.SubText(), font, brush.Get(), box, format);
    return {measured.X, measured.Y, measured.Width, measured.Height};
}

// Loads image bytes and reads their pixel size; false when they do not decode.
bool LoadSized(Image& image, const std::vector<std::uint8_t>& bytes, float& iw, float& ih)
{
    image.LoadFromBytes(bytes);
    GpImage* handle = image.GetHandle();
    if (!handle) return false;
    UINT w = 0, h = 0;
    GdipGetImageWidth(handle, &w);
    GdipGetImageHeight(handle, &h);
    iw = static_cast<float>(w);
    ih = static_cast<float>(h);
    return true;
}

// A caption's box. With a second text it holds only the caption's line (the font size and 4),
// placed by the vertical alignment so that the second text, measured in subFace and subSize at
// the box's width, fits under it inside the row. The list's caption adjustment is added.
RectF CaptionBox(ListPaintFonts& fonts, RectF box, float top, float rowH, int fontSize, std::int32_t valign,
                 const std::string& subText, const std::string& subFace, int subSize, const RectF32& adjust)
{
    if (!subText.empty()) {
        const SizePair measured =
            fonts.MeasureInBox(subText, subFace, subSize, 0, Trunc(box.Width), Trunc(rowH - fontSize - 4));
        const float mh = static_cast<float>(measured.height);
        if (valign == 1)
            box.Y = top + (rowH - mh - fontSize - 4) / 2 + 2;
        else if (valign == 2)
            box.Y = top + rowH - mh - fontSize - 4;
        box.Height = static_cast<float>(fontSize + 4);
    }
    return RectF(box.X + adjust.x, box.Y + adjust.y, box.Width + adjust.width, box.Height + adjust.height);
}

// The image of a cell drawn into its box plus the list's image adjustment.
void DrawCellImage(Graphics& graphics, Image& image, float x, float y, float iw, float ih, const RectF32& adjust)
{
    graphics.DrawImageScaled(image.GetHandle(), x + adjust.x, y + adjust.y, iw + adjust.width, ih + adjust.height);
}

} // namespace

namespace {

// The text colour of a cell: the accent colour in a selected row, else the list's caption colour
// when set, the cell's own, the column's; black when none applies.
CaptionStyle ResolveCaption(const ListViewLook& look, const ListViewCell& cell, const ListViewColumn* column,
                            bool selected)
{
    CaptionStyle style;
    std::int32_t own = 0;
    if (look.textColor != -1)
        own = look.textColor;
    else if (cell.Style().textColor >= 0)
        own = cell.Style().textColor;
    else if (column && column->cellTextColor >= 0)
        own = column->cellTextColor;
    style.glowColour = own;
    style.colour = selected ? look.accentColor : own;
    style.align = column ? column->textAlign : 0;
    return style;
}

} // namespace

void ListView::PaintFirstCellContent(int item, Graphics& graphics, const RECT&)
{
    ListViewItem& row = *PaintedRow(item);
    ListViewCell& cell = row.cell;
    const float rowX = static_cast<float>(Trunc(cell.rect.x)), rowY = static_cast<float>(Trunc(cell.rect.y));
    const float rowH = static_cast<float>(Trunc(cell.rect.height));
    const float col1W = columns_.empty() ? 0.0f : static_cast<float>(columns_[0].width);
    const std::int32_t valign = look_.firstImageAlign;
    float iw = 0, ih = 0;
    if (!cell.Image().empty()) {
        Image image;
        if (LoadSized(image, cell.Image(), iw, ih)) {
            FitImage(iw, ih, rowH - 4, col1W, col1W - 4);
            const float y = AlignedY(valign, rowY, rowH, ih);
            const float x = cell.caption.empty() ? rowX + (col1W - iw) / 2 : rowX + 3;
            row.bounds = {Trunc(x), Trunc(y), Trunc(x + iw), Trunc(y + ih)};
            DrawCellImage(graphics, image, x, y, iw, ih, look_.imagePlacement);
            if (RowsReshapedMidPaint()) return;
        }
    }
    if (cell.caption.empty()) return;

    const ListViewColumn* column = columns_.empty() ? nullptr : &columns_[0];
    const float indent = static_cast<float>(AttachedButtonWidth(PaintedCell(item, 1), kButtonLeftOfCaption));
    // the first cell measures its second text in 宋体 12 whatever its second-text font
    ListPaintFonts& fonts = paintState_.fonts;
    const RectF box = CaptionBox(fonts, RectF(rowX + iw + indent + 2, rowY + 3, col1W - iw - 2 - indent, rowH - 4),
                                 rowY, rowH, SizeOr(cell.Style().fontSize), valign, cell.SubText(), kDefaultFace, kDefaultSize,
                                 look_.captionPlacement);
    const RectF32 drawn =
        DrawCaption(graphics, fonts, cell, box, ResolveCaption(look_, cell, column, row.selected != 0), valign);
    if (RowsReshapedMidPaint()) return;
    cell.captionRect = drawn;

    if (cell.SubText().empty()) return;
    const float indent2 = static_cast<float>(AttachedButtonWidth(PaintedCell(item, 1), kButtonLeftOfSubText));
    const RectF subBox(rowX + iw + indent2 + 2, cell.captionRect.y + cell.captionRect.height + 2,
                       col1W - iw - 2 - indent2, rowH - box.Height - 4);
    Gdiplus::GpStringFormat* generic = nullptr;
    GdipStringFormatGetGenericDefault(&generic);
    Gdiplus::GpStringFormat* copy = nullptr;
    GdipCloneStringFormat(generic, &copy);
    GpStringFormatOwner format(copy);
    GdipSetStringFormatLineAlign(format.Get(), Gdiplus::StringAlignmentNear);
    GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingEllipsisCharacter);
    const RectF32 drawnSub = DrawSubText(graphics, fonts, cell, subBox, format.Get());
    if (!RowsReshapedMidPaint()) cell.SetSubTextRect(drawnSub);
}

void ListView::PaintSubItemContent(int item, int sub, Graphics& graphics, const RECT&)
{
    ListViewItem& row = *PaintedRow(item);
    ListViewCell& cell = row.subItems[static_cast<size_t>(sub - 1)];
    const float cellX = static_cast<float>(Trunc(cell.rect.x)), cellY = static_cast<float>(Trunc(cell.rect.y));
    const float cellW = static_cast<float>(Trunc(cell.rect.width)), cellH = static_cast<float>(Trunc(cell.rect.height));
    const float rowH = static_cast<float>(Trunc(row.cell.rect.height));
    const std::int32_t valign = look_.firstImageAlign;
    const float x = cellX + 2;
    float iw = 0, ih = 0;
    if (!cell.Image().empty()) {
        Image image;
        if (LoadSized(image, cell.Image(), iw, ih)) {
            FitImage(iw, ih, cellH - 4, cellW - 4, cellW - 4);
            const float ix = cell.caption.empty() ? cellX + (cell.rect.width - iw) / 2 : cellX + 2;
            DrawCellImage(graphics, image, ix, AlignedY(valign, cellY, cellH, ih), iw, ih, look_.imagePlacement);
            if (RowsReshapedMidPaint()) return;
        }
    }
    const ListViewColumn* column = static_cast<size_t>(sub) < columns_.size() ? &columns_[static_cast<size_t>(sub)] : nullptr;
    bool captioned = false;
    float captionHeight = 0;
    if (!cell.caption.empty()) {
        const float indent = static_cast<float>(AttachedButtonWidth(PaintedCell(item, sub + 1), kButtonLeftOfCaption));
        const RectF inner(x + iw + indent + 2, cellY + 2, cellW - iw - 2 - indent, cellH - 2);
        const RectF box = CaptionBox(paintState_.fonts, inner, cellY, rowH, SizeOr(cell.Style().fontSize), valign, cell.SubText(),
                                     FaceOr(cell.SubTextFont().face), SizeOr(cell.SubTextFont().size), look_.captionPlacement);
        const RectF32 drawn = DrawCaption(graphics, paintState_.fonts, cell, box,
                                          ResolveCaption(look_, cell, column, row.selected != 0), valign);
        if (RowsReshapedMidPaint()) return;
        cell.captionRect = drawn;
        captioned = true;
        captionHeight = cell.captionRect.height;
    }
    if (cell.SubText().empty()) return;
    // without a caption the second text starts where the caption's box would
    const float indent2 = static_cast<float>(AttachedButtonWidth(PaintedCell(item, sub + 1), kButtonLeftOfSubText));
    const float top = captioned ? cell.captionRect.y + cell.captionRect.height + 2 : cellY + 2;
    const RectF subBox(x + iw + indent2 + 2, top, cellW - iw - 2 - indent2, cellH - captionHeight - 4);
    GpStringFormatOwner format = OwnedStringFormat(kLineLimit);
    GdipSetStringFormatLineAlign(format.Get(), Gdiplus::StringAlignmentNear);
    GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingEllipsisCharacter);
    const RectF32 drawnSub = DrawSubText(graphics, paintState_.fonts, cell, subBox, format.Get());
    if (!RowsReshapedMidPaint()) cell.SetSubTextRect(drawnSub);
}

void ListView::PaintCellContents(int item, Graphics& graphics, const RECT& row)
{
    GpGraphics* g = graphics.GetHandle();
    auto clipBack = [&] {
        if (g) GdipSetClipRectI(g, row.left, row.top, row.right - row.left, row.bottom - row.top, Gdiplus::CombineModeReplace);
    };
    PaintedRow(item)->bounds = RECT{0, 0, 0, 0};
    SetDrawContext(item, 0, 0, 0, std::string(kRowContextNames));
    PaintFirstCellContent(item, graphics, row);
    if (RowStepStops(item)) return;
    PaintCellExtras(item, 0, graphics, row);
    if (RowStepStops(item)) return;
    clipBack();
    if (columns_.size() <= 1) return;
    const size_t subs = PaintedRow(item)->subItems.size();
    for (size_t k = 1; k <= subs; ++k) {
        // the row read again: a paint running through may read it from the held rows now
        if (k > PaintedRow(item)->subItems.size()) break;
        SetDrawContext(item, static_cast<std::int32_t>(k), 0, 0, std::string(kCellContextNames));
        PaintSubItemContent(item, static_cast<int>(k), graphics, row);
        if (RowStepStops(item)) return;
        PaintCellExtras(item, static_cast<int>(k), graphics, row);
        if (RowStepStops(item)) return;
        clipBack();
    }
}

} // namespace ks
