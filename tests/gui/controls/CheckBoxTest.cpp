// The check box: clicks toggle only the clicked control, a press that leaves does not, the tick
// animations and their 50 ms steps, the switch's geometry, texts and track colours, the toggle
// button images, and the tinted tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlMessages.h"
#include "../control/ControlsFixture.h"
#include "gui/controls/CheckBox.h"
#include "gui/controls/CheckGlyph.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/SkinLibrary.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace controlmessages;
using fixture::PumpUntil;
using fixture::Host;

namespace {

// A check box that records the animation frames it paints and when.
class RecordingCheckBox : public CheckBox {
public:
    struct Shown {
        std::int32_t frame;
        DWORD time;
    };
    std::vector<Shown> frames;
    void Paint(std::int32_t code, std::int32_t animating, std::int32_t frame) override
    {
        if (animating == 1) frames.push_back({frame, GetTickCount()});
        CheckBox::Paint(code, animating, frame);
    }
    std::vector<std::int32_t> FrameNumbers() const
    {
        std::vector<std::int32_t> out;
        for (const Shown& s : frames) out.push_back(s.frame);
        return out;
    }
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CheckBoxPlacement At(int x, int y)
{
    CheckBoxPlacement p;
    p.x = x;
    p.y = y;
    p.caption = "选项";
    return p;
}

class CheckBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSkinLibrary(); }
    // The control's look as it paints now.
    static std::vector<std::uint8_t> Snapshot(CheckBox& box)
    {
        return box.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
    }
    Host host;
};

} // namespace

TEST_F(CheckBoxTest, AClickTogglesOnlyTheClickedControlOfEveryLook)
{
    CheckBox glyph, other, image, colored, sw;
    CheckBoxGlyphOptions still;
    still.animated = 0;
    ASSERT_GT(glyph.CreateGlyph(host.hwnd, At(0, 0), still), 0);
    ASSERT_GT(other.CreateGlyph(host.hwnd, At(0, 30), still), 0);
    CheckBoxImageOptions pictures;
    pictures.normal = testimages::SolidPng(80, 25, 0xFF808080);
    ASSERT_GT(image.Create(host.hwnd, At(0, 60), pictures), 0);
    ASSERT_GT(colored.CreateColored(host.hwnd, At(0, 90)), 0);
    ASSERT_GT(sw.CreateSwitch(host.hwnd, At(0, 120)), 0);

    for (CheckBox* clicked : {&glyph, &image, &colored, &sw}) {
        Click(*clicked);
        EXPECT_EQ(clicked->Checked(), 1);
        EXPECT_EQ(clicked->IsPressed(), 0);
        for (CheckBox* box : {&glyph, &other, &image, &colored, &sw})
            if (box != clicked) {
                EXPECT_EQ(box->Checked(), 0);
            }
        Click(*clicked);
        EXPECT_EQ(clicked->Checked(), 0);
    }
}

TEST_F(CheckBoxTest, APressThatEndsAnyOtherWayThanARelease_DoesNotToggle)
{
    CheckBox glyph;
    ASSERT_GT(glyph.CreateGlyph(host.hwnd, At(0, 0)), 0);
    // a release without a press on the control
    Send(glyph, WM_LBUTTONUP);
    EXPECT_EQ(glyph.Checked(), 0);
    const UINT ends[] = {WM_MOUSELEAVE, WM_KILLFOCUS, WM_CAPTURECHANGED};
    for (UINT end : ends) {
        Send(glyph, WM_LBUTTONDOWN);
        EXPECT_EQ(glyph.IsPressed(), 1);
        Send(glyph, end);
        Send(glyph, WM_LBUTTONUP);
        EXPECT_EQ(glyph.Checked(), 0) << end;
        EXPECT_TRUE(glyph.RunningTimers().empty()) << end;
    }
}

