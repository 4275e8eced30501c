// Picture box: the placement of each draw mode, tiles, the overlay, rotation, the mouse-move
// handler and the slide show (interval, frame order, cross-fade, pause and resume).
#include <gtest/gtest.h>

#include "../control/ControlsFixture.h"
#include "PaintCapture.h"
#include "gui/control/WindowComposer.h"
#include "gui/controls/PictureBox.h"

using namespace ks;
using namespace controlsfixture;
using fixture::Host;

namespace {

// Full-alpha colours in 0xAARRGGBB order, as Red, Green and Blue read them.
constexpr ARGB kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF, kOpaqueGreen = 0xFF00FF00;

// Accepts a nearly opaque pixel (alpha over 240) whose channels are each within 15 of the expected
// ones. Slight blending therefore does not fail an exact comparison.
bool IsColour(ARGB c, ARGB expected)
{
    return Alpha(c) > 240 && std::abs(Red(c) - Red(expected)) < 16 && std::abs(Green(c) - Green(expected)) < 16 &&
           std::abs(Blue(c) - Blue(expected)) < 16;
}

// Options for a w x h box at 10,10. An empty picture means no image, and the mode defaults to
// kImageAtOrigin.
PictureBoxOptions Box(int w, int h, Bytes picture = {}, std::int32_t mode = kImageAtOrigin)
{
    PictureBoxOptions o;
    o.x = 10;
    o.y = 10;
    o.width = w;
    o.height = h;
    o.picture = std::move(picture);
    o.drawMode = mode;
    return o;
}

// Keeps the latest mouse-move arguments in a function-local static, since the handler is a plain
// __stdcall function with no object to write to.
struct MouseMoves {
    static std::vector<std::int32_t>& Values()
    {
        static std::vector<std::int32_t> values;
        return values;
    }
    static std::int32_t __stdcall OnMove(std::int32_t window, std::int32_t id, std::int32_t x, std::int32_t y)
    {
        // Overwrites rather than appends, so Values holds only the most recent call.
        Values() = {window, id, x, y};
        return 0;
    }
};

class PictureBoxTest : public ::testing::Test {
protected:
    // Every test stops at once if GDI+ cannot be started.
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    // A box with a running slide show of frames in the given colours, painted once.
    void StartShow(PictureBox& box, std::initializer_list<ARGB> colours, int w = 40, int h = 30)
    {
        // The box itself has no picture, so its static look is empty and each frame fades in over
        // transparency.
        ASSERT_GE(box.Create(host.hwnd, Box(w, h)), 1);
        for (ARGB c : colours) box.AddFrame(testimages::SolidPng(w, h, c));
        box.StartSlideShow();
        box.RequestRepaint();
    }
    // Calls the timer handler directly with the given id, so tests step the show without waiting
    // for real timers.
    static void Tick(PictureBox& box, UINT_PTR id) { box.OnTimer(nullptr, WM_TIMER, id, 0); }
    Host host;
};

} // namespace

