// In-place cell editing: the editor's place over the cell, the ways an edit ends (Enter, focus
// loss, the explicit call, a scroll when asked; Esc cancels), the cell written back and repainted,
// refused begins, and the edit following its row when rows come and go.
#include <gtest/gtest.h>

#include <algorithm>

#include "ListViewInputFixture.h"
#include "ListViewPaintRecorder.h"
#include "gui/window/SkinWindow.h"

using namespace ks;
using namespace lvinput;

namespace {

// Tags that tell the two handlers' recorded calls apart in Calls().
inline constexpr char kKeyCall[] = "key", kLostCall[] = "lost";
// Records window, control id, key and modifiers for later comparison.
std::int32_t __stdcall OnKey(std::int32_t w, std::int32_t id, std::int32_t key, std::int32_t mods, std::int32_t)
{
    Calls().push_back({kKeyCall, {w, id, key, mods}});
    return 0;
}
std::int32_t __stdcall OnLost(std::int32_t w, std::int32_t id, std::int32_t, std::int32_t, std::int32_t)
{
    Calls().push_back({kLostCall, {w, id}});
    return 0;
}

class ListCellEdit : public InputList {
protected:
    // Watch() installs a hook that records into global storage, so it is cleared after every test.
    void TearDown() override { list.SetDrawHook(nullptr); }

    // A report list at (kLeft, kTop) with columns 100 wide; the cells captioned "rIcC".
    void MakeGrid(int columns, int items, int height = 300)
    {
        // Distinct captions from Initial let tests tell which cell the editor and the painter saw.
        ASSERT_GT(MakeAt(columns, items, 400, height), 0);
        for (int i = 1; i <= items; ++i)
            for (int c = 1; c <= columns; ++c) SetCaption(i, c, Initial(i, c));
    }
    static std::string Initial(int item, int column)
    {
        std::string text = "r";
        text += std::to_string(item);
        text += 'c';
        text += std::to_string(column);
        return text;
    }
    void SetCaption(int item, int column, const std::string& text)
    {
        ListViewCellChanges change;
        change.column = column;
        change.caption = text;
        change.redraw = false;
        ASSERT_EQ(list.SetCell(item, change), 1);
    }
    std::string Caption(int item, int column) const { return list.FindCell(item, column)->caption; }
    // Opens an edit with both recording handlers; answers 1 when the edit opened and 0 when
    // refused.
    int Begin(int item, int column, bool commitOnScroll = false)
    {
        ListViewEditOptions o;
        o.item = item;
        o.column = column;
        o.commitOnScroll = commitOnScroll;
        o.onKeyDown = &OnKey;
        o.onLostFocus = &OnLost;
        return list.BeginEdit(o);
    }
    TextEditBox& Editor() { return *list.CellEditor(); }
    std::int32_t ToEditor(UINT message, WPARAM wParam = 0)
    {
        // Delivers the message straight to the editor's control procedure, as if the window had
        // routed it there.
        return SendToControlProc(Editor().GetId(), host.hwnd, message, static_cast<std::int32_t>(wParam), 0);
    }
    void Type(const std::string& text)
    {
        // The unsigned char cast keeps characters above 127 from becoming negative wParam values.
        for (char ch : text) ToEditor(WM_CHAR, static_cast<unsigned char>(ch));
    }
    // The window commands the list sent its owner with a value.
    int Commands(std::int32_t code, std::optional<std::int32_t> wParam = std::nullopt) const
    {
        // A message counts when its code matches and, if a wParam was asked for, that matches too.
        return static_cast<int>(std::count_if(host.object.seen.begin(), host.object.seen.end(), [&](const fixture::Seen& s) {
            return s.message == static_cast<UINT>(code) && (!wParam || s.wParam == *wParam);
        }));
    }
    // Texts the list drew since Watch().
    void Watch()
    {
        // Earlier records are cleared so Drawn counts only what the next step paints.
        lvpaint::Seen().clear();
        list.SetDrawHook(&lvpaint::Record, true);
    }
    int Drawn(const std::string& text) const
    {
        return static_cast<int>(std::count_if(lvpaint::Seen().begin(), lvpaint::Seen().end(), [&](const lvpaint::Primitive& p) {
            return p.command == kDrawString && p.text == text;
        }));
    }
    void ExpectClosed()
    {
        // Closing must both end the edit state and hide the editor control, which the list keeps.
        EXPECT_FALSE(list.IsEditing());
        EXPECT_EQ(Editor().ControlVisible(), 0) << "the editor stays hidden";
    }
};

} // namespace

