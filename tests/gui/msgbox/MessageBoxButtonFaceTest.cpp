// The buttons' faces on the composed box: the three faces of the carried button strip, each
// stretched over the whole button as a nine-grid, in the normal, hot and pressed states.
#include "MessageBoxTestSupport.h"

#include <cstdio>
#include <cstdlib>

#include "gui/draw/ImageFrameList.h"
#include "tests/gui/window/WindowTestImages.h"

using namespace ks;
using namespace msgboxtest;

namespace {

// A composed pixel (COLORREF) against a face pixel (ARGB), channel by channel within 3.
bool SameColour(std::int32_t composed, Gdiplus::ARGB face)
{
    const int r = composed & 0xFF, g = (composed >> 8) & 0xFF, b = (composed >> 16) & 0xFF;
    return std::abs(r - static_cast<int>((face >> 16) & 0xFF)) <= 3 &&
           std::abs(g - static_cast<int>((face >> 8) & 0xFF)) <= 3 && std::abs(b - static_cast<int>(face & 0xFF)) <= 3;
}

// RRGGBB of a face pixel (ARGB) or, with swap, of a composed one (COLORREF).
std::string Hex(std::uint32_t v, bool swap = false)
{
    if (swap) v = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    char text[16];
    std::snprintf(text, sizeof text, "%06X", v & 0xFFFFFF);
    return text;
}

} // namespace

TEST_F(MessageBoxTest, EachButtonShowsItsFaceOverTheWholeButtonInEveryState)
{
    ImageFrameList strip;
    ASSERT_EQ(strip.LoadStrip(SkinImage(20), 0x7F007F), 3);
    // paint code of the state, the face frame it shows
    struct State {
        const char* name;
        std::int32_t paintCode;
        int frame;
    };
    const State states[] = {{"normal", 0, 1}, {"hot", 1, 2}, {"pressed", 3, 3}};
    // points of an 80 x 25 button against the same parts of the 13 x 24 face: the right border at
    // half height, the top and bottom borders in the middle, the inside right of the caption
    struct Point {
        const char* name;
        int x, y, faceX, faceY;
    };
    const Point points[] = {{"right border", 79, 12, 12, 12},
                            {"top border", 40, 0, 6, 0},
                            {"bottom border", 40, 24, 6, 23},
                            {"inside", 72, 12, 6, 12}};

    // a notice and the close confirmation
    for (const std::int32_t style : {kStyleOk, kStyleYesNo}) {
        HWND shown = nullptr;
        int checked = 0;
        Callbacks::onBuilt = [&](HWND window) { shown = window; };
        Script::Run({[&] {
            SkinMessageBox* box = BoxShowing(shown);
            if (!box || GetPropInt(shown, kPropFirstFrameShown) != 1) return false;
            for (int n = 1; n <= ButtonSetOf(style).count; ++n) {
                PushButton& button = box->GetButton(n);
                const RECT at = button.GetBounds();
                EXPECT_EQ(at.right - at.left, 80);
                EXPECT_EQ(at.bottom - at.top, 25);
                for (const State& s : states) {
                    const windowtest::Decoded face = windowtest::Decode(strip.GetFrameBytes(s.frame));
                    button.Paint(s.paintCode);
                    for (const Point& p : points) {
                        const std::int32_t seen = box->window.GetSkinPixel(at.left + p.x, at.top + p.y);
                        EXPECT_TRUE(SameColour(seen, face.Pixel(p.faceX, p.faceY)))
                            << "style " << style << " button " << n << " " << s.name << " " << p.name << ": "
                            << Hex(static_cast<std::uint32_t>(seen), true) << " for face " << Hex(face.Pixel(p.faceX, p.faceY));
                        ++checked;
                    }
                }
                button.Paint(0);
            }
            box->PressButton(1);
            return true;
        }});
        EXPECT_EQ(ShowSkinMessageBox({.text = "按钮", .style = style, .alpha = 255, .builtCallback = &Callbacks::Built}),
                  ButtonSetOf(style).results[0]);
        EXPECT_EQ(checked, ButtonSetOf(style).count * 3 * 4) << "style " << style;
    }
}
