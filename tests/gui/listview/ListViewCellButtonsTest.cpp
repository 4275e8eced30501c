// Cell buttons in a list: removing them, placement codes and their attached holders, disabled
// states, content, the grey icon and the accessors of one button.
#include "ListViewFixture.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

using namespace ks;
using lvfixture::ExpectRect;
using lvfixture::PixelOf;
using lvfixture::SolidPng;

namespace {

// Three-column report list whose column 2 cells get buttons captioned b1, b2 and so on; most
// accessors take column, item, button in that order, while SetCellButton takes item then column.
class ListViewButtons : public lvfixture::ReportList {
protected:
    // count buttons of width w in column 2 of every one of rows items
    void Buttons(int rows, int count, int w = 20)
    {
        ASSERT_GT(Make(3), 0);
        Fill(rows);
        for (int item = 1; item <= rows; ++item)
            for (int i = 1; i <= count; ++i) {
                ListViewButtonOptions o;
                o.width = w;
                o.caption = "b";
                o.caption += std::to_string(i);
                o.redraw = 0;
                // SetCellButton answers the new button's index, so the i-th call on a cell must
                // return i.
                ASSERT_EQ(list.SetCellButton(item, 2, o), i);
            }
    }
    // Dereferences without a check, so call it only for an item and column the fixture created.
    const ListViewCell& Cell(int item, int column = 2) { return *list.FindCell(item, column); }
};

} // namespace

TEST_F(ListViewButtons, RemovingOneOrAllButtons)
{
    Buttons(1, 3);
    // Refused with 0: button 4 past the three buttons, column 4 past the three columns, item 2
    // with only one row.
    EXPECT_EQ(list.RemoveCellButtons(2, 1, 4, 0), 0);
    EXPECT_EQ(list.RemoveCellButtons(4, 1, 1, 0), 0);
    EXPECT_EQ(list.RemoveCellButtons(2, 2, 1, 0), 0);
    // Button 3 shifts down into the removed index, so index 2 now answers b3.
    ASSERT_EQ(list.RemoveCellButtons(2, 1, 2, 0), 1);
    EXPECT_EQ(list.GetCellButtonCount(2, 1), 2);
    EXPECT_EQ(list.GetCellButtonContent(2, 1, 2), "b3");
    // Button 0 removes every button, leaving no record behind.
    ASSERT_EQ(list.RemoveCellButtons(2, 1, 0, 0), 1);
    EXPECT_EQ(list.GetCellButtonCount(2, 1), 0);  // no placeholder left
    ListViewButtonOptions o;
    o.redraw = 0;
    // With the cell emptied, the next SetCellButton starts again at index 1.
    EXPECT_EQ(list.SetCellButton(1, 2, o), 1);
}

TEST_F(ListViewButtons, AttachedHoldersFollowTheirButtonsAcrossARemoval)
{
    Buttons(1, 3);
    // Anchored(code) answers the index of the button holding that attached code, or 0 when none
    // does.
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 3, kButtonRightOfCaption), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 3);
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 2, kButtonLeftOfCaption), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonLeftOfCaption), 2);
    // Removing button 1 shifts both holders down, from 3 and 2 to 2 and 1, and each held index
    // still points at a button carrying its code.
    ASSERT_EQ(list.RemoveCellButtons(2, 1, 1, 0), 1);
    // the holder of 4 moved up with its button; the holder of 3 too
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 2);
    EXPECT_EQ(Cell(1).Anchored(kButtonLeftOfCaption), 1);
    EXPECT_EQ(Cell(1).buttons[Cell(1).Anchored(kButtonRightOfCaption)].placement, kButtonRightOfCaption);
    // Removing the holder itself clears its hold.
    ASSERT_EQ(list.RemoveCellButtons(2, 1, 2, 0), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 0);
    // the width of a holder is read only for a button the cell has
    EXPECT_EQ(list.AttachedButtonWidth(1, 2, kButtonRightOfCaption), 0);
    EXPECT_EQ(list.AttachedButtonWidth(1, 2, kButtonLeftOfCaption), 20);
    EXPECT_EQ(list.AttachedButtonWidth(1, 2, 1), 0);
    EXPECT_EQ(list.AttachedButtonWidth(2, 2, kButtonLeftOfCaption), 0);
}