TEST_F(ListCellEdit, TheEditorCoversTheCellWithItsTextAndTakesTheFocus)
{
    MakeGrid(3, 5);
    struct Case {
        int item, column;
    };
    // A corner cell, a last-column cell and a last-row cell.
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{5, 2}}) {
        SCOPED_TRACE(Caption(c.item, c.column));
        host.object.seen.clear();
        ASSERT_EQ(Begin(c.item, c.column), 1);
        ASSERT_TRUE(list.IsEditing());
        const RECT cell = list.GetCellRect(c.item, c.column);
        // one pixel left of the cell, the cell's top, the column's width, the row height
        EXPECT_EQ(cell.left, 1 + (c.column - 1) * 100);
        EXPECT_EQ(cell.top, kFirstRowTop + (c.item - 1) * kRow);
        // The editor lives inside the list control, so its local bounds are in list coordinates
        // and its window bounds add the list origin (kLeft, kTop).
        EXPECT_EQ(Editor().GetContainerId(), id);
        lvfixture::ExpectRect(Editor().GetLocalBounds(), cell.left - 1, cell.top, cell.left - 1 + 100, cell.top + kRow);
        lvfixture::ExpectRect(Editor().GetBounds(), kLeft + cell.left - 1, kTop + cell.top, kLeft + cell.left + 99,
                              kTop + cell.top + kRow);
        EXPECT_EQ(Editor().ControlVisible(), 1);
        EXPECT_EQ(Editor().TextProperty(), Caption(c.item, c.column));
        EXPECT_FALSE(Editor().IsMultiLine());
        // Opening sends the owner exactly one focus request naming the editor.
        EXPECT_EQ(Commands(kWindowFocusControl, Editor().GetId()), 1) << "the editor asks for the focus";
        EXPECT_EQ(list.EditState().item, c.item);
        EXPECT_EQ(list.EditState().column, c.column);
        // the same place as the list reports it, in control and in owner coordinates
        const RectF32 local = list.GetEditRect(c.column, c.item, true);
        const RectF32 owner = list.GetEditRect(c.column, c.item, false);
        EXPECT_FLOAT_EQ(local.x, static_cast<float>(cell.left - 1));
        EXPECT_FLOAT_EQ(local.y, static_cast<float>(cell.top));
        EXPECT_FLOAT_EQ(local.width, 100.0f);
        EXPECT_FLOAT_EQ(local.height, static_cast<float>(kRow));
        EXPECT_FLOAT_EQ(owner.x, local.x + kLeft);
        EXPECT_FLOAT_EQ(owner.y, local.y + kTop);
    }
    // one editor serves every edit
    EXPECT_EQ(list.GetItemCount(), 5);
}

