/*
 * Tests the skin library's start-up. InitSkinLibrary must copy twenty embedded images into byte
 * vectors of their own, cut strips into frame lists, register the shadow window class, set the
 * default font and load cursors, and later calls must add no GDI or USER objects. Other tests swap
 * the GDI+ start-up call to show that a start-up with no token is tried again until one gives a
 * token, which is then kept. The rest cover registering a class under a taken name, loading icons
 * from modules that have none, and bounds checks when a cursor is built from damaged .cur bytes.
 */
#include "gui/foundation/SkinLibrary.h"

#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/foundation/FontRecord.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/SkinImages.h"
#include "gui/foundation/Cursors.h"
#include "tests/common/TestSupport.h"
#include "ComponentProbe.h"

#include <gtest/gtest.h>
#include <gdiplus.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ks;

namespace {

struct Size { int width, height; };

// Loads the bytes through Image and reads the size with the GDI+ flat API. When loading gives no
// handle, the result stays {0, 0}, so the size checks fail instead of crashing.
Size Decode(const std::vector<std::uint8_t>& png)
{
    Image image;
    image.LoadFromBytes(png);
    UINT w = 0, h = 0;
    if (image.GetHandle()) {
        Gdiplus::DllExports::GdipGetImageWidth(image.GetHandle(), &w);
        Gdiplus::DllExports::GdipGetImageHeight(image.GetHandle(), &h);
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

// Frames are numbered from 1 to GetFrameCount inclusive, so the loop starts at 1. A list with no
// frames gives an empty vector.
std::vector<int> FrameWidths(const ImageFrameList& list)
{
    std::vector<int> widths;
    for (int i = 1; i <= list.GetFrameCount(); ++i) widths.push_back(list.GetFrameWidth(i));
    return widths;
}

// For example, Repeat(21, 6) gives six 21s, the widths expected of the check box frames.
std::vector<int> Repeat(int value, int count) { return std::vector<int>(static_cast<size_t>(count), value); }

// Takes a by value so it can append b and return it. Join(Repeat(28, 26), Repeat(42, 4)) holds 30
// widths.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(SkinLibrary, LoadsTheTwentySkinImagesAsPrivateCopies)
{
    // GDI+ must be running before Decode is called below.
    ASSERT_EQ(InitSkinLibrary(), 0);
    EXPECT_TRUE(EnsureGdiplusStarted());
    const Size sizes[20] = {{7, 5},    {13, 12},  {6, 11},   {14, 14},  {6, 6},   {131, 16}, {74, 14},
                            {14, 14},  {14, 14},  {44, 14},  {161, 28}, {90, 24}, {126, 23}, {925, 20},
                            {554, 20}, {16, 16},  {16, 16},  {481, 7},  {16, 16}, {41, 24}};
    // Images are numbered from 1 to 20, so sizes is indexed with n - 1.
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::uint8_t>& bytes = SkinImage(n);
        const CarriedImage* carried = CarriedSkinImage(n);
        ASSERT_NE(carried, nullptr);
        ASSERT_EQ(bytes.size(), carried->size);
        EXPECT_EQ(std::memcmp(bytes.data(), carried->data, bytes.size()), 0);
        EXPECT_NE(bytes.data(), carried->data);  // a copy of its own
        const Size s = Decode(bytes);
        EXPECT_EQ(s.width, sizes[n - 1].width);
        EXPECT_EQ(s.height, sizes[n - 1].height);
        // The width stored with the carried image must agree with the width decoded from its
        // bytes.
        EXPECT_EQ(carried->width, sizes[n - 1].width);
    }
    // Numbers outside 1..20 give an empty vector from SkinImage and null from CarriedSkinImage.
    EXPECT_TRUE(SkinImage(0).empty());
    EXPECT_TRUE(SkinImage(21).empty());
    EXPECT_EQ(CarriedSkinImage(21), nullptr);
}

TEST(SkinLibrary, StripsCutIntoTheFramesTheirUsersExpect)
{
    InitSkinLibrary();
    EXPECT_EQ(FrameWidths(CheckBoxFrames()), Repeat(21, 6));
    EXPECT_EQ(CheckBoxFrames().GetFrameHeight(6), 16);
    EXPECT_EQ(FrameWidths(SmallStripFrames()), Repeat(14, 5));
    EXPECT_EQ(SmallStripFrames().GetFrameHeight(1), 14);

    // Each case gives an image number, the key passed to LoadStrip, the frame widths in order and
    // the height of frame 1. Image 14 gives 26 frames of 28 and then 4 of 42.
    struct Case { int image; COLORREF key; std::vector<int> widths; int height; } cases[] = {
        {14, 0x7F007F, Join(Repeat(28, 26), Repeat(42, 4)), 20},
        {15, 0xFF00FF, Join(Repeat(39, 3), Repeat(28, 15)), 20},
        {20, 0x7F007F, Repeat(13, 3), 24},
        {6, 0xFF00FF, Repeat(21, 6), 16},
        {7, 0x7F007F, Repeat(14, 5), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        ImageFrameList list;
        list.LoadStrip(SkinImage(c.image), c.key);
        EXPECT_EQ(FrameWidths(list), c.widths);
        EXPECT_EQ(list.GetFrameHeight(1), c.height);
        // Every frame must carry bytes of its own.
        for (int i = 1; i <= list.GetFrameCount(); ++i) EXPECT_FALSE(list.GetFrameBytes(i).empty());
    }
}

TEST(SkinLibrary, RegistersTheShadowClassAndSetsTheDefaultFont)
{
    // A different font and a queued message are set first, so the checks below show that
    // InitSkinLibrary overwrites the font and empties the forwarded list.
    DefaultFont() = MakeFontSpec("x", 1, 2, 3, 4, 5, 6);
    ForwardedMessages().push_back(WM_USER);
    InitSkinLibrary();

    EXPECT_EQ(ShadowWindowClassName(), "FCckyy");
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // The class is looked up under the executable's module handle, which is where it must have
    // been registered.
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "FCckyy", &info));
    EXPECT_EQ(info.lpfnWndProc, &ShadowWindowProc);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // The background field has a brush handle type, so it is compared as an integer.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hbrBackground), 16);
    EXPECT_EQ(info.hIcon, LibrarySmallIcon());

    const FontSpec& f = DefaultFont();
    EXPECT_EQ(f.face, "宋体");
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.style, 0);
    EXPECT_EQ(f.colour, 0x000000u);
    EXPECT_EQ(f.glow, 0);
    EXPECT_EQ(f.glowColour, 0xFFFFFFu);
    EXPECT_EQ(f.glowRadius, 4);
    EXPECT_STREQ(PaintDoneText, "绘画完毕");

