// Position, size, disabled state, visibility, text and relayout of controls.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "gui/foundation/CommandCodes.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;
using fixture::At;
using fixture::MakeCursor;

// A control that was never created has no id, so geometry and state accessors answer 0 and change
// nothing. The text and the user value live in the object and still round-trip.
TEST(ControlGeometry, GettersAndSettersOfAControlWithoutIdAnswerZeroButTextWorks)
{
    TestControl loose;
    EXPECT_EQ(loose.ControlLeft(5), 0);
    EXPECT_EQ(loose.ControlTop(5), 0);
    EXPECT_EQ(loose.ControlWidth(5), 0);
    EXPECT_EQ(loose.ControlHeight(5), 0);
    EXPECT_EQ(loose.ControlDisabled(1), 0);
    EXPECT_EQ(loose.ControlVisible(1), 0);
    EXPECT_EQ(loose.ControlVisible(), 0);
    EXPECT_EQ(loose.ControlText(std::string("文字")), "文字");
    EXPECT_TRUE(loose.paints.empty());
    EXPECT_EQ(loose.GetControlUserValue(), 0);
    loose.SetControlUserValue(9);
    EXPECT_EQ(loose.GetControlUserValue(), 9);
}

TEST(ControlGeometry, SizeSettersSendSizeAndPresentOnlyForAChange)
{
    Host host;
    TestControl container, child, top;
    // The child is placed relative to its container, so its record starts at (105, 45) with the
    // default 50 x 20 size.
    const int c = container.Create(host.hwnd, At(0, 100, 40, 200, 100));
    const int k = child.Create(host.hwnd, At(c, 5, 5));
    const int t = top.Create(host.hwnd, At(0, 0, 0));
    container.Forget();
    child.Forget();
    host.object.seen.clear();

    EXPECT_EQ(child.ControlWidth(50), 50);  // the current width: nothing happens
    EXPECT_EQ(child.Count(WM_SIZE), 0);
    EXPECT_EQ(container.presents, 0);

    // Widening to 70 moves right to 105 + 70. WM_SIZE carries height * 65536 + width, here 20 *
    // 65536 + 70.
    EXPECT_EQ(child.ControlWidth(70), 70);
    EXPECT_EQ(host.Control(k)->Bounds().right, 105 + 70);
    ASSERT_EQ(child.Count(WM_SIZE), 1);
    EXPECT_EQ(child.seen.front().wParam, 1);
    EXPECT_EQ(child.seen.front().lParam, 20 * 65536 + 70);
    EXPECT_EQ(container.presents, 1);  // a child has its container present

    EXPECT_EQ(child.ControlHeight(33, 0), 33);  // repaint 0: no present
    EXPECT_EQ(host.Control(k)->Bounds().bottom, 45 + 33);
    EXPECT_EQ(container.presents, 1);

    // A top-level control has no container to present. Instead the host records exactly two
    // messages: a recompose command, then WM_PAINT with lParam 5.
    EXPECT_EQ(top.ControlHeight(61), 61);  // a top-level control has the owner recompose
    EXPECT_EQ(host.Control(t)->Bounds().bottom, 61);
    ASSERT_EQ(host.object.seen.size(), 2u);
    EXPECT_EQ(host.object.seen[0].message, static_cast<UINT>(kWindowRecompose));
    EXPECT_EQ(host.object.seen[1].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(host.object.seen[1].lParam, 5);
}

TEST(ControlGeometry, PositionSettersRepaintAndPresentByTheirFlag)
{
    struct Case {
        std::optional<std::int32_t> repaint;
        int presents;
    } cases[] = {{std::nullopt, 1}, {1, 1}, {0, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repaint.value_or(-1));
        Host host;
        TestControl container, child;
        const int ci = container.Create(host.hwnd, At(0, 100, 40, 200, 100));
        const int k = child.Create(host.hwnd, At(ci, 5, 5));
        container.Forget();
        child.Forget();
        EXPECT_EQ(child.ControlLeft(12, c.repaint), 12);
        EXPECT_EQ(child.ControlTop(14, c.repaint), 14);
        // The record is container origin plus position: 100 + 12 = 112 and 40 + 14 = 54. The width
        // 50 is kept, so right is 162.
        EXPECT_EQ(host.Control(k)->Bounds().left, 112);
        EXPECT_EQ(host.Control(k)->Bounds().top, 54);
        EXPECT_EQ(host.Control(k)->Bounds().right, 162);
        EXPECT_EQ(child.PaintCount(kPaintBackBufferOnly), 2);  // repainted either way
        EXPECT_EQ(container.presents, 2 * c.presents);
    }
}

TEST(ControlGeometry, MovingAContainerMovesEveryDescendantsRecordButNotTheirPositions)
{
    Host host;
    TestControl container, child, grandchild;
    const int c = container.Create(host.hwnd, At(0, 100, 40, 200, 100));
    const int k = child.Create(host.hwnd, At(c, 5, 5, 80, 60));
    const int g = grandchild.Create(host.hwnd, At(k, 2, 3, 10, 10));
    // Moving the container to (110, 30) shifts its descendants' records by the same offset: the
    // child to (115, 35) and the grandchild to (117, 38). Their own positions stay relative.
    container.MoveResizeControl(110, 30);
    EXPECT_EQ(host.Control(c)->Bounds().left, 110);
    EXPECT_EQ(host.Control(k)->Bounds().left, 115);
    EXPECT_EQ(host.Control(k)->Bounds().top, 35);
    EXPECT_EQ(host.Control(g)->Bounds().left, 117);
    EXPECT_EQ(host.Control(g)->Bounds().top, 38);
    EXPECT_EQ(host.Control(g)->Bounds().right, 127);
    EXPECT_EQ(child.ControlLeft(), 5);
    EXPECT_EQ(grandchild.ControlTop(), 3);
    EXPECT_EQ(grandchild.GetOriginX(), 117);

    // the same through the layout pass
    container.RelayoutControl(0, 0, std::nullopt, std::nullopt, false);
    EXPECT_EQ(host.Control(g)->Bounds().left, 7);
    EXPECT_EQ(host.Control(g)->Bounds().top, 8);
}

TEST(ControlGeometry, RelayoutPlacesInsideTheContainerAndSendsTheNewSize)
{
    Host host;
    TestControl container, child;
    const int c = container.Create(host.hwnd, At(0, 100, 50, 200, 100));
    const int k = child.Create(host.hwnd, At(c, 0, 0));
    child.Forget();
    // Relayout at (10, 10) with size 30 x 40 inside a container at (100, 50) gives left 110, top
    // 60, right 140 and bottom 100. WM_SIZE carries 40 * 65536 + 30.
    child.RelayoutControl(10, 10, 30, 40, false);
    const RECT b = host.Control(k)->Bounds();
    EXPECT_EQ(b.left, 110);
    EXPECT_EQ(b.top, 60);
    EXPECT_EQ(b.right, 140);
    EXPECT_EQ(b.bottom, 100);
    ASSERT_EQ(child.Count(WM_SIZE), 1);
    EXPECT_EQ(child.seen.back().lParam, 40 * 65536 + 30);
    EXPECT_EQ(child.PaintCount(kPaintAndPresent), 0);  // the layout pass never presents
    EXPECT_EQ(host.object.Count(kWindowRepaint), 0);
}

TEST(ControlGeometry, DisablingSetsTheFrameStateAndPaints)
{
    Host host;
    TestControl control;
    const int id = control.Create(host.hwnd);
    // frameState is seeded with 2 to show that disabling overwrites it with 4 and enabling resets
    // it to 0. Each change paints and presents once.
    host.Control(id)->frameState = 2;
    control.Forget();
    EXPECT_EQ(control.ControlDisabled(1), 1);
    EXPECT_EQ(host.Control(id)->Disabled(), 1);
    EXPECT_EQ(host.Control(id)->frameState, 4);
    EXPECT_EQ(control.ControlDisabled(0), 0);
    EXPECT_EQ(host.Control(id)->frameState, 0);
    EXPECT_EQ(control.paints, (std::vector<std::int32_t>{kPaintAndPresent, kPaintAndPresent}));
}

TEST(ControlGeometry, TextWithRepaintZeroNeitherStopsFadesNorPaints)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    control.Forget();
    // Repaint 0 changes the text without the stop-animations notice. The default repaint sends
    // that notice once and paints and presents.
    control.ControlText(std::string("静"), 0);
    EXPECT_EQ(control.Count(kCtlStopAnimations), 0);
    EXPECT_TRUE(control.paints.empty());
    control.ControlText(std::string("动"));
    EXPECT_EQ(control.Count(kCtlStopAnimations), 1);
    EXPECT_EQ(control.paints, std::vector<std::int32_t>{kPaintAndPresent});
    EXPECT_EQ(control.Text(), "动");
}

