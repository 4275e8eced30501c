// The hyperlink label: its colours, clicks through the callback, and the safe opening of addresses.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../control/ControlsFixture.h"
#include "gui/control/SkinControl.h"
#include "gui/controls/HyperlinkLabel.h"
#include "gui/controls/UrlOpener.h"

using namespace ks;
using Host = fixture::ControlHost;

namespace {

// Holds every address that reaches the opener installed in SetUp, in order. SetUp empties it
// before each test, so each count starts at zero.
std::vector<std::string> g_opened;
// Records the address and reports success without opening anything. Tests can then see exactly
// which addresses the label's open path let through.
bool RecordOpen(const std::string& address)
{
    g_opened.push_back(address);
    return true;
}

// The value Ask returns to the label. The click test sets it before each click to choose the
// outcome.
std::int32_t g_answer = 0;
// Counts calls to Ask; SetUp resets it to zero.
int g_asked = 0;
// Click callback that ignores both arguments, counts the call and returns g_answer. In the click
// test only an answer of 1 opens the address and marks the label visited; 0, 2 and -1 do neither.
std::int32_t __stdcall Ask(std::int32_t, std::int32_t)
{
    ++g_asked;
    return g_answer;
}

class HyperlinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_asked = 0;
        // Keeps the opener that was there before so TearDown can put it back, which leaves later
        // tests unaffected by RecordOpen.
        previous = SetWebAddressOpener(&RecordOpen);
    }
    void TearDown() override { SetWebAddressOpener(previous); }

    // Creates the label on the host at 10,10, sized 160 x 40, and sets a 28-point black font
    // afterwards. It returns Create's id so tests can assert it is at least 1. Empty hover or
    // visited colours leave the label's defaults in place.
    int Make(const std::string& address, std::optional<std::int32_t> hover = std::nullopt,
             std::optional<std::int32_t> visited = std::nullopt)
    {
        HyperlinkOptions o;
        o.x = 10;
        o.y = 10;
        o.width = 160;
        o.height = 40;
        // Wide letters give more than the 20 ink pixels the colour checks ask for.
        o.caption = "WWWWWW";
        o.address = address;
        o.hoverColor = hover;
        o.visitedColor = visited;
        const int id = link.Create(host.hwnd, o);
        FontValues font;
        font.face = "宋体";
        font.size = 28;
        font.colour = 0x000000;
        link.SetControlFont(font);
        return id;
    }

    // How many opaque ink pixels of the painted caption are close to the colour (0x00BBGGRR).
    int InkOf(std::uint32_t colour)
    {
        // Paints first, so the count reflects the current hover or visited state rather than an
        // older back buffer.
        link.Paint(0);
        HDC dc = host.BackBuffer(link.GetId());
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) {
                const std::uint32_t v = fixture::Pixel(dc, x, y);
                // Pixels with alpha below 250 are skipped, so the partly transparent edges of the
                // glyphs never count.
                if ((v >> 24) < 250) continue;
                const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
                // colour is 0x00BBGGRR while the pixel is 0xAARRGGBB, so red comes from the low
                // byte here. For 0x0000FF this gives er = 255, eg = 0, eb = 0: pure red, within 8
                // per channel.
                const int er = colour & 0xFF, eg = (colour >> 8) & 0xFF, eb = (colour >> 16) & 0xFF;
                if (std::abs(r - er) <= 8 && std::abs(g - eg) <= 8 && std::abs(b - eb) <= 8) ++count;
            }
        return count;
    }

    Host host;
    HyperlinkLabel link;
    WebAddressOpener previous = nullptr;
};

} // namespace

TEST_F(HyperlinkTest, CreateAnswersAndTakesTheDefaultColours)
{
    fixture::PlainWindow plain;
    HyperlinkLabel onPlain;
    // A label on a window that is not a control host is refused with id 0.
    EXPECT_EQ(onPlain.Create(plain.hwnd), 0);
    const int id = Make("http://example.test/");
    ASSERT_GE(id, 1);
    // A second Create on the same label returns its existing id instead of making another control.
    EXPECT_EQ(link.Create(host.hwnd), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), 24);
    EXPECT_EQ(link.HoverColor(), 0xC56A31);
    EXPECT_EQ(link.VisitedColor(), 128);
    EXPECT_EQ(link.Url(), "http://example.test/");
    HyperlinkLabel sized;
    // Create without options gives a 150 x 25 label.
    ASSERT_GE(sized.Create(host.hwnd), 1);
    EXPECT_EQ(sized.Width(), 150);
    EXPECT_EQ(sized.Height(), 25);
}

