// The button bar: creation, buttons and their layout, hits, clicks, checked states, faces,
// the tip of the hovered button and the snapshot.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "gui/control/SkinControl.h"
#include "gui/control/ButtonBar.h"
#include "gui/draw/Callbacks.h"

using namespace ks;
using Host = fixture::ControlHost;

namespace {

// Frames 1..4: 20 x 20 red, 20 x 20 green, 20 x 20 blue, 30 x 30 yellow.
constexpr Gdiplus::ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// Frame numbers are 1-based, which is why the buttons below name frames 1 to 4.
ImageFrameList Frames()
{
    ImageFrameList frames;
    frames.LoadStrip(fixture::FrameStrip({{20, 20}, {20, 20}, {20, 20}, {30, 30}}, {kRed, kGreen, kBlue, kYellow}));
    return frames;
}

// Options for a bar at (x, y) of w x h; by default 4 pixels between buttons, no toggle mode and a
// horizontal row.
ButtonBarOptions At(int x, int y, int w, int h, int spacing = 4, int toggle = 0, int vertical = 0)
{
    ButtonBarOptions o;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.spacing = spacing;
    o.toggleMode = toggle;
    o.vertical = vertical;
    return o;
}

// 20 x 20; normal face red, hover green, pressed blue, disabled yellow.
ButtonBarButton Button(int position = -1, std::string tip = "", int userValue = 0)
{
    ButtonBarButton b;
    b.width = 20;
    b.height = 20;
    b.normalFrame = 1;
    b.hotFrame = 2;
    b.pressedFrame = 3;
    b.disabledFrame = 4;
    // A position of -1 appends the button, as the first three AddButton calls of the adding test
    // show.
    b.position = position;
    b.tipText = std::move(tip);
    b.userValue = userValue;
    return b;
}

struct Click {
    std::int32_t window, id, index;
};
// Shared by every test here, hence the clear in SetUp and before each click case.
std::vector<Click> g_clicks;
// Matches the click callback's stdcall signature; the window handle arrives as a 32-bit value.
std::int32_t __stdcall RecordClick(std::int32_t window, std::int32_t id, std::int32_t index)
{
    g_clicks.push_back({window, id, index});
    return 0;
}

// x goes in the low word and y in the high word, the way mouse messages carry client coordinates.
LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// The opaque colour at a point of the bar's back buffer (0 when transparent).
std::uint32_t Face(Host& host, ButtonBar& bar, int x, int y) { return fixture::Pixel(host.BackBuffer(bar.GetId()), x, y); }

class ButtonBarTest : public ::testing::Test {
protected:
    // Runs before each test so no click from an earlier test is counted.
    void SetUp() override { g_clicks.clear(); }
    Host host;
    ButtonBar bar;
};

} // namespace

TEST_F(ButtonBarTest, CreateAnswersIdZeroOrTheOwnerHandle)
{
    fixture::PlainWindow plain;
    ButtonBar unregistered;
    // On a window that is not a control host Create answers 0 and no bar is made.
    EXPECT_EQ(unregistered.Create(plain.hwnd, Frames()), 0);

    const std::intptr_t id = bar.Create(host.hwnd, Frames(), At(10, 5, 100, 30));
    ASSERT_GE(id, 1);
    // 19 is the kind the host reports for a button bar, the same number the method thunks in the
    // last test accept.
    EXPECT_EQ(GetControlKind(host.hwnd, static_cast<int>(id)), 19);
    // A second Create on a bar already made answers the owner's handle instead of a new id and
    // keeps the first size, so the width stays 100.
    EXPECT_EQ(bar.Create(host.hwnd, Frames(), At(0, 0, 5, 5)), reinterpret_cast<std::intptr_t>(host.hwnd));
    EXPECT_EQ(bar.Width(), 100);
    // a bar without a size takes its first frame's
    ButtonBar sized;
    ButtonBarOptions none;
    ASSERT_GE(sized.Create(host.hwnd, Frames(), none), 1);
    EXPECT_EQ(sized.Width(), 20);
    EXPECT_EQ(sized.Height(), 30);  // every frame is as tall as the strip
    // one tool, the bar's id, no rectangle yet
    EXPECT_EQ(bar.Tip().GetToolCount(), 1);
}

