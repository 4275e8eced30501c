// One report row: its rectangle cut to the visible content, the cells' back colours and back
// images, the hover or selection highlight, the cell contents and the grid lines.
#include <algorithm>

#include "gui/draw/Image.h"
#include "gui/draw/PathShapes.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintTools.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace listlayout;

namespace {

const char* const kHotColumnContextNames = "表项索引|热点列索引";

// Highlight outlines are drawn 20 steps more opaque than the fill, never past opaque.
constexpr int kOutlineAlphaStep = 20;

// Replaces the clip by default; callers may pass another combine mode.
void ClipTo(GpGraphics* g, const RECT& r, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace)
{
    if (g) GdipSetClipRectI(g, r.left, r.top, r.right - r.left, r.bottom - r.top, mode);
}

// Draws a back image into the box by its mode (0 top-left, 1 right, 2 centred, 3 stretched,
// 4 tiled); firstCell adds the first cell's one-pixel drop and moves the tiling origin.
void DrawBackImage(Graphics& graphics, const std::vector<std::uint8_t>& bytes, std::int32_t mode, float bx, float by,
                   float bw, float bh, const RectF32& adjust, bool firstCell)
{
    Image image;
    image.LoadFromBytes(bytes);
    GpImage* handle = image.GetHandle();
    if (!handle) return;
    UINT iwRaw = 0, ihRaw = 0;
    GdipGetImageWidth(handle, &iwRaw);
    GdipGetImageHeight(handle, &ihRaw);
    const float iw = static_cast<float>(iwRaw), ih = static_cast<float>(ihRaw);
    // The one-pixel drop applies to every mode except centred.
    const float drop = firstCell ? 1.0f : 0.0f;
    const float ax = adjust.x, ay = adjust.y, aw = adjust.width, ah = adjust.height;
    switch (mode) {
    case 4: {
        Gdiplus::GpTexture* texture = nullptr;
        GdipCreateTexture(handle, Gdiplus::WrapModeTile, &texture);
        GpBrushOwner brush(texture);
        // Only the first cell moves the texture origin to its box corner; other cells tile from
        // the texture's own origin.
        if (texture && firstCell) GdipTranslateTextureTransform(texture, bx + ax, by + ay + drop, Gdiplus::MatrixOrderPrepend);
        // The adjustment's width and height are added to the box size, not put in its place.
        graphics.FillRectangle(brush.Get(), bx + ax, by + ay + drop, bw + aw, bh + ah);
        break;
    }
    case 3: graphics.DrawImageScaled(handle, bx + ax, by + ay + drop, bw + aw, bh + ah); break;
    // Example: a 100x40 box and a 20x20 image put the image at bx + 40, by + 10.
    case 2: graphics.DrawImageScaled(handle, bx + (bw - iw) / 2 + ax, by + (bh - ih) / 2 + ay, iw + aw, ih + ah); break;
    case 1: graphics.DrawImageScaled(handle, bx + bw - iw + ax, by + ay + drop, iw + aw, ih + ah); break;
    // Mode 0 and any unknown mode draw at the top-left.
    default: graphics.DrawImageScaled(handle, bx + ax, by + ay + drop, iw + aw, ih + ah); break;
    }
}

} // namespace

ListViewItem* ListView::PaintedRow(int item)
{
    ListHeldRows& held = paintState_.heldRows;
    // While rows are held, items are found in the copy by their offset from held.first. An item
    // outside the copy gives null, as does an item number outside 1..count otherwise.
    if (held.watching && held.held) {
        const int at = item - held.first;
        return at >= 0 && static_cast<size_t>(at) < held.rows.size() ? &held.rows[static_cast<size_t>(at)] : nullptr;
    }
    return item >= 1 && item <= GetItemCount() ? &items_[static_cast<size_t>(item - 1)] : nullptr;
}

ListViewCell* ListView::PaintedCell(int item, int column)
{
    return CellOf(PaintedRow(item), column);
}

void ListView::HoldRowsInView()
{
    ListHeldRows& held = paintState_.heldRows;
    // Rows are copied only once per watch; later calls keep the first copy.
    if (!held.watching || held.held) return;
    held.held = true;
    // held.first is stored clamped so PaintedRow's offsets match the copy. For example, first 0
    // and last 10 with 5 items copies items 1..5; an empty range copies nothing.
    const int first = std::max(held.first, 1), last = std::min(held.last, GetItemCount());
    held.first = first;
    if (last >= first)
        held.rows.assign(items_.begin() + (first - 1), items_.begin() + last);
}

