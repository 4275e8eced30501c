// Moving and resizing a skinned window by dragging (with real mouse input, since the drag reads
// the real button state), the frame zones and sizing cursors, and the window's own cursor.
#include "SkinWindowProbe.h"
#include <cstring>
#include <functional>

#include "InputTestSupport.h"
#include "gui/foundation/WindowProperties.h"

using namespace ks;
using namespace inputtest;

namespace {

// --- real input, driven from a thread timer so that it also runs inside the system loops ---

void MouseTo(int x, int y)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void LeftButton(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

// Steps run one per timer tick, whatever message loop dispatches the tick.
struct InputScript {
    static inline std::vector<std::function<void()>> steps;
    static inline std::size_t next = 0;
    static inline UINT_PTR timer = 0;
    static inline DWORD deadline = 0;
    static inline HWND target = nullptr;
    static inline bool late = false;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (GetTickCount() > deadline) {
            // A system loop still running past the deadline is ended the way it ends anyway:
            // a release or Escape found in the thread's queue.
            late = true;
            next = steps.size();
            LeftButton(false);
            PostMessageA(target, WM_LBUTTONUP, 0, 0);
            PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        if (next < steps.size()) steps[next++]();
    }
    // Runs the steps on the window and dispatches messages until they are done and the loops they
    // started have ended; false when the deadline passed.
    static bool Run(HWND window, std::vector<std::function<void()>> script)
    {
        steps = std::move(script);
        next = 0;
        target = window;
        late = false;
        deadline = GetTickCount() + 30000;
        timer = SetTimer(nullptr, 0, 60, &Tick);
        while (next < steps.size()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            testsupport::PumpMessages();
        }
        KillTimer(nullptr, timer);
        timer = 0;
        testsupport::PumpMessages();
        return !late;
    }
};

// Test programs run side by side on one display: the windows that take real input lie in a
// corner the others leave alone and stay above theirs.
constexpr int kX = 880, kY = 700;
void KeepOnTop(HWND h) { SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// What the window was asked to do: the system commands and move requests it got, with the cursor
// shown at that moment.
struct Asked {
    UINT message;
    WPARAM wParam;
    POINT point;
    HCURSOR cursor;
};
std::vector<Asked> asked;
std::int32_t __stdcall RecordSystemRequests(std::int32_t, std::int32_t, std::int32_t message, std::int32_t wParam,
                                            std::int32_t lParam)
{
    if (message == WM_SYSCOMMAND || message == WM_NCLBUTTONDOWN)
        asked.push_back({static_cast<UINT>(message), static_cast<WPARAM>(wParam),
                         POINT{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>(lParam >> 16)},
                         GetCursor()});
    return 0;
}

// Press at client point p, make the first drag move there, then drag by (dx, dy) and release.
std::vector<std::function<void()>> Drag(HWND h, POINT p, int dx, int dy)
{
    POINT s = p;
    ClientToScreen(h, &s);
    return {[=] { MouseTo(s.x, s.y); }, [] { LeftButton(true); }, [=] { MouseTo(s.x + (dx > 0) - (dx < 0), s.y + (dy > 0) - (dy < 0)); },
            [=] { MouseTo(s.x + dx, s.y + dy); }, [] { LeftButton(false); }};
}

} // namespace

TEST_F(InputTest, DraggingTheWindowBodyMovesTheWindowAndTheReleaseFollows)
{
    SkinWindow w;
    const HWND h = MakeWindow(w, kX, kY, 300, 200, 1, 0);
    KeepOnTop(h);
    w.SetMessageHook(&RecordSystemRequests, 0);
    w.SetOnLeftUp(&LoggingHandler<kEventLeftUp>);
    asked.clear();
    ASSERT_TRUE(InputScript::Run(h, Drag(h, POINT{150, 100}, 30, 20)));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    EXPECT_EQ(asked[0].wParam, static_cast<WPARAM>(HTCAPTION));
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT r = windowtest::WindowRectOf(h);
    EXPECT_EQ(r.left, kX + cursor.x - asked[0].point.x);
    EXPECT_EQ(r.top, kY + cursor.y - asked[0].point.y);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_FALSE(Probe(w).FrameDrag().DragArmed());
    // the release reached the window's left-up handler once, after the loop
    const std::vector<Entry> handlers = Only({});
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0].id, 0);
    EXPECT_EQ(handlers[0].message, -1 - kEventLeftUp);
    w.SetMessageHook(nullptr, 0);
}

