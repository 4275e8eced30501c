// The pool: a box opened while another is modal grows it, the boxes stay where they are, and a
// box ended by WM_QUIT or by its owner's destruction never writes to a caller that has returned.
#include "MessageBoxTestSupport.h"

#include <utility>

#include "gui/foundation/MethodThunk.h"

using namespace ks;
using namespace msgboxtest;

namespace {

// While it lives, the system refuses every window the thread creates (a CBT hook that answers
// the creation with a refusal).
class WindowCreationRefused {
public:
    WindowCreationRefused() : hook_(SetWindowsHookExA(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {}
    ~WindowCreationRefused() { Lift(); }
    WindowCreationRefused(const WindowCreationRefused&) = delete;
    WindowCreationRefused& operator=(const WindowCreationRefused&) = delete;
    bool Active() const { return hook_ != nullptr; }
    void Lift()
    {
        if (hook_) UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

} // namespace

TEST_F(MessageBoxTest, ANestedBoxGrowsThePoolAndTheFirstBoxIsReusedAfterBothClose)
{
    MessageBoxPool& pool = GetMessageBoxPool();
    ASSERT_EQ(FindIdleMessageBox(), 1);
    SkinMessageBox* const first = pool.At(1);
    const int before = pool.Count();

    SkinMessageBox* inner = nullptr;
    std::int32_t innerResult = 99;
    int countWhileNested = 0;
    Callbacks::onBuilt = [&](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        if (box == first) return;
        inner = box;
        EXPECT_TRUE(first->IsBusy());
        PressThroughControl(*box, 1);
    };
    // inside the first box's modal loop: a second box, then more boxes made while the first
    // still runs, then the first box's own button
    Script::Run({[&] {
        if (!first->IsBusy()) return false;
        innerResult = ShowSkinMessageBox({.text = "第二个", .style = kStyleYesNo, .builtCallback = &Callbacks::Built});
        countWhileNested = pool.Count();
        for (int i = 0; i < 8; ++i) pool.Grow();
        PressThroughControl(*first, 2);
        return true;
    }});
    const std::int32_t outer =
        ShowSkinMessageBox({.text = "第一个", .style = kStyleOkCancel, .builtCallback = &Callbacks::Built});

    EXPECT_EQ(innerResult, kResultYes);
    EXPECT_EQ(outer, kResultCancel);  // answered through the first box's callbacks after the growth
    EXPECT_EQ(countWhileNested, std::max(before, 2));
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, first);
    EXPECT_EQ(pool.At(1), first);
    EXPECT_EQ(pool.At(2), inner);
    EXPECT_EQ(FindIdleMessageBox(), 1);

    // the next box is the first one again
    SkinMessageBox* third = nullptr;
    Callbacks::onBuilt = [&](HWND window) {
        third = BoxShowing(window);
        third->PressButton(1);
    };
    EXPECT_EQ(ShowSkinMessageBox({.builtCallback = &Callbacks::Built}), kResultOk);
    EXPECT_EQ(third, first);
}

TEST_F(MessageBoxTest, ABusyBoxRefusesAnotherShow)
{
    std::int32_t again = 99;
    Callbacks::onBuilt = [&](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        Callbacks::onBuilt = nullptr;
        again = box->ShowEx({.text = "again"});
        box->PressButton(1);
    };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultYes);
    EXPECT_EQ(again, kResultNotShown);  // not shown: no answer of a user
}

TEST_F(MessageBoxTest, ABoxTheSystemRefusesGivesNotShownUnlikeEveryAnswer)
{
    MessageBoxPool& pool = GetMessageBoxPool();
    const int boxes = pool.Count();
    const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr, nullptr,
                                       nullptr);
    ASSERT_NE(owner, nullptr);
    int built = 0, closed = 0;
    Callbacks::onBuilt = [&](HWND) { ++built; };
    Callbacks::onClosed = [&](HWND) { ++closed; };
    std::int32_t checked = 77;
    WindowCreationRefused refused;
    ASSERT_TRUE(refused.Active());
    const std::int32_t result =
        ShowSkinMessageBox({.owner = owner, .text = "无法显示", .style = kStyleYesNo, .title = "不能创建", .showCheckBox = 1,
                            .checkBoxChecked = 1, .checkBoxResult = &checked, .countdownSeconds = 5,
                            .builtCallback = &Callbacks::Built, .closedCallback = &Callbacks::Closed});
    refused.Lift();
    EXPECT_EQ(result, kResultNotShown);
    for (std::int32_t answer : {kResultNone, kResultOk, kResultCancel, kResultAbort, kResultRetry, kResultIgnore,
                                kResultYes, kResultNo})
        EXPECT_NE(result, answer);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(checked, 77);
    // nothing left behind: the box is idle and forgot the show, the owner is usable again
    SkinMessageBox* box = pool.At(1);
    EXPECT_FALSE(box->IsBusy());
    EXPECT_EQ(box->GetWindowHandle(), nullptr);
    EXPECT_EQ(box->titleText, "");
    EXPECT_EQ(box->countdownTimerId, 0u);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(pool.Count(), boxes);

