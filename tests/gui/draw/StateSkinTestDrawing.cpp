// StateSkin drawing: border, whole-image and sliced looks per state, fit mode, the nine-grid
// helpers, the rounded path, bad input and resource use over many draws.
#include "gui/draw/StateSkin.h"
#include "gui/draw/StateSkinDraw.h"

#include "StateSkinTestImages.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace Gdiplus::DllExports;
using testimages::Bytes;
using testimages::Canvas;

namespace {

// Fills the gap rows and columns of the grid image (indices 5, 6 and 13) that are not markers, so
// a separator pixel that leaks into a drawn part shows up as this colour instead of a region
// colour.
constexpr Gdiplus::ARGB kJunk = 0xFFFFFF00;

// Colour of region (cx, cy) of a test image, tagged by state in the blue channel.
Gdiplus::ARGB Region(int cx, int cy, int state = 0)
{
    // Red is cx * 100 + 10, green is cy * 100 + 10 and blue is state * 50 + 5. For example,
    // Region(2, 1, 3) is 0xFFD26E9B (210, 110, 155). Every channel stays below 256 for cx and cy
    // up to 2 and state up to 3, so no region or state spills into a neighbouring channel.
    return 0xFF000000u | static_cast<Gdiplus::ARGB>(cx * 100 + 10) << 16 | static_cast<Gdiplus::ARGB>(cy * 100 + 10) << 8 |
           static_cast<Gdiplus::ARGB>(state * 50 + 5);
}

// 20 x 20 skin image: markers at (6, 1), (13, 1), (1, 6), (1, 13); parts 0-4, 7-12, 14-19.
Bytes GridImage(int state)
{
    // Maps a coordinate to its part: 0 to 4 is part 0 (5 pixels), 7 to 12 is part 1 (6 pixels), 14
    // to 19 is part 2 (6 pixels), and 5, 6 and 13 give -1. This is why the probes expect a 5-pixel
    // top-left corner and a 6-pixel bottom-right one.
    auto part = [](int v) { return v <= 4 ? 0 : (v >= 7 && v <= 12) ? 1 : v >= 14 ? 2 : -1; };
    return testimages::MakePng(20, 20, [&](int x, int y) {
        // Markers are tested first, so the marker pixels at indices 6 and 13 win over the junk
        // colour of their gap columns and rows.
        if ((y == 1 && (x == 6 || x == 13)) || (x == 1 && (y == 6 || y == 13))) return kSkinMarkerColour;
        const int cx = part(x), cy = part(y);
        return (cx < 0 || cy < 0) ? kJunk : Region(cx, cy, state);
    });
}

// 30 x 30 image of nine 10 x 10 regions.
Bytes NineRegions()
{
    // x / 10 and y / 10 give 0 to 2, so each 10 x 10 block takes the colour of its region with
    // state 0.
    return testimages::MakePng(30, 30, [](int x, int y) { return Region(x / 10, y / 10); });
}

// 20 x 20 image whose parts are split 3 / 14 / 3 (a uniform margin of 3).
Bytes MarginThree()
{
    // 0 to 2 gives part 0, 3 to 16 gives part 1 and 17 to 19 gives part 2.
    auto part = [](int v) { return v < 3 ? 0 : v < 17 ? 1 : 2; };
    return testimages::MakePng(20, 20, [&](int x, int y) { return Region(part(x), part(y)); });
}

// Any index other than 0, 1 or 2 falls to the default and draws state 3.
void DrawState(StateSkin& skin, Graphics& g, int state)
{
    switch (state) {
    case 0: skin.DrawState0(g); break;
    case 1: skin.DrawState1(g); break;
    case 2: skin.DrawState2(g); break;
    default: skin.DrawState3(g); break;
    }
}

class StateSkinDrawing : public ::testing::Test {
protected:
    // Starting GDI+ in SetUp with ASSERT stops the test before any drawing when the start fails.
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

// Four distinct opaque colours, one per state, so a probe shows which state's colour was used.
const Gdiplus::ARGB kStateColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456};

} // namespace

