// The window's own methods by number: one thunk per number and count for the object's life, the caption
// bar's click going through number 1, and thunks that run the numbered method on their window
// with arguments in the edge's form (optional pairs, texts, variables and option lists).
#include "gui/window/SkinWindow.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "WindowTestImages.h"
#include "gui/foundation/MethodThunk.h"

using namespace ks;
using namespace windowtest;

namespace {

// Numbers in the window's method table.
constexpr std::int32_t kCreate = 3, kChangeBackgroundImage = 61, kGetBackgroundBytes = 116, kTitleFont = 43, kGetClientInsetRect = 76, kGetWindowObject = 84,
                       kDraggable = 97, kCaptionDoubleClickHeight = 98, kSetCaptionFlag = 100, kSetSizable = 102,
                       kGetWindowBackColor = 103, kIsSizable = 108, kGetCaptionButtonSet = 106;
constexpr std::int32_t kMethodCount = 120;

// Calls a thunk as the system would: N stdcall arguments.
template <std::size_t N> std::int32_t CallThunk(void* thunk, const std::array<std::int32_t, N>& args)
{
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        using Routine = std::int32_t(__stdcall*)(decltype((void)I, std::int32_t{})...);
        return reinterpret_cast<Routine>(thunk)(args[I]...);
    }(std::make_index_sequence<N>{});
}

template <class... A> std::int32_t CallMethod(SkinWindow& w, std::int32_t k, A... args)
{
    constexpr std::size_t kCount = sizeof...(A);
    void* thunk = w.GetWindowMethodThunk(k, static_cast<std::int32_t>(kCount));
    EXPECT_NE(thunk, nullptr) << "method " << k;
    if (!thunk) return INT_MIN;
    return CallThunk<kCount>(thunk, {static_cast<std::int32_t>(args)...});
}

std::int32_t Address(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

// A hidden skinned window with a plain background and no title.
SkinWindowOptions Plain(std::int32_t buttons = 0)
{
    return {.x = 40, .y = 40, .width = 360, .height = 240, .show = 0, .backgroundColor = 0x405060,
            .titleVisible = 0, .captionButtons = buttons};
}

} // namespace

TEST_F(SkinWindowTest, AnOwnMethodThunkIsMadeOncePerNumberAndCount)
{
    SkinWindow w;
    ASSERT_NE(w.CreateSkinWindow(Plain(1)), nullptr);  // the close button: the bar took its click thunk
    const int live = LiveThunkCount();

    // method 1 is the one the caption bar calls, made when the bar was laid out
    void* click = w.GetWindowMethodThunk(1, 3);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(LiveThunkCount(), live);
    EXPECT_EQ(w.CaptionClickThunk(), click);
    EXPECT_NE(w.GetWindowMethodThunk(1, 0), click);  // a thunk per count

    void* sizable = w.GetWindowMethodThunk(kSetSizable, 1);
    ASSERT_NE(sizable, nullptr);
    EXPECT_EQ(w.GetWindowMethodThunk(kSetSizable, 1), sizable);
    EXPECT_NE(w.GetWindowMethodThunk(kSetSizable, 7), sizable);
    void* front = w.GetWindowMethodThunk(kMethodCount, 1);
    ASSERT_NE(front, nullptr);
    EXPECT_NE(front, sizable);
    EXPECT_NE(front, click);
    EXPECT_EQ(LiveThunkCount(), live + 4);

    // numbers outside the table, and a count no thunk can take, give nothing and keep nothing
    const std::pair<std::int32_t, std::int32_t> refused[] = {
        {0, 0}, {-1, 1}, {kMethodCount + 1, 0}, {INT_MIN, 2}, {INT_MAX, 2}, {kIsSizable, kMaxThunkArguments + 1},
        {kIsSizable, -1}};
    for (const auto& [k, count] : refused) {
        EXPECT_EQ(w.GetWindowMethodThunk(k, count), nullptr) << k << " with " << count;
    }
    EXPECT_EQ(LiveThunkCount(), live + 4);
    EXPECT_NE(w.GetWindowMethodThunk(kIsSizable, 0), nullptr);  // a refused count did not keep the number
}

