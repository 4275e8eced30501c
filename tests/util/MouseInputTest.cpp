#include "util/MouseInput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "PostRecorder.h"

using posttest::Posted;
using posttest::Recorder;

TEST(MouseInput, SimulatedMouseInputPostsItsMessages)
{
    const LPARAM P = MAKELPARAM(30, 40);
    const LPARAM Q = MAKELPARAM(30 + 585, 40 + 383);
    const Posted move{WM_MOUSEMOVE, MK_RBUTTON, P};
    const Posted menu{WM_CONTEXTMENU, 0x206AE, Q};
    struct Case { int action, kind; std::vector<Posted> expected; };
    const Case cases[] = {
        {0, 0, {move, {0x201, 1, P}, {0x202, 0, P}}},
        {1, 1, {move, {0x201, 1, P}, {0x202, 0, P}}},
        {0, 2, {move, {0x201, 1, P}, {0x202, 0, P}, {0x203, 0, P}}},
        {1, 3, {move, {0x201, 1, P}}},
        {0, 4, {move, {0x202, 0, P}}},
        {2, 0, {move, {0x204, 2, P}, {0x205, 2, P}, menu}},
        {2, 2, {move, {0x204, 2, P}, {0x205, 2, P}, {0x206, 0, P}, menu}},
        {2, 3, {move, {0x204, 2, P}, menu}},
        {2, 4, {move, {0x205, 2, P}, menu}},
        {2, 9, {move, menu}},
        {3, 1, {move, {0x207, 0x10, P}, {0x208, 0, P}}},
        {3, 2, {move, {0x207, 0x10, P}, {0x208, 0, P}, {0x209, 0, P}}},
        {3, 3, {move, {0x207, 0x10, P}}},
        {3, 4, {move, {0x208, 0, P}}},
        {0, 7, {move}},
        {4, 0, {{WM_MOUSEWHEEL, 0x00780010, Q}}},
        {5, 3, {{WM_MOUSEWHEEL, static_cast<WPARAM>(0xFF880010u), Q}}},
        {6, 0, {move}},
        {-1, 0, {move}},
    };
    Recorder recorder;
    for (const auto& c : cases) {
        ks::SimulateMouseInput(recorder.Handle(), 30, 40, c.action, c.kind);
        EXPECT_EQ(recorder.Take(), c.expected) << "action " << c.action << " kind " << c.kind;
    }
    // the defaults: a left click at (2, 2)
    ks::SimulateMouseInput(recorder.Handle());
    const LPARAM at = MAKELPARAM(2, 2);
    EXPECT_EQ(recorder.Take(),
              (std::vector<Posted>{{WM_MOUSEMOVE, MK_RBUTTON, at}, {0x201, 1, at}, {0x202, 0, at}}));
}