TEST_F(InputTest, EachFrameEdgeResizesWithItsCursorAndTheSizeLimitsHold)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.x = kX, .y = kY, .width = 300, .height = 200, .draggable = 1,
                                       .resizable = 1, .layered = 0, .frameDragMargin = 8});
    ASSERT_NE(h, nullptr);
    KeepOnTop(h);
    w.SetMessageHook(&RecordSystemRequests, 0);
    struct Edge {
        POINT at;     // client point of the press, inside the band
        int dx, dy;   // drag
        LPCSTR cursor;
        int code;     // SC_SIZE + code
        int left, top, right, bottom;  // which sides follow the drag
    };
    const Edge edges[] = {
        {{2, 100}, -12, 0, IDC_SIZEWE, 1, 1, 0, 0, 0},      {{297, 100}, 12, 0, IDC_SIZEWE, 2, 0, 0, 1, 0},
        {{150, 2}, 0, -12, IDC_SIZENS, 3, 0, 1, 0, 0},      {{2, 2}, -12, -12, IDC_SIZENWSE, 4, 1, 1, 0, 0},
        {{297, 2}, 12, -12, IDC_SIZENESW, 5, 0, 1, 1, 0},   {{150, 196}, 0, 12, IDC_SIZENS, 6, 0, 0, 0, 1},
        {{2, 196}, -12, 12, IDC_SIZENESW, 7, 1, 0, 0, 1},   {{297, 196}, 12, 12, IDC_SIZENWSE, 8, 0, 0, 1, 1},
    };
    // the limits: no larger than 330 x 230, no smaller than 250 x 150
    w.SetMaximizedBounds(250, 150, 330, 230);
    SetWindowPos(h, nullptr, kX, kY, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(InputScript::Run(h, Drag(h, POINT{297, 196}, 80, 80)));
    // (Wine's size loop stops one pixel short of the maximum tracking size)
    RECT r = windowtest::WindowRectOf(h);
    EXPECT_LE(r.right - r.left, 330);
    EXPECT_GE(r.right - r.left, 329);
    EXPECT_LE(r.bottom - r.top, 230);
    EXPECT_GE(r.bottom - r.top, 229);
    ASSERT_TRUE(InputScript::Run(h, Drag(h, POINT{327, 226}, -150, -150)));
    r = windowtest::WindowRectOf(h);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 150);
    EXPECT_EQ(r.left, kX);
    w.SetMaximizedBounds(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0);

    // each edge and corner: its cursor, its sizing code, and only its sides follow the drag
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.code);
        SetWindowPos(h, nullptr, kX, kY, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        testsupport::PumpMessages();
        asked.clear();
        ASSERT_TRUE(InputScript::Run(h, Drag(h, e.at, e.dx, e.dy)));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].wParam, static_cast<WPARAM>(SC_SIZE + e.code));
        EXPECT_EQ(asked[0].cursor, LoadCursorA(nullptr, e.cursor));
        POINT cursor{};
        GetCursorPos(&cursor);
        const int mx = cursor.x - asked[0].point.x, my = cursor.y - asked[0].point.y;
        const RECT r = windowtest::WindowRectOf(h);
        EXPECT_EQ(r.left, kX + e.left * mx);
        EXPECT_EQ(r.top, kY + e.top * my);
        EXPECT_EQ(r.right, kX + 300 + e.right * mx);
        EXPECT_EQ(r.bottom, kY + 200 + e.bottom * my);
    }

    w.SetMessageHook(nullptr, 0);
}

