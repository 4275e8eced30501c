// Back buffers, presentation, composition of a window's image, snapshots, blends, focus frames
// and the draw hook of the control base.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "ControlFixture.h"
#include "PaintingControl.h"
#include "gui/control/ControlBackBuffer.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"

using namespace ks;
using fixture::FillDib;
using fixture::Host;
using fixture::PaintingControl;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGrey = 0xFF808080;

// A host whose background layer is opaque blue and whose first frame was shown.
struct PaintedHost : Host {
    // A memory DC owned by this host; the window only names it through kPropBackgroundDc.
    HDC background = nullptr;
    PaintedHost()
    {
        RECT r{0, 0, 0, 0};
        GetWindowRect(hwnd, &r);
        // Sized to the window's outer rectangle, so the background covers every pixel a
        // composition can read.
        background = CreateMemoryDcForRect(RECT{0, 0, r.right - r.left, r.bottom - r.top});
        FillDib(background, RECT{0, 0, r.right - r.left, r.bottom - r.top}, kBlue);
        SetPropA(hwnd, kPropBackgroundDc, background);
        // Without this flag a repaint presents nothing, as NothingBeforeTheFirstFrame checks, so
        // every painting test needs it.
        SetPropInt(hwnd, kPropFirstFrameShown, 1);
    }
    ~PaintedHost()
    {
        // The property is removed before the DC is deleted, so the window never names a freed DC.
        RemovePropA(hwnd, kPropBackgroundDc);  // the composed image goes with the window's record
        DeleteMemoryDc(background);
    }
    HDC Cache() const { return GetPropDc(hwnd, kPropComposedDc); }
    // Puts dc in the place of the cached image (the record owns it, the property names it).
    void ReplaceCache(HDC dc)
    {
        // The record takes ownership of dc, and the property is then set to the same handle, so
        // Cache() and the record agree.
        FindWindowRecord(hwnd)->composedImage.Reset(dc);
        SetPropA(hwnd, kPropComposedDc, dc);
    }
    std::uint32_t CachePixel(int x, int y) const { return ReadMemoryDcPixel(Cache(), x, y); }
    // Replaces the cache by a grey image, so that what a composition redraws shows.
    void GreyCache()
    {
        // 400×300 is the host window's size (compositions give caches 400 wide and read up to
        // (399, 299)), so the grey covers the whole cache.
        HDC cache = CreateMemoryDcForRect(RECT{0, 0, 400, 300});
        FillDib(cache, RECT{0, 0, 400, 300}, kGrey);
        ReplaceCache(cache);
    }
};

// Owns a DC returned by ComposeWindowImage and deletes it at scope end; the cached copy is a
// separate DC.
struct Composed {
    HDC dc;
    explicit Composed(HDC d) : dc(d) {}
    ~Composed() { DeleteMemoryDc(dc); }
    std::uint32_t At(int x, int y) const { return ReadMemoryDcPixel(dc, x, y); }
};

std::uint32_t PngPixel(const std::vector<std::uint8_t>& png, int x, int y, UINT* width = nullptr, UINT* height = nullptr)
{
    Image image;
    // 0xDEADBEEF is returned when decoding fails, a value none of the checks expects.
    if (image.LoadFromBytes(png) != Gdiplus::Ok) return 0xDEADBEEF;
    if (width) Gdiplus::DllExports::GdipGetImageWidth(image.GetHandle(), width);
    if (height) Gdiplus::DllExports::GdipGetImageHeight(image.GetHandle(), height);
    Gdiplus::ARGB argb = 0;
    // The decoded image handle is cast to a bitmap so one ARGB pixel can be read. Width and height
    // are filled only when asked for.
    Gdiplus::DllExports::GdipBitmapGetPixel(reinterpret_cast<Gdiplus::GpBitmap*>(image.GetHandle()), x, y, &argb);
    return argb;
}

int Red(std::uint32_t v) { return static_cast<int>((v >> 16) & 0xFF); }
int Blue(std::uint32_t v) { return static_cast<int>(v & 0xFF); }
int Alpha(std::uint32_t v) { return static_cast<int>(v >> 24); }

} // namespace

