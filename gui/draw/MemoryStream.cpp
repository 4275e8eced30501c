/*
 * Owns a movable global block and a COM stream opened over it. It fills the block from bytes or
 * takes over an existing stream, and reads the stream's contents back up to its logical end.
 */
#include "gui/draw/MemoryStream.h"

#include <cstring>

namespace ks {

MemoryStream::~MemoryStream() { Release(1); }

IStream* MemoryStream::CreateFromBytes(const std::vector<std::uint8_t>& bytes, std::optional<std::size_t> size)
{
    Release(1);
    const std::size_t n = size ? *size : bytes.size();
    // The block is zero-filled, so a size above the byte count leaves a zero tail: 10 bytes with
    // size 16 end in 6 zeros. A smaller size cuts the bytes short.
    memory_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    if (!memory_) return nullptr;
    if (n > 0) {
        if (void* data = GlobalLock(memory_)) {
            const std::size_t copy = n < bytes.size() ? n : bytes.size();
            if (copy > 0) std::memcpy(data, bytes.data(), copy);
            GlobalUnlock(memory_);
        }
    }
    // FALSE means releasing the stream leaves the block alive; Release(1) frees the block
    // separately.
    if (FAILED(CreateStreamOnHGlobal(memory_, FALSE, &stream_))) stream_ = nullptr;
    return stream_;
}

void MemoryStream::Release(int freeMemory)
{
    if (stream_) {
        stream_->Release();
        stream_ = nullptr;
    }
    if (freeMemory == 1 && memory_) {
        GlobalFree(memory_);
        memory_ = nullptr;
    }
}

std::size_t MemoryStream::GetSize() const { return memory_ ? GlobalSize(memory_) : 0; }

int MemoryStream::Attach(IStream* stream)
{
    Release(1);
    if (stream) GetHGlobalFromStream(stream, &memory_);
    stream_ = stream;
    return memory_ ? 1 : 0;
}

std::vector<std::uint8_t> MemoryStream::ReadAllBytes()
{
    std::vector<std::uint8_t> bytes;
    if (!memory_) return bytes;
    std::size_t size = GlobalSize(memory_);
    // the stream's logical end, not the block's (rounded-up) size
    if (stream_) {
        STATSTG stat{};
        // For example, a Stat size of 10 over a 16-byte block gives 10 bytes.
        if (SUCCEEDED(stream_->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart < size)
            size = static_cast<std::size_t>(stat.cbSize.QuadPart);
    }
    if (size == 0) return bytes;
    if (const void* data = GlobalLock(memory_)) {
        bytes.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
        GlobalUnlock(memory_);
    }
    return bytes;
}

} // namespace ks
