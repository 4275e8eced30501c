// The control's cursor: the class cursor on the hot control, cursor handles, files and forgetting.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "tests/common/TestSupport.h"
#include "gui/foundation/CommandCodes.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;
using fixture::At;
using fixture::MakeCursor;

using testsupport::ClassCursor;
using testsupport::IsLiveCursor;

TEST(SkinControlCursor, CursorOnTheHotControlBecomesTheClassCursor)
{
    Host host;
    TestControl hot, cold;
    const int h = hot.Create(host.hwnd);
    cold.Create(host.hwnd);
    host.object.answers[kWindowGetHotControl] = h;
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetClassLongPtrA(host.hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));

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

TEST(SkinControlCursor, CursorHandlesFilesAndForgetting)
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

    EXPECT_EQ(control.SetControlCursor({.file = std::string()}), 0);  // empty name: kept
    EXPECT_EQ(control.SetControlCursor({.file = std::string("C:\\no\\such.cur")}), 0);
    EXPECT_EQ(control.SetControlCursor({.bytes = std::vector<std::uint8_t>{1, 2, 3, 4}}), 0);  // not a cursor file
    EXPECT_EQ(control.Cursor(), second);
    EXPECT_TRUE(IsLiveCursor(second));

    EXPECT_EQ(control.SetControlCursor({}), 0);  // nothing at all: forgotten, not destroyed
    EXPECT_EQ(control.Cursor(), nullptr);
    EXPECT_TRUE(IsLiveCursor(second));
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

TEST(SkinControlCursor, DamagedCursorBytesAndFilesAreRefused)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    const HCURSOR kept = MakeCursor();
    ASSERT_EQ(control.SetControlCursor({.handle = kept}), 1);
    std::vector<std::uint8_t> bytes = testsupport::CursorFileBytes();
    bytes[22 + 4] = 0;  // image width 0: the system's icon creation would divide by it
    EXPECT_EQ(control.SetControlCursor({.bytes = bytes}), 0);

    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "ani", 0, name);
    // a RIFF form whose first chunk claims nearly 4 GB
    const char ani[] = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'A', 'C', 'O', 'N', 'a', 'n', 'i', 'h', '\xF0', '\xFF', '\xFF', '\xFF'};
    testsupport::WriteFileBytes(name, std::string(ani, sizeof ani));
    EXPECT_EQ(control.SetControlCursor({.file = std::string(name)}), 0);
    DeleteFileA(name);

    EXPECT_EQ(control.Cursor(), kept);
    EXPECT_TRUE(IsLiveCursor(kept));
}
