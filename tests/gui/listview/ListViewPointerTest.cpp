// The pointer over a report list: hover looks of rows and buttons and their repaints, the hand
// cursor, the tooltip, and the callbacks of presses, double clicks and the right button.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"
#include "gui/foundation/SkinLibrary.h"

using namespace ks;
using namespace lvinput;

namespace {

// A device list: five columns and a "设置" button in the last one of every row.
class ListViewPointer : public InputList {
protected:
    fixture::TestControl first;  // taken id 1, so the list's own id is not 1

    // Runs the base set-up first, then creates the small control at the host's corner and requires
    // that it receive id 1, so every list made afterwards gets a higher id, as MakeDevices and the
    // tip test check.
    void SetUp() override
    {
        InputList::SetUp();
        ASSERT_EQ(first.Create(host.hwnd, fixture::At(0, 0, 0, 5, 5)), 1);
    }
    // Each row gets a single 60 x 20 button in column 5, with a tooltip that names its row
    // ("button3" for row 3), so the tip test can tell which button the pointer is over; redraw 0
    // holds all painting back to the one repaint at the end, which also lays out the button rects
    // that Button() reads.
    void MakeDevices(int rows, int height = 300)
    {
        ASSERT_GT(MakeAt(5, rows, 560, height), 1);
        for (int i = 1; i <= rows; ++i) {
            ListViewButtonOptions b;
            b.caption = "设置";
            b.width = 60;
            b.height = 20;
            b.tooltipText = "button" + std::to_string(i);
            b.redraw = 0;
            ASSERT_EQ(list.SetCellButton(i, 5, b), 1);
        }
        list.RequestRepaint();
    }
    // Reads the button at index 1 of the row's fifth cell; the rect is only meaningful after a
    // layout, such as the repaint at the end of MakeDevices.
    RECT Button(int item) const { return list.FindCell(item, 5)->buttons[1].rect; }
    // Integer halves of the rect; for example, left 490 and right 550 give x 520.
    POINT ButtonMiddle(int item) const
    {
        const RECT r = Button(item);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    const ListViewCellButton& ButtonRecord(int item) const { return list.FindCell(item, 5)->buttons[1]; }
    // The look of a row where neither text nor button is drawn.
    std::uint32_t RowLook(int item) const { return Pixel(250, RowY(item) - 8); }
};

// Holds a critical section on a thread of its own until told to let it go.
struct LockHolder {
    // The section the helper thread owns while the test runs; the test owns the storage and
    // deletes it after the thread is joined.
    CRITICAL_SECTION* cs;
    // held is signalled once the thread owns the section; done is set by the test to let the
    // thread release it.
    HANDLE held, done;
};
// The order matters: the section is entered before held is signalled, so a test waiting on held
// knows the section is taken before it hands it to the list.
DWORD WINAPI HoldLock(void* p)
{
    LockHolder* c = static_cast<LockHolder*>(p);
    EnterCriticalSection(c->cs);
    SetEvent(c->held);
    WaitForSingleObject(c->done, INFINITE);
    LeaveCriticalSection(c->cs);
    return 0;
}

} // namespace

// Row press is also registered, yet the only call recorded is the button's (window, list id, item
// 3, column 5, button 1). The arrow cursor set beforehand proves the press itself brought up the
// hand. Release clears the pressed flag and resets pressedCell to the empty reference.
TEST_F(ListViewPointer, APressOnSettingsCallsTheItemCallbackWithItsCellAndButton)
{
    MakeDevices(4);
    list.SetItemCallback(OnButton);
    list.SetRowPressCallback(OnRowPress);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const POINT p = ButtonMiddle(3);
    Press(p.x, p.y);
    EXPECT_EQ(Calls(), (std::vector<Call>{{"button", {Window(), id, 3, 5, 1}}}));
    EXPECT_EQ(ButtonRecord(3).pressed, 1);
    EXPECT_EQ(GetCursor(), HandCursor());
    EXPECT_TRUE(Selection().empty());  // a button press selects nothing
    Release(p.x, p.y);
    EXPECT_EQ(ButtonRecord(3).pressed, 0);
    EXPECT_EQ(list.Tracking().pressedCell, ListViewCellRef{});
}

// After the state call, hovering row 2's button leaves the arrow, and a press still marks it
// pressed but records no callback.
TEST_F(ListViewPointer, ADisabledButtonLooksPressedButCallsNothing)
{
    MakeDevices(3);
    list.SetItemCallback(OnButton);
    ASSERT_EQ(list.SetCellButtonState(5, 2, 1, 1), 1);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const POINT p = ButtonMiddle(2);
    Move(p.x, p.y);
    EXPECT_NE(GetCursor(), HandCursor());
    Press(p.x, p.y);
    EXPECT_EQ(ButtonRecord(2).pressed, 1);
    EXPECT_TRUE(Calls().empty());
    Release(p.x, p.y);
}

// A button given kFaceStyle in cell (2, 2) is still hit-tested, so hitCell names it, but the
// cursor stays the arrow set just before the move.
TEST_F(ListViewPointer, TheHandShowsOverAButtonOfTheDrawnLookOnly)
{
    MakeDevices(3);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const POINT p = ButtonMiddle(1);
    Move(p.x, p.y);
    EXPECT_EQ(GetCursor(), HandCursor());

    ListViewButtonOptions styled;
    styled.caption = "x";
    styled.width = 30;
    styled.height = 20;
    styled.style = kFaceStyle;
    styled.redraw = 0;
    ASSERT_EQ(list.SetCellButton(2, 2, styled), 1);
    list.RequestRepaint();
    const RECT r = list.FindCell(2, 2)->buttons[1].rect;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    Move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(list.Tracking().hitCell, (ListViewCellRef{2, 2, 1, 0}));
    EXPECT_NE(GetCursor(), HandCursor());
}

// The plain look is sampled on row 4, which the pointer never enters. Each hover call carries the
// new row and the previous one, so the first two moves give (2, 0) and then (3, 2).
TEST_F(ListViewPointer, HoverAndLeaveRepaintTheRowsTheyChange)
{
    MakeDevices(4);
    list.SetHoverChangeCallback(OnHover);
    const std::uint32_t plain = RowLook(4);
    Move(250, RowY(2));
    EXPECT_EQ(list.Items()[1].hover, 1);
    EXPECT_NE(RowLook(2), plain);
    Move(250, RowY(3));
    EXPECT_EQ(list.Items()[1].hover, 0);
    EXPECT_EQ(list.Items()[2].hover, 1);
    EXPECT_EQ(RowLook(2), plain);
    EXPECT_NE(RowLook(3), plain);
    EXPECT_EQ(Calls(), (std::vector<Call>{{"hover", {Window(), id, 2, 0}}, {"hover", {Window(), id, 3, 2}}}));

    // the header keeps the hover; a divider counts as leaving the row
    Move(250, 10);
    EXPECT_EQ(list.Items()[2].hover, 1);
    // The last pixel inside column 1's header rect sits on its divider; the hover call reports -2
    // for the new row and 3 for the one left.
    const RectF32 h1 = list.GetColumnRect(1);
    Move(static_cast<int>(h1.x + h1.width) - 1, 10);
    EXPECT_EQ(list.Items()[2].hover, 0);
    EXPECT_EQ(Calls().back(), (Call{"hover", {Window(), id, -2, 3}}));
    EXPECT_EQ(RowLook(3), plain);

    Move(250, RowY(1));
    // Leaving the window clears both the row's hover flag and the tracked hoverRow, and repaints
    // row 1 plain.
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(list.Items()[0].hover, 0);
    EXPECT_EQ(list.Tracking().hoverRow, 0);
    EXPECT_EQ(RowLook(1), plain);
}

// The plain button look is sampled 3 pixels above the middle of row 3's button, which is never
// hovered; after the leave, row 2's button must match it at the same offset.
TEST_F(ListViewPointer, LeavingThroughAHotButtonTakesItsLookOff)
{
    MakeDevices(3);
    const POINT p = ButtonMiddle(2);
    const POINT q = ButtonMiddle(3);
    const std::uint32_t plainButton = Pixel(q.x, q.y - 3), plainRow = RowLook(3);
    Move(p.x, p.y);
    EXPECT_EQ(ButtonRecord(2).hot, 1);
    EXPECT_EQ(list.Tracking().hotCell, (ListViewCellRef{2, 5, 1, 0}));
    EXPECT_NE(RowLook(2), plainRow);
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ButtonRecord(2).hot, 0);
    EXPECT_EQ(list.Tracking().hotCell, ListViewCellRef{});
    EXPECT_EQ(Pixel(p.x, p.y - 3), plainButton);
    EXPECT_EQ(RowLook(2), plainRow);
}

