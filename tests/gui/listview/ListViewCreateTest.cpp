// The list view's two creates: defaults, the refusals and what a refused create leaves.
#include <gtest/gtest.h>

#include "ListViewFixture.h"
#include "gui/listview/ListViewGeometry.h"

using namespace ks;
using fixture::Host;

// Create with no options reports the report-view kind on the host. It takes the owner's screen
// top-left as its origin and uses a 200 x 100 size.
TEST(ListViewCreate, ReportCreateStoresItsDefaultsAndOneColumn)
{
    Host host;
    ListView list;
    const int id = list.Create(host.hwnd);
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host.hwnd, id), kKindListReportView);
    EXPECT_EQ(list.OwnerWindow(), host.hwnd);
    // The origin is compared with the owner's window rect, so it is in screen coordinates.
    RECT ownerRect{};
    GetWindowRect(host.hwnd, &ownerRect);
    EXPECT_EQ(list.OwnerOrigin().x, ownerRect.left);
    EXPECT_EQ(list.OwnerOrigin().y, ownerRect.top);
    EXPECT_EQ(list.ControlWidth(), 200);
    EXPECT_EQ(list.ControlHeight(), 100);
    const ListViewLook& look = list.Look();
    EXPECT_EQ(look.viewMode, kReportView);
    EXPECT_EQ(look.rowHeight, 26);
    EXPECT_EQ(look.focusedRowHeight, 26);
    EXPECT_EQ(look.headerShown, 1);
    EXPECT_EQ(look.headerHeight, 20);
    EXPECT_EQ(look.cellAlpha, 240);
    EXPECT_EQ(look.textColor, -1);
    EXPECT_EQ(look.multiSelect, 1);
    EXPECT_EQ(look.marginLeft, 1);
    EXPECT_EQ(look.marginTop, 1);
    EXPECT_EQ(look.headerColor, 0xDDCA22);
    EXPECT_EQ(look.headerAlpha, 100);
    // The default background is the system button-face colour, cast to the signed colour type.
    EXPECT_EQ(look.backColor, static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE)));
    ASSERT_EQ(list.Columns().size(), 1u);
    EXPECT_EQ(list.Columns()[0].width, 200 - 1 - 2);  // the layout gives a lone column of width 0 the room
    EXPECT_EQ(list.Columns()[0].buttonFaceColor, 0xDDCA22);
    EXPECT_EQ(list.Columns()[0].cellBackColor, -1);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    // both bars sit inside the list, hidden
    EXPECT_GT(list.VerticalBar().GetId(), 0);
    EXPECT_GT(list.HorizontalBar().GetId(), 0);
    EXPECT_EQ(list.VerticalBar().ControlVisible(), 0);
    EXPECT_EQ(list.HorizontalBar().ControlVisible(), 0);
    // Each bar is 12 pixels across.
    EXPECT_EQ(list.VerticalBar().ControlWidth(), 12);
    EXPECT_EQ(list.HorizontalBar().ControlHeight(), 12);
}

// CreateEx makes an icon view. It has 74 x 74 cells with a 44 x 44 image box, margins of 10 left
// and 5 top, and no columns at all.
TEST(ListViewCreate, IconCreateGivesA74CellA44ImageBox)
{
    Host host;
    ListView list;
    const int id = list.CreateEx(host.hwnd);
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host.hwnd, id), kKindListIconView);
    const ListViewLook& look = list.Look();
    EXPECT_EQ(look.viewMode, kIconView);
    EXPECT_EQ(look.iconCellWidth, 74);
    EXPECT_EQ(look.iconCellHeight, 74);
    EXPECT_EQ(look.iconImageWidth, 44);
    EXPECT_EQ(look.iconImageHeight, 44);
    EXPECT_EQ(look.marginLeft, 10);
    EXPECT_EQ(look.marginTop, 5);
    EXPECT_TRUE(list.Columns().empty());
    EXPECT_EQ(list.GetColumnCount(), 0);
}

// A second create on a list already made answers 0 whichever kind is asked for, and the first
// create's view mode stays.
TEST(ListViewCreate, ASecondCreateOfEitherKindAnswersZero)
{
    Host host;
    ListView report, icons;
    ASSERT_GT(report.Create(host.hwnd), 0);
    ASSERT_GT(icons.CreateEx(host.hwnd), 0);
    EXPECT_EQ(report.Create(host.hwnd), 0);
    EXPECT_EQ(report.CreateEx(host.hwnd), 0);
    EXPECT_EQ(icons.Create(host.hwnd), 0);
    EXPECT_EQ(report.Look().viewMode, kReportView);
    EXPECT_EQ(icons.Look().viewMode, kIconView);
}

