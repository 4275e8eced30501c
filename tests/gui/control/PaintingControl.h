// A control with a plain look for the painting tests: its back buffer filled with one colour, a
// 2 x 2 marker of another colour at its top-left, painted through the standard paint shape.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <vector>

#include "gui/control/ControlPaint.h"
#include "gui/control/SkinControl.h"
#include "gui/draw/GdiplusOwners.h"
#include "tests/gui/control/PlacementAt.h"

namespace fixture {

class PaintingControl : public ks::SkinControl {
public:
    Gdiplus::ARGB colour = 0xFFFF0000;  // red
    Gdiplus::ARGB marker = 0xFF00FF00;  // green
    std::vector<std::int32_t> paints;

    int Create(HWND owner, int x, int y, int w, int h, int container = 0)
    {
        return CreateControlWindow(owner, testsupport::PlacementAt(container, x, y, w, h));
    }

    void Paint(std::int32_t code, std::int32_t, std::int32_t) override
    {
        paints.push_back(code);
        ks::ControlPaint paint(*this, code);
        if (!paint.Ready()) return;
        Fill(paint.Canvas(), colour, 0, 0, paint.Width(), paint.Height());
        Fill(paint.Canvas(), marker, 0, 0, 2, 2);
    }

private:
    static void Fill(ks::Graphics& g, Gdiplus::ARGB argb, int x, int y, int w, int h)
    {
        if ((argb >> 24) == 0) return;
        const ks::GpBrushOwner brush = ks::OwnedSolidFill(argb);
        Gdiplus::DllExports::GdipSetCompositingMode(g.GetHandle(), Gdiplus::CompositingModeSourceCopy);
        g.FillRectangleI(brush.Get(), x, y, w, h);
    }
};

// Fills a rectangle of a 32-bit memory DC with one stored value (premultiplied ARGB).
inline void FillDib(HDC dc, const RECT& r, std::uint32_t value)
{
    DIBSECTION dib{};
    GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib);
    GdiFlush();
    const int h = dib.dsBm.bmHeight;
    auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            *reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(h - 1 - y) * dib.dsBm.bmWidthBytes +
                                              static_cast<std::size_t>(x) * 4) = value;
}

} // namespace fixture