TEST(PicturePlacement, EachModePlacesThePictureInTheBox)
{
    struct Case {
        std::int32_t mode;
        ImagePlacement expected;
    };
    // The box is at 10,20, sized 100 x 50, and the picture is 30 x 16. Top right gives x =
    // 10+100-30 = 80. Centred gives 10+(100-30)/2 = 45 and 20+(50-16)/2 = 37. Stretched takes the
    // whole box. Tiled and the unknown mode 9 report nothing placed, with zeros.
    const Case cases[] = {
        {kImageAtOrigin, {true, 10, 20, 30, 16}},   {kImageTopRight, {true, 80, 20, 30, 16}},
        {kImageCentred, {true, 45, 37, 30, 16}},    {kImageStretched, {true, 10, 20, 100, 50}},
        {kImageTiled, {false, 0, 0, 0, 0}},         {9, {false, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ImagePlacement at = PlaceImage(c.mode, 10, 20, 100, 50, 30, 16);
        EXPECT_EQ(at.placed, c.expected.placed);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
        EXPECT_FLOAT_EQ(at.width, c.expected.width);
        EXPECT_FLOAT_EQ(at.height, c.expected.height);
    }
    // a larger picture starts left of and above the box when centred; half pixels are kept
    const ImagePlacement big = PlaceImage(kImageCentred, 0, 0, 10, 10, 15, 13);
    // Centring a 15 x 13 picture in a 10 x 10 box gives (10-15)/2 = -2.5 and (10-13)/2 = -1.5.
    EXPECT_FLOAT_EQ(big.x, -2.5f);
    EXPECT_FLOAT_EQ(big.y, -1.5f);
}

TEST_F(PictureBoxTest, EachDrawModePutsThePictureWhereItBelongs)
{
    struct Case {
        std::int32_t mode;
        POINT inside[2];
        POINT outside[2];
    };
    // a 20 x 10 red picture in a 60 x 40 box
    const Case cases[] = {
        {kImageAtOrigin, {{0, 0}, {19, 9}}, {{20, 5}, {5, 10}}},
        {kImageTopRight, {{40, 0}, {59, 9}}, {{39, 5}, {50, 10}}},
        {kImageCentred, {{20, 15}, {39, 24}}, {{19, 20}, {30, 25}}},
        {kImageStretched, {{1, 1}, {50, 30}}, {{0, 0}, {0, 0}}},  // the edges are blended soft
        {7, {{0, 0}, {0, 0}}, {{0, 0}, {30, 20}}},
    };
    // Inside points are the picture's corner pixels, and outside points lie just past its right
    // and bottom edges. For centred, (60-20)/2 = 20 and (40-10)/2 = 15, so the red covers 20..39
    // by 15..24. For mode 7 nothing is checked inside, and both outside points must be
    // transparent.
    for (const Case& c : cases) {
        PictureBox box;
        ASSERT_GE(box.Create(host.hwnd, Box(60, 40, testimages::SolidPng(20, 10, kOpaqueRed), c.mode)), 1);
        ASSERT_NE(box.Prepared().dc, nullptr);
        // The prepared picture keeps its own width of 20 whatever the draw mode is.
        EXPECT_EQ(box.Prepared().width, 20);
        const auto image = Snapshot(box);
        if (c.mode != 7) {
            for (const POINT& p : c.inside)
                EXPECT_TRUE(IsColour(image->At(p.x, p.y), kOpaqueRed)) << c.mode << ": " << p.x << "," << p.y << " " << std::hex << image->At(p.x, p.y);
        }
        if (c.mode == kImageStretched) {
            EXPECT_GT(Alpha(image->At(59, 39)), 0);  // it reaches the far corner
        }
        // Stretched covers the whole box, so it has no outside points to check.
        if (c.mode != kImageStretched) {
            for (const POINT& p : c.outside) EXPECT_EQ(Alpha(image->At(p.x, p.y)), 0) << p.x << "," << p.y;
        }
    }
}

TEST_F(PictureBoxTest, TilesStartAtTheTopLeftCornerAndTheLastOnesAreCut)
{
    // a 30 x 20 picture with a blue marker pixel at its top-left corner in a 100 x 50 box:
    // four columns and three rows of copies
    const Bytes tile = testimages::MakePng(30, 20, [](int x, int y) { return x == 0 && y == 0 ? kOpaqueBlue : kOpaqueRed; });
    PictureBox box;
    ASSERT_GE(box.Create(host.hwnd, Box(100, 50, tile, kImageTiled)), 1);
    const auto image = Snapshot(box);
    // Each copy adds one marker, and each marker must sit on a multiple of 30 across and 20 down.
    // Columns at 0, 30, 60 and 90 and rows at 0, 20 and 40 give 12, including the cut last column
    // and row.
    int markers = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            if (IsColour(image->At(x, y), kOpaqueBlue)) {
                ++markers;
                EXPECT_EQ(x % 30, 0);
                EXPECT_EQ(y % 20, 0);
            }
    EXPECT_EQ(markers, 12);
    // The bottom-right pixel belongs to a cut copy and is still red.
    EXPECT_TRUE(IsColour(image->At(99, 49), kOpaqueRed));
}

TEST_F(PictureBoxTest, AnOpaqueOverlayWithoutPictureIsASolidRectangle)
{
    struct Case {
        std::int32_t colour, alpha;
        bool drawn;
    };
    // Black at full alpha fills every pixel of the box. A colour of -1 or an alpha of 0 draws
    // nothing, leaving the pixels at 0.
    for (const Case& c : {Case{0, 255, true}, Case{-1, 255, false}, Case{0x00FF00, 0, false}}) {
        PictureBoxOptions o = Box(30, 20);
        o.overlayColor = c.colour;
        o.overlayAlpha = c.alpha;
        PictureBox box;
        ASSERT_GE(box.Create(host.hwnd, o), 1);
        // With no picture, nothing is prepared even when the overlay is drawn.
        EXPECT_EQ(box.Prepared().dc, nullptr);
        const auto image = Snapshot(box);
        for (POINT p : {POINT{0, 0}, POINT{29, 19}, POINT{15, 10}})
            EXPECT_EQ(image->At(p.x, p.y), c.drawn ? 0xFF000000u : 0u);
    }
}

TEST_F(PictureBoxTest, RotationPreparesATurnedPictureThatANewImageForgets)
{
    PictureBox box;
    ASSERT_GE(box.Create(host.hwnd, Box(40, 40, testimages::SolidPng(20, 20, kOpaqueRed))), 1);
    // The unrotated 20 x 20 red square is opaque at its corner.
    EXPECT_EQ(ReadMemoryDcPixel(box.Prepared().dc, 0, 0) >> 24, 0xFFu);
    // Rotation with a value returns the new angle and turns the prepared picture at once.
    EXPECT_FLOAT_EQ(box.Rotation(45), 45);
    // the turned square keeps its size: its corners are cut away
    EXPECT_EQ(ReadMemoryDcPixel(box.Prepared().dc, 0, 0) >> 24, 0u);
    EXPECT_EQ(ReadMemoryDcPixel(box.Prepared().dc, 10, 10) >> 24, 0xFFu);
    // A new image drops the turned preparation, so its corner is opaque again. Rotation still
    // reads 45, and the draw mode becomes the one given.
    box.SetImage(testimages::SolidPng(20, 20, kOpaqueGreen), kImageStretched);
    EXPECT_FLOAT_EQ(box.Rotation(), 45);
    EXPECT_EQ(ReadMemoryDcPixel(box.Prepared().dc, 0, 0) >> 24, 0xFFu);
    EXPECT_EQ(box.DrawMode(), kImageStretched);
    EXPECT_TRUE(IsColour(Snapshot(box)->At(30, 30), kOpaqueGreen));  // stretched over the box
    // An empty image clears the preparation, and the box draws nothing.
    box.SetImage(Bytes{});
    EXPECT_EQ(box.Prepared().dc, nullptr);
    EXPECT_EQ(Alpha(Snapshot(box)->At(5, 5)), 0);
}

TEST_F(PictureBoxTest, CreationRefusalDefaultsAndTheMouseMoveHandler)
{
    fixture::PlainWindow window;
    PictureBox refused;
    // A box on a window that is not a control host is refused with id 0 and prepares nothing, even
    // though it was given a picture.
    EXPECT_EQ(refused.Create(window.hwnd, Box(10, 10, testimages::SolidPng(4, 4, kOpaqueRed))), 0);
    EXPECT_EQ(refused.Prepared().dc, nullptr);

    PictureBox box;
    const int id = box.Create(host.hwnd);
    ASSERT_GE(id, 1);
    // Creating again returns the same id.
    EXPECT_EQ(box.Create(host.hwnd), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 8);
    // Create without options gives a 200 x 160 box with back colour -1.
    EXPECT_EQ(box.ControlWidth(), 200);
    EXPECT_EQ(box.ControlHeight(), 160);
    EXPECT_EQ(box.BackColor(), -1);

    box.SetOnMouseMove(&MouseMoves::OnMove);
    // lParam 0xFFF0FFF0 has 0xFFF0 in both words. The handler is expected to get the host window
    // handle as 32 bits, the id, x as the unsigned 0xFFF0 and y as the signed -16.
    SendToControlProc(id, host.hwnd, WM_MOUSEMOVE, 0, static_cast<std::int32_t>(0xFFF0FFF0u));
    EXPECT_EQ(MouseMoves::Values(), (std::vector<std::int32_t>{static_cast<std::int32_t>(
                                                                   reinterpret_cast<std::intptr_t>(host.hwnd)),
                                                               id, 0xFFF0, -16}));
}

TEST_F(PictureBoxTest, TheSlideShowIntervalHasItsDefaultAndItsMinimum)
{
    PictureBox box;
    ASSERT_GE(box.Create(host.hwnd, Box(20, 20)), 1);
    struct Case {
        std::optional<std::int32_t> given;
        std::int32_t stored;
    };
    // An interval of 500 is raised to 1000, no interval gives 3000, and 1000 and 1500 are kept.
    for (const Case& c : {Case{500, 1000}, Case{std::nullopt, 3000}, Case{1000, 1000}, Case{1500, 1500}}) {
        // The second argument, 1, is what StretchFrames reads back.
        box.StartSlideShow(c.given, 1);
        EXPECT_EQ(box.FrameInterval(), c.stored);
        EXPECT_EQ(box.StretchFrames(), 1);
        EXPECT_EQ(box.IsSlideShowOn(), 1);
        // a show with no frames keeps its timers running
        EXPECT_NE(box.FrameTimerId(), 0u);
        EXPECT_NE(box.FadeTimerId(), 0u);
        EXPECT_EQ(box.RunningTimers().size(), 2u);
    }
    Tick(box, box.FadeTimerId());  // nothing to draw, nothing breaks
    // Stopping ends the show and leaves no timer running.
    box.StopSlideShow();
    EXPECT_EQ(box.IsSlideShowOn(), 0);
    EXPECT_TRUE(box.RunningTimers().empty());
}

TEST_F(PictureBoxTest, FramesCycleAndTheFrameIndexTakesOnlyExistingFrames)
{
    PictureBox box;
    StartShow(box, {kOpaqueRed, kOpaqueGreen, kOpaqueBlue});
    // Frame indices count from 1, and the show starts on the first frame.
    EXPECT_EQ(box.FrameIndex(), 1);
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        Tick(box, box.FrameTimerId());
        seen.push_back(box.FrameIndex());
    }
    // After the third frame the index wraps back to 1.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 1, 2}));

    struct Case {
        std::int32_t given, after;
    };
    // Only 1 to 3 are accepted. 0, 4 and -1 leave the index at 2 and return it, while 3 and 1 are
    // set and returned.
    for (const Case& c : {Case{0, 2}, Case{4, 2}, Case{-1, 2}, Case{3, 3}, Case{1, 1}}) {
        EXPECT_EQ(box.FrameIndex(c.given), c.after);
    }
    box.FrameIndex(2);
    Tick(box, box.FrameTimerId());
    EXPECT_EQ(box.FrameIndex(), 3);  // the next tick goes on from the index set
}

TEST_F(PictureBoxTest, ACrossFadeRunsTwelveStepsUpToTheFullFrame)
{
    PictureBox box;
    StartShow(box, {kOpaqueRed, kOpaqueGreen});
    Tick(box, box.FrameTimerId());  // to frame 2, green
    // The frame tick started a fade timer; its id is kept for the twelve steps below.
    const UINT_PTR fade = box.FadeTimerId();
    ASSERT_NE(fade, 0u);
    std::vector<std::int32_t> alphas;
    std::vector<std::uint32_t> pixelAlphas;
    for (int step = 1; step <= 12; ++step) {
        Tick(box, fade);
        alphas.push_back(box.FadeAlpha());
        // Pixel 20,15 lies inside the 40 x 30 frame, so its back-buffer alpha follows the fade.
        pixelAlphas.push_back(ReadMemoryDcPixel(box.GetBackBufferDc(false), 20, 15) >> 24);
    }
    // Alpha grows by 21 per step up to 21 x 11 = 231, and the twelfth step ends at 255 rather than
    // 252.
    EXPECT_EQ(alphas, (std::vector<std::int32_t>{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 255}));
    EXPECT_EQ(box.FadeStep(), 12);
    // the frame fades in over the empty static look and ends whole
    EXPECT_NEAR(static_cast<int>(pixelAlphas.front()), 21, 3);
    EXPECT_EQ(pixelAlphas.back(), 0xFFu);
    EXPECT_EQ(ReadMemoryDcPixel(box.GetBackBufferDc(false), 20, 15), 0xFF00FF00u);
    // the thirteenth tick ends the fade
    Tick(box, fade);
    EXPECT_EQ(box.FadeTimerId(), 0u);
    EXPECT_EQ(box.FadeStep(), 0);
    EXPECT_EQ(box.FadeAlpha(), 0);
    EXPECT_EQ(box.RunningTimers().size(), 1u);  // the frame timer goes on
}

TEST_F(PictureBoxTest, HidingPausesWithTheStaticLookAndShowingResumesWithANewFade)
{
    PictureBox box;
    StartShow(box, {kOpaqueRed, kOpaqueGreen});
    // Twelve fade ticks bring frame 1 in whole before the box is hidden.
    for (int i = 0; i < 12; ++i) Tick(box, box.FadeTimerId());  // frame 1 faded in
    ASSERT_EQ(ReadMemoryDcPixel(box.GetBackBufferDc(false), 5, 5), 0xFFFF0000u);

    // Hiding keeps the show on but kills both timers and drops the transition snapshot.
    box.ControlVisible(0);
    EXPECT_EQ(box.IsSlideShowOn(), 1);
    EXPECT_EQ(box.FrameTimerId(), 0u);  // killed ids are forgotten
    EXPECT_EQ(box.FadeTimerId(), 0u);
    EXPECT_TRUE(box.RunningTimers().empty());
    EXPECT_EQ(box.TransitionSnapshot(), nullptr);

    // Showing restarts both timers on the same frame, and its fade starts again from step one.
    box.ControlVisible(1);
    EXPECT_EQ(box.RunningTimers().size(), 2u);
    EXPECT_NE(box.FrameTimerId(), 0u);
    EXPECT_NE(box.FadeTimerId(), 0u);
    EXPECT_EQ(box.FrameIndex(), 1);
    // a new cross-fade into the current frame
    Tick(box, box.FadeTimerId());
    EXPECT_EQ(box.FadeAlpha(), 21);
    EXPECT_EQ(box.FadeStep(), 1);

    // stopping puts the static look (nothing: no picture, no overlay) back
    box.StopSlideShow();
    EXPECT_EQ(box.IsSlideShowOn(), 0);
    EXPECT_EQ(ReadMemoryDcPixel(box.GetBackBufferDc(false), 5, 5) >> 24, 0u);
    // ClearFrames empties the list, and the index drops to 0 with no frame to point at.
    box.ClearFrames();
    EXPECT_EQ(box.FrameCount(), 0);
    EXPECT_EQ(box.FrameIndex(), 0);
}

TEST_F(PictureBoxTest, TheFrameTimerRunsOnTheSystemsTimer)
{
    PictureBox box;
    StartShow(box, {kOpaqueRed, kOpaqueGreen});
    // PumpUntil runs the message loop, so the box's own frame timer, not Tick, moves the show to
    // frame 2.
    ASSERT_TRUE(fixture::PumpUntil([&] { return box.FrameIndex() == 2; }));
    // the fade that follows reaches its end on its own 100 ms timer, long before the next frame
    ASSERT_TRUE(fixture::PumpUntil([&] { return box.FadeTimerId() == 0; }));
    // The finished fade leaves the green frame fully opaque in the back buffer.
    EXPECT_EQ(ReadMemoryDcPixel(box.GetBackBufferDc(false), 5, 5), 0xFF00FF00u);
}

TEST_F(PictureBoxTest, DestroyStopsTheShowAndResetsTheBox)
{
    PictureBox box;
    StartShow(box, {kOpaqueRed});
    box.SetImage(testimages::SolidPng(5, 5, kOpaqueRed));
    // Destroy clears the show, its timers, the frames, the image, the preparation and the
    // transition snapshot.
    box.SendDestroy();
    EXPECT_EQ(box.IsSlideShowOn(), 0);
    EXPECT_TRUE(box.RunningTimers().empty());
    EXPECT_EQ(box.FrameCount(), 0);
    EXPECT_TRUE(box.GetImage().empty());
    EXPECT_EQ(box.Prepared().dc, nullptr);
    EXPECT_EQ(box.TransitionSnapshot(), nullptr);
}
