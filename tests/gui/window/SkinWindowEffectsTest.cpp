// The opening and closing effects: the frames each one pushes (place, size, alpha, pause), the
// exact last frame of the openings, the transparent end of the fading close, the collapse's
// flash, the turn's pictures, and the closing callback's say.
#include "gui/window/SkinWindow.h"

#include <numeric>
#include <vector>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/WindowEffects.h"

using namespace ks;
using namespace windowtest;

namespace {

// Records the frames and their pauses instead of sleeping, and the pixels of each frame's
// picture at the sample points.
class RecordingPacer : public EffectPacer {
public:
    std::vector<EffectFrame> frames;
    std::vector<std::int32_t> pauses;
    std::vector<POINT> samples;
    std::vector<std::vector<std::uint32_t>> sampled;

    void FrameShown(HWND, const EffectFrame& frame) override
    {
        EffectFrame kept = frame;
        kept.picture = nullptr;
        frames.push_back(kept);
        std::vector<std::uint32_t> pixels;
        for (POINT p : samples) pixels.push_back(ReadMemoryDcPixel(frame.picture, p.x, p.y));
        sampled.push_back(pixels);
    }
    void Pause(std::int32_t milliseconds) override { pauses.push_back(milliseconds); }
    void Clear()
    {
        frames.clear();
        pauses.clear();
        sampled.clear();
    }
    std::int32_t TotalPause() const { return std::accumulate(pauses.begin(), pauses.end(), 0); }
};

constexpr std::int32_t kWidth = 400, kHeight = 300;

SkinWindowOptions Placed(int show = 0)
{
    SkinWindowOptions o;
    o.x = 100;
    o.y = 80;
    o.width = kWidth;
    o.height = kHeight;
    o.show = show;
    o.backgroundColor = 0x336699;
    o.titleVisible = 0;
    return o;
}

int Alpha(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }

// A frame as offsets from the window's top-left.
struct Expected {
    int frame;  // 1 to 10
    int dx, dy, w, h;
};

void ExpectFrames(const RecordingPacer& pacer, const RECT& r, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        ASSERT_LE(static_cast<std::size_t>(e.frame), pacer.frames.size());
        const EffectFrame& f = pacer.frames[static_cast<std::size_t>(e.frame - 1)];
        EXPECT_EQ(f.x, r.left + e.dx);
        EXPECT_EQ(f.y, r.top + e.dy);
        EXPECT_EQ(f.width, e.w);
        EXPECT_EQ(f.height, e.h);
    }
}

std::vector<std::int32_t> Alphas(const RecordingPacer& pacer)
{
    std::vector<std::int32_t> alphas;
    for (const EffectFrame& f : pacer.frames) alphas.push_back(f.alpha);
    return alphas;
}

struct ClosingAnswer {
    static inline std::int32_t answer = 1;
    static inline int calls = 0;
    static std::int32_t __stdcall Ask(std::int32_t)
    {
        ++calls;
        return answer;
    }
};

} // namespace

// The effect tests' window, whose effects report to a recording pacer.
class SkinWindowEffectsTest : public SkinWindowTest {
protected:
    RecordingPacer pacer;
    SkinWindow w;
    HWND h = nullptr;
    RECT r{};  // the window rectangle when it was made

    bool Make(const SkinWindowOptions& options)
    {
        Probe(w).Effects().SetPacer(&pacer);
        h = w.CreateSkinWindow(options);
        r = WindowRectOf(h);
        return h != nullptr;
    }
};

