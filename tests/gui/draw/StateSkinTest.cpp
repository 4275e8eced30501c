// StateSkin record: setters, getters, marker slicing, clearing and deep copies.
#include "gui/draw/StateSkin.h"

#include "StateSkinTestImages.h"

#include <gtest/gtest.h>

using namespace ks;
using testimages::Bytes;

namespace {

// An opaque grey background, so only the listed positions carry the marker colour.
constexpr Gdiplus::ARGB kBase = 0xFF808080;

// A W x H image of one colour with marker pixels at the given positions.
Bytes MarkerImage(int width, int height, std::vector<std::pair<int, int>> markers, Gdiplus::ARGB base = kBase)
{
    // Each pixel is looked up in the marker list: listed positions get kSkinMarkerColour and all
    // others the base colour.
    return testimages::MakePng(width, height, [&](int x, int y) {
        for (auto [mx, my] : markers)
            if (mx == x && my == y) return kSkinMarkerColour;
        return base;
    });
}

SkinRectF F(float x, float y, float w, float h) { return {x, y, w, h}; }

} // namespace

TEST(StateSkinTest, NewSkinIsEmpty)
{
    StateSkin skin;
    EXPECT_EQ(skin.GetMode(), 0);
    EXPECT_EQ(skin.BorderMode(), 0);
    EXPECT_EQ(skin.ImageMode(), 0);
    // Each of the four states starts with nine zero slice rectangles, no image and width 0.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(skin.State(s).slices.size(), 9u);
        EXPECT_TRUE(skin.State(s).image.empty());
        EXPECT_EQ(skin.GetSize(s).width, 0);
    }
}

TEST(StateSkinTest, SetColorsFillsMissingColoursAndLimits)
{
    struct Case {
        Gdiplus::ARGB normal, c1, c2, c3;
        std::int32_t width;
        float radius;
        SkinRect colours;
        std::int32_t wantWidth, wantRadius;
    };
    // First case: missing colours take the normal colour, width 0 becomes 1 and radius 4.9
    // truncates to 4. Second: width -3 also becomes 1 and radius -4.9 truncates to -4, so only the
    // width has a floor. Third: all values pass through unchanged.
    const Case cases[] = {
        {0x80FF0000, 0xFF00FF00, 0, 0, 0, 4.9f, {int(0x80FF0000), int(0xFF00FF00), int(0x80FF0000), int(0x80FF0000)}, 1, 4},
        {0x80FF0000, 0, 0, 0, -3, -4.9f, {int(0x80FF0000), int(0x80FF0000), int(0x80FF0000), int(0x80FF0000)}, 1, -4},
        {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 5, 0, {int(0xFF000001), int(0xFF000002), int(0xFF000003), int(0xFF000004)}, 5, 0},
    };
    for (const Case& c : cases) {
        StateSkin skin;
        // The four colours land in state 0's stateRect and the style value 2 in its fitWindow.
        ASSERT_EQ(skin.SetColors(c.normal, c.c1, c.c2, c.c3, 2, c.width, c.radius), 1);
        EXPECT_EQ(skin.GetMode(), 1);
        EXPECT_EQ(skin.BorderMode(), 1);
        EXPECT_EQ(skin.ImageMode(), 0);
        EXPECT_EQ(skin.State(0).stateRect, c.colours);
        EXPECT_EQ(skin.State(0).fitWindow, 2); // dash style
        EXPECT_EQ(skin.GetBorderWidth(), c.wantWidth);
        EXPECT_EQ(skin.GetCornerRadius(), c.wantRadius);
    }
    StateSkin skin;
    // A zero normal colour fails and leaves both modes at 0, even when another colour is given.
    EXPECT_EQ(skin.SetColors(0, 0xFF00FF00), 0);
    EXPECT_EQ(skin.GetMode(), 0);
    EXPECT_EQ(skin.BorderMode(), 0);
}

