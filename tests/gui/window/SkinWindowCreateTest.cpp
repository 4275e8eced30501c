// Creating skinned windows: defaults, options, the record and its reuse, modal runs and release.
#include "gui/window/SkinWindow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "WindowTestImages.h"
#include "gui/foundation/Fonts.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/window/WindowQueries.h"
#include "gui/window/WorkArea.h"
#include "util/WideText.h"

using namespace ks;
using namespace windowtest;

namespace {

WindowRecord* RecordOf(const SkinWindow& w) { return GetWindowRegistry().At(w.WindowIndex()); }

// A text of the given number of bytes, made of copies of unit (whose length divides it).
std::string Repeated(const std::string& unit, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

// What the window's text was when the created handler ran.
struct CreatedTitle {
    static inline int length = -1;
    static std::int32_t __stdcall OnCreated(std::int32_t window)
    {
        length = GetWindowTextLengthA(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)));
        return 0;
    }
};

// What a hook and the window's own first messages see of a skinned window's title while the
// window is made: the name a CBT hook is given, the names in the creation structure at
// WM_NCCREATE and WM_CREATE, and the window text when WM_CREATE reaches the window. The first
// skinned window made while the watch lives is watched through a procedure put in front of its
// own at HCBT_CREATEWND and taken away again on WM_CREATE.
class CreationTitleWatch {
public:
    struct Seen {
        std::optional<std::string> hookName;
        std::optional<std::string> ncCreateName;
        std::optional<std::string> createName;
        std::optional<std::string> textAtCreate;
    };

    CreationTitleWatch()
    {
        active_ = this;
        hook_ = SetWindowsHookExA(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
    }
    ~CreationTitleWatch()
    {
        if (hook_) UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    CreationTitleWatch(const CreationTitleWatch&) = delete;
    CreationTitleWatch& operator=(const CreationTitleWatch&) = delete;

    bool Active() const { return hook_ != nullptr; }
    const Seen& Saw() const { return seen_; }

private:
    static std::string NameOf(const CREATESTRUCTA* cs) { return cs && cs->lpszName ? cs->lpszName : std::string(); }

    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        CreationTitleWatch* const self = active_;
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && self && !self->window_ && ClassNameOf(window).rfind("hbfcWindow_", 0) == 0) {
            self->window_ = window;
            self->seen_.hookName = NameOf(reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs);
            self->windowProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OnMessage)));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Seen& seen = active_->seen_;
        const WNDPROC own = active_->windowProc_;
        if (message == WM_NCCREATE) seen.ncCreateName = NameOf(reinterpret_cast<const CREATESTRUCTA*>(lParam));
        if (message == WM_CREATE) {
            seen.createName = NameOf(reinterpret_cast<const CREATESTRUCTA*>(lParam));
            seen.textAtCreate = GetWindowTitle(window);
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        }
        return CallWindowProcA(own, window, message, wParam, lParam);
    }

    static inline CreationTitleWatch* active_ = nullptr;
    HHOOK hook_ = nullptr;
    HWND window_ = nullptr;
    WNDPROC windowProc_ = nullptr;
    Seen seen_;
};

