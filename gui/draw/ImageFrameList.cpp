/*
 * Cuts image strips into frames held as PNG bytes and joins frames back into one strip. Every
 * operation starts from bytes: imaging::DecodeImage makes a GDI+ bitmap, the crop and clone
 * helpers copy areas out of it, and EncodeAndDispose turns each area into PNG bytes and frees it,
 * so no GDI+ object outlives a call. ImageFrameList keeps the frames with their sizes, plus a
 * running strip width, strip height, frame count and key colour. LoadStrip and Reset clear that
 * state before setting the key colour, and JoinFrames hands the frames to LoadImageArray.
 */
#include "gui/draw/ImageFrameList.h"

#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/ImageEncoding.h"

#include <objidl.h>
#include <algorithm>
#include <cstring>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace ks {

namespace imaging {

namespace {
// Counts each DecodeImage call with non-empty input, including calls whose allocation or decoding
// then fails.
std::uint32_t g_decodeCount = 0;
} // namespace

std::uint32_t DecodeCount() { return g_decodeCount; }

GpImage* DecodeImage(const Bytes& bytes)
{
    if (bytes.empty()) return nullptr;
    ++g_decodeCount;
    // The bytes are copied into a movable global block because CreateStreamOnHGlobal builds its
    // stream on such a block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release. Until the stream
    // exists, the block is freed here.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return nullptr;
    }
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromStream(stream, &bitmap) != Ok) bitmap = nullptr;
    stream->Release(); // the bitmap holds its own reference while it needs the bytes
    return bitmap;
}

void DisposeImage(GpImage* image)
{
    if (image) GdipDisposeImage(image);
}

Bytes EncodePng(GpImage* image)
{
    if (!image) return {};
    return EncodeImageToBytes(image);
}

// Failed size queries leave 0, so a null or unreadable image measures 0 x 0.
SIZE ImageSize(GpImage* image)
{
    SIZE size{0, 0};
    if (!image) return size;
    UINT w = 0, h = 0;
    GdipGetImageWidth(image, &w);
    GdipGetImageHeight(image, &h);
    size.cx = static_cast<LONG>(w);
    size.cy = static_cast<LONG>(h);
    return size;
}

} // namespace imaging

namespace {

// Frees the bitmap whether or not encoding succeeded.
Bytes EncodeAndDispose(GpBitmap* bitmap)
{
    Bytes bytes = imaging::EncodePng(bitmap);
    imaging::DisposeImage(bitmap);
    return bytes;
}

// Draws one line with a pen 1 wide in the given unit; if no graphics context can be made, nothing
// is drawn.
void DrawLineOn(GpImage* image, ARGB colour, float x1, float y1, float x2, float y2, Unit unit)
{
    GpGraphics* g = nullptr;
    if (GdipGetImageGraphicsContext(image, &g) != Ok) return;
    GpPen* pen = nullptr;
    GdipCreatePen1(colour, 1.0f, unit, &pen);
    GdipDrawLine(g, pen, x1, y1, x2, y2);
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
}

} // namespace

namespace {

// The area of a decoded image drawn at 1:1 into a new 32-bit ARGB bitmap of the area's size, as
// PNG bytes. Only the area is copied out of the source first, so the cost follows the area and
// not the whole source (a strip cut into many frames would otherwise be read whole per frame).
Bytes CropDecodedArea(GpImage* source, const RectF& area)
{
    // The target is made first. When the source is null or the area cannot be cloned, the result
    // is still a PNG of the area's size with nothing drawn into it. The float size is truncated,
    // so a width of 10.7 gives a 10-pixel target.
    GpBitmap* target = nullptr;
    if (GdipCreateBitmapFromScan0(static_cast<INT>(area.Width), static_cast<INT>(area.Height), 0,
                                  PixelFormat32bppARGB, nullptr, &target) != Ok) {
        return {};
    }
    GpBitmap* part = nullptr;
    if (source && GdipCloneBitmapArea(area.X, area.Y, area.Width, area.Height, PixelFormatDontCare,
                                      static_cast<GpBitmap*>(source), &part) != Ok) {
        part = nullptr;
    }
    GpGraphics* g = nullptr;
    if (part && GdipGetImageGraphicsContext(target, &g) == Ok) {
        GdipDrawImageRectRect(g, part, 0, 0, area.Width, area.Height, 0, 0, area.Width, area.Height, UnitPixel,
                              nullptr, nullptr, nullptr);
        GdipDeleteGraphics(g);
    }
    imaging::DisposeImage(part);
    return EncodeAndDispose(target);
}

} // namespace

