// Composition and presentation of a 600 x 400 layered skinned window holding 20 controls:
// the full composition and present against a plain UpdateLayeredWindow of a ready image of the
// same size, and the repaint of one control (paint, partial composition, present) against the
// full composition; all measured in the same run. The same for a push button (styled look with a
// caption) in place of the plain control, with a breakdown of where its paint goes.
#include <windows.h>
#include "bench/BenchClock.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/control/ButtonFace.h"
#include "gui/control/ControlPaint.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/control/SkinControl.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "gui/controls/PushButton.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

using namespace ks;

namespace {

// An odd number of rounds gives Median a single middle value: with 9 rounds it returns the fifth
// of the sorted figures.
constexpr int kRounds = 9;
// Each timed figure is the mean of this many calls, so a figure is seconds per call, not per
// batch.
constexpr int kRepeats = 20;

// A control with a filled, bordered look.
class BenchControl : public SkinControl {
public:
    // Opaque ARGB fill. The one-control repaint switches it between two colours so that each
    // repaint draws different pixels.
    Gdiplus::ARGB colour = 0xFF3070C0;
    // Draws nothing when ControlPaint is not ready. Otherwise it fills the control inset by one
    // pixel on every side, so a 100 x 70 control gets a 98 x 68 fill at (1, 1).
    void Paint(std::int32_t code, std::int32_t, std::int32_t) override
    {
        ControlPaint paint(*this, code);
        if (!paint.Ready()) return;
        Gdiplus::GpSolidFill* brush = nullptr;
        // The brush is made and deleted on every paint, so its creation is part of each measured
        // paint.
        Gdiplus::DllExports::GdipCreateSolidFill(colour, &brush);
        paint.Canvas().FillRectangleI(reinterpret_cast<Gdiplus::GpBrush*>(brush), 1, 1, paint.Width() - 2,
                                      paint.Height() - 2);
        Gdiplus::DllExports::GdipDeleteBrush(reinterpret_cast<Gdiplus::GpBrush*>(brush));
    }
};

using bench::Now;

// Passes the index 0 to kRepeats - 1 to the work, so the work can alternate by parity, and returns
// the mean seconds of one call.
template <class Work> double Time(Work&& work)
{
    const double a = Now();
    for (int i = 0; i < kRepeats; ++i) work(i);
    return (Now() - a) / kRepeats;
}

// Takes the figures by value and sorts the copy. For an even count it picks the upper of the two
// middle values.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    InitSkinLibrary();
    SkinWindow window;
    SkinWindowOptions options;
    options.width = 600;
    options.height = 400;
    options.x = 20;
    options.y = 20;
    options.backgroundColor = 0x3B2A29;
    options.frame = 1;
    options.roundedFrame = 1;
    options.titleVisible = 0;
    // A null handle means the window could not be made, and the run ends with exit code 1.
    const HWND hwnd = window.CreateSkinWindow(options);
    if (!hwnd) {
        std::printf("the window could not be made\n");
        return 1;
    }
    // The first frame is painted and marked shown before any timing, so no measured call pays for
    // it.
    window.SkinWindowOnPaint(1, 0);
    SetPropInt(hwnd, kPropFirstFrameShown, 1);

    std::vector<BenchControl> controls(20);
    // Lays out 4 rows of 5: x = 20 + column * 112, y = 40 + row * 85. Control 7 is column 2, row
    // 1, at (244, 125). The last column ends at 568 and the last row at 365, inside 600 x 400.
    for (int i = 0; i < 20; ++i) {
        ControlPlacement p;
        p.x = 20 + (i % 5) * 112;
        p.y = 40 + (i / 5) * 85;
        p.width = 100;
        p.height = 70;
        controls[static_cast<std::size_t>(i)].CreateControlWindow(hwnd, p);
    }
    // This image is made once and reused by every plain present. It is freed with DeleteMemoryDc
    // at the end.
    HDC ready = ComposeWindowImage(hwnd);  // the plain present's ready 600 x 400 image

