/*
 * Implements MemoryBuffer over a byte vector. Every edit checks its offsets first, and an
 * allocation failure while growing is caught and reported as 0 instead of propagating.
 */
#include "gui/edit/MemoryBuffer.h"

#include <algorithm>
#include <new>

namespace ks {

MemoryBuffer::Bytes MemoryBuffer::Read(std::optional<std::int32_t> start, std::optional<std::int32_t> length) const
{
    if (!start && !length) return bytes_;
    // 64-bit arithmetic keeps from + count from overflowing when start and length are both near
    // the int32 limit.
    const std::int64_t from = start && *start > 0 ? *start : 0;
    const std::int64_t wanted = length ? *length : 0;
    const std::int64_t held = static_cast<std::int64_t>(bytes_.size());
    if (wanted <= 0 || from >= held) return {};
    const std::int64_t count = std::min(wanted, held - from);
    return Bytes(bytes_.begin() + from, bytes_.begin() + from + count);
}

int MemoryBuffer::Write(const Bytes& bytes)
{
    try {
        // The copy is made before the swap: if it throws bad_alloc, the old content is still
        // whole.
        Bytes copy(bytes);
        bytes_.swap(copy);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int MemoryBuffer::Append(const Bytes& bytes) { return Append(bytes.data(), bytes.size()); }

int MemoryBuffer::Append(const void* data, std::size_t count)
{
    try {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int MemoryBuffer::InsertAt(std::int32_t offset, const Bytes& bytes)
{
    if (offset < 0 || offset > Length()) return 0;
    try {
        bytes_.insert(bytes_.begin() + offset, bytes.begin(), bytes.end());
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int MemoryBuffer::DeleteRange(std::int32_t offset, std::int32_t count)
{
    if (offset < 0 || offset > Length() || count < 0) return 0;
    // The count is clipped to what lies after offset. For example, Length 10, offset 8 and count 5
    // remove 2 bytes; an offset equal to Length removes nothing and still returns 1.
    const std::int32_t n = std::min(count, Length() - offset);
    bytes_.erase(bytes_.begin() + offset, bytes_.begin() + offset + n);
    return 1;
}

} // namespace ks