Bytes CropImageArea(const Bytes& image, const RectF& area)
{
    // The decoded source lives only for this call, so each call decodes the bytes again.
    GpImage* source = imaging::DecodeImage(image);
    Bytes bytes = CropDecodedArea(source, area);
    imaging::DisposeImage(source);
    return bytes;
}

Bytes CutStripFrame(std::int32_t index, const Bytes& strip, std::int32_t top, std::optional<std::int32_t> frameWidth,
                    std::optional<std::int32_t> frameHeight)
{
    GpImage* image = imaging::DecodeImage(strip);
    if (!image) return {};
    SIZE size = imaging::ImageSize(image);
    // Missing sizes default to the whole image, so frame 1 is then the full strip.
    std::int32_t w = frameWidth.value_or(size.cx);
    std::int32_t h = frameHeight.value_or(size.cy);
    Bytes bytes;
    GpBitmap* clone = nullptr;
    // Frames sit side by side from the left edge, and frame index starts at x = (index - 1) * w at
    // row top; for example, index 3 with w 16 starts at x 32. Empty bytes are returned when the
    // clone does not succeed.
    if (GdipCloneBitmapAreaI((index - 1) * w, top, w, h, PixelFormatDontCare, static_cast<GpBitmap*>(image), &clone) ==
            Ok &&
        clone) {
        bytes = EncodeAndDispose(clone);
    }
    imaging::DisposeImage(image);
    return bytes;
}

Bytes LoadImageArray(const std::vector<Bytes>& images, std::optional<COLORREF> keyColour)
{
    COLORREF key = keyColour.value_or(ImageFrameList::kDefaultKeyColour);
    std::vector<GpImage*> decoded;
    // Starts with one column per image for its separator, so images 10 and 20 pixels wide give a
    // strip 32 wide.
    std::int32_t stripWidth = static_cast<std::int32_t>(images.size());
    std::int32_t stripHeight = 0;
    std::vector<GpImage*> owned;  // each distinct image decoded once, however often it is given
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::size_t same = 0;
        while (same < i && images[same] != images[i]) ++same;
        GpImage* image = same < i ? decoded[same] : imaging::DecodeImage(images[i]);
        // Only first decodes go into owned, so each GpImage is disposed once however often it
        // appears in decoded.
        if (same == i) owned.push_back(image);
        // A failed decode is null with size 0 x 0, yet it still adds its separator column.
        SIZE size = imaging::ImageSize(image);
        stripWidth += size.cx;
        stripHeight = std::max<std::int32_t>(stripHeight, size.cy);
        decoded.push_back(image);
    }
    Bytes result;
    GpBitmap* strip = nullptr;
    GpGraphics* g = nullptr;
    if (GdipCreateBitmapFromScan0(stripWidth, stripHeight, 0, PixelFormat32bppARGB, nullptr, &strip) == Ok &&
        GdipGetImageGraphicsContext(strip, &g) == Ok) {
        GpPen* pen = nullptr;
        GdipCreatePen1(ColorToArgb(key, 255), 1.0f, UnitPixel, &pen);
        float x = 0;
        for (GpImage* image : decoded) {
            SIZE size = imaging::ImageSize(image);
            if (image) {
                GdipDrawImageRectRect(g, image, x, 0, static_cast<REAL>(size.cx), static_cast<REAL>(size.cy), 0, 0,
                                      static_cast<REAL>(size.cx), static_cast<REAL>(size.cy), UnitPixel, nullptr,
                                      nullptr, nullptr);
            }
            // Each separator is drawn right after its image: with images 10 and 20 wide, the
            // images start at x 0 and 11 and the lines fall at x 10 and 31.
            x += static_cast<float>(size.cx) + 1;
            GdipDrawLine(g, pen, x - 1, 0, x - 1, static_cast<REAL>(stripHeight) + 1);
        }
        GdipDeletePen(pen);
        GdipDeleteGraphics(g);
        g = nullptr;
        result = imaging::EncodePng(strip);
    }
    if (g) GdipDeleteGraphics(g);
    imaging::DisposeImage(strip);
    for (GpImage* image : owned) imaging::DisposeImage(image);
    return result;
}

std::int32_t ImageFrameList::LoadStrip(const Bytes& strip, std::optional<COLORREF> keyColour)
{
    // Clear resets the key colour to the default, so the requested one is set after it.
    Clear();
    keyColour_ = keyColour.value_or(kDefaultKeyColour);
    return SplitAtKeyColour(strip);
}

COLORREF ImageFrameList::Reset(std::optional<COLORREF> keyColour)
{
    Clear();
    keyColour_ = keyColour.value_or(kDefaultKeyColour);
    return keyColour_;
}

