// The GIF box: frames split from a GIF made here, each shown for its own delay on the frame
// timer, format detection, rotation, and damaged bytes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ControlMessages.h"
#include "../control/ControlsFixture.h"
#include "GifMaker.h"
#include "gui/controls/GifBox.h"
#include "gui/controls/GifFrames.h"
#include "gui/draw/Graphics.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace controlmessages;
using fixture::PumpUntil;
using fixture::Host;
using gifmaker::Frame;
using gifmaker::MakeGif;

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

std::vector<std::uint8_t> ThreeFrames()
{
    return MakeGif({{kRed, 10}, {kGreen, 0}, {kBlue, 25}});
}

class GifBoxTest : public ::testing::Test {
protected:
    int Make(const std::vector<std::uint8_t>& bytes, std::int32_t mode = kGifNaturalTopLeft)
    {
        ControlPlacement p;
        p.x = 10;
        p.y = 10;
        p.width = 8;
        p.height = 8;
        return box.CreateFromBytes(host.hwnd, p, bytes, mode);
    }
    // The colour (0xRRGGBB) of the box's top-left pixel as it paints now.
    std::uint32_t Shown()
    {
        const std::vector<std::uint8_t> png = box.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
        const testimages::Decoded image(png);
        if (!image.Ok()) return 0xDEADBEEF;
        return image.At(1, 1) & 0xFFFFFF;
    }

    struct Step {
        std::int32_t frame;
        UINT interval;
        std::uint32_t colour;
    };
    // Ticks the running frame timer once per step: the frame shown after it, the next timer's
    // interval (one timer running) and the colour painted.
    void TickThrough(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            Tick(box, box.FrameTimerId());
            EXPECT_EQ(box.CurrentFrame(), s.frame);
            EXPECT_EQ(box.FrameTimerInterval(), s.interval) << s.frame;
            EXPECT_EQ(box.RunningTimers().size(), 1u) << s.frame;
            EXPECT_EQ(Shown(), s.colour) << s.frame;
        }
    }

    Host host;
    GifBox box;
};

} // namespace

TEST(GifFramesTest, FormatComesFromTheFirstByte)
{
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* format;
    } cases[] = {
        {{0xFF, 0xD8}, "JPG"}, {{0x89, 'P'}, "PNG"}, {{'G', 'I', 'F'}, "GIF"}, {{0x00, 0x00, 0x01}, "ICO"},
        {{'B', 'M'}, "BMP"},   {{0x25, 'P'}, "25"},  {{0x0A}, "0A"},           {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectImageFormat(c.bytes), c.format) << c.format;
}

TEST(GifFramesTest, SplitsEveryFrameWithItsDelayAndTheDefaultForZeroOrMissing)
{
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::int32_t> delays;
    ASSERT_EQ(DecodeGifFrames(ThreeFrames(), frames, delays), 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 7, 25}));
    const std::uint32_t colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DetectImageFormat(frames[static_cast<std::size_t>(i)]), "PNG");
        const testimages::Decoded frame(frames[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(frame.Ok());
        EXPECT_EQ(frame.At(2, 2) & 0xFFFFFF, colours[i]) << i;
    }

    // frames without a delay, and fewer delays than frames, take the default for the rest
    for (const auto& gif : {MakeGif({{kRed, std::nullopt}, {kGreen, std::nullopt}}),
                            MakeGif({{kRed, 30}, {kGreen, std::nullopt}, {kBlue, std::nullopt}})}) {
        delays = {99};
        const std::int32_t count = DecodeGifFrames(gif, frames, delays);
        ASSERT_GE(count, 2);
        ASSERT_EQ(delays.size(), static_cast<std::size_t>(count));
        for (std::size_t i = 1; i < delays.size(); ++i) EXPECT_EQ(delays[i], kDefaultGifFrameDelay) << i;
    }
}

TEST(GifFramesTest, NonGifBytesGiveNoFramesAndLeaveTheListsAlone)
{
    std::vector<std::vector<std::uint8_t>> frames = {{1}};
    std::vector<std::int32_t> delays = {5};
    EXPECT_EQ(DecodeGifFrames(testimages::SolidPng(4, 4, 0xFFFF0000), frames, delays), 0);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(delays, std::vector<std::int32_t>{5});
}

