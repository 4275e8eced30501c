// The cell button layout and the button images' corners, on cell records.
#include <gtest/gtest.h>

#include "ListViewFixture.h"
#include "gui/listview/ListViewButtonLayout.h"

using namespace ks;
using lvfixture::ExpectRect;

namespace {

// A cell at (x, y) of w x h whose buttons have the given widths and heights and placements.
ListViewCell MakeCell(float x, float y, float w, float h, std::int32_t direction, std::int32_t align,
                      std::initializer_list<std::array<int, 3>> buttons)
{
    // A default cell already holds one unused button record at index 1, so the first button fills
    // that record and only later ones are appended; this is why button indices in these tests
    // start at 1.
    ListViewCell cell;
    cell.rect = {x, y, w, h};
    cell.SetButtonDirection(direction);
    cell.SetButtonAlign(align);
    // Every cell built here uses a spacing of 3, which is where the step of 23 between 20-wide
    // buttons comes from.
    cell.EditStyle().buttonSpacing = 3;
    bool first = true;
    for (const auto& b : buttons) {
        const int index = first ? 1 : cell.buttons.Append();
        first = false;
        ListViewCellButton& button = cell.buttons.Edit(index);
        button.inUse = 1;
        button.width = b[0];
        button.height = b[1];
        button.placement = b[2];
    }
    return cell;
}

} // namespace

TEST(ListViewButtonLayout, OneButtonIsCentredTwoPixelsTowardTheStart)
{
    // Two different tops check that the vertical result is measured from the cell's y rather than
    // from 0.
    for (float y : {0.0f, 40.0f}) {
        ListViewCell cell = MakeCell(10, y, 120, 50, kButtonsInColumn, kButtonsCentred, {{50, 28, 0}});
        LayoutCellButtons(cell, true);
        const LONG top = static_cast<LONG>(y);
        // Centred in a column, the extent is 28 + 3 spacing = 31, so top = y + trunc((50 - 31) /
        // 2) = y + 9; across, left = 10 + (120 - 50) / 2 - 2 = 43.
        ExpectRect(cell.buttons[1].rect, 10 + 33, top + 9, 10 + 83, top + 37, "y " + std::to_string(y));
    }
}

TEST(ListViewButtonLayout, ARowOfThreeAtStartEndAndCentre)
{
    // The extent of three 20-wide buttons is 3 x 20 + 3 x 3 = 69, counting a spacing after every
    // button: start begins at x + 1 = 11, end at 10 + 100 - 69 - 1 = 40, centred at trunc(10 +
    // (100 - 69) / 2) = 25, each then stepping by 23.
    struct Case {
        std::int32_t align;
        LONG lefts[3];
    } cases[] = {{kButtonsAtStart, {11, 34, 57}}, {kButtonsAtEnd, {40, 63, 86}}, {kButtonsCentred, {25, 48, 71}}};
    for (const Case& c : cases) {
        ListViewCell cell = MakeCell(10, 0, 100, 30, kButtonsInRow, c.align, {{20, 10, 0}, {20, 10, 0}, {20, 10, 0}});
        LayoutCellButtons(cell, false);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(cell.buttons[i].rect.left, c.lefts[i - 1]) << "align " << c.align << " button " << i;
            EXPECT_EQ(cell.buttons[i].rect.right, c.lefts[i - 1] + 20);
            EXPECT_EQ(cell.buttons[i].rect.top, 8);  // trunc(0 + (30 - 10) / 2 - 2)
        }
    }
}

TEST(ListViewButtonLayout, CrossAxisPlacementsInARowAndAColumn)
{
    struct Case {
        std::int32_t direction, placement;
        LONG cross;  // top in a row, left in a column
    } cases[] = {
        {kButtonsInRow, kButtonAtStart, 20},
        {kButtonsInRow, kButtonAtEnd, 20 + 40 - 10 - 2},
        {kButtonsInRow, kButtonCentred, 20 + 13},          // trunc(20 + 15 - 2)
        {kButtonsInColumn, kButtonAtStart, 10},
        {kButtonsInColumn, kButtonAtEnd, 10 + 100 - 20 - 2},
        {kButtonsInColumn, kButtonCentred, 10 + 38},       // trunc(10 + 40 - 2)
    };
    // Cell at (10, 20), 100 x 40, one 20 x 10 button: the cross span is the height 40 in a row and
    // the width 100 in a column, so end gives edge minus size minus 2 and centred gives start plus
    // half the leftover minus 2.
    for (const Case& c : cases) {
        ListViewCell cell = MakeCell(10, 20, 100, 40, c.direction, kButtonsAtStart, {{20, 10, c.placement}});
        LayoutCellButtons(cell, false);
        const RECT& r = cell.buttons[1].rect;
        EXPECT_EQ(c.direction == kButtonsInRow ? r.top : r.left, c.cross) << c.direction << "/" << c.placement;
        // Start alignment along the flow puts the button one pixel in: left 11 in a row, top 21 in
        // a column.
        EXPECT_EQ(c.direction == kButtonsInRow ? r.left : r.top, c.direction == kButtonsInRow ? 11 : 21);
    }
}

