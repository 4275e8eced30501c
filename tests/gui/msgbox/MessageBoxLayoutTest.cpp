// Building a box: its size and place, the two areas, the message label, the icon and its strip,
// and the background alpha and gradients seen on the composed window.
#include "MessageBoxTestSupport.h"

#include <cmath>

#include "gui/controls/SkinLabelLines.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/RectF32.h"
#include "gui/draw/ImageInspection.h"
#include "gui/window/WorkArea.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/msgbox/MessageIcons.h"
#include "tests/gui/window/WindowTestImages.h"

using namespace ks;
using namespace msgboxtest;

namespace {

// What a built box looked like.
struct Built {
    RECT window{}, body{}, bar{}, label{}, icon{};
    bool hasIcon = false;
    std::int32_t iconMode = -1;
    ks::Bytes iconImage;
    std::int32_t alpha = 0;
    ColorSet bodyColors, barColors;
};

Built Capture(SkinMessageBox& box)
{
    Built b;
    GetWindowRect(box.windowHandle, &b.window);
    b.body = box.body.GetLocalBounds();
    b.bar = box.buttonBar.GetLocalBounds();
    b.label = box.textLabel.GetLocalBounds();
    b.hasIcon = box.iconPicture.IsRegistered();
    if (b.hasIcon) {
        b.icon = box.iconPicture.GetLocalBounds();
        b.iconMode = box.iconPicture.DrawMode();
        b.iconImage = box.iconPicture.GetImage();
    }
    b.alpha = box.window.GetWindowBackAlpha();
    b.bodyColors = box.bodyColors;
    b.barColors = box.barColors;
    return b;
}

// Shows a box that captures itself when built and closes with its first button.
Built ShowAndCapture(MessageBoxOptions options)
{
    Built built;
    Callbacks::onBuilt = [&](HWND window) {
        SkinMessageBox* box = BoxShowing(window);
        if (!box) {
            ADD_FAILURE() << "no box shows the window";
            return;
        }
        built = Capture(*box);
        box->PressButton(1);
    };
    options.builtCallback = &Callbacks::Built;
    ShowSkinMessageBox(options);
    return built;
}

std::int32_t WidthOf(const RECT& r) { return r.right - r.left; }
std::int32_t HeightOf(const RECT& r) { return r.bottom - r.top; }
std::int32_t Trunc(double v) { return static_cast<std::int32_t>(std::trunc(v)); }
int Red(std::int32_t colour) { return colour & 0xFF; }
int Blue(std::int32_t colour) { return (colour >> 16) & 0xFF; }

} // namespace

TEST_F(MessageBoxTest, AnEmptyMessageGivesTheSmallestBoxCentredOnTheWorkArea)
{
    const Built b = ShowAndCapture({});
    const std::int32_t w = std::max(MeasureText("", "宋体", 12) + 20 + 300, MeasureText("", "宋体", 14) + 88);
    EXPECT_EQ(WidthOf(b.window), w);
    EXPECT_EQ(HeightOf(b.window), 150);
    EXPECT_EQ(b.window.left, Trunc((GetWorkAreaWidth() - w) / 2.0));
    EXPECT_EQ(b.window.top, Trunc((GetWorkAreaHeight() - 150) / 2.0));
    // the body above a 39-pixel bar, both inside a one-pixel margin
    EXPECT_EQ(b.body, (RECT{1, 1, w - 1, 111}));
    EXPECT_EQ(b.bar, (RECT{1, 110, w - 1, 149}));
    // no icon: the label fills the body below 30
    EXPECT_FALSE(b.hasIcon);
    EXPECT_EQ(b.label, (RECT{1, 30, 1 + w - 2 - 3, 110}));
    // the front end's alpha and the default gradients
    EXPECT_EQ(b.alpha, 230);
    EXPECT_EQ(b.bodyColors, kDefaultBodyColors);
    EXPECT_EQ(b.barColors, kDefaultBarColors);
}

TEST_F(MessageBoxTest, GivenSizesAreExactAndALongMessageIsLimitedToTheScreenAndWraps)
{
    const std::string longText(400, 'W');
    Built b = ShowAndCapture({.text = longText, .width = 500, .height = 200});
    EXPECT_EQ(WidthOf(b.window), 500);
    EXPECT_EQ(HeightOf(b.window), 200);
    EXPECT_EQ(b.bar, (RECT{1, 160, 499, 199}));

    b = ShowAndCapture({.text = longText});
    const std::int32_t w = GetSystemMetrics(SM_CXSCREEN) - 300;
    EXPECT_EQ(WidthOf(b.window), w);
    const SizePair wrapped = MeasureTextInBox(longText, "宋体", 14, 0, w - 88, 0);
    EXPECT_GT(wrapped.height, MeasureTextInBox("W", "宋体", 14, 0, w - 88, 0).height);  // more than one line
    EXPECT_EQ(HeightOf(b.window), std::max(wrapped.height + 90, 150));
}