TEST_F(CheckBoxTest, CheckingAndUncheckingPlayTheirTickFramesOnOneTimer)
{
    RecordingCheckBox box;
    ASSERT_GT(box.CreateGlyph(host.hwnd, At(0, 0)), 0);
    ASSERT_EQ(box.Animated(), 1);
    Click(box);
    EXPECT_EQ(box.Checked(), 1);
    ASSERT_NE(box.CheckTimerId(), 0u);
    const UINT_PTR check = box.CheckTimerId();
    Tick(box, 4242);  // a tick of some other timer changes nothing
    EXPECT_EQ(box.AnimationFrame(), 4);
    for (int i = 0; i < 3; ++i) Tick(box, check);
    EXPECT_EQ(box.FrameNumbers(), (std::vector<std::int32_t>{4, 3, 1, 3}));
    EXPECT_EQ(box.CheckTimerId(), 0u);
    EXPECT_TRUE(box.RunningTimers().empty());

    box.frames.clear();
    Click(box);
    const UINT_PTR uncheck = box.UncheckTimerId();
    ASSERT_NE(uncheck, 0u);
    for (int i = 0; i < 3; ++i) Tick(box, uncheck);
    EXPECT_EQ(box.FrameNumbers(), (std::vector<std::int32_t>{1, 3, 4, 0}));
    EXPECT_TRUE(box.RunningTimers().empty());

    // a second click during the checking animation ends it and unchecks from frame 1
    box.frames.clear();
    Click(box);
    const UINT_PTR checking = box.CheckTimerId();
    Tick(box, checking);
    Click(box);
    EXPECT_EQ(box.CheckTimerId(), 0u);
    EXPECT_EQ(box.RunningTimers(), std::vector<UINT_PTR>{box.UncheckTimerId()});
    EXPECT_EQ(box.AnimationFrame(), 1);
    Tick(box, checking);  // the ended timer's late tick is ignored
    EXPECT_EQ(box.AnimationFrame(), 1);
    EXPECT_EQ(box.FrameNumbers(), (std::vector<std::int32_t>{4, 3, 1}));
}

TEST_F(CheckBoxTest, TheAnimationFramesComeFiftyMillisecondsApart)
{
    RecordingCheckBox box;
    ASSERT_GT(box.CreateGlyph(host.hwnd, At(0, 0)), 0);
    Click(box);
    ASSERT_TRUE(PumpUntil([&] { return box.CheckTimerId() == 0; }));
    ASSERT_EQ(box.FrameNumbers(), (std::vector<std::int32_t>{4, 3, 1, 3}));
    // The first frame is painted before the timer starts, and a timer tick can come late but
    // never early: frame i shows no sooner than i steps of 50 ms after the first (a late tick
    // shortens only the gap after it, so gaps between neighbours prove nothing on a busy machine).
    for (std::size_t i = 1; i < box.frames.size(); ++i)
        EXPECT_GE(box.frames[i].time - box.frames[0].time, 50u * i - 5u) << i;  // clock granularity aside
}

TEST_F(CheckBoxTest, SettingTheStateShowsItWithOrWithoutTheAnimation)
{
    RecordingCheckBox box;
    ASSERT_GT(box.CreateGlyph(host.hwnd, At(0, 0)), 0);
    EXPECT_EQ(box.Checked(1, true), 1);
    EXPECT_EQ(box.Checked(), 1);
    EXPECT_TRUE(box.RunningTimers().empty());
    EXPECT_TRUE(box.frames.empty());
    EXPECT_EQ(box.Checked(0), 0);
    EXPECT_NE(box.UncheckTimerId(), 0u);
    EXPECT_EQ(box.FrameNumbers(), std::vector<std::int32_t>{1});
    // shown at once, the running animation ends
    box.Checked(1, true);
    EXPECT_TRUE(box.RunningTimers().empty());

    // the checked look differs from the unchecked one (the tick)
    const std::vector<std::uint8_t> on = Snapshot(box);
    box.Checked(0, true);
    const std::vector<std::uint8_t> off = Snapshot(box);
    const testimages::Decoded a(on), b(off);
    ASSERT_TRUE(a.Ok() && b.Ok());
    int differ = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 20; ++x) differ += a.At(x, y) != b.At(x, y);
    EXPECT_GT(differ, 10);
}