TEST_F(ButtonBarTest, AddingAtPositionsAndTheFailureValuesOfBadIndexes)
{
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(0, 0, 200, 40)), 1);
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(bar.AddButton(Button(-1, "", v)), v);
    // Worked through: positions 0 and -5 are refused with the count still 3; 99 lies past the end
    // and lands as button 4; 1 inserts at the front, making 5 buttons.
    struct Case {
        int position;
        int result;
        int count;
    } cases[] = {{0, 0, 3}, {-5, 0, 3}, {99, 4, 4}, {1, 1, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar.AddButton(Button(c.position, "", 10 + c.position)), c.result) << c.position;
        EXPECT_EQ(bar.GetButtonCount(), c.count) << c.position;
    }
    // the front insert moved the others one up
    EXPECT_EQ(bar.GetButtonValue(1), 11);
    EXPECT_EQ(bar.GetButtonValue(2), 1);
    // The button added at 99 carries 10 + 99 = 109 and sits at 5 after the front insert.
    EXPECT_EQ(bar.GetButtonValue(5), 109);

    // 0, -1 and 6 lie outside 1..5; each accessor answers its empty value and nothing changes.
    for (int bad : {0, -1, 6}) {
        EXPECT_EQ(bar.GetTipText(bad), "");
        EXPECT_TRUE(SameRect(bar.GetButtonRect(bad), RECT{0, 0, 0, 0}));
        EXPECT_EQ(bar.GetButtonValue(bad), 0);
        EXPECT_EQ(bar.SetButtonValue(bad, 1), 0);
        EXPECT_EQ(bar.SetButtonDisabled(bad), 0);
        EXPECT_EQ(bar.RemoveButton(bad), 0);
        EXPECT_EQ(bar.SetButton(bad, 1), 0);
    }
    // Removing button 1 (value 11) moves the former button 2, value 1, back to position 1.
    EXPECT_EQ(bar.RemoveButton(1), 1);
    EXPECT_EQ(bar.GetButtonValue(1), 1);
    EXPECT_EQ(bar.GetButtonCount(), 4);
}

TEST_F(ButtonBarTest, ButtonsAreLaidOutWithTheirSpacingAndCentredAcross)
{
    // First row: the 20 x 20 button starts at x 0 and is centred in the 40-pixel height at y (40 -
    // 20) / 2 = 10; the 30 x 30 one starts at 20 + 4 = 24 with y 5. A 25-pixel height gives 7.5,
    // cut to 7. The vertical case swaps the axes.
    struct Case {
        int vertical, barW, barH;
        std::vector<SIZE> sizes;
        std::vector<RECT> rects;
    } cases[] = {
        {0, 100, 40, {{20, 20}, {30, 30}}, {{0, 10, 20, 30}, {24, 5, 54, 35}}},
        {0, 100, 40, {{20, 25}}, {{0, 7, 20, 32}}},
        {1, 40, 100, {{20, 20}, {30, 30}}, {{10, 0, 30, 20}, {5, 24, 35, 54}}},
    };
    for (const Case& c : cases) {
        ButtonBar b;
        ASSERT_GE(b.Create(host.hwnd, Frames(), At(0, 0, c.barW, c.barH, 4, 0, c.vertical)), 1);
        for (const SIZE& s : c.sizes) {
            ButtonBarButton button = Button();  // sized here
            button.width = s.cx;
            button.height = s.cy;
            b.AddButton(button);
        }
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_TRUE(SameRect(b.GetButtonRect(static_cast<int>(i + 1)), c.rects[i]))
                << "vertical " << c.vertical << " button " << i + 1;
    }
    // a size not given is the normal frame's
    ButtonBarButton yellow;
    // Only the normal frame is set, so the button takes frame 4's 30 x 30 size and is centred at y
    // 5.
    yellow.normalFrame = 4;
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(0, 0, 100, 40)), 1);
    bar.AddButton(yellow);
    EXPECT_TRUE(SameRect(bar.GetButtonRect(1), RECT{0, 5, 30, 35}));
}

TEST_F(ButtonBarTest, HitsCountOnEveryEdgeAndNeverOnADisabledButton)
{
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(10, 5, 100, 40)), 1);
    bar.AddButton(Button());
    bar.AddButton(Button());
    // button 1 at {10, 15, 30, 35} and button 2 at {34, 15, 54, 35} in the window
    struct Case {
        int x, y, index;
    } cases[] = {{10, 15, 1}, {30, 35, 1}, {20, 25, 1}, {31, 25, 0}, {34, 15, 2}, {54, 35, 2},
                 {55, 25, 0}, {20, 14, 0}, {20, 36, 0}, {9, 25, 0}};
    // Right and bottom edges hit too: (30, 35) is the far corner of button 1. One pixel beyond any
    // edge, or x 31 in the 4-pixel gap, hits nothing (0).
    for (const Case& c : cases) EXPECT_EQ(bar.HitTest(c.x, c.y), c.index) << c.x << "," << c.y;
    bar.SetButtonDisabled(1);
    EXPECT_EQ(bar.HitTest(20, 25), 0);
    // A second argument of 0 enables the button again.
    bar.SetButtonDisabled(1, 0);
    EXPECT_EQ(bar.HitTest(20, 25), 1);
}

