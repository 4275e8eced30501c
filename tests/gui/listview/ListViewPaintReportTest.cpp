// The report view laid out and painted through the list: rows per page, the first row at a
// scrolled position, thumbs, only the rows in view painted, a device row's cells, the header's
// look and font, snapshots, standalone repaints, highlights and the scroll notification.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/draw/TextRaster.h"
#include "ListViewPaintRecorder.h"
#include "ListViewFixture.h"
#include "tests/gui/control/ControlsFixture.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace lvpaint;
using lvfixture::CountingList;
using lvfixture::ReportList;

namespace {

const char* const kRow = "表项索引";
const char* const kCell = "表项索引|列索引";
const char* const kHot = "表项索引|热点列索引";
const char* const kHeader = "列索引";

int Alpha(std::uint32_t c) { return static_cast<int>(c >> 24); }

class ListReportPaint : public ReportList {
protected:
    void SetUp() override { Seen().clear(); }
    void TearDown() override { list.SetDrawHook(nullptr); }
    void Watch()
    {
        Seen().clear();
        list.SetDrawHook(&Record, true);
    }
    int IdOf(const ScrollBar& bar) const { return bar.GetId(); }
};

// How full the row store is when the rows change: as four rows left it, with room for a fifth,
// or full (the fifth moves every row).
enum class Store { kAsFilled, kRoom, kFull };

// A change a draw hook makes to the rows while row 3 draws its caption, and the same change on
// the captions the list held before.
struct RowsChange {
    const char* what;
    Store store;
    void (*change)(ListView&);
    void (*expect)(std::vector<std::string>&);
    bool reshapes;  // rows came or went: the interrupted paint draws nothing more of them
};

void AddRow(ListView& list)
{
    ListViewItemOptions o;
    o.caption = "added";
    list.AddItem(o);
}

} // namespace

TEST_F(ListReportPaint, AChangeMadeFromInsideAPaintIsPaintedOnceThePaintEnds)
{
    ASSERT_GT(Make(2, 400, 216), 0);  // eight rows in view
    ASSERT_EQ(list.SetGridLineMode(1, 0), 1);  // every row ends with a line
    const RowsChange cases[] = {
        {"a row already painted gets a new caption", Store::kAsFilled,
         [](ListView& l) {
             ListViewCellChanges c;
             c.column = 1;
             c.caption = "changed";
             l.SetCell(1, c);
         },
         [](std::vector<std::string>& rows) { rows[0] = "changed"; }, false},
        {"a row is added", Store::kRoom, &AddRow, [](std::vector<std::string>& rows) { rows.push_back("added"); },
         true},
        {"a row is added to a full row store", Store::kFull, &AddRow,
         [](std::vector<std::string>& rows) { rows.push_back("added"); }, true},
        {"the painting row is removed", Store::kAsFilled, [](ListView& l) { l.DeleteItem(3); },
         [](std::vector<std::string>& rows) { rows.erase(rows.begin() + 2); }, true},
        {"the painting row is removed, the list not repainted", Store::kAsFilled,
         [](ListView& l) { l.DeleteItem(3, false); },
         [](std::vector<std::string>& rows) { rows.erase(rows.begin() + 2); }, true},
        {"the rows are sorted the other way", Store::kAsFilled, [](ListView& l) { l.SortByColumn(1, 1, true); },
         [](std::vector<std::string>& rows) { std::reverse(rows.begin(), rows.end()); }, true},
        {"the list is cleared", Store::kAsFilled, [](ListView& l) { l.ClearItems(); },
         [](std::vector<std::string>& rows) { rows.clear(); }, true},
        {"a column is removed from every row", Store::kAsFilled, [](ListView& l) { l.DeleteColumn(2); },
         [](std::vector<std::string>&) {}, true},
    };
    // the paint a change interrupts: a whole paint, or row 3 repainted alone
    for (const bool whole : {true, false}) {
        for (const RowsChange& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (whole ? ", whole paint" : ", row repainted alone"));
            ASSERT_EQ(list.ClearItems(false), 1);
            while (list.GetColumnCount() < 2) {
                ListViewColumnOptions column;
                column.width = 100;
                column.redraw = 0;
                list.AddColumn(column);
            }
            Fill(c.store == Store::kRoom ? 5 : 4);
            if (c.store == Store::kRoom) {
                list.DeleteItem(5, false);
                ASSERT_LT(list.Items().size(), list.Items().capacity());
            } else if (c.store == Store::kFull) {
                // sorted the other way and back: the moved rows fill a store of their own
                list.SortByColumn(1, 1);
                list.SortByColumn(1);
                ASSERT_EQ(list.Items().size(), list.Items().capacity());
            }
            list.RequestRepaint();
            std::vector<std::string> expected = Captions(list);
            c.expect(expected);
            ExpectChangeInPaintShown(list, c.change, expected, c.reshapes, [&] {
                if (whole)
                    list.PaintWhole();
                else
                    list.RepaintRow(3);
            });
        }
    }
}

namespace {

// A change a draw hook makes to the columns while the last header cell paints, and the column
// titles it leaves.
struct ColumnsChange {
    const char* what;
    void (*change)(ListView&);
    std::vector<std::string> titles;
    bool fullStore;  // the column store is full when the change comes: adding moves every column
};

std::vector<std::string> Titles(const ListView& list)
{
    std::vector<std::string> out;
    for (int c = 1; c <= list.GetColumnCount(); ++c) out.push_back(list.GetColumnTitle(c));
    return out;
}

// Makes l a 400 x 200 report list of a 60 px first column, the columns titled (each 60 px,
// with the title image given) and three rows, painted.
void MakeColumnsAndRows(ListView& l, HWND host, const std::vector<std::string>& titles, const ByteSet& titleImage = {})
{
    ListViewReportOptions o;
    o.width = 400;
    o.height = 200;
    o.firstColumnWidth = 60;
    ASSERT_GT(l.Create(host, o), 0);
    for (const std::string& title : titles) {
        ListViewColumnOptions column;
        column.width = 60;
        column.title = title;
        column.titleImage = titleImage;
        column.redraw = 0;
        ASSERT_EQ(l.AddColumn(column), 1);
    }
    for (int i = 1; i <= 3; ++i) {
        ListViewItemOptions item;
        item.caption = "item" + std::to_string(i);
        item.redraw = false;
        l.AddItem(item);
    }
    l.RequestRepaint();
}

} // namespace