TEST_F(CheckBoxTest, SwitchKnobAndTrackFollowTheStateWithTheirTexts)
{
    CheckBox sw;
    ASSERT_GT(sw.CreateSwitch(host.hwnd, At(5, 5)), 0);
    EXPECT_EQ(sw.ControlWidth(), 65);
    EXPECT_EQ(sw.ControlHeight(), 26);
    EXPECT_EQ(sw.ControlText(), "");
    EXPECT_EQ(sw.OnText(), "开启");
    EXPECT_EQ(sw.OffText(), "关闭");
    EXPECT_EQ(sw.OwnFont().colour, 0xFFFFFFu);
    EXPECT_TRUE(SameRect(sw.TrackRect(), RECT{5, 4, 60, 22}));
    EXPECT_TRUE(SameRect(sw.KnobRect(), RECT{39, 0, 65, 26}));
    Click(sw);
    EXPECT_TRUE(SameRect(sw.KnobRect(), RECT{0, 0, 26, 26}));  // on: the knob at the left end
    sw.Checked(0);
    EXPECT_TRUE(SameRect(sw.KnobRect(), RECT{39, 0, 65, 26}));
    EXPECT_TRUE(sw.RunningTimers().empty());  // the switch is not animated

    CheckBox wide;
    CheckBoxPlacement p = At(5, 40);
    p.width = 100;
    p.height = 30;
    SwitchLook look;
    look.onText = "是";
    look.offText = "否";
    ASSERT_GT(wide.CreateSwitch(host.hwnd, p, look), 0);
    EXPECT_EQ(wide.OnText(), "是");
    EXPECT_TRUE(SameRect(wide.TrackRect(), RECT{5, 4, 95, 26}));
    EXPECT_TRUE(SameRect(wide.KnobRect(), RECT{70, 0, 100, 30}));
}

TEST_F(CheckBoxTest, SwitchTrackIsTheOnOffOrDisabledColour)
{
    CheckBox sw;
    SwitchLook quiet;  // no texts over the track
    quiet.onText = "";
    quiet.offText = "";
    ASSERT_GT(sw.CreateSwitch(host.hwnd, At(5, 5), quiet), 0);
    auto trackAt = [&sw](int x) {
        const testimages::Decoded look(Snapshot(sw));
        return look.Ok() ? look.At(x, 13) : 0u;
    };
    const auto r = [](Gdiplus::ARGB c) { return static_cast<int>((c >> 16) & 0xFF); };
    const auto g = [](Gdiplus::ARGB c) { return static_cast<int>((c >> 8) & 0xFF); };
    const auto b = [](Gdiplus::ARGB c) { return static_cast<int>(c & 0xFF); };
    const Gdiplus::ARGB off = trackAt(20);  // left of the knob
    EXPECT_GT(r(off), g(off) + 40);
    EXPECT_GT(r(off), b(off) + 40);
    sw.Checked(1);
    const Gdiplus::ARGB on = trackAt(45);  // right of the knob
    EXPECT_GT(g(on), r(on) + 40);
    EXPECT_GT(g(on), b(on) + 40);
    for (int checked : {1, 0}) {
        sw.Checked(checked);
        sw.ControlDisabled(1);
        const Gdiplus::ARGB grey = trackAt(checked ? 45 : 20);
        EXPECT_NEAR(r(grey), g(grey), 8) << checked;
        EXPECT_NEAR(g(grey), b(grey), 8) << checked;
        sw.ControlDisabled(0);
    }
    // hover, leave and press looks of a switch repaint the back buffer only
    sw.Paint(kCheckPaintHover);
    EXPECT_NE(host.Control(sw.GetId())->backBufferDc.Get(), nullptr);
}

