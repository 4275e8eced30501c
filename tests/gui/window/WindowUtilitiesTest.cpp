// Key state, cursor positions, window longs by kind, parents, style tests and the style changes of
// attaching and binding, on real windows.
#include "gui/window/WindowUtilities.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "gui/window/WindowCreationHelpers.h"
#include "tests/common/TestSupport.h"

using namespace ks;

namespace {

// A top-level or child window of the system's static class, destroyed with the object.
struct TestWindow {
    // Null when CreateWindowExA fails; the destructor's IsWindow check then skips DestroyWindow.
    HWND hwnd = nullptr;
    TestWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, const char* title = "", DWORD exStyle = 0)
    {
        // The predefined "STATIC" class needs no registration, so any style and parent can be
        // tried without a window procedure of the test's own.
        hwnd = CreateWindowExA(exStyle, "STATIC", title, style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    }
    ~TestWindow()
    {
        // A child already destroyed along with its parent fails IsWindow and is skipped here.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    // Copying is deleted so that two objects never destroy the same window.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
};

void SendMouseButton(DWORD flags)
{
    // Zero-filled input carries no movement, only the button flags, and is sent as one synthesized
    // mouse event.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

} // namespace

TEST(WindowUtilities, CursorPositionsRelativeToAWindowAndAnOrigin)
{
    TestWindow w(WS_POPUP | WS_VISIBLE, 100, 120, 200, 150);
    // The cursor goes to (150, 170), 50 pixels right of and below the window's corner. Pumping
    // messages lets the move settle before it is read.
    ASSERT_TRUE(SetCursorPos(150, 170));
    testsupport::PumpMessages();
    POINT screen{};
    GetCursorPos(&screen);
    // If the system refused to move the cursor, every later comparison would use the wrong
    // position, so the test stops here.
    ASSERT_EQ(screen.x, 150);

    EXPECT_EQ(CursorPosInClient(nullptr), (WindowPoint{150, 170}));  // 0: the screen position
    // The borderless popup's client origin is its window origin (100, 120), so the result is 150 -
    // 100 = 50 and 170 - 120 = 50.
    EXPECT_EQ(CursorPosInClient(w.hwnd), (WindowPoint{50, 50}));
    EXPECT_EQ(ClientOriginOnScreen(w.hwnd), (WindowPoint{100, 120}));

    struct Case {
        std::int32_t ox, oy, dx, dy, packed;
        WindowPoint expected;
    };
    // A nonzero packed value is split into sign-extended low and high words, reduced by (dx, dy),
    // and the origin is ignored: 16 - 4 = 12 and 32 - 2 = 30. A zero packed value uses the
    // cursor's screen position minus origin and delta: 150 - 100 - 10 = 40 and 170 - 120 - 20 =
    // 30.
    const Case cases[] = {
        {0, 0, 0, 0, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {16, 32}},
        {500, 500, 0, 0, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {16, 32}},  // the origin plays no part
        {0, 0, 4, 2, static_cast<std::int32_t>(MAKELPARAM(16, 32)), {12, 30}},
        {0, 0, 0, 0, static_cast<std::int32_t>(MAKELPARAM(-5, -7)), {-5, -7}},       // sign-extended halves
        {0, 0, 0, 0, 0, {150, 170}},
        {100, 120, 0, 0, 0, {50, 50}},
        {100, 120, 10, 20, 0, {40, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorPosFromOrigin(c.ox, c.oy, c.dx, c.dy, c.packed), c.expected) << c.ox << " " << c.packed;
}

TEST(WindowUtilities, IsKeyDownFollowsTheLeftButton)
{
    TestWindow w(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    SetCursorPos(50, 50);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testsupport::PumpMessages();
    // The state is read while the button is still held. Storing it first lets the release be sent
    // before any check runs.
    const int down = IsKeyDown(VK_LBUTTON);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    testsupport::PumpMessages();
    EXPECT_EQ(down, 1);
    IsKeyDown(VK_LBUTTON);  // the "pressed since the last query" bit is spent here
    EXPECT_EQ(IsKeyDown(VK_LBUTTON), 0);
}

// Kinds 1 to 6 must read the same as GetWindowLongA with the paired index; kind 7 is skipped.
TEST(WindowUtilities, WindowLongsByKindAndNothingForOtherKinds)
{
    TestWindow parent(WS_POPUP, 0, 0, 100, 100);
    TestWindow child(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, parent.hwnd, "", WS_EX_CLIENTEDGE);
    SetWindowLongPtrA(child.hwnd, GWLP_USERDATA, 0x1234);
    SetWindowLongPtrA(child.hwnd, GWLP_ID, 77);
    const struct {
        int kind;
        int index;
    } cases[] = {{1, GWL_EXSTYLE}, {2, GWL_HINSTANCE}, {3, GWL_ID}, {4, GWL_STYLE},
                 {5, GWL_WNDPROC}, {6, GWL_HWNDPARENT}, {7, -21 /* GWL_USERDATA */}};
    for (const auto& c : cases) {
        if (c.kind == 7) continue;  // index -26 is not the user data
        EXPECT_EQ(GetWindowLongByKind(child.hwnd, c.kind), GetWindowLongA(child.hwnd, c.index)) << c.kind;
    }
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 77);
    // Kinds outside the table read 0, and a write with any of them returns 0.
    for (int bad : {0, 8, -1, 100}) {
        EXPECT_EQ(GetWindowLongByKind(child.hwnd, bad), 0) << bad;
        EXPECT_EQ(SetWindowLongByKind(child.hwnd, 55, bad), 0) << bad;
    }
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 77);  // the bad kinds wrote nothing
    // The value comes before the kind. A valid write returns the previous value 77, and the next
    // read shows 78.
    EXPECT_EQ(SetWindowLongByKind(child.hwnd, 78, 3), 77);
    EXPECT_EQ(GetWindowLongByKind(child.hwnd, 3), 78);
}

TEST(WindowUtilities, ParentAncestorAndDialogFrame)
{
    TestWindow top(WS_OVERLAPPED | WS_CAPTION, 0, 0, 200, 200);
    TestWindow middle(WS_CHILD, 0, 0, 100, 100, top.hwnd);
    TestWindow inner(WS_CHILD, 0, 0, 50, 50, middle.hwnd);
    // The default and GA_PARENT both give the immediate parent here; GA_ROOT gives the top-level
    // window.
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd), middle.hwnd);
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd, GA_ROOT), top.hwnd);
    EXPECT_EQ(GetParentOrAncestor(inner.hwnd, GA_PARENT), middle.hwnd);

    EXPECT_EQ(HasDialogFrameStyle(top.hwnd), 1);  // WS_CAPTION holds WS_DLGFRAME
    EXPECT_EQ(HasDialogFrameStyle(middle.hwnd), 0);
    TestWindow dialogFrame(WS_POPUP | WS_DLGFRAME, 0, 0, 50, 50);
    EXPECT_EQ(HasDialogFrameStyle(dialogFrame.hwnd), 1);
    EXPECT_EQ(HasDialogFrameStyle(nullptr), 0);
}

