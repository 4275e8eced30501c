// The label: its text layout, alignment, wrapping and ellipsis, background and alignment setters.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "../control/ControlsFixture.h"
#include "gui/control/SkinControl.h"
#include "gui/controls/SkinLabel.h"

using namespace ks;
using Host = fixture::ControlHost;

namespace {

constexpr std::int32_t kNoWrapFlags = 0x2000 | 0x800 | 0x1000;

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
    FontValues font;
    font.face = "宋体";
    font.size = 16;
    font.colour = 0;
    label.SetControlFont(font);
    label.Paint(0);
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
        EXPECT_EQ(layout.alignment, c.align);
        EXPECT_EQ(layout.lineAlignment, c.valign);
    }
}

TEST(SkinLabel, CreateAndTheAlignmentSetters)
{
    Host host;
    fixture::PlainWindow plain;
    SkinLabel onPlain;
    EXPECT_EQ(onPlain.Create(plain.hwnd), 0);
    SkinLabel label;
    const int id = label.Create(host.hwnd);
    ASSERT_GE(id, 1);
    EXPECT_EQ(label.Create(host.hwnd), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 1);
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
        const int centreX = (ink.left + ink.right) / 2, centreY = (ink.top + ink.bottom) / 2;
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
    const std::string longText = "WWWW WWWW WWWW WWWW WWWW WWWW";
    SkinLabel single, wrapped;
    ASSERT_GE(single.Create(host.hwnd, Box(80, 100, longText, 0, 0)), 1);
    ASSERT_GE(wrapped.Create(host.hwnd, Box(80, 100, longText, 0, 1)), 1);
    const RECT one = Ink(host, single);
    const RECT many = Ink(host, wrapped);
    ASSERT_FALSE(IsRectEmpty(&one));
    ASSERT_FALSE(IsRectEmpty(&many));
    EXPECT_LT(one.bottom - one.top, 24);
    EXPECT_GT(many.bottom - many.top, 40);
    EXPECT_LE(one.right, 80);

    // joined lines: "A\r\nB" draws as wide as "AB" on one line
    SkinLabel joined, plain;
    ASSERT_GE(joined.Create(host.hwnd, Box(200, 40, "WW\r\nWW")), 1);
    ASSERT_GE(plain.Create(host.hwnd, Box(200, 40, "WWWW")), 1);
    const RECT a = Ink(host, joined), b = Ink(host, plain);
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
        LabelOptions o = Box(50, 20, "");
        o.backColor = c.back;
        o.backAlpha = c.alpha;
        ASSERT_GE(label.Create(host.hwnd, o), 1);
        label.Paint(0);
        const std::uint32_t got = fixture::Pixel(host.BackBuffer(label.GetId()), 1, 1);
        EXPECT_EQ(got >> 24, c.corner >> 24) << std::hex << c.back.value_or(-2);
        EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), static_cast<int>((c.corner >> 8) & 0xFF), 1);
        EXPECT_NEAR(static_cast<int>((got >> 16) & 0xFF), static_cast<int>((c.corner >> 16) & 0xFF), 1);
    }
}