RECT ListView::ClampRowRect(const RectF32& r) const
{
    // ControlWidth and ControlHeight are not const, hence the casts.
    const int W = const_cast<ListView*>(this)->ControlWidth(), H = const_cast<ListView*>(this)->ControlHeight();
    const int I = paintState_.edgeInset;
    const bool border = look_.borderShown != 0;
    RECT row{Trunc(r.x), Trunc(r.y), Trunc(r.x + r.width), Trunc(r.y + r.height)};
    if (border) {
        // With a border the row starts one pixel right of the left margin; without one it is only
        // kept from going below 0.
        if (row.left <= look_.marginLeft) row.left = look_.marginLeft + 1;
    } else if (row.left < 0) {
        row.left = 0;
    }
    // The right edge stops at the scroll bar when one is shown, else 2 pixels short with a border,
    // else at the control width.
    if (viewport_.vScrollShown != 0) {
        if (row.right >= W - kBarCover - I) row.right = W - kBarCover - I;
    } else if (border) {
        if (row.right >= W - 2 - I) row.right = W - 2 - I;
    } else if (row.right > W) {
        row.right = W;
    }
    if (look_.headerShown != 0) {
        // A row reaching into the header starts below it: marginTop 2 and headerHeight 24 move the
        // top to 27.
        if (row.top <= look_.headerHeight) row.top = look_.marginTop + look_.headerHeight + 1;
    } else if (row.top <= look_.marginTop) {
        row.top = border ? look_.marginTop + 1 : 0;
    }
    if (viewport_.hScrollShown != 0) {
        if (row.bottom >= H - kBarCover - I) row.bottom = H - kBarCover - I;
    } else if (border) {
        if (row.bottom >= H - 2 - I) row.bottom = H - 2 - I;
    } else if (row.bottom > H) {
        row.bottom = H;
    }
    return row;
}

void ListView::PaintCellBack(Graphics& graphics, const ListViewCell& cell, std::int32_t columnBack, const RECT& row,
                             float x, float y, float w, float h, bool firstCell)
{
    // The cell's own colour (0 or more) wins over the column's, using its backAlpha; otherwise the
    // column colour uses the list's cellAlpha. -1 means none.
    if (cell.Style().backColor >= 0 || columnBack >= 0) {
        GpBrushOwner brush = cell.Style().backColor >= 0 ? SolidBrush(cell.Style().backColor, cell.Style().backAlpha)
                                                 : SolidBrush(columnBack, look_.cellAlpha);
        graphics.FillRectangle(brush.Get(), x, y, w, h);
        // If rows were reshaped during the fill, the back image is skipped.
        if (RowsReshapedMidPaint()) return;  // cell went with its row
    }
    if (cell.BackImage().empty()) return;
    GpGraphics* g = graphics.GetHandle();
    const RectF32& a = look_.imagePlacement;
    if (g) {
        // The first cell's image clip intersects the row clip already set. Other cells replace it
        // with the adjusted cell box alone.
        if (firstCell)
            GdipSetClipRect(g, x + a.x, y + a.y, w + a.width, h + a.height, Gdiplus::CombineModeIntersect);
        else
            GdipSetClipRect(g, x + a.x, y + a.y, w + a.width, h + a.height, Gdiplus::CombineModeReplace);
    }
    DrawBackImage(graphics, cell.BackImage(), cell.BackImageMode(), x, y, w, h, a, firstCell);
    // Restores the row clip for the following steps.
    ClipTo(g, row);
}

