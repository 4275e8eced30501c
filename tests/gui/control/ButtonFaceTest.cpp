// The skinned button face: its style groups per state, state images, clip and content layout.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include "gui/control/ButtonFace.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/Graphics.h"
#include "tests/gui/control/ArgbCanvas.h"

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

using Canvas = fixture::ArgbCanvas;

// Lets GDI+ allocate the pixels (stride 0, no buffer) and sets each pixel to colour one at a time.
// The owner frees the bitmap only after EncodeImageToBytes has run, so the returned bytes are a
// standalone encoded copy.
std::vector<std::uint8_t> SolidPng(int w, int h, Gdiplus::ARGB colour)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    const GpBitmapOwner owned(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) GdipBitmapSetPixel(bitmap, x, y, colour);
    return EncodeImageToBytes(bitmap);
}

// A style whose groups each fill with one opaque colour and draw nothing else.
ButtonStyle Marked()
{
    ButtonStyle s;
    // Fill colours are written blue-green-red, so 0x0000FF is drawn as ARGB 0xFFFF0000; the
    // expected pixels in the state table depend on this order.
    s.normal.fillColor = 0x0000FF;  // red
    s.pressed.fillColor = 0x00FF00; // green
    s.hot.fillColor = 0xFF0000;     // blue
    // All three groups get the same alpha and widths, so only the fill colour tells apart which
    // group painted a pixel.
    for (ButtonStateStyle* g : {&s.normal, &s.pressed, &s.hot}) {
        g->fillAlpha = 255;
        g->borderWidth = 1;
        g->innerWidth = 1;
    }
    // Square corners, so the filled body is a full rectangle and pixels near the edge are not lost
    // to rounding.
    s.cornerSize = 0;
    return s;
}

int Alpha(Gdiplus::ARGB v) { return static_cast<int>(v >> 24); }

// The strongest channel of a pixel ('r', 'g' or 'b'), 0 for a transparent one.
char Hue(Gdiplus::ARGB v)
{
    // A transparent pixel gives 0 whatever its colour bits. Ties go to the later channel: r == g >
    // b gives 'g', and a grey gives 'b'.
    if (Alpha(v) == 0) return 0;
    const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return r > g && r > b ? 'r' : g > b ? 'g' : 'b';
}

} // namespace

// With only the geometry and kFaceStyle set, drawing fills in the default font, clip and style on
// the face itself, and the checks below read them back.
TEST(ButtonFace, DefaultStyleNormalFaceHasALightBodyADarkerRoundedBorderAndWritesItsDefaultsBack)
{
    Canvas canvas(100, 40);
    ButtonFace face;
    face.x = 0;
    face.y = 0;
    face.width = 80;
    face.height = 30;
    face.faceMode = kFaceStyle;
    DrawSkinButtonFace(canvas.graphics, face);
    const Gdiplus::ARGB body = canvas.At(40, 15);
    EXPECT_EQ(Alpha(body), 255);
    const int r = (body >> 16) & 0xFF, g = (body >> 8) & 0xFF, b = body & 0xFF;
    EXPECT_GT(r, 190);
    EXPECT_NEAR(r, g, 3);
    EXPECT_NEAR(r, b, 3);
    const Gdiplus::ARGB border = canvas.At(0, 15);
    EXPECT_LT(static_cast<int>((border >> 16) & 0xFF), r - 40);  // black at alpha 100 over nothing
    EXPECT_LT(Alpha(canvas.At(0, 0)), 255);                      // rounded corner
    EXPECT_EQ(canvas.At(90, 15), 0u);                            // outside the button
    EXPECT_EQ(face.face, "宋体");
    ASSERT_TRUE(face.clip.has_value());
    // The clip reaches one pixel past the button: right 81 = x 0 + width 80 + 1, bottom 31 = 0 +
    // 30 + 1.
    EXPECT_EQ(face.clip->right, 81);
    EXPECT_EQ(face.clip->bottom, 31);
    ASSERT_TRUE(face.buttonStyle.has_value());
    EXPECT_EQ(face.buttonStyle->cornerSize, 3);
    EXPECT_EQ(face.buttonStyle->hot.borderAlpha, 60);
}

