/*
 * Exercises the small window and memory helpers against real windows, device contexts and handles:
 * state flags, a child's rectangle in parent client coordinates, clipping out visible children,
 * standard and .cur cursors, raw reads and writes at byte-set addresses, boolean text parsing and
 * class unregistering. Each test creates its own windows with MakeWindow or CreateWindowExA and
 * destroys them itself. CursorFile builds a cursor file byte by byte, so the parser can be fed
 * both well-formed and damaged input.
 */
#include "gui/foundation/WindowHelpers.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace ks;

namespace {

// Child windows get WS_CHILD and take visibility from the style bit. Top-level ones are WS_POPUP
// and, when visible, are shown afterwards with SW_SHOWNA so they never take activation.
HWND MakeWindow(HWND parent, int x, int y, int w, int h, bool visible, DWORD exStyle = 0)
{
    // top-level windows are shown without activation, which Wine does at once
    const DWORD style = parent ? WS_CHILD | (visible ? WS_VISIBLE : 0) : WS_POPUP;
    HWND window = CreateWindowExA(exStyle, "STATIC", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    if (!parent && visible) ShowWindow(window, SW_SHOWNA);
    return window;
}

// A .cur file of one 32 x 32 monochrome image with hotspot (5, 7).
std::vector<std::uint8_t> CursorFile(std::uint16_t type = 2)
{
    // The image block is a 40-byte BITMAPINFOHEADER, an 8-byte two-entry palette, then XOR and AND
    // masks of 32 rows of 4 bytes each (32 pixels at 1 bit): 40 + 8 + 256 = 304 bytes.
    std::vector<std::uint8_t> image(40 + 8 + 2 * 32 * 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 32;
    // The height of 64 is twice the 32 rows, because a cursor image stacks the XOR mask over the
    // AND mask.
    header.biHeight = 64;
    header.biPlanes = 1;
    header.biBitCount = 1;
    std::memcpy(image.data(), &header, 40);
    image[44] = image[45] = image[46] = 0xFF;  // palette entry 1 white
    std::fill(image.begin() + 48 + 32 * 4, image.end(), 0xFF);  // AND mask: transparent
    // The file is a 6-byte header (reserved, type, count) plus one 16-byte directory entry, so the
    // image starts at offset 22 and the file is 326 bytes.
    std::vector<std::uint8_t> file(22 + image.size(), 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) { file[at] = v & 0xFF; file[at + 1] = (v >> 8) & 0xFF; };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    // Type 2 marks a cursor; passing 1 yields an icon file, which the parser must refuse.
    put16(2, type);
    put16(4, 1);
    file[6] = 32;
    file[7] = 32;
    // In the directory entry, bytes 10 and 12 hold the hotspot x and y, checked later as (5, 7).
    // Bytes 14 and 18 hold the image size and its offset.
    put16(10, 5);
    put16(12, 7);
    put32(14, static_cast<std::uint32_t>(image.size()));
    put32(18, 22);
    std::copy(image.begin(), image.end(), file.begin() + 22);
    return file;
}

} // namespace

TEST(WindowHelpers, WindowStateTests)
{
    HWND shown = MakeWindow(nullptr, 0, 0, 20, 20, true, WS_EX_TRANSPARENT);
    HWND hidden = MakeWindow(nullptr, 0, 0, 20, 20, false);
    EXPECT_EQ(IsWindowShown(shown), 1);
    EXPECT_EQ(IsWindowShown(hidden), 0);
    EXPECT_EQ(IsWindowValid(hidden), 1);
    EXPECT_EQ(HasTransparentExStyle(shown), 1);
    EXPECT_EQ(HasTransparentExStyle(hidden), 0);
    DestroyWindow(shown);
    DestroyWindow(hidden);
    // The same handle reads 0 once the window is destroyed, and a null handle reads 0 as well.
    EXPECT_EQ(IsWindowValid(hidden), 0);
    EXPECT_EQ(IsWindowValid(nullptr), 0);
}

TEST(WindowHelpers, ChildRectangleRelativeToParentClient)
{
    // The border makes the parent's client area differ from its window rectangle, so the expected
    // values prove client coordinates: right is 15 + 40 = 55 and bottom is 25 + 30 = 55.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND child = MakeWindow(parent, 15, 25, 40, 30, true);
    const RECT r = GetRectInParentClient(child);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.right, 55);
    EXPECT_EQ(r.bottom, 55);
    DestroyWindow(parent);
}

TEST(WindowHelpers, ExcludeVisibleChildrenSkipsHiddenChildrenAndGrandchildren)
{
    HWND parent = MakeWindow(nullptr, 0, 0, 200, 200, true);
    MakeWindow(parent, 10, 10, 30, 30, true);                    // excluded
    HWND hidden = MakeWindow(parent, 100, 10, 30, 30, false);  // ignored
    MakeWindow(hidden, 0, 0, 10, 10, true);                     // grandchild, ignored
    // This child spans x -20 to 20, so only its part inside the parent (x 0 to 20) is excluded:
    // (5, 160) falls inside it and (25, 160) outside.
    MakeWindow(parent, -20, 150, 40, 30, true);                  // clipped to the left edge
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 200);
    SelectObject(dc, bitmap);
    // Given a DC, the helper clips that DC and returns it. (20, 20) lies in the first child, (105,
    // 15) lies in the hidden child, and (60, 60) lies in no child.
    EXPECT_EQ(ExcludeVisibleChildren(parent, dc), dc);
    EXPECT_FALSE(PtVisible(dc, 20, 20));
    EXPECT_TRUE(PtVisible(dc, 105, 15));
    EXPECT_FALSE(PtVisible(dc, 5, 160));
    EXPECT_TRUE(PtVisible(dc, 25, 160));
    EXPECT_TRUE(PtVisible(dc, 60, 60));
    DeleteDC(dc);
    DeleteObject(bitmap);

