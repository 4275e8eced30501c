/*
 * Exercises shadow windows that sit around an owner window. It covers their creation and the
 * window properties that link owner and shadow both ways, and how they follow the owner's
 * position, size and visibility. It checks their destruction with the owner, the picture they
 * render with the owner's area cut out, and the rules that decide when a component gets one. The
 * owner class below forwards WM_WINDOWPOSCHANGED to SyncShadowWindow, so the move, resize and
 * show/hide tests depend on that window procedure rather than on explicit sync calls.
 */
#include "gui/foundation/ShadowWindow.h"

#include "gui/draw/StateSkin.h"
#include "gui/foundation/Component.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ks;

namespace {

// Stands for the skinned-window class: keeps the shadow with the window on every position,
// size and visibility change.
LRESULT CALLBACK OwnerProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // The one-argument call repositions the shadow; the call with 0 is what the hide and show
    // tests rely on to match the shadow's visibility to the owner's.
    if (m == WM_WINDOWPOSCHANGED) {
        SyncShadowWindow(w);
        SyncShadowWindow(w, 0);
    }
    return DefWindowProcA(w, m, wp, lp);
}

// Hidden unless asked: showing and hiding windows is slow under Wine without a window manager.
HWND MakeOwner(int x, int y, int width, int height, DWORD exStyle = 0, bool visible = false)
{
    // The static lambda registers the class once per process; later calls reuse it.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KsShadowOwner";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExA(exStyle, "KsShadowOwner", "", WS_POPUP | (visible ? WS_VISIBLE : 0), x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

SkinVariable ConfiguredSkin(int borderWidth, float corner)
{
    auto skin = std::make_shared<StateSkin>();
    // The border width passed here becomes the shadow's margin around the owner on every side.
    skin->SetColors(0xFF3366CC, 0, 0, 0, 0, borderWidth, corner);
    return skin;
}

RECT WindowRect(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

::testing::AssertionResult RectIs(const RECT& r, int left, int top, int right, int bottom)
{
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                         << ") instead of (" << left << ", " << top << ", " << right << ", " << bottom
                                         << ")";
}

// A one-colour PNG (of the shadow's size, so that drawing it does not scale it).
std::vector<std::uint8_t> SolidPng(Gdiplus::ARGB colour, int width = 120, int height = 100)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    // Stride 0 with a null buffer lets GDI+ allocate the pixels; the owner object below releases
    // the bitmap after it is encoded.
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    const GpBitmapOwner owned(bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Gdiplus::DllExports::GdipBitmapSetPixel(bitmap, x, y, colour);
    return EncodeImageToBytes(bitmap);
}

// Pixel (x, y) of a memory DC's 32-bit DIB as 0xAARRGGBB.
std::uint32_t PixelAt(HDC dc, int x, int y)
{
    DIBSECTION dib{};
    GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof dib, &dib);
    const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight;
    // Rows are taken as stored bottom-up, so row y from the top is found at h - 1 - y.
    return bits[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

class ShadowWindowTest : public ::testing::Test {
protected:
    // The skin library must be initialised before any shadow is created or drawn.
    void SetUp() override { InitSkinLibrary(); }
    // Pumps pending messages so that posted work from one test does not spill into the next.
    void TearDown() override { testsupport::PumpMessages(); }
};

// A minimal concrete Component whose overrides do nothing, used only to carry a handle, a name and
// a skin.
class PlainComponent : public Component {
public:
    std::int32_t WindowProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void Paint(std::int32_t, std::int32_t, std::int32_t) override {}
};

} // namespace

TEST_F(ShadowWindowTest, CreatedWithTheRegisteredClassAndLinkedToItsOwner)
{
    HWND owner = MakeOwner(100, 100, 300, 200);
    SkinVariable skin = ConfiguredSkin(10, 0);
    // Force 0 creates the shadow hidden, as the visibility check below confirms.
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    ASSERT_NE(shadow, nullptr);
    char cls[64] = {};
    GetClassNameA(shadow, cls, sizeof cls);
    EXPECT_STREQ(cls, ShadowWindowClassName().c_str());
    EXPECT_STREQ(cls, "FCckyy");
    EXPECT_EQ(GetWindowLongA(shadow, GWL_EXSTYLE) & 0x000800A0, 0x000800A0);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(shadow, GWL_STYLE)), 0x8E0A0000u);
    EXPECT_FALSE(IsWindowVisible(shadow));
    // The shadow is owned by the owner window, so Win32 destroys it along with the owner.
    EXPECT_EQ(GetWindow(shadow, GW_OWNER), owner);
    EXPECT_EQ(GetPropA(owner, "Yyck_yyWxck"), shadow);
    EXPECT_EQ(GetPropA(shadow, "Yyck_yyfck"), owner);
    // The margin and corner are copied into the shadow's properties; the skin itself is kept as
    // the flag 1, not as an address.
    EXPECT_EQ(GetPropInt(shadow, "Yyck_yykd"), 10);
    EXPECT_EQ(GetPropInt(shadow, "Yyck_yyysd"), 0);
    EXPECT_EQ(GetPropInt(shadow, "Yyck_txbkzz"), 1);  // a configured skin is linked; no address kept
    // a second call finds the same shadow window
    EXPECT_EQ(CreateShadowWindow(owner, &skin, 0), shadow);

    // an updated skin is taken over by the link
    SkinVariable rounder = ConfiguredSkin(6, 12);
    // Relinking with a new skin rewrites the stored margin and corner, from 10 and 0 to 6 and 12.
    UpdateShadowLink(owner, &rounder, 1);
    EXPECT_EQ(GetPropInt(shadow, "Yyck_yykd"), 6);
    EXPECT_EQ(GetPropInt(shadow, "Yyck_yyysd"), 12);
    EXPECT_EQ(GetPropInt(shadow, "Yyck_txbkzz"), 1);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, FollowsItsOwnerWhenItMovesAndResizesAndGoesWithIt)
{
    HWND owner = MakeOwner(100, 100, 300, 200);
    SkinVariable skin = ConfiguredSkin(10, 0);
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    UpdateShadowLink(owner, &skin, 1);
    ASSERT_NE(shadow, nullptr);

    SyncShadowWindow(owner);
    // Owner 100,100 sized 300x200 with margin 10 gives 90,90 to 100+300+10=410 and 100+200+10=310.
    EXPECT_TRUE(RectIs(WindowRect(shadow), 90, 90, 410, 310));
    // the skin's state-0 rectangle follows the size less the margins
    EXPECT_EQ(skin->StateRectB(0), (SkinRectF{0, 0, 300, 200}));

    // No explicit sync follows; the owner's window procedure moves the shadow, giving 200-10=190,
    // 150-10=140, 200+300+10=510, 150+200+10=360.
    SetWindowPos(owner, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(RectIs(WindowRect(shadow), 190, 140, 510, 360));

    SetWindowPos(owner, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the size changes: right 200+400+10=610 and bottom 150+250+10=410; the skin's state-0
    // rectangle takes the new 400x250.
    EXPECT_TRUE(RectIs(WindowRect(shadow), 190, 140, 610, 410));
    EXPECT_EQ(skin->StateRectB(0), (SkinRectF{0, 0, 400, 250}));

    // negative positions too
    SetWindowPos(owner, nullptr, -50, -20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // -50-10=-60, -20-10=-30, -50+400+10=360, -20+250+10=240.
    EXPECT_TRUE(RectIs(WindowRect(shadow), -60, -30, 360, 240));

    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, FollowsItsOwnerWhenItHidesAndShows)
{
    // a layered owner: shown and hidden at once under Wine, where plain windows wait for X
    HWND owner = MakeOwner(100, 100, 120, 80, WS_EX_LAYERED, true);
    SkinVariable skin = ConfiguredSkin(10, 0);
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    ASSERT_NE(shadow, nullptr);
    // A visible owner alone does not show the shadow when it was created with force 0.
    EXPECT_FALSE(IsWindowVisible(shadow));
    // Force 1 shows the shadow once the owner is visible.
    SyncShadowWindow(owner, 1);
    EXPECT_TRUE(IsWindowVisible(shadow));

    ShowWindow(owner, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(shadow));
    ShowWindow(owner, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(shadow));
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, HiddenOwnerHidesItsShadowWhateverForceIs)
{
    HWND owner = MakeOwner(100, 100, 120, 80);
    SkinVariable skin = ConfiguredSkin(10, 0);
    HWND shadow = CreateShadowWindow(owner, &skin, 1);
    ASSERT_NE(shadow, nullptr);
    // The style differs from the force-0 case only by the WS_VISIBLE bit, so force 1 makes the
    // shadow visible at creation even though the owner is hidden.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(shadow, GWL_STYLE)), 0x9E0A0000u);
    EXPECT_TRUE(IsWindowVisible(shadow));
    SyncShadowWindow(owner, 0);
    EXPECT_FALSE(IsWindowVisible(shadow));
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, UnconfiguredSkinLinksNothing)
{
    HWND owner = MakeOwner(50, 50, 100, 80);
    SkinVariable empty = std::make_shared<StateSkin>();
    HWND shadow = CreateShadowWindow(owner, &empty, 0);
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(IsWindowVisible(shadow));
    // A skin with nothing configured still yields a shadow window, but neither side gets a link
    // property.
    EXPECT_EQ(GetPropA(owner, "Yyck_yyWxck"), nullptr);
    EXPECT_EQ(GetPropA(shadow, "Yyck_yyfck"), nullptr);
    // without a link nothing follows and nothing breaks
    SyncShadowWindow(owner);
    SyncShadowWindow(owner, 1);
    UpdateShadowLink(owner, &empty, 1);
    DrawShadowWindow(shadow);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, DestroyedShadowClearsItsLinks)
{
    HWND owner = MakeOwner(10, 10, 100, 80);
    SkinVariable skin = ConfiguredSkin(4, 8);
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    ASSERT_NE(shadow, nullptr);
    DestroyWindow(shadow);
    // Destroying the shadow alone removes the owner's link to it, so a later sync finds nothing
    // and a new shadow can be created.
    EXPECT_EQ(GetPropA(owner, "Yyck_yyWxck"), nullptr);
    SyncShadowWindow(owner);  // no shadow any more: nothing happens
    // and a new one can be made
    HWND again = CreateShadowWindow(owner, &skin, 0);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(GetPropA(owner, "Yyck_yyWxck"), again);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(again));
}

TEST_F(ShadowWindowTest, ComponentShadowCreatesOnlyForPlainWindowsNamedZero)
{
    // Only a window named "0", asked to create and without WS_EX_LAYERED gets a shadow; every case
    // still returns 1 and hands back a copy of the skin.
    struct Case { const char* name; DWORD exStyle; std::int32_t create; bool shadow; } cases[] = {
        {"0", 0, 1, true},
        {"0", 0, 0, false},
        {"main", 0, 1, false},
        {"0", WS_EX_LAYERED, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainComponent component;
        component.SetHandle(MakeOwner(120, 80, 200, 100, c.exStyle));
        component.Name(std::string(c.name));
        component.SkinSlot() = ConfiguredSkin(8, 0);
        component.SetSkinMode(1);
        SkinVariable copy;
        EXPECT_EQ(ComponentShadow(component, &copy, c.create), 1);
        ASSERT_TRUE(copy);
        // The copy is a separate skin object carrying the same border width, not the component's
        // own skin.
        EXPECT_NE(copy.get(), component.GetSkin().get());
        EXPECT_EQ(copy->GetBorderWidth(), 8);
        HWND shadow = reinterpret_cast<HWND>(GetPropA(component.GetHandle(), "Yyck_yyWxck"));
        EXPECT_EQ(shadow != nullptr, c.shadow);
        if (shadow) {
            EXPECT_EQ(GetPropA(shadow, "Yyck_txbkzz"), reinterpret_cast<HANDLE>(1));  // linked, no address
            SyncShadowWindow(component.GetHandle());
            // Owner 120,80 sized 200x100 with margin 8 gives 112,72 to 328,188.
            EXPECT_TRUE(RectIs(WindowRect(shadow), 112, 72, 328, 188));
        }
        DestroyWindow(component.GetHandle());
        if (shadow) {
            EXPECT_FALSE(IsWindow(shadow));
        }
    }
}

TEST_F(ShadowWindowTest, RepeatedDrawingLeavesNoObjectsBehind)
{
    HWND owner = MakeOwner(100, 100, 160, 120);
    SkinVariable skin = ConfiguredSkin(10, 12);
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    SyncShadowWindow(owner);
    // The first draw runs before the baseline count, so one-time allocations are not counted
    // against the loop.
    DrawShadowWindow(shadow);
    const DWORD gdi = testsupport::GdiObjectCount();
    for (int i = 0; i < 50; ++i) DrawShadowWindow(shadow);
    // Fifty more draws may add at most two GDI objects, so each draw must release what it creates.
    EXPECT_LE(testsupport::GdiObjectCount(), gdi + 2);
    DestroyWindow(owner);
}

TEST_F(ShadowWindowTest, PictureShowsTheSkinWithTheOwnersAreaCutOut)
{
    HWND owner = MakeOwner(100, 100, 100, 80);
    SkinVariable skin = std::make_shared<StateSkin>();
    ASSERT_EQ(skin->SetImages(SolidPng(0xFF20A040), {}, {}, {}, 10, 0), 1);
    HWND shadow = CreateShadowWindow(owner, &skin, 0);
    SyncShadowWindow(owner);
    // Margin 10 around a 100x80 owner makes the shadow 120x100, which matches the PNG size, so the
    // picture is drawn unscaled.
    ASSERT_TRUE(RectIs(WindowRect(shadow), 90, 90, 210, 190));

    bool configured = false;
    HDC dc = RenderShadowPicture(shadow, &configured);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(configured);
    // Painted probes lie in the 10-pixel band outside the owner's area; unpainted ones lie inside
    // 10..109 by 10..89, where the owner sits, and must be fully transparent.
    struct Probe { int x, y; bool painted; } probes[] = {
        {2, 2, true}, {9, 50, true}, {60, 5, true}, {110, 50, true}, {60, 95, true}, {117, 97, true},
        {10, 10, false}, {60, 50, false}, {109, 89, false}, {10, 89, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        const std::uint32_t px = PixelAt(dc, p.x, p.y);
        if (p.painted) {
            EXPECT_EQ(px >> 24, 0xFFu);
            EXPECT_EQ(px & 0x00FFFFFF, 0x20A040u);
        } else {
            EXPECT_EQ(px, 0u);
        }
    }
    DeleteMemoryDc(dc);

    // rounded cut-out: its corners keep the skin
    skin->SetImages(SolidPng(0xFF20A040), {}, {}, {}, 10, 30);
    UpdateShadowLink(owner, &skin, 0);
    dc = RenderShadowPicture(shadow);
    ASSERT_NE(dc, nullptr);
    // With corner 30, pixel (11,11) is inside the owner's rectangle but outside its rounded
    // corner, so it still shows the skin.
    EXPECT_EQ(PixelAt(dc, 11, 11) >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(dc, 60, 50), 0u);
    DeleteMemoryDc(dc);

    // an unconfigured skin draws nothing
    SkinVariable empty = std::make_shared<StateSkin>();
    UpdateShadowLink(owner, &empty, 0);
    dc = RenderShadowPicture(shadow, &configured);
    ASSERT_NE(dc, nullptr);
    // An unconfigured skin still yields a picture, but it reports not configured and stays
    // transparent.
    EXPECT_FALSE(configured);
    EXPECT_EQ(PixelAt(dc, 2, 2), 0u);
    DeleteMemoryDc(dc);
    DestroyWindow(owner);
}

TEST_F(ShadowWindowTest, ShadowOfARegisteredOwnerShowsItsObjectsCurrentSkinAndOutlivesIt)
{
    HWND owner = MakeOwner(100, 100, 100, 80);
    auto object = std::make_unique<PlainComponent>();
    // Registering the owner with its object lets the shadow draw the object's current skin instead
    // of the one it was linked with.
    ASSERT_GE(RegisterWindow(owner, *object), 1);
    object->SkinSlot() = std::make_shared<StateSkin>();
    ASSERT_EQ(object->GetSkin()->SetImages(SolidPng(0xFF20A040), {}, {}, {}, 10, 0), 1);
    HWND shadow = CreateShadowWindow(owner, &object->SkinSlot(), 0);
    SyncShadowWindow(owner);
    auto colourAt22 = [&] {
        HDC dc = RenderShadowPicture(shadow);
        // When no picture is made, the lambda returns a value that no test colour has, so the
        // comparison fails instead of reading through a null DC.
        const std::uint32_t px = dc ? PixelAt(dc, 2, 2) : 0xDEADu;
        DeleteMemoryDc(dc);
        return px & 0x00FFFFFF;
    };
    EXPECT_EQ(colourAt22(), 0x20A040u);
    // the object takes a new skin (as SetLayout does): the shadow shows it without a new link
    ComponentLayout layout;
    layout.skin = std::make_shared<StateSkin>();
    ASSERT_EQ(layout.skin->SetImages(SolidPng(0xFF3050C0), {}, {}, {}, 10, 0), 1);
    object->SetLayout(layout);
    // After SetLayout replaces the object's skin, the shadow shows the new colour without being
    // relinked.
    EXPECT_EQ(colourAt22(), 0x3050C0u);
    // the object goes away first: the shadow keeps drawing the skin it was linked with, from
    // memory it holds itself
    object.reset();
    // Once the object is gone, the shadow falls back to the skin captured at link time, which
    // stays alive through the shadow's own reference.
    EXPECT_EQ(colourAt22(), 0x20A040u);
    DrawShadowWindow(shadow);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(shadow));
}
