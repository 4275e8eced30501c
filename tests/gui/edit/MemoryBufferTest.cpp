/*
 * Tests a growable byte store whose changes return 1 when done and 0 when refused, and whose reads
 * take an optional start and length. Offsets are 0-based: InsertAt(0) puts bytes in front and
 * Read(1, 2) of {1, 2, 3, 4} gives {2, 3}. Reads clamp rather than fail, while insert and delete
 * refuse offsets outside the bytes and leave them unchanged.
 */
#include <gtest/gtest.h>

#include <optional>

#include "gui/edit/MemoryBuffer.h"

using ks::MemoryBuffer;
using Bytes = MemoryBuffer::Bytes;

TEST(MemoryBuffer, NewBufferIsEmptyAndClearKeepsItUsable)
{
    MemoryBuffer buffer;
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_TRUE(buffer.Read().empty());
    buffer.Clear();
    EXPECT_EQ(buffer.Append({5}), 1);
    EXPECT_EQ(buffer.Read(), Bytes({5}));
}

TEST(MemoryBuffer, ReadsFollowTheStartAndLengthRules)
{
    MemoryBuffer buffer;
    buffer.Append({1, 2});
    buffer.Append({3, 4});
    struct Case {
        std::optional<std::int32_t> start, length;
        Bytes expected;
    } cases[] = {
        {std::nullopt, std::nullopt, {1, 2, 3, 4}},
        {1, 2, {2, 3}},
        {-5, 2, {1, 2}},
        {3, 10, {4}},
        {2, std::nullopt, {}},
        {std::nullopt, 3, {1, 2, 3}},
        {0, 0, {}},
        {1, -1, {}},
        {4, 1, {}},          // starts at the end
        {1000000, 5, {}},    // starts far past the end
        {0x7FFFFFFF, 0x7FFFFFFF, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buffer.Read(c.start, c.length), c.expected)
            << "start " << c.start.value_or(-99) << " length " << c.length.value_or(-99);
}

TEST(MemoryBuffer, WriteReplacesTheWholeContent)
{
    MemoryBuffer buffer;
    buffer.Append({1, 2, 3, 4});
    EXPECT_EQ(buffer.Write({9, 8}), 1);
    EXPECT_EQ(buffer.Read(), Bytes({9, 8}));
}

TEST(MemoryBuffer, InsertAndDeleteWithinTheBytes)
{
    MemoryBuffer buffer;
    buffer.Append({1, 2});
    EXPECT_EQ(buffer.InsertAt(0, {7}), 1);
    EXPECT_EQ(buffer.Read(), Bytes({7, 1, 2}));
    // An offset equal to the length is allowed and appends; DeleteRange cuts a long length at the
    // end.
    EXPECT_EQ(buffer.InsertAt(3, {8}), 1);
    EXPECT_EQ(buffer.Read(), Bytes({7, 1, 2, 8}));
    EXPECT_EQ(buffer.DeleteRange(1, 10), 1);
    EXPECT_EQ(buffer.Read(), Bytes({7}));
    // DeleteRange accepts the end offset and removes nothing, while InsertAt refuses any offset
    // past the length.
    EXPECT_EQ(buffer.DeleteRange(1, 1), 1);  // at the end: nothing to remove
    EXPECT_EQ(buffer.Read(), Bytes({7}));
}

TEST(MemoryBuffer, OffsetsOutsideTheBytesAreRefusedWithoutChange)
{
    MemoryBuffer buffer;
    buffer.Append({1, 2, 3});
    EXPECT_EQ(buffer.InsertAt(-1, {9}), 0);
    EXPECT_EQ(buffer.InsertAt(4, {9}), 0);
    EXPECT_EQ(buffer.InsertAt(0x7FFFFFFF, {9}), 0);
    EXPECT_EQ(buffer.DeleteRange(-1, 1), 0);
    EXPECT_EQ(buffer.DeleteRange(4, 1), 0);
    // A negative length is refused, unlike Read, which only returns nothing for it.
    EXPECT_EQ(buffer.DeleteRange(0, -2), 0);
    EXPECT_EQ(buffer.Read(), Bytes({1, 2, 3}));
}
