// One frame of a few thousand mixed primitives drawn through the Graphics wrapper (hook off, and
// with a hook that passes everything) against the same calls made straight on the GDI+ flat API.
#include "gui/draw/Graphics.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

// Frame keeps every primitive's origin at least 40 pixels inside this surface: x runs over 0 to
// 759 and y over 0 to 559.
constexpr int kWidth = 800, kHeight = 600;
// i % 6 picks one of six kinds, so each kind is drawn 666 or 667 times a frame.
constexpr int kPrimitives = 4000;
constexpr int kRounds = 7;

// A registry of one window whose record holds the hook in the mode the run asks for.
struct BenchRegistry : DrawHookRegistry {
    // hook and mode are returned for every window and control index; main switches them between
    // the hook-off and passing-hook frames of each round.
    const void* hook = nullptr;
    int mode = 0;
    DrawContext context;
    HWND registered = nullptr;  // the one registered window
    // Only the registered window maps to index 1; a null handle or any other window gives 0.
    int WindowIndex(HWND w) const override { return w && w == registered ? 1 : 0; }
    int WindowCount() const override { return 1; }
    int ControlCount(int) const override { return 0; }
    const void* Hook(int, int) const override { return hook; }
    int HookMode(int, int) const override { return mode; }
    const DrawContext* Context(int, int) const override { return &context; }
    int StateCode(int, int) const override { return 0; }
    int FillBrushMode(int) const override { return 0; }
};

// Reset before each passing-hook frame, so the printed count is the calls made in the last round's
// passing frame.
long g_offered = 0;
std::int32_t __stdcall PassHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // Counts the call and returns 0 for every primitive, whatever the arguments.
    ++g_offered;
    return 0;
}

struct Resources {
    Gdiplus::GpSolidFill* brush = nullptr;
    GpPen* pen = nullptr;
    Gdiplus::GpBitmap* image = nullptr;
};

