// A change of text, caret or selection repaints only the lines that changed, and the image it
// leaves is the image a whole paint makes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/MemoryDc.h"
#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

using CountingBox = editfixture::PaintCountingBox;

// The back buffer's pixels, with the columns the caret may cover blanked.
std::vector<std::uint32_t> ImageWithoutCaret(CountingBox& box)
{
    // If the back buffer's DC can't be viewed the result is empty, which Check's ASSERT_FALSE
    // turns into a failure rather than a silent match of two empty images.
    DibView view;
    if (!ViewDib(box.GetBackBufferDc(false), view)) return {};
    // Pending GDI drawing is flushed first so the copied pixels include everything the box has
    // drawn so far.
    GdiFlush();
    const int width = view.width, height = view.height;
    // Rows are copied one at a time through view.Line, four bytes a pixel, into a tightly packed
    // width by height array, so two images compare position by position.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y * width)], view.Line(y), static_cast<std::size_t>(width) * 4);
    // The caret sits at floor(CaretX), and columns caret-1 to caret+2 are zeroed and clipped to
    // the image; for CaretX 12.7 that is columns 11 to 14, so a caret drawn or hidden never counts
    // as a difference.
    const int caret = static_cast<int>(std::floor(box.CaretX()));
    for (int y = 0; y < height; ++y)
        for (int x = caret - 1; x <= caret + 2; ++x)
            if (x >= 0 && x < width) pixels[static_cast<std::size_t>(y * width + x)] = 0;
    return pixels;
}

// Returns the number of differing pixels, or -1 when the sizes differ, so a size mismatch also
// fails a check against 0.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

void TypeBytes(TextEditBox& box, const std::string& bytes)
{
    // Bytes go to OnChar one by one, cast through unsigned char so bytes of 0x80 and above arrive
    // as positive values rather than negative chars.
    for (char c : bytes) box.OnChar(static_cast<unsigned char>(c), 0x1E0001);
}

// A hook of sixteen 32-bit arguments that draws nothing and returns 0; only its presence on the
// box matters to these tests.
std::int32_t __stdcall NoDrawing(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return 0;
}

struct EditBoxRepaintTest : ::testing::Test {
    // Builds a 160-pixel-high multi-line box with 9-pixel characters and four paragraphs, then
    // paints it whole once so every Check starts from a complete image.
    void Make(int width)
    {
        TextEditBoxOptions o;
        o.multiLine = 1;
        o.width = width;
        o.height = 160;
        ASSERT_GT(box.Create(host.hwnd, o), 0);
        // The measurer is set before the text so the layout uses the fixed widths.
        box.SetCharMeasurer(std::make_unique<TableMeasurer>(9.0f));
        box.TextProperty("first line\r\nsecond line\r\nthird line\r\nfourth", false);
        box.Paint(kPaintBackBufferOnly);
    }
    // Runs the step, then checks it painted no whole image (when asked) and left the image a
    // whole paint makes.
    void Check(const char* what, const std::function<void()>& step, bool inPart = true)
    {
        // The count is reset so it holds only the whole paints the step itself made.
        box.paints = 0;
        step();
        if (inPart) {
            EXPECT_EQ(box.paints, 0) << what;
        }
        // The image the step left is taken before a whole paint replaces it, and the two must
        // match pixel for pixel outside the caret columns.
        const std::vector<std::uint32_t> changed = ImageWithoutCaret(box);
        ASSERT_FALSE(changed.empty()) << what;
        box.Paint(kPaintBackBufferOnly);
        EXPECT_EQ(Differences(changed, ImageWithoutCaret(box)), 0) << what;
    }
    Host host;
    CountingBox box;
};

} // namespace

