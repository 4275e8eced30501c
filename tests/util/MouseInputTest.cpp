#include "util/MouseInput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "PostRecorder.h"

using posttest::Posted;
using posttest::Recorder;

namespace {

// The position word y * 65536 + x and, for the wheel and the context menu, that word moved by
// (585, 383).
LPARAM At(int x, int y) { return static_cast<LPARAM>(static_cast<std::int32_t>(y * 65536u + static_cast<unsigned>(x))); }
LPARAM Far(int x, int y) { return static_cast<LPARAM>(static_cast<std::int32_t>(y * 65536u + static_cast<unsigned>(x) + 25100873u)); }

} // namespace

TEST(MouseInput, EachActionAndKindPostsItsMessagesInOrder)
{
    const LPARAM P = At(30, 40);
    const Posted move{WM_MOUSEMOVE, MK_RBUTTON, P};
    const Posted menu{WM_CONTEXTMENU, 0x206AE, Far(30, 40)};
    struct Case {
        int action, kind;
        std::vector<Posted> expected;
    };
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
        {2, 9, {move, menu}},  // an unknown kind: the menu still follows the right button
        {3, 1, {move, {0x207, 0x10, P}, {0x208, 0, P}}},
        {3, 2, {move, {0x207, 0x10, P}, {0x208, 0, P}, {0x209, 0, P}}},
        {3, 3, {move, {0x207, 0x10, P}}},
        {3, 4, {move, {0x208, 0, P}}},
        {0, 7, {move}},
        {4, 0, {{WM_MOUSEWHEEL, 0x00780010, Far(30, 40)}}},  // the wheel alone, no move
        {5, 3, {{WM_MOUSEWHEEL, static_cast<WPARAM>(0xFF880010u), Far(30, 40)}}},
        {6, 0, {move}},
        {-1, 0, {move}},
    };
    Recorder recorder;
    for (const auto& c : cases) {
        ks::SimulateMouseInput(recorder.Handle(), 30, 40, c.action, c.kind);
        EXPECT_EQ(recorder.Take(), c.expected) << "action " << c.action << " kind " << c.kind;
    }
}

TEST(MouseInput, DefaultsAndThePositionWordAsPlainArithmetic)
{
    Recorder recorder;
    // no place, action or kind: a left click at (2, 2) after a move with the right-button flag
    ks::SimulateMouseInput(recorder.Handle());
    EXPECT_EQ(recorder.Take(),
              (std::vector<Posted>{{WM_MOUSEMOVE, 2, At(2, 2)}, {0x201, 1, At(2, 2)}, {0x202, 0, At(2, 2)}}));

    // the word is y * 65536 + x taken as 32 bits: x = -1 borrows from y, unlike MAKELPARAM
    ks::SimulateMouseInput(recorder.Handle(), -1, 3, 0, 3);
    EXPECT_EQ(recorder.Take(), (std::vector<Posted>{{WM_MOUSEMOVE, 2, 0x2FFFF}, {0x201, 1, 0x2FFFF}}));
    ks::SimulateMouseInput(recorder.Handle(), -1, 0, 4);
    EXPECT_EQ(recorder.Take(), (std::vector<Posted>{{WM_MOUSEWHEEL, 0x00780010, 25100872}}));
}

TEST(MouseInput, PostMessageCallPostsOneMessage)
{
    Recorder recorder;
    ks::PostMessageCall(recorder.Handle(), WM_RBUTTONUP, 7, 0x12345);
    ks::PostMessageCall(recorder.Handle(), posttest::kSignal, 8, 9);
    EXPECT_EQ(recorder.Take(), (std::vector<Posted>{{WM_RBUTTONUP, 7, 0x12345}, {posttest::kSignal, 8, 9}}));
    EXPECT_EQ(WaitForSingleObject(recorder.Event(), 0), WAIT_OBJECT_0);
}