TEST(ListViewButtonLayout, AnAttachedButtonLeavesTheFlowAndTheExtent)
{
    // start-aligned row: the attached button takes the place of the next flowing one
    ListViewCell cell = MakeCell(10, 0, 100, 30, kButtonsInRow, kButtonsAtStart,
                                 {{20, 10, 0}, {15, 10, kButtonLeftOfCaption}, {20, 10, 0}});
    // Button 2 takes the spot the next flowing button would get (34 = 11 + 20 + 3) without
    // advancing the flow, so button 3 lands on that same 34.
    LayoutCellButtons(cell, false);
    EXPECT_EQ(cell.buttons[1].rect.left, 11);
    EXPECT_EQ(cell.buttons[2].rect.left, 34);
    EXPECT_EQ(cell.buttons[3].rect.left, 34);
    // centred: the extent counts two buttons and two spacings (46), so the group starts at 37
    ListViewCell centred = MakeCell(10, 0, 100, 30, kButtonsInRow, kButtonsCentred,
                                    {{20, 10, 0}, {15, 10, kButtonRightOfSubText}, {20, 10, 0}});
    LayoutCellButtons(centred, false);
    // 37 = 10 + (100 - 46) / 2, and button 3 follows at 37 + 23 = 60 because the attached button 2
    // used no flow slot.
    EXPECT_EQ(centred.buttons[1].rect.left, 37);
    EXPECT_EQ(centred.buttons[3].rect.left, 60);
}

TEST(ListViewButtonLayout, OffsetsPlaceASubItemButtonAndTheNextFlowsAfterIt)
{
    ListViewCell cell = MakeCell(10, 20, 100, 40, kButtonsInRow, kButtonsAtStart, {{20, 10, 0}, {20, 10, 0}});
    // The copy keeps this offset, so the same cell can be laid out again with false for
    // comparison.
    cell.buttons.Edit(1).offset = {5, 6};
    ListViewCell firstCell = cell;
    LayoutCellButtons(cell, true);
    // Offset (5, 6) from the cell origin (10, 20) gives (15, 26) at size 20 x 10, and button 2
    // flows on from that right edge: 35 + 3 = 38.
    ExpectRect(cell.buttons[1].rect, 15, 26, 35, 36, "offset");
    EXPECT_EQ(cell.buttons[2].rect.left, 38);
    // the first cell has no offsets
    LayoutCellButtons(firstCell, false);
    EXPECT_EQ(firstCell.buttons[1].rect.left, 11);
    // one value zero: placed by the flow
    ListViewCell half = MakeCell(10, 20, 100, 40, kButtonsInRow, kButtonsAtStart, {{20, 10, 0}});
    // Both offset values must be non-zero; (5, 0) falls back to the flow position 11.
    half.buttons.Edit(1).offset = {5, 0};
    LayoutCellButtons(half, true);
    EXPECT_EQ(half.buttons[1].rect.left, 11);
}

TEST(ListViewButtonLayout, ASingleButtonGoesWhereTheWholeCellPutsItAndNothingElseMoves)
{
    ListViewCell cell = MakeCell(10, 0, 100, 30, kButtonsInRow, kButtonsAtStart, {{20, 10, 0}, {20, 10, 0}});
    LayoutCellButtons(cell, false);
    // Dummy rects show which buttons the single-button call rewrites.
    cell.buttons.Edit(1).rect = {0, 0, 1, 1};
    cell.buttons.Edit(2).rect = {0, 0, 1, 1};
    // Only button 2 is laid out, yet its 34 still counts button 1 ahead of it in the flow, while
    // button 1 keeps its dummy rect.
    LayoutCellButtons(cell, false, 2);
    EXPECT_EQ(cell.buttons[2].rect.left, 34);
    EXPECT_EQ(cell.buttons[1].rect.left, 0);
}

TEST(ListViewButtonLayout, AnUntouchedPlaceholderHasNoPlace)
{
    // The single record of a default cell was never marked in use, so layout must leave its rect
    // empty and not count it as a record.
    ListViewCell cell;
    cell.rect = {10, 10, 100, 30};
    LayoutCellButtons(cell, true);
    EXPECT_EQ(cell.buttons.Count(), 1);
    ExpectRect(cell.buttons[1].rect, 0, 0, 0, 0);
    EXPECT_FALSE(cell.buttons.HasRecords());
}

TEST(ListViewButtonLayout, ButtonImageCorners)
{
    struct Case {
        std::int32_t alignment;
        bool firstCell;
        LONG x, y;
    } cases[] = {
        // button {100, 50, 150, 78}, image 10 x 8, offsets (1, 2)
        {kCornerTopRight, true, 100 + 50 - 10 - 1 + 1, 50 + 2 + 2},
        {kCornerBottomRight, true, 140, 50 + 28 - 8 + 2},
        {kCornerBottomRight, false, 140, 50 + 28 - 8 + 2 - 1},
        {kCornerTopLeft, false, 100 + 1 + 2, 54},
        {kCornerBottomLeft, true, 103, 72},
        {kCornerBottomLeft, false, 103, 71},
        {4, true, 0, 0},
    };
    // For the 50 x 28 button at (100, 50): right corners give x = 140, flush with the right edge
    // 150; left corners give 100 + 1 + 2 = 103; top corners give y = 50 + 2 + 2 = 54; bottom
    // corners give 50 + 28 - 8 + 2 = 72, or 71 when not the first cell; alignment 4 keeps only the
    // image size at (0, 0).
    for (const Case& c : cases) {
        ListViewCellButton b;
        b.hasImage = 1;
        b.rect = {100, 50, 150, 78};
        b.buttonImage.alignment = c.alignment;
        b.buttonImage.width = 10;
        b.buttonImage.height = 8;
        b.buttonImage.offsetX = 1;
        b.buttonImage.offsetY = 2;
        PlaceCellButtonImage(b, c.firstCell);
        ExpectRect(b.imageRect, c.x, c.y, c.x + 10, c.y + 8, "corner " + std::to_string(c.alignment));
    }
    // Without hasImage the image rect stays all zero even though the button has a rect.
    ListViewCellButton none;
    none.rect = {100, 50, 150, 78};
    PlaceCellButtonImage(none, true);
    ExpectRect(none.imageRect, 0, 0, 0, 0, "no image");
}
