// Questions about image bytes: whether a skin image carries colour-key frame marks, and an
// image's format.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

using ImageBytes = std::vector<std::uint8_t>;

// Byte sets of this size or more are never decoded by HasColorKeyMarks.
constexpr std::size_t kColorKeyScanLimit = 1024001;

// 1 when the bytes are a PNG carrying an opaque 0xFF00FF pixel in its second pixel row (frames
// separated by key-colour columns) or its second pixel column (frames stacked vertically);
// 0 for anything else, other image formats and oversized byte sets included.
int HasColorKeyMarks(const ImageBytes& bytes);

// The image's raw format GUID as text in braces ("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}" for PNG);
// empty for a null image.
std::string GetImageFormatText(Gdiplus::GpImage* image);

} // namespace ks
