// A skinned window's rounded region and its pixel queries on the composed image.
#include <algorithm>

#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {

void SkinWindow::ApplyRoundRegion()
{
    const HWND window = GetHandle();
    // Layered windows and windows without a handle get no region here.
    if (!window || composition_.Layered()) return;
    RECT r{0, 0, 0, 0};
    GetClientRect(window, &r);
    // One more than the client size: a 200 x 100 client gives the region box 0, 0, 201, 101.
    const int W = r.right - r.left + 1, H = r.bottom - r.top + 1;
    HRGN region = nullptr;
    // A skin's corner radius wins over a rounded border; with neither, the window keeps whatever
    // region it had.
    if (GetSkinMode() != 0 && GetSkin()) {
        const int c = GetSkin()->GetCornerRadius();
        // Corner radius 8 gives 7 x 7 corner ellipses.
        region = CreateRoundRectRgn(0, 0, W, H, c - 1, c - 1);
    } else if (border_.Enabled() && border_.Rounded()) {
        region = CreateRoundRectRgn(0, 0, W, H, 5, 5);
    }
    if (region) SetWindowRgn(window, region, TRUE);  // the window owns the region from here on
}

std::int32_t SkinWindow::GetSkinPixel(std::int32_t x, std::int32_t y)
{
    const HWND window = GetHandle();
    // -1 for an unregistered window; otherwise a COLORREF or CLR_INVALID.
    if (!FindWindowRecord(window)) return -1;
    HWND composeWindow = nullptr;
    // A hosted window reads its layered, registered host's freshly composed image, and an unhosted
    // layered window reads its own; any other case reads the window's cached composed DC.
    if (hosting_.Hosted() && hosting_.Host() && GetPropInt(hosting_.Host(), kPropLayered) == 1 && FindWindowRecord(hosting_.Host()))
        composeWindow = hosting_.Host();
    else if (!hosting_.Hosted() && GetPropInt(window, kPropLayered) == 1)
        composeWindow = window;
    if (composeWindow) {
        const MemoryDcOwner image(ComposeWindowImage(composeWindow));
        const COLORREF pixel = GetPixel(image.Get(), x, y);
        return static_cast<std::int32_t>(pixel);
    }
    HDC cache = GetPropDc(window, kPropComposedDc);
    return cache ? static_cast<std::int32_t>(GetPixel(cache, x, y)) : static_cast<std::int32_t>(CLR_INVALID);
}

std::int32_t SkinWindow::HitTestPixel(std::int32_t x, std::int32_t y)
{
    HDC cache = GetHandle() ? GetPropDc(GetHandle(), kPropComposedDc) : nullptr;
    if (!cache) return 0;
    const SIZE size = MemoryDcSize(cache);
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0;
    return (ReadMemoryDcPixel(cache, x, y) >> 24) == 0 ? 1 : 0;  // transparent, not merely black
}

int SkinWindow::AddWindowRoundRectPath(Gdiplus::GpPath* path, float x, float y, float w, float h, std::int32_t percent)
{
    using namespace Gdiplus::DllExports;
    // Each corner ellipse is that percentage of its side, truncated: w 200, h 100 and percent 10
    // give 20 x 10; percent 0 acts as 1.
    const int p = std::clamp(percent, 1, 100);
    const float rw = static_cast<float>(static_cast<int>(w * static_cast<float>(p) / 100.0f));
    const float rh = static_cast<float>(static_cast<int>(h * static_cast<float>(p) / 100.0f));
    // The quarter arcs run clockwise from the top-right corner, and the path joins consecutive
    // arcs with straight sides.
    GdipAddPathArc(path, x + w - rw, y, rw, rh, 270, 90);
    GdipAddPathArc(path, x + w - rw, y + h - rh, rw, rh, 0, 90);
    GdipAddPathArc(path, x, y + h - rh, rw, rh, 90, 90);
    GdipAddPathArc(path, x, y, rw, rh, 180, 90);
    // 1 reflects only whether closing the figure succeeded.
    return GdipClosePathFigure(path) == Gdiplus::Ok ? 1 : 0;
}

} // namespace ks