TEST_F(ListCellEdit, TheEditorIsOpaqueInTheGivenBackColourAndFramedAsAsked)
{
    MakeGrid(2, 3);
    ListViewEditOptions o;
    o.item = 2;
    o.column = 2;
    o.backColor = 0x0000FF;  // COLORREF red
    ASSERT_EQ(list.BeginEdit(o), 1);
    EXPECT_GT(Editor().BorderWidth(), 0);
    Editor().PaintNow();
    const HDC dc = host.BackBuffer(Editor().GetId());
    // 0xFFFF0000 is the same red read back as opaque ARGB.
    EXPECT_EQ(fixture::Pixel(dc, 100 - 4, kRow - 4), 0xFFFF0000u) << "inside the frame, away from the text";
    // Committing closes this edit so the next begin starts fresh with the changed options.
    list.CommitEdit();

    o.framed = 0;
    o.backColor = 0x00FF00;
    ASSERT_EQ(list.BeginEdit(o), 1);
    EXPECT_EQ(Editor().BorderWidth(), 0);
    // Cell (2, 2) starts at list x 101 on the second row, so the editor sits at x 100 there.
    lvfixture::ExpectRect(Editor().GetLocalBounds(), 100, kFirstRowTop + kRow, 200, kFirstRowTop + 2 * kRow);
    Editor().PaintNow();
    EXPECT_EQ(fixture::Pixel(host.BackBuffer(Editor().GetId()), 0, 0), 0xFF00FF00u) << "no frame at the corner";
}

TEST_F(ListCellEdit, WithoutItemOrColumnTheHoveredItemAndTheColumnUnderThePointerAreEdited)
{
    MakeGrid(3, 5);
    // x 150 lies in column 2, which spans 101 to 200.
    Move(150, RowY(3));
    ASSERT_EQ(list.Tracking().hoverRow, 3);
    ASSERT_EQ(list.GetMouseColumn(), 2);
    // With no options, the item comes from the hovered row and the column from the pointer.
    ASSERT_EQ(list.BeginEdit(), 1);
    EXPECT_EQ(list.EditState().item, 3);
    EXPECT_EQ(list.EditState().column, 2);
    EXPECT_EQ(Editor().TextProperty(), "r3c2");
}

TEST_F(ListCellEdit, EnterFocusLossAndTheCallCommitTheTextIntoTheCellAndRepaintIt)
{
    MakeGrid(3, 5);
    enum class End { Enter, FocusLoss, Call };
    // Each pass edits the same cell and appends an x, so before is read afresh every time.
    for (End end : {End::Enter, End::FocusLoss, End::Call}) {
        SCOPED_TRACE(static_cast<int>(end));
        ASSERT_EQ(Begin(2, 3), 1);
        const std::string before = Caption(2, 3);
        Type("x");
        ASSERT_EQ(Editor().TextProperty(), before + "x");
        // Records are cleared only after typing, so the checks see just what the ending caused.
        Calls().clear();
        host.object.seen.clear();
        Watch();
        if (end == End::Enter) ToEditor(WM_KEYDOWN, VK_RETURN);
        if (end == End::FocusLoss) ToEditor(WM_KILLFOCUS);
        if (end == End::Call) list.CommitEdit();
        ExpectClosed();
        EXPECT_EQ(Caption(2, 3), before + "x");
        // Drawn matches exact strings, so one draw of the new caption and none of the neighbours'
        // captions shows a one-row repaint.
        EXPECT_EQ(Drawn(before + "x"), 1) << "the cell's row is painted again";
        EXPECT_EQ(Drawn("r1c3") + Drawn("r3c3"), 0) << "only that row";
        EXPECT_EQ(Commands(kWindowRepaint), 1) << "the owner repaints once";
        // the caller's handler heard the key or the focus change first
        std::vector<Call> heard;
        // Enter reaches the key handler with window, editor id, key and no modifiers; the explicit
        // call reaches neither handler, so its expected list stays empty.
        if (end == End::Enter) heard = {{kKeyCall, {Window(), Editor().GetId(), VK_RETURN, 0}}};
        if (end == End::FocusLoss) heard = {{kLostCall, {Window(), Editor().GetId()}}};
        EXPECT_EQ(Calls(), heard);
        // a second commit finds nothing open
        list.CommitEdit();
        EXPECT_EQ(Commands(kWindowRepaint), 1);
    }
}