TEST_F(ListReportPaint, ColumnsChangedFromInsideAHeaderCellPaintArePaintedOnceThePaintEnds)
{
    const ColumnsChange cases[] = {
        {"the painting column is removed", [](ListView& l) { l.DeleteColumn(l.GetColumnCount()); },
         {"", "c2", "c3"}, false},
        {"the painting column is removed, the list not repainted",
         [](ListView& l) { l.DeleteColumn(l.GetColumnCount(), 0); }, {"", "c2", "c3"}, false},
        {"a column is added to a full column store",
         [](ListView& l) {
             ListViewColumnOptions added;
             added.width = 60;
             added.title = "added";
             l.AddColumn(added);
         },
         {"", "c2", "c3", "last", "added"}, true},
        {"the list is reset", [](ListView& l) { l.ResetAll(); }, {}, false},
    };
    // the cell's steps a change comes at: its base (for a cell repainted alone, the list
    // background under it) and its title image
    const std::int32_t steps[] = {kFillRectangle, kDrawImageScaled};
    const ByteSet image = lvfixture::SolidPng(16, 16, 0xFF20C040);
    for (const bool whole : {true, false}) {
        for (const std::int32_t step : steps) {
            for (const ColumnsChange& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (step == kFillRectangle ? ", at the cell's base" : ", at its image") +
                             (whole ? ", whole paint" : ", header cell repainted alone"));
                ListView l;
                MakeColumnsAndRows(l, host.hwnd, {"c2", "c3", "last"}, image);
                if (HasFatalFailure()) return;
                ASSERT_EQ(l.Columns().size(), l.Columns().capacity()) << "four columns fill their store";
                const int painting = l.GetColumnCount();

                Seen().clear();
                PendingChange() = {&l, c.change, -1, step, painting, kHeader};
                l.SetDrawHook(&ChangeWhilePainting, true);
                if (whole)
                    l.PaintWhole();
                else
                    l.RepaintHeaderCell(painting);
                const int changedAt = PendingChange().at;
                ASSERT_EQ(PendingChange().change, nullptr) << "the change ran inside the paint";

                // the list holds what the change made, and shows it: the paint the columns
                // changed under drew nothing more, a whole paint followed at once with every
                // column's title, and none of a column that went
                EXPECT_EQ(Titles(l), c.titles);
                EXPECT_EQ(l.GetItemCount(), c.titles.empty() ? 0 : 3);
                for (const std::string& title : c.titles) {
                    if (title.empty()) continue;
                    EXPECT_GT(LastDrawn(title), changedAt) << title;
                }
                if (std::find(c.titles.begin(), c.titles.end(), "last") == c.titles.end()) {
                    EXPECT_LT(LastDrawn("last"), changedAt) << "the title of the column that went";
                }
                EXPECT_TRUE(StartsAWholePaint(FirstDrawnFrom(changedAt), l.ControlWidth(), l.ControlHeight()));
                EXPECT_FALSE(l.PaintState().paintDeferred);
                l.SetDrawHook(nullptr);
            }
        }
    }
}

// A hook that resets the list while a text is about to be drawn: the draw that follows still
// has its font (the list's fonts outlive the paint they were taken for), and the list is empty
// and whole afterwards.
TEST_F(ListReportPaint, AResetFromTheHookOfATextDrawLeavesThatDrawItsFont)
{
    struct Where {
        const char* what;
        std::int32_t context;
        const char* names;
        bool whole;
    };
    const Where places[] = {
        {"a row's caption, whole paint", 2, nullptr, true},
        {"a row's caption, row repainted alone", 2, nullptr, false},
        {"a header title, whole paint", 2, kHeader, true},
        {"a header title, header cell repainted alone", 2, kHeader, false},
    };
    for (const Where& w : places) {
        SCOPED_TRACE(w.what);
        ListView l;
        MakeColumnsAndRows(l, host.hwnd, {"second"});
        if (HasFatalFailure()) return;
        Seen().clear();
        PendingChange() = {&l, [](ListView& list) { list.ResetAll(); }, -1, kDrawString, w.context, w.names};
        l.SetDrawHook(&ChangeWhilePainting, true);
        if (w.whole)
            l.PaintWhole();
        else if (w.names)
            l.RepaintHeaderCell(2);
        else
            l.RepaintRow(2);
        ASSERT_EQ(PendingChange().change, nullptr) << "the reset ran inside the paint";
        EXPECT_EQ(l.GetItemCount(), 0);
        EXPECT_EQ(l.GetColumnCount(), 0);
        EXPECT_FALSE(l.PaintState().paintDeferred);
        l.SetDrawHook(nullptr);
    }
}

