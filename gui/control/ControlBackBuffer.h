// Blending helpers of the control back buffers.
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

// AlphaBlend source-over with a constant alpha (255), with the source's per-pixel alpha when
// perPixel is set. 1, or 0 after setting LastGdiplusStatus to 1.
int AlphaBlendBuffer(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                     std::int32_t alpha = 255, bool perPixel = true);
// DeleteDC as a truth value (a memory DC's bitmap goes with it).
int DeleteDcChecked(HDC dc);

} // namespace ks
