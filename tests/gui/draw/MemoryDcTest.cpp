/*
 * Tests the memory DC helpers. It covers creating a zeroed 32-bit bottom-up DIB sized from a
 * rectangle, deletion that also frees the selected bitmap, and the MemoryDcOwner holder with
 * reset, move and release. It also covers stretch copies and blends between DCs, copies into
 * bitmaps, and building a DC from image bytes. The last two tests work on a DibView from ViewDib:
 * ProbeRowOrder tells whether rows run bottom-up by writing a probe pixel through the DC and
 * putting it back. MapsOneToOne stops the probe when layout, origins, mapping mode or a world
 * transform move device (0, 0).
 */
#include "gui/draw/MemoryDc.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <cstring>
#include <string>
#include <vector>

#include "gui/draw/DcBlit.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using namespace Gdiplus::DllExports;

TEST(MemoryDc, MemoryDcHoldsATransparent32BitDib)
{
    // The rectangle {10, 20, 110, 70} gives a 100 x 50 bitmap: only its width and height count,
    // not where it starts.
    HDC dc = CreateMemoryDcForRect({10, 20, 110, 70});
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmWidth, 100);
    EXPECT_EQ(dib.dsBm.bmHeight, 50);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    EXPECT_GT(dib.dsBmih.biHeight, 0);  // bottom-up
    const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    bool allZero = true;
    // Every pixel, alpha included, starts at zero, so a fresh DC is fully transparent.
    for (int i = 0; i < 100 * 50; ++i) allZero = allZero && pixels[i] == 0;
    EXPECT_TRUE(allZero);
    // DeleteMemoryDc reports 1 when it deleted a DC and 0 for a null one.
    EXPECT_EQ(DeleteMemoryDc(dc), 1);
    EXPECT_EQ(DeleteMemoryDc(nullptr), 0);
}

TEST(MemoryDc, FreeingAMemoryDcFreesItsBitmap)
{
    // The GDI object count before and after 10,000 rounds shows whether each DC's bitmap goes with
    // it; one leaked object per round would add thousands.
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 10000; ++i) {
        HDC dc = CreateMemoryDcForRect({0, 0, 16 + i % 7, 16});
        ASSERT_NE(dc, nullptr) << i;
        // Odd rounds use DeleteMemoryDc and even rounds DeleteDcIfAny, so both release paths must
        // free the bitmap.
        if (i % 2)
            DeleteMemoryDc(dc);
        else
            DeleteDcIfAny(dc);
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    EXPECT_EQ(DeleteDcIfAny(nullptr), 0);
}

TEST(MemoryDc, AnOwnerDeletesItsDcWhenReplacedOrGoneAndHandsItOverOnRelease)
{
    // GetObjectType gives OBJ_MEMDC only while the handle is still a live memory DC, so this tells
    // whether an owner deleted it.
    auto alive = [](HDC dc) { return GetObjectType(dc) == OBJ_MEMDC; };
    HDC first = CreateMemoryDcForRect({0, 0, 8, 8});
    HDC second = CreateMemoryDcForRect({0, 0, 8, 8});
    HDC third = CreateMemoryDcForRect({0, 0, 8, 8});
    {
        MemoryDcOwner owner(first);
        // Resetting to the DC already held must not delete it, or the owner would be left holding
        // a dead handle.
        owner.Reset(first);  // the same DC again: kept
        EXPECT_TRUE(alive(first));
        owner.Reset(second);
        EXPECT_FALSE(alive(first));
        MemoryDcOwner moved(std::move(owner));
        // A moved-from owner holds nothing and converts to false.
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.Get(), second);
        MemoryDcOwner target(third);
        target = std::move(moved);  // the DC it held goes
        EXPECT_FALSE(alive(third));
        EXPECT_EQ(target.Get(), second);
        EXPECT_TRUE(alive(second));
    }
    // Leaving the scope destroys target, which deletes the DC it held.
    EXPECT_FALSE(alive(second));
    MemoryDcOwner handing(CreateMemoryDcForRect({0, 0, 8, 8}));
    // Release hands the DC to the caller without deleting it, so the caller must delete it, as
    // done below.
    HDC handed = handing.Release();
    EXPECT_FALSE(handing);
    EXPECT_TRUE(alive(handed));
    EXPECT_EQ(DeleteMemoryDc(handed), 1);
}

