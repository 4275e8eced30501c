/*
 * Tests the registry that ties windows to numbered records and their controls, using
 * RegisteredWindow to create a real registered window with a chosen number of Probe controls. A
 * window is looked up through its Fc_lbID property, but it counts as registered only when that
 * number lies inside the registry and its record belongs to that same window. Otherwise every
 * lookup and send path answers 0, null or -1. Sends run the object's procedure inside the call,
 * which records each call, and may substitute a given first value for the handle. Further tests
 * cover record reuse, capture and cursor state, control removal and focus frame rules.
 */
#include "gui/foundation/WindowRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "ComponentProbe.h"
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/MethodThunk.h"

using namespace ks;
using probe::Probe;
using probe::RegisteredWindow;

namespace {
// Truncates the handle to 32 bits, the width of the values the probe records.
std::int32_t HandleValue(HWND w) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(w)); }
} // namespace

TEST(WindowRegistry, RecordIsFoundThroughTheWindowProperty)
{
    RegisteredWindow w(2);
    EXPECT_EQ(GetWindowIndex(w.hwnd), w.index);
    // The raw window property value equals the registry index.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropA(w.hwnd, "Fc_lbID"))), w.index);
    EXPECT_EQ(FindWindowRecord(w.hwnd), w.record);
    // Control ids are 1-based: with two controls, id 2 is found while ids 0 and 3 give null.
    EXPECT_EQ(FindControlRecord(w.hwnd, 2), w.record->Control(2));
    EXPECT_EQ(FindControlRecord(w.hwnd, 3), nullptr);
    EXPECT_EQ(FindControlRecord(w.hwnd, 0), nullptr);

    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowIndex(plain), 0);
    EXPECT_EQ(FindWindowRecord(plain), nullptr);
    // A property that points past Count() is ignored rather than read as a record.
    SetPropInt(plain, kPropRegistryIndex, GetWindowRegistry().Count() + 1);  // beyond the registry
    EXPECT_EQ(GetWindowIndex(plain), 0);
    DestroyWindow(plain);
    EXPECT_EQ(GetWindowIndex(nullptr), 0);
}

TEST(WindowRegistry, SendToWindowProcCallsTheWindowObjectAtOnce)
{
    RegisteredWindow w;
    w.window.answer = 77;
    w.window.calls.clear();
    // The call returns the object's answer and records the handle, message and two values in
    // order.
    EXPECT_EQ(SendToWindowProc(w.hwnd, 97000, 5, -6), 77);
    ASSERT_EQ(w.window.calls.size(), 1u);  // ran inside the call, no queue
    EXPECT_EQ(w.window.calls[0].a, HandleValue(w.hwnd));
    EXPECT_EQ(w.window.calls[0].b, 97000);
    EXPECT_EQ(w.window.calls[0].c, 5);
    EXPECT_EQ(w.window.calls[0].d, -6);
    EXPECT_EQ(SendToWindowProc(w.hwnd, 97001, 0, 0, 1234), 77);
    // A fifth argument replaces the handle as the first value the object sees.
    EXPECT_EQ(w.window.calls[1].a, 1234);  // the first value replaces the window handle
}

TEST(WindowRegistry, SendToWindowProcAnswersMinusOneForUnregisteredWindows)
{
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Unregistered, null and out-of-range windows all answer -1 without reaching any object.
    EXPECT_EQ(SendToWindowProc(plain, 97546), -1);
    EXPECT_EQ(SendToWindowProc(nullptr, 97546), -1);
    SetPropInt(plain, kPropRegistryIndex, 100000);
    EXPECT_EQ(SendToWindowProc(plain, 97546), -1);
    DestroyWindow(plain);
}

TEST(WindowRegistry, AWindowCarryingAnotherWindowsNumberIsNotRegistered)
{
    RegisteredWindow w(1);
    w.window.calls.clear();
    w.controls[0].calls.clear();
    HWND stranger = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Copying a registered number onto another window must not let that window act as the
    // registered one: every lookup fails, every send answers -1, and neither adding a control nor
    // unregistering succeeds.
    SetPropInt(stranger, kPropRegistryIndex, w.index);  // the registered window's own number
    EXPECT_EQ(GetWindowIndex(stranger), 0);
    EXPECT_EQ(FindWindowRecord(stranger), nullptr);
    EXPECT_EQ(FindControlRecord(stranger, 1), nullptr);
    EXPECT_EQ(SendToWindowProc(stranger, 97000), -1);
    EXPECT_EQ(SendToControlProc(1, stranger, 1500), -1);
    EXPECT_EQ(RegisterControl(stranger, w.controls[0]), 0);
    EXPECT_EQ(UnregisterWindow(stranger), 0);
    EXPECT_TRUE(w.window.calls.empty());  // the registered object was never asked
    EXPECT_TRUE(w.controls[0].calls.empty());
    EXPECT_EQ(FindWindowRecord(w.hwnd), w.record);  // the real window is untouched
    EXPECT_EQ(w.record->ControlCount(), 1);
    DestroyWindow(stranger);
}

