// What a skinned window does for and with its controls and children: the anchored layout after a
// resize, the refresh of child windows, the window's mouse capture, the cursor test of a control,
// the focusable flag, the end of dropped files, and the offset of the background image.
#include "gui/window/SkinWindow.h"

#include <map>
#include <set>

#include "SkinWindowTestSupport.h"
#include "WindowTestImages.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/window/AttachedWindowSync.h"
#include "tests/gui/control/PaintingControl.h"

using namespace ks;
using namespace windowtest;

namespace {

// Builds a RECT from an origin and a size, so Rect(60, 45, 150, 90) ends at right 210 and bottom
// 135.
RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// A hidden 400 x 300 frameless skinned window: its client area is its window rectangle.
SkinWindowOptions Hidden400x300()
{
    SkinWindowOptions o;
    o.x = 50;
    o.y = 50;
    o.width = 400;
    o.height = 300;
    o.show = 0;
    o.titleVisible = 0;
    o.backgroundColor = 0x404040;
    return o;
}

// Keeps the window's place and z-order and changes only its size, then pumps the queue so that
// work posted by the resize is handled before the caller reads any bounds.
void Resize(HWND window, int w, int h)
{
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::PumpMessages();
}

// Writes the four anchor flags straight into the control's record. The ASSERT_NE inside this void
// helper returns only from the helper, so the calling test goes on even when the record is
// missing.
void SetAnchor(HWND window, int id, int a, int b, int c, int d)
{
    ControlRecord* record = FindControlRecord(window, id);
    ASSERT_NE(record, nullptr);
    record->anchor.anchorX = a;
    record->anchor.anchorY = b;
    record->anchor.stretchWidth = c;
    record->anchor.stretchHeight = d;
}

} // namespace

TEST_F(SkinWindowTest, AnchoredControlsFollowTheWindowsSizeAsTheirFlagsSay)
{
    // a control at (40, 30) 100 x 60 in a 400 x 300 window grown to 600 x 450
    struct Case {
        const char* name;
        int a, b, c, d;  // anchor x, anchor y, stretch width, stretch height
        RECT after;
    };
    // Growth from 400 x 300 to 600 x 450 is a factor of 1.5 on each axis and 200 x 150 in absolute
    // terms. Proportional cases scale: 40 * 1.5 = 60 and 100 * 1.5 = 150. Stretch-only width adds
    // the growth: 100 + 200 = 300. With anchor x and both stretches, the left also moves by the
    // growth: 40 + 200 = 240, and the height becomes 60 + 150 = 210.
    const Case cases[] = {
        {"all four: proportions of the client area", 1, 1, 1, 1, Rect(60, 45, 150, 90)},
        {"anchor x only: proportional x", 1, 0, 0, 0, Rect(60, 30, 100, 60)},
        {"anchor y and stretch height: proportional y and height", 0, 1, 0, 1, Rect(40, 45, 100, 90)},
        {"stretch width only: the width grows with the window", 0, 0, 1, 0, Rect(40, 30, 300, 60)},
        {"anchor x with both stretches: offsets from the right and bottom", 1, 0, 1, 1, Rect(240, 30, 300, 210)},
        {"no flag: left alone", 0, 0, 0, 0, Rect(40, 30, 100, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(Hidden400x300());
        ASSERT_NE(h, nullptr);
        fixture::PaintingControl control;
        const int id = control.Create(h, 40, 30, 100, 60);
        ASSERT_GE(id, 1);
        SetAnchor(h, id, c.a, c.b, c.c, c.d);
        // Begin comes first, then each control is registered. The resize that follows is what
        // applies the layout.
        SendToWindowProc(h, kWindowAnchorBegin);
        SendToWindowProc(h, kWindowAnchorControl, id);
        Resize(h, 600, 450);
        const RECT r = w.GetControlBounds(id);
        EXPECT_EQ(r.left, c.after.left);
        EXPECT_EQ(r.top, c.after.top);
        EXPECT_EQ(r.right, c.after.right);
        EXPECT_EQ(r.bottom, c.after.bottom);
        DestroyWindow(h);
    }
}

TEST_F(SkinWindowTest, AnchoredLayoutKeepsItsFirstBaseAndAZeroWidthControlKeepsItsProportions)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Hidden400x300());
    ASSERT_NE(h, nullptr);
    fixture::PaintingControl offset, line;
    const int offsetId = offset.Create(h, 40, 30, 100, 60);
    // The zero-width rule checks that the proportional path does not need a width to divide by or
    // to keep.
    const int lineId = line.Create(h, 200, 150, 0, 40);  // no width: a vertical rule
    ASSERT_GE(lineId, 1);
    SetAnchor(h, offsetId, 1, 0, 1, 1);
    SetAnchor(h, lineId, 1, 1, 1, 1);
    SendToWindowProc(h, kWindowAnchorBegin);
    SendToWindowProc(h, kWindowAnchorControl, offsetId);
    SendToWindowProc(h, kWindowAnchorControl, lineId);
    Resize(h, 600, 450);
    EXPECT_EQ(w.GetControlBounds(offsetId).left, 240);
    // the rule stays at the same share of the client area, without a width
    RECT r = w.GetControlBounds(lineId);
    // 200 * 600 / 400 = 300 and 150 * 450 / 300 = 225. The height is 40 * 1.5 = 60, while left
    // equals right because the width stays 0.
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 225);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom - r.top, 60);

    // a second begin neither replaces the remembered bounds nor forgets the controls
    SendToWindowProc(h, kWindowAnchorBegin);
    // The base is still the first 400 x 300. So 700 - 400 = 300 is added to the offset control:
    // left 40 + 300 = 340 and width 100 + 300 = 400. The rule lands at 200 * 700 / 400 = 350.
    Resize(h, 700, 450);
    EXPECT_EQ(w.GetControlBounds(offsetId).left, 340);
    EXPECT_EQ(w.GetControlBounds(offsetId).right, 340 + 400);
    r = w.GetControlBounds(lineId);
    EXPECT_EQ(r.left, 350);
    EXPECT_EQ(r.right, 350);
    DestroyWindow(h);
}