// Covers the buffer's size, clearing between paints, replacement on resize and release when hidden
// or unplaced.
TEST(ControlBackBuffer, EachPaintStartsOnATransparentBufferOfTheControlsSizeAndAHiddenControlHasNone)
{
    PaintedHost host;
    PaintingControl control;
    control.colour = 0;  // draws the marker only
    ASSERT_GE(control.Create(host.hwnd, 10, 10, 30, 20), 1);
    HDC first = host.Control(control.GetId())->backBufferDc.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MemoryDcSize(first).cx, 30);
    EXPECT_EQ(MemoryDcSize(first).cy, 20);
    EXPECT_EQ(ReadMemoryDcPixel(first, 10, 10), 0u);           // transparent where nothing drew
    EXPECT_EQ(ReadMemoryDcPixel(first, 0, 0), 0xFF00FF00u);    // the marker

    // a repaint starts from a clear buffer: nothing of the earlier look is left, clip and origin
    // of the earlier paint included
    control.colour = 0xFFFF0000;
    control.PaintNow();
    HDC painted = host.Control(control.GetId())->backBufferDc.Get();
    ASSERT_EQ(ReadMemoryDcPixel(painted, 10, 10), 0xFFFF0000u);
    // The clip is narrowed and the origin moved on purpose; the next paint must reset both, or the
    // marker would land at (6, 6) or be cut off.
    IntersectClipRect(painted, 0, 0, 1, 1);
    SetViewportOrgEx(painted, 5, 5, nullptr);
    control.colour = 0;
    control.PaintNow();
    HDC again = host.Control(control.GetId())->backBufferDc.Get();
    EXPECT_EQ(ReadMemoryDcPixel(again, 10, 10), 0u);
    EXPECT_EQ(ReadMemoryDcPixel(again, 1, 1), 0xFF00FF00u);  // the marker drawn whole, at the origin
    EXPECT_EQ(ReadMemoryDcPixel(again, 6, 6), 0u);

    // a buffer of another size is replaced and the old one freed
    control.ControlWidth(40, 0);
    control.PaintNow();
    HDC wider = host.Control(control.GetId())->backBufferDc.Get();
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(MemoryDcSize(wider).cx, 40);
    // Only when a new DC was made, the old handle must be gone: GetObjectType returns 0 for a
    // deleted object.
    if (wider != again) {
        EXPECT_EQ(GetObjectType(again), 0u);
    }

    control.SetVisibleFlag(0);
    // A hidden control gets no buffer, and any buffer it already had is released.
    EXPECT_EQ(control.PrepareBackBuffer(0), nullptr);
    EXPECT_EQ(host.Control(control.GetId())->backBufferDc.Get(), nullptr);

    PaintingControl loose;  // never placed
    EXPECT_EQ(loose.PrepareBackBuffer(9), nullptr);
}