TEST_F(SkinWindowEffectsTest, OpeningEffectsGrowUnfoldOrFadeInAndEndOnTheWindowExactly)
{
    struct Case {
        std::int32_t effect;
        std::int32_t delayPerFrame;
        std::vector<Expected> frames;
    };
    const Case cases[] = {
        {1, 2, {{1, 140, 105, 120, 90}, {2, 126, 94, 148, 111}, {9, 28, 17, 344, 258}}},
        {2, 4, {{1, 0, 0, 400, 300}, {9, 0, 0, 400, 300}}},
        {3, 5, {{1, 140, 105, 120, 90}, {2, 117, 87, 166, 125}, {6, 25, 15, 399, 299}, {7, 28, 18, 393, 293},
                {9, 34, 24, 381, 281}}},
        {4, 2, {{1, 0, 0, 0, 300}, {2, 0, 0, 40, 300}, {9, 0, 0, 320, 300}}},
        {5, 2, {{1, 400, 0, 0, 300}, {2, 360, 0, 40, 300}, {9, 80, 0, 320, 300}}},
        {6, 2, {{1, 0, 300, 400, 0}, {9, 0, 60, 400, 240}}},
        {7, 2, {{1, 0, 0, 400, 0}, {9, 0, 0, 400, 240}}},
        {8, 2, {{1, 0, 150, 400, 0}, {2, 0, 135, 400, 30}, {9, 0, 30, 400, 240}}},
        {9, 2, {{1, 200, 0, 0, 300}, {2, 180, 0, 40, 300}, {9, 40, 0, 320, 300}}},
    };
    ASSERT_TRUE(Make(Placed()));
    ASSERT_EQ(r.right - r.left, kWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect);
        pacer.Clear();
        w.PlayOpenAnimation(c.effect);
        ASSERT_EQ(pacer.frames.size(), 10u);
        ExpectFrames(pacer, r, c.frames);
        ExpectFrames(pacer, r, {{10, 0, 0, kWidth, kHeight}});
        EXPECT_EQ(Alphas(pacer), (std::vector<std::int32_t>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(pacer.pauses[static_cast<std::size_t>(k - 1)], c.delayPerFrame * k);
    }
    // no effect given: the fade in at full size
    pacer.Clear();
    w.PlayOpenAnimation();
    EXPECT_EQ(pacer.TotalPause(), 220);
    ExpectFrames(pacer, r, {{1, 0, 0, kWidth, kHeight}});
    // numbers outside 1 to 10 play nothing
    for (std::int32_t effect : {0, 11}) {
        pacer.Clear();
        w.PlayOpenAnimation(effect);
        EXPECT_TRUE(pacer.frames.empty());
    }
    EXPECT_NE(ExStyleOf(h) & WS_EX_LAYERED, 0);
}

TEST_F(SkinWindowEffectsTest, OpeningAWindowThatIsNotLayeredLeavesItNotLayered)
{
    SkinWindowOptions o = Placed();
    o.layered = 0;
    ASSERT_TRUE(Make(o));
    ASSERT_EQ(ExStyleOf(h) & WS_EX_LAYERED, 0);
    pacer.samples = {POINT{200, 150}};
    w.PlayOpenAnimation(7);
    ASSERT_EQ(pacer.frames.size(), 10u);
    EXPECT_EQ(ExStyleOf(h) & WS_EX_LAYERED, 0);
    // the last frame shows the composed window
    EXPECT_EQ(Alpha(pacer.sampled.back()[0]), 255);
}

TEST_F(SkinWindowEffectsTest, OpeningEffectThreeShowsTheWindowsOwnImageNotADcLeftInAProperty)
{
    ASSERT_TRUE(Make(Placed()));
    pacer.samples = {POINT{200, 150}};
    w.PlayOpenAnimation(3);
    ASSERT_EQ(pacer.sampled.size(), 10u);
    const std::uint32_t own = pacer.sampled.back()[0];
    ASSERT_NE(own & 0xFFFFFF, 0xFF0000u);

    // Another component's picture in "CK_Ggcj", on a window not marked as managed: neither read
    // nor deleted.
    HDC foreign = CreateMemoryDcForRect({0, 0, kWidth + 24, kHeight + 24});
    ASSERT_NE(foreign, nullptr);
    const RECT all{0, 0, kWidth + 24, kHeight + 24};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(foreign, &all, red);
    DeleteObject(red);
    SetPropA(h, "CK_Ggcj", foreign);
    SetPropInt(h, kPropManaged, 0);
    pacer.Clear();
    w.PlayOpenAnimation(3);
    SetPropInt(h, kPropManaged, 1);
    RemovePropA(h, "CK_Ggcj");
    ASSERT_EQ(pacer.sampled.size(), 10u);
    EXPECT_EQ(pacer.sampled.back()[0], own);
    EXPECT_EQ(GetObjectType(foreign), static_cast<DWORD>(OBJ_MEMDC));
    DeleteMemoryDc(foreign);
}

TEST_F(SkinWindowEffectsTest, TheFirstFrameOfAShownWindowPlaysItsOpeningEffect)
{
    SkinWindowOptions o = Placed(1);
    o.openEffect = 1;
    ASSERT_TRUE(Make(o));
    testsupport::PumpMessages();
    EXPECT_EQ(Prop(h, "Fc_Ckscxswc"), 1);
    EXPECT_EQ(Prop(h, "Ck_Txyzr"), 1);
    ASSERT_EQ(pacer.frames.size(), 10u);
    ExpectFrames(pacer, r, {{1, 140, 105, 120, 90}, {10, 0, 0, kWidth, kHeight}});
    EXPECT_EQ(pacer.frames.back().alpha, 255);
}

TEST_F(SkinWindowEffectsTest, ClosingEffectsShrinkFoldOrFadeFromTheWindow)
{
    struct Case {
        std::int32_t effect;
        std::vector<Expected> frames;
        std::vector<std::int32_t> pauses;
        std::int32_t lastAlpha;
    };
    const std::vector<std::int32_t> falling{19, 18, 17, 16, 15, 14, 13, 12, 11, 10};
    const Case cases[] = {
        {1, {{1, 20, 15, 360, 270}, {2, 40, 30, 320, 240}, {10, 200, 150, 0, 0}}, falling, 5},
        {2, {{1, 4, 3, 392, 294}, {5, 20, 15, 360, 270}, {6, 16, 12, 368, 276}, {10, 0, 0, 400, 300}},
         {28, 26, 24, 22, 20, 18, 16, 14, 12, 10}, 5},
        {3, {{1, 0, 0, 400, 300}, {10, 0, 0, 400, 300}}, {77, 71, 62, 50, 35, 17, 1, 1, 1, 1}, 0},
        {4, {{1, 0, 15, 400, 270}, {10, 0, 150, 400, 0}}, falling, 5},
        {5, {{1, 0, 0, 400, 270}, {10, 0, 0, 400, 0}}, falling, 5},
        {6, {{1, 0, 30, 400, 270}, {10, 0, 300, 400, 0}}, falling, 5},
        {7, {{1, 0, 0, 360, 300}, {10, 0, 0, 0, 300}}, falling, 5},
        {8, {{1, 40, 0, 360, 300}, {10, 400, 0, 0, 300}}, falling, 5},
        {9, {{1, 20, 0, 360, 300}, {10, 200, 0, 0, 300}}, falling, 5},
    };
    ASSERT_TRUE(Make(Placed()));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect);
        pacer.Clear();
        Probe(w).Effects().SetCloseEffect(c.effect);
        EXPECT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 1);
        ASSERT_EQ(pacer.frames.size(), 10u);
        ExpectFrames(pacer, r, c.frames);
        EXPECT_EQ(pacer.pauses, c.pauses);
        // the frames moved and sized the window; the next effect starts from the window again
        SetWindowPos(h, nullptr, r.left, r.top, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        std::vector<std::int32_t> alphas{230, 205, 180, 155, 130, 105, 80, 55, 30, c.lastAlpha};
        EXPECT_EQ(Alphas(pacer), alphas);
    }
    EXPECT_TRUE(IsWindow(h));  // only the window procedure destroys the window
    // numbers outside 1 to 11 play nothing and still let the window close
    for (std::int32_t effect : {0, 12}) {
        pacer.Clear();
        Probe(w).Effects().SetCloseEffect(effect);
        EXPECT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 1);
        EXPECT_TRUE(pacer.frames.empty());
    }
}