void ImageFrameList::Clear()
{
    stripWidth_ = 0;
    stripHeight_ = 0;
    frameCount_ = 0;
    frames_.clear();
    keyColour_ = kDefaultKeyColour;
}

COLORREF ImageFrameList::KeyColour(std::optional<COLORREF> keyColour)
{
    if (keyColour) keyColour_ = *keyColour;
    return keyColour_;
}

std::int32_t ImageFrameList::IsLoaded() const
{
    // A list whose frames add up to no width, such as one built only from undecodable bytes, does
    // not count as loaded.
    return (!frames_.empty() && stripWidth_ > 0) ? 1 : 0;
}

std::int32_t ImageFrameList::SplitAtKeyColour(const Bytes& strip)
{
    // Frames are appended to any already held; LoadStrip clears them first.
    if (strip.empty()) return 0;
    GpImage* image = imaging::DecodeImage(strip);
    SIZE size = imaging::ImageSize(image);
    const std::int32_t W = size.cx, H = size.cy;
    stripWidth_ = W;
    stripHeight_ = H;
    const ARGB separator = ColorToArgb(keyColour_, 255);
    std::int32_t runStart = 0;
    // Column 0 is never a separator. Only the pixel in row 2 of each column is read, and the
    // column counts as a separator when that pixel equals the opaque key colour exactly.
    for (std::int32_t x = 1; x < W; ++x) {
        ARGB pixel = 0;
        if (GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, 2, &pixel) != Ok || pixel != separator) continue;
        FrameRecord record;
        record.width = x - runStart;
        record.height = H;
        // Two adjacent separator columns give a record of width 0 whose bytes stay empty.
        if (record.width > 0) {
            record.bytes = CropDecodedArea(image, RectF(static_cast<REAL>(runStart), 0,
                                                        static_cast<REAL>(record.width), static_cast<REAL>(H)));
        }
        frames_.push_back(std::move(record));
        // The separator column belongs to no frame. For example, W 21 with a separator at x 10
        // gives frames 0..9 and 11..20, each 10 wide.
        runStart = x + 1;
    }
    // A strip ending in a separator leaves runStart at W and adds no last frame.
    if (W - runStart >= 1) {
        FrameRecord record;
        record.width = W - runStart;
        record.height = H;
        GpBitmap* clone = nullptr;
        // The last frame is cloned directly in 32-bit ARGB instead of being drawn through
        // CropDecodedArea.
        if (GdipCloneBitmapArea(static_cast<REAL>(runStart), 0, static_cast<REAL>(record.width),
                                static_cast<REAL>(H), PixelFormat32bppARGB, static_cast<GpBitmap*>(image),
                                &clone) == Ok &&
            clone) {
            record.bytes = EncodeAndDispose(clone);
        }
        frames_.push_back(std::move(record));
    }
    imaging::DisposeImage(image);
    frameCount_ = static_cast<std::int32_t>(frames_.size());
    return frameCount_;
}

std::int32_t ImageFrameList::CutBySize(const Bytes& strip, std::int32_t frameSize, std::int32_t markCentres,
                                       bool byWidth)
{
    // Unlike LoadStrip, this keeps the key colour.
    frameCount_ = 0;
    frames_.clear();
    GpImage* image = imaging::DecodeImage(strip);
    SIZE size = imaging::ImageSize(image);
    const std::int32_t W = size.cx, H = size.cy;
    stripWidth_ = W;
    stripHeight_ = H;
    // A frame size below 1 would never advance; such a call cuts nothing.
    if (frameSize >= 1) {
        const std::int32_t extent = byWidth ? W : H;
        // Every frame is recorded frameSize long even at the end. W 50 cut by 16 gives frames at
        // 0, 16, 32 and 48, each recorded 16 wide. A frame whose clone does not succeed keeps
        // empty bytes but still counts.
        for (std::int32_t pos = 0; pos < extent; pos += frameSize) {
            const std::int32_t fw = byWidth ? frameSize : W;
            const std::int32_t fh = byWidth ? H : frameSize;
            FrameRecord record;
            record.width = fw;
            record.height = fh;
            GpBitmap* clone = nullptr;
            if (GdipCloneBitmapArea(static_cast<REAL>(byWidth ? pos : 0), static_cast<REAL>(byWidth ? 0 : pos),
                                    static_cast<REAL>(fw), static_cast<REAL>(fh), PixelFormat32bppARGB,
                                    static_cast<GpBitmap*>(image), &clone) == Ok &&
                clone) {
                // Marks each centre with two lines one pixel to either side of it. For fw 16 the
                // vertical lines are at x 7 and 9, leaving column 8 itself unmarked.
                if (markCentres) {
                    const float cx = static_cast<float>(fw) / 2, cy = static_cast<float>(fh) / 2;
                    DrawLineOn(clone, 0xFFFF00FF, 0, cy - 1, static_cast<float>(fw), cy - 1, UnitWorld);
                    DrawLineOn(clone, 0xFFFF00FF, 0, cy + 1, static_cast<float>(fw), cy + 1, UnitWorld);
                    DrawLineOn(clone, 0xFFFF00FF, cx - 1, 0, cx - 1, static_cast<float>(fh), UnitWorld);
                    DrawLineOn(clone, 0xFFFF00FF, cx + 1, 0, cx + 1, static_cast<float>(fh), UnitWorld);
                }
                record.bytes = EncodeAndDispose(clone);
            }
            frames_.push_back(std::move(record));
        }
    }
    imaging::DisposeImage(image);
    frameCount_ = static_cast<std::int32_t>(frames_.size());
    return frameCount_;
}

