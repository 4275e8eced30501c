// The list's side of reusing a report paint for a scroll: what the last whole paint left (the
// rows' looks, the look around them), what the list shows now, and the scrolled paint that moves
// the rows already painted and paints only those that came into view.
#include <algorithm>
#include <bit>
#include <cstring>

#include "gui/control/ControlPaintFinish.h"
#include "gui/draw/DrawContext.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintScroll.h"
#include "gui/listview/ListViewPaintTools.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace listlayout;

namespace {

std::int64_t Bits(float value) { return std::bit_cast<std::int32_t>(value); }

// True when inner is non-empty and lies within outer. Its left and top are checked against 0, not
// against outer's left and top, so outer is expected to start at the origin.
bool Inside(const RECT& outer, const RECT& inner)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right <= outer.right && inner.bottom <= outer.bottom &&
           inner.left < inner.right && inner.top < inner.bottom;
}

} // namespace

// Gathers everything around the rows that a paint depends on into flat lists of numbers and texts.
// PaintedFrameStillShown compares the list taken at the last whole paint with one taken now, so
// any change here makes a scroll paint as a whole. A setting that changes the paint but is left
// out of these lists would let a scroll reuse pixels drawn with the old setting.
ListFrameLook ListView::FrameLook()
{
    ListFrameLook f;
    const ListViewLook& l = look_;
    f.values = {ControlWidth(), ControlHeight(), BackColor(), GetForeColor(), paintState_.edgeInset,
                viewport_.vScrollShown, viewport_.hScrollShown, paintState_.lastHScrollPos, GetDrawHook(0),
                GetDrawHook(1), l.viewMode, l.firstImageAlign, l.borderShown, l.squareHighlight, l.textColor,
                l.hoverLook, l.accentColor, l.wholeRowHover, l.headerGradient, l.rowGradient, l.marginLeft,
                l.marginTop, l.rowHeight, l.focusedRowHeight, l.headerShown, l.headerHeight, l.headerColor,
                l.headerAlpha, l.headerFont.size, l.headerFont.style, l.headerFont.colour, l.gridLineMode,
                l.gridLineColor, l.hotRowColor, l.hotRowAlpha, l.selectedRowColor, l.selectedRowAlpha, l.cellAlpha,
                Bits(l.imagePlacement.x), Bits(l.imagePlacement.y), Bits(l.imagePlacement.width),
                Bits(l.imagePlacement.height), Bits(l.captionPlacement.x), Bits(l.captionPlacement.y),
                Bits(l.captionPlacement.width), Bits(l.captionPlacement.height), tracking_.hotColumn,
                static_cast<std::int64_t>(columns_.size())};
    // The header font face comes first, then each column's title and title image. The column count
    // stored in values keeps two lists apart whose texts would otherwise line up across a
    // different number of columns.
    f.texts.push_back(l.headerFont.face);
    for (const ListViewColumn& c : columns_) {
        const std::int64_t values[] = {Bits(c.headerRect.x), Bits(c.headerRect.y), Bits(c.headerRect.width),
                                       Bits(c.headerRect.height), c.width, c.textAlign, c.titleAlign,
                                       c.cellBackColor, c.cellTextColor, c.dividerShown};
        f.values.insert(f.values.end(), std::begin(values), std::end(values));
        f.texts.push_back(c.title);
        f.texts.emplace_back(c.titleImage.begin(), c.titleImage.end());
    }
    return f;
}

// Fills out with the place and look of the 1-based item as the row painter reads them. It returns
// false for an item out of range, or when any cell has an image, a back image, a progress bar or a
// button in use; callers then give up reuse. out is reset first, and a false return can leave it
// partly filled.
bool ListView::PaintedRowOf(int item, ListPaintedRow& out) const
{
    if (item < 1 || item > GetItemCount()) return false;
    const ListViewItem& row = items_[static_cast<size_t>(item - 1)];
    out = ListPaintedRow{};
    out.item = item;
    out.x = row.cell.rect.x;
    out.y = row.cell.rect.y;
    out.width = row.cell.rect.width;
    out.height = row.cell.rect.height;
    out.hover = row.hover;
    out.selected = row.selected;
    auto add = [&](const ListViewCell& c, bool first) {
        // images, back images, progress bars and buttons keep the whole paint
        if (!c.Image().empty() || !c.BackImage().empty() || c.Progress().present) return false;
        for (int b = 1; b <= c.buttons.Count(); ++b)
            if (c.buttons[b].inUse != 0) return false;
        ListCellLook look;
        look.caption = c.caption;
        look.subText = c.SubText();
        look.subTextColor = c.Style().subTextColor;
        look.backColor = c.Style().backColor;
        look.backAlpha = c.Style().backAlpha;
        look.textColor = c.Style().textColor;
        look.fontFace = c.Style().fontFace;
        look.fontSize = c.Style().fontSize;
        look.fontStyle = c.Style().fontStyle;
        look.fontGlow = c.Style().fontGlow;
        look.fontGlowColor = c.Style().fontGlowColor;
        look.subTextFont = c.SubTextFont();
        // The first cell records x and width as 0 because the row's own x and width already cover
        // them. Subitems keep their offset from the row, so a column move shows up as a change of
        // look. Example: a row at x=10 with a subitem at x=110 and width 80 records x=100,
        // width=80.
        look.x = first ? 0 : c.rect.x - row.cell.rect.x;
        look.width = first ? 0 : c.rect.width;
        out.cells.push_back(std::move(look));
        return true;
    };
    if (!add(row.cell, true)) return false;
    for (const ListViewCell& sub : row.subItems)
        if (!add(sub, false)) return false;
    return true;
}

