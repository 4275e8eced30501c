#include "gui/foundation/Cursors.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/common/TestSupport.h"

using namespace ks;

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
    const std::vector<std::uint8_t> good = testsupport::CursorFileBytes();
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

    EXPECT_EQ(CreateCursorFromCurBytes(testsupport::CursorFileBytes(1)), nullptr);  // an icon file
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