TEST_F(InputTest, AMoveWithoutButtonsShowsTheSizingCursorOfTheBandEvenLeftOfTheWindow)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.x = 40, .y = 40, .width = 300, .height = 200, .draggable = 1, .resizable = 1,
                                       .layered = 0, .frameDragMargin = 8});
    Probe(w).Input().SetMouseInside(true);
    struct Case {
        int x, y;
        LPCSTR cursor;
    };
    const Case cases[] = {{2, 100, IDC_SIZEWE},     {297, 100, IDC_SIZEWE},   {150, 2, IDC_SIZENS},
                          {2, 2, IDC_SIZENWSE},     {297, 2, IDC_SIZENESW},   {150, 196, IDC_SIZENS},
                          {2, 196, IDC_SIZENESW},   {297, 196, IDC_SIZENWSE},
                          {-2, 3, IDC_SIZENWSE},    // left of the window: top-left, never top-right
                          {-30, 196, IDC_SIZENESW}, {150, -4, IDC_SIZENS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        SendMessageA(h, WM_MOUSEMOVE, 0, At(c.x, c.y));
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor));
    }
    // inside the bands, with a button down, or on a window that is not sizable: unchanged
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    SetCursor(wait);
    SendMessageA(h, WM_MOUSEMOVE, 0, At(150, 100));
    EXPECT_EQ(GetCursor(), wait);
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(150, 100));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(2, 100));
    EXPECT_EQ(GetCursor(), wait);
    w.SetSizable(0);
    SendMessageA(h, WM_MOUSEMOVE, 0, At(2, 100));
    EXPECT_EQ(GetCursor(), wait);
}

TEST_F(InputTest, HitTestFrameNamesTheZoneUnderThePoint)
{
    SkinWindow w;
    const HWND h = MakeWindow(w, 40, 40, 300, 200);
    Probe(w).Border().SetWidth(4);
    struct Case {
        int x, y, zone;
    };
    const Case cases[] = {{4, 100, 1},   {-3, 100, 1},  {296, 100, 3}, {150, 4, 2},  {150, 194, 4}, {150, 193, 0},
                          {5, 5, 5},     {295, 5, 6},   {295, 195, 7}, {5, 195, 8},  {150, 100, 0}, {3, 11, 1}};
    for (const Case& c : cases) EXPECT_EQ(w.HitTestFrame(h, At(c.x, c.y)), c.zone) << c.x << ", " << c.y;
    Probe(w).Border().SetWidth(0);
    EXPECT_EQ(w.HitTestFrame(h, At(5, 5)), 5);  // the corners do not depend on the edge width
    Probe(w).Input().SetHotControl(1);
    EXPECT_EQ(w.HitTestFrame(h, At(150, 100)), -1);
    Probe(w).Input().SetHotControl(0);
}

TEST_F(InputTest, StartResizeRunsTheSizeLoopOfANamedEdgeOnly)
{
    SkinWindow w;
    const HWND h = MakeWindow(w, 40, 40, 300, 200, 1, 1);
    w.SetMessageHook(&RecordSystemRequests, 0);
    asked.clear();
    w.StartResize("无此边");
    EXPECT_TRUE(asked.empty());
    // the size loop ends at the first release it finds
    PostMessageA(h, WM_LBUTTONUP, 0, 0);
    PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    w.StartResize("右下");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, static_cast<WPARAM>(SC_SIZE + 8));
    testsupport::PumpMessages();
    w.SetMessageHook(nullptr, 0);
}

// --- the window's own cursor ---

namespace {

std::vector<std::uint8_t> CursorFile() { return testsupport::CursorFileBytes(); }
using testsupport::ClassCursor;
using testsupport::IsLiveCursor;

} // namespace