TEST_F(CheckBoxTest, ToggleButtonImagesDependOnTheSkin)
{
    const std::vector<std::uint8_t> normal = testimages::SolidPng(80, 25, 0xFF808080);
    const std::vector<std::uint8_t> hover = testimages::SolidPng(80, 25, 0xFF00FF00);
    CheckBox plain;
    CheckBoxImageOptions o;
    o.normal = normal;
    o.hover = hover;
    ASSERT_GT(plain.Create(host.hwnd, At(0, 0), o), 0);
    EXPECT_EQ(plain.StateImage(0), normal);
    EXPECT_EQ(plain.StateImage(1), hover);
    EXPECT_EQ(plain.StateImage(2), normal);  // missing pictures take the normal one
    EXPECT_EQ(plain.StateImage(3), normal);
    EXPECT_EQ(plain.CaptionOverImages(), 0);
    // checked, the toggle button shows its hover picture
    plain.Checked(1);
    const testimages::Decoded checked(Snapshot(plain));
    ASSERT_TRUE(checked.Ok());
    EXPECT_EQ(checked.At(40, 2) & 0xFFFFFF, 0x00FF00u);

    StateSkin skin;
    skin.SetColors(0xFFFF0000, 0xFF00FF00, 0xFF0000FF);
    ASSERT_NE(skin.GetMode(), 0);
    CheckBox skinned;
    CheckBoxImageOptions s;
    s.normal = normal;
    s.skin = &skin;
    ASSERT_GT(skinned.Create(host.hwnd, At(0, 30), s), 0);
    EXPECT_TRUE(skinned.StateImage(0).empty());
    EXPECT_EQ(skinned.CaptionOverImages(), 1);

    fixture::PlainWindow window;
    CheckBox none;
    EXPECT_EQ(none.Create(window.hwnd, At(0, 0), o), 0);
    EXPECT_EQ(none.CreateSwitch(window.hwnd, At(0, 0)), 0);
    EXPECT_FALSE(none.IsSwitch());
    EXPECT_EQ(plain.Create(host.hwnd, At(0, 0)), plain.GetId());
}

TEST_F(CheckBoxTest, HoverFadesButtonsAndStillGlyphsButDrawsAnimatedGlyphsAtOnce)
{
    CheckBox animated, still, button;
    ASSERT_GT(animated.CreateGlyph(host.hwnd, At(0, 0)), 0);
    CheckBoxGlyphOptions o;
    o.animated = 0;
    ASSERT_GT(still.CreateGlyph(host.hwnd, At(0, 30), o), 0);
    ASSERT_GT(button.CreateColored(host.hwnd, At(0, 60)), 0);
    Send(animated, WM_MOUSEHOVER);
    EXPECT_TRUE(animated.Animations().empty());
    for (CheckBox* faded : {&still, &button}) {
        Send(*faded, WM_MOUSEHOVER);
        EXPECT_FALSE(faded->Animations().empty());
        faded->StopAnimations();
    }
}

TEST(CheckGlyphTest, TintKeepsWhiteScalesColoursAndKeepsTransparency)
{
    const struct {
        Gdiplus::ARGB in;
        std::uint32_t colour;
        Gdiplus::ARGB out;
    } cases[] = {
        {0xFFFFFFFF, 0x0000FF, 0xFFFFFFFF},  // pure white stays
        {0xFF000000, 0xDDCA22, 0xFF000000},  // black turns opaque black
        {0x00000000, 0xDDCA22, 0x00000000},  // transparent stays transparent
        {0xFFFF0000, 0x0000FF, 0xAAFF0000},  // red channel times red 255, alpha 255 - 85
        {0xFF00FF00, 0x0000FF, 0xAA000000},  // green times green 0
        {0x80000000, 0x0000FF, 0x80000000},  // half-transparent black keeps its alpha
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> tinted = TintImageBytes(c.colour, testimages::SolidPng(2, 2, c.in));
        const testimages::Decoded image(tinted);
        ASSERT_TRUE(image.Ok());
        const Gdiplus::ARGB got = image.At(1, 1);
        if ((c.out >> 24) == 0)
            EXPECT_EQ(got >> 24, 0u) << std::hex << c.in;
        else
            EXPECT_EQ(got, c.out) << std::hex << c.in;
    }
    // the tick picture by default: its transparent surroundings stay transparent
    ASSERT_TRUE(InitSkinLibrary() == 0 || !SkinImage(2).empty());
    const testimages::Decoded tick(TintImageBytes());
    ASSERT_TRUE(tick.Ok());
    EXPECT_EQ(tick.Width(), 13);
    EXPECT_EQ(tick.Height(), 12);
    const testimages::Decoded source(SkinImage(2));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 13; ++x)
            if ((source.At(x, y) >> 24) == 0) {
                EXPECT_EQ(tick.At(x, y) >> 24, 0u) << x << "," << y;
            }
    EXPECT_TRUE(TintImageBytes(0xFF, {1, 2, 3}).empty());
}