TEST(ControlPresentation, ARepaintRecomposesOnlyTheControlsAreaOfTheCache)
{
    // Runs once for an ordinary window and once for a layered one, marked by both the extended
    // style and kPropLayered.
    for (int layered = 0; layered <= 1; ++layered) {
        SCOPED_TRACE(layered);
        PaintedHost host;
        if (layered) {
            SetWindowLongA(host.hwnd, GWL_EXSTYLE, GetWindowLongA(host.hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
            SetPropInt(host.hwnd, kPropLayered, 1);
        }
        PaintingControl a, b;
        ASSERT_GE(a.Create(host.hwnd, 20, 30, 40, 20), 1);
        ASSERT_GE(b.Create(host.hwnd, 200, 100, 40, 20), 1);
        // Grey marks every cache pixel the repaint does not recompose.
        host.GreyCache();
        b.colour = 0xFFFFFF00;  // yellow
        // Only b's rectangle, (200, 100) to (240, 120), is recomposed; the area left of it and
        // control a stay grey.
        b.RequestRepaint();
        EXPECT_EQ(host.CachePixel(220, 110), 0xFFFFFF00u);  // the control's new look
        EXPECT_EQ(host.CachePixel(199, 110), kGrey);        // left of it: untouched
        EXPECT_EQ(host.CachePixel(25, 35), kGrey);          // the other control: untouched
        EXPECT_EQ(host.CachePixel(5, 5), kGrey);
        // The presenting flag is back to 0 once the presentation ends.
        EXPECT_EQ(GetPropInt(host.hwnd, kPropPresenting), 0);
    }
}

TEST(ControlPresentation, NothingBeforeTheFirstFrameNorInsideAnotherPresentation)
{
    PaintedHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 20), 1);
    host.GreyCache();
    // Before the first frame, a repaint leaves the cache alone.
    SetPropInt(host.hwnd, kPropFirstFrameShown, 0);
    control.RequestRepaint();
    EXPECT_EQ(host.CachePixel(25, 35), kGrey);
    EXPECT_EQ(GetPropInt(host.hwnd, kPropPresenting), 0);

    SetPropInt(host.hwnd, kPropFirstFrameShown, 1);
    // While a presentation is already running, a nested request does nothing and leaves the flag
    // set.
    SetPropInt(host.hwnd, kPropPresenting, 1);
    control.RequestRepaint();
    EXPECT_EQ(host.CachePixel(25, 35), kGrey);
    EXPECT_EQ(GetPropInt(host.hwnd, kPropPresenting), 1);  // the running presentation clears it
}

TEST(ControlPresentation, AHiddenControlPaintedWithCode9LeavesTheImageAndWithCode0StaysShown)
{
    PaintedHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 20), 1);
    // Creating the control already presented its red look at its place in the cache.
    EXPECT_EQ(host.CachePixel(30, 40), 0xFFFF0000u);
    control.SetVisibleFlag(0);
    // Painting a hidden control leaves the cache as it was; the next presentation then shows the
    // blue background through the control's area.
    control.PaintNow();
    EXPECT_EQ(host.CachePixel(30, 40), 0xFFFF0000u);  // the old look until the next presentation
    control.RequestRepaint();
    EXPECT_EQ(host.CachePixel(30, 40), kBlue);
}

TEST(WindowComposition, ControlsAreCutAtTheEdgesSkippedWhenHiddenAndDrawnTwiceWhenInBothLists)
{
    PaintedHost host;
    PaintingControl topLeft, right, hidden, twice;
    // topLeft starts at (−5, −5), so its buffer's pixels (5, 5) to (19, 19) land at (0, 0) to (14,
    // 14). right runs past the 400-pixel edge and is cut there.
    ASSERT_GE(topLeft.Create(host.hwnd, -5, -5, 20, 20), 1);
    ASSERT_GE(right.Create(host.hwnd, 390, 10, 20, 20), 1);
    ASSERT_GE(hidden.Create(host.hwnd, 100, 100, 20, 20), 1);
    twice.colour = 0x80FF0000;  // half-covering red
    twice.marker = 0;
    ASSERT_GE(twice.Create(host.hwnd, 200, 200, 20, 20), 1);
    hidden.SetVisibleFlag(0);
    // Listing twice's id in topControlIds as well makes the composer draw it a second time.
    host.Record()->topControlIds.push_back(twice.GetId());

    Composed image(ComposeWindowImage(host.hwnd));
    ASSERT_NE(image.dc, nullptr);
    EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);    // the part at (5, 5) of its buffer, not the marker
    EXPECT_EQ(image.At(14, 14), 0xFFFF0000u);
    EXPECT_EQ(image.At(15, 15), kBlue);
    EXPECT_EQ(image.At(399, 15), 0xFFFF0000u);
    EXPECT_EQ(image.At(390, 10), 0xFF00FF00u); // its marker
    EXPECT_EQ(image.At(105, 105), kBlue);      // hidden
    const std::uint32_t doubled = image.At(210, 210);
    // Half-opaque red over blue: once gives red about 128. Twice gives about 128 + 127 × 0.5 ≈ 191
    // red and blue about 255 × 0.25 ≈ 64.
    EXPECT_GT(Red(doubled), 180);  // once would be 128
    EXPECT_LT(Blue(doubled), 80);
    EXPECT_EQ(host.CachePixel(210, 210), doubled);  // the cache holds a copy
}