namespace {

// Child windows that count the frame activations they receive.
struct RefreshProbe {
    // Counts only activations, WM_NCACTIVATE with a nonzero wParam, keyed by window, so each
    // refreshed window is expected to show exactly one.
    static inline std::map<HWND, int> activations;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_NCACTIVATE && wp) ++activations[w];
        return DefWindowProcA(w, m, wp, lp);
    }
    // The class is registered once for the process. When bound is true, the window is marked with
    // kPropBoundForeign, the mark RefreshChildWindows may skip.
    static HWND Make(HWND parent, DWORD style, int x, bool bound)
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KsRefreshProbe";
            RegisterClassA(&wc);
            registered = true;
        }
        HWND w = CreateWindowExA(0, "KsRefreshProbe", "", style, x, 5, 40, 40, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        if (bound) SetPropInt(w, kPropBoundForeign, 1);
        return w;
    }
};

// True when the window has a non-empty update region, that is, when the refresh invalidated it.
bool Invalid(HWND w) { return GetUpdateRect(w, nullptr, FALSE) != FALSE; }

} // namespace

TEST_F(SkinWindowTest, RefreshingChildWindowsSkipsBoundOnesOnlyAtTheFirstLevel)
{
    // The tree holds three first-level children of top. They are a plain one with a bound child, a
    // bound one with a plain child, and a hidden one with a visible child. The hidden branch is
    // expected in neither case.
    PlainForm top(WS_POPUP | WS_VISIBLE, 0, 0, 300, 100);
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    const HWND plain = RefreshProbe::Make(top.hwnd, shown, 0, false);
    const HWND boundBelowPlain = RefreshProbe::Make(plain, shown, 0, true);
    const HWND bound = RefreshProbe::Make(top.hwnd, shown, 60, true);
    const HWND belowBound = RefreshProbe::Make(bound, shown, 0, false);
    const HWND hidden = RefreshProbe::Make(top.hwnd, WS_CHILD, 120, false);
    const HWND belowHidden = RefreshProbe::Make(hidden, shown, 0, false);
    const HWND all[] = {plain, boundBelowPlain, bound, belowBound, hidden, belowHidden};

    struct Case {
        bool skipBound;
        std::set<HWND> refreshed;
    };
    // With skipBound set, the bound first-level window and everything under it are left out, yet
    // the bound window under the plain one is still refreshed.
    const Case cases[] = {
        {true, {plain, boundBelowPlain}},
        {false, {plain, boundBelowPlain, bound, belowBound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipBound);
        // Pending paints are handled and every window is validated first, so only the invalidation
        // done by this refresh is counted.
        testsupport::PumpMessages();
        for (HWND w : all) ValidateRect(w, nullptr);
        RefreshProbe::activations.clear();
        RefreshChildWindows(top.hwnd, c.skipBound);
        for (HWND w : all) {
            const bool expected = c.refreshed.count(w) != 0;
            EXPECT_EQ(RefreshProbe::activations[w], expected ? 1 : 0) << w;
            EXPECT_EQ(Invalid(w), expected) << w;
        }
    }
}

TEST_F(SkinWindowTest, MouseCaptureTurnsBodyDraggingOffUntilReleasedAndRestoresWhatWasThere)
{
    for (const std::int32_t draggable : {1, 0}) {
        SCOPED_TRACE(draggable);
        SkinWindowOptions o = Hidden400x300();
        o.show = 1;
        o.draggable = draggable;
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        // a release before any capture changes nothing
        w.ReleaseMouseCapture();
        EXPECT_EQ(w.Draggable(), draggable);

        // Starting a capture remembers the current draggable value and turns body dragging off for
        // as long as the capture lasts.
        w.BeginMouseCapture();
        EXPECT_EQ(GetCapture(), h);
        EXPECT_EQ(w.IsCapturing(), 1);
        EXPECT_EQ(w.Draggable(), 0);
        w.ReleaseMouseCapture();
        EXPECT_NE(GetCapture(), h);
        EXPECT_EQ(w.IsCapturing(), 0);
        EXPECT_EQ(w.Draggable(), draggable);
        // the capture's start is remembered: a second release restores the same again
        w.Draggable(draggable ? 0 : 1);
        w.ReleaseMouseCapture();
        EXPECT_EQ(w.Draggable(), draggable);
        DestroyWindow(h);
    }
}

TEST_F(SkinWindowTest, TheCursorIsInAControlOnlyWhenItIsAlsoInsideEveryContainer)
{
    SkinWindowOptions o = Hidden400x300();
    o.show = 1;
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(o);
    ASSERT_NE(h, nullptr);
    fixture::PaintingControl container, inner, hiddenContainer, innerOfHidden;
    const int containerId = container.Create(h, 10, 10, 100, 60);
    const int innerId = inner.Create(h, 60, 20, 100, 20, containerId);  // reaches out of its container
    const int hiddenId = hiddenContainer.Create(h, 200, 10, 100, 60);
    const int innerOfHiddenId = innerOfHidden.Create(h, 10, 10, 40, 20, hiddenId);
    ASSERT_GE(innerOfHiddenId, 1);
    // The hidden container and its child are hidden, but the case list below expects the child's
    // cursor test to still pass.
    hiddenContainer.ShowWithChildren(0);
    const RECT c = w.GetControlBounds(containerId), i = w.GetControlBounds(innerId);
    const RECT ih = w.GetControlBounds(innerOfHiddenId);
    // The inner control must reach past its container's right edge for the "outside its container"
    // case to have a point to test.
    ASSERT_GT(i.right, c.right);

    struct Case {
        const char* name;
        POINT client;
        int id;
        int expected;
    };
    const Case cases[] = {
        {"inside the control and its container", {i.left + 2, i.top + 2}, innerId, 1},
        {"inside the control, outside its container", {c.right + 5, i.top + 2}, innerId, 0},
        {"inside the container, outside the control", {c.left + 2, c.top + 2}, innerId, 0},
        {"the container itself", {c.left + 2, c.top + 2}, containerId, 1},
        {"a hidden container's bounds still count", {ih.left + 2, ih.top + 2}, innerOfHiddenId, 1},
        {"no such control", {i.left + 2, i.top + 2}, 99, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        POINT screen = k.client;
        ClientToScreen(h, &screen);
        // IsCursorInControl takes no point, so each case moves the system cursor to its client
        // point, converted to screen coordinates.
        SetCursorPos(screen.x, screen.y);
        EXPECT_EQ(SkinWindow::IsCursorInControl(h, k.id), k.expected);
    }
    PlainForm plain(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    // A window that is not skinned has no controls to find and answers 0.
    EXPECT_EQ(SkinWindow::IsCursorInControl(plain.hwnd, 1), 0);  // not a skinned window
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, TheFocusableFlagDecidesWhetherAControlTakesTheFocus)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Hidden400x300());
    ASSERT_NE(h, nullptr);
    fixture::PaintingControl control;
    const int id = control.Create(h, 10, 10, 50, 20);
    ASSERT_GE(id, 1);

    // The third argument is the value and a nonzero fourth writes it. The return is the flag as it
    // stands afterwards: here 0 once written.
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, id, 0, 1), 0);
    EXPECT_EQ(control.Focusable(), 0);  // the control reads the flag the window changed
    // While the flag is 0 the window refuses to focus the control and returns 0.
    EXPECT_EQ(w.FocusControl(id), 0);
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, id, 7, 0), 0);  // read only: nothing written
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, id, 1, 1), 1);
    EXPECT_EQ(control.Focusable(), 1);
    EXPECT_EQ(w.FocusControl(id), 1);
    EXPECT_EQ(w.GetFocusedControlId(), id);

    PlainForm plain(WS_POPUP, 0, 0, 10, 10);
    // A window that is not skinned, an unknown id and id 0 all answer 0 without writing anything.
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(plain.hwnd, 1, 1, 1), 0);
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, 99, 1, 1), 0);
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, 0, 1, 1), 0);
    control.DestroyControl();
    // Once the control is destroyed its id no longer resolves, so the call answers 0 even with a
    // value of 1.
    EXPECT_EQ(SkinWindow::ControlFocusableFlag(h, id, 1, 1), 0);  // a removed control
    DestroyWindow(h);
}