TEST_F(ListViewButtons, PlacementRangesAndTheirAnswers)
{
    Buttons(2, 2);
    struct Case {
        int item, button, result;
    } cases[] = {{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {3, 0, 0}, {1, 3, 1}, {1, 0, 1}, {0, 0, 1}, {2, 2, 1}};
    // Item 0 stands for every item and is accepted only with button 0; button 0 stands for every
    // button of an item; items -1 and 3 and columns 0 and 4 are out of range.
    for (const Case& c : cases)
        EXPECT_EQ(list.SetCellButtonPlacement(2, c.item, c.button, kButtonAtEnd), c.result) << c.item << "/" << c.button;
    EXPECT_EQ(list.SetCellButtonPlacement(4, 0, 0, kButtonAtEnd), 0);
    EXPECT_EQ(list.SetCellButtonPlacement(0, 0, 0, kButtonAtEnd), 0);
    // the every-item range sets the code and the cell settings everywhere
    ASSERT_EQ(list.SetCellButtonPlacement(2, 0, 0, kButtonAtStart, kButtonsAtEnd, kButtonsInRow, 7), 1);
    for (int item = 1; item <= 2; ++item) {
        EXPECT_EQ(Cell(item).ButtonAlign(), kButtonsAtEnd);
        EXPECT_EQ(Cell(item).ButtonDirection(), kButtonsInRow);
        EXPECT_EQ(Cell(item).Style().buttonSpacing, 7);
        for (int b = 1; b <= 2; ++b) EXPECT_EQ(Cell(item).buttons[b].placement, kButtonAtStart);
    }
    // the one-button range leaves the cell settings alone
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 1, kButtonCentred, kButtonsAtStart), 1);
    EXPECT_EQ(Cell(1).ButtonAlign(), kButtonsAtEnd);
}

TEST_F(ListViewButtons, AnAttachedCodeIsTakenOnlyFromAHolderWithoutWidth)
{
    Buttons(1, 3);
    // Button 1 must already have a laid-out width after this call, as the next assertion checks;
    // that width makes the holder keep its code below.
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 1, kButtonRightOfCaption, std::nullopt, std::nullopt, std::nullopt, 1), 1);
    ASSERT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 1);
    ASSERT_GT(list.GetCellButtonRect(2, 1, 1).right - list.GetCellButtonRect(2, 1, 1).left, 0);
    // the laid-out holder has a width: button 2 keeps its code
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 2, kButtonRightOfCaption), 1);
    // kButtonCentred is the code SetCellButton gave; the request for a held code is ignored
    // without failing the call.
    EXPECT_EQ(Cell(1).buttons[2].placement, kButtonCentred);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 1);
    // a new code for the holder ends its hold; the code can then go to another button
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 1, kButtonAtStart), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 0);
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 2, kButtonRightOfCaption), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 2);
    // a call with only cell settings ends the hold but keeps the code
    ASSERT_EQ(list.SetCellButtonPlacement(2, 1, 0, std::nullopt, std::nullopt, std::nullopt, 5), 1);
    EXPECT_EQ(Cell(1).Anchored(kButtonRightOfCaption), 0);
    EXPECT_EQ(Cell(1).buttons[2].placement, kButtonRightOfCaption);
}