TEST(WindowRegistry, SendToControlProcReachesOnlyValidControls)
{
    RegisteredWindow w(3);
    for (Probe& c : w.controls) {
        c.answer = 10 + c.GetId();
        c.calls.clear();
    }
    // Control ids map to controls[id - 1], so id 2 reaches controls[1] and returns its answer 12.
    EXPECT_EQ(SendToControlProc(2, w.hwnd, 1500, 7, 8), 12);
    ASSERT_EQ(w.controls[1].calls.size(), 1u);
    EXPECT_EQ(w.controls[1].calls[0].a, HandleValue(w.hwnd));
    EXPECT_EQ(w.controls[1].calls[0].b, 1500);
    EXPECT_EQ(w.controls[1].calls[0].c, 7);
    EXPECT_EQ(w.controls[1].calls[0].d, 8);
    EXPECT_EQ(SendToControlProc(3, w.hwnd, 1500, 0, 0, 99), 13);
    EXPECT_EQ(w.controls[2].calls[0].a, 99);

    // Once id 1 is unregistered, it joins 0, -1 and 4 as ids that answer -1, and its probe
    // receives nothing.
    EXPECT_EQ(UnregisterControl(w.hwnd, 1), 1);
    for (int bad : {0, -1, 4, 1}) EXPECT_EQ(SendToControlProc(bad, w.hwnd, 1500), -1) << bad;
    EXPECT_TRUE(w.controls[0].calls.empty());
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendToControlProc(1, plain, 1500), -1);
    DestroyWindow(plain);
}

TEST(WindowRegistry, MouseMessagesToControlWithFocusFrameAlsoRepaintIt)
{
    RegisteredWindow w(2);
    // Only control 1 gets a frame with both a size and a colour, which makes that frame active.
    w.record->Control(1)->focusFrame.size = 2;
    w.record->Control(1)->focusFrame.normalColor = 0xFF00FF00;
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEHOVER, WM_MOUSELEAVE, WM_MOUSEMOVE}) {
        for (Probe& c : w.controls) c.calls.clear();
        SendToControlProc(1, w.hwnd, m);
        SendToControlProc(2, w.hwnd, m);
        // Each listed mouse message except WM_MOUSEMOVE is followed by a kCtlRepaint call to a
        // framed control.
        const bool repaints = m != WM_MOUSEMOVE;
        ASSERT_EQ(w.controls[0].calls.size(), repaints ? 2u : 1u) << m;
        EXPECT_EQ(w.controls[0].calls[0].b, static_cast<std::int32_t>(m));
        if (repaints) {
            // the repaint travels through the control's own procedure, as the repaint code
            EXPECT_EQ(w.controls[0].calls[1].method, probe::kWindowProc);
            EXPECT_EQ(w.controls[0].calls[1].a, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(w.hwnd)));
            EXPECT_EQ(w.controls[0].calls[1].b, static_cast<std::int32_t>(kCtlRepaint));
            EXPECT_EQ(w.controls[0].calls[1].c, 0);
            EXPECT_EQ(w.controls[0].calls[1].d, 0);
        }
        EXPECT_EQ(w.controls[1].calls.size(), 1u);  // no frame, no repaint
    }
    // a given first value goes with the repaint too
    w.controls[0].calls.clear();
    SendToControlProc(1, w.hwnd, WM_LBUTTONDOWN, 0, 0, 77);
    ASSERT_EQ(w.controls[0].calls.size(), 2u);
    EXPECT_EQ(w.controls[0].calls[1].a, 77);
}

TEST(WindowRegistry, RecordOfADestroyedWindowIsReused)
{
    int firstIndex = 0;
    {
        RegisteredWindow w(1);
        firstIndex = w.index;
        // While the window lives, no record is free, so 0 comes back.
        EXPECT_EQ(FindFreeWindowRecord(), 0);
    }
    // Once the scoped window is destroyed, its record is the free one, and a new window reuses it
    // without growing the registry.
    EXPECT_EQ(FindFreeWindowRecord(), firstIndex);
    const int count = GetWindowRegistry().Count();
    RegisteredWindow again;
    EXPECT_EQ(again.index, firstIndex);
    EXPECT_EQ(GetWindowRegistry().Count(), count);
    EXPECT_EQ(again.record->ControlCount(), 0);  // control ids start from an empty list
    EXPECT_EQ(FindFreeWindowRecord(), 0);
}