TEST_F(ButtonBarTest, AClickIsAPressAndAReleaseOnTheSameButton)
{
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(10, 5, 100, 40)), 1);
    bar.AddButton(Button());
    bar.AddButton(Button());
    bar.AddButton(Button());
    bar.SetButtonDisabled(3);
    bar.SetClickCallback(&RecordClick);
    // The host handle is narrowed to 32 bits to compare with what RecordClick receives.
    const auto window = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd));

    struct Case {
        POINT down, up;
        int clicked;  // 0: no click
    } cases[] = {
        {{20, 25}, {22, 27}, 1},  // on button 1
        {{44, 25}, {54, 35}, 2},  // on button 2, released on its corner
        {{20, 25}, {44, 25}, 0},  // pressed on 1, released over 2
        {{20, 25}, {32, 25}, 0},  // released over the gap
        {{32, 25}, {20, 25}, 0},  // pressed in the gap, released over 1
        {{68, 25}, {68, 25}, 0},  // the disabled button
    };
    for (const Case& c : cases) {
        g_clicks.clear();
        // Messages go straight to the bar's WindowProc, so no input queue or pumping is involved.
        bar.WindowProc(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(c.down.x, c.down.y));
        bar.WindowProc(host.hwnd, WM_LBUTTONUP, 0, Point(c.up.x, c.up.y));
        if (c.clicked == 0) {
            EXPECT_TRUE(g_clicks.empty()) << c.down.x << " -> " << c.up.x;
        } else {
            ASSERT_EQ(g_clicks.size(), 1u) << c.down.x << " -> " << c.up.x;
            EXPECT_EQ(g_clicks[0].window, window);
            EXPECT_EQ(g_clicks[0].id, bar.GetId());
            EXPECT_EQ(g_clicks[0].index, c.clicked);
        }
        // Each release, click or not, leaves no button pressed.
        EXPECT_EQ(bar.PressedIndex(), 0);
    }
}

TEST_F(ButtonBarTest, ToggleModeWorksAsARadioGroup)
{
    ButtonBar plain;
    ASSERT_GE(plain.Create(host.hwnd, Frames(), At(0, 0, 100, 40)), 1);
    plain.AddButton(Button());
    // Without toggle mode checked states are refused and nothing reads as checked.
    EXPECT_EQ(plain.SetChecked(1, 1), 0);
    EXPECT_EQ(plain.ClearChecked(), 0);
    EXPECT_EQ(plain.IsChecked(1), 0);

    // The sixth argument 1 turns toggle mode on.
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(0, 0, 100, 40, 4, 1)), 1);
    for (int i = 0; i < 3; ++i) bar.AddButton(Button());
    bar.Paint(0);
    // (30, 20) lies on button 2, x 24..44, since this bar stands at the window origin.
    bar.WindowProc(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(30, 20));
    bar.WindowProc(host.hwnd, WM_LBUTTONUP, 0, Point(30, 20));
    EXPECT_EQ(bar.IsChecked(1), 0);
    EXPECT_EQ(bar.IsChecked(2), 1);
    EXPECT_EQ(bar.IsChecked(3), 0);
    // the checked button shows its pressed face, the others their normal face
    EXPECT_EQ(Face(host, bar, 30, 20), kBlue);
    EXPECT_EQ(Face(host, bar, 5, 20), kRed);

    // Checking button 3 unchecks button 2, so at most one button stays checked.
    EXPECT_EQ(bar.SetChecked(3, 1, 1), 1);
    EXPECT_EQ(bar.IsChecked(2), 0);
    EXPECT_EQ(bar.IsChecked(3), 1);
    // ClearChecked(9) answers 0, while the call with no argument answers 1 and unchecks button 3.
    EXPECT_EQ(bar.ClearChecked(9), 0);
    EXPECT_EQ(bar.ClearChecked(), 1);
    EXPECT_EQ(bar.IsChecked(3), 0);
    // Face reads the back buffer in bar coordinates; x 55 is inside button 3 (48..68).
    EXPECT_EQ(Face(host, bar, 55, 20), kRed);
}

