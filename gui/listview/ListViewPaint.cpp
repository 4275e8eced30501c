// The list view's paint entry: the background, the frame, the header cells and the rows or icon
// items in view; the standalone repaint of one header cell; the in-view test.
#include <algorithm>
#include <optional>

#include "gui/control/ControlPaint.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/listview/ListViewPaintHeader.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListViewPaintTools.h"
#include "gui/listview/ListView.h"
#include "util/FlagScope.h"

namespace ks {

using namespace Gdiplus::DllExports;
using namespace listlayout;

namespace {

const char* const kHeaderContextNames = "列索引";

} // namespace

void ListView::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    if (PaintBusy()) {
        DeferPaint(code);
        return;
    }
    PaintOnce(code);
    ServeDeferredPaint();
}

bool ListView::PaintBusy() const
{
    return paintState_.layingOut || paintState_.painting || paintState_.rowPainting || paintState_.headerPainting;
}

void ListView::DeferPaint(std::int32_t code)
{
    paintState_.paintDeferred = true;
    if (code != 0) paintState_.deferredCode = code;
}

void ListView::ServeDeferredPaint()
{
    // A callback that asks for a paint from every paint is served a few times; what it asks
    // after that waits for the next paint or layout.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds && paintState_.paintDeferred && !PaintBusy(); ++round) {
        const std::int32_t code = paintState_.deferredCode;
        paintState_.paintDeferred = false;
        paintState_.deferredCode = 0;
        // the last round paints to the end, so the list ends showing its rows as they stand
        const bool through = round == kRounds - 1;
        const bool wasThrough = paintState_.paintThrough;
        paintState_.paintThrough = paintState_.paintThrough || through;
        PaintOnce(code);
        paintState_.paintThrough = wasThrough;
    }
    // still waiting: it runs from the message loop, so the list on screen ends whole without
    // waiting for some later paint
    if (paintState_.paintDeferred && !PaintBusy()) SchedulePendingPaint();
}

void ListView::SchedulePendingPaint()
{
    // a draw hook that changes the rows from every paint would keep the list painting for good:
    // the timer serves a few times in a row, then what waits waits for the next paint asked for
    constexpr std::uint32_t kScheduledInARow = 3;
    if (!paintState_.servingScheduled)
        paintState_.scheduledInARow = 0;
    else if (paintState_.scheduledInARow >= kScheduledInARow)
        return;
    if (PendingPaintScheduled()) return;
    paintState_.pendingPaintTimer = StartControlTimer(0);
}

bool ListView::PendingPaintScheduled() const
{
    const UINT_PTR timer = paintState_.pendingPaintTimer;
    const std::vector<UINT_PTR>& running = RunningTimers();
    return timer != 0 && std::find(running.begin(), running.end(), timer) != running.end();
}

void ListView::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    if (timerId == 0 || timerId != paintState_.pendingPaintTimer) return;
    StopControlTimer(timerId);
    paintState_.pendingPaintTimer = 0;
    // a paint running now serves what waits when it ends
    if (!paintState_.paintDeferred || PaintBusy()) return;
    paintState_.paintDeferred = false;
    paintState_.deferredCode = 0;
    ++paintState_.scheduledInARow;
    FlagScope serving(paintState_.servingScheduled);
    // nothing else presents what the timer paints: a paint that waited for the back buffer only
    // is presented too
    Paint(kPaintAndPresent);
}

void ListView::PaintOnce(std::int32_t code)
{
    FlagScope guard(paintState_.painting);
    const ListPaintFonts::Hold fontsHeld(paintState_.fonts);
    const std::uint32_t reshapes = paintState_.reshapes;
    PaintWholeList(code);
    if (paintState_.reshapes != reshapes) {
        // a draw hook reshaped the rows and the paint stopped there: what it left is no frame to
        // scroll, and the rows as they are now paint once it has ended
        paintState_.painted.valid = false;
        DeferPaint(code);
    }
}

void ListView::PaintWholeList(std::int32_t code)
{
    if (PaintScrolled(code)) return;  // the rows already painted were reused
    paintState_.painted.valid = false;
    bool capturing = false;
    {
        ControlPaint paint(*this, code);
        if (!paint.Ready()) return;
        capturing = paint.Capturing();
        Graphics& graphics = paint.Canvas();
        if (GpGraphics* g = graphics.GetHandle()) GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
        SetDrawContext(0, 0, 0, 0, std::string());
        PaintBackground(graphics, RECT{0, 0, paint.Width(), paint.Height()});
        if (IsReport())
            PaintReportView(graphics);
        else
            PaintIconView(graphics);
    }
    RememberPaintedFrame(capturing);
}