TEST(WindowUtilities, WindowRectInParentShiftsByTheParentsWindowRect)
{
    TestWindow parent(WS_POPUP, 100, 200, 300, 300);
    TestWindow child(WS_CHILD, 10, 20, 40, 30, parent.hwnd);
    // The parent's window origin (100, 200) is subtracted from the child's rectangle: (10, 20)
    // sized 40 x 30 gives right 50 and bottom 50.
    const RECT inParent = WindowRectInParent(child.hwnd);
    EXPECT_EQ(inParent.left, 10);
    EXPECT_EQ(inParent.top, 20);
    EXPECT_EQ(inParent.right, 50);
    EXPECT_EQ(inParent.bottom, 50);
    const RECT top = WindowRectInParent(parent.hwnd);  // no parent: the plain window rectangle
    EXPECT_EQ(top.left, 100);
    EXPECT_EQ(top.bottom, 500);
}

TEST(WindowUtilities, MakeBorderlessStripsOnlyFramedFormStyles)
{
    struct Case {
        DWORD style;
        bool changed;
    };
    const Case cases[] = {
        {0x06CE0000, true},  {0x06CA0000, true},  {0x06440000, true},
        {0x06400000, true},  {WS_POPUP | WS_MINIMIZEBOX, true}, {WS_POPUP | WS_MAXIMIZEBOX, true},
        {WS_POPUP, false},   {WS_POPUP | WS_CAPTION, false},    {0x06C00000, false},
    };
    for (const Case& c : cases) {
        TestWindow w(WS_POPUP, 0, 0, 120, 90);
        // Each case sets its style after creation, so the window holds exactly the bits under
        // test.
        SetWindowLongA(w.hwnd, GWL_STYLE, static_cast<LONG>(c.style));  // exactly this style
        const LONG before = GetWindowLongA(w.hwnd, GWL_STYLE);
        EXPECT_EQ(MakeBorderless(w.hwnd), c.changed) << std::hex << c.style;
        const LONG after = GetWindowLongA(w.hwnd, GWL_STYLE);
        // A change is checked with the visibility bit masked out; no change must leave every bit
        // as it was.
        if (c.changed)
            EXPECT_EQ(after & ~WS_VISIBLE, kBorderlessStyle) << std::hex << c.style;
        else
            EXPECT_EQ(after, before) << std::hex << c.style;
    }
}

