/*
 * Decodes image bytes with the flat GDI+ API, then answers questions about them or redraws them:
 * key-colour marks in a PNG, format GUID text, module icons re-encoded as PNG, the work-area size,
 * centring offsets, a one-pixel colour sample and a copy with faded edges. Each decode goes
 * through Image::LoadFromBytes. Each redraw paints onto a Canvas whose bitmap is encoded back to
 * PNG bytes. Several calls leave their GDI+ status in the shared LastGdiplusStatus.
 */
#include "gui/window/WindowImageHelpers.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/GdiHelpers.h"
#include "gui/draw/Image.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/ImageEncoding.h"
#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

constexpr Gdiplus::ARGB kOpaqueKeyColour = 0xFFFF00FF;

// Coordinates outside the bitmap and a failed pixel read both count as no key, so callers may
// probe past either end.
bool PixelIsKey(Gdiplus::GpBitmap* bitmap, std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height)
{
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width || static_cast<std::uint32_t>(y) >= height)
        return false;
    Gdiplus::ARGB pixel = 0;
    return GdipBitmapGetPixel(bitmap, x, y, &pixel) == Gdiplus::Ok && pixel == kOpaqueKeyColour;
}

// Probes position i from both ends of a line of length n towards its middle (positions 1 to n
// and n - i + 1, counted from 0); true at the first key pixel.
template <typename Probe>
bool ScanFromBothEnds(std::uint32_t length, Probe probe)
{
    // Example: n = 5 gives half 3, so the probes are 1, 5, 2, 4, 3, 3. Probe 5 lies outside a
    // 5-pixel bitmap and answers false. n = 0 probes nothing.
    const std::int32_t n = static_cast<std::int32_t>(length);
    const std::int32_t half = std::max(n / 2, n - n / 2);
    for (std::int32_t i = 1; i <= half; ++i)
        if (probe(i) || probe(n - i + 1)) return true;
    return false;
}

// A 32-bit ARGB bitmap of the given size with a graphics on it; both released by the destructor.
struct Canvas {
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    // If the bitmap cannot be created no graphics is made, so Ready() answers false. A bitmap
    // whose graphics failed is still disposed by the destructor.
    Canvas(std::int32_t width, std::int32_t height)
    {
        if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) == Gdiplus::Ok)
            GdipGetImageGraphicsContext(bitmap, &graphics);
    }
    ~Canvas()
    {
        if (graphics) GdipDeleteGraphics(graphics);
        if (bitmap) GdipDisposeImage(bitmap);
    }
    // Copying is deleted because two copies would delete the same GDI+ objects twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool Ready() const { return graphics != nullptr; }
};

// Fills the rectangle with a linear gradient running from `from` to `to` between two points.
void FillGradient(Gdiplus::GpGraphics* graphics, Gdiplus::GpPointF from, Gdiplus::GpPointF to, Gdiplus::ARGB fromColour,
                  Gdiplus::ARGB toColour, float x, float y, float width, float height)
{
    Gdiplus::GpLineGradient* brush = nullptr;
    // When the brush cannot be made nothing is drawn and LastGdiplusStatus keeps its earlier
    // value.
    if (GdipCreateLineBrush(&from, &to, fromColour, toColour, Gdiplus::WrapModeTile, &brush) != Gdiplus::Ok) return;
    LastGdiplusStatus = GdipFillRectangle(graphics, brush, x, y, width, height);
    GdipDeleteBrush(brush);
}

} // namespace

int HasColorKeyMarks(const ImageBytes& bytes)
{
    // The size check comes before any decoding, so an oversized byte set is rejected without
    // loading it.
    if (bytes.empty() || bytes.size() >= kColorKeyScanLimit) return 0;
    Image image;
    if (image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return 0;
    if (GetImageFormatText(image.GetHandle()) != PngFormatId) return 0;
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image.GetHandle());
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    // Row 1 is scanned first, then column 1. A failed size query leaves 0, and the scan then
    // probes nothing and answers 0.
    if (ScanFromBothEnds(width, [&](std::int32_t x) { return PixelIsKey(bitmap, x, 1, width, height); })) return 1;
    if (ScanFromBothEnds(height, [&](std::int32_t y) { return PixelIsKey(bitmap, 1, y, width, height); })) return 1;
    return 0;
}

std::string GetImageFormatText(Gdiplus::GpImage* image)
{
    if (!image) return std::string();
    GUID format{};
    LastGdiplusStatus = GdipGetImageRawFormat(image, &format);
    if (LastGdiplusStatus != Gdiplus::Ok) return std::string();
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&format);
    return GuidToText(std::vector<std::uint8_t>(raw, raw + sizeof(GUID)));
}

