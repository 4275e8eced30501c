/*
 * Wraps GdiAlphaBlend and StretchBlt for copying between device contexts, building the blend
 * function from the alpha value given.
 */
#include "gui/draw/DcBlit.h"

#include "gui/draw/LastGdiplusStatus.h"

namespace ks {

int AlphaBlendDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                 std::uint8_t alpha)
{
    // AC_SRC_ALPHA makes GDI use the source's per-pixel alpha, which it expects to be
    // premultiplied.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    return GdiAlphaBlend(dst, x, y, width, height, src, sx, sy, sw, sh, blend);
}

int BlendDcConstantAlpha(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                         std::uint8_t alpha)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    return GdiAlphaBlend(dst, x, y, width, height, src, sx, sy, sw, sh, blend);
}

int StretchCopyDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (rop == 0) rop = SRCCOPY;
    if (!StretchBlt(dst, x, y, width, height, src, sx, sy, sw, sh, rop | CAPTUREBLT)) {
        // A status of 1 is GDI+'s GenericError.
        LastGdiplusStatus = 1;
        return 0;
    }
    return 1;
}

} // namespace ks