TEST_F(StateSkinDrawing, BorderLookDrawsTheStateColourOutlineOnly)
{
    StateSkin skin;
    // The return value of 1 is checked before drawing. The last argument, 0, gives square corners
    // (compare the 16 in the rounded test).
    ASSERT_EQ(skin.SetColors(kStateColours[0], kStateColours[1], kStateColours[2], kStateColours[3], 0, 1, 0), 1);
    skin.SetRect(10, 20, 100, 50);
    // Each state is drawn on its own fresh canvas, so no colour left by an earlier state can
    // satisfy a later probe.
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        Canvas canvas(130, 80);
        canvas.Draw([&](Graphics& g) { DrawState(skin, g, s); });
        EXPECT_EQ(canvas.At(60, 20), kStateColours[s]);  // top
        EXPECT_EQ(canvas.At(10, 40), kStateColours[s]);  // left
        // The rectangle (10, 20, 100, 50) is outlined on pixels 10 to 109 and 20 to 69, so the
        // first pixels outside it, x = 110 and y = 70, must stay transparent.
        EXPECT_EQ(canvas.At(109, 40), kStateColours[s]); // right: the path is (10, 20, 99, 49)
        EXPECT_EQ(canvas.At(60, 69), kStateColours[s]);  // bottom
        EXPECT_EQ(canvas.At(10, 20), kStateColours[s]);  // square corner
        EXPECT_EQ(canvas.At(60, 45), 0u);                // inside is not filled
        EXPECT_EQ(canvas.At(110, 40), 0u);
        EXPECT_EQ(canvas.At(60, 70), 0u);
    }
}

TEST_F(StateSkinDrawing, RoundedBorderLeavesTheCornersOpen)
{
    StateSkin skin;
    // A corner value of 16 rounds the outline, so the arcs pass inside the rectangle's extreme
    // corner pixels and leave them transparent.
    skin.SetColors(0xFF0000FF, 0, 0, 0, 0, 1, 16);
    skin.SetRect(10, 20, 100, 50);
    Canvas canvas(130, 80);
    canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
    EXPECT_EQ(canvas.At(10, 20), 0u);
    EXPECT_EQ(canvas.At(109, 69), 0u);
    EXPECT_EQ(canvas.At(60, 20), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(10, 45), 0xFF0000FFu);
}

// The state codes of the windows, as the window layer would answer them.
static std::int32_t TestStateCode(HWND window)
{
    // Returns the value that SetPropA stored as a handle, turned back into a code. A window
    // without the property gives a null handle and so the code 0.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetPropA(window, "TestStateCode")));
}

TEST_F(StateSkinDrawing, StateWindowCodeChoosesTheColour)
{
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    StateSkin skin;
    skin.SetColors(kStateColours[0], kStateColours[1], kStateColours[2], kStateColours[3], 0, 1, 0, window);
    skin.SetRect(0, 0, 40, 20);
    struct Case {
        std::intptr_t code; // 0: none
        int drawn;
        Gdiplus::ARGB expected;
    };
    // Code 112 forces colour 3 whatever state is drawn, 111 gives colour 1, and 110 gives colour
    // 0. The codes 0 and 999 leave the drawn state's own colour (2 and 1).
    const Case cases[] = {{112, 0, kStateColours[3]}, {111, 2, kStateColours[1]}, {110, 3, kStateColours[0]},
                          {0, 2, kStateColours[2]},   {999, 1, kStateColours[1]}};
    // The previous lookup is kept and put back at the end, because the lookup is a global setting
    // that other tests also see.
    const WindowStateCodeLookup previous = SetWindowStateCodeLookup(&TestStateCode);
    for (const Case& c : cases) {
        // The code is stored as the handle value itself. A code of 0 stores a null handle.
        SetPropA(window, "TestStateCode", reinterpret_cast<HANDLE>(c.code));
        Canvas canvas(40, 20);
        canvas.Draw([&](Graphics& g) { DrawState(skin, g, c.drawn); });
        // (20, 0) lies on the top edge of the outline of (0, 0, 40, 20).
        EXPECT_EQ(canvas.At(20, 0), c.expected) << c.code;
    }
    // without a lookup the drawn state holds
    SetWindowStateCodeLookup(nullptr);
    // With the lookup installed, code 112 would choose colour 3. Without it, drawn state 2 must
    // keep its own colour.
    SetPropA(window, "TestStateCode", reinterpret_cast<HANDLE>(112));
    Canvas canvas(40, 20);
    canvas.Draw([&](Graphics& g) { DrawState(skin, g, 2); });
    EXPECT_EQ(canvas.At(20, 0), kStateColours[2]);
    SetWindowStateCodeLookup(previous);
    RemovePropA(window, "TestStateCode");
    DestroyWindow(window);
}