void ListView::PaintBackground(Graphics& graphics, const RECT& rect)
{
    std::int32_t colour = BackColor();
    if (colour == 0) colour = 1;
    look_.backColor = colour;
    look_.backAlpha = GetForeColor();
    GpBrushOwner brush = SolidBrush(colour, look_.backAlpha);
    graphics.FillRectangle(brush.Get(), static_cast<float>(rect.left), static_cast<float>(rect.top),
                           static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
}


void ListView::PaintReportView(Graphics& graphics)
{
    GpGraphics* g = graphics.GetHandle();
    const int W = ControlWidth(), H = ControlHeight();
    if (look_.borderShown != 0) PaintListFrame(graphics, W, H);
    const std::uint32_t reshapes = paintState_.reshapes;
    if (look_.headerShown != 0) {
        // the columns the paint began with: a draw hook may add columns at every cell it draws
        const int columns = static_cast<int>(columns_.size());
        for (int c = 1; c <= columns && !WholePaintStops(reshapes); ++c) PaintHeader(c, graphics, true);
    }
    if (g) GdipResetClip(g);
    if (WholePaintStops(reshapes)) return;  // the columns changed under the header
    const int first = viewport_.firstVisibleItem, last = viewport_.lastVisibleItem;
    const int count = GetItemCount();
    if (last >= 1 && last >= first) {
        // a paint running through paints the rows it began with, held once they change
        std::optional<HeldRowsScope> held;
        if (paintState_.paintThrough) held.emplace(paintState_.heldRows, first, std::min(last, count));
        for (int row = first; row <= last; ++row) {
            if (row < 1 || row > count) break;
            const ListViewItem* painted = PaintedRow(row);
            if (!painted) break;
            if (RowRectInView(painted->cell.rect)) PaintReportRow(row, graphics, true);
            if (WholePaintStops(reshapes)) break;  // the rows changed under the paint
            painted = PaintedRow(row);
            if (!painted) break;
            const RectF32& r = painted->cell.rect;
            if (r.x - static_cast<float>(W) > kTolerance || r.y - static_cast<float>(H) > kTolerance) break;
        }
    }
    if (g) GdipResetClip(g);
}

bool ListView::RowStepStops(int item)
{
    if (!RowsReshapedMidPaint()) return false;
    if (!paintState_.paintThrough) return true;
    // the row or icon item goes on with the rows held for the paint
    if (!PaintedRow(item)) return true;
    WatchRowStep();
    return false;
}

int ListView::IsItemInView(int item) const
{
    if (items_.empty() || item < 1 || item > GetItemCount()) return 0;
    return RowRectInView(items_[static_cast<size_t>(item - 1)].cell.rect) ? 1 : 0;
}

bool ListView::RowRectInView(const RectF32& r) const
{
    ViewArea area;
    area.width = const_cast<ListView*>(this)->ControlWidth();
    area.height = const_cast<ListView*>(this)->ControlHeight();
    area.marginLeft = look_.marginLeft;
    area.marginTop = look_.marginTop;
    area.headerShown = look_.headerShown != 0;
    area.headerHeight = look_.headerHeight;
    area.vBarShown = viewport_.vScrollShown != 0;
    area.hBarShown = viewport_.hScrollShown != 0;
    return IsRectInView(area, FloatRect{r.x, r.y, r.width, r.height});
}

void ListView::PaintHeader(int column, Graphics& graphics, bool inFullPaint)
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return;
    if (!inFullPaint && PaintBusy()) {
        // asked for from inside a paint: the whole list paints once that ends
        DeferPaint(kPaintAndPresent);
        return;
    }
    if (!inFullPaint && !SkinControl::GetBackBufferDc(false)) return;  // no paint yet: nothing to draw on
    const std::uint32_t reshapes = paintState_.reshapes;
    // every drawing call runs the draw hook, which may change the columns: the cell holds nothing
    // of its column (the title is copied, the image decoded) and stops once they changed
    const auto stopped = [this, reshapes] { return paintState_.reshapes != reshapes; };
    Image icon;
    const HeaderCellLook look = HeaderLook(column, icon);
    SetDrawContext(column, 0, 0, 0, std::string(kHeaderContextNames));
    paintState_.headerPainting = true;
    const ListPaintFonts::Hold fontsHeld(paintState_.fonts);
    if (inFullPaint)
        PaintHeaderCell(graphics, paintState_.fonts, look, stopped);
    else
        PaintHeaderCellAlone(graphics, look, stopped);
    paintState_.headerPainting = false;
    SetDrawContext(0, 0, 0, 0, std::string());
    if (inFullPaint) return;
    graphics.Release();
    PresentToParent();
    // the columns changed under the cell: the whole list as it is now
    if (stopped()) DeferPaint(kPaintAndPresent);
    ServeDeferredPaint();
}