TEST(ControlGeometry, PagedContainerShowsOnlyTheChildOfItsCurrentPage)
{
    Host host;
    TestControl pages, child;
    ControlPlacement p = At(0, 0, 0, 200, 100);
    p.kind = kKindPagedContainer;
    const int c = pages.Create(host.hwnd, p);
    const int k = child.Create(host.hwnd, At(c, 0, 0));
    // The test control's CurrentPage reads answers, so 1 puts the container on page 1 while the
    // child sits on page 0. The requested visibility is kept as 1, but the effective one stays 0.
    pages.answers[kCtlCurrentPage] = 1;  // the child sits on page 0
    EXPECT_EQ(child.ControlVisible(1), 0);
    EXPECT_EQ(host.Control(k)->requestedVisible, 1);
    EXPECT_EQ(host.Control(k)->Visible(), 0);
    pages.answers[kCtlCurrentPage] = 0;
    EXPECT_EQ(child.ControlVisible(1), 1);
    EXPECT_EQ(host.Control(k)->Visible(), 1);
    // a paged container does not repaint itself when shown
    pages.Forget();
    pages.ControlVisible(1);
    EXPECT_TRUE(pages.paints.empty());
}

TEST(ControlGeometry, CoordinatesRelativeToTheControl)
{
    Host host;
    TestControl container, control;
    const int c = container.Create(host.hwnd, At(0, 100, 20, 200, 100));
    control.Create(host.hwnd, At(c, 10, 5));
    // The conversion subtracts the control's absolute origin (110, 25): 150 - 110 = 40, 100 - 110
    // = -10 and 30 - 25 = 5.
    EXPECT_EQ(control.ToControlX(150), 40);
    EXPECT_EQ(control.ToControlX(100), -10);
    EXPECT_EQ(control.ToControlY(30), 5);
}