TEST(StateSkinTest, SetImagesCopiesStateZeroIntoMissingStates)
{
    const Bytes a = testimages::SolidPng(4, 4, 0xFFFF0000);
    const Bytes b = testimages::SolidPng(4, 4, 0xFF00FF00);
    StateSkin skin;
    // Without a state-0 image the call fails, whatever the other states hold.
    EXPECT_EQ(skin.SetImages({}, b), 0);
    EXPECT_EQ(skin.GetMode(), 0);
    // States 1 and 3 are empty and take state 0's image; border width 0 becomes 1 and radius 3.7
    // truncates to 3.
    ASSERT_EQ(skin.SetImages(a, {}, b, {}, 0, 3.7f), 1);
    EXPECT_EQ(skin.GetMode(), 1);
    EXPECT_EQ(skin.ImageMode(), 1);
    EXPECT_EQ(skin.BorderMode(), 0);
    EXPECT_EQ(skin.StateImage(0), a);
    EXPECT_EQ(skin.StateImage(1), a);
    EXPECT_EQ(skin.StateImage(2), b);
    EXPECT_EQ(skin.StateImage(3), a);
    EXPECT_EQ(skin.ImageMargins(), SkinRect{});
    EXPECT_EQ(skin.GetBorderWidth(), 1);
    EXPECT_EQ(skin.GetCornerRadius(), 3);
}

TEST(StateSkinTest, SliceImageByMarkers)
{
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::pair<int, int>> markers;
        std::array<SkinRectF, 9> slices;
        std::int32_t whole;
    };
    const SkinRectF z{};
    const Case cases[] = {
        {"full grid", 20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}},
         {F(0, 0, 5, 5), F(0, 14, 5, 6), F(14, 0, 6, 5), F(14, 14, 6, 6), F(0, 7, 5, 6), F(7, 0, 6, 5), F(14, 7, 6, 6),
          F(7, 14, 6, 6), F(7, 7, 6, 6)}, 0},
        {"no markers", 20, 20, {}, {z, z, z, z, z, z, z, z, z}, 1},
        {"columns only", 20, 10, {{6, 1}, {13, 1}}, {F(0, 0, 5, 10), z, F(14, 0, 6, 10), z, z, F(7, 0, 6, 10), z, z, z}, 0},
        {"single right", 20, 10, {{13, 1}}, {F(0, 0, 12, 10), z, F(14, 0, 6, 10), z, z, z, z, z, z}, 0},
        {"single left", 20, 10, {{6, 1}}, {F(0, 0, 5, 10), z, F(7, 0, 13, 10), z, z, z, z, z, z}, 0},
        {"marker at x 0 ignored", 20, 10, {{0, 1}}, {z, z, z, z, z, z, z, z, z}, 1},
        {"other rows ignored", 20, 10, {{6, 0}, {13, 2}}, {z, z, z, z, z, z, z, z, z}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinStateRecord record;
        const Bytes image = MarkerImage(c.w, c.h, c.markers);
        // The result packs the size as height * 65536 + width, for example 20 x 10 gives 10 *
        // 65536 + 20 = 655380.
        EXPECT_EQ(StateSkin::SliceImage(image, record), c.h * 65536 + c.w);
        EXPECT_EQ(record.image, image);
        // wholeImage is 1 only when no usable marker was found; the slices then stay zero.
        EXPECT_EQ(record.wholeImage, c.whole);
        ASSERT_EQ(record.slices.size(), 9u);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(record.slices[static_cast<std::size_t>(i)], c.slices[static_cast<std::size_t>(i)]) << "slice " << i + 1;
    }
}

TEST(StateSkinTest, SliceImageOfBadBytesIsWholeAndSizeless)
{
    for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3}}) {
        SkinStateRecord record;
        // Empty or undecodable bytes give size 0 and wholeImage 1, but the bytes are still stored
        // in the record.
        EXPECT_EQ(StateSkin::SliceImage(bytes, record), 0);
        EXPECT_EQ(record.wholeImage, 1);
        EXPECT_EQ(record.image, bytes);
    }
    // a one-row image has no row y = 1: no marker is read
    SkinStateRecord record;
    EXPECT_EQ(StateSkin::SliceImage(testimages::SolidPng(20, 1, kSkinMarkerColour), record), 65536 + 20);
    EXPECT_EQ(record.wholeImage, 1);
}