TEST_F(StateSkinDrawing, SlicedLookPlacesCornersEdgesAndCentrePerState)
{
    StateSkin skin;
    // One grid image per state, each tagged with its state in the blue channel, so a probe also
    // shows which state's image was drawn.
    ASSERT_EQ(skin.SetImagesNineGrid(GridImage(0), GridImage(1), GridImage(2), GridImage(3)), 1);
    struct Probe {
        const char* part;
        int x, y, cx, cy;
    };
    // drawRect (0, 0, 100, 60): TL 5x5 at (0, 0), BL 5x6 at (0, 54), TR 6x5 at (94, 0), BR 6x6 at
    // (94, 54); edges and centre tiled between them.
    const Probe probes[] = {{"top-left", 2, 2, 0, 0},      {"bottom-left", 2, 57, 0, 2}, {"top-right", 97, 2, 2, 0},
                            {"bottom-right", 97, 57, 2, 2}, {"left", 2, 30, 0, 1},        {"top", 50, 2, 1, 0},
                            {"right", 97, 30, 2, 1},        {"bottom", 50, 57, 1, 2},     {"centre", 50, 30, 1, 1},
                            {"left edge meets TL", 0, 5, 0, 1}, {"centre meets BR", 93, 53, 1, 1},
                            {"right edge last row", 99, 53, 2, 1}, {"BR first pixel", 94, 54, 2, 2}};
    for (int s = 0; s < 4; ++s) {
        skin.SetRect(0, 0, 100, 60);
        Canvas canvas(100, 60);
        canvas.Draw([&](Graphics& g) { DrawState(skin, g, s); });
        for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y), Region(p.cx, p.cy, s)) << p.part << " state " << s;
    }
    // at an offset
    skin.SetRect(10, 5, 40, 30);
    Canvas canvas(60, 40);
    canvas.Draw([&](Graphics& g) { skin.DrawState2(g); });
    EXPECT_EQ(canvas.At(9, 5), 0u);
    EXPECT_EQ(canvas.At(10, 5), Region(0, 0, 2));
    EXPECT_EQ(canvas.At(49, 34), Region(2, 2, 2));
    EXPECT_EQ(canvas.At(30, 20), Region(1, 1, 2));
    EXPECT_EQ(canvas.At(50, 35), 0u);
}

TEST_F(StateSkinDrawing, ImageWithoutMarkersIsDrawnOnceAtItsOwnSize)
{
    StateSkin skin;
    // A solid image has no marker pixels, so it is taken as a whole image rather than a sliced
    // one.
    ASSERT_EQ(skin.SetImagesNineGrid(testimages::SolidPng(8, 6, 0xFFFF0000)), 1);
    EXPECT_EQ(skin.State(0).wholeImage, 1);
    skin.SetRect(10, 10, 100, 60);
    Canvas canvas(120, 80);
    canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
    // The 8 x 6 image is drawn unscaled at the rectangle's origin and covers 10 to 17 by 10 to 15.
    // (18, 10) and (10, 16) are the first pixels past it, and the rest of the rectangle stays
    // empty.
    EXPECT_EQ(canvas.At(10, 10), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(17, 15), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(18, 10), 0u);
    EXPECT_EQ(canvas.At(10, 16), 0u);
    EXPECT_EQ(canvas.At(60, 40), 0u);
}

