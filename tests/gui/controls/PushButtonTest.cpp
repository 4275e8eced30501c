// The push button: its three create methods, the faces of press, hover and release with their
// fades, the space bar and the tip.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../control/ControlsFixture.h"
#include "gui/control/SkinControl.h"
#include "gui/controls/PushButton.h"

using namespace ks;
using Host = fixture::ControlHost;

namespace {

// Four opaque colours, one for each state's picture, so that a single pixel of the back buffer
// tells which face was drawn last.
constexpr Gdiplus::ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;

// Builds picture options from four solid 30 x 20 pictures; a picture button takes its size from
// these, so it comes out 30 x 20 when no size is given.
ImageButtonOptions Pictures(int x = 10, int y = 10)
{
    ImageButtonOptions o;
    o.x = x;
    o.y = y;
    o.normal = fixture::SolidPng(30, 20, kRed);
    o.hot = fixture::SolidPng(30, 20, kGreen);
    o.pressed = fixture::SolidPng(30, 20, kBlue);
    o.disabled = fixture::SolidPng(30, 20, kGrey);
    return o;
}

// Reads one back-buffer pixel; the default point (15, 10) lies inside the 30 x 20 picture, away
// from its edges, so fades and faces are sampled on the face itself.
std::uint32_t Face(Host& host, PushButton& button, int x = 15, int y = 10)
{
    return fixture::Pixel(host.BackBuffer(button.GetId()), x, y);
}

// Extracts one 8-bit channel of an ARGB value: shift 0 gives blue and shift 8 gives green, so for
// 0xFF00FF00 a shift of 8 yields 255.
int Channel(std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

struct Clicked {
    std::int32_t window, id;
};
// Holds the clicks seen across all tests, so every test that checks clicks clears it first.
std::vector<Clicked> g_clicked;
// Records only the window and id that the button hands to its handler and ignores the other three
// arguments.
std::int32_t __stdcall OnClick(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t, std::int32_t)
{
    g_clicked.push_back({window, id});
    return 0;
}

// Looks up the tool that the button's tip has registered under the button's id.
fixture::ToolState ReadTool(const PushButton& button)
{
    return fixture::ReadTool(button.Tip(), static_cast<UINT_PTR>(button.GetId()));
}

} // namespace

TEST(PushButton, EachCreateAnswersZeroTheNewIdOrTheExistingOne)
{
    Host host;
    fixture::PlainWindow plain;
    struct Case {
        int kind;
        int (*create)(PushButton&, HWND);
    } cases[] = {
        {16, [](PushButton& b, HWND w) { return b.CreateStyled(w); }},
        {18, [](PushButton& b, HWND w) { return b.CreateColored(w); }},
        {17, [](PushButton& b, HWND w) { return b.CreateFromImage(w, Pictures()); }},
    };
    for (const Case& c : cases) {
        PushButton onPlain;
        // A plain window is not a control host, so every create method refuses it and answers 0.
        EXPECT_EQ(c.create(onPlain, plain.hwnd), 0) << c.kind;
        PushButton button;
        const int id = c.create(button, host.hwnd);
        ASSERT_GE(id, 1) << c.kind;
        EXPECT_EQ(GetControlKind(host.hwnd, id), c.kind);
        // any create on a created button returns its id and makes nothing
        EXPECT_EQ(button.CreateStyled(host.hwnd), id);
        EXPECT_EQ(button.CreateColored(host.hwnd), id);
        EXPECT_EQ(button.CreateFromImage(host.hwnd, Pictures()), id);
        // The id after the new one has no kind (-1), which shows that the repeated creates added
        // no second control.
        EXPECT_EQ(GetControlKind(host.hwnd, id + 1), -1);
    }
}

TEST(PushButton, SizesAndStylesTakeTheirDefaults)
{
    Host host;
    PushButton styled, picture, empty;
    ASSERT_GE(styled.CreateStyled(host.hwnd), 1);
    // A styled button made without a size is 60 x 25; a picture button with no pictures has
    // nothing to measure and stays 0 x 0.
    EXPECT_EQ(styled.Width(), 60);
    EXPECT_EQ(styled.Height(), 25);
    ASSERT_GE(picture.CreateFromImage(host.hwnd, Pictures()), 1);
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.Height(), 20);
    ImageButtonOptions none;
    ASSERT_GE(empty.CreateFromImage(host.hwnd, none), 1);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);

    // As the table expects, a nonzero corner argument always wins; with 0, no style or an empty
    // style falls back to the default corner, while this style with its own fill and corner 0 ends
    // with 3.
    ButtonStyle real = MakeDefaultButtonStyle();
    real.normal.fillColor = 0x123456;
    real.cornerSize = 0;
    ButtonStyle blank;
    struct Case {
        std::optional<ButtonStyle> style;
        int cornerArgument;
        int corner;
    } cases[] = {
        {std::nullopt, 0, MakeDefaultButtonStyle().cornerSize},
        {std::nullopt, 7, 7},
        {blank, 0, MakeDefaultButtonStyle().cornerSize},
        {blank, 6, 6},
        {real, 0, 3},
        {real, 9, 9},
    };
    for (const Case& c : cases) {
        PushButton b;
        ASSERT_GE(b.CreateStyled(host.hwnd, {}, c.style, c.cornerArgument), 1);
        EXPECT_EQ(b.Style().cornerSize, c.corner) << c.cornerArgument;
    }
}