    EXPECT_TRUE(ForwardedMessages().empty());
    // LoadCursorA with a null module returns shared system cursors, so equal handles mean the same
    // cursor.
    EXPECT_EQ(HandCursor(), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(SizeWeCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    // the test program carries neither icon 129 nor "DEFAULT_ICON"
    EXPECT_EQ(LibrarySmallIcon(), nullptr);
}

TEST(SkinLibrary, SecondStartLeavesNoEarlierCopyBehind)
{
    InitSkinLibrary();
    const std::vector<std::uint8_t> before = SkinImage(14);
    // The counts are taken after the first start, so only objects added by the repeats would show
    // up.
    const DWORD gdi = testsupport::GdiObjectCount();
    const DWORD user = testsupport::UserObjectCount();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(InitSkinLibrary(), 0);
    EXPECT_TRUE(EnsureGdiplusStarted());  // the first start is kept
    EXPECT_EQ(testsupport::GdiObjectCount(), gdi);
    EXPECT_EQ(testsupport::UserObjectCount(), user);
    EXPECT_EQ(CheckBoxFrames().GetFrameCount(), 6);
    EXPECT_EQ(SmallStripFrames().GetFrameCount(), 5);
    EXPECT_EQ(SkinImage(14), before);
    EXPECT_EQ(ShadowWindowClassName(), "FCckyy");
    // no second shadow class under another name
    const std::string other = "FCckyy" + std::to_string(reinterpret_cast<std::uintptr_t>(&ShadowWindowProc));
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), other.c_str(), &info));
}

namespace {

// Counts the calls made to the replacement start-up functions.
int g_startups = 0;
// Counts itself and gives no token, so each caller treats GDI+ as not started.
std::uintptr_t StartWithoutToken()
{
    ++g_startups;
    return 0;
}
// Gives a non-zero token, which the library must keep after this call.
std::uintptr_t StartWithToken()
{
    ++g_startups;
    return 0x5A17;
}

} // namespace