TEST_F(StateSkinDrawing, WholeImageLookStretchesOrNineGridsIntoItsRectangle)
{
    struct Case {
        SkinRect margins;
        int x;
        int cx; // region expected at (x, 30)
    };
    // drawRect (5, 5, 100, 50): a nine-grid keeps the 10-pixel left column (5 to 14), a stretch
    // makes it 33 pixels wide (5 to 38).
    const Case cases[] = {{{10, 10, 10, 10}, 20, 1}, {{4, 4, 0, 0}, 20, 0}, {{10, 10, 10, 10}, 100, 2}, {{0, 0, 0, 0}, 100, 2}};
    for (const Case& c : cases) {
        StateSkin skin;
        // Only state 0 has an image. Within a case, the same margins are used for every probe.
        ASSERT_EQ(skin.SetImages(NineRegions(), {}, {}, {}, 1, 0, c.margins), 1);
        skin.SetRect(5, 5, 100, 50);
        Canvas canvas(110, 60);
        canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
        SCOPED_TRACE(testing::Message() << "margins " << c.margins.v1 << "," << c.margins.v3 << " x " << c.x);
        EXPECT_EQ(canvas.At(c.x, 30), Region(c.cx, 1));
        // Both looks must put the top-left and bottom-right regions at the rectangle's corners.
        EXPECT_EQ(canvas.At(8, 8), Region(0, 0));
        EXPECT_EQ(canvas.At(98, 48), Region(2, 2));
        // These points lie just outside the drawn rectangle on each side: x = 2 is left of 5, y =
        // 2 is above 5, x = 107 is past the right edge at 104 and y = 57 is past the bottom at 54.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{2, 30}, std::pair{50, 2}, std::pair{107, 30}, std::pair{50, 57}})
            EXPECT_EQ(canvas.At(x, y), 0u) << x << "," << y;  // nothing outside (5, 5, 100, 50)
    }
}

TEST_F(StateSkinDrawing, WholeImageLookReportsItsImageSizes)
{
    StateSkin skin;
    ASSERT_EQ(skin.SetImages(NineRegions(), testimages::SolidPng(4, 6, 0xFF00FF00)), 1);
    // State 1 reports its own 4 x 6 image. States 2 and 3, which got no image, are expected to
    // report state 0's 30 x 30 size.
    const SkinSize expected[] = {{30, 30}, {4, 6}, {30, 30}, {30, 30}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(skin.GetSize(s).width, expected[s].width) << s;
        EXPECT_EQ(skin.GetSize(s).height, expected[s].height) << s;
    }
    // Index 4 is out of the four states' range, and its width is expected to be 0.
    EXPECT_EQ(skin.GetSize(4).width, 0);
    ASSERT_EQ(skin.SetImagesNineGrid(GridImage(0)), 1);  // the sliced look's size from then on
    EXPECT_EQ(skin.GetSize1().width, 20);
}

TEST_F(StateSkinDrawing, NineGridImagePartsLandInTheirRectangles)
{
    // Only checks that the bytes decode. The drawing uses its own handle, decoded on the next
    // line.
    testimages::Decoded image(NineRegions());
    ASSERT_TRUE(image.Ok());
    Gdiplus::GpImage* handle = imaging::DecodeImage(NineRegions());
    Canvas canvas(100, 50);
    canvas.Draw([&](Graphics& g) { DrawNineGridImage(g, handle, 0, 0, 100, 50, {10, 10, 10, 10}); });
    // The test owns the handle and disposes of it only after the draw has finished.
    imaging::DisposeImage(handle);
    // Margins of 10 keep the 10 x 10 corners at their own size and stretch the edges and centre
    // across 100 x 50. The probes stay off the seams between stretched parts, where colours blend,
    // except where a corner's own pixels are checked at (0, 0), (9, 9) and (99, 49).
    const int probes[][4] = {{5, 5, 0, 0},   {50, 5, 1, 0},  {95, 5, 2, 0},  {5, 25, 0, 1}, {50, 25, 1, 1},
                             {95, 25, 2, 1}, {5, 45, 0, 2},  {50, 45, 1, 2}, {95, 45, 2, 2}, {92, 20, 2, 1},
                             {40, 30, 1, 1}, {99, 49, 2, 2}, {0, 0, 0, 0},   {9, 9, 0, 0}}; // stretched parts blend at their borders
    for (const auto& p : probes) EXPECT_EQ(canvas.At(p[0], p[1]), Region(p[2], p[3])) << p[0] << "," << p[1];
}