// Records the back buffer after a paint for a later PaintScrolled. The record is marked invalid
// first, and every early return leaves it so: while capturing, outside report mode, with a
// disallowed hook mode, when the buffer's size is not the control's, when a row cannot be
// recorded, when no row is in view, or when the band leaves the buffer.
void ListView::RememberPaintedFrame(bool capturing)
{
    ListPaintedFrame& f = paintState_.painted;
    f.valid = false;
    f.rows.clear();
    if (capturing || !IsReport()) return;
    // a hook drawing over the finished look would move with the rows
    const std::int32_t hookMode = GetDrawHook(1);
    // With a hook set, only the per-primitive and never modes keep reuse possible.
    if (GetDrawHook(0) != 0 && hookMode != kDrawHookPerPrimitive && hookMode != kDrawHookNever) return;
    const HDC dc = SkinControl::GetBackBufferDc(false);
    DibView view;
    if (!ViewDib(dc, view) || view.width != ControlWidth() || view.height != ControlHeight()) return;
    const int count = GetItemCount();
    // Items are 1-based. Clamping to 1..count keeps a stale first or last visible index from
    // reading past items_.
    for (int n = std::max(viewport_.firstVisibleItem, 1); n <= std::min(viewport_.lastVisibleItem, count); ++n) {
        if (!IsItemInView(n)) continue;
        ListPaintedRow row;
        if (!PaintedRowOf(n, row)) return;
        f.rows.push_back(std::move(row));
    }
    if (f.rows.empty()) return;
    // every row is drawn inside its rectangle cut to this band
    const RECT band = ClampRowRect(RectF32{f.rows.front().x, -1.0e6f, f.rows.front().width, 2.0e6f});
    if (!Inside(RECT{0, 0, view.width, view.height}, band)) return;
    f.dc = dc;
    f.bits = view.bits;
    f.band = band;
    f.look = FrameLook();
    // PaintScrolled recomputes this over the same band to find out whether anything drew over the
    // rows since.
    f.checksum = BandChecksum(view, band);
    f.valid = true;
}

// True only when the record is valid and the list is a report shown with its children. The back
// buffer must also be the same DC and pixel memory, at the control's size, with an unchanged
// FrameLook. On success view holds the buffer's pixels for the caller.
bool ListView::PaintedFrameStillShown(DibView& view)
{
    const ListPaintedFrame& f = paintState_.painted;
    if (!f.valid || !IsReport() || ShowWithChildren() == 0) return false;
    const std::vector<std::uint8_t> snapshot = SnapshotBytes();
    if (snapshot.size() == 1 && snapshot[0] == 0x01) return false;  // a snapshot paints as a whole
    const HDC dc = SkinControl::GetBackBufferDc(false);
    if (dc != f.dc || !ViewDib(dc, view) || view.bits != f.bits || view.width != ControlWidth() ||
        view.height != ControlHeight())
        return false;
    return FrameLook() == f.look;
}

// Collects the rows in view in ascending item order, with each row's rectangle clamped as the
// painter clips it. It appends to now, so now must come in empty. It returns false as soon as a
// row holds content that rules out reuse.
bool ListView::ScrollViewNow(ListScrollView& now) const
{
    const int count = GetItemCount();
    for (int n = std::max(viewport_.firstVisibleItem, 1); n <= std::min(viewport_.lastVisibleItem, count); ++n) {
        if (!IsItemInView(n)) continue;
        ListPaintedRow row;
        if (!PaintedRowOf(n, row)) return false;
        now.clips.push_back(ClampRowRect(RectF32{row.x, row.y, row.width, row.height}));
        now.rows.push_back(std::move(row));
    }
    now.hookSet = const_cast<ListView*>(this)->GetDrawHook(0) != 0;
    now.headerShown = look_.headerShown != 0;
    now.headerHeight = look_.headerHeight;
    now.headerLine = look_.headerHeight > 0 && (look_.gridLineMode == 1 || look_.gridLineMode == 3);
    return true;
}

