// Copying between device contexts: alpha blends and stretched copies.
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

// GdiAlphaBlend with per-pixel source alpha times the constant alpha.
int AlphaBlendDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                 std::uint8_t alpha = 255);
// GdiAlphaBlend with the constant alpha only.
int BlendDcConstantAlpha(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                         std::uint8_t alpha = 255);
// StretchBlt with the raster operation (0 = SRCCOPY) | CAPTUREBLT; 0 and LastGdiplusStatus 1 on failure.
int StretchCopyDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                  DWORD rop = 0);

} // namespace ks
