// The library-wide switches: the routine asked before an attached window is shown, hidden or
// moved with its host, and the library mode (class-name prefix, the corner rule for attached
// windows in a bare container).
#include "gui/window/LibraryMode.h"

#include <utility>
#include <vector>

#include "SkinWindowTestSupport.h"
#include "gui/window/SkinWindow.h"

using namespace ks;
using namespace windowtest;

namespace {

// What the routine was asked, and what it answers for each change.
struct CallbackScene {
    static inline std::vector<std::pair<HWND, std::int32_t>> asked;
    static inline std::int32_t answer[3] = {0, 0, 0};
    static std::int32_t __stdcall Callback(HWND attached, std::int32_t change)
    {
        asked.emplace_back(attached, change);
        return change >= 0 && change < 3 ? answer[change] : 0;
    }
    static int Count(HWND attached, AttachedWindowChange change)
    {
        int n = 0;
        for (const auto& [w, c] : asked) n += w == attached && c == static_cast<std::int32_t>(change);
        return n;
    }
    static void Answer(std::int32_t show, std::int32_t hide, std::int32_t move)
    {
        answer[0] = show;
        answer[1] = hide;
        answer[2] = move;
        asked.clear();
    }
};

// Restores the library-wide settings whatever a test does with them.
class LibraryModeTest : public SkinWindowTest {
protected:
    void TearDown() override
    {
        SetGlobalWindowCallback(nullptr);
        SetDllMode(false);
        SkinWindowTest::TearDown();
    }
};

} // namespace

TEST_F(LibraryModeTest, TheCallbackIsAskedBeforeEachChangeOfAnAttachedWindowAndCanRefuseIt)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.x = 100, .y = 100, .width = 300, .height = 200, .layered = 0});
    ASSERT_NE(h, nullptr);
    PlainForm form(WS_POPUP, 0, 0, 60, 40);
    SkinWindow attached;
    ASSERT_EQ(attached.SkinWindowAttachForm(form.hwnd, {.owner = h, .moveWithOwner = 1, .layered = 0}), form.hwnd);
    ShowWindow(form.hwnd, SW_SHOWNA);
    EXPECT_EQ(SetGlobalWindowCallback(&CallbackScene::Callback), nullptr);
    EXPECT_EQ(GlobalWindowCallback(), &CallbackScene::Callback);

    // a refused move leaves the attached window where it was; an allowed one takes it along
    CallbackScene::Answer(0, 0, 1);
    const RECT before = WindowRectOf(form.hwnd);
    MoveWindow(h, 140, 120, 300, 200, TRUE);
    EXPECT_GE(CallbackScene::Count(form.hwnd, AttachedWindowChange::Move), 1);
    RECT now = WindowRectOf(form.hwnd);
    EXPECT_EQ(now.left, before.left);
    EXPECT_EQ(now.top, before.top);
    CallbackScene::Answer(0, 0, 0);
    MoveWindow(h, 150, 130, 300, 200, TRUE);
    now = WindowRectOf(form.hwnd);
    EXPECT_EQ(now.left, before.left + 50);
    EXPECT_EQ(now.top, before.top + 30);

    // hiding the host: refused, the attached window stays; allowed, it goes
    CallbackScene::Answer(0, 1, 0);
    ShowWindow(h, SW_HIDE);
    EXPECT_EQ(CallbackScene::Count(form.hwnd, AttachedWindowChange::Hide), 1);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));
    ShowWindow(h, SW_SHOWNA);
    EXPECT_EQ(CallbackScene::Count(form.hwnd, AttachedWindowChange::Show), 0);  // visible already: not asked
    CallbackScene::Answer(0, 0, 0);
    ShowWindow(h, SW_HIDE);
    EXPECT_EQ(CallbackScene::Count(form.hwnd, AttachedWindowChange::Hide), 1);
    EXPECT_FALSE(IsWindowVisible(form.hwnd));

    // showing the host: refused, the attached window stays hidden; allowed, it shows
    CallbackScene::Answer(1, 0, 0);
    ShowWindow(h, SW_SHOWNA);
    EXPECT_EQ(CallbackScene::Count(form.hwnd, AttachedWindowChange::Show), 1);
    EXPECT_FALSE(IsWindowVisible(form.hwnd));
    ShowWindow(h, SW_HIDE);
    EXPECT_EQ(CallbackScene::Count(form.hwnd, AttachedWindowChange::Hide), 0);  // hidden already: not asked
    CallbackScene::Answer(0, 0, 0);
    ShowWindow(h, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));

    // the host itself is never the subject of a question
    for (const auto& [w, c] : CallbackScene::asked) EXPECT_EQ(w, form.hwnd);
    EXPECT_EQ(SetGlobalWindowCallback(nullptr), &CallbackScene::Callback);
}