// Compares texts by their bytes and names only their lengths, as the titles can be long.
::testing::AssertionResult SameText(const std::optional<std::string>& seen, const std::string& expected)
{
    if (seen && *seen == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << (seen ? std::to_string(seen->size()) + " bytes" : "nothing")
                                         << ", expected " << expected.size() << " bytes";
}

// The window's text as the system holds it, in UTF-16.
std::wstring WindowTextW(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

} // namespace

TEST_F(SkinWindowTest, DefaultWindowIsCentredOnTheWorkAreaAndRegistered)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(w.GetHandle(), h);
    const RECT r = WindowRectOf(h);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 300);
    // centred without adding the work area's own left and top
    EXPECT_EQ(r.left, static_cast<LONG>(std::trunc((GetWorkAreaWidth() - 420) / 2.0)));
    EXPECT_EQ(r.top, static_cast<LONG>(std::trunc((GetWorkAreaHeight() - 300) / 2.0)));
    EXPECT_TRUE(IsWindowVisible(h));

    ASSERT_GE(w.WindowIndex(), 1);
    EXPECT_EQ(ClassNameOf(h), "hbfcWindow_" + std::to_string(w.WindowIndex()));
    EXPECT_EQ(Probe(w).ClassName(), ClassNameOf(h));
    EXPECT_EQ(Prop(h, "Fc_lbID"), w.WindowIndex());
    EXPECT_EQ(Prop(h, "CK_Fcck"), 1);
    EXPECT_EQ(Prop(h, "FC_Jytm"), 1);
    WindowRecord* record = RecordOf(w);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->windowHandle, h);
    EXPECT_EQ(record->windowObject, &w);
    EXPECT_EQ(record->freeForReuse, 0);
    EXPECT_EQ(record->modalRunning, 0);
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtrA(h, GWLP_WNDPROC)), w.SystemProcThunk());
    EXPECT_EQ(GetPropA(h, "Fc_hProc"), w.SystemProcThunk());
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetPropA(h, "Ck_YGbzz")),
              reinterpret_cast<HCURSOR>(GetClassLongPtrA(h, GCLP_HCURSOR)));

    const LONG ex = ExStyleOf(h);
    EXPECT_NE(ex & WS_EX_LAYERED, 0);
    EXPECT_NE(ex & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(ex & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT), 0);
    EXPECT_EQ(static_cast<DWORD>(StyleOf(h)), 0x960A0000u);  // the created style, clipping siblings

    EXPECT_TRUE(Probe(w).FrameDrag().Draggable());
    EXPECT_EQ(Probe(w).Background().Color(), -1);
    EXPECT_EQ(Probe(w).Background().Alpha(), 255);
    EXPECT_EQ(Probe(w).Border().Alpha(), 255);
    EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), -1);
    EXPECT_EQ(Probe(w).FrameDrag().DragMargin(), 3);
    EXPECT_TRUE(Probe(w).Caption().TitleVisible());
    EXPECT_EQ(Probe(w).Composition().CanvasWidth(), 420);
    EXPECT_TRUE(Probe(w).Show().FirstShowPending());
    EXPECT_EQ(w.Name(), "0");
    EXPECT_EQ(Probe(w).Caption().Title().size, 13);
    EXPECT_EQ(Probe(w).Caption().Title().face, IsFontInstalled("微软雅黑") ? "微软雅黑" : "宋体");
    EXPECT_EQ(w.GetId(), 0);
    EXPECT_EQ(w.Left(), r.left);
    EXPECT_EQ(w.GetBounds().right - w.GetBounds().left, 420);

    // the program's icons (group 129) are the window's
    EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(SkinWindowTest, DestroyedWindowFreesItsRecordAndTheNextCreationReusesIt)
{
    SkinWindow w;
    const int thunksBefore = LiveThunkCount();
    const HWND first = w.CreateSkinWindow({.title = std::string("第一个")});
    ASSERT_NE(first, nullptr);
    const int index = w.WindowIndex();
    const std::string className = ClassNameOf(first);
    char title[64] = {};
    GetWindowTextA(first, title, sizeof title);
    EXPECT_STREQ(title, "第一个");

    SendMessageA(first, WM_CLOSE, 0, 0);  // closes like any window
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(w.GetHandle(), nullptr);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    EXPECT_EQ(GetWindowRegistry().At(index)->windowObject, nullptr);
    EXPECT_EQ(FindFreeWindowRecord(), index);
    // the object keeps the thunk of its window procedure for its next window, and nothing else
    EXPECT_EQ(LiveThunkCount(), thunksBefore + 1);
    // the object is back to its just-built values
    EXPECT_FALSE(Probe(w).FrameDrag().Draggable());
    EXPECT_EQ(Probe(w).Background().Color(), 0);
    EXPECT_FALSE(Probe(w).Composition().Layered());
    EXPECT_EQ(Probe(w).Hosting().Host(), nullptr);
    EXPECT_EQ(Probe(w).Caption().Title().size, 14);
    EXPECT_EQ(w.GetText(), "");
    EXPECT_EQ(w.WindowIndex(), index);  // kept for reading until the next window

    const HWND second = w.CreateSkinWindow({.layered = 0});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(w.WindowIndex(), index);
    EXPECT_EQ(Prop(second, "Fc_lbID"), index);
    EXPECT_EQ(ClassNameOf(second), className);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 0);
    DestroyWindow(second);
    EXPECT_EQ(LiveThunkCount(), thunksBefore + 1);
}

