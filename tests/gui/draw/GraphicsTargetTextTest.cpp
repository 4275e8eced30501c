// One Graphics object made again, on every road: its text goes to what it draws on now, drawn and
// measured as GDI+ draws and measures it there, and never to a DC it was made from before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/TextRaster.h"
#include "tests/gui/draw/CallerText.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using namespace ks::testing_draw;

namespace {

constexpr int kW = kCallerWidth, kH = kCallerHeight;

class GraphicsTargetText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
};

// A 32-bit ARGB image of the caller's size, filled with one opaque colour.
class TargetImage {
public:
    TargetImage()
    {
        GdipCreateBitmapFromScan0(kW, kH, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
        GpGraphics* g = nullptr;
        if (bitmap_ && GdipGetImageGraphicsContext(bitmap_, &g) == Gdiplus::Ok) {
            GdipGraphicsClear(g, 0xFFF4F0E8);
            GdipDeleteGraphics(g);
        }
    }
    ~TargetImage()
    {
        if (bitmap_) GdipDisposeImage(bitmap_);
    }
    TargetImage(const TargetImage&) = delete;
    TargetImage& operator=(const TargetImage&) = delete;

    Gdiplus::GpBitmap* Get() const { return bitmap_; }
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> bytes;
        const Gdiplus::Rect all(0, 0, kW, kH);
        Gdiplus::BitmapData data{};
        if (!bitmap_ || GdipBitmapLockBits(bitmap_, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
                            Gdiplus::Ok)
            return bytes;
        for (int y = 0; y < kH; ++y) {
            const auto* line = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
            bytes.insert(bytes.end(), line, line + kW * 4);
        }
        GdipBitmapUnlockBits(bitmap_, &data);
        return bytes;
    }

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};

// A top-level window of the caller's size whose class gives each window a DC of its own
// (CS_OWNDC), so that state set on that DC is there when a graphics is made from the window.
class TargetWindow {
public:
    TargetWindow()
    {
        static const ATOM atom = [] {
            WNDCLASSEXA wc{sizeof wc};
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KsOwnDcTextTarget";
            return RegisterClassExA(&wc);
        }();
        if (atom)
            window_ = CreateWindowExA(WS_EX_TOPMOST, "KsOwnDcTextTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (window_) UpdateWindow(window_);
    }
    ~TargetWindow()
    {
        if (window_) DestroyWindow(window_);
    }
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;

    HWND Get() const { return window_; }
    // The window's own DC, with whatever state was set on it.
    HDC OwnDc() const { return GetDC(window_); }
    // Paints the client area one colour through a DC of the cache, whatever the own DC holds.
    void Clear() const
    {
        HDC dc = GetDCEx(window_, nullptr, DCX_CACHE);
        HBRUSH brush = CreateSolidBrush(RGB(0xE8, 0xF0, 0xF4));
        const RECT all{0, 0, kW, kH};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        GdiFlush();
        ReleaseDC(window_, dc);
    }
    // The client area's pixels, read through a DC of the cache.
    std::vector<std::uint8_t> Bytes() const
    {
        CallerDib copy(-kH);
        HDC dc = GetDCEx(window_, nullptr, DCX_CACHE);
        BitBlt(copy.Dc(), 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
        ReleaseDC(window_, dc);
        return copy.Bytes();
    }

private:
    HWND window_ = nullptr;
};

// What a road makes the object on at last.
enum class Target { Image, Window, Dib };

// The surfaces of one road: the caller's DC the object was made from first, and the targets the
// object may be made on after it.
struct Surfaces {
    std::unique_ptr<CallerDib> earlier = std::make_unique<CallerDib>(kH);
    TargetImage image;
    TargetWindow window;
    CallerDib dib{kH};
};

// Makes the caller's DIB again until its DC and section have the handles the deleted earlier
// ones had; false when that did not come about.
bool MakeEarlierAgainAtItsHandles(Surfaces& s)
{
    const HDC dc = s.earlier->Dc();
    const HBITMAP section = s.earlier->Section();
    for (int i = 0; i < 0x20000; ++i) {
        s.earlier.reset();
        s.earlier = std::make_unique<CallerDib>(kH);
        if (s.earlier->Dc() == dc && s.earlier->Section() == section) return true;
    }
    return false;
}

struct Road {
    const char* what;
    Target target;
    void (*prepare)(HDC);               // on the target's DC (window and DIB), before any making
    void (*make)(Graphics&, Surfaces&); // from the graphics made on the earlier DC to the last making
    unsigned served;                    // text calls of the 6 (3 measures, 3 draws) the cache serves
};

GpGraphics* ImageGraphics(const Surfaces& s)
{
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(s.image.Get(), &g);
    return g;
}

void Plain(HDC) {}
void TwoUnitsAcross(HDC dc)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 2, 1, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
}
void CharacterExtra(HDC dc) { SetTextCharacterExtra(dc, 5); }

const Road kRoads[] = {
    {"made again from an image", Target::Image, Plain,
     [](Graphics& g, Surfaces& s) { ASSERT_EQ(g.CreateFromImage(s.image.Get()), 1); }, 3},
    {"released, then made from an image", Target::Image, Plain,
     [](Graphics& g, Surfaces& s) {
         g.Release();
         ASSERT_EQ(g.CreateFromImage(s.image.Get()), 1);
     }, 3},
    {"released, then an image's graphics attached", Target::Image, Plain,
     [](Graphics& g, Surfaces& s) {
         g.Release();
         g.AttachHandle(ImageGraphics(s));
     }, 0},
    {"an image's graphics attached in place of its own", Target::Image, Plain,
     [](Graphics& g, Surfaces& s) {
         GpGraphics* former = g.GetOwnedHandle();
         g.AttachHandle(ImageGraphics(s));
         GdipDeleteGraphics(former);
     }, 0},
    {"an image's graphics set as the one to draw on", Target::Image, Plain,
     [](Graphics& g, Surfaces& s) {
         GpGraphics* former = g.GetOwnedHandle();
         g.SetDrawHandle(ImageGraphics(s));
         GdipDeleteGraphics(former);
     }, 0},
    {"made again from a window", Target::Window, Plain,
     [](Graphics& g, Surfaces& s) { ASSERT_EQ(g.CreateFromWindow(s.window.Get()), 1); }, 3},
    {"released, the earlier DC deleted and made again at its handles, then made from an image", Target::Image,
     Plain,
     [](Graphics& g, Surfaces& s) {
         g.Release();
         ASSERT_TRUE(MakeEarlierAgainAtItsHandles(s));
         ASSERT_EQ(g.CreateFromImage(s.image.Get()), 1);
     }, 3},
    {"made again from a second plain DC", Target::Dib, Plain,
     [](Graphics& g, Surfaces& s) { ASSERT_EQ(g.CreateFromHdc(s.dib.Dc()), 1); }, 6},
    {"made again from a window whose DC maps two units across to a pixel", Target::Window, TwoUnitsAcross,
     [](Graphics& g, Surfaces& s) { ASSERT_EQ(g.CreateFromWindow(s.window.Get()), 1); }, 0},
    {"made again from a window whose DC has a character extra", Target::Window, CharacterExtra,
     [](Graphics& g, Surfaces& s) { ASSERT_EQ(g.CreateFromWindow(s.window.Get()), 1); }, 0},
    {"the graphics of a DC with a character extra attached", Target::Dib, CharacterExtra,
     [](Graphics& g, Surfaces& s) {
         GpGraphics* made = nullptr;
         ASSERT_EQ(GdipCreateFromHDC(s.dib.Dc(), &made), Gdiplus::Ok);
         g.Release();
         g.AttachHandle(made);
     }, 0},
};

// Sets the road's state on the DC of its target (the window's own DC, or the DIB's), and paints
// the window one colour.
void PrepareTarget(const Surfaces& s, const Road& road)
{
    road.prepare(road.target == Target::Window ? s.window.OwnDc() : s.dib.Dc());
    s.window.Clear();
}

// The target's pixels as they are now.
std::vector<std::uint8_t> TargetBytes(const Surfaces& s, Target target)
{
    switch (target) {
    case Target::Image: return s.image.Bytes();
    case Target::Window: return s.window.Bytes();
    default: return s.dib.Bytes();
    }
}

} // namespace

TEST_F(GraphicsTargetText, AnObjectMadeAgainDrawsAndMeasuresItsTextWhereItNowDraws)
{
    // each road starts from an object made on a caller's plain DIB DC, where the cache would
    // compose text, and ends on another target; the text must land there as GDI+ draws it there,
    // measured as GDI+ measures it there, and not one pixel may land on the earlier DC's bitmap
    const CallerText text;
    ASSERT_TRUE(text.Ready());
    const std::vector<RectF> boxes = CallerBoxes();
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        std::vector<std::uint8_t> ours, theirs, blank, earlierBefore, earlierAfter;
        std::vector<RectF> ourBounds, theirBounds;
        {
            Surfaces s;
            ASSERT_NE(s.image.Get(), nullptr);
            ASSERT_NE(s.window.Get(), nullptr);
            ASSERT_FALSE(s.dib.Bytes().empty());
            PrepareTarget(s, road);
            blank = TargetBytes(s, road.target);
            Graphics g;
            ASSERT_EQ(g.CreateFromHdc(s.earlier->Dc()), 1);
            road.make(g, s);
            earlierBefore = s.earlier->Bytes();
            const std::size_t before = TextRasterServed();
            text.DrawWith(g, boxes, &ourBounds);
            EXPECT_EQ(TextRasterServed() - before, road.served);
            g.Release();
            earlierAfter = s.earlier->Bytes();
            ours = TargetBytes(s, road.target);
        }
        {
            // the same target, prepared the same, drawn on by GDI+ alone
            Surfaces s;
            PrepareTarget(s, road);
            GpGraphics* made = nullptr;
            switch (road.target) {
            case Target::Image: GdipGetImageGraphicsContext(s.image.Get(), &made); break;
            case Target::Window: GdipCreateFromHDC(s.window.OwnDc(), &made); break;
            default: GdipCreateFromHDC(s.dib.Dc(), &made); break;
            }
            ASSERT_NE(made, nullptr);
            {
                const GpGraphicsOwner g(made);
                text.DrawWithGdiplus(made, boxes, &theirBounds);
            }
            theirs = TargetBytes(s, road.target);
        }
        EXPECT_GT(DifferentPixels(theirs, blank), 100);  // GDI+ drew the text there
        EXPECT_EQ(DifferentPixels(ours, theirs), 0);
        EXPECT_EQ(DifferentPixels(earlierAfter, earlierBefore), 0);
        ExpectSameBounds(ourBounds, theirBounds);
    }
}
