// The label: its text layout, alignment, wrapping and ellipsis, background and alignment setters.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../control/ControlsFixture.h"
#include "gui/control/SkinControl.h"
#include "gui/controls/SkinLabel.h"
#include "gui/draw/DrawCommand.h"
#include "gui/draw/StateSkin.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using Host = fixture::ControlHost;
using testimages::Bytes;

namespace {

// Every one-line layout in the table below carries these flags, while wrapping layouts carry 0.
constexpr std::int32_t kNoWrapFlags = 0x2000 | 0x800 | 0x1000;

// Places a label at (10, 10) and sets only the values the tests vary: size, caption, horizontal
// alignment, wrapping and ellipsis.
LabelOptions Box(int w, int h, std::string caption, int align = 0, int multiLine = 0, int ellipsis = 0)
{
    LabelOptions o;
    o.x = 10;
    o.y = 10;
    o.width = w;
    o.height = h;
    o.caption = std::move(caption);
    o.horizontalAlign = align;
    o.multiLine = multiLine;
    o.ellipsis = ellipsis;
    return o;
}

// The ink of a label painted into its back buffer, with a font large enough for stable bounds.
RECT Ink(Host& host, SkinLabel& label)
{
    // Every call sets the same 16-point black font before painting, so ink bounds can be compared
    // across labels; this also replaces whatever font the label had.
    FontValues font;
    font.face = "宋体";
    font.size = 16;
    font.colour = 0;
    label.SetControlFont(font);
    label.Paint(0);
    // Paint(0) draws into the host's back buffer for this label's id, and InkBounds returns the
    // rectangle of the drawn pixels there.
    return fixture::InkBounds(host.BackBuffer(label.GetId()));
}

} // namespace

TEST(SkinLabel, TheTextLayoutOfOneLineAndOfWrappingText)
{
    struct Case {
        const char* caption;
        int align, valign;
        bool multiLine, ellipsis;
        const char* text;
        std::int32_t flags, trimming;
    } cases[] = {
        {"a\r\nb\r\nc", 0, 1, false, false, "abc", kNoWrapFlags, 3},
        {"a\nb\rc", 2, 0, false, false, "a\nb\rc", kNoWrapFlags, 3},  // only CR LF pairs go
        {"a\r\nb", 1, 2, true, false, "a\r\nb", 0, 0},
        {"a\r\nb", 1, 2, true, true, "a\r\nb", 0, 3},
        {"", 0, 1, false, true, "", kNoWrapFlags, 3},
    };
    for (const Case& c : cases) {
        const LabelTextLayout layout = MakeLabelTextLayout(c.caption, c.align, c.valign, c.multiLine, c.ellipsis);
        EXPECT_EQ(layout.text, c.text) << c.caption;
        EXPECT_EQ(layout.formatFlags, c.flags) << c.caption;
        EXPECT_EQ(layout.trimming, c.trimming) << c.caption;
        // Both alignments pass through unchanged, whatever the text or mode.
        EXPECT_EQ(layout.alignment, c.align);
        EXPECT_EQ(layout.lineAlignment, c.valign);
    }
}

TEST(SkinLabel, CreateAndTheAlignmentSetters)
{
    Host host;
    fixture::PlainWindow plain;
    SkinLabel onPlain;
    // A plain window is not a registered owner, so Create refuses with 0.
    EXPECT_EQ(onPlain.Create(plain.hwnd), 0);
    SkinLabel label;
    const int id = label.Create(host.hwnd);
    ASSERT_GE(id, 1);
    // A second Create returns the existing id.
    EXPECT_EQ(label.Create(host.hwnd), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 1);
    // A label created without options is 100 x 30, left aligned and vertically centred.
    EXPECT_EQ(label.Width(), 100);
    EXPECT_EQ(label.Height(), 30);
    EXPECT_EQ(label.HorizontalAlign(), 0);
    EXPECT_EQ(label.VerticalAlign(), 1);

    struct Case {
        std::optional<std::int32_t> value;
        std::int32_t stored;
    } cases[] = {{2, 2}, {3, 2}, {-1, 2}, {std::nullopt, 2}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(label.HorizontalAlign(c.value), c.stored);
        EXPECT_EQ(label.VerticalAlign(c.value), c.stored);
    }
    label.Reset();
    EXPECT_EQ(label.VerticalAlign(), 0);  // the reset keeps the vertical alignment
}