TEST_F(StateSkinDrawing, FitModeStretchesAUniformNineGrid)
{
    StateSkin skin;
    // Margin 3 and fit rectangle {0, 0, 100, 40}. The argument after the margin, 1, selects fit
    // mode here, so the rectangle set by SetRect is not what is drawn.
    ASSERT_EQ(skin.SetImagesNineGrid(MarginThree(), std::nullopt, std::nullopt, std::nullopt, 0, 3, 1, {},
                                     {0, 0, 100, 40}),
              1);
    skin.SetRect(50, 50, 10, 10); // fit mode draws at the origin with the fit size
    Canvas canvas(110, 50);
    canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
    // The 3 x 3 corners sit at (0, 0), (97, 0), (0, 37) and (97, 37), and the edges and centre
    // stretch between them. (97, 37) is the bottom-right corner's first pixel.
    const int probes[][4] = {{1, 1, 0, 0},   {98, 1, 2, 0}, {1, 38, 0, 2}, {98, 38, 2, 2}, {1, 20, 0, 1},
                             {50, 20, 1, 1}, {50, 1, 1, 0}, {98, 20, 2, 1}, {50, 38, 1, 2}, {97, 37, 2, 2}};
    for (const auto& p : probes) EXPECT_EQ(canvas.At(p[0], p[1]), Region(p[2], p[3])) << p[0] << "," << p[1];
    EXPECT_EQ(canvas.At(101, 20), 0u);
    EXPECT_EQ(canvas.At(50, 41), 0u);
}

TEST_F(StateSkinDrawing, FitModeMeasuresTheFitWindow)
{
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 60, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    StateSkin skin;
    ASSERT_EQ(skin.SetImagesNineGrid(MarginThree(), std::nullopt, std::nullopt, std::nullopt, 0, 3, 1, {},
                                     {0, 0, 100, 40}, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window))),
              1);
    Canvas canvas(110, 50);
    canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
    // The fit size is taken from the 60 x 30 popup, not from the 100 x 40 rectangle passed in.
    EXPECT_EQ(skin.State(0).fitRect, (SkinRectF{0, 0, 60, 30}));
    // The bottom-right corner covers 57 to 59 by 27 to 29. (61, 31) lies past the measured size.
    EXPECT_EQ(canvas.At(58, 28), Region(2, 2));
    EXPECT_EQ(canvas.At(61, 31), 0u);

    // a control of a window that is not registered answers nothing: the fit size becomes 0 x 0
    EXPECT_EQ(QueryControlRect(window, 1), SkinRect{});
    EXPECT_EQ(QueryControlRect(window, 1, true), SkinRect{});
    // After these settings, the drawing expects a measured fit size of 0 x 0.
    skin.SetAll(0, 0, {}, std::nullopt, 0, 1, {}, {});
    Canvas none(110, 50);
    none.Draw([&](Graphics& g) { skin.DrawState0(g); });
    EXPECT_EQ(skin.State(0).fitRect, SkinRectF{});
    EXPECT_EQ(none.At(50, 20), 0u); // only the corners, at their own size
    DestroyWindow(window);
}