std::int32_t ImageFrameList::CutByFrameWidth(const Bytes& strip, std::int32_t frameWidth, std::int32_t markCentres)
{
    return CutBySize(strip, frameWidth, markCentres, true);
}

std::int32_t ImageFrameList::CutByFrameHeight(const Bytes& strip, std::int32_t frameHeight, std::int32_t markCentres)
{
    return CutBySize(strip, frameHeight, markCentres, false);
}

std::int32_t ImageFrameList::CutByCount(const Bytes& strip, std::int32_t count, std::int32_t frameWidth,
                                        std::int32_t frameHeight)
{
    // Clear also resets the key colour. Frames are taken from row 0, and AddFrame skips empty
    // results, so fewer than count frames can be added.
    Clear();
    for (std::int32_t i = 1; i <= count; ++i) AddFrame(CutStripFrame(i, strip, 0, frameWidth, frameHeight));
    return frameCount_;
}

std::int32_t ImageFrameList::AddFrame(const Bytes& frame)
{
    if (frame.empty()) return 0;
    GpImage* image = imaging::DecodeImage(frame);
    SIZE size = imaging::ImageSize(image);
    imaging::DisposeImage(image);
    // The given bytes are stored as they are, not re-encoded as PNG; the decode only measures
    // them.
    FrameRecord record{frame, size.cx, size.cy};
    // Only the first frame of an empty list sets the strip height, while widths add up as if the
    // frames stood side by side.
    if (stripHeight_ < 1) stripHeight_ = record.height;
    frames_.push_back(std::move(record));
    ++frameCount_;
    stripWidth_ += size.cx;
    return frameCount_;
}

std::int32_t ImageFrameList::RemoveFrame(std::int32_t number)
{
    // Numbers are 1-based; an out-of-range number returns 0 and changes nothing.
    if (number < 1 || number > static_cast<std::int32_t>(frames_.size())) return 0;
    const FrameRecord& record = frames_[static_cast<std::size_t>(number - 1)];
    --frameCount_;
    stripWidth_ -= record.width;
    stripHeight_ -= record.height;
    frames_.erase(frames_.begin() + (number - 1));
    return 1;
}

std::int32_t ImageFrameList::ReplaceFrame(std::int32_t number, const Bytes& frame)
{
    if (number < 1 || number > static_cast<std::int32_t>(frames_.size())) return 0;
    GpImage* image = imaging::DecodeImage(frame);
    SIZE size = imaging::ImageSize(image);
    imaging::DisposeImage(image);
    FrameRecord& record = frames_[static_cast<std::size_t>(number - 1)];
    record.bytes = frame;
    // The old frame width is swapped for the new one in the strip width, and the strip height is
    // left alone. Undecodable bytes are stored with size 0 x 0.
    stripWidth_ -= record.width;
    record.width = size.cx;
    record.height = size.cy;
    stripWidth_ += record.width;
    return 1;
}

Bytes ImageFrameList::GetFrameBytes(std::int32_t number) const
{
    return InRange(number) ? frames_[static_cast<std::size_t>(number - 1)].bytes : Bytes{};
}

std::int32_t ImageFrameList::GetFrameWidth(std::int32_t number) const
{
    return InRange(number) ? frames_[static_cast<std::size_t>(number - 1)].width : 0;
}

std::int32_t ImageFrameList::GetFrameHeight(std::int32_t number) const
{
    return InRange(number) ? frames_[static_cast<std::size_t>(number - 1)].height : 0;
}

Bytes ImageFrameList::JoinFrames(std::optional<COLORREF> keyColour) const
{
    std::vector<Bytes> images;
    for (const FrameRecord& record : frames_) images.push_back(record.bytes);
    // An absent argument uses this list's key colour rather than the default.
    return LoadImageArray(images, keyColour.value_or(keyColour_));
}

} // namespace ks