TEST(SkinLabel, TheCaptionIsPlacedByItsAlignments)
{
    Host host;
    struct Case {
        int align, valign;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 2}};
    for (const Case& c : cases) {
        SkinLabel label;
        LabelOptions o = Box(200, 60, "WWW", c.align);
        o.verticalAlign = c.valign;
        ASSERT_GE(label.Create(host.hwnd, o), 1);
        const RECT ink = Ink(host, label);
        ASSERT_FALSE(IsRectEmpty(&ink)) << c.align;
        // The label is 200 x 60, so the centre is at (100, 30) in label coordinates; 6 pixels of
        // tolerance allow for glyph shapes.
        const int centreX = (ink.left + ink.right) / 2, centreY = (ink.top + ink.bottom) / 2;
        // Left and top alignment start the ink within 10 pixels of the label's edge, and right and
        // bottom alignment end it within 10 pixels of the far edge.
        if (c.align == 0) { EXPECT_LT(ink.left, 10); }
        if (c.align == 1) { EXPECT_NEAR(centreX, 100, 6); }
        if (c.align == 2) { EXPECT_GT(ink.right, 190); }
        if (c.valign == 0) { EXPECT_LT(ink.top, 10); }
        if (c.valign == 1) { EXPECT_NEAR(centreY, 30, 6); }
        if (c.valign == 2) { EXPECT_GT(ink.bottom, 50); }
    }
}

TEST(SkinLabel, OneLineStaysOnOneLineAndWrappingTextWraps)
{
    Host host;
    // The text is far wider than the 80-pixel label, so it either overflows one line or wraps.
    const std::string longText = "WWWW WWWW WWWW WWWW WWWW WWWW";
    SkinLabel single, wrapped;
    ASSERT_GE(single.Create(host.hwnd, Box(80, 100, longText, 0, 0)), 1);
    ASSERT_GE(wrapped.Create(host.hwnd, Box(80, 100, longText, 0, 1)), 1);
    const RECT one = Ink(host, single);
    const RECT many = Ink(host, wrapped);
    ASSERT_FALSE(IsRectEmpty(&one));
    ASSERT_FALSE(IsRectEmpty(&many));
    // One line of 16-point text stays under 24 pixels tall, while the wrapped text needs more than
    // 40, that is at least three lines.
    EXPECT_LT(one.bottom - one.top, 24);
    EXPECT_GT(many.bottom - many.top, 40);
    // The one-line text is clipped at the label's width instead of spilling past it.
    EXPECT_LE(one.right, 80);

    // joined lines: "A\r\nB" draws as wide as "AB" on one line
    SkinLabel joined, plain;
    ASSERT_GE(joined.Create(host.hwnd, Box(200, 40, "WW\r\nWW")), 1);
    ASSERT_GE(plain.Create(host.hwnd, Box(200, 40, "WWWW")), 1);
    const RECT a = Ink(host, joined), b = Ink(host, plain);
    // Equal size shows that on one line the CR LF pair is removed entirely, taking up neither
    // space nor a line.
    EXPECT_EQ(a.right - a.left, b.right - b.left);
    EXPECT_EQ(a.bottom - a.top, b.bottom - b.top);
}

TEST(SkinLabel, TheBackgroundShowsOnlyWithAColourAndAnAlpha)
{
    Host host;
    struct Case {
        std::optional<std::int32_t> back, alpha;
        std::uint32_t corner;  // premultiplied pixel at (1, 1)
    } cases[] = {
        {std::nullopt, 200, 0},
        {0x0000FF, 0, 0},
        {-1, 255, 0},
        {0x0000FF, 255, 0xFFFF0000},
        {0x00FF00, 128, 0x80008000},
    };
    for (const Case& c : cases) {
        SkinLabel label;
        // An empty caption leaves only the background at (1, 1).
        LabelOptions o = Box(50, 20, "");
        o.backColor = c.back;
        o.backAlpha = c.alpha;
        ASSERT_GE(label.Create(host.hwnd, o), 1);
        label.Paint(0);
        const std::uint32_t got = fixture::Pixel(host.BackBuffer(label.GetId()), 1, 1);
        // Alpha must match exactly; green and red are allowed 1 either way for rounding, and blue
        // is not compared.
        EXPECT_EQ(got >> 24, c.corner >> 24) << std::hex << c.back.value_or(-2);
        EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), static_cast<int>((c.corner >> 8) & 0xFF), 1);
        EXPECT_NEAR(static_cast<int>((got >> 16) & 0xFF), static_cast<int>((c.corner >> 16) & 0xFF), 1);
    }
}