TEST_F(StateSkinDrawing, SliceNineGridCutsUniformMarginsAndDrawsGuides)
{
    std::vector<SkinRectF> slices;
    // With margin 3 on a 20 x 20 image, the far parts start at 17 (20 - 3) and the middle parts
    // are 14 long (20 - 2 * 3). The slices come in the order top-left, top-right, bottom-left,
    // bottom-right, left, top, right, bottom, centre.
    const Bytes guides = SliceNineGrid(MarginThree(), 3, slices, 0xFFFF00FF);
    const std::vector<SkinRectF> expected = {{0, 0, 3, 3},  {17, 0, 3, 3},  {0, 17, 3, 3},  {17, 17, 3, 3}, {0, 3, 3, 14},
                                             {3, 0, 14, 3}, {17, 3, 3, 14}, {3, 17, 14, 3}, {3, 3, 14, 14}};
    EXPECT_EQ(slices, expected);
    testimages::Decoded decoded(guides);
    ASSERT_TRUE(decoded.Ok());
    // (10, 3) lies on the guide drawn at the first middle row. The centre pixel (10, 10) keeps its
    // image colour.
    EXPECT_EQ(decoded.At(10, 3), 0xFFFF00FFu);
    EXPECT_EQ(decoded.At(10, 10), Region(1, 1));
    // Without a guide colour, no guide image bytes are returned.
    EXPECT_TRUE(SliceNineGrid(MarginThree(), 3, slices).empty());
}

TEST_F(StateSkinDrawing, BadInputDrawsLittleAndNeverCrashes)
{
    // fit mode with a margin larger than the image, and with no margin
    for (int margin : {30, 0, -2}) {
        StateSkin skin;
        ASSERT_EQ(skin.SetImagesNineGrid(MarginThree(), std::nullopt, std::nullopt, std::nullopt, 0, margin, 1, {},
                                         {0, 0, 50, 20}),
                  1);
        Canvas canvas(60, 30);
        canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
        if (margin <= 0) {
            EXPECT_EQ(canvas.At(25, 10), 0u) << margin;
        }
    }
    std::vector<SkinRectF> none;
    Canvas canvas(60, 30);
    canvas.Draw([&](Graphics& g) {
        EXPECT_EQ(DrawImageWithWrapMode(g, MarginThree(), none, 0, 50, 20), 0);
        EXPECT_EQ(DrawImageWithWrapMode(g, Bytes{1, 2}, none, 5, 50, 20), 1);
        // A null image, margins larger than the 4 x 4 image and a negative width must each return
        // without drawing or crashing. No pixel is checked.
        DrawNineGridImage(g, nullptr, 0, 0, 10, 10, {40, 40, 40, 40});
        Gdiplus::GpImage* small = imaging::DecodeImage(testimages::SolidPng(4, 4, 0xFFFF0000));
        DrawNineGridImage(g, small, 0, 0, 10, 10, {40, 40, 40, 40}); // margins beyond the image
        DrawNineGridImage(g, small, 0, 0, -10, 0, {1, 1, 1, 1});
        imaging::DisposeImage(small);
    });
    // a cleared skin, a skin with zero or negative drawing sizes, a one-pixel skin image
    StateSkin skin;
    ASSERT_EQ(skin.SetImagesNineGrid(GridImage(0)), 1);
    // A zero size, a negative size, and a 3 x 3 rectangle smaller than the grid image's 5- and
    // 6-pixel corners.
    const SkinRect rects[] = {{0, 0, 0, 0}, {0, 0, -50, -20}, {5, 5, 3, 3}};
    for (const SkinRect& r : rects) {
        skin.SetRect(r.v1, r.v2, r.v3, r.v4);
        canvas.Draw([&](Graphics& g) { skin.DrawState1(g); });
    }
    // After Clear, drawing into a full-size rectangle leaves the canvas transparent.
    skin.Clear();
    Canvas cleared(60, 30);
    skin.SetRect(0, 0, 60, 30);
    cleared.Draw([&](Graphics& g) { skin.DrawState0(g); });
    EXPECT_EQ(cleared.At(30, 15), 0u);
    StateSkin tiny;
    // A 1 x 1 image whose only pixel is a marker is still accepted, and drawing it must not crash.
    EXPECT_EQ(tiny.SetImagesNineGrid(testimages::SolidPng(1, 1, kSkinMarkerColour)), 1);
    tiny.SetRect(0, 0, 20, 20);
    cleared.Draw([&](Graphics& g) { tiny.DrawState0(g); });
    // A default-constructed skin has no look and draws nothing.
    StateSkin fresh;
    Canvas untouched(20, 20);
    untouched.Draw([&](Graphics& g) { fresh.DrawState0(g); });
    EXPECT_EQ(untouched.At(0, 0), 0u);
}

