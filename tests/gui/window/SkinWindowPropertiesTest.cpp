// The small property methods of a skinned window.
#include "SkinWindowProbe.h"
#include <algorithm>

#include "InputTestSupport.h"
#include "gui/foundation/WindowRegistry.h"

using namespace ks;
using namespace inputtest;

TEST_F(InputTest, PropertyMethodsStoreAndAnswerTheirFields)
{
    SkinWindow w;
    // The window's top-left corner at 40,40 is the origin the mouse readings below are measured
    // from.
    const HWND h = MakeWindow(w, 40, 40, 300, 200, 1, 0);

    EXPECT_EQ(w.SetCaptionOption(3), 3);
    EXPECT_EQ(w.GetCaptionOption(), 3);
    EXPECT_EQ(w.SetCaptionOption(), 0);  // no mode: 0
    EXPECT_EQ(w.Draggable(), 1);
    EXPECT_EQ(w.Draggable(0), 0);
    w.SetSizable(1);
    EXPECT_EQ(w.IsSizable(), 1);
    const std::int32_t height = Probe(w).Caption().DoubleClickHeight();
    EXPECT_EQ(w.CaptionDoubleClickHeight(0), height);  // 0 only reads
    EXPECT_EQ(w.CaptionDoubleClickHeight(25), 25);

    // A border of 3 insets every side of the 300 by 200 window: left and top become 3, right 300 -
    // 3 = 297, bottom 200 - 3 = 197.
    Probe(w).Border().SetWidth(3);
    const RECT inset = w.GetClientInsetRect();
    EXPECT_EQ(inset.left, 3);
    EXPECT_EQ(inset.top, 3);
    EXPECT_EQ(inset.right, 297);
    EXPECT_EQ(inset.bottom, 197);

    // The cursor at 57,49 lies 17 across and 9 down from the 40,40 origin.
    SetCursorPos(40 + 17, 40 + 9);
    EXPECT_EQ(w.MouseX(), 17);
    EXPECT_EQ(w.MouseY(), 9);
    // A point outside the window is not clipped to it: 1270 - 40 = 1230.
    SetCursorPos(1270, 1010);
    EXPECT_EQ(w.MouseX(), 1270 - 40);

    EXPECT_EQ(w.SolidBrushMode(nullptr, 0), 0);
    // Storing mode 2 for the window's own handle writes it into its registry record, and a later
    // call with 0 reads it back.
    EXPECT_EQ(w.SolidBrushMode(nullptr, 2, 0), 2);
    EXPECT_EQ(FindWindowRecord(h)->solidBrushMode, 2);
    EXPECT_EQ(w.SolidBrushMode(h, 0), 2);
    windowtest::PlainForm plain(WS_POPUP, 0, 0, 20, 20);
    // A plain form has no skinned window record, so the call answers -1.
    EXPECT_EQ(w.SolidBrushMode(plain.hwnd, 3), -1);
}

TEST_F(InputTest, ChangeStyleBitsWritesOnlyAChange)
{
    windowtest::PlainForm form(WS_POPUP | WS_CLIPCHILDREN, 0, 0, 20, 20);
    const LONG style = GetWindowLongA(form.hwnd, GWL_STYLE);
    // Clearing and setting the same bit that is already set leaves the style as it was, so nothing
    // is written and 0 is returned.
    EXPECT_EQ(SkinWindow::ChangeStyleBits(form.hwnd, GWL_STYLE, WS_CLIPCHILDREN, WS_CLIPCHILDREN), 0);
    EXPECT_EQ(GetWindowLongA(form.hwnd, GWL_STYLE), style);
    EXPECT_EQ(SkinWindow::ChangeStyleBits(form.hwnd, GWL_STYLE, WS_CLIPCHILDREN, WS_CLIPSIBLINGS, SWP_FRAMECHANGED), 1);
    EXPECT_EQ(GetWindowLongA(form.hwnd, GWL_STYLE), (style & ~WS_CLIPCHILDREN) | WS_CLIPSIBLINGS);
}

TEST_F(InputTest, TheControlRecordScanListsEveryControlOfEveryWindowInOrder)
{
    SkinWindow first, second;
    const HWND a = MakeWindow(first, 10, 10, 200, 100);
    const HWND b = MakeWindow(second, 220, 10, 200, 100);
    LoggingControl c[5];
    c[0].Create(a, 1, 2, 10, 10, false);
    c[1].Create(a, 20, 2, 10, 10, false);
    c[2].Create(a, 3, 3, 5, 5, false, 1);  // inside the first
    c[3].Create(b, 5, 6, 7, 8, false);
    c[4].Create(b, 50, 6, 7, 8, true);

    // The -9 entries show that the scan appends to the vectors instead of replacing them.
    std::vector<std::int32_t> ids = {-9}, containers = {-9};
    std::vector<RECT> bounds = {RECT{}};
    // The answer is the number of registered windows, not the number of control entries appended.
    EXPECT_EQ(SkinWindow::FindControlRecordScan(ids, containers, bounds), GetWindowRegistry().Count());
    ASSERT_EQ(ids.size(), containers.size());
    ASSERT_EQ(ids.size(), bounds.size());
    EXPECT_EQ(ids.front(), -9);  // appended to what was there

    // the two windows' records come in registry order, their controls in id order
    const int indexA = GetWindowIndex(a), indexB = GetWindowIndex(b);
    ASSERT_LT(indexA, indexB);
    std::size_t at = 1;
    // Skips the entries of windows registered before a, starting at 1 because of the sentinel.
    for (int index = 1; index < indexA; ++index) at += static_cast<std::size_t>(GetWindowRegistry().At(index)->ControlCount());
    ASSERT_GE(ids.size(), at + 3);
    EXPECT_EQ((std::vector<std::int32_t>(ids.begin() + at, ids.begin() + at + 3)), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ((std::vector<std::int32_t>(containers.begin() + at, containers.begin() + at + 3)),
              (std::vector<std::int32_t>{0, 0, 1}));
    // The nested control's bounds add its container's origin: left 1 + 3 = 4, bottom 2 + 3 + 5 =
    // 10.
    EXPECT_EQ(bounds[at + 2].left, 4);
    EXPECT_EQ(bounds[at + 2].bottom, 10);
    for (int index = indexA; index < indexB; ++index) at += static_cast<std::size_t>(GetWindowRegistry().At(index)->ControlCount());
    ASSERT_GE(ids.size(), at + 2);
    EXPECT_EQ(ids[at], 1);
    EXPECT_EQ(ids[at + 1], 2);
    // The first control of b ends at 5 + 7 = 12.
    EXPECT_EQ(bounds[at].right, 12);
}