TEST_F(SkinWindowEffectsTest, CollapseClosingFlashesABandWithTheLineAcrossIt)
{
    ASSERT_TRUE(Make(Placed()));
    // a corner of the band, and the middle of the line on frame 8 (band 40 high: line at 20..26)
    pacer.samples = {POINT{2, 2}, POINT{200, 23}};
    Probe(w).Effects().SetCloseEffect(11);
    ASSERT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 1);
    ASSERT_EQ(pacer.frames.size(), 10u);
    ExpectFrames(pacer, r, {{7, 0, 105, 400, 90}, {8, 0, 120, 400, 40}, {9, 0, 135, 400, 6}, {10, 0, 150, 400, 0}});
    EXPECT_EQ(Alphas(pacer), (std::vector<std::int32_t>{230, 205, 180, 155, 130, 105, 80, 255, 255, 255}));
    EXPECT_EQ(pacer.TotalPause(), 235);
    EXPECT_EQ(pacer.pauses.back(), 40);
    // frame 7 is the window's image; frames 8 to 10 a white band fading 50, 30, 10
    EXPECT_EQ(Alpha(pacer.sampled[6][1]), 255);
    for (int k = 8; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const std::uint32_t corner = pacer.sampled[static_cast<std::size_t>(k - 1)][0];
        EXPECT_NEAR(Alpha(corner), 210 - 20 * k, 1);
        EXPECT_EQ(corner & 0xFF, corner >> 24);  // white, premultiplied
    }
    EXPECT_GT(Alpha(pacer.sampled[7][1]), 200);  // the line, bright in its middle
}

