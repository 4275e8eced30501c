// Image strips cut into frames that are kept as PNG bytes, and joining frames back into a strip.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace ks {

using Bytes = std::vector<std::uint8_t>;

// One frame of a list: its PNG bytes (empty for a frame of width 0), width and height.
struct FrameRecord {
    Bytes bytes;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A strip of pictures separated by one-pixel columns of a key colour, cut into frames.
// Frame numbers are 1-based; every accessor hands out copies.
class ImageFrameList {
public:
    static constexpr COLORREF kDefaultKeyColour = 0xFF00FF;

    ImageFrameList() = default;

    std::int32_t LoadStrip(const Bytes& strip, std::optional<COLORREF> keyColour = std::nullopt);
    COLORREF Reset(std::optional<COLORREF> keyColour = std::nullopt);
    std::int32_t CutByFrameWidth(const Bytes& strip, std::int32_t frameWidth, std::int32_t markCentres = 0);
    std::int32_t CutByFrameHeight(const Bytes& strip, std::int32_t frameHeight, std::int32_t markCentres = 0);
    std::int32_t CutByCount(const Bytes& strip, std::int32_t count, std::int32_t frameWidth, std::int32_t frameHeight);
    std::int32_t AddFrame(const Bytes& frame);
    std::int32_t RemoveFrame(std::int32_t number);
    std::int32_t SplitAtKeyColour(const Bytes& strip);
    Bytes GetFrameBytes(std::int32_t number) const;
    std::int32_t GetFrameCount() const { return frameCount_; }
    std::int32_t GetStripWidth() const { return stripWidth_; }
    std::int32_t GetStripHeight() const { return stripHeight_; }
    std::int32_t GetFrameWidth(std::int32_t number) const;
    std::int32_t GetFrameHeight(std::int32_t number) const;
    void Clear();
    Bytes JoinFrames(std::optional<COLORREF> keyColour = std::nullopt) const;
    COLORREF KeyColour(std::optional<COLORREF> keyColour = std::nullopt);
    std::int32_t IsLoaded() const;
    std::int32_t ReplaceFrame(std::int32_t number, const Bytes& frame);

private:
    bool InRange(std::int32_t number) const { return number >= 1 && number <= frameCount_; }
    std::int32_t CutBySize(const Bytes& strip, std::int32_t size, std::int32_t markCentres, bool byWidth);

    std::int32_t stripWidth_ = 0;
    std::int32_t stripHeight_ = 0;
    std::int32_t frameCount_ = 0;
    std::vector<FrameRecord> frames_;
    COLORREF keyColour_ = 0;
};

// One strip of all images, each followed by a key-colour column; PNG bytes.
Bytes LoadImageArray(const std::vector<Bytes>& images, std::optional<COLORREF> keyColour = std::nullopt);
// PNG bytes of the area (x, y, width, height) of an image.
Bytes CropImageArea(const Bytes& image, const Gdiplus::RectF& area);
// PNG bytes of frame i (1-based) of a strip cut by a fixed frame size.
Bytes CutStripFrame(std::int32_t index, const Bytes& strip, std::int32_t top = 0,
                    std::optional<std::int32_t> frameWidth = std::nullopt,
                    std::optional<std::int32_t> frameHeight = std::nullopt);

// Image bytes <-> GDI+ images for the drawing classes of this folder.
namespace imaging {
// A GDI+ bitmap decoded from the bytes, or null. The bitmap keeps its own copy of the bytes
// alive; DisposeImage frees both.
Gdiplus::GpImage* DecodeImage(const Bytes& bytes);
// How many non-empty byte sets DecodeImage was given since the process started: tests count
// the decodes of one operation with it.
std::uint32_t DecodeCount();
void DisposeImage(Gdiplus::GpImage* image);
// PNG bytes of any GDI+ image; empty on failure.
Bytes EncodePng(Gdiplus::GpImage* image);
// Width and height of a GDI+ image (0, 0 for null).
SIZE ImageSize(Gdiplus::GpImage* image);
} // namespace imaging

} // namespace ks
