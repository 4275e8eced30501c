// Questions to the owner window, the control's cursor, the mouse-test flags and the lock.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;
using fixture::At;
using fixture::MakeCursor;

namespace {

// GetIconInfo succeeds only for a live icon or cursor handle. The bitmaps it fills in belong to
// the caller and are deleted here so each probe leaks nothing.
bool IsLiveCursor(HCURSOR cursor)
{
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// The class cursor is shared by every window of the host's STATIC class, not held per window.
HCURSOR ClassCursor(HWND window) { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); }

} // namespace

TEST(ControlHelpers, OwnerQuestionsAnswerForThisControlOnly)
{
    Host host;
    TestControl a, b;
    const int ai = a.Create(host.hwnd);
    b.Create(host.hwnd);
    // Both owner answers name a, so only a reports itself focused and hot.
    host.object.answers[kWinGetFocusedControl] = ai;
    host.object.answers[kWinGetHotControl] = ai;
    EXPECT_EQ(a.IsFocusedControlSelf(), 1);
    EXPECT_EQ(b.IsFocusedControlSelf(), 0);
    EXPECT_EQ(a.IsHotControl(), 1);
    EXPECT_EQ(b.IsHotControl(), 0);

    // Only the plain focus command has an answer. The foreground form gets the default 0, and the
    // setter reports that as 0.
    host.object.answers[kWinFocusControl] = 1;
    EXPECT_EQ(b.SetFocusedControlSelf(0), 1);
    EXPECT_EQ(host.object.seen.back().message, static_cast<UINT>(kWinFocusControl));
    EXPECT_EQ(host.object.seen.back().wParam, b.GetId());
    EXPECT_EQ(b.SetFocusedControlSelf(1), 0);  // the window answered 0 to the foreground form
    EXPECT_EQ(host.object.seen.back().message, static_cast<UINT>(kWinFocusControlForeground));

    TestControl loose;  // an unregistered owner answers -1, no control's id
    EXPECT_EQ(loose.IsFocusedControlSelf(), 0);
    EXPECT_EQ(loose.IsHotControl(), 0);
    EXPECT_EQ(loose.HasUpdateRegion(), 0);
}