TEST(PushButton, APressShowsThePressedFaceAtOnceAndTheReleaseFadesToTheHoverFace)
{
    Host host;
    PushButton button;
    ASSERT_GE(button.CreateFromImage(host.hwnd, Pictures()), 1);
    button.Paint(0);
    EXPECT_EQ(Face(host, button), kRed);

    // The press draws the pressed face synchronously and starts no timer, unlike the release.
    button.WindowProc(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(Face(host, button), kBlue);
    EXPECT_EQ(button.AnimationTimerId(), 0u);

    // The click sent on release marks the button hovered and draws the first fade step before any
    // timer tick.
    button.WindowProc(host.hwnd, kCtlClicked, 0, 0);
    EXPECT_TRUE(button.Hovered());
    // the first step ran at once: 25 / 255 of green over blue
    const std::uint32_t first = Face(host, button);
    EXPECT_NEAR(Channel(first, 8), 25, 3);
    // Worked numbers: 25/255 of green over blue gives green about 25 and blue about 255 - 25 =
    // 230, with a tolerance of 3 for rounding.
    EXPECT_NEAR(Channel(first, 0), 230, 3);
    ASSERT_EQ(button.Animations().size(), 1u);
    EXPECT_EQ(button.Animations()[0].alpha, 50);
    ASSERT_NE(button.AnimationTimerId(), 0u);
    // Pumping messages lets the timer run the fade to its end, at which point the timer id is
    // cleared and the face is pure green.
    ASSERT_TRUE(fixture::PumpUntil([&] { return button.AnimationTimerId() == 0; }));
    EXPECT_EQ(Face(host, button), kGreen);

    // leaving fades back to the normal face
    button.WindowProc(host.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.Hovered());
    ASSERT_TRUE(fixture::PumpUntil([&] { return button.AnimationTimerId() == 0; }));
    EXPECT_EQ(Face(host, button), kRed);
}

TEST(PushButton, ADisabledButtonDoesNotFade)
{
    Host host;
    PushButton button;
    ASSERT_GE(button.CreateFromImage(host.hwnd, Pictures()), 1);
    button.Disabled(1);
    button.Paint(0);
    EXPECT_EQ(Face(host, button), kGrey);
    // A disabled button renders no fade face at all, which is why hover, leave and click below
    // start no animation.
    EXPECT_EQ(button.RenderFace(true), nullptr);
    for (UINT message : {static_cast<UINT>(WM_MOUSEHOVER), static_cast<UINT>(WM_MOUSELEAVE),
                         static_cast<UINT>(kCtlClicked)}) {
        button.WindowProc(host.hwnd, message, 0, 0);
        EXPECT_TRUE(button.Animations().empty()) << message;
        EXPECT_EQ(button.AnimationTimerId(), 0u) << message;
    }
    EXPECT_EQ(Face(host, button), kGrey);
}

TEST(PushButton, TheFadeFaceOfAColouredButtonIsItsOwnHoverFace)
{
    Host host;
    struct Case {
        std::int32_t colour;
        bool icon;
    } cases[] = {{0x0000FF, false}, {0x00C000, true}, {0xFFFFFF, false}};
    for (const Case& c : cases) {
        PushButton button;
        ColoredButtonOptions o;
        o.x = 5;
        o.y = 5;
        o.width = 40;
        o.height = 24;
        o.faceColor = c.colour;
        if (c.icon) o.icon = fixture::SolidPng(8, 8, kBlue);
        ASSERT_GE(button.CreateColored(host.hwnd, o), 1);
        button.Paint(1);  // the hover face, drawn by the paint
        // The returned device context belongs to the caller and is deleted after the comparison.
        HDC faded = button.RenderFace(true);
        ASSERT_NE(faded, nullptr);
        HDC painted = host.BackBuffer(button.GetId());
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                if (fixture::Pixel(faded, x, y) != fixture::Pixel(painted, x, y)) ++differing;
        EXPECT_EQ(differing, 0) << std::hex << c.colour;
        DeleteDC(faded);
    }
}

TEST(PushButton, ReleasingTheSpaceBarCallsTheClickHandler)
{
    Host host;
    PushButton button;
    const int id = button.CreateStyled(host.hwnd);
    ASSERT_GE(id, 1);
    g_clicked.clear();
    // Without a handler, releasing the space bar does nothing and fails nothing.
    button.WindowProc(host.hwnd, WM_KEYUP, VK_SPACE, 0);  // no handler yet: nothing
    EXPECT_TRUE(g_clicked.empty());
    button.SetOnClick(&OnClick);
    struct Case {
        UINT message;
        WPARAM key;
        bool calls;
    } cases[] = {{WM_KEYDOWN, VK_SPACE, false}, {WM_KEYUP, VK_RETURN, false}, {WM_KEYUP, VK_SPACE, true}};
    for (const Case& c : cases) {
        g_clicked.clear();
        button.WindowProc(host.hwnd, c.message, c.key, 0);
        ASSERT_EQ(g_clicked.size(), c.calls ? 1u : 0u) << c.message << " " << c.key;
        if (c.calls) {
            // The handler gets the host window handle cut to 32 bits, the same conversion used on
            // this side.
            EXPECT_EQ(g_clicked[0].window, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)));
            EXPECT_EQ(g_clicked[0].id, id);
        }
    }
}