TEST_F(EditBoxRepaintTest, EditsRepaintTheirLinesAndLeaveTheImageAWholePaintMakes)
{
    Make(300);
    Check("a character at a line's end", [&] {
        box.SetCaret({2, 1, 6});
        box.OnChar('x', 0x1E0001);
    });
    Check("backspace", [&] { box.HandleKey(VK_BACK, 0); });
    Check("a line break moves the lines below", [&] {
        box.SetCaret({1, 1, 3});
        box.OnChar('\r', 0x1C0001);
    });
    Check("shift and arrows select", [&] {
        box.HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
        box.HandleKey(VK_RIGHT, TextEditBox::kKeyShift);
        box.HandleKey(VK_RIGHT, TextEditBox::kKeyShift);
    });
    Check("typing over the selection", [&] { box.OnChar('y', 0x1E0001); });
    Check("a Chinese character in two bytes", [&] { TypeBytes(box, "中"); });
    Check("delete joins two lines", [&] {
        box.SetCaret({1, 1, 3});
        box.HandleKey(VK_DELETE, 0);
    });
    Check("a caret move changes no line", [&] { box.HandleKey(VK_LEFT, 0); });
    const RECT area = box.TextRect();
    const RECT third = box.Model().LineRect(3, 1);
    // The press lands 20 pixels in, halfway down the rectangle LineRect(3, 1) gives, and the drag
    // ends 8 pixels above its top, so the selection crosses a paragraph break, as the next check
    // confirms.
    box.OnMousePress(area.left + 20, (third.top + third.bottom) / 2);
    Check("a mouse drag over two lines", [&] { box.OnMouseDrag(area.left + 40, third.top - 8); });
    EXPECT_NE(box.SelectedText().find("\r\n"), std::string::npos);
    // Dragging back to the same line shrinks the selection to 20..30 pixels on one line: not
    // empty, with no break.
    Check("and back", [&] { box.OnMouseDrag(area.left + 30, (third.top + third.bottom) / 2); });
    EXPECT_FALSE(box.SelectedText().empty());
    EXPECT_EQ(box.SelectedText().find("\r\n"), std::string::npos);
    box.OnMouseRelease(area.left + 30, (third.top + third.bottom) / 2);
    // The final text holds the combined effect of every edit above, so a partial repaint that also
    // changed the text would be caught here.
    EXPECT_EQ(box.Text(), "firy中 line\r\nsecond line\r\nthird line\r\nfourth");
}

TEST_F(EditBoxRepaintTest, ALineThatWrapsOrUnwrapsRepaintsTheLinesItMoves)
{
    Make(120);  // about ten characters a line
    Check("typing wraps the word onto the next line", [&] {
        // With 120 pixels and 9-pixel characters, eight more characters inside "first line" push a
        // word onto a new line, so lines below the edited one move too.
        box.SetCaret({1, 1, 5});
        TypeBytes(box, "abcdefgh");
    });
    Check("deleting unwraps it", [&] {
        for (int i = 0; i < 8; ++i) box.HandleKey(VK_BACK, 0);
    });
}

TEST_F(EditBoxRepaintTest, ADrawHookOrAChangedLookGetsAWholePaint)
{
    Make(300);
    box.SetDrawHook(&NoDrawing);
    Check("with a draw hook", [&] {
        box.SetCaret({1, 1, 5});
        box.OnChar('x', 0x1E0001);
    }, false);
    EXPECT_GE(box.paints, 1);
    box.SetDrawHook(nullptr);
    box.Paint(kPaintBackBufferOnly);
    // Only the colours change here; the selection change that follows must repaint whole so the
    // new colour reaches every selected line.
    box.SetSelectionColors(0x00FF00, 200, std::nullopt, std::nullopt, false);  // no repaint asked
    // Shift is pressed outside the checked step, so only the arrow key's paint is counted.
    box.HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
    Check("a new selection colour", [&] { box.HandleKey(VK_RIGHT, TextEditBox::kKeyShift); }, false);
    EXPECT_GE(box.paints, 1);
}

TEST_F(EditBoxRepaintTest, TheKeptBackgroundIsTheOneDrawingItAfreshMakes)
{
    Make(300);
    // a draw hook makes the box draw its background and frame every time
    auto wholeImages = [&] {
        box.SetDrawHook(nullptr);
        box.Paint(kPaintBackBufferOnly);
        const std::vector<std::uint32_t> kept = ImageWithoutCaret(box);
        box.SetDrawHook(&NoDrawing);
        box.Paint(kPaintBackBufferOnly);
        const std::vector<std::uint32_t> fresh = ImageWithoutCaret(box);
        box.SetDrawHook(nullptr);
        return std::make_pair(kept, fresh);
    };
    const auto [kept, fresh] = wholeImages();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(Differences(kept, fresh), 0);
    box.BackColor(0x3366CC, 0);  // a new look, no repaint asked
    const auto [keptAfter, freshAfter] = wholeImages();
    EXPECT_EQ(Differences(keptAfter, freshAfter), 0);
    // The kept background must follow the new colour: more than 1000 pixels differ from the image
    // before BackColor.
    EXPECT_GT(Differences(kept, keptAfter), 1000);  // the new colour, not the kept old background
}