TEST(StateSkinTest, NineGridDefaultsAndGivenValues)
{
    const Bytes grid = MarkerImage(20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}});
    StateSkin skin;
    // With its defaults the nine-grid setter gives corner radius 10 and border width 3; the 0, 0
    // passed below sets both to 0, so here 0 is a value rather than a keep.
    ASSERT_EQ(skin.SetImagesNineGrid(grid), 1);
    EXPECT_EQ(skin.GetMode(), 1);
    EXPECT_EQ(skin.GetCornerRadius(), 10);
    EXPECT_EQ(skin.GetBorderWidth(), 3);
    // Missing states take state 0's image, so every state reports 20 x 20.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(skin.GetSize(s).width, 20);
        EXPECT_EQ(skin.GetSize(s).height, 20);
    }
    ASSERT_EQ(skin.SetImagesNineGrid(grid, std::nullopt, std::nullopt, std::nullopt, 0, 0), 1);
    EXPECT_EQ(skin.GetCornerRadius(), 0);
    EXPECT_EQ(skin.GetBorderWidth(), 0);
}

TEST(StateSkinTest, NineGridFailureStillEmptiesTheSkin)
{
    const Bytes grid = MarkerImage(20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}});
    StateSkin skin;
    ASSERT_EQ(skin.SetImagesNineGrid(grid), 1);
    skin.SetRect(1, 2, 3, 4);
    const SkinRect stateRect{1, 2, 3, 4};
    const SkinRectF fitRect{0, 0, 50, 40};
    for (const Bytes& bad : {Bytes{}, Bytes{9, 9, 9}}) {
        // A failing state-0 image returns 0 and clears the images, mode and draw rectangle. The
        // fit and state-rectangle arguments are still written into all four states.
        EXPECT_EQ(skin.SetImagesNineGrid(bad, grid, grid, grid, 5, 5, 1, stateRect, fitRect, 77, 2), 0);
        EXPECT_EQ(skin.GetMode(), 0);
        EXPECT_EQ(skin.DrawRect(), SkinRect{});
        for (int s = 1; s < 4; ++s) EXPECT_TRUE(skin.State(s).image.empty());
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(skin.State(s).fitMode, 1);
            EXPECT_EQ(skin.State(s).fitWindow, 77);
            EXPECT_EQ(skin.State(s).fitControl, 2);
            EXPECT_EQ(skin.State(s).stateRect, stateRect);
            EXPECT_EQ(skin.State(s).fitRect, fitRect);
        }
    }
}

TEST(StateSkinTest, MissingStatesAreIndependentCopiesOfStateZero)
{
    const Bytes grid = MarkerImage(20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}});
    const Bytes other = MarkerImage(30, 10, {{10, 1}, {20, 1}}, 0xFF112233);
    StateSkin skin;
    // State 2 is given as nullopt and copies state 0; state 3 is given as empty bytes and stays
    // empty, so nullopt and empty differ here.
    ASSERT_EQ(skin.SetImagesNineGrid(grid, other, std::nullopt, Bytes{}), 1);
    EXPECT_EQ(skin.State(1).image, other);
    EXPECT_EQ(skin.GetSize(1).width, 30);
    EXPECT_EQ(skin.State(2).image, grid);
    EXPECT_EQ(skin.State(2).slices, skin.State(0).slices);
    EXPECT_EQ(skin.GetSize(2).width, 20);
    EXPECT_TRUE(skin.State(3).image.empty()); // given empty: nothing to draw
    // Changing state 0 afterwards must not reach state 2, which proves the copy is deep; 5 is the
    // width of the grid's top-left slice.
    skin.State(0).slices[0].width = 99;
    skin.State(0).image.clear();
    EXPECT_EQ(skin.State(2).slices[0].width, 5);
    EXPECT_EQ(skin.State(2).image, grid);
}