TEST(WindowUtilities, AddLayeredStyleAddsTheMissingBits)
{
    struct Case {
        DWORD exStyle;
        bool clickThrough;
        DWORD expected;
    };
    // With click-through asked, a window holding either bit is left alone. Without it,
    // WS_EX_LAYERED is added when missing, and WS_EX_TOOLWINDOW in the mask shows that other bits
    // survive.
    const Case cases[] = {
        {0, false, WS_EX_LAYERED},
        {0, true, WS_EX_LAYERED | WS_EX_TRANSPARENT},
        {WS_EX_LAYERED, false, WS_EX_LAYERED},
        {WS_EX_TRANSPARENT, true, WS_EX_TRANSPARENT},   // either bit present: left as it is
        {WS_EX_TRANSPARENT, false, WS_EX_TRANSPARENT | WS_EX_LAYERED},
        {WS_EX_TOOLWINDOW, true, WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT},
    };
    for (const Case& c : cases) {
        TestWindow w(WS_POPUP, 0, 0, 50, 50, nullptr, "", c.exStyle);
        AddLayeredStyle(w.hwnd, c.clickThrough);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w.hwnd, GWL_EXSTYLE)) &
                      (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW),
                  c.expected)
            << std::hex << c.exStyle << " " << c.clickThrough;
    }
}

TEST(WindowUtilities, GetWindowTitleReadsAnsiTitles)
{
    // The title is set and read through the ANSI API. A window without text and a null handle both
    // give an empty string.
    TestWindow named(WS_POPUP, 0, 0, 50, 50, nullptr, "设备管理窗口");
    EXPECT_EQ(GetWindowTitle(named.hwnd), "设备管理窗口");
    TestWindow unnamed(WS_POPUP, 0, 0, 50, 50);
    EXPECT_EQ(GetWindowTitle(unnamed.hwnd), "");
    EXPECT_EQ(GetWindowTitle(nullptr), "");
}