TEST(ControlHelpers, CursorOnTheHotControlBecomesTheClassCursor)
{
    Host host;
    TestControl hot, cold;
    const int h = hot.Create(host.hwnd);
    cold.Create(host.hwnd);
    host.object.answers[kWinGetHotControl] = h;
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // The class cursor is shared by every STATIC window, so it is set to the arrow first and
    // restored at the end of the test.
    SetClassLongPtrA(host.hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));

    // On a control that is not hot, the cursor is only stored; the class cursor changes only when
    // the hot control sets one.
    EXPECT_EQ(cold.SetControlCursor({.number = 12}), 1);
    EXPECT_EQ(cold.Cursor(), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(ClassCursor(host.hwnd), arrow);
    EXPECT_EQ(hot.SetControlCursor({.number = 12}), 1);
    EXPECT_EQ(ClassCursor(host.hwnd), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(hot.SetControlCursor({.bytes = std::vector<std::uint8_t>{3}}), 1);  // one byte: a standard number
    EXPECT_EQ(hot.Cursor(), LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_EQ(hot.SetControlCursor({.number = 99}), 1);  // any other number: the arrow
    EXPECT_EQ(hot.Cursor(), arrow);
    SetClassLongPtrA(host.hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
}

TEST(ControlHelpers, CursorHandlesFilesAndForgetting)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    const HCURSOR first = MakeCursor();
    const HCURSOR second = MakeCursor();
    EXPECT_EQ(control.SetControlCursor({.handle = first}), 1);
    EXPECT_EQ(control.SetControlCursor({.handle = first}), 1);  // the same handle: nothing destroyed
    EXPECT_TRUE(IsLiveCursor(first));
    EXPECT_EQ(control.SetControlCursor({.handle = second}), 1);
    EXPECT_FALSE(IsLiveCursor(first));  // the replaced one went
    EXPECT_EQ(control.Cursor(), second);

    // Each failed load returns 0 and keeps the current cursor, still alive.
    EXPECT_EQ(control.SetControlCursor({.file = std::string()}), 0);  // empty name: kept
    EXPECT_EQ(control.SetControlCursor({.file = std::string("C:\\no\\such.cur")}), 0);
    EXPECT_EQ(control.SetControlCursor({.bytes = std::vector<std::uint8_t>{1, 2, 3, 4}}), 0);  // not a cursor file
    EXPECT_EQ(control.Cursor(), second);
    EXPECT_TRUE(IsLiveCursor(second));

    EXPECT_EQ(control.SetControlCursor({}), 0);  // nothing at all: forgotten, not destroyed
    EXPECT_EQ(control.Cursor(), nullptr);
    EXPECT_TRUE(IsLiveCursor(second));
    // Once forgotten, the cursor is left for the test to destroy.
    DestroyCursor(second);

    const HCURSOR third = MakeCursor();
    control.SetControlCursor({.handle = third});
    control.DestroyControl();  // the control's own cursor goes with it
    EXPECT_FALSE(IsLiveCursor(third));
    // a standard cursor is shared: it survives the control
    TestControl standard;
    standard.Create(host.hwnd);
    standard.SetControlCursor({.number = 12});
    standard.DestroyControl();
    EXPECT_TRUE(IsLiveCursor(LoadCursorA(nullptr, IDC_HAND)));
}

TEST(ControlHelpers, ValuePairIsRefusedOnAControlWithABackColourUnlessPassThroughIsSet)
{
    struct Case {
        std::int32_t back;
        std::optional<std::int32_t> pixel, pass;
        std::int32_t result, storedPixel, storedPass;
    } cases[] = {
        {0xFFFFFF, 1, 0, 0, 0, 0},
        {0xFFFFFF, 1, std::nullopt, 0, 0, 0},
        {0xFFFFFF, 1, 1, 1, 1, 1},
        {-1, 1, std::nullopt, 1, 1, 0},
        {-1, std::nullopt, 1, 0, 0, 1},
    };
    // With a back colour set, the pixel flag is refused unless pass-through 1 comes in the same
    // call, which stores both. With back colour -1 the pixel flag is stored alone, and a missing
    // value leaves its flag 0. In every case the result equals the stored pixel flag.
    for (const Case& c : cases) {
        TestControl control;
        control.SetControlColors(c.back, std::nullopt);
        EXPECT_EQ(control.ControlValuePair(c.pixel, c.pass), c.result);
        EXPECT_EQ(control.PixelHitTest(), c.storedPixel);
        EXPECT_EQ(control.MouseTransparent(), c.storedPass);
    }
}

TEST(ControlHelpers, LockAndContainerAlias)
{
    Host host;
    TestControl container, control;
    control.Create(host.hwnd);
    EXPECT_EQ(control.GetControlLock(), 0);
    // The setter returns the value it stored, and ClearControlLock resets it to 0.
    EXPECT_EQ(control.SetControlLock(0x5678), 0x5678);
    EXPECT_EQ(control.GetControlLock(), 0x5678);
    control.ClearControlLock();
    EXPECT_EQ(control.GetControlLock(), 0);
    // Only inner names the container, through its placement, and the alias reports that id.
    const int c = container.Create(host.hwnd);
    TestControl inner;
    ControlPlacement p;
    p.container = c;
    inner.Create(host.hwnd, p);
    EXPECT_EQ(inner.GetContainerIdAlias(), c);
}

TEST(ControlHelpers, UpdateRegionOfTheOwner)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    // The host is shown without activation and then validated, so the check starts from an empty
    // update region. It is validated again at the end so nothing is left pending.
    ShowWindow(host.hwnd, SW_SHOWNA);
    ValidateRect(host.hwnd, nullptr);
    EXPECT_EQ(control.HasUpdateRegion(), 0);
    RECT part{0, 0, 10, 10};
    InvalidateRect(host.hwnd, &part, FALSE);
    EXPECT_EQ(control.HasUpdateRegion(), 1);
    ValidateRect(host.hwnd, nullptr);
}