TEST(PushButton, TheTipFollowsTheButtonAndAnEmptyTextRemovesIt)
{
    Host host;
    PushButton button;
    PushButtonOptions o;
    o.x = 10;
    o.y = 20;
    o.tooltipText = "安装";
    ASSERT_GE(button.CreateStyled(host.hwnd, o), 1);
    fixture::ToolState tool = ReadTool(button);
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.text, "安装");
    // Right after creation the tool has an empty rectangle; it only gets its area once the mouse
    // hovers.
    EXPECT_TRUE(IsRectEmpty(&tool.rect));

    button.WindowProc(host.hwnd, WM_MOUSEHOVER, 0, 0);
    tool = ReadTool(button);
    // The button's bounds: its position 10, 20 plus the default size 60 x 25.
    const RECT bounds{10, 20, 70, 45};
    EXPECT_TRUE(EqualRect(&tool.rect, &bounds));
    // A hide (wParam 0) empties the tool's rectangle, and a show (wParam 1) puts the bounds back.
    button.WindowProc(host.hwnd, WM_SHOWWINDOW, 0, 0);
    tool = ReadTool(button);
    EXPECT_TRUE(IsRectEmpty(&tool.rect));
    button.WindowProc(host.hwnd, WM_SHOWWINDOW, 1, 0);
    tool = ReadTool(button);
    EXPECT_TRUE(EqualRect(&tool.rect, &bounds));

    // An empty text removes the tool entirely, and a later hover does not bring it back.
    button.SetTooltipText("");
    EXPECT_EQ(button.GetTooltipText(), "");
    EXPECT_EQ(button.Tip().GetToolCount(), 0);
    EXPECT_FALSE(ReadTool(button).found);
    button.WindowProc(host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(button.Tip().GetToolCount(), 0);

    // Setting a text again registers a new tool under the same id.
    button.SetTooltipText("重新安装");
    tool = ReadTool(button);
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.text, "重新安装");

    // a button made without a tip gets one when a text is set
    PushButton later;
    ASSERT_GE(later.CreateColored(host.hwnd), 1);
    EXPECT_EQ(later.Tip().GetWindow(), nullptr);
    later.SetTooltipText("提示");
    EXPECT_EQ(ReadTool(later).text, "提示");
    // the reset destroys the tip window
    later.Reset();
    EXPECT_EQ(later.Tip().GetWindow(), nullptr);
}