    // the same box shows the next one and gives its answer
    Callbacks::onBuilt = [&](HWND window) { BoxShowing(window)->PressButton(2); };
    EXPECT_EQ(ShowSkinMessageBox({.owner = owner, .style = kStyleYesNo, .title = "提示", .builtCallback = &Callbacks::Built,
                                  .closedCallback = &Callbacks::Closed}),
              kResultNo);
    EXPECT_EQ(closed, 1);
    DestroyWindow(owner);
}

// The system keeps the lengths of a creation's texts in 16 bits; a box's title past them is
// shown whole all the same.
TEST_F(MessageBoxTest, ABoxShowsATitleOfAnyLengthWhole)
{
    auto repeated = [](const std::string& unit, std::size_t bytes) {
        std::string text;
        while (text.size() < bytes) text += unit;
        return text;
    };
    // 50,000 and 70,000 characters: past 32,767 and past 65,535 UTF-16 units
    for (const std::string& title : {repeated("Title", 50000), repeated("提示", 140000)}) {
        int seenLength = -1;
        std::string seenTitle;
        Callbacks::onBuilt = [&](HWND window) {
            SkinMessageBox* box = BoxShowing(window);
            ASSERT_NE(box, nullptr);
            seenLength = GetWindowTextLengthA(window);
            seenTitle = box->window.SkinWindowTitle();
            box->PressButton(1);
        };
        EXPECT_EQ(ShowSkinMessageBox({.text = "长标题", .style = kStyleYesNo, .title = title,
                                      .builtCallback = &Callbacks::Built}),
                  kResultYes)
            << title.size();
        EXPECT_EQ(seenLength, static_cast<int>(title.size()));
        EXPECT_TRUE(seenTitle == title) << title.size();
    }
}

// A caller that frees the box's callbacks while a window is shown takes nothing the box needs to
// become idle again: however the window goes, the box serves the next show.
TEST_F(MessageBoxTest, ABoxWhoseCallbacksWereClearedDuringAShowIsIdleOnceItsWindowIsGone)
{
    enum class Ending { Destroyed, Closed };
    for (Ending ending : {Ending::Destroyed, Ending::Closed}) {
        SkinMessageBox* box = nullptr;
        Callbacks::onBuilt = [&](HWND window) { box = BoxShowing(window); };
        EXPECT_EQ(ShowSkinMessageBox({.text = "非模态", .builtCallback = &Callbacks::Built, .modal = 0}), kResultNone);
        ASSERT_NE(box, nullptr);
        const HWND shown = box->GetWindowHandle();
        ASSERT_TRUE(IsWindow(shown));
        box->ClearCallbacks();
        EXPECT_EQ(box->CallbackCount(), 0);
        if (ending == Ending::Destroyed)
            DestroyWindow(shown);
        else
            PostMessageA(shown, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(shown); }));
        EXPECT_FALSE(box->IsBusy());

        Callbacks::onBuilt = [](HWND window) { BoxShowing(window)->PressButton(2); };
        EXPECT_EQ(box->ShowEx({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultNo);
    }
}

TEST_F(MessageBoxTest, ABoxEndedByQuitWritesNothingToTheCallerOnceTheCallReturned)
{
    std::int32_t checked = 77;
    HWND shown = nullptr;
    SkinMessageBox* box = nullptr;
    Callbacks::onBuilt = [&](HWND window) {
        shown = window;
        box = BoxShowing(window);
        PostQuitMessage(9);
    };
    const std::int32_t result =
        ShowSkinMessageBox({.style = kStyleOkCancel, .showCheckBox = 1, .checkBoxText = "选项", .checkBoxChecked = 1,
                            .checkBoxResult = &checked, .builtCallback = &Callbacks::Built});
    EXPECT_EQ(result, kResultNone);
    ASSERT_NE(box, nullptr);
    // the run ended with the window still open, and the quit reaches the loop outside
    EXPECT_TRUE(IsWindow(shown));
    EXPECT_TRUE(box->IsBusy());
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);

    // pressed and closed afterwards: the box closes and becomes idle, the caller's variable stays
    PressThroughControl(*box, 2);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(shown); }));
    EXPECT_FALSE(box->IsBusy());
    EXPECT_EQ(checked, 77);
}