TEST_F(HyperlinkTest, TheCaptionIsDrawnInTheNormalHoverAndVisitedColours)
{
    // Hover 0x0000FF and visited 0x00A000 use InkOf's 0x00BBGGRR order, so they paint as pure red
    // and mid green. Neither is near black, so each count tells the states apart.
    ASSERT_GE(Make("https://example.test/", 0x0000FF, 0x00A000), 1);
    // normal: the font colour (black)
    EXPECT_GT(InkOf(0x000000), 20);
    EXPECT_EQ(InkOf(0x0000FF), 0);
    // A hover message switches the text colour at once; CurrentTextColor reports it even before
    // the paint.
    link.WindowProc(host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(link.CurrentTextColor(), 0x0000FFu);
    EXPECT_GT(InkOf(0x0000FF), 20);
    EXPECT_EQ(InkOf(0x000000), 0);
    link.WindowProc(host.hwnd, WM_MOUSELEAVE, 0, 0);
    // The click after leaving marks the label visited and sends its address to RecordOpen.
    link.WindowProc(host.hwnd, kCtlClicked, 0, 0);
    EXPECT_EQ(link.IsVisited(), 1);
    EXPECT_GT(InkOf(0x00A000), 20);
    EXPECT_EQ(InkOf(0x0000FF), 0);
    // hovering beats visited
    link.WindowProc(host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_GT(InkOf(0x0000FF), 20);
}

TEST_F(HyperlinkTest, TheClickCallbackDecidesWhetherTheAddressOpens)
{
    ASSERT_GE(Make("https://example.test/a"), 1);
    link.SetClickCallback(&Ask);
    // Each of these answers still calls the callback, but none opens the address or marks the
    // label visited.
    for (std::int32_t answer : {0, 2, -1}) {
        g_answer = answer;
        link.WindowProc(host.hwnd, kCtlClicked, 0, 0);
    }
    EXPECT_EQ(g_asked, 3);
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(link.IsVisited(), 0);

    // An answer of 1 opens the exact address once and marks the label visited.
    g_answer = 1;
    link.WindowProc(host.hwnd, kCtlClicked, 0, 0);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "https://example.test/a");
    EXPECT_EQ(link.IsVisited(), 1);

    // without a callback every click opens; disabled clicks do nothing
    link.SetClickCallback(nullptr);
    link.WindowProc(host.hwnd, kCtlClicked, 0, 0);
    EXPECT_EQ(g_opened.size(), 2u);
    // SetClickEnabled returns the disabled flag it leaves: 0 and 2 disable clicks, while 1 and 3
    // enable them. Each case is confirmed by whether the following click reaches the opener.
    struct Case {
        std::int32_t enabled, disabled;
    } cases[] = {{0, 1}, {2, 1}, {1, 0}, {3, 0}};
    for (const Case& c : cases) {
        // Cleared per case so the size shows only this click's effect.
        g_opened.clear();
        EXPECT_EQ(link.SetClickEnabled(c.enabled), c.disabled);
        link.WindowProc(host.hwnd, kCtlClicked, 0, 0);
        EXPECT_EQ(g_opened.size(), c.disabled ? 0u : 1u) << c.enabled;
    }
}

TEST_F(HyperlinkTest, OnlyWebAddressesAreOpened)
{
    // Only http and https addresses with any case of scheme pass, including a non-ASCII host. An
    // empty or bare scheme, no scheme, other schemes, spaces, quotes, line breaks and a leading
    // space are all refused. A refused address must not reach the opener.
    struct Case {
        const char* address;
        bool web;
    } cases[] = {
        {"http://example.test/", true},
        {"HTTPS://example.test/path?q=1&r=2", true},
        {"https://例子.test/", true},
        {"", false},
        {"http://", false},
        {"calc.exe", false},
        {"file:///C:/windows/system32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"http://a.test/ & calc.exe", false},
        {"http://a.test/\"x", false},
        {"http://a.test/\r\nx", false},
        {" http://a.test/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
        g_opened.clear();
        EXPECT_EQ(OpenWebAddress(c.address), c.web) << c.address;
        EXPECT_EQ(g_opened.size(), c.web ? 1u : 0u) << c.address;
    }
    // a click on a label with a refused address marks it visited and starts nothing
    ASSERT_GE(Make("cmd.exe /c calc"), 1);
    // Open returns 1 even though the address is refused, and the label still becomes visited.
    EXPECT_EQ(link.Open(), 1);
    EXPECT_EQ(link.IsVisited(), 1);
    EXPECT_TRUE(g_opened.empty());
    // Here Reset returns an empty string and clears the visited flag and the address.
    EXPECT_EQ(link.Reset(), "");
    EXPECT_EQ(link.IsVisited(), 0);
    EXPECT_EQ(link.Url(), "");
}

namespace {

// The text rendering hint of the graphics the finished paint hands its hook.
int g_hintSeen = -1;
// Of all its arguments only the third is read: the GDI+ graphics carried as a 32-bit value and
// widened through intptr_t back to a pointer. Its current text rendering hint is stored in
// g_hintSeen.
std::int32_t __stdcall ReadHint(std::int32_t, std::int32_t, std::int32_t graphics, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    Gdiplus::TextRenderingHint hint{};
    Gdiplus::DllExports::GdipGetTextRenderingHint(
        reinterpret_cast<Gdiplus::GpGraphics*>(static_cast<std::intptr_t>(graphics)), &hint);
    g_hintSeen = static_cast<int>(hint);
    return 0;
}

} // namespace

TEST_F(HyperlinkTest, TheTagIsKeptAndTheRenderingHintTakesEffectAtTheNextPaint)
{
    ASSERT_GE(Make("https://example.test/"), 1);
    // The tag starts empty. Tag with a value stores it and returns it, and a later read gives the
    // same text back.
    EXPECT_EQ(link.Tag(), "");
    EXPECT_EQ(link.Tag(std::string("行 3")), "行 3");
    EXPECT_EQ(link.Tag(), "行 3");

    link.SetDrawHook(&ReadHint);
    link.Paint(0);
    EXPECT_EQ(g_hintSeen, Gdiplus::TextRenderingHintAntiAliasGridFit);  // the default
    g_hintSeen = -1;
    link.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixel);
    EXPECT_EQ(g_hintSeen, -1);  // no repaint of its own
    link.Paint(0);
    // The hook sees the hint that was set before this paint.
    EXPECT_EQ(g_hintSeen, Gdiplus::TextRenderingHintSingleBitPerPixel);
    link.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    link.Paint(0);
    EXPECT_EQ(g_hintSeen, Gdiplus::TextRenderingHintClearTypeGridFit);
    link.SetDrawHook(nullptr);
}
