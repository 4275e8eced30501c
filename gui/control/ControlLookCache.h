// Finished looks of a control kept between paints. A control whose paint draws the same picture
// from the same inputs again (a push button repainted in the same state, a face shown again on
// hover) keeps the picture under a key made of every input of its look and copies it back when
// the key matches, instead of drawing paths, gradients and text anew. Any change of an input
// gives another key, so nothing has to be invalidated by hand; the cache only holds the last few
// looks and is emptied with the control.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

// The inputs of one look as a byte string; two keys are equal when every input is. Large inputs
// (images) go in as a version number their owner steps on every change.
class LookKey {
public:
    LookKey& Add(std::int64_t value);
    LookKey& Add(const std::string& text);
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// true when a control's look may be taken from a cache: no draw hook of the control (one in the
// per-primitive mode must see every primitive) through the library's hook registry. window and
// id name the control as the hook registry knows it.
bool LookCacheAllowed(HWND window, std::int32_t id);
// The fill mode of the window's brushes (solid replacements of gradients), an input of every look.
std::int32_t LookFillMode(HWND window);

class ControlLookCache {
public:
    explicit ControlLookCache(std::size_t capacity = 3) : capacity_(capacity) {}
    ~ControlLookCache() { Clear(); }
    ControlLookCache(const ControlLookCache&) = delete;
    ControlLookCache& operator=(const ControlLookCache&) = delete;
    ControlLookCache(ControlLookCache&& other) noexcept;
    ControlLookCache& operator=(ControlLookCache&& other) noexcept;

    // Copies the width x height look kept under key into dc at (0, 0); false (dc untouched) when
    // no look of that key and size is kept.
    bool CopyTo(const LookKey& key, HDC dc, int width, int height);
    // Keeps a copy of dc's width x height image under key, dropping the least recently used look
    // beyond the capacity.
    void Keep(const LookKey& key, HDC dc, int width, int height);
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        HDC dc = nullptr;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };
    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

} // namespace ks