TEST(WindowRegistry, CaptureControlIsRecordedAndCleared)
{
    RegisteredWindow w(2);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    // The third argument picks the cursor here: 0 leaves the arrow in place, and -1 sets the
    // west-east sizing cursor.
    SetCaptureControl(w.hwnd, 2, 0);
    EXPECT_EQ(w.record->captureControlId, 2);
    EXPECT_EQ(GetCursor(), arrow);
    SetCaptureControl(w.hwnd, 1, -1);
    EXPECT_EQ(w.record->captureControlId, 1);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    ClearCaptureControl(w.hwnd);
    EXPECT_EQ(w.record->captureControlId, 0);
    SetCursor(arrow);
    // unregistered windows are left alone
    SetCaptureControl(nullptr, 3, 0);
    ClearCaptureControl(nullptr);
}

TEST(WindowRegistry, AnUnregisteredControlLeavesTheDrawingListsBeforeItsIdComesBack)
{
    RegisteredWindow w(3);
    // Id 2 appears twice in the order list, once among the top controls, and is also the capture
    // control, so its removal must clear every one of these.
    w.record->controlOrder = {1, 2, 3, 2};
    w.record->topControlIds = {2, 3};
    w.record->captureControlId = 2;
    ASSERT_EQ(UnregisterControl(w.hwnd, 2), 1);
    EXPECT_EQ(w.record->controlOrder, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(w.record->topControlIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(w.record->captureControlId, 0);
    const ControlRecord* removed = w.record->Control(2);
    // The removed slot stays in place but reports id 0 and not visible.
    EXPECT_EQ(removed->Id(), 0);  // the record answers nothing of its old object
    EXPECT_EQ(removed->Visible(), 0);
    Probe next;
    // AddControl reuses the freed slot, so the new control gets id 2 again.
    ASSERT_EQ(w.AddControl(next, 0), 2);  // the id comes back for another control
    EXPECT_EQ(w.record->controlOrder, (std::vector<std::int32_t>{1, 3}));  // nothing of the old one drawn
    EXPECT_EQ(w.record->Control(2)->Visible(), 1);
    EXPECT_EQ(UnregisterControl(w.hwnd, 2), 1);
    EXPECT_EQ(UnregisterControl(w.hwnd, 2), 0);  // only a live control
}

TEST(WindowRegistry, MouseCaptureIsTakenAndReleased)
{
    RegisteredWindow w;
    // The window is shown without activation before capture is taken; passing null releases the
    // capture.
    ShowWindow(w.hwnd, SW_SHOWNA);
    SetMouseCapture(w.hwnd);
    EXPECT_EQ(GetCapture(), w.hwnd);
    SetMouseCapture(nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(FocusFrame, ActiveOnlyWithSizeAndColourOrImage)
{
    struct Case {
        int mode, size;
        std::uint32_t color;
        bool image;
        int active;
    };
    // In these cases size 0 reads 0; with a size, modes 0 and 2 need a nonzero normal colour and
    // mode 1 needs an image.
    for (const Case& c : {Case{0, 2, 0, false, 0}, Case{0, 2, 0xFF112233, false, 1}, Case{0, 0, 0xFF112233, false, 0},
                          Case{1, 2, 0, false, 0}, Case{1, 2, 0, true, 1}, Case{2, 1, 0xFF000001, false, 1},
                          Case{1, 0, 0, true, 0}}) {
        FocusFrame f;
        f.mode = c.mode;
        f.size = c.size;
        f.normalColor = c.color;
        // A one-byte image is enough to count as present.
        if (c.image) f.normalImage = {1};
        EXPECT_EQ(IsFocusFrameActive(f), c.active) << c.mode << " " << c.size;
    }
}

TEST(FocusFrame, HasFocusFrameAnswersForControlOrWindow)
{
    RegisteredWindow w(2);
    w.record->focusFrame.size = 1;
    w.record->focusFrame.normalColor = 0xFF0000FF;
    // Id 0 and ids past the last control fall back to the window's own frame.
    EXPECT_EQ(HasFocusFrame(w.index, 0), 1);  // the window's own frame
    EXPECT_EQ(HasFocusFrame(w.index, 3), 1);  // beyond the controls: the window's frame
    EXPECT_EQ(HasFocusFrame(w.index, 1), 0);
    w.record->Control(1)->focusFrame = w.record->focusFrame;
    EXPECT_EQ(HasFocusFrame(w.index, 1), 1);
    // Window indices of 0, negative numbers or indices past Count() answer 0.
    EXPECT_EQ(HasFocusFrame(0, 0), 0);
    EXPECT_EQ(HasFocusFrame(-1, 1), 0);
    EXPECT_EQ(HasFocusFrame(GetWindowRegistry().Count() + 1, 0), 0);
}