// The system keeps the lengths of a creation's texts in 16 bits: a title past them must neither
// keep the window from being made nor be cut.
TEST_F(SkinWindowTest, ATitleOfAnyLengthIsTheWindowsWholeTextFromItsCreation)
{
    // lengths in UTF-16 units, as the system counts them there: past 32,767 and past 65,535
    const std::string titles[] = {
        Repeated("标题", 70000),       // 35,000 characters
        Repeated("窗口a", 100000),     // 60,000 characters of both widths
        Repeated("Title ", 70002),     // 70,002 characters
        std::string("短标题"),
    };
    for (const std::string& title : titles) {
        SkinWindow w;
        CreatedTitle::length = -1;
        const HWND h = w.CreateSkinWindow({.title = title, .onCreated = &CreatedTitle::OnCreated});
        ASSERT_NE(h, nullptr) << title.size();
        EXPECT_EQ(CreatedTitle::length, static_cast<int>(title.size()));  // already whole when created
        EXPECT_EQ(GetWindowTextLengthA(h), static_cast<int>(title.size()));
        EXPECT_TRUE(GetWindowTitle(h) == title) << title.size();
        EXPECT_TRUE(w.SkinWindowTitle() == title) << title.size();
        // the caption's title row was measured from the whole title: a long one takes the room
        // the caption leaves it (the window's width less 100)
        if (title.size() > 1000) {
            EXPECT_EQ(Probe(w).Caption().TextRect().right, 420 - 100);
        }
        DestroyWindow(h);
    }
}

// A title the creation can carry is its own: hooks and the window's first messages see it as
// they would for any window. Only a longer one is left out of the creation and becomes the window
// text on WM_CREATE.
TEST_F(SkinWindowTest, ATitleTheCreationCanCarryIsSeenByHooksAndTheFirstMessages)
{
    // the bound counts UTF-16 units of the title as CreateWindowExA converts it from CP936
    const struct {
        const char* name;
        std::string title;
        bool carried;
    } cases[] = {
        {"short ASCII", "Title", true},
        {"short Chinese", "短标题窗口", true},
        {"32,000 units", Repeated("标题", 64000), true},
        {"32,001 units", Repeated("标题", 64000) + "a", false},
        {"70,000 units", Repeated("标题", 140000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinWindow w;
        CreationTitleWatch watch;
        ASSERT_TRUE(watch.Active());
        const HWND h = w.CreateSkinWindow({.title = c.title});
        ASSERT_NE(h, nullptr);
        const CreationTitleWatch::Seen& seen = watch.Saw();
        const std::string given = c.carried ? c.title : std::string();
        EXPECT_TRUE(SameText(seen.hookName, given));
        EXPECT_TRUE(SameText(seen.ncCreateName, given));
        EXPECT_TRUE(SameText(seen.createName, given));
        EXPECT_TRUE(SameText(seen.textAtCreate, given));
        // whole once made, however it came there
        EXPECT_TRUE(SameText(GetWindowTitle(h), c.title));
        EXPECT_TRUE(SameText(w.SkinWindowTitle(), c.title));
        DestroyWindow(h);
    }
}

// The window text is the title's own bytes converted from the ANSI code page, whatever the bytes
// are and whichever road the title takes: the creation, the title setter or the caller's own
// SetWindowTextA. A lone lead byte at the end may come out as one unit or none, and nothing past
// the title's end is read. The stored title is the whole title.
TEST_F(SkinWindowTest, TheWindowTextIsTheTitlesOwnBytesConvertedOnEveryRoad)
{
    const struct {
        const char* name;
        std::string title;
        bool leadByteAtEnd;
    } cases[] = {
        // the ANSI creation takes a name whose first byte is 0xFF for a resource number
        {"0xFF first, short", "\xFF" "AB title", false},
        {"0xFF first, Chinese after it", "\xFF设置中文", false},
        {"0xFF first, 40,000 units", std::string("\xFF") + Repeated("标", 79998), false},
        // the last lead byte would take the terminating zero for its trail
        {"lead byte at the end, short", "abc\x81", true},
        {"lead byte at the end, 32,002 units", Repeated("标", 63998) + "ab\x81", true},
        {"lead byte at the end, 40,000 units", Repeated("标", 79998) + "\x81", true},
        {"plain", "Title", false},
        {"0x80 first", "\x80" "AB title", false},
        {"lead byte with an invalid trail", "ab\x81\x7F" "cd", false},
    };
    enum class Road { Creation, Setter, CallersSetWindowText };
    const struct {
        const char* name;
        Road road;
    } roads[] = {{"creation", Road::Creation}, {"setter", Road::Setter}, {"caller's SetWindowTextA", Road::CallersSetWindowText}};
    for (const auto& c : cases) {
        const std::wstring whole = CodePageToWide(c.title, CP_ACP);
        const std::wstring cut = c.leadByteAtEnd ? CodePageToWide(c.title.substr(0, c.title.size() - 1), CP_ACP) : whole;
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(c.name) + ", " + r.name);
            SkinWindow w;
            const HWND h = w.CreateSkinWindow({.title = r.road == Road::Creation ? c.title : std::string("Before")});
            ASSERT_NE(h, nullptr);
            if (r.road == Road::Setter) w.SkinWindowTitle(c.title);
            if (r.road == Road::CallersSetWindowText) {
                // the caller's text is followed in memory by more than its terminating zero
                const std::string held = c.title + '\0' + std::string(64, 'X');
                SetWindowTextA(h, held.c_str());
            }
            const std::wstring text = WindowTextW(h);
            EXPECT_TRUE(text == whole || text == cut)
                << "a window text of " << text.size() << " units, expected " << whole.size();
            EXPECT_TRUE(SameText(w.SkinWindowTitle(), c.title));
            DestroyWindow(h);
        }
    }
}