TEST_F(ListViewButtons, DisablingButtonsAndTheirImages)
{
    Buttons(2, 2);
    ListViewButtonOptions withImage;
    withImage.redraw = 0;
    withImage.buttonImage = ListViewButtonImage{};
    withImage.buttonImage->images[0] = SolidPng(6, 4, 0xFF102030);
    // Item 1 already has two buttons, so this one becomes index 3; only image slot 0 was given,
    // and slot 3 is filled from it.
    ASSERT_EQ(list.SetCellButton(1, 2, withImage), 3);
    const ListViewCellButton& b3 = Cell(1).buttons[3];
    EXPECT_EQ(b3.hasImage, 1);
    EXPECT_EQ(b3.buttonImage.width, 6);  // no width given: the image's pixel size
    EXPECT_EQ(b3.buttonImage.height, 4);
    EXPECT_EQ(b3.buttonImage.images[3], b3.buttonImage.images[0]);

    // everything of the column, images included
    ASSERT_EQ(list.SetCellButtonState(2), 1);
    EXPECT_EQ(list.GetCellButtonState(2, 2, 2), 1);
    EXPECT_EQ(list.GetCellButtonImageState(2, 1, 3), 1);
    // -1 marks a button without an image rather than a state.
    EXPECT_EQ(list.GetCellButtonImageState(2, 1, 1), -1);  // no image
    // a given state without an image state enables the image
    ASSERT_EQ(list.SetCellButtonState(2, 1, 3, 1), 1);
    EXPECT_EQ(list.GetCellButtonState(2, 1, 3), 1);
    EXPECT_EQ(list.GetCellButtonImageState(2, 1, 3), 0);
    // Item 0 with a specific button is refused, like a missing column.
    EXPECT_EQ(list.SetCellButtonState(2, 0, 2, 0), 0);
    EXPECT_EQ(list.SetCellButtonState(2, 1, 9, 0), 1);
    EXPECT_EQ(list.SetCellButtonState(4, 1, 1, 0), 0);
}

TEST_F(ListViewButtons, ADisabledButtonsIconIsGreyWithItsAlphaKept)
{
    Buttons(1, 1);
    const ByteSet icon = SolidPng(8, 6, 0x80C86432);  // alpha 128, r 200, g 100, b 50
    ASSERT_EQ(list.SetCellButtonContent(2, 1, 1, std::string("new"), icon, 2, 0), 1);
    // The reference is read again after the second call, relying on the record staying where it
    // is.
    const ListViewCellButton& b = Cell(1).buttons[1];
    EXPECT_EQ(b.caption, "new");
    EXPECT_EQ(b.captionAlign, 2);
    EXPECT_EQ(b.image, icon);
    const SizeF32 size = GetImageSizeF(b.greyImage);
    EXPECT_EQ(size.width, 8.0f);
    EXPECT_EQ(size.height, 6.0f);
    const Gdiplus::ARGB grey = PixelOf(b.greyImage, 3, 3);
    // Weighted luma 0.299 R + 0.587 G + 0.114 B = 59.8 + 58.7 + 5.7, truncated; each colour
    // channel may differ by 2 while alpha must stay exactly 128.
    const int expected = static_cast<int>(0.299 * 200 + 0.587 * 100 + 0.114 * 50);  // 124
    EXPECT_EQ(static_cast<int>(grey >> 24), 128);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(static_cast<int>((grey >> shift) & 0xFF), expected, 2) << shift;
    // empty image bytes leave no stale grey icon
    ASSERT_EQ(list.SetCellButtonContent(2, 1, 1, std::nullopt, ByteSet{}, std::nullopt, 0), 1);
    EXPECT_TRUE(b.image.empty());
    EXPECT_TRUE(b.greyImage.empty());
    EXPECT_EQ(b.caption, "new");
    // Bytes that do not decode as an image yield an empty result.
    EXPECT_TRUE(MakeGreyscaleImage(ByteSet{1, 2, 3}).empty());
}