TEST_F(CheckBoxTest, TheToggleButtonsTipFollowsItsBoundsAndVisibility)
{
    CheckBox button;
    CheckBoxImageOptions o;
    o.tooltipText = "静音";
    ASSERT_GT(button.Create(host.hwnd, At(10, 20), o), 0);
    const UINT_PTR id = static_cast<UINT_PTR>(button.GetId());
    fixture::ToolState tool = fixture::ReadTool(button.Tip(), id);
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.text, "静音");
    RECT bounds{10, 20, 90, 45};
    EXPECT_TRUE(EqualRect(&tool.rect, &bounds));

    Send(button, WM_SHOWWINDOW, 0);
    tool = fixture::ReadTool(button.Tip(), id);
    EXPECT_TRUE(IsRectEmpty(&tool.rect));
    Send(button, WM_SHOWWINDOW, 1);
    tool = fixture::ReadTool(button.Tip(), id);
    EXPECT_TRUE(EqualRect(&tool.rect, &bounds));

    button.MoveResizeControl(30, 40);
    Send(button, WM_MOVE);
    bounds = RECT{30, 40, 110, 65};
    tool = fixture::ReadTool(button.Tip(), id);
    EXPECT_TRUE(EqualRect(&tool.rect, &bounds));

    // the destruction's reset takes the tip window away; a box without a tip makes none
    Send(button, WM_DESTROY);
    EXPECT_EQ(button.Tip().GetWindow(), nullptr);
    EXPECT_EQ(button.TooltipText(), "");
    CheckBox quiet;
    ASSERT_GT(quiet.Create(host.hwnd, At(0, 60)), 0);
    EXPECT_EQ(quiet.Tip().GetWindow(), nullptr);
    Send(quiet, WM_SHOWWINDOW, 1);  // nothing to move
}

TEST(CheckGlyphTest, GlyphLooksByStateAndCustomPictures)
{
    InitSkinLibrary();
    FontSpec font;
    auto draw = [&font](const CheckGlyphState& state, const GlyphImages* images) {
        auto canvas = std::make_unique<testimages::Canvas>(80, 25);
        canvas->Draw([&](Graphics& g) { DrawCheckGlyph(g, 0, 0, 80, 25, "", state, images, font); });
        return canvas;
    };
    CheckGlyphState normal, hover, checked;
    hover.hover = true;
    checked.checked = true;
    const auto plain = draw(normal, nullptr);
    const auto hot = draw(hover, nullptr);
    const auto ticked = draw(checked, nullptr);
    // the vector box at (2, 6, 12 x 12); the hover ring reaches outside it, the tick inside it
    EXPECT_GT(plain->At(8, 12) >> 24, 200u);
    EXPECT_EQ(plain->At(0, 12) >> 24, 0u);
    EXPECT_GT(hot->At(0, 12) >> 24, 0u);
    int tick = 0;
    for (int y = 7; y < 17; ++y)
        for (int x = 5; x < 13; ++x) tick += ticked->At(x, y) != plain->At(x, y);
    EXPECT_GT(tick, 5);

    // custom pictures: the state's picture, the pressed one over it
    GlyphImages images;
    images[kGlyphCheckedNormal] = testimages::SolidPng(10, 10, 0xFF00FF00);
    images[kGlyphUncheckedNormal] = testimages::SolidPng(10, 10, 0xFFFF0000);
    images[kGlyphUncheckedPressed] = testimages::SolidPng(4, 4, 0xFF0000FF);
    CheckBox box;  // the box fills in the missing pictures
    box.SetGlyphImages(images);
    const GlyphImages filled = box.GetGlyphImages();
    EXPECT_EQ(filled[kGlyphCheckedDisabled], images[kGlyphCheckedNormal]);
    EXPECT_EQ(filled[kGlyphUncheckedHover], images[kGlyphUncheckedNormal]);
    EXPECT_EQ(box.Animated(), 0);
    EXPECT_EQ(draw(checked, &filled)->At(5, 12), 0xFF00FF00u);
    EXPECT_EQ(draw(normal, &filled)->At(5, 12), 0xFFFF0000u);
    CheckGlyphState pressed;
    pressed.pressed = true;
    const auto down = draw(pressed, &filled);
    EXPECT_EQ(down->At(1, 12), 0xFF0000FFu);  // 4 x 4 at (0, 10)
    EXPECT_EQ(down->At(8, 12), 0xFFFF0000u);
}

