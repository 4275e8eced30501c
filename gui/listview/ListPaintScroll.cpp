// A scroll of the report view reuses the rows the last paint left in the back buffer: the band the
// rows are drawn in moves by the scroll distance, and only the rows reaching into the uncovered
// strip are painted (on a canvas of their own, from which the strip is taken). Used only when the
// rows in view, their looks and the list around them are as that paint left them and the band's
// pixels were not touched since; otherwise the list paints as a whole.
#include "gui/listview/ListPaintScroll.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "gui/control/ControlPaintFinish.h"
#include "gui/draw/DrawContext.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/listview/ListLayout.h"
#include "gui/listview/ListPaintTools.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace listlayout;

namespace {

std::uint32_t Checksum(const DibView& view, const RECT& r)
{
    GdiFlush();
    std::uint32_t sum = 2166136261u;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* line = view.Line(y);
        for (int x = r.left; x < r.right; ++x) sum = (sum ^ line[x]) * 16777619u;
    }
    return sum;
}

std::int64_t Bits(float value) { return std::bit_cast<std::int32_t>(value); }

bool Inside(const RECT& outer, const RECT& inner)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right <= outer.right && inner.bottom <= outer.bottom &&
           inner.left < inner.right && inner.top < inner.bottom;
}

} // namespace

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
        if (!c.image.empty() || !c.backImage.empty() || c.Progress().present) return false;
        for (int b = 1; b <= c.buttons.Count(); ++b)
            if (c.buttons[b].inUse != 0) return false;
        ListCellLook look;
        look.caption = c.caption;
        look.subText = c.subText;
        look.subTextColor = c.subTextColor;
        look.backColor = c.backColor;
        look.backAlpha = c.backAlpha;
        look.textColor = c.textColor;
        look.fontFace = c.fontFace;
        look.fontSize = c.fontSize;
        look.fontStyle = c.fontStyle;
        look.fontGlow = c.fontGlow;
        look.fontGlowColor = c.fontGlowColor;
        look.subTextFont = c.subTextFont;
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

void ListView::RememberPaintedFrame(bool capturing)
{
    ListPaintedFrame& f = paintState_.painted;
    f.valid = false;
    f.rows.clear();
    if (capturing || !IsReport()) return;
    // a hook drawing over the finished look would move with the rows
    const std::int32_t hookMode = GetDrawHook(1);
    if (GetDrawHook(0) != 0 && hookMode != kDrawHookPerPrimitive && hookMode != kDrawHookNever) return;
    const HDC dc = SkinControl::GetBackBufferDc(false);
    DibView view;
    if (!ViewDib(dc, view) || view.width != ControlWidth() || view.height != ControlHeight()) return;
    const int count = GetItemCount();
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
    f.checksum = Checksum(view, band);
    f.valid = true;
}