TEST_F(ListCellEdit, TheListTakesTheFocusBackFromAFocusedEditor)
{
    MakeGrid(2, 3);
    // The host answers focus queries from this map; 0 means no control reports having the focus
    // while the edit opens.
    host.object.answers[kWindowQueryFocus] = 0;
    ASSERT_EQ(Begin(1, 2), 1);
    host.object.answers[kWindowQueryFocus] = Editor().GetId();  // the window says the editor has it
    host.object.seen.clear();
    // The editor reports having the focus when Enter commits, so the list asks for the focus back
    // with its own id.
    ToEditor(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(Commands(kWindowFocusControl, id), 1);

    host.object.answers[kWindowQueryFocus] = 0;
    ASSERT_EQ(Begin(1, 2), 1);
    host.object.seen.clear();
    ToEditor(WM_KILLFOCUS);  // the focus went elsewhere: it stays there
    EXPECT_EQ(Commands(kWindowFocusControl), 0);
}

TEST_F(ListCellEdit, AnUnchangedTextRepaintsNoRowButStillClosesTheEditor)
{
    MakeGrid(2, 3);
    ASSERT_EQ(Begin(3, 2), 1);
    Type("ab");
    // Setting the text directly restores the caption, so the commit finds no change.
    Editor().TextProperty(std::string("r3c2"));  // typed, then back to the original
    host.object.seen.clear();
    Watch();
    list.CommitEdit();
    ExpectClosed();
    EXPECT_EQ(Drawn("r3c2"), 0);
    // No row is drawn for unchanged text, yet the owner still gets one repaint command.
    EXPECT_EQ(Commands(kWindowRepaint), 1);
}

TEST_F(ListCellEdit, EscCancelsAndKeepsTheCellText)
{
    MakeGrid(2, 3);
    ASSERT_EQ(Begin(2, 1), 1);
    Type("zz");
    Calls().clear();
    Watch();
    ToEditor(WM_KEYDOWN, VK_ESCAPE);
    ExpectClosed();
    EXPECT_EQ(Caption(2, 1), "r2c1");
    EXPECT_EQ(Drawn("r2c1zz"), 0);
    // Esc still reaches the key handler before the edit is cancelled.
    EXPECT_EQ(Calls(), (std::vector<Call>{{kKeyCall, {Window(), Editor().GetId(), VK_ESCAPE, 0}}}));
    // the next edit shows the cell's text, not what was typed before
    ASSERT_EQ(Begin(2, 1), 1);
    EXPECT_EQ(Editor().TextProperty(), "r2c1");
    // other keys go on editing
    ToEditor(WM_KEYDOWN, VK_LEFT);
    EXPECT_TRUE(list.IsEditing());
}

namespace {
// The callback has no context argument, so the handler reaches the list through this global, set
// before BeginEdit.
ListView* g_committing = nullptr;
std::int32_t __stdcall CommitOnKey(std::int32_t, std::int32_t, std::int32_t key, std::int32_t, std::int32_t)
{
    if (key == VK_RETURN) {
        Calls().push_back({"commit", {}});
        // Committing from inside the Enter handler runs while the list is itself still handling
        // that Enter.
        g_committing->CommitEdit();
    }
    return 0;
}
} // namespace

TEST_F(ListCellEdit, AHandlerThatCommitsItselfEndsTheEditOnce)
{
    MakeGrid(2, 3);
    g_committing = &list;
    ListViewEditOptions o;
    o.item = 1;
    o.column = 2;
    o.onKeyDown = &CommitOnKey;
    ASSERT_EQ(list.BeginEdit(o), 1);
    Type("!");
    host.object.seen.clear();
    ToEditor(WM_KEYDOWN, VK_RETURN);
    ExpectClosed();
    EXPECT_EQ(Caption(1, 2), "r1c2!");
    // A single repaint shows the list's own commit after the handler found the edit already
    // closed.
    EXPECT_EQ(Commands(kWindowRepaint), 1);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ListCellEdit, AScrollCommitsTheEditOnlyWhenAsked)
{
    MakeGrid(2, 40);
    // Forty rows overflow the 300-pixel height, so there is a vertical bar to scroll.
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    for (bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        ASSERT_EQ(Begin(2, 2, asked), 1);
        Editor().TextProperty(std::string("moved"));
        const std::int32_t before = list.VerticalBar().Position();
        // The first pass scrolls down with -120 and the second back up with +120, so the position
        // changes both times; the pointer is over the list.
        SendToControlProc(id, host.hwnd, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, asked ? -120 : 120)),
                          static_cast<std::int32_t>(MAKELPARAM(kLeft + 50, kTop + 100)));
        ASSERT_NE(list.VerticalBar().Position(), before) << "the list scrolled";
        // With commitOnScroll the edit closes and the new text is written; without it the editor
        // stays open and the cell keeps r2c2.
        EXPECT_EQ(list.IsEditing(), !asked);
        EXPECT_EQ(Caption(2, 2), asked ? "moved" : "r2c2");
        EXPECT_EQ(Editor().ControlVisible(), asked ? 0 : 1);
        // Restores the caption so the second pass starts from the same text.
        SetCaption(2, 2, "r2c2");
    }
    // The second pass leaves an edit open; cancelling closes it.
    list.CancelEdit();
}