TEST_F(CheckBoxTest, TheSettersStoreWhatIsGivenAndTheNextPaintShowsIt)
{
    const auto red = testimages::SolidPng(80, 25, 0xFFFF0000), blue = testimages::SolidPng(80, 25, 0xFF0000FF);
    const auto green = testimages::SolidPng(80, 25, 0xFF00FF00);
    CheckBox toggle;
    CheckBoxImageOptions o;
    o.normal = red;
    ASSERT_GT(toggle.Create(host.hwnd, At(0, 0), o), 0);
    toggle.Paint(0);
    auto shown = [&] { return fixture::Pixel(host.Control(toggle.GetId())->backBufferDc.Get(), 40, 2); };
    ASSERT_EQ(shown(), 0xFFFF0000u);

    // pictures: only those given change (no defaults here), nothing repaints until asked
    EXPECT_EQ(toggle.SetStateImages(blue, std::nullopt, green), 0);
    EXPECT_EQ(toggle.StateImage(0), blue);
    EXPECT_EQ(toggle.StateImage(1), red);  // the hover picture the create defaulted
    EXPECT_EQ(toggle.StateImage(2), green);
    EXPECT_EQ(shown(), 0xFFFF0000u);
    toggle.Paint(0);
    EXPECT_EQ(shown(), 0xFF0000FFu);
    EXPECT_EQ(toggle.SetStateImages(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1), 1);
    EXPECT_EQ(toggle.CaptionOverImages(), 1);
    EXPECT_EQ(toggle.StateImage(0), blue);

    // the icon of a coloured toggle: the layout is answered, the icon drawn at the next paint
    CheckBox coloured;
    CheckBoxColoredOptions c;
    c.faceColor = 0xFFFFFF;
    CheckBoxPlacement p = At(0, 40);
    p.width = 80;
    p.height = 25;
    ASSERT_GT(coloured.CreateColored(host.hwnd, p, c), 0);
    EXPECT_EQ(coloured.SetIcon(testimages::SolidPng(12, 12, 0xFF0000FF), 0), 0);
    EXPECT_EQ(coloured.SetIcon(std::nullopt, std::nullopt), 0);  // nothing given: the layout stays
    coloured.Paint(0);
    HDC face = host.Control(coloured.GetId())->backBufferDc.Get();
    int blueInk = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            if (fixture::Pixel(face, x, y) == 0xFF0000FFu) ++blueInk;
    EXPECT_GE(blueInk, 100);  // the 12 x 12 icon, drawn whole or nearly

    // the switch: colours and texts given replace the defaults, the others stay
    CheckBox sw;
    SwitchLook quiet;
    quiet.onText = "";
    quiet.offText = "";
    ASSERT_GT(sw.CreateSwitch(host.hwnd, At(0, 80), quiet), 0);
    SwitchLook look;
    look.onColor = 0xFF0000;  // blue
    look.onText = "开";
    sw.SetSwitchLook(look);
    EXPECT_EQ(sw.OnText(), "开");
    EXPECT_EQ(sw.OffText(), "");
    sw.Checked(1);
    const testimages::Decoded on(Snapshot(sw));
    ASSERT_TRUE(on.Ok());
    const Gdiplus::ARGB track = on.At(58, 13);
    EXPECT_GT(static_cast<int>(track & 0xFF), static_cast<int>((track >> 16) & 0xFF) + 100);
}

TEST_F(CheckBoxTest, PaintingTheSwitchShowsALookSetWithoutARepaint)
{
    CheckBox sw;
    SwitchLook quiet;
    quiet.onText = "";
    quiet.offText = "";
    ASSERT_GT(sw.CreateSwitch(host.hwnd, At(5, 5), quiet), 0);
    auto trackAt20 = [&] {
        HDC dc = host.Control(sw.GetId())->backBufferDc.Get();
        return dc ? fixture::Pixel(dc, 20, 13) : 0u;   // left of the knob: the off colour
    };
    const auto redOverBlue = [](std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF) - static_cast<int>(c & 0xFF); };
    sw.PaintSwitch(9);
    EXPECT_GT(redOverBlue(trackAt20()), 60);
    SwitchLook blue;
    blue.offColor = 0xFF0000;   // stored, not shown yet
    sw.SetSwitchLook(blue);
    EXPECT_GT(redOverBlue(trackAt20()), 60);
    sw.PaintSwitch(9);
    EXPECT_LT(redOverBlue(trackAt20()), -60);
}