TEST_F(MessageBoxTest, AMessageOfManyLinesIsSizedByItsLines)
{
    // measured a line at a time, the box is as wide and as high as the whole text measured at once
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"short lines", "one\r\ntwo two two two\r\nthree\r\n\r\nfive"},
        {"a line that wraps", "first\r\n" + std::string(300, 'W') + "\r\nlast"},
        {"line feeds alone", "a\nbb\nccc\ndddd"},
    };
    const std::int32_t screenLimit = GetSystemMetrics(SM_CXSCREEN) - 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = ShowAndCapture({.text = c.text});
        const std::int32_t w = std::min(std::max(MeasureText("", "宋体", 12) + 20 + 300, MeasureText(c.text, "宋体", 14) + 88),
                                        screenLimit);
        EXPECT_NEAR(WidthOf(b.window), w, 1);
        const SizePair whole = MeasureTextInBox(c.text, "宋体", 14, 0, WidthOf(b.window) - 88, 0);
        EXPECT_NEAR(HeightOf(b.window), std::max(whole.height + 90, 150), 2);
    }
}

TEST_F(MessageBoxTest, AShowMeasuresEachLineOnceAndDrawsTheMessageOnce)
{
    // the show's sizing measures every line; the label, painted at its creation and again by the
    // window's first frame, takes those measurements and copies its first paint
    std::string text;
    const int lines = 30;
    for (int i = 0; i < lines; ++i) text += "第 " + std::to_string(i) + " 行：message line\r\n";
    SkinMessageBox box;
    const std::uint64_t measuredBefore = MeasuredParagraphCount();
    const std::int32_t drawnBefore = box.textLabel.CaptionDrawCount();
    MessageBoxOptions o;
    o.text = text;
    o.modal = 0;
    box.ShowEx(o);
    ASSERT_TRUE(box.IsBusy());
    EXPECT_EQ(MeasuredParagraphCount() - measuredBefore, static_cast<std::uint64_t>(lines));
    EXPECT_EQ(box.textLabel.CaptionDrawCount() - drawnBefore, 1);
    DestroyWindow(box.GetWindowHandle());
    EXPECT_TRUE(PumpUntil([&] { return !box.IsBusy(); }));
}

TEST_F(MessageBoxTest, ABoxIsCentredOnItsOwner)
{
    const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 120, 700, 500, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    static std::int32_t seenWidth, seenHeight;
    seenWidth = seenHeight = 0;
    struct Before {
        static std::int32_t __stdcall Build(std::int32_t, std::int32_t w, std::int32_t h)
        {
            seenWidth = w;
            seenHeight = h;
            return 0;
        }
    };
    const Built b = ShowAndCapture({.owner = owner, .text = "居中", .beforeBuildCallback = &Before::Build,
                                    .width = 300, .height = 160});
    EXPECT_EQ(b.window.left, 100 + 200);
    EXPECT_EQ(b.window.top, 120 + 170);
    // told the size before the content is built
    EXPECT_EQ(seenWidth, 300);
    EXPECT_EQ(seenHeight, 160);
    DestroyWindow(owner);
}

TEST_F(MessageBoxTest, TheIconStyleChoosesTheCarriedIconBesideTheMessage)
{
    struct Case {
        std::int32_t style;
        int icon;  // number of the carried icon shown
    };
    for (const Case c : {Case{kIconInformation, 2}, Case{kIconError | kStyleYesNo, 3}, Case{kIconQuestion, 1}}) {
        ks::Bytes strip;
        const Built b = ShowAndCapture({.text = "图标", .style = c.style, .iconImage = &strip});
        const std::int32_t h = HeightOf(b.window);
        ASSERT_TRUE(b.hasIcon) << c.style;
        // at the body's left, centred vertically (a 48 x 57 box, 10 lower), in its own size
        EXPECT_EQ(b.icon, (RECT{1, Trunc(h / 2.0 - 28.5 + 10), 33, Trunc(h / 2.0 - 28.5 + 10) + 32})) << c.style;
        EXPECT_EQ(b.iconMode, 0);
        EXPECT_EQ(b.label.left, 1 + 1 + 32);
        EXPECT_EQ(b.label.right, 1 + WidthOf(b.window) - 2 - 3);

        const windowtest::Decoded shown = windowtest::Decode(b.iconImage);
        const windowtest::Decoded carried = windowtest::Decode(MessageIconBytes(c.icon));
        ASSERT_EQ(shown.width, 32u);
        ASSERT_EQ(shown.height, 32u);
        EXPECT_EQ(shown.pixels, carried.pixels) << c.style;

        // the caller's variable holds the strip used: the four carried icons
        ImageFrameList frames;
        EXPECT_EQ(frames.LoadStrip(strip), 4);
        EXPECT_EQ(HasColorKeyMarks(strip), 1);
    }
}

