/*
 * Decides whether a window's or control's focus frame is drawn, and builds the glow image and
 * round-rectangle path for it with the GDI+ flat API. HasFocusFrame looks up the registry record
 * and passes the control's or the window's FocusFrame to IsFocusFrameActive. MakeGlowImage fills a
 * small square with a path gradient, stretches it onto a larger canvas and encodes the canvas as
 * PNG. Owner objects free the GDI+ objects it makes, except a canvas handed to the caller.
 */
#include "gui/foundation/FocusFrame.h"

#include <gdiplus.h>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

int IsFocusFrameActive(const FocusFrame& frame)
{
    // A size below 1 is never active; mode 0 needs a non-zero normal colour, mode 1 a normal
    // image, and any other mode is active once the size is at least 1.
    if (frame.size < 1) return 0;
    if (frame.mode == 0 && frame.normalColor == 0) return 0;
    if (frame.mode != 1) return 1;
    return frame.normalImage.empty() ? 0 : 1;
}

int HasFocusFrame(int windowIndex, int id)
{
    WindowRecord* record = GetWindowRegistry().At(windowIndex);
    if (!record) return 0;
    const ControlRecord* control = record->Control(id);
    // An id with no control record falls back to the window's own frame.
    return IsFocusFrameActive(control ? control->focusFrame : record->focusFrame);
}

void* AddRoundRectPathArcs(void* path, float x, float y, float width, float height, float d)
{
    using namespace Gdiplus::DllExports;
    auto* gp = static_cast<Gdiplus::GpPath*>(path);
    // A path passed in stays the caller's; a new one is made only for null, and null is returned
    // if that fails.
    if (!gp && GdipCreatePath(Gdiplus::FillModeAlternate, &gp) != Gdiplus::Ok) return nullptr;
    // The arcs start at 180, 270, 0 and 90 degrees, one per corner clockwise; GDI+ joins
    // consecutive arcs of one figure with straight lines, giving the top, right and bottom edges,
    // and the final line adds the left edge.
    GdipAddPathArc(gp, x, y, d, d, 180.0f, 90.0f);
    GdipAddPathArc(gp, x + width - d, y, d, d, 270.0f, 90.0f);
    GdipAddPathArc(gp, x + width - d, y + height - d, d, d, 0.0f, 90.0f);
    GdipAddPathArc(gp, x, y + height - d, d, d, 90.0f, 90.0f);
    GdipAddPathLine(gp, x, y + d / 2, x, y + height - d / 2);
    return gp;
}

std::vector<std::uint8_t> MakeGlowImage(std::uint32_t argb, int size, int cornerDiameter, bool useCorner,
                                        float focusScale, void** keepCanvas)
{
    using namespace Gdiplus::DllExports;
    if (keepCanvas) *keepCanvas = nullptr;
    if (size < 1 || !EnsureGdiplusStarted()) return {};
    // Example: size 10 gives a 28 x 28 canvas, whose centre square from 10 to 18 is excluded when
    // drawing.
    const int side = (size + 4) * 2;
    const float b = static_cast<float>(size);
    const float d = useCorner ? static_cast<float>(cornerDiameter) : b;
    Gdiplus::GpBitmap* made = nullptr;
    if (GdipCreateBitmapFromScan0(side, side, 0, PixelFormat32bppARGB, nullptr, &made) != Gdiplus::Ok) return {};
    GpBitmapOwner canvas(made);
    // Ownership has passed to canvas, so made can be reused for the small bitmap.
    made = nullptr;
    if (GdipCreateBitmapFromScan0(size, size, 0, PixelFormat32bppARGB, nullptr, &made) != Gdiplus::Ok) return {};
    const GpBitmapOwner small(made);
    Gdiplus::GpGraphics* g = nullptr;
    if (GdipGetImageGraphicsContext(small.Get(), &g) == Gdiplus::Ok) {
        const GpGraphicsOwner graphics(g);
        GdipSetSmoothingMode(g, Gdiplus::SmoothingModeHighQuality);
        const GpPathOwner outline(static_cast<Gdiplus::GpPath*>(AddRoundRectPathArcs(nullptr, 0, 0, b, b, d)));
        const GpPathOwner fill(
            static_cast<Gdiplus::GpPath*>(AddRoundRectPathArcs(nullptr, 0, 0, b - 0.5f, b - 0.5f, d)));
        Gdiplus::GpPathGradient* brush = nullptr;
        if (outline && GdipCreatePathGradientFromPath(outline.Get(), &brush) == Gdiplus::Ok) {
            const GpBrushOwner gradient(brush);
            GdipSetPathGradientCenterColor(brush, argb);
            Gdiplus::ARGB transparent = 0;
            INT count = 1;
            GdipSetPathGradientSurroundColorsWithCount(brush, &transparent, &count);
            // The centre colour fills a copy of the outline scaled by focusScale (a tenth of the
            // shape at 0.1) and fades to transparent between it and the outline.
            GdipSetPathGradientFocusScales(brush, focusScale, focusScale);
            if (fill) GdipFillPath(g, brush, fill.Get());
        }
    }
    if (GdipGetImageGraphicsContext(canvas.Get(), &g) == Gdiplus::Ok) {
        const GpGraphicsOwner graphics(g);
        GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQualityBilinear);
        GdipSetClipRectI(g, side / 2 - 4, side / 2 - 4, 8, 8, Gdiplus::CombineModeExclude);
        // The small square is stretched over the whole canvas, so the glow grows by the factor
        // side / size.
        GdipDrawImageRectI(g, small.Get(), 0, 0, side, side);
    }
    std::vector<std::uint8_t> bytes = EncodeImageToBytes(canvas.Get(), PngFormatId);
    // The canvas is handed over even when encoding returned no bytes; without keepCanvas, canvas
    // frees it on return.
    if (keepCanvas) *keepCanvas = canvas.Release();
    return bytes;
}

} // namespace ks