// A plain window is refused as owner. The refused list keeps no owner and can still be created on
// the host.
TEST(ListViewCreate, ARefusedCreateLeavesTheListCreatable)
{
    fixture::PlainWindow plain;
    Host host;
    ListView report, icons;
    EXPECT_EQ(report.Create(plain.hwnd), 0);
    EXPECT_EQ(report.OwnerWindow(), nullptr);
    EXPECT_GT(report.Create(host.hwnd), 0);
    EXPECT_EQ(icons.CreateEx(plain.hwnd), 0);
    EXPECT_GT(icons.CreateEx(host.hwnd), 0);
}

// A header height of 30 is dropped to 0 because the header is hidden.
TEST(ListViewCreate, TheHeaderHeightIsKeptOnlyWithTheHeaderShown)
{
    Host host;
    ListView list;
    ListViewReportOptions o;
    o.headerShown = 0;
    o.headerHeight = 30;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    EXPECT_EQ(list.Look().headerHeight, 0);
}

// The rect runs x 10.5 to 15.5 and y 20 to 24. (15, 24) is inside because the right and bottom
// edges count, while (10, 22) falls left of 10.5. The empty rect at the origin still holds the
// origin.
TEST(ListViewHelpers, PointInRectFCountsBothEdges)
{
    const RectF32 r{10.5f, 20.0f, 5.0f, 4.0f};
    struct Case {
        LONG x, y;
        int inside;
    } cases[] = {{11, 20, 1}, {15, 24, 1}, {13, 22, 1}, {10, 22, 0}, {16, 22, 0}, {13, 25, 0}, {13, 19, 0}};
    for (const Case& c : cases) EXPECT_EQ(PointInRectF({c.x, c.y}, r), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(PointInRectF({0, 0}, RectF32{0, 0, 0, 0}), 1);
}

// The helper returns the screen left and top with width and height. A null window gives all zeros.
TEST(ListViewHelpers, AWindowsScreenPlaceAsPositionAndSize)
{
    Host host;
    ASSERT_TRUE(MoveWindow(host.hwnd, 30, 40, 320, 210, FALSE));
    RECT r{};
    ASSERT_TRUE(GetWindowRect(host.hwnd, &r));
    const WindowXYWH place = GetWindowRectXYWH(host.hwnd);
    EXPECT_EQ(place.x, r.left);
    EXPECT_EQ(place.y, r.top);
    EXPECT_EQ(place.width, 320);
    EXPECT_EQ(place.height, 210);
    const WindowXYWH none = GetWindowRectXYWH(nullptr);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

namespace {

// Holds a critical section on a thread of its own until told to let go.
struct LockHolder {
    CRITICAL_SECTION section;
    // Both events are manual-reset, so once set they stay set for the test's wait and for the
    // thread.
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;

    // The section is initialised before the thread starts, because Run enters it at once.
    LockHolder()
    {
        InitializeCriticalSection(&section);
        thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    // Release is signalled before the wait, so the thread leaves the section before it is deleted.
    // Without this order, the join would never return.
    ~LockHolder()
    {
        SetEvent(release);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(held);
        CloseHandle(release);
        DeleteCriticalSection(&section);
    }
    // Enters the section, signals held, then keeps the section until release is set.
    static DWORD WINAPI Run(void* self)
    {
        auto* holder = static_cast<LockHolder*>(self);
        EnterCriticalSection(&holder->section);
        SetEvent(holder->held);
        WaitForSingleObject(holder->release, INFINITE);
        LeaveCriticalSection(&holder->section);
        return 0;
    }
};

} // namespace

TEST(ListViewHelpers, TheControlLockIsFreeWhenUnsetAndBusyWhileAnotherThreadHoldsIt)
{
    Host host;
    ListView list;
    ASSERT_GT(list.Create(host.hwnd), 0);
    // With no lock set, TryLockControl succeeds. UnlockControl pairs with it.
    EXPECT_TRUE(list.TryLockControl());
    list.UnlockControl();

    LockHolder holder;
    // Waiting on held makes sure the other thread owns the section before the list is pointed at
    // it.
    ASSERT_EQ(WaitForSingleObject(holder.held, INFINITE), WAIT_OBJECT_0);
    list.SetControlLock(reinterpret_cast<std::intptr_t>(&holder.section));
    // The section is owned by the other thread, so the try fails instead of blocking.
    EXPECT_FALSE(list.TryLockControl());
    // the data change of a guarded repaint stands while its repaint is skipped
    ListViewItemOptions o;
    o.redraw = false;
    list.AddItem(o);
    // The last argument asks for a repaint. The call still answers 1, and the colour is stored.
    EXPECT_EQ(list.SetCellColors(1, 1, 0x0000FF, std::nullopt, std::nullopt, std::nullopt, true), 1);
    EXPECT_EQ(list.Items()[0].cell.Style().textColor, 0x0000FF);
    // Once the lock is cleared, the list locks freely again.
    list.ClearControlLock();
    EXPECT_TRUE(list.TryLockControl());
}
