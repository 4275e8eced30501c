/*
 * Tests the helpers that read and write integers at raw addresses and the swaps that check
 * readability first. They run against a block of four adjacent pages with known protections. This
 * shows that every byte a read or write touches is checked, and that a failed access answers 0
 * instead of faulting.
 */
#include "gui/foundation/MemoryAccess.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ks;

TEST(MemoryAccess, TextsAndValuesAtAddresses)
{
    const std::string text = "设置";
    EXPECT_EQ(TextFromAddress(TextAddress(text)), text);
    // Address 0 is not read and yields an empty string.
    EXPECT_EQ(TextFromAddress(0), "");
    std::vector<std::uint8_t> bytes{0x01, 0xFE, 0x34, 0x12, 0x78, 0x56};
    const std::intptr_t at = ByteSetDataAddress(bytes);
    EXPECT_EQ(ReadByteAt(at + 1), 0xFE);
    // Reads are little-endian and word reads are unsigned: bytes 0x34, 0x12 at at+2 give 0x1234,
    // and bytes 0x01, 0xFE at at give 0xFE01 rather than a negative value.
    EXPECT_EQ(ReadWordAt(at + 2), 0x1234);
    EXPECT_EQ(ReadWordAt(at), 0xFE01);
    EXPECT_EQ(ReadDwordAt(at + 2), 0x56781234);
    // The write covers bytes 1 to 4 and returns its address on success; reading it back gives -1
    // because dword reads are signed.
    EXPECT_EQ(WriteDwordAt(at + 1, -1), at + 1);
    EXPECT_EQ(ReadDwordAt(at + 1), -1);
    EXPECT_EQ(ByteSetDataAddress({}), 0);
}

TEST(MemoryAccess, GuardedSwaps)
{
    std::int32_t a = 1, b = 2;
    // A successful swap returns the first variable's address; a null or unreadable partner gives 0
    // and leaves both values unchanged.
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

namespace {

// Four pages side by side: read-write, read-only, no access, reserved only.
class Pages {
public:
    Pages()
    {
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        size = info.dwPageSize;
        // The fill with 0x11 must come before page 1 is made read-only, because it would fault
        // afterwards; page 3 is reserved but never committed.
        base = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 4 * size, MEM_RESERVE, PAGE_NOACCESS));
        VirtualAlloc(base, 3 * size, MEM_COMMIT, PAGE_READWRITE);
        std::memset(base, 0x11, 2 * size);
        DWORD old = 0;
        VirtualProtect(Page(1), size, PAGE_READONLY, &old);
        VirtualProtect(Page(2), size, PAGE_NOACCESS, &old);
    }
    ~Pages() { VirtualFree(base, 0, MEM_RELEASE); }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    std::uint8_t* Page(int n) const { return base + static_cast<std::size_t>(n) * size; }
    std::intptr_t At(int page, int offset) const
    {
        return reinterpret_cast<std::intptr_t>(Page(page)) + static_cast<std::intptr_t>(offset);
    }

    std::uint8_t* base = nullptr;
    std::size_t size = 0;
};

} // namespace

TEST(MemoryAccess, AccessIsCheckedForEveryByteTouched)
{
    Pages pages;
    ASSERT_NE(pages.base, nullptr);
    // Offsets near end straddle the next page: offset end-2 with 4 bytes touches two bytes on each
    // side, so one bad byte refuses the whole range.
    const int end = static_cast<int>(pages.size);
    struct Case {
        const char* name;
        int page, offset;
        std::size_t size;
        bool readable, writable;
    } cases[] = {
        {"read-write", 0, 8, 4, true, true},
        {"last bytes of read-write", 0, end - 8, 8, true, true},
        {"read-write into read-only", 0, end - 2, 4, true, false},
        {"read-only", 1, 8, 4, true, false},
        {"read-only into no access", 1, end - 2, 4, false, false},
        {"no access", 2, 0, 1, false, false},
        {"reserved only", 3, 0, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::intptr_t at = pages.At(c.page, c.offset);
        EXPECT_EQ(IsMemoryAccessible(at, c.size, false), c.readable);
        EXPECT_EQ(IsMemoryAccessible(at, c.size, true), c.writable);
        EXPECT_EQ(WriteDwordAt(at, 0x22334455), c.writable ? at : 0);
        // A readable but unwritable range keeps the 0x11 fill, so it reads 0x11111111.
        if (c.readable) EXPECT_EQ(ReadDwordAt(at), c.writable ? 0x22334455 : 0x11111111);
        else EXPECT_EQ(ReadDwordAt(at), 0);
    }
    EXPECT_EQ(pages.Page(0)[end - 2], 0x11);  // the refused write left the readable part alone
    EXPECT_EQ(ReadByteAt(pages.At(2, 0)), 0);
    // A word at the last byte of page 1 runs into page 2, so it reads 0, while a word at the start
    // of page 1 reads the fill.
    EXPECT_EQ(ReadWordAt(pages.At(1, end - 1)), 0);
    EXPECT_EQ(ReadWordAt(pages.At(1, 0)), 0x1111);
    EXPECT_FALSE(IsMemoryAccessible(0, 4, false));
    EXPECT_FALSE(IsMemoryAccessible(-2, 4, false));  // wraps around the address space
}

TEST(MemoryAccess, SwapsWriteOnlyWhereBothVariablesAreWritable)
{
    Pages pages;
    ASSERT_NE(pages.base, nullptr);
    auto* writable = reinterpret_cast<std::int32_t*>(pages.Page(0));
    auto* readOnly = reinterpret_cast<std::int32_t*>(pages.Page(1));
    auto* straddling = reinterpret_cast<std::int32_t*>(pages.Page(1) - 2);
    for (auto swap : {&SwapIfReadable, &SwapIfBothReadable}) {
        *writable = 5;
        for (std::int32_t* other : {readOnly, straddling}) {
            EXPECT_EQ(swap(writable, other), 0);
            EXPECT_EQ(swap(other, writable), 0);
            EXPECT_EQ(*writable, 5);
        }
        EXPECT_EQ(*readOnly, 0x11111111);
        std::int32_t local = 9;
        EXPECT_EQ(swap(writable, &local), reinterpret_cast<std::intptr_t>(writable));
        EXPECT_EQ(*writable, 9);
        EXPECT_EQ(local, 5);
    }
}