void ListView::PaintHighlight(Graphics& graphics, const RectF32& rowRect, std::int32_t colour, std::int32_t alpha,
                              float factor, bool underlay)
{
    const float rowX = static_cast<float>(Trunc(rowRect.x)), rowY = static_cast<float>(Trunc(rowRect.y));
    const float rowW = static_cast<float>(Trunc(rowRect.width)), rowH = static_cast<float>(Trunc(rowRect.height));
    float x = rowX, w = rowW;
    const int hot = tracking_.hotColumn;
    // Without whole-row hover, the highlight narrows to the hot column's header x and width;
    // hotColumn is 1-based and 0 means none.
    if (look_.wholeRowHover == 0 && hot > 0 && hot <= static_cast<int>(columns_.size())) {
        x = columns_[static_cast<size_t>(hot - 1)].headerRect.x;
        w = columns_[static_cast<size_t>(hot - 1)].headerRect.width;
    }
    const bool gridUnder = look_.gridLineMode == 1 || look_.gridLineMode == 3;
    // The highlight is inset 1 pixel left and 3 narrower. With bottom grid lines it moves up a
    // pixel at full height; otherwise it is one pixel shorter.
    const float sx = x + 1, sy = gridUnder ? rowY - 1 : rowY, sw = w - 3, sh = gridUnder ? rowH : rowH - 1;
    GpPathOwner path = OwnedPath();
    const bool square = look_.squareHighlight != 0;
    if (square)
        GdipAddPathRectangle(path.Get(), sx, sy, sw, sh);
    else
        AddRoundRectPath(path.Get(), sx, sy, sw, sh, 5);
    if (underlay) {
        GpBrushOwner white = SolidBrush(0xFFFFFF, 80);
        graphics.FillPath(white.Get(), path.Get());
    }
    const int a = alpha & 0xFF;
    // The gradient is used only for rounded highlights with rowGradient 1: alpha 200 and factor
    // 0.5 run from 100 at the top to 200.
    GpBrushOwner fill = !square && look_.rowGradient == 1
                            ? DownGradient(rowX, rowY - 1, rowY + rowH - 2, ListArgb(colour, Trunc(a * factor)),
                                           ListArgb(colour, a))
                            : SolidBrush(colour, a);
    graphics.FillPath(fill.Get(), path.Get());
    if (!square) {
        // The outline is 20 steps more opaque than the fill: a fill alpha of 240 gives 255.
        GpPenOwner outline = SolidPen(colour, std::min(a + kOutlineAlphaStep, 255));
        graphics.DrawPath(outline.Get(), path.Get());
    }
}

void ListView::PaintGridLines(Graphics& graphics, const RectF32& r)
{
    const int mode = look_.gridLineMode;
    // Mode 1 draws the bottom line, 2 the column lines, 3 both; any other mode draws nothing.
    if (mode < 1 || mode > 3) return;
    const float rowX = static_cast<float>(Trunc(r.x)), rowY = static_cast<float>(Trunc(r.y));
    const float rowW = static_cast<float>(Trunc(r.width)), rowH = static_cast<float>(Trunc(r.height));
    GpPenOwner pen = SolidPen(look_.gridLineColor, 80);
    // The line sits one pixel above the row's bottom and stops 2 pixels short of its right end.
    if (mode == 1 || mode == 3) graphics.DrawLine(pen.Get(), rowX, rowY + rowH - 1, rowX + rowW - 2, rowY + rowH - 1);
    if ((mode == 2 || mode == 3) && columns_.size() > 1) {
        // by index and up to the count the lines began with: a draw hook may take columns away
        // or add them at every line
        const size_t columns = columns_.size();
        for (size_t i = 0; i < columns && i < columns_.size(); ++i) {
            // A line is drawn at every column's right edge less 2, the last column included.
            const float x = columns_[i].headerRect.x + columns_[i].headerRect.width - 2;
            graphics.DrawLine(pen.Get(), x, rowY, x, rowY + rowH - 1);
        }
    }
}

void ListView::PaintReportRow(int item, Graphics& graphics, bool inFullPaint, bool skipIfUpdatePending,
                              bool presentAfter)
{
    if (skipIfUpdatePending && HasUpdateRegion()) return;
    const ListViewItem* painted = PaintedRow(item);
    if (!painted || !RowRectInView(painted->cell.rect)) return;
    if (!inFullPaint && PaintBusy()) {
        // asked for from inside a layout or paint: the whole list paints once that ends
        DeferPaint(presentAfter ? kPaintAndPresent : kPaintBackBufferOnly);
        return;
    }
    if (paintState_.rowPainting) return;
    // A full paint draws on the caller's graphics, so no back-buffer DC is fetched.
    const HDC dc = inFullPaint ? nullptr : SkinControl::GetBackBufferDc(false);
    if (!inFullPaint && !dc) return;  // no paint yet: nothing to draw on
    paintState_.rowPainting = true;
    WatchRowStep();
    {
        const ListPaintFonts::Hold fontsHeld(paintState_.fonts);
        PaintReportRowSteps(item, graphics, inFullPaint, dc);
    }
    paintState_.rowPainting = false;
    SetDrawContext(0, 0, 0, 0, std::string());
    if (!inFullPaint) {
        graphics.Release();
        if (presentAfter) PresentToParent();
        // the rows were reshaped under the row: the whole list as it is now
        if (RowsReshapedMidPaint()) DeferPaint(presentAfter ? kPaintAndPresent : kPaintBackBufferOnly);
        ServeDeferredPaint();
    }
}

