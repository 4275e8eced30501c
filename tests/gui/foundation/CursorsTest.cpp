#include "gui/foundation/Cursors.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace ks;

namespace {

std::vector<std::uint8_t> CursorFile(std::uint16_t type = 2)
{
    std::vector<std::uint8_t> image(40 + 8 + 2 * 32 * 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 32;
    header.biHeight = 64;
    header.biPlanes = 1;
    header.biBitCount = 1;
    std::memcpy(image.data(), &header, 40);
    image[44] = image[45] = image[46] = 0xFF;  // palette entry 1 white
    std::fill(image.begin() + 48 + 32 * 4, image.end(), 0xFF);  // AND mask: transparent
    std::vector<std::uint8_t> file(22 + image.size(), 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) { file[at] = v & 0xFF; file[at + 1] = (v >> 8) & 0xFF; };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    put16(2, type);
    put16(4, 1);
    file[6] = 32;
    file[7] = 32;
    put16(10, 5);
    put16(12, 7);
    put32(14, static_cast<std::uint32_t>(image.size()));
    put32(18, 22);
    std::copy(image.begin(), image.end(), file.begin() + 22);
    return file;
}

} // namespace

TEST(Cursors, StandardCursorsByNumber)
{
    const struct {
        int number;
        LPCSTR id;
    } cases[] = {{0, IDC_ARROW}, {13, IDC_ARROW}, {-1, IDC_ARROW}, {1, IDC_CROSS}, {3, IDC_IBEAM},
                 {9, IDC_SIZEWE}, {11, IDC_WAIT}, {12, IDC_HAND}};
    for (const auto& c : cases) EXPECT_EQ(LoadStandardCursor(c.number), LoadCursorA(nullptr, c.id)) << c.number;
}

TEST(Cursors, CursorFromCurBytes)
{
    const std::vector<std::uint8_t> good = CursorFile();
    HCURSOR cursor = CreateCursorFromCurBytes(good);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyCursor(cursor);

    EXPECT_EQ(CreateCursorFromCurBytes(CursorFile(1)), nullptr);  // an icon file
    EXPECT_EQ(CreateCursorFromCurBytes(std::vector<std::uint8_t>(good.begin(), good.begin() + 22)), nullptr);
    EXPECT_EQ(CreateCursorFromCurBytes({}), nullptr);
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);  // image runs past the end
    EXPECT_EQ(CreateCursorFromCurBytes(truncated), nullptr);
    std::vector<std::uint8_t> farOffset = good;
    farOffset[21] = 0x7F;  // offset far beyond the bytes
    EXPECT_EQ(CreateCursorFromCurBytes(farOffset), nullptr);
    std::vector<std::uint8_t> noImages = good;
    noImages[4] = 0;
    EXPECT_EQ(CreateCursorFromCurBytes(noImages), nullptr);
}