TEST_F(SkinWindowTest, ASecondCreationWhileTheWindowLivesIsRefused)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100});
    ASSERT_NE(h, nullptr);
    const int count = GetWindowRegistry().Count();
    EXPECT_EQ(w.CreateSkinWindow(), nullptr);
    EXPECT_EQ(w.GetHandle(), h);
    EXPECT_EQ(GetWindowRegistry().Count(), count);
    EXPECT_EQ(WindowRectOf(h).right - WindowRectOf(h).left, 200);
}

TEST_F(SkinWindowTest, OptionsAndTheirStoredValues)
{
    struct Case {
        const char* what;
        SkinWindowOptions options;
        std::function<void(const SkinWindow&, HWND)> check;
    };
    const std::vector<Case> cases = {
        {"alphas and double-click height of 0",
         {.backgroundAlpha = 0, .doubleClickHeight = 0, .borderAlpha = 0},
         [](const SkinWindow& w, HWND) {
             EXPECT_EQ(Probe(w).Background().Alpha(), 0);
             EXPECT_EQ(Probe(w).Border().Alpha(), 255);
             EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), -1);
         }},
        {"given values stay",
         {.backgroundColor = 0x3B2A29, .draggable = 0, .resizable = 1, .titleVisible = 0, .doubleClickHeight = 25,
          .borderAlpha = 7, .frameDragMargin = 9},
         [](const SkinWindow& w, HWND) {
             EXPECT_EQ(Probe(w).Background().Color(), 0x3B2A29);
             EXPECT_FALSE(Probe(w).FrameDrag().Draggable());
             EXPECT_TRUE(Probe(w).FrameDrag().Sizable());
             EXPECT_FALSE(Probe(w).Caption().TitleVisible());
             EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), 25);
             EXPECT_EQ(Probe(w).Border().Alpha(), 7);
             EXPECT_EQ(Probe(w).FrameDrag().DragMargin(), 9);
         }},
        {"not layered",
         {.layered = 0},
         [](const SkinWindow& w, HWND h) {
             EXPECT_EQ(ExStyleOf(h) & WS_EX_LAYERED, 0);
             EXPECT_EQ(Prop(h, "FC_Jytm"), 0);
             EXPECT_FALSE(Probe(w).Show().AwaitingFirstSize());  // cleared once the window was attached
         }},
        {"tool window, click-through, topmost",
         {.clickThrough = 1, .topmost = 1, .taskbarButton = 0},
         [](const SkinWindow&, HWND h) {
             const LONG ex = ExStyleOf(h);
             EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0);
             EXPECT_EQ(ex & WS_EX_APPWINDOW, 0);
             EXPECT_NE(ex & WS_EX_TRANSPARENT, 0);
             EXPECT_NE(ex & WS_EX_TOPMOST, 0);
         }},
        {"created hidden at a given place",
         {.x = 10, .y = 20, .width = 200, .height = 100, .show = 0},
         [](const SkinWindow&, HWND h) {
             EXPECT_FALSE(IsWindowVisible(h));
             const RECT r = WindowRectOf(h);
             EXPECT_EQ(r.left, 10);
             EXPECT_EQ(r.top, 20);
             EXPECT_EQ(r.right, 210);
             EXPECT_EQ(r.bottom, 120);
         }},
        {"framed and rounded, layered",
         {.frame = 1, .roundedFrame = 1},
         [](const SkinWindow& w, HWND h) {
             EXPECT_EQ(Probe(w).Border().Width(), 2);
             EXPECT_EQ(Prop(h, "CK_bkdkd"), 1);
             EXPECT_EQ(Prop(h, "Ck_tmyjd"), 8);
         }},
        {"framed and rounded, not layered",
         {.layered = 0, .frame = 1, .roundedFrame = 1},
         [](const SkinWindow&, HWND h) { EXPECT_EQ(Prop(h, "Ck_tmyjd"), 5); }},
        {"a style and a class name of the caller",
         {.className = std::string("KsOwnSkinClass"), .windowStyle = static_cast<std::int32_t>(WS_POPUP)},
         [](const SkinWindow& w, HWND h) {
             EXPECT_EQ(ClassNameOf(h), "KsOwnSkinClass");
             EXPECT_EQ(Probe(w).ClassName(), "KsOwnSkinClass");
             EXPECT_EQ(StyleOf(h) & ~WS_CLIPSIBLINGS, static_cast<LONG>(WS_POPUP));
         }},
        {"dropped files",
         {.acceptFiles = 1},
         [](const SkinWindow&, HWND h) { EXPECT_NE(ExStyleOf(h) & WS_EX_ACCEPTFILES, 0); }},
        {"a named icon that the program lacks keeps the class icon",
         {.iconResourceName = std::string("NO_SUCH_ICON")},
         [](const SkinWindow&, HWND h) { EXPECT_EQ(SendMessageA(h, WM_GETICON, ICON_SMALL, 0), 0); }},
        {"a named icon",
         {.iconResourceName = std::string("#129"), .iconSize = 16},
         [](const SkinWindow&, HWND h) { EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_SMALL, 0), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinWindow w;
        const HWND h = w.CreateSkinWindow(c.options);
        ASSERT_NE(h, nullptr);
        c.check(w, h);
    }
}