// Thirty rows make the vertical bar appear. Calls are cleared after the first hover, so only what
// the move onto the bar's middle causes is counted: the hover goes, and no hover callback fires.
TEST_F(ListViewPointer, AMoveOntoTheScrollBarClearsTheHoverAndCallsNothing)
{
    MakeDevices(30);
    ASSERT_EQ(list.Viewport().vScrollShown, 1);
    list.SetHoverChangeCallback(OnHover);
    Move(250, RowY(2));
    Calls().clear();
    const RECT bar = list.VerticalBar().GetBounds();
    ks::SendToControlProc(id, host.hwnd, WM_MOUSEMOVE, 0,
                          static_cast<std::int32_t>(MAKELPARAM((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2)));
    EXPECT_EQ(list.Items()[1].hover, 0);
    EXPECT_EQ(list.Tracking().hoverRow, 0);
    EXPECT_TRUE(Calls().empty());
}

// The row's tip spans the first column only, 100 pixels from the row's x. Both row and button
// rects are offset by kLeft and kTop to give host coordinates. Below the last row there is no text
// and the rect is all zero.
TEST_F(ListViewPointer, TheTipFollowsTheRowAndTheButtonUnderThePointer)
{
    MakeDevices(3);
    ASSERT_NE(id, 1);
    Move(250, RowY(2));
    fixture::ToolState tip = Tip();
    ASSERT_TRUE(tip.found);
    EXPECT_EQ(tip.text, "tip2");
    const RectF32 row = list.Items()[1].cell.rect;
    lvfixture::ExpectRect(tip.rect, kLeft + static_cast<LONG>(row.x), kTop + static_cast<LONG>(row.y),
                          kLeft + static_cast<LONG>(row.x) + 100, kTop + static_cast<LONG>(row.y + row.height));
    Move(250, RowY(3));
    EXPECT_EQ(Tip().text, "tip3");
    const POINT p = ButtonMiddle(3);
    Move(p.x, p.y);
    tip = Tip();
    EXPECT_EQ(tip.text, "button3");
    const RECT b = Button(3);
    lvfixture::ExpectRect(tip.rect, kLeft + b.left, kTop + b.top, kLeft + b.right, kTop + b.bottom);
    // off the button the row's tip again, below the rows none
    Move(250, RowY(3));
    EXPECT_EQ(Tip().text, "tip3");
    Move(250, 290);
    EXPECT_EQ(Tip().text, "");
    lvfixture::ExpectRect(Tip().rect, 0, 0, 0, 0);
}

// Of the two clicks on row 2, only the first changes the focus, so focus is called once. Right-up
// reports 0 below the rows and -1 over the header; the double click at x 150 on row 1 reports
// column 2.
TEST_F(ListViewPointer, RowHeaderRightButtonAndDoubleClickCallbacks)
{
    MakeDevices(3);
    list.SetRowPressCallback(OnRowPress);
    list.SetFocusChangeCallback(OnFocus);
    list.SetHeaderPressCallback(OnHeader);
    list.SetRightDownCallback(OnRightDown);
    list.SetRightUpCallback(OnRightUp);
    list.SetDoubleClickCallback(OnDouble);
    Click(250, RowY(2));
    Click(250, RowY(2));  // the focus stays: no second focus call
    Click(150, 10);
    Send(WM_RBUTTONDOWN, 250, RowY(3));
    Send(WM_RBUTTONUP, 250, 290);
    Send(WM_RBUTTONUP, 250, 10);
    Send(WM_LBUTTONDBLCLK, 150, RowY(1));
    const std::int32_t w = Window();
    EXPECT_EQ(Calls(), (std::vector<Call>{{"row", {w, id, 2, 3}},
                                          {"focus", {w, id, 2}},
                                          {"row", {w, id, 2, 3}},
                                          {"header", {w, id, 2}},
                                          {"rdown", {w, id, 3}},
                                          {"rup", {w, id, 0}},
                                          {"rup", {w, id, -1}},
                                          {"double", {w, id, 1, 2}}}));
}

// With column resizing off, a press on the divider records pointerRow -2 and starts no drag. It
// still clears the selection made by the first click on row 1, and calls neither the header nor
// the row callback.
TEST_F(ListViewPointer, ANonDraggableDividerPressIsAPressOnNoRow)
{
    ASSERT_GT(MakeAt(3, 3, 400, 300, true, [](ListViewReportOptions& o) { o.columnResizable = 0; }), 0);
    list.SetHeaderPressCallback(OnHeader);
    list.SetRowPressCallback(OnRowPress);
    Click(250 - 150, RowY(1));
    ASSERT_EQ(Selection(), std::vector<std::int32_t>{1});
    Calls().clear();
    const RectF32 h1 = list.GetColumnRect(1);
    Click(static_cast<int>(h1.x + h1.width) - 1, 10);
    EXPECT_EQ(list.Tracking().pointerRow, -2);
    EXPECT_EQ(list.Tracking().columnDragging, 0);
    EXPECT_TRUE(Selection().empty());  // the selection step ran with no row
    EXPECT_TRUE(Calls().empty());
}

// Setting the callback returns 1; passing nullptr returns 0, and the callback set before still
// receives the click. A press inside row 1's image bounds then calls only rowclick, with no row
// press and no selection. A list made by CreateEx refuses both calls with 0.
TEST_F(ListViewPointer, RowClickModeTakesPressesInsideTheRowImage)
{
    ASSERT_GT(MakeAt(2, 2), 1);
    const ByteSet icon = fixture::SolidPng(16, 16, 0xFF3060A0);
    ListViewItemChanges c;
    c.image = icon;
    ASSERT_EQ(list.SetItem(1, c), 1);
    list.RequestRepaint();
    const RECT bounds = list.Items()[0].bounds;
    ASSERT_LT(bounds.left, bounds.right);
    EXPECT_EQ(list.SetRowClickCallback(OnRowClick), 1);
    EXPECT_EQ(list.SetRowClickCallback(nullptr), 0);
    EXPECT_EQ(list.SetRowClickMode(), 1);
    list.SetRowPressCallback(OnRowPress);
    Click((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    EXPECT_EQ(Calls(), (std::vector<Call>{{"rowclick", {Window(), id, 1}}}));
    EXPECT_TRUE(Selection().empty());

    ListView icons;
    fixture::Host other;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    EXPECT_EQ(icons.SetRowClickMode(), 0);
    EXPECT_EQ(icons.SetRowClickCallback(OnRowClick), 0);
}

// While another thread holds the list's lock, a move still updates the column under the pointer
// but skips the hover state; once the lock is free, the same move sets hoverRow 2.
TEST_F(ListViewPointer, AHeldLockLeavesOnlyTheMoveColumn)
{
    MakeDevices(3);
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr), done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    LockHolder ctx{&cs, held, done};
    HANDLE thread = CreateThread(nullptr, 0, &HoldLock, &ctx, 0, nullptr);
    // The lock is handed to the list only after the thread owns it, so the first move is sure to
    // find it taken; the 10-second waits bound the test if the thread stalls.
    ASSERT_EQ(WaitForSingleObject(held, 10000), WAIT_OBJECT_0);
    list.SetLock(&cs);
    Move(150, RowY(2));
    EXPECT_EQ(list.GetMouseColumn(), 2);
    EXPECT_EQ(list.Tracking().hoverRow, 0);
    EXPECT_EQ(list.Items()[1].hover, 0);
    // The thread is released and joined before the second move, so the list can take the lock.
    SetEvent(done);
    WaitForSingleObject(thread, 10000);
    Move(150, RowY(2));
    EXPECT_EQ(list.Tracking().hoverRow, 2);
    // The list drops its pointer to the section before the section is deleted.
    list.ClearLock();
    CloseHandle(thread);
    CloseHandle(held);
    CloseHandle(done);
    DeleteCriticalSection(&cs);
}
