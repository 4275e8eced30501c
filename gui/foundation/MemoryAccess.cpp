#include "gui/foundation/MemoryAccess.h"

#include <windows.h>
#include <cstring>
#include <utility>

namespace ks {

std::intptr_t TextAddress(const std::string& text) { return reinterpret_cast<std::intptr_t>(text.c_str()); }

std::string TextFromAddress(std::intptr_t address)
{
    if (!address) return std::string();
    return std::string(reinterpret_cast<const char*>(address));
}

std::intptr_t ByteSetDataAddress(const std::vector<std::uint8_t>& bytes)
{
    return bytes.empty() ? 0 : reinterpret_cast<std::intptr_t>(bytes.data());
}

std::int32_t ReadByteAt(std::intptr_t address) { return *reinterpret_cast<const std::uint8_t*>(address); }

std::int32_t ReadWordAt(std::intptr_t address)
{
    std::uint16_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(address), 2);
    return v;
}

std::int32_t ReadDwordAt(std::intptr_t address)
{
    std::int32_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(address), 4);
    return v;
}

std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value)
{
    std::memcpy(reinterpret_cast<void*>(address), &value, 4);
    return address;
}

namespace {

bool Readable(const void* p)
{
    if (!p) return false;
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(p, &info, sizeof(info)) || info.State != MEM_COMMIT) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                           PAGE_EXECUTE_WRITECOPY;
    if ((info.Protect & readable) == 0 || (info.Protect & PAGE_GUARD) != 0) return false;
    const auto end = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
    return reinterpret_cast<std::uintptr_t>(p) + 4 <= end;
}

} // namespace

std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b)
{
    if (!a || !Readable(b)) return 0;
    std::swap(*a, *b);
    return reinterpret_cast<std::intptr_t>(a);
}

std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b)
{
    if (!Readable(a) || !Readable(b)) return 0;
    std::swap(*a, *b);
    return reinterpret_cast<std::intptr_t>(a);
}

} // namespace ks