HeaderCellLook ListView::HeaderLook(int column, Image& icon)
{
    const ListViewColumn& c = columns_[static_cast<size_t>(column - 1)];
    HeaderCellLook look;
    look.column = RectF(c.headerRect.x, c.headerRect.y, c.headerRect.width, c.headerRect.height);
    look.contentLeft = look_.marginLeft;
    look.controlWidth = ControlWidth();
    look.vBarShown = viewport_.vScrollShown != 0;
    look.edgeInset = paintState_.edgeInset;
    look.headerHeight = look_.headerHeight;
    look.color = static_cast<COLORREF>(look_.headerColor);
    look.alpha = look_.headerAlpha;
    look.gradient = look_.headerGradient == 1;
    look.font = {look_.headerFont.face, look_.headerFont.size, look_.headerFont.style,
                 static_cast<COLORREF>(look_.headerFont.colour)};
    look.title = c.title;
    if (!c.titleImage.empty()) {
        icon.LoadFromBytes(c.titleImage);
        look.icon = &icon;
    }
    look.align = c.titleAlign;
    look.divider = columns_.size() > 1 && c.dividerShown != 0;
    return look;
}

void ListView::PaintHeaderCellAlone(Graphics& graphics, const HeaderCellLook& look, const HeaderCellStop& stopped)
{
    graphics.CreateFromHdc(SkinControl::GetBackBufferDc(false), nullptr, GetId(), ownerWindow_);
    GpGraphics* g = graphics.GetHandle();
    const RECT box = HeaderCellBox(look);
    // the cell alone: a pixel more would take the first pixels of the next cell
    const RECT cleared = box;
    if (g) {
        GdipSetClipRectI(g, cleared.left, cleared.top, cleared.right - cleared.left, cleared.bottom - cleared.top,
                         Gdiplus::CombineModeReplace);
        GdipGraphicsClear(g, 0);
        GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
        // what a whole paint has under the cell: the list background and the frame
        PaintBackground(graphics, cleared);
        if (look_.borderShown != 0 && !stopped()) PaintListFrame(graphics, ControlWidth(), ControlHeight());
        GdipResetClip(g);
    }
    if (stopped()) return;
    PaintHeaderCell(graphics, paintState_.fonts, look, stopped);
    if (stopped()) return;
    if (g && (look_.gridLineMode == 1 || look_.gridLineMode == 3) && look_.headerHeight > 0 &&
        viewport_.firstVisibleItem >= 1 && viewport_.lastVisibleItem >= viewport_.firstVisibleItem &&
        viewport_.firstVisibleItem <= GetItemCount()) {
        // the line the rows draw along the header's bottom, over the cell
        const RectF32 r = items_[static_cast<size_t>(viewport_.firstVisibleItem - 1)].cell.rect;
        GdipSetClipRectI(g, cleared.left, cleared.top, cleared.right - cleared.left, cleared.bottom - cleared.top,
                         Gdiplus::CombineModeReplace);
        GpPenOwner pen = SolidPen(look_.gridLineColor, 80);
        graphics.DrawLine(pen.Get(), static_cast<float>(Trunc(r.x)), static_cast<float>(look_.headerHeight),
                          static_cast<float>(Trunc(r.x) + Trunc(r.width) - 2), static_cast<float>(look_.headerHeight));
        GdipResetClip(g);
    }
}

void ListView::RepaintHeaderCell(int column)
{
    Graphics graphics;
    PaintHeader(column, graphics, false);
}

void ListView::RepaintRow(int item)
{
    if (!IsReport()) {
        RepaintIconItem(item);
        return;
    }
    Graphics graphics;
    PaintReportRow(item, graphics, false, false, true);
}

void ListView::SetHeaderFont(const ListViewHeaderFont& font, bool redraw)
{
    look_.headerFont = font;
    if (!redraw || !IsReport() || look_.headerShown == 0) return;
    const int columns = static_cast<int>(columns_.size());
    for (int c = 1; c <= columns; ++c) RepaintHeaderCell(c);
}

} // namespace ks