TEST_F(ListCellEdit, ARowOutOfViewIsScrolledIntoViewBeforeItsCellIsEdited)
{
    MakeGrid(2, 40);
    ASSERT_EQ(list.IsItemInView(30), 0);
    ASSERT_EQ(Begin(30, 2), 1);
    EXPECT_NE(list.IsItemInView(30), 0);
    const RECT cell = list.GetCellRect(30, 2);
    // After the begin the cell lies inside the 300-pixel view.
    EXPECT_GT(cell.top, 0);
    EXPECT_LE(cell.bottom, 300);
    lvfixture::ExpectRect(Editor().GetLocalBounds(), cell.left - 1, cell.top, cell.left + 99, cell.top + kRow);
    EXPECT_EQ(Editor().TextProperty(), "r30c2");
}

TEST_F(ListCellEdit, TheEditRectOfARowOutOfViewFollowsTheNearestPlacedRow)
{
    MakeGrid(2, 40);
    // the rows the layout placed have a first cell with a size; the rest have none
    int last = 0;
    while (last < list.GetItemCount() && list.Items()[static_cast<size_t>(last)].cell.rect.width > 0) ++last;
    ASSERT_GT(last, 5);
    ASSERT_LT(last, 20);
    const RECT placed = list.GetCellRect(last, 2);
    // Row 20 lies past the placed rows, so its top is extrapolated by whole rows: placed top + (20
    // - last) x kRow.
    const RectF32 below = list.GetEditRect(2, 20, true);
    EXPECT_FLOAT_EQ(below.x, static_cast<float>(placed.left - 1));
    EXPECT_FLOAT_EQ(below.y, static_cast<float>(placed.top + (20 - last) * kRow));
    // scrolled down: a row above the view is reckoned from the first placed row below it
    list.EnsureItemVisible(40);
    const int first = list.Viewport().firstVisibleItem;
    ASSERT_GT(first, 3);
    const RectF32 above = list.GetEditRect(2, 1, false);
    // Item 1's top is reckoned back from the first visible row by (first - 1) rows of kRow, then
    // shifted by kTop; x is column 2's editor x of 100 plus kLeft.
    EXPECT_FLOAT_EQ(above.y, static_cast<float>(kTop + list.GetCellRect(first, 2).top - (first - 1) * kRow));
    EXPECT_FLOAT_EQ(above.x, static_cast<float>(kLeft + 100));
}