TEST(StateSkinPaths, RoundRectPathCorners)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    struct Case {
        int corner;
        Gdiplus::PointF first; // first point of the figure
        int count;             // points: 4 arcs of 4 points, a line of 2 (0 = a rectangle)
    };
    // Corners of 0 and -1 give a plain four-point rectangle starting at (10, 20). Corners of 8,
    // 150 and -5 give the 15-point rounded figure.
    const Case cases[] = {{8, {105, 20}, 15}, {0, {10, 20}, 4}, {-1, {10, 20}, 4}, {150, {59, 20}, 15}, {-5, {108.5f, 20}, 15}};
    for (const Case& c : cases) {
        Gdiplus::GpPath* path = nullptr;
        GdipCreatePath(Gdiplus::FillModeAlternate, &path);
        AddRoundRectPathI(path, 10, 20, 99, 49, c.corner);
        INT count = 0;
        GdipGetPointCount(path, &count);
        std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
        GdipGetPathPoints(path, points.data(), count);
        SCOPED_TRACE(c.corner);
        ASSERT_GT(count, 0);
        EXPECT_NEAR(points[0].X, c.first.X, 0.01);
        EXPECT_NEAR(points[0].Y, c.first.Y, 0.01);
        if (c.corner == 8) {
            // the closing line runs from (18, 20) to (105, 20)
            EXPECT_NEAR(points[static_cast<std::size_t>(count - 2)].X, 18, 0.01);
            EXPECT_NEAR(points[static_cast<std::size_t>(count - 1)].X, 105, 0.01);
            EXPECT_NEAR(points[static_cast<std::size_t>(count - 1)].Y, 20, 0.01);
        }
        // For every other case the path's bounds must equal the rectangle exactly.
        if (c.corner != 150) { // 100-wide arc boxes overhang a 49-high rectangle
            Gdiplus::GpRectF bounds;
            GdipGetPathWorldBounds(path, &bounds, nullptr, nullptr);
            EXPECT_NEAR(bounds.X, 10, 0.01);
            EXPECT_NEAR(bounds.Y, 20, 0.01);
            EXPECT_NEAR(bounds.Width, 99, 0.01);
            EXPECT_NEAR(bounds.Height, 49, 0.01);
        }
        GdipDeletePath(path);
    }
}