namespace {

// Pixels of a button's back buffer that differ from another's, over the width x height both share.
int Differing(Host& host, const PushButton& a, const PushButton& b, int width, int height)
{
    // Both back buffers are read over the same width x height, from the top-left corner.
    HDC da = host.BackBuffer(a.GetId()), db = host.BackBuffer(b.GetId());
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (fixture::Pixel(da, x, y) != fixture::Pixel(db, x, y)) ++n;
    return n;
}

} // namespace

// A button keeps the looks it drew and repaints an unchanged face from them; every change of what
// the face shows must paint the new face, exactly as a button that never painted before draws it.
TEST(PushButton, AKeptLookIsRepaintedAnewAfterEveryChangeOfTheFace)
{
    Host host;
    struct Case {
        const char* name;
        std::int32_t code;  // the paint after the change
        void (*change)(PushButton&);
        bool coloured = false;
    };
    ButtonStyle red = MakeDefaultButtonStyle();
    red.normal.fillColor = 0x0000FF;
    red.normal.overlayColor = 0x0000FF;
    // The case lambdas cannot capture, so the style lives in static storage that they can name
    // directly.
    static ButtonStyle s_red;
    s_red = red;
    const Case cases[] = {
        {"caption", 0, [](PushButton& b) { b.ControlText(std::string("Xy"), 0); }},
        {"disabled", 0, [](PushButton& b) { b.Disabled(1); }},
        {"hover face", 1, [](PushButton&) {}},
        {"pressed face", 3, [](PushButton&) {}},
        {"size", 0, [](PushButton& b) { b.ControlWidth(80, 0); }},
        {"style", 0, [](PushButton& b) { b.Style(s_red); }},
        {"font colour", 0, [](PushButton& b) { b.SetControlFont({.colour = 0x0000FFu}); }},
        {"font size", 0, [](PushButton& b) { b.SetControlFont({.size = 16}); }},
        {"icon", 0, [](PushButton& b) { b.SetIcon(fixture::SolidPng(10, 10, kGreen), std::nullopt, std::nullopt, 1, 0); },
         true},
        {"face colour", 0, [](PushButton& b) { b.SetFaceColors(0x00C000); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coloured cases build a coloured button with an icon, so that icon and face-colour
        // changes have something to replace.
        auto create = [&](PushButton& b) {
            if (c.coloured) {
                ColoredButtonOptions o;
                o.x = 5;
                o.y = 5;
                o.width = 60;
                o.height = 25;
                o.caption = "Ab";
                o.faceColor = 0x0000FF;
                o.icon = fixture::SolidPng(10, 10, kBlue);
                o.normalFaceOption = 1;
                return b.CreateColored(host.hwnd, o);
            }
            PushButtonOptions o;
            o.x = 5;
            o.y = 5;
            o.caption = "Ab";
            return b.CreateStyled(host.hwnd, o);
        };
        // The button paints before and after the change, before never changes, and reference is
        // first painted only after the change, as a button that kept no look.
        PushButton button, before, reference;
        ASSERT_GE(create(button), 1);
        ASSERT_GE(create(before), 1);
        ASSERT_GE(create(reference), 1);
        // the button has drawn and kept its normal face; the second paint comes from the kept look
        button.Paint(0);
        button.Paint(0);
        before.Paint(0);
        // The second paint comes from the kept look and must match a first paint pixel for pixel.
        EXPECT_EQ(Differing(host, button, before, 60, 25), 0);

        c.change(button);
        c.change(reference);
        button.Paint(c.code);
        reference.Paint(c.code);
        // Sizes are read after the change because the size case widens the button to 80.
        const int width = button.Width(), height = button.Height();
        EXPECT_EQ(Differing(host, button, reference, width, height), 0);
        EXPECT_GT(Differing(host, button, before, 60, 25), 0);  // the change shows
        // and back: the first look again, from what was kept
        if (c.code != 0) {
            button.Paint(0);
            EXPECT_EQ(Differing(host, button, before, 60, 25), 0);
        }
        // Each case destroys its three controls before the next case creates fresh ones.
        button.DestroyControl();
        before.DestroyControl();
        reference.DestroyControl();
    }
}

TEST(PushButton, PicturesAndFaceSettersChangeOnlyWhatTheyAreGiven)
{
    Host host;
    PushButton button;
    ASSERT_GE(button.CreateFromImage(host.hwnd, Pictures()), 1);
    EXPECT_EQ(button.FaceMode(), kFaceImages);
    button.Paint(0);
    ASSERT_EQ(Face(host, button), kRed);

    // the normal picture alone: the others stay; the repaint shows it at once
    const ByteSet yellow = fixture::SolidPng(30, 20, 0xFFFFFF00);
    // Passing only the normal picture replaces just that one and, by default, repaints at once;
    // the call answers 1.
    EXPECT_EQ(button.SetStateImages(yellow), 1);
    EXPECT_EQ(Face(host, button), 0xFFFFFF00u);
    ByteSet normal, hot, pressed, disabled;
    button.GetStateImages(normal, hot, pressed, disabled);
    EXPECT_EQ(normal, yellow);
    EXPECT_EQ(hot, fixture::SolidPng(30, 20, kGreen));
    EXPECT_EQ(pressed, fixture::SolidPng(30, 20, kBlue));
    EXPECT_EQ(disabled, fixture::SolidPng(30, 20, kGrey));
    // without the repaint the look waits for the next paint
    EXPECT_EQ(button.SetStateImages(std::nullopt, std::nullopt, fixture::SolidPng(30, 20, kRed), std::nullopt, 0), 1);
    EXPECT_EQ(Face(host, button), 0xFFFFFF00u);
    button.WindowProc(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(Face(host, button), kRed);

    // pictures belong to the picture look only
    PushButton styled;
    ASSERT_GE(styled.CreateStyled(host.hwnd), 1);
    // A styled button refuses pictures with 0 and gives back none.
    EXPECT_EQ(styled.SetStateImages(yellow), 0);
    styled.GetStateImages(normal, hot, pressed, disabled);
    EXPECT_TRUE(normal.empty());

    // the face colour and the face mode
    PushButton coloured;
    ASSERT_GE(coloured.CreateColored(host.hwnd), 1);
    // A coloured button made without options has a white face.
    EXPECT_EQ(coloured.GetFaceColor(), 0xFFFFFF);
    coloured.SetFaceColors(0x00C000);
    EXPECT_EQ(coloured.GetFaceColor(), 0x00C000);
    coloured.SetFaceMode(kFaceStyle);
    EXPECT_EQ(coloured.FaceMode(), kFaceStyle);
}

// The identity members with a variable of a control type: the address given is the variable's
// own, and a button variable can be made to name another button.
TEST(PushButton, TheIdentityOfAButtonVariableIsThatVariable)
{
    PushButton first, second;
    PushButton* variable = &first;
    // The expected address is that of the pointer variable, not of the button, cut to 32 bits.
    const auto address = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&variable));
    EXPECT_EQ(Component::IdentityMethod(variable), address);
    EXPECT_EQ(Component::IdentityMethod2(variable), address);
    // Storing into the variable makes it name the second button, so dereferencing it now yields
    // the second button's object pointer.
    EXPECT_EQ(Component::StoreToOut(variable, &second), 1);
    EXPECT_EQ(Component::DerefMethod(variable), second.GetObjectPointer());
}