TEST_F(MessageBoxTest, ASinglePictureServesEveryIconStyleAndTheIconRectSizesIt)
{
    const ks::Bytes green = windowtest::SolidImage(20, 24, 0xFF00A000);
    ks::Bytes image = green;
    Built b = ShowAndCapture({.style = kIconWarning, .iconImage = &image});
    ASSERT_TRUE(b.hasIcon);
    EXPECT_EQ(WidthOf(b.icon), 20);
    EXPECT_EQ(HeightOf(b.icon), 24);
    EXPECT_EQ(windowtest::Decode(b.iconImage).pixels, windowtest::Decode(green).pixels);
    ImageFrameList frames;
    EXPECT_EQ(frames.LoadStrip(image), 4);  // four copies, written back

    // only width and height given: the default place, stretched to that size
    b = ShowAndCapture({.style = kIconInformation, .iconRect = RectF32{0, 0, 64, 64}});
    ASSERT_TRUE(b.hasIcon);
    EXPECT_EQ(b.icon.left, 1);
    EXPECT_EQ(WidthOf(b.icon), 64);
    EXPECT_EQ(HeightOf(b.icon), 64);
    EXPECT_EQ(b.iconMode, 3);

    // message at the top: the icon takes the default height
    b = ShowAndCapture({.style = kIconInformation, .textVerticalAlign = 0});
    const std::int32_t h = HeightOf(b.window);
    EXPECT_EQ(b.icon.top, Trunc((Trunc(h - 65.0) - 57) / 2.0 + 25));
}

TEST_F(MessageBoxTest, TheBackgroundAlphaAndTheGradientsShowOnTheComposedWindow)
{
    SkinMessageBox* box = GetMessageBoxPool().At(FindIdleMessageBox());
    ASSERT_NE(box, nullptr);

    // the show method's own alpha is 250; the pool's front end gives 230 (checked above)
    HWND shown = nullptr;
    Callbacks::onBuilt = [&](HWND window) {
        shown = window;
        EXPECT_EQ(BoxShowing(window)->window.GetWindowBackAlpha(), 250);
        BoxShowing(window)->PressButton(1);
    };
    box->ShowEx({.builtCallback = &Callbacks::Built});

    // on screen: a red-to-blue body and the default bar, read back from the composed image
    ColorSet redToBlue{0x0000FF, 255, 0xFF0000, 255};
    std::int32_t bodyTop = -1, bodyBottom = -1, barTop = -1, barBottom = -1;
    Callbacks::onBuilt = [&](HWND window) { shown = window; };
    Script::Run({[&] {
        SkinMessageBox* b = BoxShowing(shown);
        if (!b || GetPropInt(shown, kPropFirstFrameShown) != 1) return false;
        EXPECT_EQ(b->window.GetWindowBackAlpha(), 255);  // given: opaque
        const std::int32_t w = b->window.Width(), h = b->window.Height();
        bodyTop = b->window.GetSkinPixel(w / 2, 3);
        bodyBottom = b->window.GetSkinPixel(w / 2, h - 43);
        barTop = b->window.GetSkinPixel(20, h - 39);
        barBottom = b->window.GetSkinPixel(20, h - 3);
        b->PressButton(1);
        return true;
    }});
    EXPECT_EQ(ShowSkinMessageBox({.alpha = 255, .builtCallback = &Callbacks::Built, .bodyColors = &redToBlue}), kResultOk);
    EXPECT_EQ(redToBlue, (ColorSet{0x0000FF, 255, 0xFF0000, 255}));  // a given record is used as it is
    EXPECT_GT(Red(bodyTop), 200);
    EXPECT_LT(Blue(bodyTop), 60);
    EXPECT_GT(Blue(bodyBottom), 200);
    EXPECT_LT(Red(bodyBottom), 60);
    // the bar runs from white to a light blue tint
    EXPECT_GT(Red(barTop), 230);
    EXPECT_LT(Red(barBottom), Red(barTop));
}
