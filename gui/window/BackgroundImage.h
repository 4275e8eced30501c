// The background-image helpers of window creation: an image's average colour and its edges
// faded into a colour.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace ks {

using ImageBytes = std::vector<std::uint8_t>;

// The image's colour sampled into one pixel (nearest neighbour), as 0x00BBGGRR; 0 when the bytes
// are no image.
std::uint32_t AverageImageColor(const ImageBytes& bytes);

// PNG bytes of the image with two edge bands faded into colour (0x00BBGGRR): the bottom band, and
// the right band (towardsRight, the default) or the left band. band defaults to 30 % of the
// image width. Empty when the bytes are no image.
ImageBytes FadeImageEdges(const ImageBytes& bytes, std::optional<std::int32_t> band, std::uint32_t colour,
                          bool towardsRight = true);

} // namespace ks
