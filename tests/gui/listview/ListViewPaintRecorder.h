// What a list view's draw hook sees while it paints: every primitive with the draw context it was
// drawn under; a hook that changes the list in the middle of a paint and what the list must show
// after it; and the pixels of a control's back buffer.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gui/draw/DrawCommand.h"
#include "gui/draw/Graphics.h"
#include "gui/listview/ListView.h"
#include "tests/gui/control/ControlsFixture.h"

namespace lvpaint {

struct Primitive {
    std::int32_t command = 0;
    std::int32_t ctx[4]{};
    std::string names;
    ks::RectF rect;      // the record of rectangle, line, image and text primitives
    std::string text;    // of a DrawString
    std::uint32_t penColor = 0;  // of a pen primitive
    float fontSize = 0;          // of a DrawString's font
    Gdiplus::ARGB brushColor = 0;  // of a DrawString's solid brush
};

// The draw context's names a hook is given ("" when none).
inline std::string NamesOf(std::int32_t names)
{
    const char* n = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    return n ? n : "";
}

inline std::vector<Primitive>& Seen()
{
    static std::vector<Primitive> seen;
    return seen;
}

inline bool IsRectRecord(std::int32_t c)
{
    return c == ks::kFillRectangle || c == ks::kDrawImageScaled || c == ks::kDrawString || c == ks::kDrawLine ||
           c == ks::kDrawRectangle || c == ks::kDrawImageRect;
}

inline std::int32_t __stdcall Record(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t v1,
                                     std::int32_t v2, std::int32_t v3, std::int32_t v4, std::int32_t, std::int32_t c1,
                                     std::int32_t c2, std::int32_t c3, std::int32_t c4, std::int32_t names,
                                     std::int32_t command, std::int32_t)
{
    Primitive p;
    p.command = command;
    p.ctx[0] = c1;
    p.ctx[1] = c2;
    p.ctx[2] = c3;
    p.ctx[3] = c4;
    const char* n = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    p.names = n ? n : "";
    if (IsRectRecord(command) && v1) p.rect = *reinterpret_cast<const ks::RectF*>(static_cast<std::intptr_t>(v1));
    if (command == ks::kDrawString) {
        // values: layout, text, brush, font, format
        p.text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(v2));
        if (v3) Gdiplus::DllExports::GdipGetSolidFillColor(
                    reinterpret_cast<Gdiplus::GpSolidFill*>(static_cast<std::intptr_t>(v3)), &p.brushColor);
        if (v4) Gdiplus::DllExports::GdipGetFontSize(reinterpret_cast<Gdiplus::GpFont*>(static_cast<std::intptr_t>(v4)),
                                                     &p.fontSize);
    }
    if (command == ks::kDrawPath || command == ks::kDrawLine || command == ks::kDrawRectangle)
        p.penColor = static_cast<std::uint32_t>(v4);
    Seen().push_back(p);
    return 0;
}

// A draw hook that records and, once, while item 3 draws a text (or at the primitive named by
// command, context and names), runs a change of the list.
struct PaintChange {
    ks::ListView* list = nullptr;
    void (*change)(ks::ListView&) = nullptr;  // cleared when it ran
    int at = -1;                               // primitives seen when it ran
    std::int32_t command = ks::kDrawString;
    std::int32_t context = 3;                  // the first context value
    const char* names = nullptr;               // the draw context's names; null: any
};

inline PaintChange& PendingChange()
{
    static PaintChange change;
    return change;
}

inline std::int32_t __stdcall ChangeWhilePainting(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                                  std::int32_t v1, std::int32_t v2, std::int32_t v3, std::int32_t v4,
                                                  std::int32_t e, std::int32_t c1, std::int32_t c2, std::int32_t c3,
                                                  std::int32_t c4, std::int32_t names, std::int32_t command,
                                                  std::int32_t f)
{
    Record(a, b, c, d, v1, v2, v3, v4, e, c1, c2, c3, c4, names, command, f);
    PaintChange& pending = PendingChange();
    const char* drawnUnder = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    if (pending.change && c1 == pending.context && command == pending.command &&
        (!pending.names || (drawnUnder && std::string(drawnUnder) == pending.names))) {
        void (*change)(ks::ListView&) = pending.change;
        pending.change = nullptr;
        pending.at = static_cast<int>(Seen().size());
        change(*pending.list);
    }
    return 0;
}