TEST(WindowComposition, APartialCompositionWithoutCacheIsTransparentOutsideAndStartsTheCache)
{
    PaintedHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 50, 60, 30, 20), 1);
    // With no cache, a composition limited to one control must start one.
    host.ReplaceCache(nullptr);

    // Only the control's rectangle, (50, 60) to (80, 80), is drawn; everything else stays
    // transparent, in the image and in the new 400-wide cache alike.
    Composed image(ComposeWindowImage(host.hwnd, ComposeOptions{.controlId = control.GetId()}));
    EXPECT_EQ(image.At(60, 70), 0xFFFF0000u);
    EXPECT_EQ(image.At(49, 70), 0u);
    EXPECT_EQ(image.At(5, 5), 0u);
    ASSERT_NE(host.Cache(), nullptr);
    EXPECT_EQ(MemoryDcSize(host.Cache()).cx, 400);
    EXPECT_EQ(host.CachePixel(60, 70), 0xFFFF0000u);
    EXPECT_EQ(host.CachePixel(5, 5), 0u);
}

TEST(WindowComposition, TheCachedImageBelongsToTheWindowsRecordAndGoesWithIt)
{
    PaintedHost host;
    Composed image(ComposeWindowImage(host.hwnd));
    const HDC cache = host.Cache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(host.Record()->composedImage.Get(), cache);  // the property only names the record's image
    // a new size replaces it: the old image is deleted with the swap
    SetWindowPos(host.hwnd, nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Composed smaller(ComposeWindowImage(host.hwnd));
    ASSERT_NE(host.Cache(), cache);
    EXPECT_EQ(GetObjectType(cache), 0u);
    const HDC second = host.Cache();
    // unregistering releases the record: the image is deleted and the property no longer names it
    ASSERT_EQ(UnregisterWindow(host.hwnd), 1);
    EXPECT_EQ(GetPropA(host.hwnd, kPropComposedDc), nullptr);
    EXPECT_EQ(GetObjectType(second), 0u);
}

TEST(WindowComposition, ChildrenAreClippedToTheirContainersInsetAndToTheWindowBorder)
{
    PaintedHost host;
    PaintingControl container, child;
    container.colour = 0;
    container.marker = 0;
    ControlPlacement p;
    p.x = 100;
    p.y = 100;
    p.width = 100;
    p.height = 100;
    // clipInset 10 keeps children out of the container's outer 10 pixels. The child at (0, 0)
    // inside it lands at (100, 100) but shows only from (110, 110).
    p.clipInset = 10;
    ASSERT_GE(container.CreateControlWindow(host.hwnd, p), 1);
    child.marker = 0;
    // The last argument makes container the child's parent, so its position is relative to the
    // container.
    ASSERT_GE(child.Create(host.hwnd, 0, 0, 50, 50, container.GetId()), 1);
    PaintingControl corner;
    corner.marker = 0;
    ASSERT_GE(corner.Create(host.hwnd, 0, 0, 20, 20), 1);

    {
        Composed image(ComposeWindowImage(host.hwnd));
        EXPECT_EQ(image.At(105, 105), kBlue);       // inside the container's inset
        EXPECT_EQ(image.At(115, 115), 0xFFFF0000u);
        EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);     // no border: not clipped
    }
    // A 2-pixel window border with square corners cuts controls at the edge: (1, 1) shows the
    // background, (3, 3) shows the corner control.
    SetPropInt(host.hwnd, kPropBorderWidth, 2);
    SetPropInt(host.hwnd, kPropCornerSize, 0);
    Composed image(ComposeWindowImage(host.hwnd));
    EXPECT_EQ(image.At(1, 1), kBlue);
    EXPECT_EQ(image.At(3, 3), 0xFFFF0000u);
    // Both properties are removed again so they do not affect later compositions on this window.
    RemovePropA(host.hwnd, kPropBorderWidth);
    RemovePropA(host.hwnd, kPropCornerSize);
}