    std::vector<double> plain, full, one, paintOnly, presentOnly, composeFull, composeOne;
    // Every variant is measured within each round, so drift over the run touches all of them alike
    // rather than one.
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(Time([&](int) { UpdateLayeredFromDc(hwnd, ready); }));
        full.push_back(Time([&](int) { ComposeAndPresentLayered(hwnd); }));
        one.push_back(Time([&](int i) {
            BenchControl& c = controls[7];
            // Odd repeats use blue and even repeats use orange, so consecutive repaints never draw
            // the same colour.
            c.colour = (i & 1) ? 0xFF3070C0 : 0xFFC07030;
            c.RequestRepaint();
        }));
        // Default options compose the whole window; setting controlId limits the composition to
        // that control.
        composeFull.push_back(Time([&](int) { ComposeIntoCache(hwnd, ComposeOptions{}); }));
        composeOne.push_back(Time([&](int) {
            controls[7].PaintNow();
            ComposeIntoCache(hwnd, ComposeOptions{.controlId = controls[7].GetId()});
        }));
        // These two split the one-control repaint into its paint and its partial composition with
        // present.
        paintOnly.push_back(Time([&](int) { controls[7].PaintNow(); }));
        presentOnly.push_back(Time([&](int) { controls[7].PresentToParent(); }));
    }
    const double p = Median(plain), f = Median(full), o = Median(one);
    std::printf("600 x 400 layered window with 20 controls, median of %d rounds of %d\n", kRounds, kRepeats);
    std::printf("  plain UpdateLayeredWindow of a ready image : %8.3f ms\n", p * 1000);
    std::printf("  full composition and present               : %8.3f ms  ratio to plain %.2f\n", f * 1000, f / p);
    std::printf("  one control's repaint (paint, part, present): %8.3f ms  ratio to full %.2f\n", o * 1000, o / f);
    std::printf("    of which the control's paint alone        : %8.3f ms\n", Median(paintOnly) * 1000);
    std::printf("    and its partial composition and present   : %8.3f ms\n", Median(presentOnly) * 1000);
    const double cf = Median(composeFull), co = Median(composeOne);
    std::printf("  without presenting: full composition %.3f ms, one control's paint and partial composition "
                "%.3f ms, ratio %.2f\n", cf * 1000, co * 1000, co / cf);

    // The same window with push buttons: the styled look with a caption, the library default.
    for (BenchControl& c : controls) c.DestroyControl();
    // The buttons reuse the controls' grid, so the partial compositions cover the same areas as
    // before.
    std::vector<PushButton> buttons(20);
    for (int i = 0; i < 20; ++i) {
        PushButtonOptions b;
        b.x = 20 + (i % 5) * 112;
        b.y = 40 + (i / 5) * 85;
        b.width = 100;
        b.height = 70;
        // Captions run from 1 to 20, so button 7 shows "按钮 8", the caption the face timing draws.
        b.caption = "按钮 " + std::to_string(i + 1);
        buttons[static_cast<std::size_t>(i)].CreateStyled(hwnd, b);
    }
    PushButton& button = buttons[7];
    // One full composition first, so the partial compositions measured below start from a filled
    // cache.
    ComposeIntoCache(hwnd, ComposeOptions{});
    std::vector<double> bFull, bOne, bStates, bChanged, bPaint, bCompose, bDc, bGraphics, bFace, bFont, bFinish,
        bResolve, bCopy;
    const RECT bounds{0, 0, 100, 70};
    for (int round = 0; round < kRounds; ++round) {
        bFull.push_back(Time([&](int) { ComposeIntoCache(hwnd, ComposeOptions{}); }));
        bOne.push_back(Time([&](int) {
            button.PaintNow();
            ComposeIntoCache(hwnd, ComposeOptions{.controlId = button.GetId()});
        }));
        // normal and hot faces in turn, as the mouse passes (the present left out)
        bStates.push_back(Time([&](int i) {
            SetPropInt(hwnd, kPropPresenting, 1);
            // Odd repeats paint state 1 and even repeats state 0, alternating as the comment above
            // describes.
            button.Paint(i & 1 ? 1 : 0);
            SetPropInt(hwnd, kPropPresenting, 0);
            ComposeIntoCache(hwnd, ComposeOptions{.controlId = button.GetId()});
        }));
        // a caption that changes on every paint: nothing to reuse
        bChanged.push_back(Time([&](int i) {
            // round * kRepeats + i is different on every call of the run, so no caption repeats:
            // round 2, repeat 5 gives 45.
            button.SetText("按钮 " + std::to_string(round * kRepeats + i));
            button.PaintNow();
            ComposeIntoCache(hwnd, ComposeOptions{.controlId = button.GetId()});
        }));
        bPaint.push_back(Time([&](int) { button.PaintNow(); }));
        bCompose.push_back(Time([&](int) { ComposeIntoCache(hwnd, ComposeOptions{.controlId = button.GetId()}); }));
        // the pieces of one paint, one by one
        bDc.push_back(Time([&](int) { DeleteMemoryDc(CreateMemoryDcForRect(bounds)); }));
        // This back buffer is shared by the graphics, face, finish and copy timings of this round,
        // and is deleted at the end of the round.
        HDC dc = CreateMemoryDcForRect(bounds);
        bGraphics.push_back(Time([&](int) {
            Graphics g;
            // Unlike the Graphics below, this one is created with the button's id and window, as a
            // control's paint creates it.
            g.CreateFromHdc(dc, nullptr, button.GetId(), hwnd);
            g.Release();
        }));
        Graphics g;
        g.CreateFromHdc(dc);
        bFace.push_back(Time([&](int) {
            ButtonFace face;
            face.width = 100;
            face.height = 70;
            face.caption = "按钮 8";
            face.faceMode = kFaceStyle;
            DrawSkinButtonFace(g, face);
        }));
        // Times only a font's creation; the font is deleted at once so nothing builds up across
        // repeats.
        bFont.push_back(Time([&](int) { Gdiplus::DllExports::GdipDeleteFont(CreateGdipFont("宋体", 12.0f, 0)); }));
        // The Graphics is released before FinishControlPaint and BitBlt work on the same DC.
        g.Release();
        bFinish.push_back(Time([&](int) {
            FinishControlPaint(hwnd, nullptr, 0, button.GetId(), nullptr, dc);
        }));
        bResolve.push_back(Time([&](int) { button.ResolveControlFont(); }));
        // A blank bitmap of the button's size, standing for a kept face; copying it times one
        // saved-face copy.
        HDC look = CreateMemoryDcForRect(bounds);
        bCopy.push_back(Time([&](int) { BitBlt(dc, 0, 0, 100, 70, look, 0, 0, SRCCOPY); }));
        DeleteMemoryDc(look);
        DeleteMemoryDc(dc);
    }
    const double bf = Median(bFull), bo = Median(bOne), bs = Median(bStates), bc = Median(bChanged);
    std::printf("push buttons, without presenting: full composition %.3f ms\n", bf * 1000);
    std::printf("  one button's paint and partial composition : %8.3f ms  ratio to full %.2f\n", bo * 1000, bo / bf);
    std::printf("  the same, normal and hot face in turn       : %8.3f ms  ratio to full %.2f\n", bs * 1000, bs / bf);
    std::printf("  the same, a new caption on every paint      : %8.3f ms  ratio to full %.2f\n", bc * 1000, bc / bf);
    std::printf("    the button's paint alone                  : %8.3f ms\n", Median(bPaint) * 1000);
    std::printf("    its partial composition                   : %8.3f ms\n", Median(bCompose) * 1000);
    std::printf("    pieces: back buffer %.3f, graphics %.3f, face drawn %.3f (of which a font %.3f), kept face "
                "copied %.3f, font resolved %.3f, finish %.3f ms\n",
                Median(bDc) * 1000, Median(bGraphics) * 1000, Median(bFace) * 1000, Median(bFont) * 1000,
                Median(bCopy) * 1000, Median(bResolve) * 1000, Median(bFinish) * 1000);

    // The one-control goals compare unpresented figures. For example, 0.4 ms against a 2.0 ms full
    // composition gives a ratio of 0.20, which is met.
    std::printf("goal: full composition within 3 x the plain present: %s\n", f / p <= 3.0 ? "met" : "NOT met");
    std::printf("goal: one control's repaint under 1/4 of the full composition: %s\n", co / cf < 0.25 ? "met" : "NOT met");
    std::printf("goal: one push button's repaint under 1/4 of the full composition: %s\n", bo / bf < 0.25 ? "met" : "NOT met");
    // The ready image and the buttons and controls are released before the parent window is
    // destroyed.
    DeleteMemoryDc(ready);
    buttons.clear();
    controls.clear();
    DestroyWindow(hwnd);
    return 0;
}