// The index of the last text drawn as text, -1 when none was.
inline int LastDrawn(const std::string& text)
{
    int at = -1;
    for (size_t i = 0; i < Seen().size(); ++i)
        if (Seen()[i].command == ks::kDrawString && Seen()[i].text == text) at = static_cast<int>(i);
    return at;
}

// The first primitive drawn from index on (a canvas's release note, command 0, is no drawing);
// null when none was.
inline const Primitive* FirstDrawnFrom(int index)
{
    for (size_t i = static_cast<size_t>(index < 0 ? 0 : index); i < Seen().size(); ++i)
        if (Seen()[i].command != 0) return &Seen()[i];
    return nullptr;
}

// A whole paint's first primitive: the list's background over the whole control, drawn with no
// draw context.
inline bool StartsAWholePaint(const Primitive* p, int width, int height)
{
    return p && p->command == ks::kFillRectangle && p->names.empty() && p->rect.X == 0 && p->rect.Y == 0 &&
           p->rect.Width == static_cast<float>(width) && p->rect.Height == static_cast<float>(height);
}

// The captions of a list's items (their first cells) in order.
inline std::vector<std::string> Captions(const ks::ListView& list)
{
    std::vector<std::string> out;
    for (int i = 1; i <= list.GetItemCount(); ++i) out.push_back(list.GetCellCaption(i));
    return out;
}

// Runs paint with the change pending for the hook and checks what a change of the items from
// inside a paint must leave: the list holding what the change made of before (expected), every
// item it holds (all in view) drawn after the change and none it lost, the list presented once
// more, no paint left waiting; and, when items came, went or moved (reshapes), nothing more
// drawn by the paint they changed under: a whole paint follows at once.
template <class Paint>
void ExpectChangeInPaintShown(ks::ListView& list, void (*change)(ks::ListView&), const std::vector<std::string>& expected,
                              bool reshapes, Paint paint)
{
    const std::vector<std::string> before = Captions(list);
    Seen().clear();
    PendingChange() = {&list, change, -1};
    list.SetDrawHook(&ChangeWhilePainting, true);
    const std::uint32_t presents = list.PaintState().presents;
    paint();
    list.SetDrawHook(nullptr);
    const int changedAt = PendingChange().at;
    ASSERT_EQ(PendingChange().change, nullptr) << "the change ran inside the paint";

    EXPECT_EQ(Captions(list), expected);
    for (const std::string& caption : expected) EXPECT_GT(LastDrawn(caption), changedAt) << caption;
    for (const std::string& caption : before) {
        if (std::find(expected.begin(), expected.end(), caption) == expected.end()) {
            EXPECT_LT(LastDrawn(caption), changedAt) << caption << " was drawn after it went";
        }
    }
    EXPECT_GE(list.PaintState().presents, presents + 2) << "and was presented";
    EXPECT_FALSE(list.PaintState().paintDeferred);
    if (reshapes) {
        EXPECT_TRUE(StartsAWholePaint(FirstDrawnFrom(changedAt), list.ControlWidth(), list.ControlHeight()))
            << "the paint the items changed under drew nothing more";
    }
}

inline std::vector<Primitive> Named(const std::string& names, std::int32_t command = 0)
{
    std::vector<Primitive> out;
    for (const Primitive& p : Seen())
        if (p.names == names && (command == 0 || p.command == command)) out.push_back(p);
    return out;
}

// Distinct first context values of the primitives drawn under names.
inline std::set<std::int32_t> Items(const std::string& names)
{
    std::set<std::int32_t> out;
    for (const Primitive& p : Seen())
        if (p.names == names) out.insert(p.ctx[0]);
    return out;
}

// A draw hook that reverses the rows (or icon items) each time one begins to draw: the first
// primitive drawn for another row since the paint began.
struct ReverseAtEveryRow {
    ks::ListView* list = nullptr;
    std::int32_t order = 0;
    std::int32_t drawing = 0;  // the row the last primitive was drawn for
};

inline ReverseAtEveryRow& RowReverser()
{
    static ReverseAtEveryRow reverser;
    return reverser;
}