TEST(StateSkinTest, CopiesAreDeep)
{
    const Bytes grid = MarkerImage(20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}});
    StateSkin skin;
    skin.SetImages(grid, {}, {}, {}, 2, 0, SkinRect{1, 2, 3, 4});
    skin.SetImagesNineGrid(grid);
    skin.Text(std::string("皮肤"));
    // After copy construction, edits to the source's images, slices, text and mode must leave the
    // copy as it was.
    StateSkin copy = skin;
    skin.State(0).image.assign(3, 7);
    skin.State(1).slices.clear();
    skin.Text(std::string("x"));
    skin.SetImages(testimages::SolidPng(2, 2, 0xFF000000));
    EXPECT_EQ(copy.State(0).image, grid);
    EXPECT_EQ(copy.State(1).slices.size(), 9u);
    EXPECT_EQ(copy.Text(), std::string("皮肤"));
    EXPECT_EQ(copy.StateImage(0), grid);
    EXPECT_EQ(copy.ImageMargins(), (SkinRect{1, 2, 3, 4}));
    StateSkin assigned;
    assigned = copy;
    // The same holds for assignment: editing copy leaves assigned at its zero width.
    copy.State(3).fitRect.width = 5;
    EXPECT_EQ(assigned.State(3).fitRect.width, 0);
}

TEST(StateSkinTest, ClearKeepsLooksAndSetBorderRestoresThem)
{
    StateSkin skin;
    skin.SetColors(0xFF0000FF, 0, 0, 0, 0, 2, 6);
    skin.Text(std::string("t"));
    // Clear drops the mode, width, radius and slices but keeps BorderMode, the colour in stateRect
    // and the text, so SetBorder can bring the border back.
    skin.Clear();
    EXPECT_EQ(skin.GetMode(), 0);
    EXPECT_EQ(skin.GetBorderWidth(), 0);
    EXPECT_EQ(skin.GetCornerRadius(), 0);
    EXPECT_TRUE(skin.State(0).slices.empty());
    EXPECT_EQ(skin.BorderMode(), 1);
    EXPECT_EQ(skin.State(0).stateRect.v1, int(0xFF0000FF));
    EXPECT_EQ(skin.Text(), "t");
    skin.SetBorder(2);
    EXPECT_EQ(skin.GetMode(), 1);
    EXPECT_EQ(skin.GetBorderWidth(), 2);
    EXPECT_EQ(skin.GetCornerRadius(), 0);
    // A nullopt width keeps the 2 set before, and only the radius changes.
    skin.SetBorder(std::nullopt, 8);
    EXPECT_EQ(skin.GetBorderWidth(), 2);
    EXPECT_EQ(skin.GetCornerRadius(), 8);
}

TEST(StateSkinTest, StateRectsAndText)
{
    StateSkin skin;
    // The same pair of rectangles is written into all four states.
    skin.SetAllStateRects({1, 2, 3, 4}, {5, 6, 7, 8});
    for (int s = 0; s < 4; ++s) EXPECT_EQ(skin.StateRectA(s), (SkinRect{1, 2, 3, 4}));
    // A second argument stores into that state and returns it. For an index outside 0..3 nothing
    // is stored and state 0's rectangle comes back.
    EXPECT_EQ(skin.StateRectA(2, SkinRect{9, 9, 9, 9}), (SkinRect{9, 9, 9, 9}));
    EXPECT_EQ(skin.StateRectA(7, SkinRect{8, 8, 8, 8}), (SkinRect{1, 2, 3, 4})); // state 0's, nothing stored
    EXPECT_EQ(skin.StateRectA(-1), (SkinRect{1, 2, 3, 4}));
    EXPECT_EQ(skin.StateRectB(3, SkinRectF{1, 1, 2, 2}), (SkinRectF{1, 1, 2, 2}));
    EXPECT_EQ(skin.StateRectB(4, SkinRectF{3, 3, 3, 3}), (SkinRectF{5, 6, 7, 8}));
    EXPECT_EQ(skin.Text(), "");
    // With an argument Text sets the text and returns the new value.
    EXPECT_EQ(skin.Text(std::string("文字")), "文字");
    EXPECT_EQ(skin.Text(), "文字");
}