// The frame's primitives: i selects the kind, the geometry moves over the surface.
template <class Draw> void Frame(Draw&& draw)
{
    for (int i = 0; i < kPrimitives; ++i) {
        // Worked example: i = 25 gives x = 925 % 760 = 165 and y = 1325 % 560 = 205.
        const int x = (i * 37) % (kWidth - 40), y = (i * 53) % (kHeight - 40);
        draw(i % 6, x, y);
    }
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f)
{
    return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

double DirectFrame(HDC dc, const Resources& r)
{
    Gdiplus::GpGraphics* g = nullptr;
    // The graphics object is made before the counter starts, so only the drawing and the flush are
    // timed.
    GdipCreateFromHDC(dc, &g);
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    Frame([&](int kind, int x, int y) {
        switch (kind) {
        case 0: GdipFillRectangleI(g, r.brush, x, y, 20, 12); break;
        case 1: GdipDrawLineI(g, r.pen, x, y, x + 30, y + 17); break;
        case 2: GdipFillEllipseI(g, r.brush, x, y, 14, 14); break;
        case 3: GdipDrawRectangleI(g, r.pen, x, y, 25, 16); break;
        case 4: {
            const Gdiplus::GpPointF pts[3] = {{float(x), float(y)}, {x + 20.0f, float(y)}, {x + 10.0f, y + 15.0f}};
            GdipFillPolygon(g, r.brush, pts, 3, Gdiplus::FillModeAlternate);
            break;
        }
        default: GdipDrawImageRectRectI(g, r.image, x, y, 16, 16, 0, 0, 16, 16, Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
        }
    });
    // The synchronous flush comes before the clock stops, so work still queued counts toward the
    // frame.
    GdipFlush(g, Gdiplus::FlushIntentionSync);
    QueryPerformanceCounter(&b);
    GdipDeleteGraphics(g);
    return Seconds(a, b, f);
}

double WrapperFrame(HDC dc, HWND window, const Resources& r)
{
    Graphics g;
    // The window handle is passed so the registry's WindowIndex can match it to the registered
    // window.
    g.CreateFromHdc(dc, nullptr, 0, window);
    // Allocated once outside the timed loop and overwritten for each polygon, so no allocation
    // falls inside the frame.
    std::vector<PointF> pts(3);
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    Frame([&](int kind, int x, int y) {
        switch (kind) {
        case 0: g.FillRectangleI(r.brush, x, y, 20, 12); break;
        case 1: g.DrawLineI(r.pen, x, y, x + 30, y + 17); break;
        case 2: g.FillEllipseI(r.brush, x, y, 14, 14); break;
        case 3: g.DrawRectangleI(r.pen, x, y, 25, 16); break;
        case 4:
            pts[0] = PointF(float(x), float(y));
            pts[1] = PointF(x + 20.0f, float(y));
            pts[2] = PointF(x + 10.0f, y + 15.0f);
            g.FillPolygon(r.brush, pts);
            break;
        default: g.DrawImageRectI(r.image, x, y);
        }
    });
    // The same synchronous flush as in DirectFrame, so both figures cover the same finished work.
    GdipFlush(g.GetHandle(), Gdiplus::FlushIntentionSync);
    QueryPerformanceCounter(&b);
    // Released after the clock stops, as DirectFrame deletes its graphics only after timing.
    g.Release();
    return Seconds(a, b, f);
}

} // namespace

int main()
{
    if (!EnsureGdiplusStarted()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    BenchRegistry registry;
    // The registry is installed first; its registered window is filled in once the window exists.
    SetDrawHookRegistry(&registry);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    registry.registered = window;

    BITMAPINFO bi{};
    // A negative height gives a top-down 32-bit DIB of the full surface size.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);

    Resources r;
    GdipCreateSolidFill(0xFF3366CC, &r.brush);
    GdipCreatePen1(0xFFCC3333, 2.0f, Gdiplus::UnitPixel, &r.pen);
    // The 16 x 16 image is filled pixel by pixel; x * 8 adds at most 120 to a lowest byte of 0, so
    // it never carries into the next byte.
    GdipCreateBitmapFromScan0(16, 16, 0, PixelFormat32bppARGB, nullptr, &r.image);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) GdipBitmapSetPixel(r.image, x, y, 0x80FF8800 + x * 8);

    // warm-up, then rounds in turn; the best round of each kind counts
    DirectFrame(dc, r);
    // One untimed frame of each kind first, so the first timed round does not pay for starting up.
    WrapperFrame(dc, window, r);
    // Start high so the first measured frame of each kind replaces the start value.
    double direct = 1e9, off = 1e9, pass = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        direct = std::min(direct, DirectFrame(dc, r));
        // Hook-off frame: no hook and mode 0.
        registry.hook = nullptr;
        registry.mode = 0;
        off = std::min(off, WrapperFrame(dc, window, r));
        // Passing-hook frame: PassHook in mode 1 with a context set for it.
        registry.hook = reinterpret_cast<const void*>(&PassHook);
        registry.mode = 1;
        registry.context = DrawContext{1, 2, 0, 0, "表项索引|列索引"};
        g_offered = 0;
        pass = std::min(pass, WrapperFrame(dc, window, r));
    }

    std::printf("one frame of %d mixed primitives (fill rect, line, fill ellipse, rect, fill polygon, image), "
                "best of %d rounds\n",
                kPrimitives, kRounds);
    std::printf("  direct GDI+ flat API     : %8.3f ms\n", direct * 1000);
    std::printf("  wrapper, hook off        : %8.3f ms  ratio %.3f\n", off * 1000, off / direct);
    std::printf("  wrapper, passing hook    : %8.3f ms  ratio %.3f  (%ld primitives offered per frame)\n",
                pass * 1000, pass / direct, g_offered);
    // Only the hook-off wrapper is held to the 1.10 goal; the passing-hook ratio is printed but
    // not judged.
    std::printf("goal: wrapper with the hook off under 1.10 x direct: %s\n", off / direct < 1.10 ? "met" : "NOT met");

    GdipDeleteBrush(r.brush);
    GdipDeletePen(r.pen);
    GdipDisposeImage(r.image);
    // The old object is selected back before the DIB is deleted, since a bitmap still selected
    // into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    DestroyWindow(window);
    // The registry is cleared last, after the window it names is destroyed, before the local
    // registry goes out of scope.
    SetDrawHookRegistry(nullptr);
    return 0;
}
