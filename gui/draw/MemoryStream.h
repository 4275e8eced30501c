// An IStream over a movable global memory block.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ks {

class MemoryStream {
public:
    MemoryStream() = default;
    ~MemoryStream();  // releases the stream and frees the block
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&& other) noexcept
        : memory_(std::exchange(other.memory_, nullptr)), stream_(std::exchange(other.stream_, nullptr))
    {
    }
    MemoryStream& operator=(MemoryStream&& other) noexcept
    {
        if (this != &other) {
            Release(1);
            memory_ = std::exchange(other.memory_, nullptr);
            stream_ = std::exchange(other.stream_, nullptr);
        }
        return *this;
    }

    // Releases the held stream and frees its block (dispose of a bitmap made from it first),
    // allocates a new block of size bytes (the byte set's length when not given), copies the
    // bytes into it and opens a stream on it at position 0. Returns the stream (owned by this
    // object), null when no block or stream could be had.
    IStream* CreateFromBytes(const std::vector<std::uint8_t>& bytes = {}, std::optional<std::size_t> size = {});
    // Releases the stream; freeMemory 1 also frees the block.
    void Release(int freeMemory);
    std::size_t GetSize() const;  // GlobalSize of the block, 0 without one
    IStream* GetStream() const { return stream_; }
    HGLOBAL GetHandle() const { return memory_; }
    // Releases what the object held and takes over the caller's reference to the stream (and the
    // block behind it, freed with the object); 1 when a global block is behind it.
    int Attach(IStream* stream);
    // The stream's bytes: up to its logical end (its Stat size), not the whole block.
    std::vector<std::uint8_t> ReadAllBytes();

private:
    HGLOBAL memory_ = nullptr;
    IStream* stream_ = nullptr;
};

} // namespace ks
