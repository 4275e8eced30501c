/*
 * Turns raw addresses into values and texts and back, for code that passes addresses as integers.
 * IsMemoryAccessible asks the system about every memory region that a span of bytes touches. Each
 * fixed-size read, the write and the exchanges call it first and answer 0 when access is refused.
 */
#include "gui/foundation/MemoryAccess.h"

#include <windows.h>
#include <cstring>
#include <utility>

namespace ks {

// The address stays valid only while the text lives and is not changed.
std::intptr_t TextAddress(const std::string& text) { return reinterpret_cast<std::intptr_t>(text.c_str()); }

std::string TextFromAddress(std::intptr_t address)
{
    if (!address) return std::string();
    // Copies bytes up to the first zero byte.
    return std::string(reinterpret_cast<const char*>(address));
}

std::intptr_t ByteSetDataAddress(const std::vector<std::uint8_t>& bytes)
{
    return bytes.empty() ? 0 : reinterpret_cast<std::intptr_t>(bytes.data());
}

bool IsMemoryAccessible(std::intptr_t address, std::size_t size, bool write)
{
    if (!address || size == 0) return false;
    const auto first = static_cast<std::uintptr_t>(address);
    // Example: address 0x1000 with size 4 gives last 0x1003.
    const std::uintptr_t last = first + size - 1;
    if (last < first) return false;  // wraps around the address space
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // the bytes may span regions of different protection: check each region they touch
    for (std::uintptr_t at = first;;) {
        MEMORY_BASIC_INFORMATION info{};
        // Reserved or free memory fails here, as does a failed query.
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof(info)) || info.State != MEM_COMMIT)
            return false;
        // Guard pages are refused because touching one raises an exception.
        if ((info.Protect & (write ? writable : readable)) == 0 || (info.Protect & PAGE_GUARD) != 0)
            return false;
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (end == 0 || last < end) return true;  // end 0: the region reaches the top of memory
        // Bytes that straddle a region boundary, say a region ending at 0x2000 with last at
        // 0x2001, lead to a second query at 0x2000.
        at = end;
    }
}

std::int32_t ReadByteAt(std::intptr_t address)
{
    if (!IsMemoryAccessible(address, 1, false)) return 0;
    return *reinterpret_cast<const std::uint8_t*>(address);
}

std::int32_t ReadWordAt(std::intptr_t address)
{
    if (!IsMemoryAccessible(address, 2, false)) return 0;
    std::uint16_t v;
    // memcpy reads an unaligned address without a misaligned access. The value is unsigned, so
    // 0xFFFF gives 65535.
    std::memcpy(&v, reinterpret_cast<const void*>(address), 2);
    return v;
}

std::int32_t ReadDwordAt(std::intptr_t address)
{
    if (!IsMemoryAccessible(address, 4, false)) return 0;
    std::int32_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(address), 4);
    // A stored 0 cannot be told apart from a refused read.
    return v;
}

std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value)
{
    if (!IsMemoryAccessible(address, 4, true)) return 0;
    std::memcpy(reinterpret_cast<void*>(address), &value, 4);
    return address;
}

std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b)
{
    const auto at = reinterpret_cast<std::intptr_t>(a);
    // Both locations are written by the exchange, so both must be writable.
    if (!IsMemoryAccessible(at, 4, true) || !IsMemoryAccessible(reinterpret_cast<std::intptr_t>(b), 4, true)) return 0;
    std::swap(*a, *b);
    return at;
}

std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b) { return SwapIfBothReadable(a, b); }

} // namespace ks