TEST_F(SkinWindowEffectsTest, TurnEffectsPlayTwentyPicturesOfATurningCard)
{
    ASSERT_TRUE(Make(Placed()));
    // the middle, a point beside the card (it covers 40..360 x 30..270), and a point left of middle
    pacer.samples = {POINT{200, 150}, POINT{20, 20}, POINT{100, 150}};

    w.PlayOpenAnimation(10);
    ASSERT_EQ(pacer.frames.size(), 21u);  // 20 turn frames, then the whole image once more
    for (const EffectFrame& f : pacer.frames) {
        EXPECT_EQ(f.x, r.left);
        EXPECT_EQ(f.y, r.top);
        EXPECT_EQ(f.width, kWidth);
        EXPECT_EQ(f.alpha, 255);
    }
    EXPECT_EQ(pacer.TotalPause(), 210);
    EXPECT_EQ(pacer.pauses[0], 1);
    EXPECT_EQ(Alpha(pacer.sampled[9][2]), 0);    // edge-on at 90 degrees: nothing left of the middle
    EXPECT_EQ(Alpha(pacer.sampled[19][0]), 255); // face-on at the end, at full alpha
    EXPECT_EQ(Alpha(pacer.sampled[19][1]), 0);
    EXPECT_EQ(Alpha(pacer.sampled[20][1]), 255); // the whole window image

    pacer.Clear();
    Probe(w).Effects().SetCloseEffect(10);
    ASSERT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 1);
    ASSERT_EQ(pacer.frames.size(), 20u);
    EXPECT_EQ(pacer.pauses[0], 20);
    EXPECT_EQ(pacer.TotalPause(), 210);
    EXPECT_NEAR(Alpha(pacer.sampled[19][0]), 75, 1);  // face-on at the end, blended at 75
    EXPECT_EQ(Alpha(pacer.sampled[19][1]), 0);

    // a window the library does not manage plays no turn
    pacer.Clear();
    SetPropA(h, "CK_Fcck", nullptr);
    EXPECT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 1);
    w.PlayOpenAnimation(10);
    EXPECT_TRUE(pacer.frames.empty());
    SetPropA(h, "CK_Fcck", reinterpret_cast<HANDLE>(1));
}

