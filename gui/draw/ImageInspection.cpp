/*
 * Tells whether small PNG bytes carry key-colour marks in row 1 or column 1, and reads an image's
 * raw format as GUID text. HasColorKeyMarks loads the bytes through Image, which owns the stream
 * the bitmap reads and disposes both when it leaves scope. It rejects non-PNG data by comparing
 * GetImageFormatText against PngFormatId.
 */
#include "gui/draw/ImageInspection.h"

#include <algorithm>

#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

constexpr Gdiplus::ARGB kOpaqueKeyColour = 0xFFFF00FF;

bool PixelIsKey(Gdiplus::GpBitmap* bitmap, std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height)
{
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width || static_cast<std::uint32_t>(y) >= height)
        return false;
    Gdiplus::ARGB pixel = 0;
    // Only an exact ARGB match counts, so a key-coloured pixel with any transparency is not a
    // mark, and a failed read counts as no mark.
    return GdipBitmapGetPixel(bitmap, x, y, &pixel) == Gdiplus::Ok && pixel == kOpaqueKeyColour;
}

// Probes position i from both ends of a line of length n towards its middle (positions 1 to n
// and n - i + 1, counted from 0); true at the first key pixel.
template <typename Probe>
bool ScanFromBothEnds(std::uint32_t length, Probe probe)
{
    const std::int32_t n = static_cast<std::int32_t>(length);
    // For n 5, half is 3 and the probes are (1, 5), (2, 4) and (3, 3). Position 5 lies outside
    // 0..4, so PixelIsKey returns false for it, and position 0 is never probed.
    const std::int32_t half = std::max(n / 2, n - n / 2);
    for (std::int32_t i = 1; i <= half; ++i)
        if (probe(i) || probe(n - i + 1)) return true;
    return false;
}

} // namespace

int HasColorKeyMarks(const ImageBytes& bytes)
{
    // Inputs of kColorKeyScanLimit bytes or more return 0 without being decoded.
    if (bytes.empty() || bytes.size() >= kColorKeyScanLimit) return 0;
    Image image;
    if (image.LoadFromBytes(bytes) != Gdiplus::Ok || !image.GetHandle()) return 0;
    // The comparison is exact text, so it depends on GuidToText producing the same form as
    // PngFormatId.
    if (GetImageFormatText(image.GetHandle()) != PngFormatId) return 0;
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image.GetHandle());
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    if (ScanFromBothEnds(width, [&](std::int32_t x) { return PixelIsKey(bitmap, x, 1, width, height); })) return 1;
    if (ScanFromBothEnds(height, [&](std::int32_t y) { return PixelIsKey(bitmap, 1, y, width, height); })) return 1;
    return 0;
}

std::string GetImageFormatText(Gdiplus::GpImage* image)
{
    if (!image) return std::string();
    GUID format{};
    LastGdiplusStatus = GdipGetImageRawFormat(image, &format);
    // A null image or a failed query gives an empty text, with the query's status left in
    // LastGdiplusStatus.
    if (LastGdiplusStatus != Gdiplus::Ok) return std::string();
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&format);
    return GuidToText(std::vector<std::uint8_t>(raw, raw + sizeof(GUID)));
}

} // namespace ks