TEST(StateSkinArithmetic, AddAndSubtractWrapAtTheEndsOfTheRange)
{
    // kMin is written as -kMax - 1 because the literal 2147483648 does not fit in a 32-bit int.
    constexpr std::int32_t kMax = 2147483647, kMin = -kMax - 1;
    struct Case {
        std::int32_t a, b, sum, difference;
    };
    const Case cases[] = {
        {0, 0, 0, 0},        {7, 5, 12, 2},        {-3, 10, 7, -13}, {100, -100, 0, 200},
        {kMax, 1, kMin, kMax - 1}, {kMin, -1, kMax, kMin + 1}, {kMin, 1, kMin + 1, kMax}, {-1, kMin, kMax, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddInts(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SubtractInts(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    static_assert(AddInts(30, -10) == 20 && SubtractInts(30, 10) == 20);  // usable in constant expressions
}

TEST(StateSkinResources, ThousandDrawsKeepGdiObjectsAndMemory)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    StateSkin sliced, border, whole;
    // The three skins cover the sliced look with four states, the border look with rounded
    // corners, and the whole-image look with a nine-grid.
    sliced.SetImagesNineGrid(GridImage(0), GridImage(1), GridImage(2), GridImage(3));
    sliced.SetRect(0, 0, 60, 30);
    border.SetColors(0xFF0000FF, 0xFF00FF00, 0, 0, 1, 2, 8);
    border.SetRect(0, 0, 60, 30);
    whole.SetImages(NineRegions(), {}, {}, {}, 1, 0, {5, 5, 5, 5});
    whole.SetRect(0, 0, 60, 30);
    Canvas canvas(60, 30);
    auto round = [&](int n) {
        for (int i = 0; i < n; ++i) {
            canvas.Draw([&](Graphics& g) {
                DrawState(sliced, g, i % 4);
                DrawState(border, g, i % 4);
                whole.DrawState0(g);
            });
        }
    };
    // The counts are taken only after 20 warm-up rounds, so one-time allocations are not counted
    // as growth.
    round(20); // first use settles GDI+ caches
    const DWORD gdiBefore = testsupport::GdiObjectCount();
    const SIZE_T bytesBefore = testsupport::PrivateBytes();
    round(1000);
    // The GDI object count must return exactly to its earlier value, while private memory may grow
    // by less than 4 MiB over 1000 rounds.
    EXPECT_EQ(testsupport::GdiObjectCount(), gdiBefore);
    EXPECT_LT(testsupport::PrivateBytes(), bytesBefore + 4 * 1024 * 1024);
}

TEST_F(StateSkinDrawing, SlicedLookOverAnEarlierWholeImageLook)
{
    StateSkin skin;
    ASSERT_EQ(skin.SetImages(testimages::SolidPng(4, 4, 0xFF00FF00)), 1);
    ASSERT_EQ(skin.SetImagesNineGrid(GridImage(0)), 1);
    // The whole-image mode set first stays on after the sliced image is added.
    EXPECT_EQ(skin.ImageMode(), 1); // kept: the whole image is drawn beneath
    skin.SetRect(10, 10, 40, 30);
    Canvas canvas(60, 50);
    canvas.Draw([&](Graphics& g) { skin.DrawState0(g); });
    // Nothing is drawn outside (10, 10, 40, 30). The sliced look covers the whole rectangle, so
    // the green image drawn beneath it never shows at these probes.
    EXPECT_EQ(canvas.At(5, 5), 0u);               // layer 1 lies in the same rectangle, beneath
    EXPECT_EQ(canvas.At(12, 12), Region(0, 0));   // sliced top-left at (10, 10)
    EXPECT_EQ(canvas.At(30, 25), Region(1, 1));   // centre
    EXPECT_EQ(canvas.At(45, 35), Region(2, 2));   // bottom-right ends at (49, 39)
    EXPECT_EQ(canvas.At(55, 45), 0u);
}

TEST_F(StateSkinDrawing, DecodedImagesAreKeptButFollowNewBytes)
{
    // the skin keeps its decoded image between paints; new bytes, and a copy's own changes, are seen
    const Bytes red = testimages::SolidPng(4, 4, 0xFFFF0000), blue = testimages::SolidPng(4, 4, 0xFF0000FF);
    StateSkin skin;
    auto colourAfterPaint = [&](const StateSkin& s) {
        Canvas canvas(20, 20);
        // DrawState0 is not const. The cast lets one helper paint both the original and its copy.
        canvas.Draw([&](Graphics& g) { const_cast<StateSkin&>(s).DrawState0(g); });
        return canvas.At(5, 5);
    };
    ASSERT_EQ(skin.SetImages(red, {}, {}, {}, 1, 0, SkinRect{}), 1);
    skin.SetRect(0, 0, 10, 10);
    // The painted value is read back rather than assumed, so later comparisons do not depend on
    // how the PNG colour round-trips.
    const std::uint32_t redPixel = colourAfterPaint(skin);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(colourAfterPaint(skin), redPixel) << i;
    // The copy is taken while the skin shows red. Later changes to the original must not reach it,
    // not even the Clear at the end.
    StateSkin copy(skin);
    ASSERT_EQ(skin.SetImages(blue, {}, {}, {}, 1, 0, SkinRect{}), 1);
    const std::uint32_t bluePixel = colourAfterPaint(skin);
    EXPECT_NE(bluePixel, redPixel);
    EXPECT_EQ(colourAfterPaint(copy), redPixel);  // the copy keeps its own look
    ASSERT_EQ(skin.SetImages(red, {}, {}, {}, 1, 0, SkinRect{}), 1);
    EXPECT_EQ(colourAfterPaint(skin), redPixel);
    skin.Clear();
    EXPECT_EQ(colourAfterPaint(copy), redPixel);
}