TEST(MemoryDc, MemoryDcsCopiesAndBlends)
{
    // GDI+ has to be running because the image encoding and decoding at the end of this test go
    // through it.
    ASSERT_TRUE(EnsureGdiplusStarted());
    HDC src = CreateMemoryDc(10, 10);
    ASSERT_NE(src, nullptr);
    RECT all{0, 0, 10, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(src, &all, red);
    DeleteObject(red);

    HDC dst = CreateMemoryDc(10, 10);
    // A plain copy reports 1; with NOTSRCCOPY the red source is inverted, so the pixel becomes
    // RGB(0, 255, 255).
    EXPECT_EQ(StretchCopyDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10), 1);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(StretchCopyDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10, NOTSRCCOPY), 1);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(0, 255, 255));
    // A constant alpha of 255 replaces the destination with the source, bringing red back.
    EXPECT_NE(BlendDcConstantAlpha(dst, 0, 0, 10, 10, src, 0, 0, 10, 10, 255), 0);
    EXPECT_EQ(GetPixel(dst, 5, 5), RGB(255, 0, 0));
    EXPECT_NE(AlphaBlendDc(dst, 0, 0, 10, 10, src, 0, 0, 10, 10), 0);

    // With false the DC stays usable; the call with the default argument consumes src, which is
    // why src is never deleted later in this test.
    HBITMAP kept = CopyDcToBitmap(src, 10, 10, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(GetObjectType(src), static_cast<DWORD>(OBJ_MEMDC));   // still usable
    HBITMAP taken = CopyDcToBitmap(src, 10, 10);
    EXPECT_EQ(GetObjectType(src), 0u);                               // gone with its bitmap
    BITMAP info{};
    GetObject(taken, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(kept);
    DeleteObject(taken);
    DeleteMemoryDc(dst);

    // from image bytes: the image's own size
    Gdiplus::GpBitmap* b = nullptr;
    GdipCreateBitmapFromScan0(8, 6, 0, PixelFormat32bppARGB, nullptr, &b);
    const std::vector<std::uint8_t> png = EncodeImageToBytes(b);
    GdipDisposeImage(b);
    // The 1 x 1 size passed here is overridden by the 8 x 6 of the encoded image.
    HDC fromBytes = CreateMemoryDc(1, 1, png);
    GetObject(GetCurrentObject(fromBytes, OBJ_BITMAP), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 6);
    DeleteMemoryDc(fromBytes);
}

namespace {

// A memory DC holding a 32-bit DIB section made as a caller would: bottom-up for a positive
// height, top-down for a negative one.
HDC CallerSection(int width, int height)
{
    // Zero-initialised so the header fields not listed stay zero; only the 32-bit BI_RGB header is
    // needed for the section.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The DC is built around the section made here, so its row order follows the sign of height.
    return CreateMemoryDcHolding(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// Fills every byte of the section with a pattern; the bytes as filled.
std::vector<std::uint8_t> FillWithPattern(const DibView& view)
{
    // Flushing first keeps queued GDI work from landing on top of the pattern written through the
    // pointer.
    GdiFlush();
    const std::size_t size = static_cast<std::size_t>(view.stride) * static_cast<std::size_t>(view.height);
    // i * 7 + 1 gives bytes 1, 8, 15, ... that differ from pixel to pixel, so a probe pixel left
    // changed shows up in the comparison.
    for (std::size_t i = 0; i < size; ++i) view.bits[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return std::vector<std::uint8_t>(view.bits, view.bits + size);
}

} // namespace

TEST(MemoryDc, TheRowOrderIsFoundFromThePixelsAndTheProbePixelPutBack)
{
    // sections made bottom-up and top-down by a caller, and the library's own
    struct Case {
        const char* what;
        int height;
        int mixMode;  // R2_NOP: the probe's write changes nothing, so no order can be told
        bool found, bottomUp;
    };
    const Case cases[] = {
        {"bottom-up", 6, R2_COPYPEN, true, true},
        {"top-down", -6, R2_COPYPEN, true, false},
        {"a mix that writes nothing", -6, R2_NOP, false, false},
        {"the library's own", 0, R2_COPYPEN, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Height 0 selects the library's CreateMemoryDc; any other height makes a caller section
        // of 6 or -6 rows.
        MemoryDcOwner dc(c.height ? CallerSection(5, c.height) : CreateMemoryDc(5, 6));
        ASSERT_TRUE(dc);
        DibView view;
        ASSERT_TRUE(ViewDib(dc.Get(), view));
        const std::vector<std::uint8_t> before = FillWithPattern(view);
        const std::size_t size = before.size();
        SetROP2(dc.Get(), c.mixMode);
        // bottomUp starts with the wrong answer, so the check below proves that the probe set it,
        // or that it left it alone when it could not tell.
        view.bottomUp = !c.bottomUp;
        EXPECT_EQ(ProbeRowOrder(dc.Get(), view), c.found);
        EXPECT_EQ(view.bottomUp, c.found ? c.bottomUp : !c.bottomUp);
        GdiFlush();
        // Every byte, the probe pixel included, must equal the pattern again.
        EXPECT_EQ(std::vector<std::uint8_t>(view.bits, view.bits + size), before);
    }
    DibView none;
    // A null DC fails at once and leaves the view untouched.
    EXPECT_FALSE(ProbeRowOrder(nullptr, none));
}

TEST(MemoryDc, TheRowOrderProbeWritesNothingOnADcThatDoesNotMapOneToOne)
{
    // each setting moves device (0, 0) of the DC away from the DIB's top-left pixel, or the
    // whole mapping off one to one
    struct Case {
        const char* what;
        void (*set)(HDC);
    };
    // A translation of 37, 11 with no scaling or rotation.
    static constexpr XFORM kShifted{1, 0, 0, 1, 37, 11};
    const Case cases[] = {
        {"right-to-left layout", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }},
        {"window origin", [](HDC dc) { SetWindowOrgEx(dc, -2, -1, nullptr); }},
        {"viewport origin", [](HDC dc) { SetViewportOrgEx(dc, 3, 1, nullptr); }},
        {"anisotropic", [](HDC dc) {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             // A viewport extent of -1 against a window extent of 1 mirrors the x axis.
             SetViewportExtEx(dc, -1, 1, nullptr);
         }},
        {"world transform", [](HDC dc) {
             SetGraphicsMode(dc, GM_ADVANCED);
             SetWorldTransform(dc, &kShifted);
         }},
        // Windows refuses the switch back while a transform is set; Wine keeps the transform
        {"world transform kept after the switch back", [](HDC dc) {
             SetGraphicsMode(dc, GM_ADVANCED);
             SetWorldTransform(dc, &kShifted);
             SetGraphicsMode(dc, GM_COMPATIBLE);
         }},
    };
    for (const Case& c : cases)
        for (const int height : {40, -40}) {
            SCOPED_TRACE(std::string(c.what) + (height > 0 ? " bottom-up" : " top-down"));
            MemoryDcOwner dc(CallerSection(50, height));
            ASSERT_TRUE(dc);
            DibView view;
            ASSERT_TRUE(ViewDib(dc.Get(), view));
            const std::vector<std::uint8_t> before = FillWithPattern(view);
            const std::size_t size = before.size();
            c.set(dc.Get());
            // Each setting must make MapsOneToOne false, which is what keeps ProbeRowOrder from
            // writing at all.
            EXPECT_FALSE(MapsOneToOne(dc.Get()));
            const bool order = view.bottomUp;
            EXPECT_FALSE(ProbeRowOrder(dc.Get(), view));
            EXPECT_EQ(view.bottomUp, order);
            GdiFlush();
            const std::vector<std::uint8_t> after(view.bits, view.bits + size);
            std::size_t changed = 0;
            // Bytes are compared four at a time, so the count is of changed pixels, not bytes.
            for (std::size_t i = 0; i < size; i += 4)
                if (std::memcmp(&before[i], &after[i], 4) != 0) ++changed;
            EXPECT_EQ(changed, 0u) << "pixels left changed";
        }
    // and a DC that maps one to one, in either graphics mode
    MemoryDcOwner plain(CreateMemoryDc(5, 6));
    EXPECT_TRUE(MapsOneToOne(plain.Get()));
    SetGraphicsMode(plain.Get(), GM_ADVANCED);
    // GM_ADVANCED alone, with the identity world transform, still maps one to one.
    EXPECT_TRUE(MapsOneToOne(plain.Get()));
    EXPECT_FALSE(MapsOneToOne(nullptr));
}
