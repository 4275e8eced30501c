// Layered windows: pushing a DC's image with per-pixel alpha, and the layered-style test.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>

namespace ks {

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

} // namespace ks
