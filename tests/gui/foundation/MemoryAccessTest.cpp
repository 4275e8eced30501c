#include "gui/foundation/MemoryAccess.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ks;

TEST(MemoryAccess, TextsAndValuesAtAddresses)
{
    const std::string text = "设置";
    EXPECT_EQ(TextFromAddress(TextAddress(text)), text);
    EXPECT_EQ(TextFromAddress(0), "");
    std::vector<std::uint8_t> bytes{0x01, 0xFE, 0x34, 0x12, 0x78, 0x56};
    const std::intptr_t at = ByteSetDataAddress(bytes);
    EXPECT_EQ(ReadByteAt(at + 1), 0xFE);
    EXPECT_EQ(ReadWordAt(at + 2), 0x1234);
    EXPECT_EQ(ReadWordAt(at), 0xFE01);
    EXPECT_EQ(ReadDwordAt(at + 2), 0x56781234);
    EXPECT_EQ(WriteDwordAt(at + 1, -1), at + 1);
    EXPECT_EQ(ReadDwordAt(at + 1), -1);
    EXPECT_EQ(ByteSetDataAddress({}), 0);
}

TEST(MemoryAccess, GuardedSwaps)
{
    std::int32_t a = 1, b = 2;
    EXPECT_EQ(SwapIfReadable(&a, &b), reinterpret_cast<std::intptr_t>(&a));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(SwapIfBothReadable(&a, &b), reinterpret_cast<std::intptr_t>(&a));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(SwapIfReadable(&a, nullptr), 0);
    EXPECT_EQ(SwapIfBothReadable(nullptr, &b), 0);
    auto* unreadable = reinterpret_cast<std::int32_t*>(0x10);
    EXPECT_EQ(SwapIfReadable(&a, unreadable), 0);
    EXPECT_EQ(a, 1);
}