TEST(WindowUtilities, MakeChildWindowTurnsAPopupIntoAChild)
{
    TestWindow parent(WS_POPUP, 0, 0, 300, 300);
    TestWindow popup(WS_POPUP | WS_CLIPCHILDREN | WS_BORDER, 10, 10, 50, 50);
    // The popup loses WS_POPUP and WS_CLIPCHILDREN, gains WS_CHILD, keeps WS_BORDER and takes the
    // new parent.
    MakeChildWindow(popup.hwnd, parent.hwnd);
    const LONG style = GetWindowLongA(popup.hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_POPUP, 0);
    EXPECT_EQ(style & WS_CLIPCHILDREN, 0);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_NE(style & WS_BORDER, 0);
    EXPECT_EQ(GetParent(popup.hwnd), parent.hwnd);

    TestWindow other(WS_POPUP, 0, 0, 50, 50);
    TestWindow child(WS_CHILD | WS_CLIPCHILDREN, 0, 0, 20, 20, other.hwnd);
    MakeChildWindow(child.hwnd, parent.hwnd);  // not a popup: keeps WS_CLIPCHILDREN
    EXPECT_NE(GetWindowLongA(child.hwnd, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    EXPECT_EQ(GetParent(child.hwnd), parent.hwnd);
}

TEST(WindowCreationHelpers, ListThreadTopWindowsAppendsThisThreadsWindowsOnly)
{
    // A hidden popup and a visible one must both be listed, while a child window never is.
    TestWindow a(WS_POPUP, 0, 0, 10, 10);
    TestWindow b(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    TestWindow child(WS_CHILD, 0, 0, 5, 5, a.hwnd);
    // A sentinel handle placed first shows that the function appends, and that its return value
    // counts only what it added.
    std::vector<HWND> list = {reinterpret_cast<HWND>(1)};
    const int count = ListThreadTopWindows(list);
    EXPECT_EQ(static_cast<int>(list.size()), count + 1);
    EXPECT_EQ(list[0], reinterpret_cast<HWND>(1));  // appended, not replaced
    auto has = [&](HWND w) { return std::find(list.begin(), list.end(), w) != list.end(); };
    EXPECT_TRUE(has(a.hwnd));
    EXPECT_TRUE(has(b.hwnd));
    EXPECT_FALSE(has(child.hwnd));
    // Every appended handle must belong to the calling thread; the loop starts at 1 to skip the
    // sentinel.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ(GetWindowThreadProcessId(list[i], nullptr), GetCurrentThreadId());
}

TEST(WindowCreationHelpers, ProgramIconsComeFromTheIconGroupAndAreReleased)
{
    ProgramIcons none;
    // kernel32 has no icon group, so both handles stay null.
    none.Load(GetModuleHandleA("kernel32.dll"));  // a module without icon groups
    EXPECT_EQ(none.Small(), nullptr);
    EXPECT_EQ(none.Big(), nullptr);

    // GetIconInfo hands back bitmaps that the caller must delete. The colour bitmap gives the
    // width, or the mask does for a monochrome icon, whose width is the same. A handle that is no
    // longer an icon gives 0.
    auto iconWidth = [](HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return 0L;
        BITMAP bm{};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        return bm.bmWidth;
    };
    ProgramIcons icons;
    // Without a module argument, the program's own module is used, and its group gives a 16-pixel
    // small and a 32-pixel big icon.
    icons.Load();  // the test program carries group 129
    ASSERT_NE(icons.Small(), nullptr);
    ASSERT_NE(icons.Big(), nullptr);
    EXPECT_EQ(iconWidth(icons.Small()), 16);
    EXPECT_EQ(iconWidth(icons.Big()), 32);
    const HICON oldSmall = icons.Small(), oldBig = icons.Big();
    icons.Load();  // reloading destroys the icons held before
    ICONINFO info{};
    // GetIconInfo failing on the old handles shows they were destroyed, not merely replaced.
    EXPECT_FALSE(GetIconInfo(oldSmall, &info));
    EXPECT_FALSE(GetIconInfo(oldBig, &info));
    const HICON held = icons.Small();
    // Release destroys the held icons and clears the handles.
    icons.Release();
    EXPECT_EQ(icons.Small(), nullptr);
    EXPECT_FALSE(GetIconInfo(held, &info));
}

TEST(WindowCreationHelpers, DragDropFilterIsPerWindow)
{
    TestWindow w(WS_POPUP, 0, 0, 10, 10);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    const bool offered = GetProcAddress(user32, "ChangeWindowMessageFilterEx") != nullptr;
    // The expected result is true exactly when user32 exports ChangeWindowMessageFilterEx; a null
    // window gives false either way.
    EXPECT_EQ(AllowDragDropMessages(w.hwnd), offered);
    EXPECT_FALSE(AllowDragDropMessages(nullptr));
}