TEST_F(ButtonBarTest, APressShowsThePressedFaceAtOnceAndHoverFadesInTheHoverFace)
{
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(10, 5, 100, 40)), 1);
    bar.AddButton(Button(-1, "菜单"));
    bar.AddButton(Button(-1, "关闭"));
    // Paint(0) fills the back buffer that Face reads; bar point (5, 20) is window point (15, 25),
    // on button 1.
    bar.Paint(0);
    EXPECT_EQ(Face(host, bar, 5, 20), kRed);
    EXPECT_EQ(Face(host, bar, 22, 2), 0u);  // no background of its own

    // hover over button 2: the tip follows, its face fades in keyed by the button
    bar.WindowProc(host.hwnd, WM_MOUSEMOVE, 0, Point(44, 25));
    EXPECT_EQ(bar.HotIndex(), 2);
    ASSERT_EQ(bar.Animations().size(), 1u);
    EXPECT_EQ(bar.Animations()[0].key, 2);
    const fixture::ToolState tool = fixture::ReadTool(bar.Tip(), static_cast<UINT_PTR>(bar.GetId()));
    EXPECT_EQ(tool.text, "关闭");
    // The tool rectangle is in window coordinates: button 2's bar rectangle {24, 10, 44, 30} moved
    // by the bar's (10, 5).
    EXPECT_TRUE(SameRect(tool.rect, RECT{34, 15, 54, 35}));
    // Pumps until the fade's timer is gone, so the hover face is fully drawn before it is read.
    ASSERT_TRUE(fixture::PumpUntil([&] { return bar.AnimationTimerId() == 0; }));
    EXPECT_EQ(Face(host, bar, 30, 20), kGreen);
    EXPECT_EQ(Face(host, bar, 5, 20), kRed);

    // a press shows the pressed face at once, with no fade running
    bar.WindowProc(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(44, 25));
    // The press leaves no fade timer running and the pressed face is already in the buffer.
    EXPECT_EQ(bar.AnimationTimerId(), 0u);
    EXPECT_EQ(Face(host, bar, 30, 20), kBlue);

    // a disabled button draws its disabled face
    bar.SetButtonDisabled(1);
    // No Paint call comes between, so disabling alone must update the back buffer.
    EXPECT_EQ(Face(host, bar, 5, 20), kYellow);
}

TEST_F(ButtonBarTest, TheSnapshotShowsTheWholeBar)
{
    ASSERT_GE(bar.Create(host.hwnd, Frames(), At(0, 0, 80, 30)), 1);
    bar.AddButton(Button());
    bar.AddButton(Button());
    bar.AddButton(Button());
    bar.SetButtonDisabled(3);
    const fixture::Picture picture = fixture::DecodePng(bar.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true));
    ASSERT_EQ(picture.width, 80);
    ASSERT_EQ(picture.height, 30);
    // Buttons stand at x 0, 24 and 48, so x 10, 34 and 58 are their centres; x 22 lies in the gap,
    // where alpha is 0.
    EXPECT_EQ(picture.At(10, 15), kRed);
    EXPECT_EQ(picture.At(34, 15), kRed);
    EXPECT_EQ(picture.At(58, 15), kYellow);
    EXPECT_EQ(picture.At(22, 15) >> 24, 0u);
}

// The bar's own methods by number: create, add a button and read it back through the thunks.
TEST(ButtonBar, ItsOwnMethodsAreReachedByNumber)
{
    Host host;
    ButtonBar bar;
    // Kind 19 has thunks, kind 20 none.
    EXPECT_NE(ButtonBar().GetControlMethodThunk(19, 0), nullptr);
    EXPECT_EQ(ButtonBar().GetControlMethodThunk(20, 0), nullptr);
    // Each call fetches the thunk for method n with that many arguments and passes the values as
    // 32-bit arguments.
    auto call = [&bar](int n, std::vector<std::int32_t> values) {
        void* thunk = bar.GetControlMethodThunk(n, static_cast<int>(values.size()));
        EXPECT_NE(thunk, nullptr);
        return CallWithArgumentArray(thunk, values.data(), static_cast<int>(values.size()));
    };
    // Turns a pointer into the 32-bit argument form the values vector holds.
    auto value = [](const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); };
    const ImageFrameList frames = Frames();
    const ButtonBarOptions options = At(10, 10, 100, 30);
    const std::int32_t id = call(1, {value(host.hwnd), value(&frames), value(&options)});
    EXPECT_GE(id, 1);
    EXPECT_EQ(id, bar.GetId());
    const ButtonBarButton button = Button(-1, "第一个", 42);
    EXPECT_EQ(call(2, {value(&button)}), 1);   // AddButton: its position
    EXPECT_EQ(call(17, {}), 1);                // GetButtonCount
    EXPECT_EQ(call(16, {1}), 42);              // GetButtonValue
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<std::intptr_t>(call(14, {1}))), "第一个");  // GetTipText
    const RECT& r = *reinterpret_cast<const RECT*>(static_cast<std::intptr_t>(call(18, {1})));  // GetButtonRect
    EXPECT_EQ(r.right - r.left, 20);
    EXPECT_EQ(call(5, {1}), 1);                // RemoveButton
    // The thunk acted on the same bar object that is read directly here.
    EXPECT_EQ(bar.GetButtonCount(), 0);
}
