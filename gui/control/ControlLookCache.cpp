/*
 * Builds look keys as length-tagged byte strings and keeps a small least-recently-used set of
 * memory DCs, one per key, which CopyTo blits back and Keep fills. A shared counter, clock_,
 * stamps each hit or store, so the entry with the smallest used value is the one Keep replaces
 * when the vector is full. Each entry's DC is released by Clear, the destructor, move assignment
 * or a failed Keep. LookCacheAllowed and LookFillMode read the window's entry in the draw hook
 * registry.
 */
#include "gui/control/ControlLookCache.h"

#include <algorithm>
#include <utility>

#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

LookKey& LookKey::Add(std::int64_t value)
{
    // The value's eight raw bytes are appended in native order, so every number takes a fixed
    // width and neighbouring values cannot run together.
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

LookKey& LookKey::Add(const std::string& text)
{
    // The length goes first, so adding "ab" then "c" gives a different key from adding "a" then
    // "bc".
    Add(static_cast<std::int64_t>(text.size()));
    bytes_.append(text);
    return *this;
}

bool LookCacheAllowed(HWND window, std::int32_t id)
{
    const DrawHookRegistry* registry = GetDrawHookRegistry();
    const int index = GetWindowIndex(window);
    // With no registry, or a window the registry does not list, no hook can be present, so caching
    // is allowed.
    if (!registry || index < 1) return true;
    return registry->Hook(index, id) == nullptr;
}

std::int32_t LookFillMode(HWND window)
{
    const DrawHookRegistry* registry = GetDrawHookRegistry();
    const int index = GetWindowIndex(window);
    return registry && index >= 1 ? registry->FillBrushMode(index) : 0;
}

ControlLookCache::ControlLookCache(ControlLookCache&& other) noexcept
    : capacity_(other.capacity_), entries_(std::move(other.entries_)), clock_(other.clock_)
{
    // The moved-from cache is emptied so that its destructor deletes none of the DCs now held
    // here.
    other.entries_.clear();
}

ControlLookCache& ControlLookCache::operator=(ControlLookCache&& other) noexcept
{
    if (this != &other) {
        Clear();
        capacity_ = other.capacity_;
        entries_ = std::move(other.entries_);
        clock_ = other.clock_;
        other.entries_.clear();
    }
    return *this;
}

bool ControlLookCache::CopyTo(const LookKey& key, HDC dc, int width, int height)
{
    if (!dc || width < 1 || height < 1) return false;
    for (Entry& e : entries_) {
        // The size must match as well as the key, so the same key at another size is a miss.
        if (e.width != width || e.height != height || e.key != key.Bytes()) continue;
        if (!BitBlt(dc, 0, 0, width, height, e.dc, 0, 0, SRCCOPY)) return false;
        e.used = ++clock_;
        return true;
    }
    return false;
}

void ControlLookCache::Keep(const LookKey& key, HDC dc, int width, int height)
{
    if (!dc || width < 1 || height < 1 || capacity_ == 0) return;
    // Pending GDI drawing on dc is flushed so that the copy below sees the finished picture.
    GdiFlush();
    // An entry with the same key is reused at any size. Otherwise, when the cache is full, the
    // least recently used entry is replaced. For example, with capacity 3 and used stamps 5, 9 and
    // 7, the entry stamped 5 is taken.
    auto slot = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key.Bytes(); });
    if (slot == entries_.end() && entries_.size() >= capacity_)
        slot = std::min_element(entries_.begin(), entries_.end(),
                                [](const Entry& a, const Entry& b) { return a.used < b.used; });
    if (slot == entries_.end()) {
        entries_.push_back(Entry{});
        slot = entries_.end() - 1;
    }
    // A reused DC of another size is dropped so that one of the new size is made.
    if (slot->dc && (slot->width != width || slot->height != height)) {
        DeleteMemoryDc(slot->dc);
        slot->dc = nullptr;
    }
    if (!slot->dc) slot->dc = CreateMemoryDcForRect(RECT{0, 0, width, height});
    // When making or filling the DC fails, the slot is erased, so an evicted look is gone as well.
    if (!slot->dc || !BitBlt(slot->dc, 0, 0, width, height, dc, 0, 0, SRCCOPY)) {
        if (slot->dc) DeleteMemoryDc(slot->dc);
        entries_.erase(slot);
        return;
    }
    slot->key = key.Bytes();
    slot->width = width;
    slot->height = height;
    slot->used = ++clock_;
}

void ControlLookCache::Clear()
{
    for (Entry& e : entries_)
        if (e.dc) DeleteMemoryDc(e.dc);
    entries_.clear();
}

} // namespace ks