TEST_F(SkinWindowTest, OwnMethodThunksRunTheirMethodOnTheirWindow)
{
    SkinWindow w;
    const HWND h = w.CreateSkinWindow(Plain());
    ASSERT_NE(h, nullptr);

    // a setter, then its getter, both by number
    EXPECT_EQ(CallMethod(w, kSetSizable, 1), 0);
    EXPECT_EQ(w.IsSizable(), 1);
    EXPECT_EQ(CallMethod(w, kIsSizable), 1);
    EXPECT_EQ(CallMethod(w, kSetCaptionFlag, 1), 0);
    EXPECT_TRUE(Probe(w).Caption().DefaultsOff());
    EXPECT_EQ(CallMethod(w, kGetWindowBackColor), 0x405060);

    // an optional argument comes as (value, given); a value the method does not read takes its place
    EXPECT_EQ(CallMethod(w, kDraggable, 0, 1), 0);
    EXPECT_EQ(w.Draggable(), 0);
    EXPECT_EQ(CallMethod(w, kDraggable, 1, 0), 0);  // not given: only read
    EXPECT_EQ(w.Draggable(), 0);
    EXPECT_EQ(CallMethod(w, kCaptionDoubleClickHeight, 33, 999), 33);
    EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), 33);

    // a rectangle answers as the address of a copy
    const RECT inset = w.GetClientInsetRect();
    const auto* answered = reinterpret_cast<const RECT*>(static_cast<std::intptr_t>(CallMethod(w, kGetClientInsetRect)));
    ASSERT_NE(answered, nullptr);
    EXPECT_TRUE(EqualRect(answered, &inset));

    // a text as its address; the title font by number stores what the member stores
    SkinWindow twin;
    twin.TitleFont(std::string("宋体"), 0x123456, 0, std::nullopt, 0, std::nullopt, 5);
    const std::string face = "宋体";
    const TitleStyle before = Probe(w).Caption().Title();
    EXPECT_EQ(CallMethod(w, kTitleFont, Address(face.c_str()), 1, 0x123456, 1, 0, 1, 77, 0, 0, 1, 88, 0, 5, 1, 0), 0);
    const TitleStyle& got = Probe(w).Caption().Title();
    const TitleStyle& want = Probe(twin).Caption().Title();
    EXPECT_EQ(got.face, want.face);
    EXPECT_EQ(got.color, 0x123456);
    EXPECT_EQ(got.size, 14);  // a size below 1
    EXPECT_EQ(got.style, before.style);  // not given
    EXPECT_EQ(got.glow, false);
    EXPECT_EQ(got.glowColor, before.glowColor);
    EXPECT_EQ(got.glowRadius, 5);

    // a byte set comes as the address of the caller's bytes and answers as the address of a copy
    const ImageBytes image = SolidImage(8, 8, 0xFF20A040);
    EXPECT_EQ(CallMethod(w, kChangeBackgroundImage, 0x010101, 0, 0, 0, Address(&image), 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(w.GetBackgroundBytes(), image);
    EXPECT_EQ(w.GetWindowBackColor(), 0x405060);  // the colour was not given
    const auto* bytes = reinterpret_cast<const ImageBytes*>(static_cast<std::intptr_t>(CallMethod(w, kGetBackgroundBytes)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, image);

    // a variable the method writes comes as its address; without one it is written nowhere
    Component* variable = nullptr;
    EXPECT_EQ(CallMethod(w, kGetWindowObject, Address(&variable), Address(h)), 0);  // it named nothing before
    EXPECT_EQ(variable, static_cast<Component*>(&w));
    EXPECT_EQ(CallMethod(w, kGetWindowObject, 0, Address(h)), 0);

    // a thunk given fewer arguments than its method takes runs nothing
    const HWND twinWindow = twin.CreateSkinWindow(Plain());
    ASSERT_NE(twinWindow, nullptr);
    void* shortSizable = twin.GetWindowMethodThunk(kSetSizable, 0);
    ASSERT_NE(shortSizable, nullptr);
    EXPECT_EQ(CallThunk<0>(shortSizable, {}), 0);
    EXPECT_EQ(twin.IsSizable(), 0);
}

TEST_F(SkinWindowTest, CreatingByNumberTakesTheOptionsAsPairsInTheirOrder)
{
    SkinWindow w;
    const std::string title = "按编号创建";
    std::array<std::int32_t, 90> args{};
    const auto set = [&args](int position, std::int32_t value) {
        args[2 * (position - 1)] = value;
        args[2 * (position - 1) + 1] = 1;
    };
    set(2, 70);                       // x
    set(3, 60);                       // y
    set(4, 330);                      // width
    set(5, 220);                      // height
    set(6, 0);                        // hidden
    set(7, Address(title.c_str()));   // title
    set(10, 0x102030);                // background colour
    set(25, 0);                       // no title drawn
    set(29, 1);                       // the close button
    set(32, 41);                      // double-click height
    set(33, 9);                       // a position not used
    set(43, 6);                       // frame-drag margin
    args[2 * (12 - 1)] = 0;           // draggable, not given: the default 1
    void* create = w.GetWindowMethodThunk(kCreate, 90);
    ASSERT_NE(create, nullptr);
    const auto h = reinterpret_cast<HWND>(static_cast<std::intptr_t>(CallThunk<90>(create, args)));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, w.GetHandle());

    RECT bounds{};
    GetWindowRect(h, &bounds);
    EXPECT_EQ(bounds.left, 70);
    EXPECT_EQ(bounds.top, 60);
    EXPECT_EQ(bounds.right - bounds.left, 330);
    EXPECT_EQ(bounds.bottom - bounds.top, 220);
    EXPECT_FALSE(IsWindowVisible(h));
    char text[64] = {};
    GetWindowTextA(h, text, sizeof text);
    EXPECT_EQ(std::string(text), title);
    EXPECT_EQ(w.GetWindowBackColor(), 0x102030);
    EXPECT_EQ(w.Draggable(), 1);
    EXPECT_EQ(CallMethod(w, kGetCaptionButtonSet), 1);
    EXPECT_TRUE(Probe(w).Caption().Bar().HasHandle());
    EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), 41);
    EXPECT_EQ(Probe(w).FrameDrag().DragMargin(), 6);

    // the object has a live window: a second creation by number is refused
    EXPECT_EQ(CallThunk<90>(create, args), 0);
}

TEST_F(SkinWindowTest, OwnMethodThunksLastAsLongAsTheWindowObject)
{
    const int before = LiveThunkCount();
    {
        SkinWindow w;
        ASSERT_NE(w.CreateSkinWindow(Plain()), nullptr);
        const int withWindow = LiveThunkCount();
        void* sizable = w.GetWindowMethodThunk(kSetSizable, 1);
        void* draggable = w.GetWindowMethodThunk(kDraggable, 2);
        ASSERT_NE(sizable, nullptr);
        ASSERT_NE(draggable, nullptr);
        EXPECT_EQ(LiveThunkCount(), withWindow + 2);

        // a window destroyed and made again keeps the object's thunks, which reach the new window
        DestroyWindow(w.GetHandle());
        ASSERT_NE(w.CreateSkinWindow(Plain()), nullptr);
        EXPECT_EQ(w.GetWindowMethodThunk(kSetSizable, 1), sizable);
        EXPECT_EQ(CallThunk<1>(sizable, {1}), 0);
        EXPECT_EQ(w.IsSizable(), 1);
    }
    EXPECT_EQ(LiveThunkCount(), before);
}