namespace {

// Each kind of slice gets its own opaque colour, so a pixel of the painted label shows which slice
// it came from.
constexpr Gdiplus::ARGB kCorner = 0xFFC00000, kEdge = 0xFF00A000, kCentre = 0xFF0000C0;

// 20 x 20 sliced skin image: markers at (6, 1), (13, 1), (1, 6) and (1, 13) cut it into corners
// (columns and rows 0-4 and 14-19), edges and a centre (7-12).
Bytes SlicedSkinImage()
{
    // part() gives 0 for corner bands, 1 for the centre band and -1 for columns and rows 5, 6 and
    // 13.
    auto part = [](int v) { return v <= 4 || v >= 14 ? 0 : (v >= 7 && v <= 12) ? 1 : -1; };
    return testimages::MakePng(20, 20, [&](int x, int y) -> Gdiplus::ARGB {
        // Markers are tested first, since they lie in rows and columns that part() would otherwise
        // classify.
        if ((y == 1 && (x == 6 || x == 13)) || (x == 1 && (y == 6 || y == 13))) return kSkinMarkerColour;
        const int px = part(x), py = part(y);
        // These pixels get a colour none of the expectations use, so any of them reaching the
        // label fails the check.
        if (px < 0 || py < 0) return 0xFFFFFF00;
        // A pixel is an edge when one axis is in a corner band and the other in the centre band,
        // e.g. (10, 1) gives px = 1 and py = 0.
        return px == 0 && py == 0 ? kCorner : px == 1 && py == 1 ? kCentre : kEdge;
    });
}

// The expected colours are already opaque ARGB, so this returns them unchanged.
std::uint32_t Opaque(Gdiplus::ARGB colour) { return colour; }

// What the label's draw hook saw of its text drawing: the text and the layout box of each call.
struct SeenText {
    std::string text;
    RectF box;
};
// Filled by RecordText during a paint and cleared by the test before each paint.
std::vector<SeenText> g_seenTexts;

// The hook receives sixteen integers; only v1, v2 and command are read. For kDrawString, v2 holds
// the text pointer and v1 a pointer to the RectF layout box, and both are copied into g_seenTexts.
std::int32_t __stdcall RecordText(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t v1,
                                  std::int32_t v2, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t command,
                                  std::int32_t)
{
    if (command == kDrawString)
        g_seenTexts.push_back({reinterpret_cast<const char*>(static_cast<std::intptr_t>(v2)),
                               *reinterpret_cast<const RectF*>(static_cast<std::intptr_t>(v1))});
    return 0;
}

} // namespace

TEST(SkinLabel, BothSkinnedLooksFillTheLabelsBox)
{
    Host host;
    StateSkin sliced;
    // The sliced skin is built as a nine-grid from the image, whose markers set where the cuts
    // fall.
    ASSERT_EQ(sliced.SetImagesNineGrid(SlicedSkinImage(), std::nullopt, std::nullopt, std::nullopt, 0, 0), 1);
    StateSkin whole;
    ASSERT_EQ(whole.SetImages(testimages::SolidPng(80, 40, kCentre), {}, {}, {}, 1, 0, SkinRect{}), 1);
    whole.SetRect(30, 30, 5, 5);  // the label tells the skin its own rectangle
    struct Case {
        const char* name;
        const StateSkin* skin;
        std::uint32_t corner, edge, centre;
    } cases[] = {
        {"sliced", &sliced, kCorner, kEdge, kCentre},
        {"whole image", &whole, kCentre, kCentre, kCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinLabel label;
        LabelOptions o = Box(80, 40, "");
        o.skin = c.skin;
        ASSERT_GE(label.Create(host.hwnd, o), 1);
        label.Paint(0);
        const HDC buffer = host.BackBuffer(label.GetId());
        // The four corner samples lie one pixel in from each corner of the 80 x 40 label.
        for (auto [x, y] : {std::pair{1, 1}, std::pair{78, 1}, std::pair{1, 38}, std::pair{78, 38}})
            EXPECT_EQ(fixture::Pixel(buffer, x, y), Opaque(c.corner)) << x << "," << y;
        // The middle of the top edge and the middle of the left edge must show the edge slice.
        EXPECT_EQ(fixture::Pixel(buffer, 40, 1), Opaque(c.edge));
        EXPECT_EQ(fixture::Pixel(buffer, 1, 20), Opaque(c.edge));
        EXPECT_EQ(fixture::Pixel(buffer, 40, 20), Opaque(c.centre));
    }
}

TEST(SkinLabel, WrappingTextIsDrawnAParagraphAtATime)
{
    Host host;
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(i == 7 ? std::string() : "line " + std::to_string(i));
    for (const std::string& line : lines) text += line + "\r\n";
    SkinLabel label;
    LabelOptions o = Box(200, 900, text, 0, 1);
    // Top alignment puts the first paragraph's box at Y = 0, which the check below relies on.
    o.verticalAlign = 0;
    ASSERT_GE(label.Create(host.hwnd, o), 1);
    label.SetDrawHook(&RecordText, true);
    // Both passes must hand the hook the same calls, so a repeat paint is checked as well as the
    // first.
    for (int paint = 0; paint < 2; ++paint) {
        g_seenTexts.clear();
        Ink(host, label);
        // one call per paragraph with text, none holding a line break, stacked from the top
        ASSERT_EQ(g_seenTexts.size(), lines.size() - 1);
        float lastTop = -1;
        std::size_t k = 0;
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            EXPECT_EQ(g_seenTexts[k].text, line);
            EXPECT_GT(g_seenTexts[k].box.Y, lastTop);
            lastTop = g_seenTexts[k].box.Y;
            ++k;
        }
        EXPECT_EQ(g_seenTexts[0].box.Y, 0.0f);
        const float lineHeight = g_seenTexts[1].box.Y;
        EXPECT_GT(lineHeight, 10.0f);
        EXPECT_NEAR(g_seenTexts[7].box.Y, 8 * lineHeight, 1.0f);  // line 8: the empty line 7 keeps its place
    }
}

