// Memory DCs on 32-bit bitmaps: making them, copying them out, and deleting them with the bitmap
// they own.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ks {

// A memory DC with a new bottom-up 32-bit DIB of the rectangle's size selected into it, every
// pixel 0 (fully transparent). The DC owns the DIB: release it with DeleteMemoryDc (or
// DeleteDcIfAny), which deletes the DIB with it. 0 when the DIB or DC cannot be made.
HDC CreateMemoryDcForRect(const RECT& rect);
// The memory DC maker underneath: a new memory DC with the bitmap selected, owning it (deleted
// with the DC by DeleteMemoryDc). Null, with the bitmap deleted, when no DC can be had; null for
// a null bitmap.
HDC CreateMemoryDcHolding(HBITMAP bitmap);
// A screen-compatible memory DC owning a 32-bit bitmap: width x height, or the image of the bytes.
// Null when the bitmap cannot be made (a size of 0, bytes that are no image).
HDC CreateMemoryDc(int width, int height, const std::optional<std::vector<std::uint8_t>>& imageBytes = {});

// Deletes a memory DC together with the bitmap selected into it. 1 when the DC was deleted,
// 0 for 0.
int DeleteMemoryDc(HDC dc);
// The same under the name the window layer uses for any DC it may hold.
inline int DeleteDcIfAny(HDC dc) { return DeleteMemoryDc(dc); }

// Owns one memory DC made by the makers above and deletes it, with its bitmap, when it goes or
// takes another. Move-only. A DC also handed to a window property for the composer stays owned
// here: the property is only a copy of the handle.
class MemoryDcOwner {
public:
    MemoryDcOwner() = default;
    explicit MemoryDcOwner(HDC dc) : dc_(dc) {}
    ~MemoryDcOwner() { DeleteMemoryDc(dc_); }
    MemoryDcOwner(const MemoryDcOwner&) = delete;
    MemoryDcOwner& operator=(const MemoryDcOwner&) = delete;
    MemoryDcOwner(MemoryDcOwner&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
    MemoryDcOwner& operator=(MemoryDcOwner&& other) noexcept
    {
        if (this != &other) Reset(std::exchange(other.dc_, nullptr));
        return *this;
    }

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    // Hands the DC over to a routine that deletes it; the owner holds nothing after.
    HDC Release() { return std::exchange(dc_, nullptr); }
    // Deletes the DC held (unless it is dc) and holds dc.
    void Reset(HDC dc = nullptr)
    {
        if (dc_ != dc) DeleteMemoryDc(dc_);
        dc_ = dc;
    }

private:
    HDC dc_ = nullptr;
};

// A bottom-up 32 bpp BI_RGB DIB section; bits receives the pixel address when given.
HBITMAP CreateDib32(std::int32_t width, std::int32_t height, void** bits = nullptr);

// A new 32-bit bitmap with the DC's (0, 0, width, height); deletes the source DC (with its
// bitmap) unless deleteSource is false.
HBITMAP CopyDcToBitmap(HDC source, int width, int height, bool deleteSource = true);

// The pixels of the 32-bit DIB section a memory DC holds (call GdiFlush before reading them).
struct DibView {
    std::uint8_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;
    bool bottomUp = false;

    // Row y, counted from the top.
    std::uint32_t* Line(int y) const
    {
        return reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride);
    }
};

// Fills view from the DIB section selected into dc; false when dc holds no 32-bit DIB section.
// The row order is the one the section's header gives, which holds for the bottom-up DIBs made
// here but not for every section: Wine gives a section made top-down a header that says
// bottom-up. ProbeRowOrder tells it for certain.
bool ViewDib(HDC dc, DibView& view);

// True when dc's logical units are its device pixels at the same place: the MM_TEXT map mode,
// no layout flags, window and viewport origins at 0 with equal extents, and an identity world
// transform whatever the graphics mode (a transform set in GM_ADVANCED may be kept after a switch
// back, and GDI still maps through it).
bool MapsOneToOne(HDC dc);

// Sets the view's row order (view from ViewDib(dc)) by what the pixels show: one pixel written
// through GDI at device (0, 0) of dc lands in the first row of the bits or the last, and is then
// put back as it was. False, with nothing written, on a DC that does not map one to one
// (MapsOneToOne), where the write could land anywhere. False, with the view as it was, when the
// write reached neither corner alone (a clip or mix mode keeps it off the top-left pixel, or
// leaves it unchanged). A DIB of one row has no order to find: true. Flushes GDI's work first.
bool ProbeRowOrder(HDC dc, DibView& view);

} // namespace ks
