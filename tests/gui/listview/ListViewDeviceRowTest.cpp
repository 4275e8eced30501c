// The row the application makes for each sound device: the device id as the row's data text,
// cells in columns 2 to 4 and a "设置" button of face images in column 5.
#include <gtest/gtest.h>

#include <cmath>

#include "ListViewFixture.h"

using namespace ks;

namespace {

// Adds nothing to ReportList.
class ListViewDeviceRow : public lvfixture::ReportList {};

// The button the device row puts in column 5. It is 50 x 28 with face images, where the hot and
// pressed faces share one image and no disabled face is given. Its position is {0, 5}, and redraw
// is 0. The one-byte image sets are only compared, never drawn.
ListViewButtonOptions SettingsButton()
{
    ListViewButtonOptions b;
    b.caption = "设置";
    b.width = 50;
    b.height = 28;
    b.style = kFaceImages;
    b.normalImage = ByteSet{'n'};
    b.hotImage = ByteSet{'h'};
    b.pressedImage = ByteSet{'h'};
    b.captionColor = 0xECECEC;
    b.position = {0, 5};
    b.redraw = 0;
    return b;
}

} // namespace

// Make(5) gives the five columns the row fills. The item's caption is its first cell, and the
// device id goes in as data text.
TEST_F(ListViewDeviceRow, FilledLikeTheApplicationDoes)
{
    ASSERT_GT(Make(5), 0);
    const std::string id = "HDAUDIO\\FUNC_01&VEN_0000&DEV_0000&SUBSYS_00000000&REV_0000\\0&DEADBEEF&0&DEAD";
    ListViewItemOptions o;
    o.caption = "Wine Audio Device";
    o.dataText = id;
    o.redraw = false;
    ASSERT_EQ(list.AddItem(o), 1);
    // Columns 2 to 4 get captions "text2" to "text4", each with the sub-text "second".
    for (int column = 2; column <= 4; ++column) {
        ListViewCellChanges c;
        c.column = column;
        std::string caption = "text";
        caption += std::to_string(column);
        c.caption = caption;
        c.subText = "second";
        c.redraw = false;
        EXPECT_EQ(list.SetCell(1, c), 1);
    }
    EXPECT_EQ(list.SetCellButton(1, 5, SettingsButton()), 1);
    EXPECT_EQ(list.GetCellButtonCount(5, 1), 1);  // the placeholder was filled
    // With the placeholder used, the next button is appended and answers 2.
    EXPECT_EQ(list.SetCellButton(1, 5, SettingsButton()), 2);
    EXPECT_EQ(list.GetCellButtonCount(5, 1), 2);
    EXPECT_EQ(list.GetCellText(1), id);
    EXPECT_EQ(list.GetCellCaption(1, 3), "text3");

    // This is button 1 of the column-5 cell of item 1, the one made by the first SetCellButton.
    const ListViewCellButton& b = list.FindCell(1, 5)->buttons[1];
    EXPECT_EQ(b.inUse, 1);
    EXPECT_EQ(b.caption, "设置");
    EXPECT_EQ(b.width, 50);
    EXPECT_EQ(b.height, 28);
    EXPECT_EQ(b.captionColor, 0xECECEC);
    EXPECT_EQ(b.faceColor, 0xFFFFFF);  // the column's face colour
    // The disabled caption colour, hover underline and caption alignment come from defaults, not
    // from the options.
    EXPECT_EQ(b.disabledCaptionColor, 0x606060);
    EXPECT_EQ(b.underlineOnHover, 1);
    EXPECT_EQ(b.captionAlign, 1);
    // The offset is the options' position {0, 5}.
    EXPECT_EQ(b.offset.x, 0);
    EXPECT_EQ(b.offset.y, 5);
    EXPECT_EQ(b.faceImages[kFaceNormal], ByteSet{'n'});
    EXPECT_EQ(b.faceImages[kFaceHot], ByteSet{'h'});
    EXPECT_EQ(b.faceImages[kFaceDisabled], ByteSet{'n'});  // not given: the normal face
}