TEST(SkinLabel, ParagraphsAreAlignedAsOneBlock)
{
    Host host;
    // Three paragraphs of equal width, centred horizontally in a 100 x 120 label.
    const std::string text = "WW\r\nWW\r\nWW";
    struct Case {
        int valign;
    } cases[] = {{0}, {1}, {2}};
    for (const Case& c : cases) {
        SkinLabel label, joined;
        LabelOptions o = Box(100, 120, text, 1, 1);
        o.verticalAlign = c.valign;
        ASSERT_GE(label.Create(host.hwnd, o), 1);
        const RECT ink = Ink(host, label);
        ASSERT_FALSE(IsRectEmpty(&ink)) << c.valign;
        EXPECT_GT(ink.bottom - ink.top, 40) << c.valign;  // three lines
        // The horizontal centre of the ink stays at 50 whichever vertical alignment is used.
        EXPECT_NEAR((ink.left + ink.right) / 2, 50, 4) << c.valign;
        if (c.valign == 0) { EXPECT_LT(ink.top, 8); }
        // The middle of the whole three-line block sits at 60, the label's centre, so the
        // paragraphs are placed as one unit and not each centred on its own.
        if (c.valign == 1) { EXPECT_NEAR((ink.top + ink.bottom) / 2, 60, 4); }
        if (c.valign == 2) { EXPECT_GT(ink.bottom, 110); }
    }
}

TEST(SkinLabel, APaintOfTheSameLookCopiesTheLastOneAndAnyChangeDrawsAgain)
{
    Host host;
    SkinLabel label;
    LabelOptions o = Box(160, 120, "first line\r\n第二行\r\nthird", 0, 1);
    ASSERT_GE(label.Create(host.hwnd, o), 1);
    FontValues font;
    font.face = "宋体";
    font.size = 14;
    font.colour = 0x203040;
    font.glow = 1;
    font.glowColour = 0xFFFFFF;
    font.glowRadius = 4;
    label.SetControlFont(font);
    // Reads all 160 x 120 pixels of the label's back buffer so two paints can be compared pixel
    // for pixel.
    const auto pixels = [&] {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) all.push_back(fixture::Pixel(host.BackBuffer(label.GetId()), x, y));
        return all;
    };
    label.Paint(0);
    // Records the number of caption draws so far, as the baseline for the counts below.
    const std::int32_t drawn = label.CaptionDrawCount();
    const std::vector<std::uint32_t> first = pixels();
    const RECT ink = fixture::InkBounds(host.BackBuffer(label.GetId()));
    ASSERT_FALSE(IsRectEmpty(&ink));

    label.Paint(0);
    EXPECT_EQ(label.CaptionDrawCount(), drawn);  // copied, not drawn
    EXPECT_EQ(pixels(), first);

    // Changing the alignment draws the caption again with no Paint call between, and the pixels
    // change.
    label.HorizontalAlign(1);
    EXPECT_EQ(label.CaptionDrawCount(), drawn + 1);
    EXPECT_NE(pixels(), first);
    // Setting new text likewise draws once more.
    label.ControlText(std::string("another text"));
    EXPECT_EQ(label.CaptionDrawCount(), drawn + 2);
    font.colour = 0x0000FF;
    label.SetControlFont(font);
    // After a font change the next Paint draws the caption instead of copying the earlier result.
    label.Paint(0);
    EXPECT_EQ(label.CaptionDrawCount(), drawn + 3);
}