namespace {

// A draw hook that sorts the list by its first column at every primitive a row draws: to the
// order the list has (ascending), or flipping the order each time; sorts counts the sorts still
// to make (-1: no end).
struct SortWhileRowsDraw {
    ListView* list = nullptr;
    bool flip = false;
    std::int32_t order = 0;
    int sorts = -1;
};

SortWhileRowsDraw& RowSorter()
{
    static SortWhileRowsDraw sorter;
    return sorter;
}

std::int32_t __stdcall SortAtEveryRowDraw(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                          std::int32_t v1, std::int32_t v2, std::int32_t v3, std::int32_t v4,
                                          std::int32_t e, std::int32_t c1, std::int32_t c2, std::int32_t c3,
                                          std::int32_t c4, std::int32_t names, std::int32_t command, std::int32_t f)
{
    Record(a, b, c, d, v1, v2, v3, v4, e, c1, c2, c3, c4, names, command, f);
    SortWhileRowsDraw& s = RowSorter();
    const char* drawnUnder = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    if (!s.list || s.sorts == 0 || command == 0 || !drawnUnder || std::string(drawnUnder).rfind(kRow, 0) != 0)
        return 0;
    if (s.sorts > 0) --s.sorts;
    if (s.flip) s.order = s.order == 0 ? 1 : 0;
    s.list->SortByColumn(1, s.order);
    return 0;
}

// The index of the last primitive that began a whole paint of list; -1 when none did.
int LastWholePaintStart(const ListView& list)
{
    ListView& l = const_cast<ListView&>(list);
    for (size_t i = Seen().size(); i-- > 0;)
        if (StartsAWholePaint(&Seen()[i], l.ControlWidth(), l.ControlHeight())) return static_cast<int>(i);
    return -1;
}

} // namespace

// A draw hook that sorts the rows while every row draws: once its sorts leave the rows alone
// (the order they have, or once the sorts ran out) the last paint runs through, and the list on
// screen ends whole: every row in view drawn with its caption and its red first cell.
TEST_F(ListReportPaint, AHookThatSortsWhileEveryRowDrawsLeavesTheListWhole)
{
    struct Case {
        const char* what;
        bool flip;
        int sorts;
    };
    // flipping six times outlasts the rounds a paint serves at once
    const Case cases[] = {{"sorted to the order the rows have", false, -1}, {"flipped six times", true, 6}};
    ASSERT_GT(Make(2, 400, 216), 0);  // eight rows in view
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(list.ClearItems(false), 1);
        for (int i = 1; i <= 8; ++i) {
            ListViewItemOptions o;
            o.caption = "item" + std::to_string(i);
            o.backColor = 0x0000E0;  // red
            o.redraw = false;
            list.AddItem(o);
        }
        list.RequestRepaint();
        Seen().clear();
        RowSorter() = {&list, c.flip, 0, c.sorts};
        list.SetDrawHook(&SortAtEveryRowDraw, true);
        list.PaintWhole();
        EXPECT_TRUE(fixture::PumpUntil(
            [&] { return !list.PaintState().paintDeferred && !list.PendingPaintScheduled(); }))
            << "the paint left waiting was served";
        list.SetDrawHook(nullptr);
        RowSorter().list = nullptr;

        const std::vector<std::string> captions = Captions(list);
        ASSERT_EQ(captions.size(), 8u);
        const int start = LastWholePaintStart(list);
        ASSERT_GE(start, 0);
        for (const std::string& caption : captions) EXPECT_GT(LastDrawn(caption), start) << caption;
        int w = 0, h = 0;
        const std::vector<std::uint32_t> pixels = ReadPixels(list.GetBackBufferDc(), w, h);
        ASSERT_EQ(w, 400);
        for (int row = 1; row <= 8; ++row) {
            if (!list.IsItemInView(row)) continue;
            const RectF32& r = list.Items()[static_cast<size_t>(row - 1)].cell.rect;
            const int y = static_cast<int>(r.y) + 5;  // the last row shows its top only
            ASSERT_LT(y, h);
            const std::uint32_t px = pixels[static_cast<size_t>(y) * w + 96];
            EXPECT_GT(static_cast<int>((px >> 16) & 0xFF), static_cast<int>(px & 0xFF) + 80)
                << "row " << row << " pixel " << std::hex << px;
        }
    }
}

// A hook that flips the order of the rows while every row draws, for good: no paint ends whole.
// A paint asked for is served its rounds at once and three times more from the timer; then what
// waits waits for the next paint asked for, which is served the same way.
TEST_F(ListReportPaint, AHookThatFlipsTheRowsAtEveryDrawIsServedAFewTimesFromTheTimer)
{
    ASSERT_GT(Make(2, 400, 216), 0);
    Fill(8);
    list.RequestRepaint();
    auto wholePaints = [&] {
        int n = 0;
        for (const Primitive& p : Seen()) n += StartsAWholePaint(&p, list.ControlWidth(), list.ControlHeight()) ? 1 : 0;
        return n;
    };
    RowSorter() = {&list, true, 0, -1};
    list.SetDrawHook(&SortAtEveryRowDraw, true);
    for (int asked = 1; asked <= 2; ++asked) {
        SCOPED_TRACE(asked);
        Seen().clear();
        list.PaintWhole();
        EXPECT_TRUE(fixture::PumpUntil([&] { return !list.PendingPaintScheduled(); }));
        // four paints (the one asked for and its three rounds), each stopped at its first row,
        // and as many for each of the three timer paints
        EXPECT_EQ(wholePaints(), 4 * 4);
        EXPECT_TRUE(list.PaintState().paintDeferred);
    }
    list.SetDrawHook(nullptr);
    RowSorter().list = nullptr;
    Seen().clear();
    list.SetDrawHook(&Record, true);
    list.PaintWhole();
    list.SetDrawHook(nullptr);
    EXPECT_EQ(wholePaints(), 2);  // the paint asked for, and the one that waited
    EXPECT_FALSE(list.PaintState().paintDeferred);
    for (const std::string& caption : Captions(list)) EXPECT_GE(LastDrawn(caption), 0) << caption;
}