TEST(GifFramesTest, FrameCountOfALongAnimationIsNotCutToAByte)
{
    std::vector<Frame> many(300, Frame{kRed, 2});
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::int32_t> delays;
    EXPECT_EQ(DecodeGifFrames(MakeGif(many, 1, 1), frames, delays), 300);
    EXPECT_EQ(frames.size(), 300u);
    EXPECT_EQ(delays.size(), 300u);
}

TEST_F(GifBoxTest, EachFrameStaysForItsOwnDelayAndTheAnimationLoops)
{
    ASSERT_GT(Make(ThreeFrames()), 0);
    EXPECT_EQ(box.FrameCount(), 3);
    EXPECT_EQ(box.IsStopped(), 1);
    EXPECT_EQ(box.FrameTimerId(), 0u);  // the box does not play by itself
    EXPECT_EQ(Shown(), kRed);

    ASSERT_NE(box.Play(), 0u);
    EXPECT_EQ(box.IsStopped(), 0);
    EXPECT_EQ(box.FrameTimerInterval(), 10u);  // the first tick comes at once
    TickThrough({{2, 70, kGreen}, {3, 250, kBlue}, {1, 100, kRed}, {2, 70, kGreen}});
    box.Stop();
    EXPECT_EQ(box.IsStopped(), 1);
    EXPECT_TRUE(box.RunningTimers().empty());
    Tick(box, 12345);  // a stray tick changes nothing
    EXPECT_EQ(box.CurrentFrame(), 2);
}

TEST_F(GifBoxTest, PlaysOnRealTimersNoFasterThanTheFrameDelays)
{
    ASSERT_GT(Make(ThreeFrames()), 0);
    box.Play();
    ASSERT_TRUE(PumpUntil([&] { return box.CurrentFrame() == 2; }));
    const DWORD second = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return box.CurrentFrame() == 3; }));
    const DWORD third = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return box.CurrentFrame() == 1; }));
    const DWORD first = GetTickCount();
    // timers never come early (a little slack for the clock's granularity)
    EXPECT_GE(third - second, 60u);
    EXPECT_GE(first - third, 235u);
    box.Stop();
}

TEST_F(GifBoxTest, PlayRestartsFromFrameOneWithOneTimerUnlessAskedToKeepTheFrame)
{
    ASSERT_GT(Make(ThreeFrames()), 0);
    const UINT_PTR firstTimer = box.Play();
    Tick(box, firstTimer);
    Tick(box, box.FrameTimerId());
    EXPECT_EQ(box.CurrentFrame(), 3);

    // a second play replaces the running timer instead of leaking it
    const UINT_PTR secondTimer = box.Play(1);
    EXPECT_EQ(box.CurrentFrame(), 3);
    EXPECT_EQ(box.RunningTimers(), std::vector<UINT_PTR>{secondTimer});
    box.Play();
    EXPECT_EQ(box.CurrentFrame(), 1);
    EXPECT_EQ(box.RunningTimers().size(), 1u);
    Tick(box, secondTimer);  // the replaced timer's late tick is ignored
    EXPECT_EQ(box.CurrentFrame(), 1);
}

TEST_F(GifBoxTest, RotationIsCutToWholeDegreesAndRestartsTheAnimation)
{
    ASSERT_GT(Make(ThreeFrames(), kGifCentred), 0);
    box.Play();
    Tick(box, box.FrameTimerId());
    ASSERT_EQ(box.CurrentFrame(), 2);
    EXPECT_FLOAT_EQ(box.Rotation(45.9f), 45.0f);
    EXPECT_FLOAT_EQ(box.Rotation(), 45.0f);
    EXPECT_EQ(box.CurrentFrame(), 1);
    EXPECT_EQ(box.IsStopped(), 0);
    EXPECT_EQ(box.FrameTimerInterval(), 10u);
    EXPECT_EQ(box.RunningTimers().size(), 1u);
    EXPECT_FLOAT_EQ(box.Rotation(-30.5f), -30.0f);

    // new bytes rewind to frame 1; bytes without frames do not restart a rotation
    GifBox empty;
    ControlPlacement p;
    ASSERT_GT(empty.CreateFromBytes(host.hwnd, p, testimages::SolidPng(4, 4, 0xFF00FF00)), 0);
    empty.Rotation(90);
    EXPECT_EQ(empty.IsStopped(), 1);
    EXPECT_TRUE(empty.RunningTimers().empty());
}