TEST_F(SkinWindowTest, AnOwnerCentresTheWindowAndANonWindowIsDropped)
{
    SkinWindow host;
    const HWND owner = host.CreateSkinWindow({.x = 100, .y = 100, .width = 400, .height = 300, .layered = 0});
    ASSERT_NE(owner, nullptr);
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.owner = owner, .width = 200, .height = 100, .moveWithOwner = 1});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Probe(w).Hosting().Host(), owner);
    EXPECT_EQ(GetWindow(h, GW_OWNER), owner);
    // centred on the owner at (200, 200); moving with it then reads that position as its offset
    const RECT r = WindowRectOf(h);
    EXPECT_EQ(r.left, 100 + 200);
    EXPECT_EQ(r.top, 100 + 200);
    ASSERT_NE(GetWindowRegistry().At(host.WindowIndex()), nullptr);
    ASSERT_EQ(GetWindowRegistry().At(host.WindowIndex())->attachedWindows.size(), 1u);
    EXPECT_EQ(GetWindowRegistry().At(host.WindowIndex())->attachedWindows[0].offsetX, 200);
    EXPECT_EQ(Probe(w).Hosting().AttachIndex(), 1);

    SkinWindow stray;
    const HWND s = stray.CreateSkinWindow({.owner = reinterpret_cast<HWND>(0x12340), .width = 100, .height = 50,
                                           .moveWithOwner = 1});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Probe(stray).Hosting().Host(), nullptr);
    EXPECT_FALSE(Probe(stray).Hosting().AttachedToHost());
    EXPECT_EQ(GetWindow(s, GW_OWNER), nullptr);
    EXPECT_EQ(WindowRectOf(s).left, static_cast<LONG>(std::trunc((GetWorkAreaWidth() - 100) / 2.0)));
}