// Rows moved rather than repainted still hold the caption and subtext boxes measured at their old
// place. Lifting those boxes by delta keeps them in step with the moved pixels. Example: with
// delta 20, a caption box at y=140 becomes y=120. Rows marked to paint are skipped, since their
// paint measures the boxes again.
void ListView::ShiftMeasuredTexts(const ListScrollView& now, const ListScrollPlan& plan)
{
    const float shift = static_cast<float>(plan.delta);
    auto liftSubText = [shift](ListViewCell& cell) {
        if (cell.SubText().empty()) return;
        RectF32 box = cell.SubTextRect();
        box.y -= shift;
        cell.SetSubTextRect(box);
    };
    for (size_t i = 0; i < now.rows.size(); ++i) {
        if (plan.paint[i]) continue;
        ListViewItem& row = items_[static_cast<size_t>(now.rows[i].item - 1)];
        if (!row.cell.caption.empty()) {
            row.cell.captionRect.y -= shift;
            liftSubText(row.cell);
        }
        for (ListViewCell& sub : row.subItems) {
            if (!sub.caption.empty()) sub.captionRect.y -= shift;
            liftSubText(sub);
        }
    }
}

// Paints the background, the frame and the marked rows on a separate canvas of the control's size.
// The strip copied from it then matches what a whole paint would give.
void ListView::PaintUncoveredRows(HDC canvas, const ListScrollView& now, const ListScrollPlan& plan)
{
    Graphics graphics;
    graphics.CreateFromHdc(canvas, nullptr, GetId(), GetHandle());
    if (GpGraphics* g = graphics.GetHandle())
        Gdiplus::DllExports::GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
    SetDrawContext(0, 0, 0, 0, std::string());
    PaintBackground(graphics, RECT{0, 0, ControlWidth(), ControlHeight()});
    if (look_.borderShown != 0) PaintListFrame(graphics, ControlWidth(), ControlHeight());
    const std::uint32_t reshapes = paintState_.reshapes;
    // The loop stops once reshapes changes. A draw hook reshaping rows during a row paint leaves
    // now.rows no longer matching items_.
    for (size_t i = 0; i < now.rows.size() && paintState_.reshapes == reshapes; ++i)
        if (plan.paint[i]) PaintReportRow(now.rows[i].item, graphics, true);
    if (GpGraphics* g = graphics.GetHandle()) Gdiplus::DllExports::GdipResetClip(g);
    graphics.Release();
}

// Checks the record, the plan and the band's checksum before any pixel is touched. The canvas is
// created before MoveBand, so a failure to create it still returns false with the buffer unchanged
// and leaves the list to paint as a whole. Past that point the scroll always completes and returns
// true.
bool ListView::PaintScrolled(std::int32_t code)
{
    ListPaintedFrame& f = paintState_.painted;
    DibView view;
    if (!PaintedFrameStillShown(view)) return false;
    ListScrollView now;
    ListScrollPlan plan;
    if (!ScrollViewNow(now) || !PlanScrollReuse(f, now, plan)) return false;
    if (BandChecksum(view, plan.band) != f.checksum) return false;  // something else drew on the rows

    const bool anyPainted = std::find(plan.paint.begin(), plan.paint.end(), true) != plan.paint.end();
    HDC canvas = nullptr;
    // With no distance and no row to paint, only the finish below is needed and no canvas is made.
    if (plan.delta != 0 || anyPainted) {
        canvas = CreateControlMemoryDc();
        if (!canvas) return false;
    }
    MoveBand(view, plan.band, plan.delta);
    // the text boxes a reused row's paint measured move with it
    ShiftMeasuredTexts(now, plan);
    // the rows reaching into the strip, painted as a whole paint paints them, give the strip
    if (canvas) {
        PaintUncoveredRows(canvas, now, plan);
        DibView painted;
        if (ViewDib(canvas, painted)) CopyUncovered(view, painted, plan);
        DeleteMemoryDc(canvas);
    }
    // The record now describes the rows where they stand. The checksum is taken again after the
    // copy so that the next scroll compares against these pixels.
    f.rows = std::move(now.rows);
    f.vpos = paintState_.lastVScrollPos;
    f.checksum = BandChecksum(view, plan.band);

    SetDrawContext(0, 0, 0, 0, std::string());
    const HDC dc = SkinControl::GetBackBufferDc(false);
    const DrawHookProc hook = reinterpret_cast<DrawHookProc>(static_cast<std::intptr_t>(GetDrawHook(0)));
    FinishControlPaint(GetHandle(), hook, GetDrawHook(1), GetId(), nullptr, dc);
    if (SkinControl::GetBackBufferDc(false) != f.dc) f.valid = false;  // the finish put the look into a new buffer
    // Only a non-zero code presents the result to the parent; zero leaves it in the back buffer.
    if (code != 0) PresentToParent();
    return true;
}

} // namespace ks