void LoadIconAsPng(const std::string& moduleFile, const std::vector<std::int32_t>& iconIds, std::vector<ImageBytes>& out)
{
    HMODULE module = LoadLibraryA(moduleFile.c_str());
    if (!module) return;
    // GDI+ must be running before the HICON conversion and the PNG encoder are used.
    EnsureGdiplusStarted();
    out.clear();
    for (std::int32_t id : iconIds) {
        ImageBytes png;
        if (HICON icon = LoadIconA(module, MAKEINTRESOURCEA(id))) {
            Gdiplus::GpBitmap* bitmap = nullptr;
            if (GdipCreateBitmapFromHICON(icon, &bitmap) == Gdiplus::Ok && bitmap) {
                png = EncodeImageToBytes(bitmap, PngFormatId);
                GdipDisposeImage(bitmap);
            }
            DestroyIcon(icon);
        }
        // An empty entry is pushed for an id that fails, so out[i] matches iconIds[i] for each id.
        out.push_back(std::move(png));
    }
    FreeLibrary(module);
}

namespace {
RECT WorkArea()
{
    RECT area{};
    // The rectangle starts zeroed, so a failed query gives sizes of 0.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
} // namespace

std::int32_t GetWorkAreaWidth()
{
    const RECT area = WorkArea();
    return area.right - area.left;
}

std::int32_t GetWorkAreaHeight()
{
    const RECT area = WorkArea();
    return area.bottom - area.top;
}

float CentreOffset(float outerWidth, float outerHeight, float innerWidth, float innerHeight, int vertical, OffsetPair* out)
{
    // Example: outer 800 x 600 and inner 200 x 100 give x 300 and y 250; vertical 1 returns 250.
    const OffsetPair offset{outerWidth / 2 - innerWidth / 2, outerHeight / 2 - innerHeight / 2};
    if (out) *out = offset;
    return vertical != 0 ? offset.y : offset.x;
}

std::uint32_t AverageImageColor(const ImageBytes& bytes)
{
    Image image;
    if (bytes.empty() || image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return 0;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.GetHandle(), &width);
    GdipGetImageHeight(image.GetHandle(), &height);
    // The whole source rectangle is drawn into a 1 x 1 canvas and that single pixel is read back;
    // the alpha out value is not used.
    Canvas canvas(1, 1);
    if (!canvas.Ready()) return 0;
    GdipSetInterpolationMode(canvas.graphics, Gdiplus::InterpolationModeNearestNeighbor);
    LastGdiplusStatus = GdipDrawImageRectRectI(canvas.graphics, image.GetHandle(), 0, 0, 1, 1, 0, 0,
                                               static_cast<INT>(width), static_cast<INT>(height), Gdiplus::UnitPixel,
                                               nullptr, nullptr, nullptr);
    Gdiplus::ARGB pixel = 0;
    GdipBitmapGetPixel(canvas.bitmap, 0, 0, &pixel);
    std::uint8_t alpha = 0;
    return ArgbToColorRef(pixel, alpha);
}

ImageBytes FadeImageEdges(const ImageBytes& bytes, std::optional<std::int32_t> band, std::uint32_t colour,
                          bool towardsRight)
{
    Image image;
    if (bytes.empty() || image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return {};
    UINT imageWidth = 0, imageHeight = 0;
    GdipGetImageWidth(image.GetHandle(), &imageWidth);
    GdipGetImageHeight(image.GetHandle(), &imageHeight);
    const auto w = static_cast<float>(imageWidth);
    const auto h = static_cast<float>(imageHeight);
    Canvas canvas(static_cast<std::int32_t>(imageWidth), static_cast<std::int32_t>(imageHeight));
    if (!canvas.Ready()) return {};
    GdipSetCompositingQuality(canvas.graphics, Gdiplus::CompositingQualityGammaCorrected);
    // The source is first drawn unscaled, so the bands are painted over it.
    GdipDrawImageRectI(canvas.graphics, image.GetHandle(), 0, 0, static_cast<INT>(imageWidth),
                       static_cast<INT>(imageHeight));

    // Example: a 200-pixel-wide image with no band gives a = floor(60.0) = 60.
    const float a = static_cast<float>(band.value_or(static_cast<std::int32_t>(std::floor(0.3 * w))));
    const Gdiplus::ARGB opaque = ColorToArgb(colour, 255);
    const Gdiplus::ARGB clearWhite = 0x00FFFFFF;
    const Gdiplus::ARGB clearColour = ColorToArgb(colour, 0);
    // With a = 60 and w = 200, the right gradient runs from clear white at x 140 to opaque colour
    // at x 200, filling from x 141 over the full height. The left gradient runs from opaque at 0
    // to clear white at a.
    if (towardsRight)
        FillGradient(canvas.graphics, {w - a, 0}, {w, 0}, clearWhite, opaque, w - a + 1, 0, a, h);
    else
        FillGradient(canvas.graphics, {0, 0}, {a, 0}, opaque, clearWhite, 0, 0, a, h);
    // The bottom band is always painted, fading from the colour at alpha 0 at y h - a to opaque at
    // h, across the full width. It uses the same a, which is derived from the width.
    FillGradient(canvas.graphics, {0, h - a}, {0, h}, clearColour, opaque, 0, h - a + 1, w, a);
    return EncodeImageToBytes(canvas.bitmap, PngFormatId);
}

} // namespace ks