    // Without a DC argument the helper fetches the window's own DC, which the caller must give
    // back with ReleaseDC.
    HDC own = ExcludeVisibleChildren(parent);  // the window's own DC
    EXPECT_NE(own, nullptr);
    ReleaseDC(parent, own);
    DestroyWindow(parent);
}

TEST(WindowHelpers, StandardCursorsByNumber)
{
    const struct {
        int number;
        LPCSTR id;
    } cases[] = {{0, IDC_ARROW}, {13, IDC_ARROW}, {-1, IDC_ARROW}, {1, IDC_CROSS}, {3, IDC_IBEAM},
                 {9, IDC_SIZEWE}, {11, IDC_WAIT}, {12, IDC_HAND}};
    // Out-of-range numbers such as 13 and -1 fall back to the arrow, the same as 0.
    for (const auto& c : cases) EXPECT_EQ(LoadStandardCursor(c.number), LoadCursorA(nullptr, c.id)) << c.number;
}

TEST(WindowHelpers, CursorFromCurBytes)
{
    const std::vector<std::uint8_t> good = CursorFile();
    // Success is judged through GetIconInfo: a cursor reports fIcon false and the hotspot that was
    // written into the directory entry.
    HCURSOR cursor = CreateCursorFromCurBytes(good);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    // GetIconInfo hands back bitmaps that the caller must delete.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyCursor(cursor);

    EXPECT_EQ(CreateCursorFromCurBytes(CursorFile(1)), nullptr);  // an icon file
    // These 22 bytes hold the header and directory entry but no image.
    EXPECT_EQ(CreateCursorFromCurBytes(std::vector<std::uint8_t>(good.begin(), good.begin() + 22)), nullptr);
    EXPECT_EQ(CreateCursorFromCurBytes({}), nullptr);
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);  // image runs past the end
    EXPECT_EQ(CreateCursorFromCurBytes(truncated), nullptr);
    std::vector<std::uint8_t> farOffset = good;
    // Byte 21 is the top byte of the image offset, so 0x7F there puts the offset near 2 GB, far
    // past the 326-byte file.
    farOffset[21] = 0x7F;  // offset far beyond the bytes
    EXPECT_EQ(CreateCursorFromCurBytes(farOffset), nullptr);
    std::vector<std::uint8_t> noImages = good;
    // Byte 4 is the low byte of the image count; a count of zero must be refused.
    noImages[4] = 0;
    EXPECT_EQ(CreateCursorFromCurBytes(noImages), nullptr);
}

TEST(WindowHelpers, TextsAndValuesAtAddresses)
{
    const std::string text = "设置";
    // TextAddress exposes a string's bytes as an integer address; reading that address back must
    // return the same multi-byte text, and address 0 gives an empty string.
    EXPECT_EQ(TextFromAddress(TextAddress(text)), text);
    EXPECT_EQ(TextFromAddress(0), "");
    std::vector<std::uint8_t> bytes{0x01, 0xFE, 0x34, 0x12, 0x78, 0x56};
    const std::intptr_t at = ByteSetDataAddress(bytes);
    // Reads are little-endian and may start at any offset: bytes 34 12 at offset 2 give 0x1234,
    // and bytes 01 FE at offset 0 give 0xFE01.
    EXPECT_EQ(ReadByteAt(at + 1), 0xFE);
    EXPECT_EQ(ReadWordAt(at + 2), 0x1234);
    EXPECT_EQ(ReadWordAt(at), 0xFE01);
    EXPECT_EQ(ReadDwordAt(at + 2), 0x56781234);
    // WriteDwordAt returns the address it wrote to; writing -1 at offset 1 sets bytes 1 to 4 to
    // 0xFF.
    EXPECT_EQ(WriteDwordAt(at + 1, -1), at + 1);
    EXPECT_EQ(ReadDwordAt(at + 1), -1);
    // An empty byte set has no data address and answers 0.
    EXPECT_EQ(ByteSetDataAddress({}), 0);
}

TEST(WindowHelpers, BoolTexts)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"真", 1}, {"1", 1}, {"假", 0}, {"0", 0}, {"", 0}, {"true", 0}, {"11", 0}};
    // Only the exact texts 真 and 1 give 1; 假, 0, the empty text, true and 11 all give 0.
    for (const auto& c : cases) EXPECT_EQ(ParseBoolText(c.text), c.value) << c.text;
}

TEST(WindowHelpers, UnregisterWindowClassOfOwnModule)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsHelperProbeClass";
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_TRUE(UnregisterWindowClass("KsHelperProbeClass"));
    EXPECT_FALSE(UnregisterWindowClass("KsHelperProbeClass"));
}
