// Composition and presentation of a 600 x 400 layered skinned window holding 20 controls:
// the full composition and present against a plain UpdateLayeredWindow of a ready image of the
// same size, and the repaint of one control (paint, partial composition, present) against the
// full composition; all measured in the same run.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/control/ControlPaint.h"
#include "gui/control/SkinControl.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

using namespace ks;

namespace {

constexpr int kRounds = 9;
constexpr int kRepeats = 20;

// A control with a filled, bordered look.
class BenchControl : public SkinControl {
public:
    Gdiplus::ARGB colour = 0xFF3070C0;
    void Paint(std::int32_t code, std::int32_t, std::int32_t) override
    {
        ControlPaint paint(*this, code);
        if (!paint.Ready()) return;
        Gdiplus::GpSolidFill* brush = nullptr;
        Gdiplus::DllExports::GdipCreateSolidFill(colour, &brush);
        paint.Canvas().FillRectangleI(reinterpret_cast<Gdiplus::GpBrush*>(brush), 1, 1, paint.Width() - 2,
                                      paint.Height() - 2);
        Gdiplus::DllExports::GdipDeleteBrush(reinterpret_cast<Gdiplus::GpBrush*>(brush));
    }
};

double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

template <class Work> double Time(Work&& work)
{
    const double a = Now();
    for (int i = 0; i < kRepeats; ++i) work(i);
    return (Now() - a) / kRepeats;
}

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
    const HWND hwnd = window.CreateSkinWindow(options);
    if (!hwnd) {
        std::printf("the window could not be made\n");
        return 1;
    }
    window.SkinWindowOnPaint(1, 0);
    SetPropInt(hwnd, kPropFirstFrameShown, 1);

    std::vector<BenchControl> controls(20);
    for (int i = 0; i < 20; ++i) {
        ControlPlacement p;
        p.x = 20 + (i % 5) * 112;
        p.y = 40 + (i / 5) * 85;
        p.width = 100;
        p.height = 70;
        controls[static_cast<std::size_t>(i)].CreateControlWindow(hwnd, p);
    }
    HDC ready = ComposeWindowImage(hwnd);  // the plain present's ready 600 x 400 image

    std::vector<double> plain, full, one, paintOnly, presentOnly, composeFull, composeOne;
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(Time([&](int) { UpdateLayeredFromDc(hwnd, ready); }));
        full.push_back(Time([&](int) { ComposeAndPresentLayered(hwnd); }));
        one.push_back(Time([&](int i) {
            BenchControl& c = controls[7];
            c.colour = (i & 1) ? 0xFF3070C0 : 0xFFC07030;
            c.RequestRepaint();
        }));
        composeFull.push_back(Time([&](int) { ComposeIntoCache(hwnd, ComposeOptions{}); }));
        composeOne.push_back(Time([&](int) {
            controls[7].PaintNow();
            ComposeIntoCache(hwnd, ComposeOptions{.controlId = controls[7].GetId()});
        }));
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
    std::printf("goal: full composition within 3 x the plain present: %s\n", f / p <= 3.0 ? "met" : "NOT met");
    std::printf("goal: one control's repaint under 1/4 of the full composition: %s\n", o / f < 0.25 ? "met" : "NOT met");
    DeleteMemoryDc(ready);
    controls.clear();
    DestroyWindow(hwnd);
    return 0;
}