TEST_F(SkinWindowTest, BackgroundImageOfAPlainWindowGivesItsColourAndFadedEdges)
{
    const Bytes red = SolidImage(60, 40, 0xFFFF0000);
    // red with a blue right-hand column: the colour taken is red, and the blue edge fades into it
    const Bytes blueEdged = MakeImage(60, 40, [](int x, int) { return x == 59 ? 0xFF0000FF : 0xFFFF0000; });
    {
        SkinWindow w;
        ASSERT_NE(w.CreateSkinWindow({.backgroundImage = blueEdged, .layered = 0}), nullptr);
        EXPECT_EQ(Probe(w).Background().Color(), 0x0000FF);
        EXPECT_EQ(Probe(w).Background().Alpha(), 255);
        const Decoded faded = Decode(Probe(w).Background().ImageBytes());
        ASSERT_EQ(faded.width, 60u);
        EXPECT_EQ(faded.height, 40u);
        EXPECT_EQ(faded.Pixel(0, 0), 0xFFFF0000u);
        EXPECT_GT((faded.Pixel(59, 5) >> 16) & 0xFF, 0xC0u);  // the blue edge turned red
        EXPECT_LT(faded.Pixel(59, 5) & 0xFF, 0x40u);
        EXPECT_NE(Probe(w).BackgroundImageDc(), nullptr);
        EXPECT_EQ(Probe(w).Background().ImageWidth(), 60);
        EXPECT_EQ(Probe(w).Background().ImageHeight(), 40);
        EXPECT_FALSE(Probe(w).Background().NineGrid());
    }
    {
        SkinWindow w;  // layered: the image stays as given
        ASSERT_NE(w.CreateSkinWindow({.backgroundImage = red, .backgroundColor = 0x112233}), nullptr);
        EXPECT_EQ(Probe(w).Background().Color(), 0x112233);
        EXPECT_EQ(Probe(w).Background().ImageBytes(), red);
    }
    {
        SkinWindow w;  // placement 2 (centred) keeps the image and colour too
        ASSERT_NE(w.CreateSkinWindow({.backgroundImage = red, .imagePlacement = 2, .layered = 0}), nullptr);
        EXPECT_EQ(Probe(w).Background().Color(), -1);
        EXPECT_EQ(Probe(w).Background().Placement(), 2);
    }
    {
        const Bytes grid = MakeImage(30, 30, [](int x, int y) { return x == 10 || y == 10 ? 0xFFFF00FF : 0xFF404040; });
        SkinWindow w;
        ASSERT_NE(w.CreateSkinWindow({.backgroundImage = grid, .layered = 0}), nullptr);
        EXPECT_TRUE(Probe(w).Background().NineGrid());
        EXPECT_EQ(Probe(w).Background().ImageBytes(), grid);
        EXPECT_NE(Probe(w).Background().Skin().GetMode(), 0);
    }
    {
        SkinWindow w;  // no image: placement 0 whatever is given
        ASSERT_NE(w.CreateSkinWindow({.imagePlacement = 3}), nullptr);
        EXPECT_EQ(Probe(w).Background().Placement(), 0);
        EXPECT_EQ(Probe(w).BackgroundImageDc(), nullptr);
    }
}

// --- modal windows ---

namespace {

// A helper window that acts inside a modal run when it receives WM_APP: it notes what it sees,
// then closes the modal window, destroys its owner or ends the thread's loop.
struct ModalScene {
    enum Action { kClose = 1, kDestroyOwner = 2, kQuit = 3 };
    static inline HWND helper = nullptr, modalWindow = nullptr, owner = nullptr, victim = nullptr;
    static inline int modalCountSeen = 0, victimEnabledSeen = -1, helperEnabledSeen = -1;

    static LRESULT CALLBACK HelperProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m != WM_APP) return DefWindowProcA(w, m, wp, lp);
        modalCountSeen = SkinWindow::CountModalWindows();
        victimEnabledSeen = IsWindowEnabled(victim) ? 1 : 0;
        helperEnabledSeen = IsWindowEnabled(helper) ? 1 : 0;
        if (wp == kClose) PostMessageA(modalWindow, WM_CLOSE, 0, 0);
        if (wp == kDestroyOwner) DestroyWindow(owner);
        if (wp == kQuit) PostQuitMessage(3);
        return 0;
    }
    static inline WPARAM action = 0;
    static std::int32_t __stdcall OnCreated(std::int32_t window)
    {
        modalWindow = reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
        PostMessageA(helper, WM_APP, action, 0);
        return 0;
    }

    ModalScene(WPARAM what)
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &HelperProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KsModalHelper";
            RegisterClassA(&wc);
            registered = true;
        }
        action = what;
        modalCountSeen = 0;
        victimEnabledSeen = helperEnabledSeen = -1;
        helper = CreateWindowExA(0, "KsModalHelper", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        victim = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        preDisabled = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_DISABLED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                      nullptr);
        owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    }
    ~ModalScene()
    {
        for (HWND w : {helper, victim, preDisabled, owner})
            if (IsWindow(w)) DestroyWindow(w);
    }
    HWND preDisabled = nullptr;
};

} // namespace