namespace {

// A list that keeps the picture of its last presentation.
class PresentedList : public ListView {
public:
    std::vector<std::uint32_t> shown;
    int width = 0, height = 0;
    std::uint32_t presented = 0;
    void PresentToParent() override
    {
        shown = ReadPixels(GetBackBufferDc(), width, height);
        ++presented;
        ListView::PresentToParent();
    }
};

// Makes list a 400 x 216 report list (eight rows in view) of a 100 px first column and, when
// asked, a second one of 100 px; its id.
int MakeEightRowReport(ListView& list, HWND parent, bool secondColumn)
{
    ListViewReportOptions o;
    o.width = 400;
    o.height = 216;
    o.firstColumnWidth = 100;
    const int id = list.Create(parent, o);
    if (id > 0 && secondColumn) {
        ListViewColumnOptions column;
        column.width = 100;
        column.redraw = 0;
        list.AddColumn(column);
    }
    return id;
}

// A red row added at position (-1: at the end), drawn again at once (a layout runs with it).
void AddRedRow(ListView& list, int position, const std::string& caption = "added")
{
    ListViewItemOptions o;
    o.caption = caption;
    o.backColor = 0x0000E0;
    o.position = position;
    list.AddItem(o);
}

// What a draw hook does to the rows at every primitive a row draws, for good.
enum class RowsKeepChanging { kFlipped, kLastToFront, kFirstTakenLastAdded };

struct ChangeAtEveryRowDraw {
    ListView* list = nullptr;
    RowsKeepChanging change = RowsKeepChanging::kFlipped;
    int calls = 0;
};

ChangeAtEveryRowDraw& RowChanger()
{
    static ChangeAtEveryRowDraw changer;
    return changer;
}

std::int32_t __stdcall ChangeRowsAtEveryRowDraw(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                std::int32_t, std::int32_t, std::int32_t, std::int32_t names,
                                                std::int32_t command, std::int32_t)
{
    ChangeAtEveryRowDraw& c = RowChanger();
    const char* drawnUnder = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    if (!c.list || command == 0 || !drawnUnder || std::string(drawnUnder).rfind(kRow, 0) != 0) return 0;
    ListView& list = *c.list;
    const int count = list.GetItemCount();
    switch (c.change) {
    case RowsKeepChanging::kFlipped: list.SortByColumn(1, ++c.calls % 2); break;
    case RowsKeepChanging::kLastToFront:  // a row inserted first, then the last taken away
        AddRedRow(list, 1);
        list.DeleteItem(count + 1);
        break;
    case RowsKeepChanging::kFirstTakenLastAdded:  // the first taken away, then a row added at the end
        list.DeleteItem(1);
        AddRedRow(list, -1);
        break;
    }
    return 0;
}

} // namespace