TEST(SkinLibrary, AStartUpWithoutTokenIsTriedAgainUntilOneGivesATokenWhichIsKept)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    // The real token, expected back once the saved state is restored.
    const std::uintptr_t real = GdiplusToken();
    EXPECT_NE(real, 0u);
    // GDI+ keeps running underneath; only the library's view of its start-up is replaced
    const GdiplusStartupState saved = ReplaceGdiplusStartup({&StartWithoutToken, 0});
    g_startups = 0;

    // With no token, the call reports failure and the token stays 0. One call means one attempt.
    EXPECT_FALSE(EnsureGdiplusStarted());
    EXPECT_EQ(GdiplusToken(), 0u);
    EXPECT_EQ(g_startups, 1);
    // the initialiser tries too, and goes on with its other steps when it gets no token
    EXPECT_EQ(InitSkinLibrary(), 0);
    // Checked with GE because the initialiser may try more than once.
    EXPECT_GE(g_startups, 2);
    // Image copies and the default font are still set up even though start-up failed.
    EXPECT_EQ(SkinImage(20).size(), CarriedSkinImage(20)->size);
    EXPECT_EQ(DefaultFont().face, "宋体");
    // each component's initialisation tries again
    int before = g_startups;
    { probe::Probe component; }
    // Constructing and destroying one Probe makes exactly one attempt.
    EXPECT_EQ(g_startups, before + 1);
    EXPECT_EQ(GdiplusToken(), 0u);

    ReplaceGdiplusStartup({&StartWithToken, 0});
    before = g_startups;
    { probe::Probe component; }
    EXPECT_EQ(g_startups, before + 1);
    EXPECT_EQ(GdiplusToken(), 0x5A17u);
    // the token is kept: neither the next component nor a direct call starts GDI+ again
    { probe::Probe component; }
    EXPECT_TRUE(EnsureGdiplusStarted());
    EXPECT_EQ(g_startups, before + 1);
    EXPECT_EQ(GdiplusToken(), 0x5A17u);

    // Restoring the saved state brings back the real token. The returned state shows which call
    // had been in place.
    const GdiplusStartupState replaced = ReplaceGdiplusStartup(saved);
    EXPECT_EQ(replaced.call, &StartWithToken);
    EXPECT_EQ(GdiplusToken(), real);
    EXPECT_TRUE(EnsureGdiplusStarted());
}

namespace {
// Hands every message to DefWindowProcA, so a class registered with it can create windows.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
} // namespace

// The first registration keeps the name. The second falls back to the name plus the procedure's
// address in decimal. The third fails because both names are taken.
TEST(SkinLibrary, RegisteringATakenNameUsesTheProcedureAddress)
{
    std::string name;
    ASSERT_TRUE(RegisterSkinWindowClass("KsSkinTestClass", &PlainProc, &name));
    EXPECT_EQ(name, "KsSkinTestClass");
    ASSERT_TRUE(RegisterSkinWindowClass("KsSkinTestClass", &PlainProc, &name));
    EXPECT_EQ(name, "KsSkinTestClass" + std::to_string(reinterpret_cast<std::uintptr_t>(&PlainProc)));
    // On failure, name reports the base name.
    EXPECT_FALSE(RegisterSkinWindowClass("KsSkinTestClass", &PlainProc, &name));
    EXPECT_EQ(name, "KsSkinTestClass");
    // A window can be created from the class registered under the base name.
    HWND w = CreateWindowExA(0, "KsSkinTestClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    DestroyWindow(w);
}

TEST(SkinLibrary, ModuleWithoutIconsGivesNoSmallIcon)
{
    EXPECT_EQ(LoadLibrarySmallIcon(GetModuleHandleA(nullptr)), nullptr);
    EXPECT_EQ(LoadLibrarySmallIcon(GetModuleHandleA("kernel32.dll")), nullptr);
}

namespace {

// Writes v little-endian into four bytes at at, so 0x20 becomes 20 00 00 00. The caller must keep
// at + 4 within the vector.
void Put32(std::vector<std::uint8_t>& file, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TEST(SkinLibrary, DamagedCursorBytesNeverReadOutsideTheirBuffer)
{
    const std::vector<std::uint8_t> good = testsupport::CursorFileBytes();
    HCURSOR c = CreateCursorFromCurBytes(good);
    EXPECT_NE(c, nullptr);
    if (c) DestroyCursor(c);

    // Offset 14 holds the image size and offset 18 the image offset of the first directory entry.
    // In the first case, 0x20 + 0xFFFFFFF0 wraps to 0x10 in 32 bits, so a sum-only end check would
    // pass it.
    struct Case { const char* name; std::uint32_t size, offset; } cases[] = {
        {"offset wraps with size", 0x20, 0xFFFFFFF0u},
        {"size wraps with offset", 0xFFFFFFF0u, 0x20},
        {"offset past the end", 16, static_cast<std::uint32_t>(good.size())},
        {"image one byte too long", static_cast<std::uint32_t>(good.size() - 22 + 1), 22},
        {"huge size", 0x7FFFFFFFu, 22},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a fresh copy, so only the two patched fields differ from the good
        // bytes.
        std::vector<std::uint8_t> bad = good;
        Put32(bad, 14, k.size);
        Put32(bad, 18, k.offset);
        EXPECT_EQ(CreateCursorFromCurBytes(bad), nullptr);
    }
    std::vector<std::uint8_t> icon = good;
    // Byte 2 holds the header's resource type. Setting it to 1 marks an icon rather than a cursor,
    // and the bytes must then be refused.
    icon[2] = 1;
    EXPECT_EQ(CreateCursorFromCurBytes(icon), nullptr);
    // Only the 22 bytes of header and one directory entry remain, with no image data after them.
    EXPECT_EQ(CreateCursorFromCurBytes(std::vector<std::uint8_t>(good.begin(), good.begin() + 22)), nullptr);
}
