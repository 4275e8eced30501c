// Layered drawing (memory DCs on 32-bit DIB sections, rounded paths, UpdateLayeredWindow) and
// small value helpers.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>

namespace ks {

// A memory DC with a new bottom-up 32-bit DIB of the rectangle's size selected into it, every
// pixel 0 (fully transparent). The DC owns the DIB: release it with DeleteMemoryDc (or
// DeleteDcIfAny), which deletes the DIB with it. 0 when the DIB or DC cannot be made.
HDC CreateMemoryDcForRect(const RECT& rect);
// The memory DC maker underneath: a new memory DC with the bitmap selected, owning it (deleted
// with the DC by DeleteMemoryDc). Null, with the bitmap deleted, when no DC can be had; null for
// a null bitmap.
HDC CreateMemoryDcHolding(HBITMAP bitmap);

// Deletes a memory DC together with the bitmap selected into it. 1 when the DC was deleted,
// 0 for 0.
int DeleteMemoryDc(HDC dc);
// The same under the name the window layer uses for any DC it may hold.
inline int DeleteDcIfAny(HDC dc) { return DeleteMemoryDc(dc); }

// A bottom-up 32 bpp BI_RGB DIB section; bits receives the pixel address when given.
HBITMAP CreateDib32(std::int32_t width, std::int32_t height, void** bits = nullptr);

// Adds a rounded rectangle to a GDI+ path (a GpPath*): corner size 0 or -1 gives a plain
// rectangle, others are clamped to 1..100; the corner size is the side of each arc's box.
void AddRoundRectPath(void* path, float x, float y, float width, float height, float cornerSize);

// Pushes the DC's image onto a layered window with per-pixel alpha. Alpha defaults to 255
// (low byte counts), position and size to the window's rectangle, the source point to (0, 0).
void UpdateLayeredFromDc(HWND window, HDC source, std::optional<std::int32_t> alpha = std::nullopt,
                         std::optional<std::int32_t> x = std::nullopt, std::optional<std::int32_t> y = std::nullopt,
                         std::optional<std::int32_t> width = std::nullopt,
                         std::optional<std::int32_t> height = std::nullopt,
                         std::optional<std::int32_t> sourceX = std::nullopt,
                         std::optional<std::int32_t> sourceY = std::nullopt);

// True when the window has WS_EX_LAYERED.
bool IsLayeredWindow(HWND window);

// Value helpers.
inline std::intptr_t AddressOf(std::intptr_t value) { return value; }
// value AND 0xFFFF (unsigned): not for mouse coordinates, use LParamX.
inline std::int32_t LowWord(std::uint32_t value) { return static_cast<std::int32_t>(value & 0xFFFFu); }
// value shifted right by 16 with the sign kept.
inline std::int32_t HighWord(std::uint32_t value) { return static_cast<std::int32_t>(value) >> 16; }
// Mouse position from a message's lParam, both halves sign-extended (a point left of or above
// the window comes out negative).
inline std::int32_t LParamX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline std::int32_t LParamY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

struct RectF32 {
    float x = 0, y = 0, width = 0, height = 0;
};
inline RectF32 MakeRectF(float x, float y, float width, float height) { return {x, y, width, height}; }

// Exchange the 32-bit values at a and b when b is readable (SwapIfReadable) or both are
// (SwapIfBothReadable); return a when exchanged, else 0.
std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b);
std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b);

} // namespace ks