TEST_F(SkinWindowTest, TurnGeometryProjectsAndWalksEdges)
{
    const TurnPoint flat = ProjectTurnPoint(100, -50, 0, 900);
    EXPECT_EQ(flat.x, 100);
    EXPECT_EQ(flat.y, -50);
    // edge-on the card has no width; the near side is scaled up, the far side down
    const TurnPoint edgeOn = ProjectTurnPoint(100, 50, 90, 900);
    EXPECT_EQ(edgeOn.x, 0);
    EXPECT_EQ(edgeOn.y, 45);  // 900 / 1000 of 50
    EXPECT_EQ(ProjectTurnPoint(-100, 50, 90, 900).y, 56);

    struct Edge {
        TurnPoint from, to;
        std::vector<std::pair<int, int>> points;
    };
    const Edge edges[] = {
        {{0, 0}, {10, 0}, {{0, 0}, {10, 0}}},
        {{0, 0}, {10, 2}, {{0, 0}, {3, 1}, {8, 2}, {10, 2}}},
        {{0, 0}, {2, 10}, {{0, 0}, {1, 3}, {2, 8}, {2, 10}}},
        {{10, 5}, {0, 3}, {{10, 5}, {7, 4}, {2, 3}, {0, 3}}},
    };
    for (const Edge& e : edges) {
        std::vector<std::pair<int, int>> got;
        for (TurnPoint p : RasterizeEdge(e.from, e.to)) got.emplace_back(p.x, p.y);
        EXPECT_EQ(got, e.points);
    }
}

TEST_F(SkinWindowEffectsTest, ClosingGoesOnOnlyWhenTheCallbackAnswersOne)
{
    SkinWindowOptions o = Placed(1);
    o.closeEffect = 3;
    ASSERT_TRUE(Make(o));
    w.SetOnClosing(&ClosingAnswer::Ask);
    for (std::int32_t answer : {0, 2}) {
        ClosingAnswer::answer = answer;
        EXPECT_EQ(w.CloseSkinWindow(h, WM_CLOSE, 0, 0), 0);
    }
    EXPECT_TRUE(pacer.frames.empty());

    // the library's own close request: the window fades out to nothing and goes
    ClosingAnswer::answer = 1;
    ClosingAnswer::calls = 0;
    w.PostClose();
    testsupport::PumpMessages();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ClosingAnswer::calls, 1);
    ASSERT_EQ(pacer.frames.size(), 10u);
    EXPECT_EQ(pacer.frames.back().alpha, 0);
}

TEST_F(SkinWindowEffectsTest, EffectsLeaveNoGdiObjectsBehind)
{
    ASSERT_TRUE(Make(Placed()));
    auto playAll = [&] {
        for (std::int32_t effect = 1; effect <= 10; ++effect) w.PlayOpenAnimation(effect);
        for (std::int32_t effect = 1; effect <= 11; ++effect) {
            Probe(w).Effects().SetCloseEffect(effect);
            w.CloseSkinWindow(h, WM_CLOSE, 0, 0);
            SetWindowPos(h, nullptr, r.left, r.top, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    playAll();  // first uses may load what stays for the process
    const DWORD before = testsupport::GdiObjectCount();
    playAll();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    // per round: nine openings of 10 frames and the turn's 21; ten closings of 10 and the turn's 20
    EXPECT_EQ(pacer.frames.size(), 2u * (9 * 10 + 21 + 10 * 10 + 20));
}

TEST(WindowEffectsGeometry, ProductsAreTrueDoublesBeforeTheyAreTruncated)
{
    // Inputs the compiler cannot fold. 0.3 x 400 is 119.9999999999999956 before rounding to a
    // double: held in an x87 register it truncated to 119, as a double it is 120.
    volatile double factor = 0.3;
    volatile std::int32_t size = 400;
    const double f = factor;
    const std::int32_t s = size;
    EXPECT_EQ(static_cast<std::int32_t>(f * s), 120);
    EXPECT_EQ(TruncateDouble(f * s), 120);
    EXPECT_EQ(TruncateDouble(-f * s), -120);  // toward zero
}