TEST(ControlSnapshot, APaintSnapshotIsAPngOfTheControlWithItsAlphaAndTouchesNoScreen)
{
    PaintedHost host;
    PaintingControl control;
    control.colour = 0x80FF0000;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
    host.GreyCache();
    // The final true asks for a snapshot of the control's own paint. The PNG keeps the control's
    // size (40×25), its marker and its half alpha, and nothing is presented to the cache.
    const std::vector<std::uint8_t> png = control.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true);
    UINT w = 0, h = 0;
    EXPECT_EQ(PngPixel(png, 0, 0, &w, &h), 0xFF00FF00u);
    EXPECT_EQ(w, 40u);
    EXPECT_EQ(h, 25u);
    EXPECT_EQ(Alpha(PngPixel(png, 20, 10)), 0x80);
    EXPECT_EQ(host.CachePixel(25, 35), kGrey);  // nothing presented
    // After the capture, SnapshotBytes holds the single byte 0x00, and it still does after a later
    // repaint.
    EXPECT_EQ(control.SnapshotBytes(), std::vector<std::uint8_t>{0x00});
    control.RequestRepaint();  // a later paint does not capture again
    EXPECT_EQ(control.SnapshotBytes(), std::vector<std::uint8_t>{0x00});
}

TEST(ControlSnapshot, AComposedSnapshotIsStretchedToTheGivenSize)
{
    PaintedHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
    std::string format;
    // Given 80×50, the composed 40×25 image is stretched to double size, so pixel (40, 25) still
    // falls on the red body. The format id is the PNG one.
    const std::vector<std::uint8_t> png = control.SnapshotToImage(&format, 80, 50);
    EXPECT_EQ(format, PngFormatId);
    UINT w = 0, h = 0;
    EXPECT_EQ(PngPixel(png, 40, 25, &w, &h) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(w, 80u);
    EXPECT_EQ(h, 50u);
}

TEST(ControlBlend, TheFourModesOfBlendOntoParent)
{
    struct Case {
        int mode;
        std::uint32_t expect;   // back buffer pixel (10, 10) afterwards
        bool sourceDeleted;
    };
    // look: opaque red; source: half-covering blue (premultiplied)
    const Case cases[] = {
        {0, 0x80000080u, true},   // copied as it is
        {1, 0xFF7F0080u, true},   // source over the look
        {2, 0xFFFF0000u, true},   // the opaque look over the source
        {3, 0xFFFF0000u, false},  // nothing merged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PaintedHost host;
        PaintingControl control;
        ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
        host.GreyCache();
        // The true argument returns a DC of the control's size that the test fills as the source;
        // it is not the control's own buffer.
        HDC source = control.GetBackBufferDc(true);
        FillDib(source, RECT{0, 0, 40, 25}, 0x80000080u);
        EXPECT_EQ(control.BlendOntoParent(source, c.mode), 1);
        const std::uint32_t got = ReadMemoryDcPixel(host.Control(control.GetId())->backBufferDc.Get(), 10, 10);
        EXPECT_NEAR(Red(got), Red(c.expect), 1);
        EXPECT_NEAR(Blue(got), Blue(c.expect), 1);
        EXPECT_NEAR(Alpha(got), Alpha(c.expect), 1);
        EXPECT_EQ(GetObjectType(source) == 0, c.sourceDeleted);
        // Every mode presents the result, so the grey cache changes at the control's place.
        EXPECT_NE(host.CachePixel(30, 40), kGrey);  // presented
        if (!c.sourceDeleted) DeleteMemoryDc(source);
    }
}

namespace {

std::int32_t g_hookValues[16];
int g_hookCalls = 0;
std::int32_t g_hookAnswer = 0;
bool g_hookDcAlive = false;
// Receives sixteen 32-bit values. It copies them all, checks whether the fourth is a live memory
// DC handle, counts the call and returns g_hookAnswer.
std::int32_t __stdcall RecordHook(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                                  std::int32_t a6, std::int32_t a7, std::int32_t a8, std::int32_t a9, std::int32_t a10,
                                  std::int32_t a11, std::int32_t a12, std::int32_t a13, std::int32_t a14,
                                  std::int32_t a15, std::int32_t a16)
{
    const std::int32_t v[16] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
    std::copy(v, v + 16, g_hookValues);
    g_hookDcAlive = GetObjectType(reinterpret_cast<HDC>(static_cast<std::intptr_t>(a4))) == OBJ_MEMDC;
    ++g_hookCalls;
    return g_hookAnswer;
}

} // namespace

TEST(ControlPaintFinish, TheHookGetsSixteenValuesOnceAfterPaintingUnlessItsModeSaysOtherwise)
{
    struct Case {
        std::int32_t mode, answer;
        int calls, result;
    };
    // Mode 0 calls the hook once; a nonzero answer turns the result into 0. Modes 1 and 2 skip the
    // hook and still return 1.
    const Case cases[] = {{0, 0, 1, 1}, {0, 5, 1, 0}, {2, 5, 0, 1}, {1, 5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.answer);
        PaintedHost host;
        PaintingControl control;
        ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
        // frameState 3 is expected as the sixteenth value passed to the hook.
        host.Control(control.GetId())->frameState = 3;
        g_hookCalls = 0;
        g_hookAnswer = c.answer;
        HDC dc = host.Control(control.GetId())->backBufferDc.Get();
        EXPECT_EQ(FinishControlPaint(host.hwnd, &RecordHook, c.mode, control.GetId(), nullptr, dc), c.result);
        EXPECT_EQ(g_hookCalls, c.calls);
        if (c.calls) {
            // The hook gets the window, the control id and the DC; the fifth to fifteenth values
            // are 0 and the last is frameState.
            EXPECT_EQ(g_hookValues[0], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)));
            EXPECT_EQ(g_hookValues[1], control.GetId());
            EXPECT_EQ(g_hookValues[3], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(dc)));
            for (int i = 4; i < 15; ++i) EXPECT_EQ(g_hookValues[i], 0);
            EXPECT_EQ(g_hookValues[15], 3);
        }
    }
    // Reset so that later hook calls answer 0.
    g_hookAnswer = 0;
}

