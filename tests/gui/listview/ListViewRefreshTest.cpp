// The refresh that leaves a pending paint to the owner, the hover reset and the full reset.
#include <gtest/gtest.h>

#include "ListViewInputFixture.h"

using namespace ks;
using namespace lvinput;

namespace {

class ListViewRefresh : public InputList {};

} // namespace

TEST_F(ListViewRefresh, ARefreshWaitsForAPendingPaintOfTheOwner)
{
    ASSERT_GT(MakeAt(2, 3), 0);
    const std::uint32_t before = Pixel(150, RowY(2));
    // The final false changes the colour without redrawing, so the pixel keeps its old value until
    // a paint.
    ASSERT_EQ(list.SetCellColors(2, 2, std::nullopt, 0x0000FF, 255, std::nullopt, false), 1);
    // only a shown window keeps an update region
    ShowWindow(host.hwnd, SW_SHOWNOACTIVATE);
    // Clearing the region left by showing the window makes the one invalidation below the only
    // pending paint.
    ValidateRect(host.hwnd, nullptr);
    RECT all{0, 0, 1000, 1000};
    InvalidateRect(host.hwnd, &all, FALSE);
    // While the owner has a paint pending, Refresh leaves it to the owner, and the pixel is
    // unchanged.
    list.Refresh();
    EXPECT_EQ(Pixel(150, RowY(2)), before);
    ValidateRect(host.hwnd, nullptr);
    // With no paint pending, Refresh paints itself and the new colour shows.
    list.Refresh();
    EXPECT_NE(Pixel(150, RowY(2)), before);
    ShowWindow(host.hwnd, SW_HIDE);
}

TEST_F(ListViewRefresh, TheHoverResetTakesTheLookOffAndForgetsTheRow)
{
    ASSERT_GT(MakeAt(2, 4), 0);
    EXPECT_EQ(list.ResetHover(), 0);  // nothing hovered
    Move(150, RowY(3));
    // Hovering row 3 marks Items()[2], since storage is zero-based.
    ASSERT_EQ(list.Items()[2].hover, 1);
    EXPECT_EQ(list.ResetHover(), 1);
    EXPECT_EQ(list.Items()[2].hover, 0);
    EXPECT_EQ(list.Tracking().hoverRow, 0);
    // With the hover already reset, passing 5 (past the four items) or 0 returns 0 as well.
    EXPECT_EQ(list.ResetHover(5), 0);
    EXPECT_EQ(list.ResetHover(0), 0);
}

TEST_F(ListViewRefresh, TheDestroyNoticeEmptiesTheListWhichCanBeMadeAgain)
{
    ASSERT_GT(MakeAt(3, 5), 0);
    // Callbacks, a header font and an image placement are set first, to show what the destroy
    // notice clears and what it keeps.
    list.SetItemCallback(OnButton);
    list.SetRowPressCallback(OnRowPress);
    ListViewHeaderFont font;
    font.face = "微软雅黑";
    font.size = 14;
    list.SetHeaderFont(font, false);
    list.SetImagePlacement(3, 4);
    Click(250, RowY(2));
    ASSERT_EQ(Selection().size(), 1u);

    // what the owner sends a control it destroys
    ks::SendToControlProc(id, host.hwnd, WM_DESTROY);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_TRUE(Selection().empty());
    // Items, columns, selection, text colour, callbacks, the tooltip window and the owner are
    // cleared, while the header font and image placement survive.
    EXPECT_EQ(list.Look().textColor, -1);
    EXPECT_EQ(list.Callbacks().onCellButtonPress, nullptr);
    EXPECT_EQ(list.Callbacks().onRowPress, nullptr);
    EXPECT_EQ(list.Look().headerFont.face, "微软雅黑");
    EXPECT_EQ(list.Look().imagePlacement.x, 3.0f);
    EXPECT_EQ(list.Tips().GetWindow(), nullptr);
    EXPECT_EQ(list.OwnerWindow(), nullptr);
    // A press on the emptied list finds no row and leaves nothing focused.
    list.ClickSelect(MK_LBUTTON, static_cast<std::int32_t>(MAKELPARAM(kLeft + 250, kTop + RowY(1))));
    EXPECT_EQ(list.GetFocusedItem(), 0);

    // and it works again
    Calls().clear();
    // The same object can be made again after the destroy notice.
    ASSERT_GT(MakeAt(2, 3), 0);
    list.SetRowPressCallback(OnRowPress);
    Click(150, RowY(3));
    EXPECT_EQ(Selection(), std::vector<std::int32_t>{3});
    EXPECT_EQ(Calls(), (std::vector<Call>{{"row", {Window(), id, 3, 2}}}));
}
