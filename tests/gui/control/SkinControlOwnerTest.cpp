// Questions to the owner window, the mouse-test flags and the lock.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "tests/common/TestSupport.h"
#include "gui/foundation/CommandCodes.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;
using fixture::At;
using fixture::MakeCursor;

// The host's canned answers make the focus and hot-control queries return a's id, and each control
// compares that answer with its own id, so only a reports 1 while b reports 0.
TEST(SkinControlOwner, OwnerQuestionsAnswerForThisControlOnly)
{
    Host host;
    TestControl a, b;
    const int ai = a.Create(host.hwnd);
    b.Create(host.hwnd);
    // answers maps a query message to the value the host window returns for it; the same id is
    // given for both queries.
    host.object.answers[kWindowQueryFocus] = ai;
    host.object.answers[kWindowGetHotControl] = ai;
    EXPECT_EQ(a.IsFocusedControlSelf(), 1);
    EXPECT_EQ(b.IsFocusedControlSelf(), 0);
    EXPECT_EQ(a.IsHotControl(), 1);
    EXPECT_EQ(b.IsHotControl(), 0);

    host.object.answers[kWindowFocusControl] = 1;
    // SetFocusedControlSelf(0) sends kWindowFocusControl with the control's own id as wParam and
    // returns whatever the window answers, here the canned 1.
    EXPECT_EQ(b.SetFocusedControlSelf(0), 1);
    EXPECT_EQ(host.object.seen.back().message, static_cast<UINT>(kWindowFocusControl));
    EXPECT_EQ(host.object.seen.back().wParam, b.GetId());
    EXPECT_EQ(b.SetFocusedControlSelf(1), 0);  // the window answered 0 to the foreground form
    EXPECT_EQ(host.object.seen.back().message, static_cast<UINT>(kWindowFocusControlForeground));

    TestControl loose;  // an unregistered owner answers -1, no control's id
    // A control that was never created has no owner, so all three owner queries give 0 rather than
    // a match.
    EXPECT_EQ(loose.IsFocusedControlSelf(), 0);
    EXPECT_EQ(loose.IsHotControl(), 0);
    EXPECT_EQ(loose.HasUpdateRegion(), 0);
}

// In every row the result equals the stored pixel flag. With back colour 0xFFFFFF the pixel value
// is refused unless pass-through 1 comes with it (rows 1 to 3). With back -1 (none) the pixel
// value alone is kept (row 4), and a lone pass value is stored while the result stays 0 (row 5).
TEST(SkinControlOwner, ValuePairIsRefusedOnAControlWithABackColourUnlessPassThroughIsSet)
{
    struct Case {
        std::int32_t back;
        // nullopt means that value is not offered in the call.
        std::optional<std::int32_t> pixel, pass;
        std::int32_t result, storedPixel, storedPass;
    } cases[] = {
        {0xFFFFFF, 1, 0, 0, 0, 0},
        {0xFFFFFF, 1, std::nullopt, 0, 0, 0},
        {0xFFFFFF, 1, 1, 1, 1, 1},
        {-1, 1, std::nullopt, 1, 1, 0},
        {-1, std::nullopt, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TestControl control;
        // Only the back colour is set; nullopt leaves the fore colour alone.
        control.SetControlColors(c.back, std::nullopt);
        EXPECT_EQ(control.ControlValuePair(c.pixel, c.pass), c.result);
        EXPECT_EQ(control.PixelHitTest(), c.storedPixel);
        EXPECT_EQ(control.MouseTransparent(), c.storedPass);
    }
}

// The lock is a plain stored value: the setter returns what it stored and ClearControlLock puts it
// back to 0. The alias returns the container id given in the placement.
TEST(SkinControlOwner, LockAndContainerAlias)
{
    Host host;
    TestControl container, control;
    control.Create(host.hwnd);
    EXPECT_EQ(control.GetControlLock(), 0);
    EXPECT_EQ(control.SetControlLock(0x5678), 0x5678);
    EXPECT_EQ(control.GetControlLock(), 0x5678);
    control.ClearControlLock();
    EXPECT_EQ(control.GetControlLock(), 0);
    const int c = container.Create(host.hwnd);
    TestControl inner;
    ControlPlacement p;
    p.container = c;
    inner.Create(host.hwnd, p);
    EXPECT_EQ(inner.GetContainerIdAlias(), c);
}

// HasUpdateRegion follows the owner window's pending update region: 0 after ValidateRect, 1 after
// a 10 by 10 part is invalidated.
TEST(SkinControlOwner, UpdateRegionOfTheOwner)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    // SW_SHOWNA shows the host without activating it.
    ShowWindow(host.hwnd, SW_SHOWNA);
    ValidateRect(host.hwnd, nullptr);
    EXPECT_EQ(control.HasUpdateRegion(), 0);
    RECT part{0, 0, 10, 10};
    InvalidateRect(host.hwnd, &part, FALSE);
    EXPECT_EQ(control.HasUpdateRegion(), 1);
    // The region is cleared again so no paint is left pending when the test ends.
    ValidateRect(host.hwnd, nullptr);
}