// All refusals answer -1. Item 0 is refused, item 2 is past the single item, column 6 is past five
// columns, and column 0 is refused. A face-image button with no normal image is refused too.
TEST_F(ListViewDeviceRow, SetCellButtonRefusals)
{
    ASSERT_GT(Make(5), 0);
    Fill(1);
    EXPECT_EQ(list.SetCellButton(0, 5, SettingsButton()), -1);
    EXPECT_EQ(list.SetCellButton(2, 5, SettingsButton()), -1);
    EXPECT_EQ(list.SetCellButton(1, 6, SettingsButton()), -1);
    EXPECT_EQ(list.SetCellButton(1, 0, SettingsButton()), -1);
    ListViewButtonOptions noFace = SettingsButton();
    noFace.normalImage.clear();
    EXPECT_EQ(list.SetCellButton(1, 5, noFace), -1);
    // The refused button leaves the placeholder slot unused.
    EXPECT_EQ(list.FindCell(1, 5)->buttons[1].inUse, 0);

    fixture::Host other;
    ListView icons;
    ASSERT_GT(icons.CreateEx(other.hwnd), 0);
    icons.AddItem();
    // An icon-view list refuses cell buttons.
    EXPECT_EQ(icons.SetCellButton(1, 1, SettingsButton()), -1);
}

// A button with no size in a 100-wide column gets width 94 and height 18. Its caption colour is 0.
TEST_F(ListViewDeviceRow, DefaultsOfAPlainButton)
{
    ASSERT_GT(Make(2), 0);  // column 2 is 100 wide
    Fill(1);
    ListViewButtonOptions b;
    b.redraw = 0;
    b.style = kFaceBuiltIn;
    b.normalImage = ByteSet{'x'};  // face images of another style are not kept
    b.position = {4, 4};
    ASSERT_EQ(list.SetCellButton(1, 2, b), 1);
    // The same options go into column 1, so the two cells can be compared below.
    ASSERT_EQ(list.SetCellButton(1, 1, b), 1);
    const ListViewCellButton& sub = list.FindCell(1, 2)->buttons[1];
    EXPECT_EQ(sub.width, 94);
    EXPECT_EQ(sub.height, 18);
    EXPECT_EQ(sub.captionColor, 0);
    EXPECT_TRUE(sub.faceImages[kFaceNormal].empty());
    EXPECT_EQ(sub.offset.x, 4);
    const ListViewCellButton& first = list.FindCell(1, 1)->buttons[1];
    EXPECT_EQ(first.offset.x, 0);  // a position is kept only in later columns
    // In column 1 the face colour is the first column's 0xDDCA22, not the 0xFFFFFF of added
    // columns.
    EXPECT_EQ(first.faceColor, 0xDDCA22);
}

TEST_F(ListViewDeviceRow, AFilledPlaceholderKeepsTheFlagsSetOnIt)
{
    ASSERT_GT(Make(5), 0);
    Fill(3);
    // Set with item 0 and button 0, the call answers 1, before any button is filled in item 2.
    EXPECT_EQ(list.SetCellButtonState(5, 0, 0, 1, std::nullopt, 0), 1);
    ASSERT_EQ(list.SetCellButton(2, 5, SettingsButton()), 1);
    // Filling item 2's placeholder keeps the state of 1 already set on it.
    EXPECT_EQ(list.GetCellButtonState(5, 2, 1), 1);
}

// The list has 40-pixel rows, a first column 100 wide and four further columns of 90, so the
// button sits in a 90-wide cell of column 5.
TEST_F(ListViewDeviceRow, TheLayoutCentresTheButtonInItsCell)
{
    ListViewReportOptions o;
    o.width = 600;
    o.height = 200;
    o.rowHeight = 40;
    o.firstColumnWidth = 100;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    for (int c = 2; c <= 5; ++c) {
        ListViewColumnOptions column;
        column.width = 90;
        column.redraw = 0;
        list.AddColumn(column);
    }
    Fill(2);
    ASSERT_EQ(list.SetCellButton(2, 5, SettingsButton()), 1);
    // The repaint lays out the cell rect and the button rect read below.
    list.RequestRepaint();
    const ListViewCell& cell = *list.FindCell(2, 5);
    ASSERT_GT(cell.rect.width, 0.0f);
    const LONG x = static_cast<LONG>(cell.rect.x), y = static_cast<LONG>(cell.rect.y);
    const LONG w = static_cast<LONG>(cell.rect.width), h = static_cast<LONG>(cell.rect.height);
    // a column of buttons, centred: extent 28 + 3; across, centred 2 pixels toward the start
    const LONG top = static_cast<LONG>(std::trunc(y + (h - 31) / 2.0));
    // For a 90-wide cell, (90 - 50) / 2 - 2 = 18, so the button starts 18 pixels into the cell.
    const LONG left = static_cast<LONG>(std::trunc(x + (w - 50) / 2.0 - 2));
    // The expected rect is the button's 50 x 28 size placed at that left and top.
    lvfixture::ExpectRect(list.GetCellButtonRect(5, 2, 1), left, top, left + 50, top + 28);
}