TEST(ControlPaintFinish, APenFocusFrameWidensTheBufferByTwiceItsExtentAndTheHookSeesTheLiveBuffer)
{
    PaintedHost host;
    PaintingControl control;
    control.marker = 0;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
    ControlRecord* record = host.Control(control.GetId());
    // A focus frame of extent 3 with a colour for frameState 2 widens the buffer by 2 × 3: 40 + 6
    // = 46 and 25 + 6 = 31. The look is drawn at (3, 3).
    record->focusFrame.size = 3;
    record->focusFrame.pressedColor = 0xFF00FF00;
    record->frameState = 2;
    g_hookCalls = 0;
    control.SetDrawHook(&RecordHook);
    control.RequestRepaint();
    HDC buffer = host.Control(control.GetId())->backBufferDc.Get();
    EXPECT_EQ(MemoryDcSize(buffer).cx, 46);
    EXPECT_EQ(MemoryDcSize(buffer).cy, 31);
    EXPECT_EQ(ReadMemoryDcPixel(buffer, 1, 10), 0xFF00FF00u);   // the frame
    EXPECT_EQ(ReadMemoryDcPixel(buffer, 3, 3), 0xFFFF0000u);    // the look at (e, e)
    EXPECT_EQ(ReadMemoryDcPixel(buffer, 44, 29), 0xFF00FF00u);
    EXPECT_EQ(g_hookCalls, 1);
    // The hook runs while the widened buffer is still a live memory DC.
    EXPECT_TRUE(g_hookDcAlive);
    EXPECT_EQ(g_hookValues[3], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(buffer)));
    // the window shows the widened image
    EXPECT_EQ(host.CachePixel(20 + 44, 30 + 10), 0xFF00FF00u);

    record->frameState = 1;  // no colour for that state: no frame
    control.RequestRepaint();
    EXPECT_EQ(MemoryDcSize(host.Control(control.GetId())->backBufferDc.Get()).cx, 40);
    // Extent 0 means no frame, even for a state that has a colour.
    record->focusFrame.size = 0;
    record->frameState = 2;
    control.RequestRepaint();
    EXPECT_EQ(MemoryDcSize(host.Control(control.GetId())->backBufferDc.Get()).cx, 40);
    control.SetDrawHook(nullptr);
}