// A draw hook that reorders, inserts or deletes rows at every primitive a row draws, for good:
// the paints stop at the rows changed under them, but the last one served runs to the end with
// the rows as they stood when it began, so the picture presented last shows every row in view;
// a paint asked for the back buffer alone is presented once the timer serves it.
TEST(ListReportRowsChangingForGood, ThePictureLastPresentedShowsEveryRowInView)
{
    struct Case {
        const char* what;
        RowsKeepChanging change;
        std::int32_t code;  // of the paint asked for
    } cases[] = {
        {"flipped", RowsKeepChanging::kFlipped, kPaintAndPresent},
        {"flipped, back buffer only", RowsKeepChanging::kFlipped, kPaintBackBufferOnly},
        {"the last put first", RowsKeepChanging::kLastToFront, kPaintAndPresent},
        {"the first taken, one added at the end", RowsKeepChanging::kFirstTakenLastAdded, kPaintBackBufferOnly},
    };
    fixture::Host host;
    PresentedList list;
    ASSERT_GT(MakeEightRowReport(list, host.hwnd, true), 0);
    ASSERT_EQ(list.GetColumnCount(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(list.ClearItems(false), 1);
        for (int i = 1; i <= 8; ++i) AddRedRow(list, -1, "item" + std::to_string(i));
        list.RequestRepaint();
        list.shown.clear();
        const std::uint32_t presented = list.presented;
        RowChanger() = {&list, c.change, 0};
        list.SetDrawHook(&ChangeRowsAtEveryRowDraw, true);
        list.Paint(c.code);
        EXPECT_TRUE(fixture::PumpUntil([&] { return !list.PendingPaintScheduled(); }));
        list.SetDrawHook(nullptr);
        RowChanger().list = nullptr;

        ASSERT_GT(list.presented, presented) << "the paint was presented";
        ASSERT_EQ(list.width, 400);
        int shownRows = 0, rowsInView = 0;
        for (int row = 1; row <= list.GetItemCount(); ++row) {
            if (!list.IsItemInView(row)) continue;
            ++rowsInView;
            const RectF32& r = list.Items()[static_cast<size_t>(row - 1)].cell.rect;
            const int y = static_cast<int>(r.y) + 5;  // the last row shows its top only
            ASSERT_LT(y, list.height);
            const std::uint32_t px = list.shown[static_cast<size_t>(y) * 400 + 96];
            if (static_cast<int>((px >> 16) & 0xFF) > static_cast<int>(px & 0xFF) + 80) ++shownRows;
        }
        EXPECT_GE(rowsInView, 7);
        EXPECT_EQ(shownRows, rowsInView);
    }
}

namespace {

// A draw hook that adds a column, its cells green, at every primitive drawn under the draw
// context names, up to a cap that ends even a paint that would never end by itself.
struct AddColumnAtEveryDraw {
    ListView* list = nullptr;
    const char* names = nullptr;
    int added = 0;
};
constexpr int kColumnsAddedAtMost = 400;

AddColumnAtEveryDraw& ColumnAdder()
{
    static AddColumnAtEveryDraw adder;
    return adder;
}

std::int32_t __stdcall AddColumnAtEveryNamedDraw(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t names,
                                                 std::int32_t command, std::int32_t)
{
    AddColumnAtEveryDraw& a = ColumnAdder();
    if (!a.list || command == 0 || NamesOf(names) != a.names) return 0;
    if (a.added >= kColumnsAddedAtMost) return 0;
    ListViewColumnOptions column;
    column.width = 20;
    column.redraw = 0;
    a.list->AddColumn(column);
    a.list->SetColumnCellColors(a.list->GetColumnCount(), std::nullopt, 0x00C000);
    ++a.added;
    return 0;
}

} // namespace

// A draw hook that adds a column at every header cell, or at every cell background, it draws:
// one paint, with the rounds it serves at once, adds a few columns, as each loop of the last
// round stops at the columns or cells it began with.
TEST(ListReportColumnsAddedForGood, OnePaintAddsAFewColumnsAndEnds)
{
    // the paint asked for and the two rounds before the last each stop at their first added
    // column; the last adds one per header cell of the five columns it began with, or one per
    // cell background of the rows it holds (four each, three rows)
    const struct {
        const char* what;
        const char* names;
        int most;
    } cases[] = {{"at every header cell", kHeader, 3 + 5}, {"at every cell background", kCell, 3 + 4 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::Host host;
        ListView list;
        ASSERT_GT(MakeEightRowReport(list, host.hwnd, true), 0);
        ASSERT_EQ(list.SetColumnCellColors(2, std::nullopt, 0x00C000), 1);  // the cells draw a background
        for (int i = 1; i <= 3; ++i) {
            ListViewItemOptions row;
            row.caption = "item" + std::to_string(i);
            row.redraw = false;
            list.AddItem(row);
        }
        list.RequestRepaint();
        ColumnAdder() = {&list, c.names, 0};
        list.SetDrawHook(&AddColumnAtEveryNamedDraw, true);
        list.PaintWhole();
        const int added = ColumnAdder().added;
        list.SetDrawHook(nullptr);
        ColumnAdder().list = nullptr;
        EXPECT_GE(added, 3);
        EXPECT_LE(added, c.most);
        EXPECT_EQ(list.GetColumnCount(), 2 + added);
        EXPECT_TRUE(fixture::PumpUntil([&] { return !list.PendingPaintScheduled(); }));
    }
}

namespace {

// The first-cell colours of eight rows, as 0xBBGGRR.
constexpr std::int32_t kBandColours[8] = {0x0000E0, 0x00C000, 0xE00000, 0x00C0E0,
                                          0xE000E0, 0xE0C000, 0x606060, 0x000070};

} // namespace

// A draw hook that reverses the rows each time a row begins to draw: the paint that runs
// through draws the rows as they stood when it began, each once, so the picture shows every
// one of eight coloured rows exactly once, in one of the two orders the rows took.
TEST(ListReportRowsChangingForGood, RowsReversedAsEachBeginsShowEveryRowOnce)
{
    fixture::Host host;
    ListView list;
    ASSERT_GT(MakeEightRowReport(list, host.hwnd, false), 0);
    for (int i = 1; i <= 8; ++i) {
        ListViewItemOptions row;
        row.caption = "item" + std::to_string(i);
        row.backColor = kBandColours[i - 1];
        row.redraw = false;
        list.AddItem(row);
    }
    list.RequestRepaint();
    // where each row's band is read, and its pixel there when nothing changes under the paint
    std::vector<POINT> at;
    for (int row = 1; row <= 8; ++row) {
        ASSERT_TRUE(list.IsItemInView(row)) << row;
        // right of the caption, inside the first cell
        at.push_back({90, static_cast<int>(list.Items()[static_cast<size_t>(row - 1)].cell.rect.y) + 5});
    }
    const std::vector<std::uint32_t> reference = PixelsAt(list, at);
    ASSERT_EQ(reference.size(), 8u);
    for (size_t i = 0; i < reference.size(); ++i)
        for (size_t j = 0; j < i; ++j) ASSERT_NE(reference[i], reference[j]) << i << " " << j;

    const std::vector<int> bands = BandsAfterReversingAsEachRowBegins(list, at, reference);
    EXPECT_TRUE(EveryBandOnceInEitherOrder(bands)) << ::testing::PrintToString(bands);
}

TEST_F(ListReportPaint, TheGlyphCacheServesTheTextOfAPlainPaintAsBefore)
{
    // the list paints on memory DCs of its own, plain when each graphics is made and at each call:
    // the cache serves every text call of a ten-row paint, the header's two and the rows' twenty
    ASSERT_GT(Make(2, 400, 300), 0);
    Fill(10);
    const std::size_t before = TextRasterServed();
    list.RequestRepaint();
    EXPECT_EQ(TextRasterServed() - before, 22u);
}

TEST_F(ListReportPaint, RowsPerPageTheScrolledFirstRowAndTheThumb)
{
    ASSERT_GT(Make(3, 400, 216), 0);
    Fill(50);
    list.RequestRepaint();
    EXPECT_EQ(list.Viewport().rowsPerPage, 8);  // floor((216 - 1 - 12) / 26) + 1
    EXPECT_EQ(list.Viewport().vScrollShown, 1);
    EXPECT_EQ(list.VerticalBar().ControlVisible(), 1);
    EXPECT_EQ(list.VerticalBar().GetMaximum(), 50 * 26 - (216 - 1 - 20));
    EXPECT_GE(list.VerticalBar().GetThumbLength(), 10);  // 50 rows: the computed thumb is short

    list.VerticalBar().Position(60, 0);
    list.LayoutReport();
    EXPECT_EQ(list.Viewport().firstVisibleItem, 3);
    EXPECT_FLOAT_EQ(list.Items()[2].cell.rect.y, 1 + 20 + 52 - 60);
    EXPECT_FLOAT_EQ(list.Items()[3].cell.rect.y, 1 + 20 + 78 - 60);
    // the sub-items follow the columns
    EXPECT_FLOAT_EQ(list.Items()[2].subItems[0].rect.x, list.Items()[2].cell.rect.x + 100);
    EXPECT_FLOAT_EQ(list.Items()[2].subItems[1].rect.width, 100);
    // rows that left the view lose their rectangles
    EXPECT_FLOAT_EQ(list.Items()[0].cell.rect.height, 0);
    // the header cells follow the columns
    EXPECT_FLOAT_EQ(list.Columns()[1].headerRect.x, 101);
    EXPECT_FLOAT_EQ(list.Columns()[1].headerRect.height, 20);
}

TEST_F(ListReportPaint, WithTheHeaderOffItsHeightIsZeroAndRowsStartAtTheMargin)
{
    ListViewReportOptions o;
    o.width = 300;
    o.height = 200;
    o.headerShown = 0;
    o.firstColumnWidth = 100;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    Fill(3);
    list.RequestRepaint();
    EXPECT_EQ(list.Look().headerHeight, 0);
    EXPECT_FLOAT_EQ(list.Items()[0].cell.rect.y, 1);
    EXPECT_FLOAT_EQ(list.Items()[1].cell.rect.y, 27);
    Watch();
    list.PaintNow();
    EXPECT_TRUE(Items(kHeader).empty());  // no header cell painted
    EXPECT_EQ(Items(kRow), (std::set<std::int32_t>{1, 2, 3}));
}

TEST_F(ListReportPaint, PaintingAHundredThousandRowsTouchesOnlyThePageAndTwoMore)
{
    ASSERT_GT(Make(2, 400, 300), 0);
    Fill(100000);
    list.RequestRepaint();
    const int page = list.Viewport().rowsPerPage;
    for (int vpos : {1, 26 * 50000, 26 * 100000}) {
        SCOPED_TRACE(vpos);
        list.VerticalBar().Position(vpos, 0);
        list.LayoutReport();
        Watch();
        list.Paint(kPaintBackBufferOnly);
        const std::set<std::int32_t> painted = Items(kRow);
        ASSERT_FALSE(painted.empty());
        EXPECT_LE(static_cast<int>(painted.size()), page + 2);
        EXPECT_GE(*painted.begin(), list.Viewport().firstVisibleItem);
        EXPECT_LE(*painted.rbegin(), list.Viewport().lastVisibleItem);
        EXPECT_LE(list.Viewport().lastVisibleItem - list.Viewport().firstVisibleItem + 1, page + 2);
    }
}

namespace {

// A device row's cells: a narrow spacer, the device image, name with maker, state, a button cell.
void MakeDeviceList(ListView& list, HWND host, int rowHeight)
{
    ListViewReportOptions o;
    o.width = 420;
    o.height = 200;
    o.rowHeight = rowHeight;
    o.firstColumnWidth = 10;
    ASSERT_GT(list.Create(host, o), 0);
    for (int width : {60, 180, 80, 70}) {
        ListViewColumnOptions c;
        c.width = width;
        c.redraw = 0;
        list.AddColumn(c);
    }
}

void SetCellText(ListView& list, int item, int column, const std::string& caption, const std::string& subText = {})
{
    ListViewCellChanges c;
    c.column = column;
    c.caption = caption;
    if (!subText.empty()) c.subText = subText;
    c.redraw = false;
    ASSERT_EQ(list.SetCell(item, c), 1);
}

void SetCellImage(ListView& list, int item, int column, const testimages::Bytes& image)
{
    ListViewCellChanges c;
    c.column = column;
    c.image = image;
    c.redraw = false;
    ASSERT_EQ(list.SetCell(item, c), 1);
}

} // namespace

TEST_F(ListReportPaint, ADeviceRowPaintsItsImageNameMakerAndStateInTheirCells)
{
    MakeDeviceList(list, host.hwnd, 40);
    const testimages::Bytes big = testimages::SolidPng(64, 64, 0xFF00FF00);
    const testimages::Bytes small = testimages::SolidPng(16, 16, 0xFF0000FF);
    const testimages::Bytes wide = testimages::SolidPng(50, 20, 0xFFFF0000);
    for (int i = 0; i < 3; ++i) {
        ListViewItemOptions item;
        item.redraw = false;
        list.AddItem(item);
    }
    SetCellImage(list, 1, 2, big);
    SetCellImage(list, 2, 2, small);
    SetCellImage(list, 3, 2, wide);
    SetCellText(list, 1, 3, "Wine Audio Device", "The Wine Project");
    SetCellText(list, 1, 4, "OK");
    list.RequestRepaint();
    Watch();
    list.PaintNow();

    const RectF32 cell2 = list.Items()[0].subItems[0].rect;
    const RectF32 cell3 = list.Items()[0].subItems[1].rect;
    const RectF32 cell4 = list.Items()[0].subItems[2].rect;
    // images: the large one shrinks to the row (40 - 4) as a square, the small one keeps its
    // size, the wide one keeps its size; each centred in its cell without a caption
    struct Case {
        int item;
        float w, h;
    } cases[] = {{1, 36, 36}, {2, 16, 16}, {3, 50, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<Primitive> images;
        for (const Primitive& p : Named(kCell, kDrawImageScaled))
            if (p.ctx[0] == c.item && p.ctx[1] == 1) images.push_back(p);
        ASSERT_EQ(images.size(), 1u);
        const RectF32 cell = list.Items()[static_cast<size_t>(c.item - 1)].subItems[0].rect;
        EXPECT_FLOAT_EQ(images[0].rect.Width, c.w);
        EXPECT_FLOAT_EQ(images[0].rect.Height, c.h);
        EXPECT_FLOAT_EQ(images[0].rect.X, static_cast<int>(cell.x) + (cell.width - c.w) / 2);
        EXPECT_FLOAT_EQ(images[0].rect.Y, static_cast<int>(cell.y) + (static_cast<int>(cell.height) - c.h) / 2);
    }
    // the name, its maker below it, and the state, each inside its own cell
    const std::vector<Primitive> texts = Named(kCell, kDrawString);
    auto find = [&](const std::string& text) {
        for (const Primitive& p : texts)
            if (p.text == text) return p;
        ADD_FAILURE() << "not drawn: " << text;
        return Primitive{};
    };
    const Primitive name = find("Wine Audio Device"), maker = find("The Wine Project"), state = find("OK");
    EXPECT_EQ(name.ctx[0], 1);
    EXPECT_EQ(name.ctx[1], 2);
    EXPECT_EQ(state.ctx[1], 3);
    EXPECT_GE(name.rect.X, cell3.x);
    // a text box runs to 2 pixels past its cell's rectangle (whose painted back starts 2 pixels left of it)
    EXPECT_LE(name.rect.X + name.rect.Width, cell3.x + cell3.width + 2);
    EXPECT_GE(maker.rect.Y, name.rect.Y + 12);  // under the name
    EXPECT_GE(maker.rect.X, cell3.x);
    EXPECT_GE(state.rect.X, cell4.x);
    EXPECT_LE(state.rect.X + state.rect.Width, cell4.x + cell4.width + 2);
    (void)cell2;
    // the measured boxes are kept for the buttons placed beside the texts
    const RectF32 box = list.Items()[0].subItems[1].captionRect;
    EXPECT_GT(box.width, 0);
    EXPECT_GE(box.x, cell3.x);
    EXPECT_GT(list.Items()[0].subItems[1].SubTextRect().y, box.y);
    // the first cell has no image: its bounds are empty
    const RECT b = list.Items()[0].bounds;
    EXPECT_EQ(b.left | b.top | b.right | b.bottom, 0);
    // every context is cleared after the paint
    EXPECT_TRUE(host.Control(list.GetId())->drawContext.names.empty());
}

TEST_F(ListReportPaint, FirstCellImagesShrinkToTheRowAndTheColumnAndReportTheirBounds)
{
    struct Case {
        int imageW, imageH, column, row;
        const char* caption;
        int w, h;
    } cases[] = {
        {64, 64, 100, 50, "", 46, 46},   // square: to the row height - 4
        {64, 32, 100, 50, "", 64, 32},   // fits: kept
        {64, 64, 30, 50, "", 26, 26},    // then to the column width - 4
        {64, 64, 100, 50, "x", 46, 46},  // with a caption: 3 pixels in from the row's left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.imageW) + "x" + std::to_string(c.imageH) + " in " + std::to_string(c.column));
        fixture::Host h;
        ListView l;
        ListViewReportOptions o;
        o.width = 300;
        o.height = 200;
        o.rowHeight = c.row;
        o.firstColumnWidth = c.column;
        ASSERT_GT(l.Create(h.hwnd, o), 0);
        ListViewItemOptions item;
        item.image = testimages::SolidPng(c.imageW, c.imageH, 0xFF00FF00);
        item.caption = c.caption;
        item.redraw = false;
        l.AddItem(item);
        l.RequestRepaint();
        const RECT b = l.Items()[0].bounds;
        const RectF32 row = l.Items()[0].cell.rect;
        EXPECT_EQ(b.right - b.left, c.w);
        EXPECT_EQ(b.bottom - b.top, c.h);
        const int left = std::string(c.caption).empty() ? static_cast<int>(row.x + (c.column - c.w) / 2.0f)
                                                        : static_cast<int>(row.x) + 3;
        EXPECT_EQ(b.left, left);
        EXPECT_EQ(b.top, static_cast<int>(static_cast<int>(row.y) + (c.row - c.h) / 2.0f));
    }
}

TEST_F(ListReportPaint, HeaderDrawsItsGradientAndDividersAndTheDefaultFont)
{
    ASSERT_GT(Make(3, 400, 200), 0);
    Fill(2);
    list.SetColumnTitle(2, "c2");
    list.RequestRepaint();
    Watch();
    list.PaintNow();
    // one header cell per column, each under its own context
    EXPECT_EQ(Items(kHeader), (std::set<std::int32_t>{1, 2, 3}));
    // dividers: one gradient line per column when there are several
    EXPECT_EQ(Named(kHeader, kDrawPath).size(), 3u);
    // an unset font draws in 12 pixels
    std::vector<Primitive> titles = Named(kHeader, kDrawString);
    ASSERT_FALSE(titles.empty());
    EXPECT_FLOAT_EQ(titles[0].fontSize, 12);

    ListViewHeaderFont big;
    big.face = "微软雅黑";
    big.size = 16;
    list.SetHeaderFont(big);
    Watch();
    list.PaintNow();
    titles = Named(kHeader, kDrawString);
    ASSERT_FALSE(titles.empty());
    EXPECT_FLOAT_EQ(titles[0].fontSize, 16);
    list.SetHeaderFont(ListViewHeaderFont{});  // empty values: the defaults again
    Watch();
    list.PaintNow();
    titles = Named(kHeader, kDrawString);
    ASSERT_FALSE(titles.empty());
    EXPECT_FLOAT_EQ(titles[0].fontSize, 12);
    list.SetDrawHook(nullptr);

    // pixels of a snapshot: the gradient is more opaque at the bottom of the header
    const std::vector<std::uint8_t> png = list.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
    const testimages::Decoded image(png);
    ASSERT_TRUE(image.Ok());
    EXPECT_LT(Alpha(image.At(150, 2)), Alpha(image.At(150, 20)));
    // a divider at the right edge of column 1 (x 1 + 100 - 2) is darker than its cell
    auto red = [&](int x, int y) { return static_cast<int>((image.At(x, y) >> 16) & 0xFF); };
    EXPECT_LT(red(99, 4), red(90, 4));
}

TEST_F(ListReportPaint, ASnapshotPaintGivesAPngOfTheControlsSizeAndPresentsNothing)
{
    CountingList counting;
    ListViewReportOptions o;
    o.width = 240;
    o.height = 130;
    o.backAlpha = 255;
    ASSERT_GT(counting.Create(host.hwnd, o), 0);
    ListViewItemOptions item;
    item.caption = "one";
    item.redraw = false;
    counting.AddItem(item);
    counting.RequestRepaint();
    counting.presents = 0;
    const std::vector<std::uint8_t> request{0x01};
    counting.SnapshotBytes(&request);
    counting.Paint(kPaintAndPresent);
    EXPECT_EQ(counting.presents, 0);
    const std::vector<std::uint8_t> png = counting.SnapshotBytes();
    ASSERT_EQ(png.size(), 1u);  // read back as the marker of captured bytes
    const std::vector<std::uint8_t> bytes = counting.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
    EXPECT_EQ(counting.presents, 0);
    const testimages::Decoded image(bytes);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image.Width(), 240);
    EXPECT_EQ(image.Height(), 130);
    EXPECT_EQ(Alpha(image.At(120, 100)), 255);  // the opaque background
    // a plain paint presents
    counting.Paint(kPaintAndPresent);
    EXPECT_EQ(counting.presents, 1);
}

TEST_F(ListReportPaint, AHeaderCellRepaintedAloneLooksAsInAWholePaint)
{
    ListViewReportOptions o;
    o.width = 300;
    o.height = 150;
    o.backColor = 0x00336699;
    o.backAlpha = 255;
    o.gridLineMode = 1;
    o.firstColumnWidth = 120;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    ListViewColumnOptions c;
    c.width = 200;  // reaches past the right edge and its frame
    c.title = "name";
    c.redraw = 0;
    list.AddColumn(c);
    Fill(3);
    list.RequestRepaint();
    list.PaintNow();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> whole = ReadPixels(list.GetBackBufferDc(), w, h);
    ASSERT_EQ(w, 300);
    for (int column : {1, 2}) {
        SCOPED_TRACE(column);
        list.RepaintHeaderCell(column);
        const std::vector<std::uint32_t> alone = ReadPixels(list.GetBackBufferDc(), w, h);
        EXPECT_EQ(CountDiffering(alone, whole, w, 0, 24), 0);  // the header band and the row below it
        EXPECT_EQ(Alpha(alone[static_cast<size_t>(10) * w + 50]), 255);  // the opaque background under the cell
    }
}

TEST_F(ListReportPaint, ARowRepaintedAloneLooksAsInAWholePaint)
{
    ASSERT_GT(Make(3, 400, 200), 0);
    Fill(4);
    list.SelectItem(2);
    EXPECT_EQ(PixelsChangedByRepaint(list, [&] { list.RepaintRow(2); }), 0);
}

TEST_F(ListReportPaint, HighlightOutlinesAreTwentyStepsMoreOpaqueAndNeverWrap)
{
    struct Case {
        int alpha, outline;
    } cases[] = {{60, 80}, {235, 255}, {250, 255}, {255, 255}};
    ASSERT_GT(Make(2, 400, 200), 0);
    Fill(3);
    list.SelectItem(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        list.SetColors(std::nullopt, std::nullopt, 0x0000FF, c.alpha);
        list.RequestRepaint();
        Watch();
        list.PaintNow();
        const std::vector<Primitive> outlines = Named(kHot, kDrawPath);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0].ctx[0], 2);
        EXPECT_EQ(static_cast<int>(outlines[0].penColor >> 24), c.outline);
    }
}