TEST(ButtonFace, EachStateDrawsItsOwnGroups)
{
    struct Case {
        const char* name;
        bool hot, pressed, disabled, selected, selectedLooksPressed;
        Gdiplus::ARGB centre;   // the group filled last
        Gdiplus::ARGB edge;     // pixel (1, 15): the hot group leaves a 2-pixel margin
    };
    // Pressed beats hot; disabled drops both pressed and hot, and disabled with hot leaves even
    // the centre transparent. Selected alone puts the hot group over the normal one, so the centre
    // is blue and the edge red. With selectedLooksPressed, the pressed group is used instead.
    const Case cases[] = {
        {"normal", false, false, false, false, false, 0xFFFF0000, 0xFFFF0000},
        {"hot", true, false, false, false, false, 0xFF0000FF, 0},
        {"pressed", false, true, false, false, false, 0xFF00FF00, 0xFF00FF00},
        {"pressed and hot", true, true, false, false, false, 0xFF00FF00, 0xFF00FF00},
        {"disabled and pressed", false, true, true, false, false, 0xFFFF0000, 0xFFFF0000},
        {"disabled and hot", true, false, true, false, false, 0, 0},
        {"selected", false, false, false, true, false, 0xFF0000FF, 0xFFFF0000},
        {"selected looks pressed", false, false, false, true, true, 0xFF00FF00, 0xFF00FF00},
        {"disabled and selected", false, false, true, true, false, 0xFFFF0000, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(100, 40);
        ButtonFace face;
        face.width = 80;
        face.height = 30;
        face.faceMode = kFaceStyle;
        face.buttonStyle = Marked();
        face.hot = c.hot;
        face.pressed = c.pressed;
        face.disabled = c.disabled;
        face.selected = c.selected;
        face.selectedLooksPressed = c.selectedLooksPressed;
        // A white tint; the exact expected colours rely on it leaving the fills as they are.
        face.tintColor = 0xFFFFFF;
        DrawSkinButtonFace(canvas.graphics, face);
        EXPECT_EQ(canvas.At(40, 15), c.centre);
        // Only the strongest channel is compared, so an edge pixel that is partly blended still
        // matches its group.
        EXPECT_EQ(Hue(canvas.At(1, 15)), Hue(c.edge));
    }
}

// Each 64×64 image is scaled into a square of the button's height (30×30 in a 40×30 button),
// placed at the face origin. Disabled wins even when hot and pressed are also set.
TEST(ButtonFace, StateImagesAreKeptSquareWithinTheButtonAndPickedByState)
{
    struct Case {
        bool hot, pressed, disabled;
        Gdiplus::ARGB colour;
    };
    const Case cases[] = {{false, false, false, 0xFFFF0000}, {true, false, false, 0xFF0000FF},
                          {false, true, false, 0xFF00FF00}, {true, true, true, 0xFF808080}};
    for (const Case& c : cases) {
        Canvas canvas(100, 40);
        ButtonFace face;
        face.x = 5;
        face.y = 4;
        face.width = 40;
        face.height = 30;
        face.faceMode = kFaceImages;
        face.normalImage = SolidPng(64, 64, 0xFFFF0000);
        face.hotImage = SolidPng(64, 64, 0xFF0000FF);
        face.pressedImage = SolidPng(64, 64, 0xFF00FF00);
        face.disabledImage = SolidPng(64, 64, 0xFF808080);
        face.hot = c.hot;
        face.pressed = c.pressed;
        face.disabled = c.disabled;
        DrawSkinButtonFace(canvas.graphics, face);
        // Pixels are offset by face.x and face.y, so the square is placed relative to the face,
        // not the canvas.
        EXPECT_EQ(canvas.At(5 + 15, 4 + 15), c.colour);
        EXPECT_EQ(canvas.At(5 + 28, 4 + 28), c.colour);   // 30 x 30 ...
        EXPECT_EQ(Alpha(canvas.At(5 + 32, 4 + 10)), 0);   // ... not 40 wide
    }
}

TEST(ButtonFace, ContentLayoutPlacesTheCaptionBoxAndTheIcon)
{
    ButtonFace face;
    face.x = 10;
    face.y = 20;
    face.width = 80;
    face.height = 30;
    face.caption = "OK";
    // With no icon (0 × 0), the text box is inset 2 on each side: boxX 12 = 10 + 2 and boxWidth 76
    // = 80 − 4. boxY sits one pixel above face.y.
    ButtonContentLayout plain = LayoutButtonContent(face, 0, 0);
    EXPECT_EQ(plain.boxX, 12.0f);
    EXPECT_EQ(plain.boxWidth, 76.0f);
    EXPECT_EQ(plain.boxY, 19.0f);

    face.width = 100;
    const int tw = MeasureText(face.caption, "宋体", 12);
    ButtonContentLayout left = LayoutButtonContent(face, 16, 16);
    // Icon, a 3-pixel gap and the caption are centred as one group. For example, tw 14 gives a
    // group width of 33, so left = 10 + (100 − 33) / 2 = 43. The icon's top is 20 + (30 − 16) / 2
    // = 27, and the text box starts 2 pixels past the icon's right edge.
    EXPECT_EQ(left.iconRect.left, 10 + (100 - (tw + 16 + 3)) / 2);
    EXPECT_EQ(left.iconRect.top, 20 + 7);
    EXPECT_EQ(left.boxX, static_cast<float>(left.iconRect.left + 16 + 2));

    face.caption = std::string(60, 'W');
    // When the group is wider than the button, the icon is pinned at x + 3 = 13 instead of going
    // negative.
    EXPECT_EQ(LayoutButtonContent(face, 16, 16).iconRect.left, 13);

    face.caption.clear();  // icon alone: centred, never larger than the button less 4
    // A 64×64 icon shrinks to 26 (30 − 4) and is centred: left = 10 + (100 − 26) / 2 = 47.
    ButtonContentLayout alone = LayoutButtonContent(face, 64, 64);
    EXPECT_EQ(alone.iconRect.bottom - alone.iconRect.top, 27);
    EXPECT_EQ(alone.iconRect.left, 10 + (100 - 26) / 2);
}

TEST(ButtonFace, ALongCaptionIsTrimmedOnOneLineInsideTheClip)
{
    Canvas canvas(120, 60);
    ButtonFace face;
    face.x = 10;
    face.y = 10;
    face.width = 60;
    face.height = 24;
    face.faceMode = kFaceStyle;
    // Forty wide glyphs are far wider than the 60-pixel button, so trimming must happen.
    face.caption = std::string(40, 'W');
    face.textColor = 0x000000;
    DrawSkinButtonFace(canvas.graphics, face);
    for (int y = 0; y < 60; ++y) {
        // Column 75 lies beyond the clip's right edge, 10 + 60 + 1 = 71.
        EXPECT_EQ(canvas.At(75, y), 0u) << y;         // nothing right of the clip
        // Rows 9 to 35 cover the button and its clip; any ink above or below them would mean the
        // caption wrapped.
        if (y < 9 || y > 35) {
            EXPECT_EQ(canvas.At(40, y), 0u) << y;  // and no second line
        }
    }
}