TEST_F(GifBoxTest, DamagedOrTruncatedBytesGiveAnEmptyBox)
{
    const std::vector<std::uint8_t> good = ThreeFrames();
    std::vector<std::vector<std::uint8_t>> damaged;
    for (std::size_t cut : {std::size_t{1}, std::size_t{6}, std::size_t{13}, std::size_t{40}, good.size() / 2})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    std::vector<std::uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a'};
    for (int i = 0; i < 64; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    damaged.push_back(garbage);
    std::vector<std::uint8_t> hugeSize = good;
    hugeSize[6] = hugeSize[7] = hugeSize[8] = hugeSize[9] = 0xFF;  // 65535 x 65535 screen
    damaged.push_back(hugeSize);

    ASSERT_GT(Make(good), 0);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::int32_t count = box.SetImageBytes(damaged[i]);
        // whatever a decoder makes of it, the box holds exactly the frames it counts
        EXPECT_EQ(box.Frames().size(), static_cast<std::size_t>(count)) << i;
        EXPECT_EQ(box.FrameDelays().size() >= static_cast<std::size_t>(count), true) << i;
        if (i < 2) {
            EXPECT_EQ(count, 0) << i;
        }
        box.Play();
        Tick(box, box.FrameTimerId());
        box.Paint(kPaintAndPresent);
        box.Stop();
    }
    EXPECT_EQ(box.SetImageBytes({}), 0);
    EXPECT_EQ(Shown(), 0u);  // only the (empty) background
}

TEST_F(GifBoxTest, NeedsARegisteredOwner)
{
    fixture::PlainWindow plain;
    GifBox other;
    EXPECT_EQ(other.CreateFromBytes(plain.hwnd, {}, ThreeFrames()), 0);
    EXPECT_EQ(other.FrameCount(), 0);
    EXPECT_EQ(other.Play(), 0u);

    const int id = Make(ThreeFrames());
    ASSERT_GT(id, 0);
    EXPECT_EQ(box.Create(host.hwnd), id);
}

TEST_F(GifBoxTest, TheFrameTimerStartedAloneLoopsUntilKilledOrTheBoxGoes)
{
    ASSERT_GT(Make(ThreeFrames()), 0);
    const UINT_PTR first = box.StartFrameTimer(40);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(box.FrameTimerId(), first);
    EXPECT_EQ(box.FrameTimerInterval(), 40u);
    EXPECT_EQ(box.IsStopped(), 1);
    // a box that does not play goes on all the same: each tick shows the next frame and starts
    // the next timer with that frame's delay, round and round
    ASSERT_TRUE(PumpUntil([&] { return box.CurrentFrame() == 2; }));
    EXPECT_EQ(Shown(), kGreen);
    EXPECT_EQ(box.FrameTimerInterval(), 70u);
    EXPECT_EQ(box.RunningTimers().size(), 1u);
    TickThrough({{3, 250, kBlue}, {1, 100, kRed}, {2, 70, kGreen}, {3, 250, kBlue}});
    EXPECT_EQ(box.IsStopped(), 1);

    // one frame timer per box: a new start replaces the running one; a kill ends it
    box.StartFrameTimer(5000);
    const UINT_PTR second = box.StartFrameTimer(6000);
    EXPECT_EQ(box.RunningTimers(), std::vector<UINT_PTR>{second});
    EXPECT_TRUE(box.KillFrameTimer());
    EXPECT_TRUE(box.RunningTimers().empty());
    EXPECT_EQ(box.FrameTimerId(), 0u);
    EXPECT_FALSE(box.KillFrameTimer());

    // the box's end ends its loop
    UINT_PTR left = 0;
    {
        GifBox gone;
        ASSERT_GT(gone.CreateFromBytes(host.hwnd, {}, ThreeFrames()), 0);
        Tick(gone, gone.StartFrameTimer(5000));
        left = gone.FrameTimerId();
        ASSERT_NE(left, 0u);
    }
    EXPECT_FALSE(KillTimer(nullptr, left)) << "the frame timer outlived its box";

    // a box on no registered window gets no timer
    fixture::PlainWindow plain;
    GifBox other;
    other.CreateFromBytes(plain.hwnd, {}, ThreeFrames());
    EXPECT_EQ(other.StartFrameTimer(10), 0u);
}

