// Animated GIF bytes split into one PNG per frame, and the format of image bytes read from their
// first byte.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

// The delay, in hundredths of a second, of a frame whose delay is 0 or missing.
constexpr std::int32_t kDefaultGifFrameDelay = 7;

// "JPG", "PNG", "GIF", "ICO" or "BMP" from the first byte (FF, 89, 47, 00, 42); for any other
// byte its two upper-case hexadecimal digits; "" for no bytes.
std::string DetectImageFormat(const std::vector<std::uint8_t>& bytes);

// The image's frame-delay property as 32-bit values; true when the image has it (delays
// replaced), false otherwise (delays left as they were).
bool ReadFrameDelays(Gdiplus::GpImage* image, std::vector<std::int32_t>& delays);

// Splits GIF bytes into PNG frames and their delays (hundredths of a second): a delay of 0, and
// the delay of a frame the property does not cover, is kDefaultGifFrameDelay. Returns the frame
// count. Bytes that are not a GIF leave frames and delays as they were and give 0; a GIF that
// cannot be decoded, or one of whose frames cannot be taken, gives 0 with both lists emptied.
std::int32_t DecodeGifFrames(const std::vector<std::uint8_t>& bytes, std::vector<std::vector<std::uint8_t>>& frames,
                             std::vector<std::int32_t>& delays);

} // namespace ks