namespace {

int g_primitives = 0;
std::int32_t g_primitiveElement = 0;
// Counts only calls whose command (the fifteenth argument) is nonzero, keeps the element id, and
// returns 1 every time.
std::int32_t __stdcall SkipEveryPrimitive(std::int32_t window, std::int32_t element, std::int32_t, std::int32_t,
                                          std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          std::int32_t command, std::int32_t)
{
    if (command != 0) {
        ++g_primitives;
        g_primitiveElement = element;
    }
    return 1;
}

} // namespace

TEST(ControlPaintFinish, AHookInEveryPrimitiveModeIsOfferedTheControlsDrawingAndCanSkipIt)
{
    PaintedHost host;
    PaintingControl control;
    ASSERT_GE(control.Create(host.hwnd, 20, 30, 40, 25), 1);
    g_primitives = 0;
    // The true argument registers the hook in primitive mode, so it is asked before each drawing
    // step.
    control.SetDrawHook(&SkipEveryPrimitive, true);
    control.RequestRepaint();
    EXPECT_EQ(g_primitives, 2);  // the fill and the marker
    EXPECT_EQ(g_primitiveElement, control.GetId());
    // Because the hook returned 1 for the fill, the fill was skipped and (10, 10) stayed
    // transparent.
    EXPECT_EQ(ReadMemoryDcPixel(host.Control(control.GetId())->backBufferDc.Get(), 10, 10), 0u);  // skipped
}

TEST(WindowComposition, ComposingInTheCacheGivesTheSameImageAndReplacesACacheOfAnotherSize)
{
    PaintedHost host;
    PaintingControl a, b;
    b.colour = 0x80FF0000;
    ASSERT_GE(a.Create(host.hwnd, -5, 20, 40, 20), 1);
    ASSERT_GE(b.Create(host.hwnd, 100, 100, 40, 20), 1);
    // A fresh composition to compare against; the cache is then greyed so that in-place
    // composition has to redraw every pixel.
    Composed copy(ComposeWindowImage(host.hwnd));
    host.GreyCache();
    HDC cache = ComposeIntoCache(host.hwnd, ComposeOptions{});
    EXPECT_EQ(cache, host.Cache());  // in place
    // The points cover a's cut-off part, both sides of its right edge at x 35, b's half-alpha body
    // and the far corner.
    for (POINT p : {POINT{0, 25}, POINT{34, 39}, POINT{35, 25}, POINT{120, 110}, POINT{399, 299}})
        EXPECT_EQ(ReadMemoryDcPixel(cache, p.x, p.y), copy.At(p.x, p.y)) << p.x << "," << p.y;

    // a part: only the control's rectangle is redrawn
    host.GreyCache();
    RECT changed{};
    // Given a control id, only b's rectangle (100, 100) to (140, 120) is recomposed and reported
    // in changed; (10, 25) stays grey.
    cache = ComposeIntoCache(host.hwnd, ComposeOptions{.controlId = b.GetId()}, &changed);
    EXPECT_EQ(changed.left, 100);
    EXPECT_EQ(changed.bottom, 120);
    EXPECT_EQ(ReadMemoryDcPixel(cache, 120, 110), copy.At(120, 110));
    EXPECT_EQ(ReadMemoryDcPixel(cache, 10, 25), kGrey);

    // a cache of another size is replaced by a transparent one of the window's size
    HDC small = CreateMemoryDcForRect(RECT{0, 0, 10, 10});
    // A 10×10 cache does not match the window, so it is deleted and replaced by a transparent
    // 400-wide one; only b's area is drawn into it.
    host.ReplaceCache(small);
    cache = ComposeIntoCache(host.hwnd, ComposeOptions{.controlId = b.GetId()});
    EXPECT_EQ(MemoryDcSize(cache).cx, 400);
    EXPECT_EQ(GetObjectType(small), 0u);
    EXPECT_EQ(ReadMemoryDcPixel(cache, 10, 25), 0u);
    EXPECT_EQ(ReadMemoryDcPixel(cache, 120, 110), copy.At(120, 110));
}
