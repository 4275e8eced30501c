/*
 * Draws glowing text onto a white memory DC through a canvas whose hook counts string and image
 * draws, for glow radii 4, 0 and 200. Each pass expects five string draws, an image draw only at
 * radius 4, and red text pixels with more tinted pixels around them. Nothing may appear above or
 * left of the text box.
 */
#include "gui/draw/GlowText.h"

#include <gtest/gtest.h>

#include "gui/draw/MemoryDc.h"
#include "tests/gui/draw/OneWindowRegistry.h"

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

class GlowText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

using testing_draw::OneWindowRegistry;

int g_strings = 0, g_images = 0;
// Counts hook calls by their command value and answers 0, which lets each draw go ahead so the
// pixel checks find the text.
std::int32_t __stdcall CountingHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t command, std::int32_t)
{
    if (command == kDrawString) ++g_strings;
    if (command == kDrawImageRect) ++g_images;
    return 0;
}

} // namespace

TEST_F(GlowText, GlowTextDrawsTextHaloAndGlowThroughTheCanvasHook)
{
    OneWindowRegistry registry;
    const DrawHookRegistry* previous = SetDrawHookRegistry(&registry);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The registry is told which window is its registered one before the canvas is created.
    registry.registered = window;
    HDC dc = CreateMemoryDc(120, 40);
    RECT all{0, 0, 120, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    for (int radius : {4, 0, 200}) {   // 0 and larger than the box: no blurred glow, text as usual
        SCOPED_TRACE(radius);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Graphics canvas;
        // The element is CountingHook's own address, narrowed to 32 bits, followed by a final 1.
        ASSERT_EQ(canvas.CreateFromHdc(dc, nullptr,
                                       static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&CountingHook)),
                                       window, 1),
                  1);
        g_strings = g_images = 0;
        GlowTextOptions options;
        options.glowRadius = radius;
        DrawTextGlow(canvas, "设置中文", RectF(10, 10, 100, 24), 0x000000FF, 0x0000FF00, options);
        canvas.Release();
        EXPECT_EQ(g_strings, 5);                     // four halo draws and the text
        // Radius 0 and radius 200 draw no image, only the five strings.
        EXPECT_EQ(g_images, radius == 4 ? 1 : 0);    // the blurred glow
        int red = 0, tinted = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) > 150 && GetGValue(c) < 100) ++red;
                if (c != RGB(255, 255, 255)) {
                    ++tinted;
                    EXPECT_GE(x, 10);
                    EXPECT_GE(y, 10);
                }
            }
        EXPECT_GT(red, 20);          // the text itself
        EXPECT_GT(tinted, red + 20); // halo and glow around it
    }
    DeleteMemoryDc(dc);
    DestroyWindow(window);
    SetDrawHookRegistry(previous);
}
