// MemoryBuffer: a growable byte buffer used as scratch space while UTF-16 text is assembled
// (the edit box joins its paragraphs in one, filters typed text through one). Offsets count bytes
// from 0. Every operation checks the offsets it is given: nothing reads or writes outside the
// bytes held.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace ks {

class MemoryBuffer {
public:
    using Bytes = std::vector<std::uint8_t>;

    MemoryBuffer() = default;
    MemoryBuffer(const MemoryBuffer&) = delete;
    MemoryBuffer& operator=(const MemoryBuffer&) = delete;

    std::int32_t Length() const { return static_cast<std::int32_t>(bytes_.size()); }
    // Neither given: the whole content. A start below 1 reads from 0; only a start: empty; only a
    // length: from 0. A length of 0 or less, or a start at or past the end: empty; a length past
    // the end stops at the end.
    Bytes Read(std::optional<std::int32_t> start = std::nullopt, std::optional<std::int32_t> length = std::nullopt) const;
    // Replaces the whole content with the bytes. 1 written, 0 when the storage cannot grow.
    int Write(const Bytes& bytes);
    void Clear() { bytes_.clear(); }
    // Adds the bytes after the last one. 1, or 0 when the storage cannot grow.
    int Append(const Bytes& bytes);
    int Append(const void* data, std::size_t count);
    // Inserts the bytes before the byte at offset (0..Length()). 0, and nothing changed, for an
    // offset outside that range or when the storage cannot grow.
    int InsertAt(std::int32_t offset, const Bytes& bytes);
    // Removes up to count bytes from offset on. 0, and nothing changed, for an offset outside
    // 0..Length() or a negative count.
    int DeleteRange(std::int32_t offset, std::int32_t count);

private:
    Bytes bytes_;
};

} // namespace ks