TEST_F(SkinWindowTest, ModalRunDisablesTheThreadsWindowsUntilItsWindowCloses)
{
    ModalScene scene(ModalScene::kClose);
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 200, .height = 100, .modal = 1, .onCreated = &ModalScene::OnCreated});
    // returns only once the window is gone
    EXPECT_EQ(h, ModalScene::modalWindow);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ModalScene::modalCountSeen, 1);
    EXPECT_EQ(ModalScene::victimEnabledSeen, 0);
    EXPECT_EQ(ModalScene::helperEnabledSeen, 0);
    EXPECT_TRUE(IsWindowEnabled(ModalScene::victim));
    EXPECT_TRUE(IsWindowEnabled(ModalScene::helper));
    EXPECT_FALSE(IsWindowEnabled(scene.preDisabled));  // was disabled before: not the run's to enable
    EXPECT_EQ(SkinWindow::CountModalWindows(), -1);
    EXPECT_TRUE(Probe(w).Modal().DisabledWindows().empty());
}

TEST_F(SkinWindowTest, ModalWindowDestroyedWithItsOwnerStillEnablesTheWindows)
{
    ModalScene scene(ModalScene::kDestroyOwner);
    SkinWindow w;
    const int index = [] {
        const int free = FindFreeWindowRecord();
        return free ? free : GetWindowRegistry().Count() + 1;
    }();
    const HWND h = w.CreateSkinWindow({.owner = ModalScene::owner, .width = 100, .height = 80, .modal = 1,
                                       .onCreated = &ModalScene::OnCreated});
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(ModalScene::owner));
    EXPECT_EQ(ModalScene::modalCountSeen, 1);
    EXPECT_EQ(ModalScene::victimEnabledSeen, 0);
    EXPECT_TRUE(IsWindowEnabled(ModalScene::victim));  // no WM_CLOSE, and still enabled again
    EXPECT_TRUE(IsWindowEnabled(ModalScene::helper));
    EXPECT_EQ(GetWindowRegistry().At(index)->modalRunning, 0);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    EXPECT_EQ(SkinWindow::CountModalWindows(), -1);
}

TEST_F(SkinWindowTest, QuitDuringAModalRunEndsTheRunAndReachesTheOuterLoop)
{
    ModalScene scene(ModalScene::kQuit);
    SkinWindow w;
    const HWND h = w.CreateSkinWindow({.width = 100, .height = 80, .modal = 1, .onCreated = &ModalScene::OnCreated});
    ASSERT_TRUE(IsWindow(h));  // the run ended, the window is still there
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(IsWindowEnabled(ModalScene::victim));
    DestroyWindow(h);
    EXPECT_TRUE(IsWindowEnabled(ModalScene::victim));
    EXPECT_EQ(SkinWindow::CountModalWindows(), -1);
}

TEST_F(SkinWindowTest, ObjectGoingAwayTakesItsWindowRecordClassAndThunks)
{
    const int thunks = LiveThunkCount();
    HWND h = nullptr;
    int index = 0;
    std::string className;
    {
        SkinWindow w;
        h = w.CreateSkinWindow({.layered = 0});
        index = w.WindowIndex();
        className = Probe(w).ClassName();
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    WNDCLASSA info{};
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), className.c_str(), &info));
    EXPECT_EQ(LiveThunkCount(), thunks);

    for (int i = 0; i < 30; ++i) {  // create-and-destroy cycles leave nothing behind
        SkinWindow w;
        ASSERT_NE(w.CreateSkinWindow({.show = i % 2, .layered = i % 2, .iconImage = Bytes{1}}), nullptr);
        if (i % 3 == 0) SendMessageA(w.GetHandle(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(LiveThunkCount(), thunks);
    EXPECT_EQ(FindFreeWindowRecord(), index);
}
