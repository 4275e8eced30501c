// Image and work-area helpers of the window layer: colour-key marks, an image's format, icons of
// a module as PNG bytes, the work-area size, centring offsets, and the background-image helpers
// of window creation (average colour, faded edges).
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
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

// Loads the module and replaces out with one PNG byte set per icon id, in order (empty for an id
// that does not load). A module that does not load leaves out as it was.
void LoadIconAsPng(const std::string& moduleFile, const std::vector<std::int32_t>& iconIds, std::vector<ImageBytes>& out);

// Width and height of the primary monitor's work area.
std::int32_t GetWorkAreaWidth();
std::int32_t GetWorkAreaHeight();

// The offset that centres an inner box in an outer one.
struct OffsetPair {
    float x = 0;
    float y = 0;
};
// x = outer width / 2 - inner width / 2, y likewise; both go to out when given. Returns y when
// vertical is non-zero, else x.
float CentreOffset(float outerWidth, float outerHeight, float innerWidth, float innerHeight, int vertical = 0,
                   OffsetPair* out = nullptr);

// The image's colour sampled into one pixel (nearest neighbour), as 0x00BBGGRR; 0 when the bytes
// are no image.
std::uint32_t AverageImageColor(const ImageBytes& bytes);

// PNG bytes of the image with two edge bands faded into colour (0x00BBGGRR): the bottom band, and
// the right band (towardsRight, the default) or the left band. band defaults to 30 % of the
// image width. Empty when the bytes are no image.
ImageBytes FadeImageEdges(const ImageBytes& bytes, std::optional<std::int32_t> band, std::uint32_t colour,
                          bool towardsRight = true);

} // namespace ks
