// The text of a box with a rounded skin keeps out of the skin's corners: selection and characters
// are clipped to the text area rounded one pixel less than the skin, or, while the vertical bar's
// room is kept at the right, to the area with only its left corners cut.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/MemoryDc.h"
#include "gui/draw/StateSkin.h"
#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/controls/PaintCapture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

// The four corners of the text area, each as the 2 x 2 pixels in it.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
const char* const kCornerNames[] = {"top left", "top right", "bottom left", "bottom right"};

std::vector<POINT> CornerPixels(const RECT& area, Corner corner)
{
    const int x = corner == kTopLeft || corner == kBottomLeft ? area.left : area.right - 2;
    const int y = corner == kTopLeft || corner == kTopRight ? area.top : area.bottom - 2;
    return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
}

// A box's pixels, from its own paint into a bitmap or from its back buffer.
using Pixels = std::vector<std::uint32_t>;

Pixels SnapshotPixels(TextEditBox& box)
{
    const auto image = controlsfixture::Snapshot(box);
    if (!image->Ok()) return {};
    Pixels pixels(static_cast<std::size_t>(image->Width() * image->Height()));
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) pixels[static_cast<std::size_t>(y * image->Width() + x)] = image->At(x, y);
    return pixels;
}

using editfixture::BackBufferPixels;

// How many pixels of the corner differ between the two images of a box of the given width.
int CornerDifferences(const Pixels& a, const Pixels& b, int width, const RECT& area, Corner corner)
{
    int n = 0;
    for (const POINT& p : CornerPixels(area, corner)) {
        const std::size_t i = static_cast<std::size_t>(p.y * width + p.x);
        n += a.at(i) != b.at(i) ? 1 : 0;
    }
    return n;
}

using CountingBox = editfixture::PaintCountingBox;

class EditBoxClipTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    // A multi-line box framed by a one-pixel border skin with the corner radius given (none when
    // below 0), opaque red selection. With text, every character is as wide as the text area, so
    // that each line and its selection fill the area's width; the text is selected.
    void Make(CountingBox& box, int radius, bool verticalBar, const std::string& text)
    {
        StateSkin skin;
        ASSERT_NE(skin.SetColors(0xFF3060C0, 0, 0, 0, 0, 1, static_cast<float>(radius)), 0);
        TextEditBoxOptions o;
        o.multiLine = 1;
        o.width = kWidth;
        o.height = kHeight;
        o.verticalBar = verticalBar ? 1 : 0;
        if (radius >= 0) o.skin = &skin;
        ASSERT_GT(box.Create(host.hwnd, o), 0);
        const RECT area = box.TextRect();
        box.SetCharMeasurer(std::make_unique<TableMeasurer>(static_cast<float>(area.right - area.left)));
        box.SetSelectionColors(0x0000FF, 255, std::nullopt, std::nullopt, false);
        if (text.empty()) return;
        box.TextProperty(text, false);
        box.SetCaret({1, 1, 0});
        box.ScrollIntoView(1, 1, 0);
        box.SelectAll();
    }

    Host host;
};

} // namespace

TEST_F(EditBoxClipTest, TextStaysOutOfTheCornersOfARoundedSkin)
{
    struct Case {
        const char* name;
        int radius;  // below 0: no skin
        bool verticalBar;
        bool clean[4];  // per corner: the text keeps out of it
    } cases[] = {
        {"no skin: the plain area", -1, false, {false, false, false, false}},
        {"a square skin", 0, true, {false, false, false, false}},
        {"radius 1 rounds the area by 0", 1, false, {false, false, false, false}},
        {"radius 1, bar kept: no cut", 1, true, {false, false, false, false}},
        {"rounded skin, no bar", 20, false, {true, true, true, true}},
        {"rounded skin, bar kept: square at the right", 20, true, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        CountingBox withText, empty;
        Make(withText, c.radius, c.verticalBar, std::string(20, 'x'));
        Make(empty, c.radius, c.verticalBar, "");
        ASSERT_FALSE(withText.SelectedText().empty()) << c.name;
        const RECT area = withText.TextRect();
        ASSERT_EQ(area.right, empty.TextRect().right) << c.name;
        ASSERT_EQ(withText.Model().LineRect(1, 2).right, area.right) << c.name << ": a line fills the area";
        const Pixels a = SnapshotPixels(withText), b = SnapshotPixels(empty);
        ASSERT_EQ(a.size(), static_cast<std::size_t>(kWidth * kHeight)) << c.name;
        ASSERT_EQ(b.size(), a.size()) << c.name;
        for (const Corner corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
            const int differing = CornerDifferences(a, b, kWidth, area, corner);
            if (c.clean[corner])
                EXPECT_EQ(differing, 0) << c.name << ", " << kCornerNames[corner];
            else
                EXPECT_GT(differing, 0) << c.name << ", " << kCornerNames[corner];
        }
        // the selection still reaches every edge of the area between the corners
        const int midX = (area.left + area.right) / 2, midY = (area.top + area.bottom) / 2;
        for (const POINT& p : std::vector<POINT>{{area.left, midY}, {area.right - 1, midY}, {midX, area.top}, {midX, area.bottom - 1}}) {
            const std::size_t i = static_cast<std::size_t>(p.y * kWidth + p.x);
            EXPECT_NE(a[i], b[i]) << c.name << " at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(EditBoxClipTest, LinesRepaintedAloneKeepOutOfTheCornersToo)
{
    CountingBox box, empty;
    Make(box, 20, false, std::string(20, 'x'));
    Make(empty, 20, false, "");
    box.SetSelection({});
    box.Paint(kPaintBackBufferOnly);
    empty.Paint(kPaintBackBufferOnly);
    // the selection grows over the top lines: only they are painted again
    box.paints = 0;
    box.HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
    for (int i = 0; i < 3; ++i) box.HandleKey(VK_DOWN, TextEditBox::kKeyShift);
    EXPECT_EQ(box.paints, 0);
    ASSERT_EQ(box.Selection().start.line, 1);
    ASSERT_EQ(box.ScrollY(), 0);
    const Pixels a = BackBufferPixels(box), b = BackBufferPixels(empty);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(b.size(), a.size());
    const RECT area = box.TextRect();
    EXPECT_EQ(CornerDifferences(a, b, kWidth, area, kTopLeft), 0);
    EXPECT_EQ(CornerDifferences(a, b, kWidth, area, kTopRight), 0);
    const std::size_t top = static_cast<std::size_t>(area.top * kWidth + (area.left + area.right) / 2);
    EXPECT_NE(a[top], b[top]);  // the selection is there between the corners
}