TEST_F(ListCellEdit, ABeginOnACellThatDoesNotExistIsRefused)
{
    MakeGrid(3, 5);
    struct Case {
        int item, column;
    };
    // no hovered item and no column under the pointer stand in for 0
    for (const Case c : {Case{0, 1}, Case{6, 1}, Case{-1, 1}, Case{1, 0}, Case{1, 4}, Case{1, -2}}) {
        SCOPED_TRACE(std::to_string(c.item) + "," + std::to_string(c.column));
        EXPECT_EQ(Begin(c.item, c.column), 0);
        EXPECT_FALSE(list.IsEditing());
        // No begin has succeeded yet in this test, and the list has no editor until one does.
        EXPECT_EQ(list.CellEditor(), nullptr) << "nothing was placed";
        const RectF32 r = list.GetEditRect(c.column, c.item, true);
        // A missing cell gets an all-zero edit rect, checked here as one sum.
        EXPECT_FLOAT_EQ(r.width + r.height + r.x + r.y, 0.0f);
    }
    // a refused begin leaves an open edit alone
    ASSERT_EQ(Begin(1, 1), 1);
    // Item 9, column 9 is refused without committing or closing the open edit on item 1.
    EXPECT_EQ(Begin(9, 9), 0);
    EXPECT_TRUE(list.IsEditing());
    EXPECT_EQ(list.EditState().item, 1);

    // the icon view has no cells to edit
    ListView icons;
    fixture::ControlHost other;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    icons.AddItem();
    ListViewEditOptions o;
    o.item = 1;
    o.column = 1;
    // Even with item 1 and column 1 given, the icon view refuses and makes no editor.
    EXPECT_EQ(icons.BeginEdit(o), 0);
    EXPECT_EQ(icons.CellEditor(), nullptr);
}

TEST_F(ListCellEdit, ANewBeginCommitsTheOpenEditFirst)
{
    MakeGrid(2, 3);
    ASSERT_EQ(Begin(1, 1), 1);
    Type("+");
    // Opening another cell first commits the typed + into r1c1, then shows the new cell's own
    // text.
    ASSERT_EQ(Begin(3, 2), 1);
    EXPECT_EQ(Caption(1, 1), "r1c1+");
    EXPECT_TRUE(list.IsEditing());
    EXPECT_EQ(Editor().TextProperty(), "r3c2");
}

TEST_F(ListCellEdit, TheEditFollowsItsRowAndEndsWithIt)
{
    MakeGrid(2, 5);
    ASSERT_EQ(Begin(2, 2), 1);
    Editor().TextProperty(std::string("kept"));
    // Deleting a row above moves the edit up with its row.
    ASSERT_EQ(list.DeleteItem(1), 1);  // the edited row is row 1 now
    ListViewItemOptions added;
    added.position = 1;
    added.caption = "new";
    ASSERT_GT(list.AddItem(added), 0);      // row 2: new r2c1 r3c1 r4c1 r5c1
    // A descending sort on column 1 puts new last, after r2c1, so the edited row becomes 4.
    ASSERT_EQ(list.SortByColumn(1, 1), 1);  // row 4: r5c1 r4c1 r3c1 r2c1 new
    EXPECT_EQ(list.EditState().item, 4);
    list.CommitEdit();
    EXPECT_EQ(Caption(4, 2), "kept");
    // Column 1 of row 4 still reads r2c1, so the committed text landed in the original row.
    EXPECT_EQ(Caption(4, 1), "r2c1");

    // a column inserted before the edited one moves it; the edited column removed ends the edit
    ASSERT_EQ(Begin(2, 2), 1);
    ListViewColumnOptions column;
    column.position = 2;
    column.width = 100;
    // Inserting at position 2 shifts the edited column from 2 to 3, and deleting column 3 then
    // removes the edited column.
    ASSERT_EQ(list.AddColumn(column), 1);
    EXPECT_EQ(list.EditState().column, 3);
    ASSERT_EQ(list.DeleteColumn(3), 1);
    ExpectClosed();

    // the edited row deleted: the edit ends and no other row takes its text
    ASSERT_EQ(Begin(2, 1), 1);
    Editor().TextProperty(std::string("lost"));
    // Deleting the edited row closes the edit without writing its text, so the later commit has
    // nothing to write.
    ASSERT_EQ(list.DeleteItem(2), 1);
    ExpectClosed();
    list.CommitEdit();
    for (int i = 1; i <= list.GetItemCount(); ++i) EXPECT_NE(Caption(i, 1), "lost");

    ASSERT_EQ(Begin(1, 1), 1);
    // Clearing all items also ends an open edit.
    list.ClearItems();
    ExpectClosed();
}