TEST_F(SkinWindowTest, StopDragAcceptEndsDroppedFilesAndClosesTheWindow)
{
    SkinWindow none;
    none.StopDragAccept();  // no window: nothing happens

    SkinWindowOptions o = Hidden400x300();
    o.acceptFiles = 1;
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(o);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(ExStyleOf(h) & WS_EX_ACCEPTFILES, 0);
    // The dropped-files style is cleared at once, but the window is still there until the pump
    // below handles the close.
    w.StopDragAccept();
    EXPECT_EQ(ExStyleOf(h) & WS_EX_ACCEPTFILES, 0);
    testsupport::PumpMessages();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(SkinWindowTest, TheBackgroundImageOffsetShiftsTheImageInsideItsOwnArea)
{
    struct Case {
        int dx, dy;
    };
    // The first case, with no offset, fixes where the image's area lies. The second shifts the
    // image inside that same area.
    for (const Case& c : {Case{0, 0}, Case{5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        SkinWindowOptions o = Hidden400x300();
        o.width = 120;
        o.height = 80;
        o.backgroundColor = 0xFF0000;  // blue
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(o);
        ASSERT_NE(h, nullptr);
        w.SetBackgroundImageOffset(c.dx, c.dy);
        // A 20 x 10 red image, so its area covers x 0 to 19 and y 0 to 9 of the composed image.
        w.ChangeBackgroundImage(std::nullopt, std::nullopt, SolidImage(20, 10, 0xFFFF0000), 0);
        HDC image = ComposeWindowImage(h);
        ASSERT_NE(image, nullptr);
        // Pixels are read as ARGB, so the COLORREF background 0xFF0000 comes back as 0xFF0000FF.
        const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
        EXPECT_EQ(ReadMemoryDcPixel(image, c.dx, c.dy), red);
        EXPECT_EQ(ReadMemoryDcPixel(image, 19, 9), red);
        // With offset (5, 3) the shifted image would reach x 24, yet x 21 stays blue. The image is
        // cut at its area's right edge instead of moving past it.
        EXPECT_EQ(ReadMemoryDcPixel(image, 21, 5), blue);  // the image's area keeps its size
        if (c.dx > 0) {
            // For offset (5, 3) this reads (4, 2). That point lies inside the image's area but
            // before the shifted image starts.
            EXPECT_NE(ReadMemoryDcPixel(image, c.dx - 1, c.dy - 1), red);
        }
        DeleteMemoryDc(image);
        DestroyWindow(h);
    }
}
