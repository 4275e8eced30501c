// Fades of a control's look on its animation timer.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "PaintingControl.h"
#include "gui/control/WindowComposer.h"
#include "gui/foundation/WindowProperties.h"

using namespace ks;
using fixture::FillDib;
using fixture::Host;
using fixture::PaintingControl;

namespace {

// Opaque blue in the ARGB order the buffer reads: alpha in the top byte, blue in the lowest.
constexpr std::uint32_t kBlue = 0xFF0000FF;

bool g_gaveUp = false;
// Fired by the guard timer; the flag ends the pump loop in PumpUntil.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { g_gaveUp = true; }

// Serves the thread's messages until done() holds (or 10 s passed, which fails the test).
template <typename Done>
bool PumpUntil(Done done)
{
    g_gaveUp = false;
    // A thread timer with a callback, so GetMessage keeps receiving messages even when done()
    // never holds.
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, &GiveUp);
    MSG msg;
    while (!done() && !g_gaveUp && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    KillTimer(nullptr, guard);
    // Answers done() itself, so a timeout reads as false and fails the ASSERT around it.
    return done();
}

// A DC of the control's size filled with one opaque colour.
HDC Look(PaintingControl& control, std::uint32_t argb)
{
    // Asks for the control's back-buffer DC with true and fills the control's whole size with the
    // colour.
    HDC dc = control.GetBackBufferDc(true);
    FillDib(dc, RECT{0, 0, control.GetWidth(), control.GetHeight()}, argb);
    return dc;
}

std::uint32_t BufferPixel(Host& host, PaintingControl& control, int x, int y)
{
    // Reads from the record's back buffer, where fade steps are drawn.
    return ReadMemoryDcPixel(host.Control(control.GetId())->backBufferDc.Get(), x, y);
}

int Channel(std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

struct FadeHost : Host {
    // The property is set before any control is created, so every control on this host starts with
    // it.
    FadeHost() { SetPropInt(hwnd, kPropFirstFrameShown, 1); }
};

} // namespace

TEST(ControlFade, StepsOfTwentyFiveOnOneTimerEndOnTheOpaqueLook)
{
    FadeHost host;
    PaintingControl control;
    control.marker = 0;
    ASSERT_GE(control.Create(host.hwnd, 10, 10, 40, 20), 1);
    // A fade of solid blue with a corner radius of 0 and the default start alpha.
    ASSERT_EQ(control.AnimateBounds(Look(control, kBlue), 0), 1);
    // the first step ran at once: 25 / 255 of blue over red
    const std::uint32_t first = BufferPixel(host, control, 5, 5);
    // Blue has reached 25 of 255 and red has dropped to 230, within 2 for rounding.
    EXPECT_NEAR(Channel(first, 0), 25, 2);
    EXPECT_NEAR(Channel(first, 16), 230, 2);
    ASSERT_NE(control.AnimationTimerId(), 0u);
    ASSERT_EQ(control.Animations().size(), 1u);
    // After the first step the entry holds alpha 50, the next step's level.
    EXPECT_EQ(control.Animations()[0].alpha, 50);

    ASSERT_TRUE(PumpUntil([&] { return control.AnimationTimerId() == 0; }));
    // When the timer is gone the buffer shows the full blue look and the fade list is empty.
    EXPECT_EQ(BufferPixel(host, control, 5, 5), kBlue);
    EXPECT_TRUE(control.Animations().empty());
}

TEST(ControlFade, AHighStartAlphaEndsAtOnceOrAfterOneMoreStep)
{
    struct Case {
        std::int32_t start;
        bool finishedAtOnce;
    };
    for (const Case c : {Case{230, true}, Case{200, false}}) {
        SCOPED_TRACE(c.start);
        FadeHost host;
        PaintingControl control;
        control.marker = 0;
        ASSERT_GE(control.Create(host.hwnd, 10, 10, 40, 20), 1);
        // The third argument is the start alpha: 230 finishes on the first step, 200 needs one
        // step more.
        ASSERT_EQ(control.AnimateBounds(Look(control, kBlue), 0, c.start), 1);
        EXPECT_EQ(control.Animations()[0].finished == 1, c.finishedAtOnce);
        EXPECT_EQ(BufferPixel(host, control, 5, 5) == kBlue, c.finishedAtOnce);
        if (!c.finishedAtOnce) {
            // The extra step copies the final look and releases the fade's image DC.
            control.AnimationStep(1);  // the second step is the final copy
            EXPECT_EQ(control.Animations()[0].finished, 1);
            EXPECT_EQ(BufferPixel(host, control, 5, 5), kBlue);
            EXPECT_EQ(control.Animations()[0].imageDc, nullptr);
        }
        control.StopAnimations();
    }
}

TEST(ControlFade, TwoKeysShareOneTimerAndASameKeyFadeCompletesTheRunningOne)
{
    FadeHost host;
    PaintingControl control;
    control.marker = 0;
    ASSERT_GE(control.Create(host.hwnd, 10, 10, 40, 20), 1);
    // Key 1 fades the left 20 x 20 square and key 2 the square beside it.
    ASSERT_EQ(control.AnimateBounds(Look(control, kBlue), 0, std::nullopt, 1, 0, 0, 20, 20), 1);
    const UINT_PTR timer = control.AnimationTimerId();
    ASSERT_EQ(control.AnimateBounds(Look(control, 0xFF00FF00), 0, std::nullopt, 2, 20, 0, 20, 20), 1);
    // The second key reuses the running animation timer.
    EXPECT_EQ(control.AnimationTimerId(), timer);
    EXPECT_EQ(control.FindAnimation(1), 1);
    // FindAnimation answers a 1-based position in the list, or 0 when no fade has the key.
    EXPECT_EQ(control.FindAnimation(2), 2);
    EXPECT_EQ(control.FindAnimation(3), 0);
    control.StopAnimations(3);  // no such fade: nothing happens
    EXPECT_EQ(control.FindAnimation(1), 1);

    // a new fade of key 1 completes the running one first and takes its finished entry
    ASSERT_EQ(control.AnimateBounds(Look(control, 0xFF000000), 0, std::nullopt, 1, 0, 0, 20, 20), 1);
    // Completing the running key-1 fade and taking its entry keeps the list at two.
    EXPECT_EQ(control.Animations().size(), 2u);
    EXPECT_EQ(control.AnimationTimerId(), timer);

    ASSERT_TRUE(PumpUntil([&] { return control.AnimationTimerId() == 0; }));
    // The left square ends on the second key-1 look, black, and the right one on green.
    EXPECT_EQ(BufferPixel(host, control, 5, 5), 0xFF000000u);
    EXPECT_EQ(BufferPixel(host, control, 25, 5), 0xFF00FF00u);
}

TEST(ControlFade, DisablingMidFadeDropsItAndAHiddenControlEndsAtTheFirstStep)
{
    FadeHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 10, 10, 40, 20), 1);
    ASSERT_EQ(control.AnimateBounds(Look(control, kBlue), 0), 1);
    // The disabled flag is set while the fade still runs; the pump below waits for the timer to
    // stop.
    control.SetDisabledFlag(1);
    ASSERT_TRUE(PumpUntil([&] { return control.AnimationTimerId() == 0; }));
    // The fade is dropped rather than finished, and a disabled control starts no new one.
    EXPECT_TRUE(control.Animations().empty());
    EXPECT_EQ(control.AnimateBounds(Look(control, kBlue), 0), 0);  // a disabled control starts none

    PaintingControl hidden;
    ASSERT_GE(hidden.Create(host.hwnd, 100, 10, 40, 20), 1);
    hidden.SetVisibleFlag(0);
    // A hidden control paints no back buffer, which the next assertion checks.
    hidden.PaintNow();
    ASSERT_EQ(host.Control(hidden.GetId())->backBufferDc.Get(), nullptr);
    ASSERT_EQ(hidden.AnimateBounds(Look(hidden, kBlue), 0), 1);
    ASSERT_EQ(hidden.Animations().size(), 1u);
    // Without a buffer the fade is finished at its first step and holds no image DC.
    EXPECT_EQ(hidden.Animations()[0].finished, 1);
    EXPECT_EQ(hidden.Animations()[0].imageDc, nullptr);
    hidden.StopAnimations();
}

TEST(ControlFade, ARoundedFadeStaysInsideTheCornersAndLeavesNoClip)
{
    FadeHost host;
    PaintingControl control;
    control.colour = 0;
    control.marker = 0;
    ASSERT_GE(control.Create(host.hwnd, 10, 10, 40, 20), 1);
    // A corner radius of 12 and start alpha 230, so the fade finishes on its first step.
    ASSERT_EQ(control.AnimateBounds(Look(control, kBlue), 12, 230), 1);
    HDC buffer = host.Control(control.GetId())->backBufferDc.Get();
    // The corner pixel keeps colour 0, while the centre has the blue look.
    EXPECT_EQ(ReadMemoryDcPixel(buffer, 0, 0), 0u);      // cut corner
    EXPECT_EQ(ReadMemoryDcPixel(buffer, 20, 10), kBlue);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 0 when the DC has no clip region, so the corner clip was removed after
    // drawing.
    EXPECT_EQ(GetClipRgn(buffer, probe), 0);  // no clip region left
    DeleteObject(probe);
    control.StopAnimations();
}