TEST_F(MessageBoxTest, ABoxGoneWithItsOwnerIsCleanedUpAndWritesOnlyWhileTheCallRuns)
{
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::int32_t checked = 77;
    HWND shown = nullptr;
    SkinMessageBox* box = nullptr;
    int closedCalls = 0;
    Callbacks::onBuilt = [&](HWND window) {
        shown = window;
        box = BoxShowing(window);
    };
    Callbacks::onClosed = [&](HWND) { ++closedCalls; };
    Script::Run({[&] {
        if (!shown || GetPropInt(shown, kPropFirstFrameShown) != 1) return false;
        DestroyWindow(owner);  // takes the box's window with it, without a close
        return true;
    }});
    const std::int32_t result = ShowSkinMessageBox(
        {.owner = owner, .style = kStyleYesNo, .showCheckBox = 1, .checkBoxChecked = 1, .checkBoxResult = &checked,
         .countdownSeconds = 1000, .builtCallback = &Callbacks::Built, .closedCallback = &Callbacks::Closed});
    EXPECT_EQ(result, kResultNone);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_FALSE(box->IsBusy());
    EXPECT_EQ(box->countdownTimerId, 0u);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(checked, 1);  // the call was still running
    EXPECT_FALSE(box->checkBox.IsRegistered());

    // a box that is not modal returns at once; its owner destroyed later writes nothing
    owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr, nullptr, nullptr);
    checked = 77;
    Callbacks::onBuilt = [&](HWND window) { box = BoxShowing(window); };
    EXPECT_EQ(ShowSkinMessageBox({.owner = owner, .showCheckBox = 1, .checkBoxChecked = 1, .checkBoxResult = &checked,
                                  .builtCallback = &Callbacks::Built, .modal = 0}),
              kResultNone);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsBusy());
    PressThroughControl(*box, 1);  // no call to answer: the result goes nowhere
    DestroyWindow(owner);
    testsupport::PumpMessages();
    EXPECT_FALSE(box->IsBusy());
    EXPECT_EQ(checked, 77);

    // and the box serves the next call
    Callbacks::onBuilt = [&](HWND window) { BoxShowing(window)->PressButton(2); };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultNo);
}

TEST_F(MessageBoxTest, ShowAfterShowLeavesNoWindowsDcsOrThunksBehind)
{
    // each show makes a window, eight controls, their back buffers and the box's thunks; the
    // close and the next show release them (30 cycles: each costs a window's creation and first frame)
    auto cycle = [] {
        Callbacks::onBuilt = [](HWND window) { BoxShowing(window)->PressButton(2); };
        EXPECT_EQ(ShowSkinMessageBox({.text = "循环", .style = kStyleOkCancel | kIconQuestion, .showCheckBox = 1,
                                      .checkBoxText = "选项", .countdownSeconds = 100,
                                      .builtCallback = &Callbacks::Built, .countdownTarget = 2}),
                  kResultCancel);
    };
    cycle();
    cycle();
    testsupport::PumpMessages();
    const DWORD gdi = testsupport::GdiObjectCount();
    const DWORD user = testsupport::UserObjectCount();
    const int thunks = LiveThunkCount();
    for (int i = 0; i < 30; ++i) cycle();
    testsupport::PumpMessages();
    EXPECT_LE(testsupport::GdiObjectCount(), gdi + 2);
    EXPECT_LE(testsupport::UserObjectCount(), user + 2);
    EXPECT_EQ(LiveThunkCount(), thunks);
}

TEST(SkinMessageBoxObject, IdleBoxAnswersItsQuestionsWithoutAWindow)
{
    SkinMessageBox box;
    EXPECT_FALSE(box.IsBusy());
    EXPECT_EQ(box.GetWindowHandle(), nullptr);
    EXPECT_EQ(&box.GetButton(1), &box.button1);
    EXPECT_EQ(&box.GetButton(2), &box.button2);
    EXPECT_EQ(&box.GetButton(0), &box.button3);
    EXPECT_EQ(&box.GetButton(7), &box.button3);

    // the rect is taken only when its x or y is set, the pair when either member is
    box.SetIconRect(RectF32{0, 0, 40, 40}, {0, 0});
    EXPECT_EQ(box.iconRect.width, 0.0f);
    box.SetIconRect(RectF32{5, 0, 40, 40}, {0, 2});
    EXPECT_EQ(box.iconRect.x, 5.0f);
    EXPECT_EQ(box.iconRect.width, 40.0f);
    EXPECT_EQ(box.reservedPair[1], 2.0f);

    // pressing on an idle box goes nowhere
    box.PressButton(1);
    box.ReplaceButton(1, box.button2);
    EXPECT_FALSE(box.IsBusy());
    EXPECT_FALSE(box.button1.IsRegistered());
}