bool ListView::PaintScrolled(std::int32_t code)
{
    ListPaintedFrame& f = paintState_.painted;
    if (!f.valid || !IsReport() || ShowWithChildren() == 0) return false;
    const std::vector<std::uint8_t> snapshot = SnapshotBytes();
    if (snapshot.size() == 1 && snapshot[0] == 0x01) return false;  // a snapshot paints as a whole
    const HDC dc = SkinControl::GetBackBufferDc(false);
    DibView view;
    if (dc != f.dc || !ViewDib(dc, view) || view.bits != f.bits || view.width != ControlWidth() ||
        view.height != ControlHeight())
        return false;
    if (!(FrameLook() == f.look)) return false;

    // the rows in view now; those painted before at a place moved by one distance are reused
    std::vector<ListPaintedRow> rows;
    std::vector<bool> reused;
    int delta = 0;
    bool moved = false;
    const int count = GetItemCount();
    for (int n = std::max(viewport_.firstVisibleItem, 1); n <= std::min(viewport_.lastVisibleItem, count); ++n) {
        if (!IsItemInView(n)) continue;
        ListPaintedRow row;
        if (!PaintedRowOf(n, row)) return false;
        const auto old = std::lower_bound(f.rows.begin(), f.rows.end(), n,
                                          [](const ListPaintedRow& r, int item) { return r.item < item; });
        bool reuse = false;
        if (old != f.rows.end() && old->item == n && old->x == row.x && old->width == row.width &&
            old->height == row.height && old->SameLook(row)) {
            const float distance = old->y - row.y;
            const int whole = static_cast<int>(distance);
            if (static_cast<float>(whole) == distance) {
                if (!moved) {
                    delta = whole;
                    moved = true;
                }
                reuse = whole == delta;
            }
        }
        rows.push_back(std::move(row));
        reused.push_back(reuse);
    }
    const RECT band = f.band;
    if (!moved || std::abs(delta) >= band.bottom - band.top) return false;
    // a repaint without a scroll reuses everything; with a draw hook it paints as a whole, so
    // that the hook sees every primitive of every such paint
    if (delta == 0 && GetDrawHook(0) != 0) return false;
    // the line every row draws along the header's bottom builds up with the number of rows
    if (look_.headerHeight > 0 && (look_.gridLineMode == 1 || look_.gridLineMode == 3) && rows.size() != f.rows.size())
        return false;
    RECT strip = band;
    if (delta > 0)
        strip.top = band.bottom - delta;
    else
        strip.bottom = band.top - delta;
    // under a header a row starting right below it keeps its first line, which lies above the band:
    // that line is painted anew with the strip
    RECT edge = band;
    edge.bottom = band.top;
    if (look_.headerShown != 0) edge.top = std::min<LONG>(band.top, look_.headerHeight + 1);
    auto reaches = [](const RECT& clip, const RECT& r) { return clip.bottom > r.top && clip.top < r.bottom; };
    // rows to paint: those reaching into the strip; a row not reused must lie inside it
    std::vector<bool> paint(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const RECT clip = ClampRowRect(RectF32{rows[i].x, rows[i].y, rows[i].width, rows[i].height});
        if (clip.bottom <= clip.top) continue;
        const bool inStrip = (delta != 0 && reaches(clip, strip)) || reaches(clip, edge);
        if (!reused[i] && (clip.top < strip.top || clip.bottom > strip.bottom)) return false;
        paint[i] = inStrip || !reused[i];
    }
    if (Checksum(view, band) != f.checksum) return false;  // something else drew on the rows

    const bool anyPainted = std::find(paint.begin(), paint.end(), true) != paint.end();
    HDC canvas = nullptr;
    if (delta != 0 || anyPainted) {
        canvas = CreateControlMemoryDc();
        if (!canvas) return false;
    }

    // the band moves by the distance
    GdiFlush();
    const size_t bytes = static_cast<size_t>(band.right - band.left) * 4;
    if (delta > 0) {
        for (int y = band.top; y < band.bottom - delta; ++y)
            std::memmove(view.Line(y) + band.left, view.Line(y + delta) + band.left, bytes);
    } else if (delta < 0) {
        for (int y = band.bottom - 1; y >= band.top - delta; --y)
            std::memmove(view.Line(y) + band.left, view.Line(y + delta) + band.left, bytes);
    }
    // the text boxes a reused row's paint measured move with it
    const float shift = static_cast<float>(delta);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (paint[i]) continue;
        ListViewItem& row = items_[static_cast<size_t>(rows[i].item - 1)];
        if (!row.cell.caption.empty()) {
            row.cell.captionRect.y -= shift;
            if (!row.cell.subText.empty()) row.cell.subTextRect.y -= shift;
        }
        for (ListViewCell& sub : row.subItems) {
            if (!sub.caption.empty()) sub.captionRect.y -= shift;
            if (!sub.subText.empty()) sub.subTextRect.y -= shift;
        }
    }
    // the rows reaching into the strip, painted as a whole paint paints them, give the strip
    if (canvas) {
        {
            Graphics graphics;
            graphics.CreateFromHdc(canvas, nullptr, GetId(), GetHandle());
            if (GpGraphics* g = graphics.GetHandle())
                Gdiplus::DllExports::GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
            SetDrawContext(0, 0, 0, 0, std::string());
            PaintBackground(graphics, RECT{0, 0, ControlWidth(), ControlHeight()});
            if (look_.borderShown != 0) PaintListFrame(graphics, ControlWidth(), ControlHeight());
            for (size_t i = 0; i < rows.size(); ++i)
                if (paint[i]) PaintReportRow(rows[i].item, graphics, true);
            if (GpGraphics* g = graphics.GetHandle()) Gdiplus::DllExports::GdipResetClip(g);
            graphics.Release();
        }
        DibView painted;
        if (ViewDib(canvas, painted)) {
            GdiFlush();
            for (const RECT& part : {edge, strip})
                for (int y = part.top; y < part.bottom; ++y)
                    std::memcpy(view.Line(y) + band.left, painted.Line(y) + band.left, bytes);
        }
        DeleteMemoryDc(canvas);
    }
    f.rows = std::move(rows);
    f.vpos = paintState_.lastVScrollPos;
    f.checksum = Checksum(view, band);

    SetDrawContext(0, 0, 0, 0, std::string());
    const DrawHookProc hook = reinterpret_cast<DrawHookProc>(static_cast<std::intptr_t>(GetDrawHook(0)));
    FinishControlPaint(GetHandle(), hook, GetDrawHook(1), GetId(), nullptr, dc);
    backBufferDc_ = SkinControl::GetBackBufferDc(false);
    if (backBufferDc_ != f.dc) f.valid = false;  // the finish put the look into a new buffer
    if (code != 0) PresentToParent();
    return true;
}

} // namespace ks