void ListView::PaintReportRowSteps(int item, Graphics& graphics, bool inFullPaint, HDC dc)
{
    const RectF32 rect = PaintedRow(item)->cell.rect;
    const float rowX = static_cast<float>(Trunc(rect.x)), rowY = static_cast<float>(Trunc(rect.y));
    const float rowH = static_cast<float>(Trunc(rect.height));
    // The first column's width sizes the first cell; with no columns it is 0.
    const int col1W = columns_.empty() ? 0 : columns_[0].width;
    SetDrawContext(item, 0, 0, 0, std::string(kRowContextNames));
    // The clamped rectangle is computed once and reused as the clip after every step that may
    // change it.
    const RECT clip = ClampRowRect(rect);

    if (!inFullPaint) {
        graphics.CreateFromHdc(dc, nullptr, GetId(), ownerWindow_);
        if (GpGraphics* g = graphics.GetHandle()) {
            ClipTo(g, clip);
            GdipGraphicsClear(g, 0);
            GdipResetClip(g);
            GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
        }
        PaintBackground(graphics, clip);
    } else if (look_.headerHeight > 0 && (look_.gridLineMode == 1 || look_.gridLineMode == 3)) {
        GpPenOwner pen = SolidPen(look_.gridLineColor, 80);
        graphics.DrawLine(pen.Get(), rowX, static_cast<float>(look_.headerHeight),
                          rowX + static_cast<float>(Trunc(rect.width)) - 2, static_cast<float>(look_.headerHeight));
    }
    if (RowStepStops(item)) return;
    GpGraphics* g = graphics.GetHandle();
    ClipTo(g, clip);

    const std::int32_t column1Back = columns_.empty() ? -1 : columns_[0].cellBackColor;
    const ListViewCell& first = PaintedRow(item)->cell;
    // The first cell's box is inset 2 pixels and 4 narrower with a border, else 2 narrower at the
    // row's left.
    if (look_.borderShown != 0)
        PaintCellBack(graphics, first, column1Back, clip, rowX + 2, rowY, static_cast<float>(col1W - 4), rowH, true);
    else
        PaintCellBack(graphics, first, column1Back, clip, rowX, rowY, static_cast<float>(col1W - 2), rowH, true);
    // the cells the row began with, read again by index after every change: a draw hook may add
    // or take cells at every cell it draws
    const size_t cells = PaintedRow(item)->subItems.size();
    for (size_t k = 1; k <= cells; ++k) {
        if (RowStepStops(item)) return;
        const ListViewItem& row = *PaintedRow(item);
        if (k > row.subItems.size()) break;
        SetDrawContext(item, static_cast<std::int32_t>(k), 0, 0, std::string(kCellContextNames));
        const ListViewCell& sub = row.subItems[k - 1];
        // Subitem k pairs with column k, column 0 being the first cell; a missing column gives -1,
        // so no column colour.
        const std::int32_t columnBack = k < columns_.size() ? columns_[k].cellBackColor : -1;
        // Subitem backs start 2 pixels left of their rectangles.
        PaintCellBack(graphics, sub, columnBack, clip, static_cast<float>(Trunc(sub.rect.x) - 2),
                      static_cast<float>(Trunc(sub.rect.y)), static_cast<float>(Trunc(sub.rect.width)),
                      static_cast<float>(Trunc(sub.rect.height)), false);
    }

    SetDrawContext(item, tracking_.hotColumn, 0, 0, std::string(kHotColumnContextNames));
    const ListViewItem& row = *PaintedRow(item);
    // Hover needs hoverLook on and the row unselected. The two highlights are independent checks,
    // but hover excludes selected rows.
    const bool hovered = row.hover != 0 && row.selected == 0 && look_.hoverLook != 0;
    const bool selected = row.selected != 0;
    // The hover highlight gets the white underlay only in gradient mode; the selected one gets it
    // whenever its alpha is non-zero.
    if (hovered) PaintHighlight(graphics, rect, look_.hotRowColor, look_.hotRowAlpha, 0.3f, look_.rowGradient == 1);
    if (selected)
        PaintHighlight(graphics, rect, look_.selectedRowColor, look_.selectedRowAlpha, 0.5f,
                       (look_.selectedRowAlpha & 0xFF) != 0);
    if (RowStepStops(item)) return;

    PaintCellContents(item, graphics, clip);
    if (RowStepStops(item)) return;
    // The clip is set again before the grid lines because the cell contents may have changed it.
    ClipTo(g, clip);
    PaintGridLines(graphics, rect);
}

} // namespace ks