TEST(StateSkinTest, SetAllAndGetAll)
{
    const Bytes grid = MarkerImage(20, 20, {{6, 1}, {13, 1}, {1, 6}, {1, 13}});
    const Bytes cols = MarkerImage(20, 10, {{6, 1}, {13, 1}});
    StateSkin skin;
    ASSERT_EQ(skin.SetImagesNineGrid(grid, std::nullopt, std::nullopt, std::nullopt, 4, 2, 0, {1, 1, 1, 1}, {0, 0, 10, 10}), 1);
    // Border width 0 keeps the 2 set before, and empty bytes keep state 0's image. cols replaces
    // state 1's image and is sliced again.
    skin.SetAll(0, 6, {Bytes{}, cols, Bytes{}, Bytes{}}, 1, 0, 3, {0, 0, 0, 5}, {0, 0, 0, 40});
    StateSkinValues v;
    skin.GetAll(v);
    EXPECT_EQ(v.borderWidth, 2); // 0 keeps
    EXPECT_EQ(v.cornerRadius, 6);
    EXPECT_EQ(v.images[0], grid);
    EXPECT_EQ(v.images[1], cols);
    EXPECT_EQ(skin.GetSize(1).height, 10);
    // State 1 was sliced again from cols: markers at x 6 and 13 give a top slice starting at 7 and
    // 6 wide, with all 10 rows, since cols has no row markers.
    EXPECT_EQ(skin.State(1).slices[kSliceTop], F(7, 0, 6, 10));
    EXPECT_EQ(v.fitMode, 1);
    EXPECT_EQ(v.fitWindow, 0);
    EXPECT_EQ(v.fitControl, 3);
    EXPECT_EQ(v.stateRect, (SkinRect{1, 1, 1, 1})); // third value 0: kept
    EXPECT_EQ(v.fitRect, (SkinRectF{0, 0, 10, 10})); // width 0: kept
    EXPECT_EQ(skin.GetMode(), 1);
    // A nullopt fit mode keeps 1, while the nonzero rectangles replace the stored ones.
    skin.SetAll(0, 0, {}, std::nullopt, 0, 0, {2, 2, 2, 2}, {0, 0, 30, 20});
    skin.GetAll(v);
    EXPECT_EQ(v.fitMode, 1);
    EXPECT_EQ(v.stateRect, (SkinRect{2, 2, 2, 2}));
    EXPECT_EQ(v.fitRect, (SkinRectF{0, 0, 30, 20}));
}

TEST(StateSkinTest, DerefAndStoreToOutNameSkinObjects)
{
    StateSkin first, second;
    first.Text(std::string("first"));
    const StateSkin& constFirst = first;
    // Deref returns the object itself, through both const and non-const access.
    EXPECT_EQ(first.Deref(), &first);
    EXPECT_EQ(constFirst.Deref(), &first);

    StateSkin* variable = &first;
    // StoreToOut writes the pointer into the variable and returns 1. The object named before is
    // not touched, and null can be stored too.
    EXPECT_EQ(StateSkin::StoreToOut(variable, &second), 1);
    EXPECT_EQ(variable, &second);
    EXPECT_EQ(variable->Deref(), &second);
    EXPECT_EQ(first.Text(), "first");  // the object named before is left as it was
    EXPECT_EQ(StateSkin::StoreToOut(variable, nullptr), 1);
    EXPECT_EQ(variable, nullptr);
}