namespace {

// What the draw hook does to the box while a tick repaints it: its own stop or kill, or an end
// of the frame timer past it, by the control's timer stop or the system's KillTimer with the id.
enum class DuringTheTick { Stop, KillFrameTimer, StopControlTimer, KillTimer };
GifBox* g_boxInTick = nullptr;
DuringTheTick g_duringTheTick = DuringTheTick::Stop;

std::int32_t __stdcall ActOnTheBox(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    if (!g_boxInTick) return 0;
    switch (g_duringTheTick) {
    case DuringTheTick::Stop: g_boxInTick->Stop(); break;
    case DuringTheTick::KillFrameTimer: g_boxInTick->KillFrameTimer(); break;
    case DuringTheTick::StopControlTimer: g_boxInTick->StopControlTimer(g_boxInTick->FrameTimerId()); break;
    case DuringTheTick::KillTimer: KillTimer(nullptr, g_boxInTick->FrameTimerId()); break;
    }
    return 0;
}

bool g_sentinelCame = false;
void CALLBACK SentinelCame(HWND, UINT, UINT_PTR, DWORD) { g_sentinelCame = true; }

} // namespace

// A box stopped, or its frame timer killed by any road, while a tick repaints it (here by its
// draw hook) keeps no timer: the loop ends there, whether the box played or the timer was started
// alone.
TEST_F(GifBoxTest, AStopOrAKillDuringTheTicksRepaintEndsTheLoop)
{
    const struct {
        const char* name;
        bool play;
        DuringTheTick call;
        std::int32_t stoppedAfter;
    } cases[] = {
        {"playing, stop", true, DuringTheTick::Stop, 1},
        {"playing, kill", true, DuringTheTick::KillFrameTimer, 0},  // playing goes on with the next start
        {"alone, stop", false, DuringTheTick::Stop, 1},
        {"alone, kill", false, DuringTheTick::KillFrameTimer, 1},
        {"playing, control's timer stop", true, DuringTheTick::StopControlTimer, 0},
        {"alone, control's timer stop", false, DuringTheTick::StopControlTimer, 1},
        {"playing, system's KillTimer", true, DuringTheTick::KillTimer, 0},
        {"alone, system's KillTimer", false, DuringTheTick::KillTimer, 1},
    };
    for (const auto& c : cases) {
        GifBox tested;
        ASSERT_GT(tested.CreateFromBytes(host.hwnd, {}, ThreeFrames()), 0) << c.name;
        const UINT_PTR timer = c.play ? tested.Play() : tested.StartFrameTimer(40);
        ASSERT_NE(timer, 0u) << c.name;
        tested.SetDrawHook(&ActOnTheBox, false, false);
        g_duringTheTick = c.call;
        g_boxInTick = &tested;
        Tick(tested, timer);
        g_boxInTick = nullptr;
        EXPECT_EQ(tested.CurrentFrame(), 2) << c.name;
        EXPECT_EQ(tested.IsStopped(), c.stoppedAfter) << c.name;
        EXPECT_EQ(tested.FrameTimerId(), 0u) << c.name;
        EXPECT_TRUE(tested.RunningTimers().empty()) << c.name;
        EXPECT_FALSE(KillTimer(nullptr, timer)) << c.name << ": the tick's own timer still runs";

        // no frame comes later: messages run until a timer far longer than any frame delay
        // (250 ms) has come, and the box still shows the frame of that tick
        g_sentinelCame = false;
        const UINT_PTR sentinel = SetTimer(nullptr, 0, 400, &SentinelCame);
        ASSERT_NE(sentinel, 0u);
        ASSERT_TRUE(PumpUntil([] { return g_sentinelCame; })) << c.name;
        KillTimer(nullptr, sentinel);
        EXPECT_EQ(tested.CurrentFrame(), 2) << c.name;
        EXPECT_EQ(tested.FrameTimerId(), 0u) << c.name;
        tested.SetDrawHook(nullptr, false, false);
    }
}

