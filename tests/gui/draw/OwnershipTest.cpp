// The drawing objects own what they hold: loading or creating again releases the former GDI+
// object, memory block or DC, moves hand them over, and the end of the object frees them.
#include <gtest/gtest.h>
#include <utility>

#include "StateSkinTestImages.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/MemoryDcImage.h"
#include "gui/draw/MemoryStream.h"
#include "tests/common/TestSupport.h"

using namespace ks;
using testimages::Bytes;

namespace {

constexpr SIZE_T kSlack = 3 * 1024 * 1024;  // a leak of each round's object would pass 16 MB

const Bytes& Picture()
{
    static const Bytes bytes = testimages::MakePng(64, 64, [](int x, int y) { return (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    return bytes;
}

class Ownership : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGdiplusStarted()); }
    // Runs a warm-up, then 1,000 rounds, and checks GDI and USER objects and private memory.
    template <class Round> void ExpectNoLeak(Round round)
    {
        for (int i = 0; i < 20; ++i) round(i);
        const DWORD gdi = testsupport::GdiObjectCount();
        const DWORD user = testsupport::UserObjectCount();
        const SIZE_T bytes = testsupport::PrivateBytes();
        for (int i = 0; i < 1000; ++i) round(i);
        EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
        EXPECT_EQ(testsupport::UserObjectCount(), user);
        EXPECT_LT(testsupport::PrivateBytes(), bytes + kSlack);
    }
};

} // namespace

TEST_F(Ownership, ImageLoadedAgainAndAgainKeepsOnlyTheLastImage)
{
    Image image;
    ExpectNoLeak([&](int) { ASSERT_EQ(image.LoadFromBytes(Picture()), 0); });
    ASSERT_NE(image.GetHandle(), nullptr);
    UINT width = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image.GetHandle(), &width);
    EXPECT_EQ(width, 64u);
    // a failed load leaves no image, and the former one is gone too
    EXPECT_NE(image.LoadFromBytes(Bytes{1, 2, 3}), 0);
    EXPECT_EQ(image.GetHandle(), nullptr);
}

TEST_F(Ownership, MemoryStreamFilledAgainAndAgainFreesItsFormerBlock)
{
    MemoryStream stream;
    const Bytes big(64 * 1024, 0x5A);
    ExpectNoLeak([&](int) { ASSERT_NE(stream.CreateFromBytes(big), nullptr); });
    EXPECT_EQ(stream.ReadAllBytes(), big);
    // attaching another stream frees the block held before
    MemoryStream other;
    ASSERT_NE(other.CreateFromBytes(Bytes{1, 2, 3}), nullptr);
    IStream* handed = other.GetStream();
    handed->AddRef();
    ExpectNoLeak([&](int) {
        MemoryStream s;
        s.CreateFromBytes(big);
        IStream* fresh = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &fresh), S_OK);
        s.Attach(fresh);  // s frees its 64 KB block and takes the new stream
    });
    handed->Release();
}

TEST_F(Ownership, GraphicsCreatedAgainReleasesTheFormerObjectAndWindowDc)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    Image picture;
    ASSERT_EQ(picture.LoadFromBytes(Picture()), 0);
    Graphics g;
    ExpectNoLeak([&](int i) {
        // from a window (its DC taken), then from a DC and an image without a release between
        ASSERT_EQ(g.CreateFromWindow(window), 1);
        ASSERT_EQ(g.CreateFromHdc(memory), 1);
        if (i % 2) {
            ASSERT_EQ(g.CreateFromImage(picture.GetHandle()), 1);
        }
    });
    ASSERT_EQ(g.CreateFromWindow(window), 1);
    Graphics moved(std::move(g));
    EXPECT_EQ(g.GetHandle(), nullptr);
    EXPECT_NE(moved.GetHandle(), nullptr);
    EXPECT_EQ(g.Release(), 0);  // nothing left to release
    EXPECT_EQ(moved.Release(), 1);
    DeleteDC(memory);
    DestroyWindow(window);
}

TEST_F(Ownership, MemoryDcImageOwnsItsDcAndHandsItOverOnMove)
{
    ExpectNoLeak([&](int i) {
        MemoryDcImage image;
        ASSERT_EQ(image.LoadFromBytes(Picture(), static_cast<float>(i % 4) * 45), 1);
        ASSERT_EQ(image.LoadFromBytes(Picture()), 1);  // loaded again: the former DC goes
    });  // and the last one with the object
    MemoryDcImage first;
    ASSERT_EQ(first.LoadFromBytes(Picture()), 1);
    const HDC dc = first.GetDc();
    MemoryDcImage second(std::move(first));
    EXPECT_EQ(first.GetDc(), nullptr);
    EXPECT_EQ(second.GetDc(), dc);
    EXPECT_EQ(second.GetWidth(), 64);
    MemoryDcImage third;
    third = std::move(second);
    EXPECT_EQ(third.GetDc(), dc);
    EXPECT_EQ(GetPixel(dc, 1, 0) != CLR_INVALID, true);
}