TEST_F(LibraryModeTest, TheLibraryModePrefixesTheClassNamesOfCreatedWindows)
{
    EXPECT_FALSE(SetDllMode(true));
    EXPECT_TRUE(DllMode());
    std::string numberedClass;
    {
        SkinWindow numbered, named;
        const HWND a = numbered.CreateSkinWindow({.width = 120, .height = 80, .show = 0});
        const HWND b = named.CreateSkinWindow({.width = 120, .height = 80, .show = 0, .className = "KsNamedForTests"});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        numberedClass = ClassNameOf(a);
        EXPECT_EQ(numberedClass, "DLL_hbfcWindow_" + std::to_string(numbered.WindowIndex()));
        EXPECT_EQ(ClassNameOf(b), "DLL_KsNamedForTests");
        DestroyWindow(a);
        DestroyWindow(b);
        testsupport::PumpMessages();
    }
    // the class goes with its object under the name it was registered with
    WNDCLASSA probe{};
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), numberedClass.c_str(), &probe));
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "DLL_KsNamedForTests", &probe));

    EXPECT_TRUE(SetDllMode(false));
    SkinWindow plain;
    ASSERT_NE(plain.CreateSkinWindow({.width = 120, .height = 80, .show = 0}), nullptr);
    EXPECT_EQ(ClassNameOf(plain.GetHandle()), "hbfcWindow_" + std::to_string(plain.WindowIndex()));
}

TEST_F(LibraryModeTest, InTheLibraryModeAnAttachedWindowInABareContainerFollowsTheHostsCorner)
{
    // A bare container (style 8 and nothing else) can only be a window outside the desktop's tree,
    // such as a message-only window of the program that loaded the library: the system keeps
    // WS_CLIPSIBLINGS on every top-level window and WS_CHILD on every child.
    struct Case {
        const char* name;
        bool messageOnlyContainer;
        bool dllMode;
        bool atCorner;
    };
    const Case cases[] = {
        {"bare container, library mode: the host's corner", true, true, true},
        {"bare container outside the library mode: the offset holds", true, false, false},
        {"an owner of style 8 keeps its clipping bit: the offset holds", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinWindow host;
        const HWND h = host.CreateSkinWindow({.x = 100, .y = 100, .width = 300, .height = 200, .layered = 0});
        ASSERT_NE(h, nullptr);
        PlainForm::ClassName();
        const HWND container = CreateWindowExA(0, "KsPlainFormForTests", "", WS_POPUP, 0, 0, 400, 400,
                                               c.messageOnlyContainer ? HWND_MESSAGE : nullptr, nullptr,
                                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(container, nullptr);
        SetWindowLongA(container, GWL_STYLE, 8);
        EXPECT_EQ(GetWindowLongA(container, GWL_STYLE) == 8, c.messageOnlyContainer);
        PlainForm form(c.messageOnlyContainer ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, "",
                       container);
        ASSERT_EQ(GetParent(form.hwnd), container);
        SkinWindow attached;
        ASSERT_EQ(attached.SkinWindowAttachForm(form.hwnd, {.owner = h, .moveWithOwner = 1, .layered = 0}), form.hwnd);
        RECT before = WindowRectOf(form.hwnd);
        MoveWindow(form.hwnd, 130, 140, before.right - before.left, before.bottom - before.top, TRUE);  // an offset of its own
        before = WindowRectOf(form.hwnd);
        SetDllMode(c.dllMode);
        MoveWindow(h, 200, 150, 300, 200, TRUE);
        // where the attached window stands in its container's coordinates
        RECT r = WindowRectOf(form.hwnd);
        MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left == 200 && r.top == 150, c.atCorner) << r.left << "," << r.top;
        EXPECT_EQ(r.right - r.left, before.right - before.left);  // the size stays either way
        EXPECT_EQ(r.bottom - r.top, before.bottom - before.top);
        SetDllMode(false);
        DestroyWindow(container);
    }
}