TEST_F(ListViewButtons, AccessorsCheckColumnItemAndButton)
{
    Buttons(1, 2);
    const RECT r{1, 2, 3, 4};
    list.SetCellButtonRect(2, 1, 2, r);
    ExpectRect(list.GetCellButtonRect(2, 1, 2), 1, 2, 3, 4);
    // Defaults of a fresh button: caption colour 0, face colour 0xFFFFFF, empty tooltip.
    EXPECT_EQ(list.GetCellButtonCaptionColor(2, 1, 1), 0);
    EXPECT_EQ(list.GetCellButtonFaceColor(2, 1, 1), 0xFFFFFF);
    EXPECT_EQ(list.GetCellButtonTooltip(2, 1, 1), "");
    // The out-parameter starts non-empty to show the getter overwrites it with the button's empty
    // image.
    ByteSet image{9};
    EXPECT_EQ(list.GetCellButtonContent(2, 1, 1, &image), "b1");
    EXPECT_TRUE(image.empty());
    struct Bad {
        int column, item, button;
    } bad[] = {{0, 1, 1}, {4, 1, 1}, {2, 0, 1}, {2, 2, 1}, {2, 1, 0}, {2, 1, 3}};
    // Each case breaks one index (column 0 or 4, item 0 or 2, button 0 or 3); getters answer -1,
    // the string "-1" or an empty rect, and the setter, having no result, is only run.
    for (const Bad& c : bad) {
        EXPECT_EQ(list.GetCellButtonState(c.column, c.item, c.button), -1);
        EXPECT_EQ(list.GetCellButtonImageState(c.column, c.item, c.button), -1);
        EXPECT_EQ(list.GetCellButtonContent(c.column, c.item, c.button), "-1");
        EXPECT_EQ(list.GetCellButtonTooltip(c.column, c.item, c.button), "-1");
        EXPECT_EQ(list.GetCellButtonCaptionColor(c.column, c.item, c.button), -1);
        EXPECT_EQ(list.GetCellButtonFaceColor(c.column, c.item, c.button), -1);
        ExpectRect(list.GetCellButtonRect(c.column, c.item, c.button), 0, 0, 0, 0);
        list.SetCellButtonRect(c.column, c.item, c.button, r);
    }
    // The count getter takes column then item and answers -1 for column 0 or a missing item.
    EXPECT_EQ(list.GetCellButtonCount(0, 1), -1);
    EXPECT_EQ(list.GetCellButtonCount(2, 2), -1);
}

TEST_F(ListViewButtons, HiddenUnderlineColoursAndFaceImagesByChoice)
{
    Buttons(2, 2);
    EXPECT_EQ(list.SetCellButtonHidden(2, 0, 3), 0);
    EXPECT_EQ(list.SetCellButtonHidden(2, 2, 5), 1);
    // Item 2 with button 0 hides both of item 2's buttons and leaves item 1 alone.
    ASSERT_EQ(list.SetCellButtonHidden(2, 2, 0, 1, false), 1);
    EXPECT_EQ(Cell(2).buttons[1].hidden, 1);
    EXPECT_EQ(Cell(2).buttons[2].hidden, 1);
    EXPECT_EQ(Cell(1).buttons[1].hidden, 0);
    ASSERT_EQ(list.SetCellButtonUnderline(2, 1, 2, 0), 1);
    EXPECT_EQ(Cell(1).buttons[2].underlineOnHover, 0);
    // Item 0 and button 0 set face 0x111111 and caption 0x222222 on every button of column 2,
    // checked on two different buttons.
    ASSERT_EQ(list.SetCellButtonColors(2, 0, 0, 0x111111, 0x222222, 0x333333, false), 1);
    EXPECT_EQ(list.GetCellButtonFaceColor(2, 2, 2), 0x111111);
    EXPECT_EQ(list.GetCellButtonCaptionColor(2, 1, 1), 0x222222);
    // Empty bytes are refused with 0; a non-empty set is copied into every face image slot and
    // switches the style to kFaceImages.
    EXPECT_EQ(list.SetCellButtonFaceImages(2, 1, 1, kFaceImages, ByteSet{}), 0);
    ASSERT_EQ(list.SetCellButtonFaceImages(2, 1, 1, kFaceImages, ByteSet{7}, std::nullopt, std::nullopt, std::nullopt, false),
              1);
    for (const ByteSet& face : Cell(1).buttons[1].faceImages) EXPECT_EQ(face, ByteSet{7});
    EXPECT_EQ(Cell(1).buttons[1].style, kFaceImages);
}