namespace {

// A box whose next repaint throws, as a derived class's Paint may.
class GifBoxThrowingOnce : public GifBox {
public:
    void ThrowOnNextPaint() { throwNext_ = true; }
    void Paint(std::int32_t code, std::int32_t value2, std::int32_t value3) override
    {
        if (std::exchange(throwNext_, false)) throw std::runtime_error("paint");
        GifBox::Paint(code, value2, value3);
    }

private:
    bool throwNext_ = false;
};

// A draw hook registry whose every look-up throws; counts the look-ups.
struct ThrowingRegistry : DrawHookRegistry {
    mutable int lookUps = 0;
    [[noreturn]] void Throw() const
    {
        ++lookUps;
        throw std::runtime_error("registry");
    }
    int WindowIndex(HWND) const override { Throw(); }
    int WindowCount() const override { Throw(); }
    int ControlCount(int) const override { Throw(); }
    const void* Hook(int, int) const override { Throw(); }
    int HookMode(int, int) const override { Throw(); }
    const DrawContext* Context(int, int) const override { Throw(); }
    int StateCode(int, int) const override { Throw(); }
    int FillBrushMode(int) const override { Throw(); }
};

} // namespace

// A tick whose repaint throws (the timer thunk swallows the exception) shows its frame and leaves
// the timer armed: the timer's next tick shows the next frame and the loop goes on.
TEST_F(GifBoxTest, ATickWhoseRepaintThrowsLeavesTheLoopGoing)
{
    const struct {
        const char* name;
        bool derivedPaintThrows;  // else the draw hook registry throws
    } cases[] = {{"derived Paint", true}, {"draw hook registry", false}};
    for (const auto& c : cases) {
        GifBoxThrowingOnce tested;
        ASSERT_GT(tested.CreateFromBytes(host.hwnd, {}, ThreeFrames()), 0) << c.name;
        const UINT_PTR timer = tested.Play();
        ASSERT_NE(timer, 0u) << c.name;
        const auto tick = reinterpret_cast<TIMERPROC>(tested.GetTimerProcThunk());
        ASSERT_NE(tick, nullptr) << c.name;

        // the tick as the system makes it, through the timer's thunk
        ThrowingRegistry registry;
        const DrawHookRegistry* previous = nullptr;
        if (c.derivedPaintThrows)
            tested.ThrowOnNextPaint();
        else
            previous = SetDrawHookRegistry(&registry);
        tick(nullptr, WM_TIMER, timer, GetTickCount());
        if (!c.derivedPaintThrows) {
            SetDrawHookRegistry(previous);
            EXPECT_GT(registry.lookUps, 0) << c.name << ": the repaint never reached the registry";
        }
        EXPECT_EQ(tested.CurrentFrame(), 2) << c.name;
        EXPECT_EQ(tested.FrameTimerId(), timer) << c.name;
        EXPECT_EQ(tested.RunningTimers(), std::vector<UINT_PTR>{timer}) << c.name;

        // the timer's own ticks show the next frames again, each starting the next timer
        EXPECT_TRUE(PumpUntil([&] { return tested.CurrentFrame() == 3; })) << c.name;
        EXPECT_EQ(tested.FrameTimerInterval(), 250u) << c.name;
        EXPECT_EQ(tested.RunningTimers().size(), 1u) << c.name;
        tick(nullptr, WM_TIMER, tested.FrameTimerId(), GetTickCount());
        EXPECT_EQ(tested.CurrentFrame(), 1) << c.name;
        EXPECT_EQ(tested.FrameTimerInterval(), 100u) << c.name;
        tested.Stop();
    }
}
