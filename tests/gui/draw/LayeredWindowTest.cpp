/*
 * Checks UpdateLayeredFromDc and IsLayeredWindow against a real layered popup. A memory DC is
 * filled with premultiplied pixels and pushed to the window twice: first with only the window and
 * DC, then with an alpha, a position, a size and two further values. After each push the test
 * pumps messages and reads the window rectangle back. A plain popup created without WS_EX_LAYERED
 * must not count as layered.
 */
#include "gui/draw/LayeredWindow.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>

#include "gui/draw/MemoryDc.h"
#include "tests/common/TestSupport.h"

using namespace ks;

TEST(LayeredWindow, UpdateLayeredFromDcOnARealLayeredWindow)
{
    // WS_EX_LAYERED is what lets the window take content from UpdateLayeredFromDc;
    // WS_EX_TOOLWINDOW keeps the popup off the taskbar.
    HWND w = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 30, 40, 120, 80, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsLayeredWindow(w));
    HDC dc = CreateMemoryDcForRect({0, 0, 120, 80});
    // compose a half-transparent red square (premultiplied) in the DC's image
    DIBSECTION dib{};
    GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib);
    auto* pixels = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
    for (int i = 0; i < 120 * 80; ++i) pixels[i] = 0x80800000u;
    // GdiFlush makes GDI finish pending work before the DIB bits are read directly through the
    // pointer.
    GdiFlush();
    EXPECT_EQ(pixels[0] >> 24, 0x80u);

    UpdateLayeredFromDc(w, dc);  // window and DC only: current rectangle, alpha 255
    ShowWindow(w, SW_SHOWNA);
    testsupport::PumpMessages();
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 80);

    // Alpha 128, position 50, 60 and size 100 x 70: the window must move and resize to match,
    // while the last two values are not checked by these assertions.
    UpdateLayeredFromDc(w, dc, 128, 50, 60, 100, 70, 10, 5);
    testsupport::PumpMessages();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 70);
    EXPECT_EQ(pixels[0] >> 24, 0x80u);  // the source image keeps its alpha
    DeleteMemoryDc(dc);
    DestroyWindow(w);

    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(IsLayeredWindow(plain));
    DestroyWindow(plain);
}
