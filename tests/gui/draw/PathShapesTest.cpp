/*
 * Tests the GDI+ path builders and the rotation helper. AddRoundRectPath keeps its corner size
 * between 1 and the shorter side, and 0 or less gives a plain rectangle. AddOpenFramePath cuts the
 * two left corners and leaves the right side square. AddCapsulePath fills its bounds with round
 * ends, and RotateWorldAboutPoint turns a graphics about a point in either matrix order. Shapes
 * are checked by reading their points back and by hit-testing with GdipIsVisiblePathPoint.
 */
#include "gui/draw/PathShapes.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <vector>

#include "gui/draw/Graphics.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/WorldRotation.h"

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

void StartGdiplus()
{
    // A function-local static runs the GDI+ startup only on the first call, however many tests
    // call this.
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
}

// Builds a round rectangle of 200 x 100 at 10, 20 and returns its points, so two corner sizes can
// be compared by the path they produce.
std::vector<Gdiplus::PointF> PathPoints(float corner)
{
    using namespace Gdiplus::DllExports;
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddRoundRectPath(path, 10, 20, 200, 100, corner);
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    // An empty path skips GdipGetPathPoints, so it is never called with a count of 0.
    if (count) GdipGetPathPoints(path, points.data(), count);
    GdipDeletePath(path);
    return points;
}

bool SamePoints(const std::vector<Gdiplus::PointF>& a, const std::vector<Gdiplus::PointF>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
    return true;
}

} // namespace

TEST(PathShapes, RoundRectCornerSizesAreClamped)
{
    StartGdiplus();
    const auto plain = PathPoints(0);
    // Corner 0 gives the plain rectangle with its four points, and -1 must give the same.
    EXPECT_EQ(plain.size(), 4u);
    EXPECT_TRUE(SamePoints(PathPoints(-1), plain));
    EXPECT_GT(PathPoints(10).size(), 4u);
    EXPECT_TRUE(SamePoints(PathPoints(0.5f), PathPoints(1)));
    // The shorter side is 100, so 250 clamps to 100 while 99 still gives a different path.
    EXPECT_TRUE(SamePoints(PathPoints(250), PathPoints(100)));
    EXPECT_FALSE(SamePoints(PathPoints(99), PathPoints(100)));
    AddRoundRectPath(nullptr, 0, 0, 1, 1, 5);  // no path: nothing happens
}

TEST(PathShapes, RoundRectPathLeavesTheCornersOutside)
{
    StartGdiplus();
    using namespace Gdiplus::DllExports;
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddRoundRectPath(path, 0, 0, 100, 60, 40);  // corner radius 20
    BOOL inside = FALSE;
    // (2, 2) falls in the cut-away corner arc, while (20, 2) lies past the 20 radius along the top
    // edge and so is inside.
    GdipIsVisiblePathPoint(path, 2, 2, nullptr, &inside);
    EXPECT_FALSE(inside);
    GdipIsVisiblePathPoint(path, 50, 30, nullptr, &inside);
    EXPECT_TRUE(inside);
    GdipIsVisiblePathPoint(path, 97, 57, nullptr, &inside);
    EXPECT_FALSE(inside);
    GdipIsVisiblePathPoint(path, 20, 2, nullptr, &inside);
    EXPECT_TRUE(inside);
    GdipDeletePath(path);
}

TEST(PathShapes, RotationAboutAPointAndCapsules)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    for (int order : {0, 1}) {
        Gdiplus::GpBitmap* b = nullptr;
        GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &b);
        Gdiplus::GpGraphics* g = nullptr;
        GdipGetImageGraphicsContext(b, &g);
        // Either order must give the same result for a single turn: (20, 10) rotated 90 degrees
        // about (10, 10) lands on (10, 20).
        EXPECT_TRUE(RotateWorldAboutPoint(g, 90, PointF(10, 10), order));
        Gdiplus::GpPointF p(20, 10);
        GdipTransformPoints(g, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &p, 1);
        EXPECT_NEAR(p.X, 10, 0.01) << order;
        EXPECT_NEAR(p.Y, 20, 0.01) << order;
        GdipDeleteGraphics(g);
        GdipDisposeImage(b);
    }
    struct Case {
        std::optional<float> diameter;
        float height;
    };
    // Without a diameter the capsule keeps the full 30 height; a 20 diameter gives a capsule 20
    // high within the same 100 width.
    for (const Case& c : {Case{std::nullopt, 30}, Case{20.0f, 20}}) {
        GpPath* path = nullptr;
        GdipCreatePath(Gdiplus::FillModeAlternate, &path);
        AddCapsulePath(path, 5, 7, 100, 30, c.diameter);
        Gdiplus::GpRectF bounds;
        GdipGetPathWorldBounds(path, &bounds, nullptr, nullptr);
        EXPECT_NEAR(bounds.X, 5, 0.5);
        EXPECT_NEAR(bounds.Y, 7, 0.5);
        EXPECT_NEAR(bounds.Width, 100, 0.5);
        EXPECT_NEAR(bounds.Height, c.height, 0.5);
        GdipDeletePath(path);
    }
}

TEST(PathShapes, TheOpenFrameCutsTheLeftCornersAndClosesSquareAtTheRight)
{
    StartGdiplus();
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddOpenFramePath(path, 10, 20, 100, 60, 20);  // cut by 10
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    if (count) GdipGetPathPoints(path, points.data(), count);
    // The points start at the top right, run left along the top, step down the cut corners and end
    // at the bottom right; the right side is the edge back to the first point.
    EXPECT_TRUE(SamePoints(points, {{110, 20}, {20, 20}, {10, 30}, {10, 70}, {20, 80}, {110, 80}}));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (count) GdipGetPathTypes(path, types.data(), count);
    for (std::size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i] & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeLine) << i;  // one figure
    struct Probe {
        float x, y;
        bool inside;
    } probes[] = {{12, 22, false}, {12, 78, false}, {108, 22, true}, {108, 78, true}, {60, 50, true}, {25, 22, true}};
    for (const Probe& p : probes) {
        BOOL inside = FALSE;
        GdipIsVisiblePathPoint(path, p.x, p.y, nullptr, &inside);
        EXPECT_EQ(inside != FALSE, p.inside) << p.x << ", " << p.y;
    }
    GdipDeletePath(path);
    AddOpenFramePath(nullptr, 0, 0, 10, 10, 4);  // no path: nothing happens
}