namespace {

struct ScrollSeen {
    std::int32_t position, lastH, lastV, changed;
};
std::vector<ScrollSeen> g_scrolls;

std::int32_t __stdcall OnScroll(std::int32_t, std::int32_t position, std::int32_t lastH, std::int32_t lastV,
                                std::int32_t changed)
{
    g_scrolls.push_back({position, lastH, lastV, changed});
    return 0;
}

} // namespace

TEST_F(ListReportPaint, TheScrollNotificationReportsTheBarThatMoved)
{
    ASSERT_GT(Make(5, 300, 200), 0);  // 500 wide: both bars
    Fill(40);
    list.SetOnScroll(&OnScroll);
    list.RequestRepaint();
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    ASSERT_EQ(list.Viewport().hScrollShown, 1);
    struct Case {
        const char* name;
        bool vertical;
        int position;
        ScrollSeen expected;
    } cases[] = {
        {"vertical 1 to 2", true, 2, {2, 1, 1, 1}},
        {"horizontal 1 to 5", false, 5, {5, 1, 2, 1}},
        // the vertical bar moves to the horizontal position: still a change
        {"vertical 2 to 5", true, 5, {5, 5, 2, 1}},
        {"horizontal stays at 5", false, 5, {5, 5, 5, 0}},
        {"vertical stays at 5", true, 5, {5, 5, 5, 0}},
        {"vertical 5 to 30", true, 30, {30, 5, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_scrolls.clear();
        ScrollBar& bar = c.vertical ? static_cast<ScrollBar&>(list.VerticalBar()) : list.HorizontalBar();
        bar.Position(c.position, 0);
        list.OnChildNotify(0, bar.GetId(), c.position);
        ASSERT_EQ(g_scrolls.size(), 1u);
        EXPECT_EQ(g_scrolls[0].position, c.expected.position);
        EXPECT_EQ(g_scrolls[0].lastH, c.expected.lastH);
        EXPECT_EQ(g_scrolls[0].lastV, c.expected.lastV);
        EXPECT_EQ(g_scrolls[0].changed, c.expected.changed);
    }
    // the layout followed the last move
    EXPECT_EQ(list.PaintState().lastVScrollPos, 30);
    EXPECT_EQ(list.Viewport().firstVisibleItem, 30 / 26 + 1);
}

TEST_F(ListReportPaint, SizesThatWouldDivideByZeroAreClampedByTheLists)
{
    ListViewReportOptions o;
    o.width = 300;
    o.height = 200;
    o.rowHeight = 0;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    Fill(20);
    list.RequestRepaint();
    EXPECT_GT(list.Viewport().rowsPerPage, 0);
    EXPECT_GE(list.Viewport().lastVisibleItem, list.Viewport().firstVisibleItem);

    fixture::Host iconHost;
    ListView icons;
    ListViewIconOptions io;
    io.width = 10;  // narrower than the bar and the margins
    io.height = 200;
    io.cellWidth = 0;
    io.cellHeight = -1;
    ASSERT_GT(icons.CreateEx(iconHost.hwnd, io), 0);
    for (int i = 0; i < 5; ++i) {
        ListViewItemOptions item;
        item.caption = "x";
        item.redraw = false;
        icons.AddItem(item);
    }
    icons.RequestRepaint();
    EXPECT_GE(icons.Viewport().cellsPerRow, 1);
    EXPECT_GE(icons.Viewport().iconRowCount, 1);
}