TEST_F(ListCellEdit, TheEditorMovesWithItsRowWhenRowsAreSortedInsertedOrRemoved)
{
    MakeGrid(2, 5);
    ASSERT_EQ(Begin(2, 2), 1);
    // Checks both the tracked item and that the editor's bounds moved onto that row's cell.
    auto expectOver = [&](int item) {
        EXPECT_EQ(list.EditState().item, item);
        const RECT cell = list.GetCellRect(item, 2);
        lvfixture::ExpectRect(Editor().GetLocalBounds(), cell.left - 1, cell.top, cell.left + 99, cell.top + kRow);
    };
    ASSERT_EQ(list.SortByColumn(1, 1, true), 1);  // r5 r4 r3 r2 r1
    expectOver(4);
    ListViewItemOptions added;
    added.position = 1;
    added.caption = "new";
    // Inserting at position 1 pushes every row down one, so 4 becomes 5.
    ASSERT_GT(list.AddItem(added), 0);  // new r5 r4 r3 r2 r1
    expectOver(5);
    ASSERT_EQ(list.SortByColumn(1, 0), 1);  // new r1 r2 r3 r4 r5, laid out without a repaint
    expectOver(3);
    ASSERT_EQ(list.DeleteItem(1), 1);
    // Deleting the first row moves the edit from 3 to 2 while it stays open.
    expectOver(2);
    EXPECT_TRUE(list.IsEditing());
    Type("!");
    list.CommitEdit();
    // Text typed after all the moves lands in the row that was edited from the start.
    EXPECT_EQ(Caption(2, 2), "r2c2!");
}

TEST(ListCellEditInAWindow, TheWindowRoutesKeysToTheEditorAndAFocusMoveCommits)
{
    SkinWindow window;
    // A real window, so keys sent to it go through its own focus routing rather than through the
    // test host.
    const HWND h = window.CreateSkinWindow({.width = 400, .height = 300, .layered = 0});
    ASSERT_NE(h, nullptr);
    ListView list;
    ListViewReportOptions o;
    o.width = 300;
    o.height = 200;
    o.firstColumnWidth = 100;
    const int id = list.Create(h, o);
    ASSERT_GT(id, 0);
    for (const char* caption : {"a", "b", "c"}) {
        ListViewItemOptions item;
        item.caption = caption;
        item.redraw = false;
        list.AddItem(item);
    }
    list.RequestRepaint();
    ListViewEditOptions e;
    e.item = 2;
    e.column = 1;
    ASSERT_EQ(list.BeginEdit(e), 1);
    // The window itself reports the editor as its focused control once the edit opens.
    EXPECT_EQ(window.GetFocusedControlId(), list.CellEditor()->GetId());
    // The window passes the character and the Enter to the focused editor; Enter commits b plus x.
    SendMessageA(h, WM_CHAR, 'x', 0);
    SendMessageA(h, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(list.GetCellCaption(2), "bx");
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(window.GetFocusedControlId(), id) << "the list has the focus again";

    ASSERT_EQ(list.BeginEdit(e), 1);
    SendMessageA(h, WM_CHAR, 'y', 0);
    // Moving the focus to the list takes it from the editor, which commits the typed y and hides
    // itself.
    ASSERT_EQ(window.FocusControl(id), 1);  // e.g. a click on the list
    EXPECT_EQ(list.GetCellCaption(2), "bxy");
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.CellEditor()->ControlVisible(), 0);
    EXPECT_EQ(window.GetFocusedControlId(), id);
}
