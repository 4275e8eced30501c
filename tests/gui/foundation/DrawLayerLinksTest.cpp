// The registry as the drawing layer sees it once the library installed its links: draw hooks,
// contexts and state codes of registered controls, and the bounds of fit-mode controls.
#include "gui/foundation/DrawLayerLinks.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

#include "ComponentProbe.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowProperties.h"

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

struct HookCall {
    std::int32_t command, state, context1, context4;
    std::string text;
};
std::vector<HookCall> g_calls;

std::int32_t __stdcall Hook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, std::int32_t, std::int32_t ctx1, std::int32_t, std::int32_t,
                            std::int32_t ctx4, std::int32_t names, std::int32_t command, std::int32_t state)
{
    g_calls.push_back({command, state, ctx1, ctx4, names ? reinterpret_cast<const char*>(names) : ""});
    return 1;
}

// A control placed at (3, 4) in the window, (1, 2) in its container, 50 x 20.
class BoundsControl : public probe::Probe {
public:
    BoundsControl()
    {
        ComponentLayout layout;
        layout.originX = 3;
        layout.originY = 4;
        layout.left = 1;
        layout.top = 2;
        layout.width = 50;
        layout.height = 20;
        SetLayout(layout);
    }
    // a bounds code reaching the control does not matter: the bounds are read from the object
    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kCtlGetBounds || message == kCtlGetLocalBounds) return 0x10;  // not an address
        return Probe::WindowProc(window, message, wParam, lParam);
    }
};

} // namespace

TEST(DrawLayerLinks, TheRegistryIsReadOnceItExists)
{
    probe::RegisteredWindow w(1);  // making the registry installs the links
    ASSERT_TRUE(EnsureGdiplusStarted());
    ASSERT_NE(GetDrawHookRegistry(), nullptr);
    w.controls[0].SetDrawHook(&Hook, true);  // the registry reads the hook from the control's object
    ControlRecord* control = w.record->Control(1);
    control->frameState = 3;
    control->drawContext = DrawContext{11, 12, 13, 14, "段索引|行索引"};
    g_calls.clear();

    HDC dc = CreateCompatibleDC(nullptr);
    const GpBrushOwner owned = OwnedSolidFill(0xFF000000);
    Gdiplus::GpBrush* const brush = owned.Get();
    {
        Graphics g;
        ASSERT_EQ(g.CreateFromHdc(dc, nullptr, 1, w.hwnd), 1);
        EXPECT_EQ(g.GetHookProp(), w.index);
        g.FillEllipseI(brush, 0, 0, 3, 3);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].command, kFillEllipseI);
        EXPECT_EQ(g_calls[0].context1, 11);
        EXPECT_EQ(g_calls[0].context4, 14);
        EXPECT_EQ(g_calls[0].text, "段索引|行索引");
        EXPECT_EQ(g_calls[0].state, 3);
        EXPECT_EQ(GetSkinElementState(w.hwnd, 1), 3);
        g.Release();
        ASSERT_EQ(g_calls.size(), 2u);  // told of the release
        EXPECT_EQ(g_calls[1].text, "绘画完毕");
    }
    DeleteDC(dc);
}

TEST(DrawLayerLinks, FitModeAsksTheControlForItsBounds)
{
    probe::RegisteredWindow w;
    BoundsControl control;
    const int id = w.AddControl(control, 0, RECT{3, 4, 53, 24});
    EXPECT_EQ(QueryControlRect(w.hwnd, id), (SkinRect{3, 4, 53, 24}));
    EXPECT_EQ(QueryControlRect(w.hwnd, id, true), (SkinRect{1, 2, 51, 22}));
    // no such control, or one never placed: all zero
    EXPECT_EQ(QueryControlRect(w.hwnd, id + 1), SkinRect{});
    probe::Probe silent;
    const int quiet = w.AddControl(silent, 0, RECT{0, 0, 0, 0});
    EXPECT_EQ(QueryControlRect(w.hwnd, quiet), SkinRect{});
}

TEST(DrawLayerLinks, WindowsAreKnownByTheirRegistryIndexAndStateCode)
{
    probe::RegisteredWindow w;
    ASSERT_NE(GetDrawHookRegistry(), nullptr);
    EXPECT_EQ(GetDrawHookRegistry()->WindowIndex(w.hwnd), w.index);
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDrawHookRegistry()->WindowIndex(plain), 0);
    EXPECT_EQ(GetDrawHookRegistry()->WindowIndex(nullptr), 0);

    const WindowStateCodeLookup stateCode = SetWindowStateCodeLookup(nullptr);
    SetWindowStateCodeLookup(stateCode);
    ASSERT_NE(stateCode, nullptr);
    EXPECT_EQ(stateCode(plain), 0);
    SetPropInt(plain, kPropSkinState, 112);
    EXPECT_EQ(stateCode(plain), 112);
    DestroyWindow(plain);
}
