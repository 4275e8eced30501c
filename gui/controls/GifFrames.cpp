/*
 * Splits animated GIF bytes into separately encoded frames with one delay each, for a player to
 * show in turn. DecodeGifFrames checks the lead byte with DetectImageFormat, loads the image,
 * counts frames along the time dimension, takes delays from ReadFrameDelays, fits them to the
 * frame count, then selects and encodes each frame in order.
 */
#include "gui/controls/GifFrames.h"

#include "gui/draw/Image.h"
#include "gui/draw/ImageEncoding.h"

namespace ks {

namespace {

// The time dimension of animated images.
const GUID kTimeDimension = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
constexpr PROPID kFrameDelayProperty = 0x5100;

} // namespace

// Only the first byte is read, so any bytes starting with 0x47 count as GIF; for an unknown lead
// byte such as 0x1A the result is "1A", high nibble first.
std::string DetectImageFormat(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty()) return std::string();
    switch (bytes[0]) {
    case 0xFF: return "JPG";
    case 0x89: return "PNG";
    case 0x47: return "GIF";
    case 0x00: return "ICO";
    case 0x42: return "BMP";
    default: break;
    }
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[bytes[0] >> 4], digits[bytes[0] & 0x0F]};
}

bool ReadFrameDelays(Gdiplus::GpImage* image, std::vector<std::int32_t>& delays)
{
    if (!image) return false;
    UINT size = 0;
    // The reported size must cover at least the PropertyItem header before the buffer is read as
    // one.
    if (Gdiplus::DllExports::GdipGetPropertyItemSize(image, kFrameDelayProperty, &size) != Gdiplus::Ok ||
        size < sizeof(Gdiplus::PropertyItem))
        return false;
    std::vector<std::uint8_t> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (Gdiplus::DllExports::GdipGetPropertyItem(image, kFrameDelayProperty, size, item) != Gdiplus::Ok) return false;
    // the value must lie inside what was handed back
    const auto* first = static_cast<const std::uint8_t*>(item->value);
    // length counts bytes and each delay takes four, so a length of 12 gives three delays; a value
    // pointer outside the buffer yields an empty list, yet the call still returns true.
    std::size_t count = item->length / 4;
    if (!first || first < buffer.data() || first > buffer.data() + buffer.size() ||
        count * 4 > static_cast<std::size_t>(buffer.data() + buffer.size() - first))
        count = 0;
    delays.assign(count, 0);
    const auto* values = static_cast<const std::int32_t*>(item->value);
    for (std::size_t i = 0; i < count; ++i) delays[i] = values[i];
    return true;
}

std::int32_t DecodeGifFrames(const std::vector<std::uint8_t>& bytes, std::vector<std::vector<std::uint8_t>>& frames,
                             std::vector<std::int32_t>& delays)
{
    if (DetectImageFormat(bytes) != "GIF") return 0;
    frames.clear();
    Image image;
    if (image.LoadFromBytes(bytes) != 0 || !image.GetHandle()) {
        delays.clear();
        return 0;
    }
    UINT count = 0;
    // A failed count is treated as zero frames, which returns 0 with frames empty and delays cut
    // to nothing.
    if (Gdiplus::DllExports::GdipImageGetFrameCount(image.GetHandle(), &kTimeDimension, &count) != Gdiplus::Ok)
        count = 0;
    ReadFrameDelays(image.GetHandle(), delays);
    // every frame gets a delay, whatever the property held
    delays.resize(count, 0);
    // Example: three frames and a property of {10, 0} give {10, 0, 0} after the resize, then {10,
    // kDefaultGifFrameDelay, kDefaultGifFrameDelay}.
    for (std::int32_t& delay : delays)
        if (delay <= 0) delay = kDefaultGifFrameDelay;
    for (UINT i = 0; i < count; ++i) {
        std::vector<std::uint8_t> png;
        // The frame is selected before encoding because the encoder writes whichever frame is
        // active; a failed select leaves png empty and takes the failure path.
        if (Gdiplus::DllExports::GdipImageSelectActiveFrame(image.GetHandle(), &kTimeDimension, i) == Gdiplus::Ok)
            png = EncodeImageToBytes(image.GetHandle());
        if (png.empty()) {
            // nothing half done: a frame that cannot be taken leaves no animation
            frames.clear();
            delays.clear();
            return 0;
        }
        frames.push_back(std::move(png));
    }
    return static_cast<std::int32_t>(count);
}

} // namespace ks