TEST_F(InputTest, TheWindowCursorIsSetStoredFreedAndDropped)
{
    SkinWindow w;
    const HWND h = MakeWindow(w);
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);

    // a standard cursor by number: the class cursor while no control is under the mouse
    EXPECT_EQ(w.SetWindowCursor({12}), 1);
    EXPECT_EQ(ClassCursor(h), hand);
    EXPECT_EQ(GetPropA(h, kPropWindowCursor), hand);
    // over a control it is only stored
    Probe(w).Input().SetHotControl(1);
    EXPECT_EQ(w.SetWindowCursor({1}), 1);
    EXPECT_EQ(Probe(w).Input().Cursor(), LoadCursorA(nullptr, IDC_CROSS));
    EXPECT_EQ(ClassCursor(h), LoadCursorA(nullptr, IDC_CROSS));  // the class no longer names the old one
    Probe(w).Input().SetHotControl(0);

    // a cursor file: made by the window, freed when replaced
    EXPECT_EQ(w.SetWindowCursor(CursorFile()), 1);
    const HCURSOR made = Probe(w).Input().Cursor();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ClassCursor(h), made);
    EXPECT_EQ(w.SetWindowCursor({0x00, 0x01, 0x02}), 0);  // not a cursor: nothing changes
    EXPECT_EQ(Probe(w).Input().Cursor(), made);
    EXPECT_EQ(w.SetWindowCursor({12}), 1);
    EXPECT_FALSE(IsLiveCursor(made));
    EXPECT_TRUE(IsLiveCursor(hand));  // a shared cursor is never destroyed

    // empty bytes drop the cursor: freed, the property gone, the class back on the arrow
    EXPECT_EQ(w.SetWindowCursor(CursorFile()), 1);
    const HCURSOR second = Probe(w).Input().Cursor();
    EXPECT_EQ(w.SetWindowCursor({}), 0);
    EXPECT_EQ(Probe(w).Input().Cursor(), nullptr);
    EXPECT_EQ(GetPropA(h, kPropWindowCursor), nullptr);
    EXPECT_FALSE(IsLiveCursor(second));
    EXPECT_EQ(ClassCursor(h), LoadCursorA(nullptr, IDC_ARROW));

    // no cursor is left behind by setting, dropping, or closing the window with one set
    std::vector<HCURSOR> made3;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(w.SetWindowCursor(CursorFile()), 1);
        made3.push_back(Probe(w).Input().Cursor());
        w.SetWindowCursor({});
    }
    ASSERT_EQ(w.SetWindowCursor(CursorFile()), 1);
    made3.push_back(Probe(w).Input().Cursor());
    DestroyWindow(h);
    for (HCURSOR c : made3) EXPECT_FALSE(IsLiveCursor(c));
}

TEST_F(InputTest, CursorFromFileOrNumberBecomesTheWindowCursor)
{
    SkinWindow w;
    const HWND h = MakeWindow(w);
    const std::string path = testsupport::ExeFolder() + "\\input-test.cur";
    const std::vector<std::uint8_t> bytes = CursorFile();
    testsupport::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));

    EXPECT_EQ(w.CursorFromFile(0, path), 1);
    const HCURSOR fromFile = Probe(w).Input().Cursor();
    EXPECT_EQ(ClassCursor(h), fromFile);
    EXPECT_EQ(GetPropA(h, kPropWindowCursor), fromFile);
    EXPECT_EQ(w.CursorFromFile(0, path + ".missing"), 0);
    EXPECT_EQ(Probe(w).Input().Cursor(), fromFile);
    EXPECT_EQ(w.CursorFromFile(3), 1);
    EXPECT_EQ(ClassCursor(h), LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_FALSE(IsLiveCursor(fromFile));
    DeleteFileA(path.c_str());
}

TEST_F(InputTest, TheSizeLimitsAndTheCaptionBarsMinimumHoldTogether)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 400, .height = 300, .show = 0, .layered = 0, .captionButtons = 31,
                                       .captionButtonStyle = 0});
    ASSERT_NE(h, nullptr);
    const std::int32_t bar = Probe(w).FrameDrag().Limits().CaptionMinimum().cx;
    ASSERT_GT(bar, 100);
    auto ask = [&] {
        MINMAXINFO info{};
        SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    };
    // limits below the bar's width: the bar's minimum wins
    w.SetMaximizedBounds(50, 20, 800, 600);
    MINMAXINFO info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, bar);
    EXPECT_EQ(info.ptMinTrackSize.y, 30);
    EXPECT_EQ(info.ptMaxTrackSize.x, 800);
    // larger limits win, and laying the bar out again keeps them
    w.SetMaximizedBounds(bar + 100, 150, 800, 600);
    w.RefreshCaptionBar(1 | 4, 1);
    info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, bar + 100);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.y, 600);
    EXPECT_EQ(w.Width(10), bar + 100);  // the width setter keeps the same minimum
}