TEST(SkinMessageBoxObject, TheBoxAndTheVariableThatHoldsIt)
{
    SkinMessageBox first, second;
    EXPECT_EQ(first.GetObjectPointer(), &first);
    EXPECT_EQ(std::as_const(second).GetObjectPointer(), &second);
    SkinMessageBox* variable = &first;
    EXPECT_EQ(SkinMessageBox::SetObject(variable, &second), 1);
    EXPECT_EQ(variable, &second);
    EXPECT_EQ(variable->GetObjectPointer(), &second);
    EXPECT_EQ(SkinMessageBox::SetObject(variable, nullptr), 1);
    EXPECT_EQ(variable, nullptr);
}

TEST(SkinMessageBoxObject, MethodCallbacksAreKeptByNumberUntilCleared)
{
    SkinMessageBox box;
    const int live = LiveThunkCount();
    void* created = box.GetMethodCallback(SkinMessageBox::kMethodWindowCreated, 1);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(box.GetMethodCallback(SkinMessageBox::kMethodWindowCreated, 4), created);  // a thunk per count
    void* tick = box.GetMethodCallback(SkinMessageBox::kMethodCountdownTick, 4);
    EXPECT_NE(tick, nullptr);
    EXPECT_NE(tick, created);
    for (std::int32_t k : {0, -1, 7, 8})
        EXPECT_EQ(box.GetMethodCallback(k, 1), nullptr) << k;
    EXPECT_EQ(box.CallbackCount(), 3);
    EXPECT_EQ(LiveThunkCount(), live + 3);
    box.ClearCallbacks();
    EXPECT_EQ(box.CallbackCount(), 0);
    EXPECT_EQ(LiveThunkCount(), live);
    EXPECT_NE(box.GetMethodCallback(SkinMessageBox::kMethodWindowCreated, 1), nullptr);
    EXPECT_EQ(box.CallbackCount(), 1);
}

// The box hands its own callbacks out by number: the click handler of button 2 is method 4, and
// calling it presses that button.
TEST_F(MessageBoxTest, TheBoxsOwnCallbacksAreItsNumberedMethods)
{
    Callbacks::onBuilt = [](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        void* click = box->GetMethodCallback(SkinMessageBox::kMethodButton2, 5);
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(reinterpret_cast<void*>(box->button2.Handler(kEventClick)), click);
        EXPECT_EQ(box->GetMethodCallback(SkinMessageBox::kMethodButton1, 5),
                  reinterpret_cast<void*>(box->button1.Handler(kEventClick)));
        CallEventHandler(reinterpret_cast<EventHandler>(click), static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)),
                         box->button2.GetId());
    };
    EXPECT_EQ(ShowSkinMessageBox({.style = kStyleYesNo, .builtCallback = &Callbacks::Built}), kResultNo);
}

// A box answered just as another modal box opens over it: the new box disables it before its
// close comes round, and it still closes, giving its answer once the box above it has ended.
TEST_F(MessageBoxTest, ABoxAnsweredAsAnotherOpensOverItStillCloses)
{
    MessageBoxPool& pool = GetMessageBoxPool();
    ASSERT_EQ(FindIdleMessageBox(), 1);
    SkinMessageBox* const first = pool.At(1);
    HWND firstWindow = nullptr;
    bool firstDisabledByInner = false;
    int firstClosed = 0;
    std::int32_t innerResult = 99;
    Callbacks::onBuilt = [&](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        ASSERT_NE(box, nullptr);
        if (box == first) {
            firstWindow = window;
            return;
        }
        firstDisabledByInner = IsWindow(firstWindow) && !IsWindowEnabled(firstWindow);
        box->PressButton(1);
    };
    Callbacks::onClosed = [&](HWND window) { firstClosed += window == firstWindow ? 1 : 0; };
    Script::Run({[&] {
                     if (!firstWindow) return false;
                     // the answer to the first box, and at once a second box over it
                     first->PressButton(2);
                     innerResult = ShowSkinMessageBox(
                         {.text = "第二个", .style = kStyleYesNo, .builtCallback = &Callbacks::Built,
                          .closedCallback = &Callbacks::Closed});
                     return true;
                 },
                 // a first box that never goes is destroyed when the script times out
                 [&] { return !IsWindow(firstWindow); }});
    const std::int32_t outer = ShowSkinMessageBox(
        {.text = "第一个", .style = kStyleYesNo, .builtCallback = &Callbacks::Built, .closedCallback = &Callbacks::Closed});

    EXPECT_TRUE(firstDisabledByInner);
    EXPECT_EQ(innerResult, kResultYes);
    EXPECT_EQ(outer, kResultNo);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_FALSE(first->IsBusy());
}