inline std::int32_t __stdcall ReverseWhenARowBegins(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                    std::int32_t, std::int32_t c1, std::int32_t, std::int32_t,
                                                    std::int32_t, std::int32_t names, std::int32_t command,
                                                    std::int32_t)
{
    // the context names a row's or an icon item's primitives are drawn under begin with these
    static const std::string kRowNames = "表项索引";
    ReverseAtEveryRow& r = RowReverser();
    if (!r.list || command == 0) return 0;
    const std::string drawnUnder = NamesOf(names);
    if (drawnUnder.empty()) {
        r.drawing = 0;  // the list's own background: a paint begins
        return 0;
    }
    if (drawnUnder.rfind(kRowNames, 0) != 0 || c1 == r.drawing) return 0;
    r.drawing = c1;
    r.order = r.order == 0 ? 1 : 0;
    r.list->SortByColumn(1, r.order);
    return 0;
}

// The band (0 ... 7) whose reference pixel px is; -1 for none.
inline int BandOf(std::uint32_t px, const std::vector<std::uint32_t>& reference)
{
    for (size_t i = 0; i < reference.size(); ++i)
        if (reference[i] == px) return static_cast<int>(i);
    return -1;
}

// Whether bands reads 0 ... n - 1 forwards or backwards: every band once, in one of the two
// orders a list reversed over and over takes.
inline bool EveryBandOnceInEitherOrder(const std::vector<int>& bands)
{
    std::vector<int> ascending(bands.size()), descending(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        ascending[i] = static_cast<int>(i);
        descending[i] = static_cast<int>(bands.size() - 1 - i);
    }
    return bands == ascending || bands == descending;
}

// Pixels (premultiplied 0xAARRGGBB, top-down) of the DIB selected into dc.
inline std::vector<std::uint32_t> ReadPixels(HDC dc, int& width, int& height)
{
    GdiFlush();
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObject(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return {};
    width = dib.dsBm.bmWidth;
    height = dib.dsBm.bmHeight;
    const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    std::vector<std::uint32_t> out(static_cast<size_t>(width) * height);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[static_cast<size_t>(y) * width + x] = bits[static_cast<size_t>(bottomUp ? height - 1 - y : y) * width + x];
    return out;
}

// The pixels of list's back buffer at points; nothing when a point lies outside it.
inline std::vector<std::uint32_t> PixelsAt(ks::ListView& list, const std::vector<POINT>& points)
{
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = ReadPixels(list.GetBackBufferDc(), w, h);
    std::vector<std::uint32_t> out;
    for (const POINT& p : points) {
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return {};
        out.push_back(pixels[static_cast<size_t>(p.y) * w + p.x]);
    }
    return out;
}

// Paints list whole with ReverseWhenARowBegins as its draw hook, until no paint is left waiting;
// the band each of points then shows (BandOf reference).
inline std::vector<int> BandsAfterReversingAsEachRowBegins(ks::ListView& list, const std::vector<POINT>& points,
                                                           const std::vector<std::uint32_t>& reference)
{
    RowReverser() = {&list, 0, 0};
    list.SetDrawHook(&ReverseWhenARowBegins, true);
    list.PaintWhole();
    EXPECT_TRUE(fixture::PumpUntil([&] { return !list.PendingPaintScheduled(); }));
    list.SetDrawHook(nullptr);
    RowReverser().list = nullptr;
    std::vector<int> bands;
    for (std::uint32_t px : PixelsAt(list, points)) bands.push_back(BandOf(px, reference));
    return bands;
}

// How many pixels differ between two reads of the same buffer, in rows [top, bottom) (all when
// bottom is 0).
inline int CountDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                          int top = 0, int bottom = 0)
{
    if (a.size() != b.size() || width <= 0) return -1;
    const size_t from = static_cast<size_t>(top) * width;
    const size_t to = bottom > 0 ? static_cast<size_t>(bottom) * width : a.size();
    int differing = 0;
    for (size_t i = from; i < to && i < a.size(); ++i)
        if (a[i] != b[i]) ++differing;
    return differing;
}

// Paints the whole list, then runs repaintAlone (a repaint of one part of it): how many pixels of
// the back buffer that repaint changed (0 when the part looks as in the whole paint).
template <class List, class Repaint>
int PixelsChangedByRepaint(List& list, Repaint repaintAlone)
{
    list.RequestRepaint();
    list.PaintNow();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> whole = ReadPixels(list.GetBackBufferDc(), w, h);
    repaintAlone();
    const std::vector<std::uint32_t> alone = ReadPixels(list.GetBackBufferDc(), w, h);
    return CountDiffering(alone, whole, w);
}

} // namespace lvpaint
