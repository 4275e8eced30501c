/*
 * Configures a StateSkin in one of three looks and cuts sliced images. SetColors picks the border
 * look, SetImages the whole-image look, and SetImagesNineGrid and SetAll the sliced look. For the
 * sliced look, SliceImage finds marker pixels with ScanMarkers and writes nine rectangles into a
 * per-state record. The mode flags, records and sizes set here are what Draw reads, and a state
 * window with an installed lookup can replace the state asked for.
 */
#include "gui/draw/StateSkin.h"

#include "gui/draw/ImageFrameList.h"

#include <algorithm>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace ks {

namespace {

bool IsMarker(GpBitmap* bitmap, std::int32_t x, std::int32_t y)
{
    ARGB pixel = 0;
    // False for a null bitmap or a failed pixel read.
    return bitmap && GdipBitmapGetPixel(bitmap, x, y, &pixel) == Ok && pixel == kSkinMarkerColour;
}

// The two marker positions along one axis (row y = 1 when horizontal, column x = 1 otherwise),
// scanned outwards from the middle; both `extent` when there is none.
void ScanMarkers(GpBitmap* bitmap, std::int32_t extent, bool horizontal, std::int32_t& first, std::int32_t& second)
{
    auto marker = [&](std::int32_t pos) { return horizontal ? IsMarker(bitmap, pos, 1) : IsMarker(bitmap, 1, pos); };
    // Position 0 is never tested because 0 stands for "not found", and `extent` is never tested
    // either. Example: extent 10 with markers at 3 and 7 tests 5 and 6, then 4 and 7 (b = 7), then
    // 3 (a = 3), and stops with first 3 and second 7.
    const std::int32_t m = extent / 2;
    const std::int32_t n = std::max(m, extent - m);
    std::int32_t left = m, right = m, a = 0, b = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        ++right;
        // The first two markers met are kept, whichever side they come from; a second find on the
        // same side fills the other slot.
        if (left > 0 && marker(left)) {
            if (a == 0) a = left;
            else b = left;
        }
        if (right < extent && marker(right)) {
            if (b == 0) b = right;
            else a = right;
        }
        --left;
        if (a > 0 && b > 0) break;
    }
    if (a > 0 && b > 0) {
        first = std::min(a, b);
        second = std::max(a, b);
    } else if (a > 0 || b > 0) {
        first = second = std::max(a, b);
    } else {
        first = second = extent;
    }
}

SkinRectF R(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

} // namespace

std::int32_t StateSkin::SliceImage(const Bytes& image, SkinStateRecord& record)
{
    // Slices start as nine empty rectangles, so any slice whose condition below fails stays 0 x 0
    // and is skipped when drawn.
    record.slices.assign(9, SkinRectF{});
    record.image = image;
    GpImage* decoded = imaging::DecodeImage(image);
    const SIZE size = imaging::ImageSize(decoded);
    const std::int32_t W = size.cx, H = size.cy;
    std::int32_t a, b, c, d;
    // Horizontal markers give columns a and b, vertical ones rows c and d; each equals the image
    // size when missing.
    ScanMarkers(static_cast<GpBitmap*>(decoded), W, true, a, b);
    ScanMarkers(static_cast<GpBitmap*>(decoded), H, false, c, d);
    imaging::DisposeImage(decoded);
    // Example: a 64 x 32 image packs to 0x00200040, which SizeOf unpacks again.
    const std::int32_t result = static_cast<std::int32_t>((static_cast<std::uint32_t>(H) << 16) |
                                                          static_cast<std::uint32_t>(W));
    const bool aW = a == W, bW = b == W, cH = c == H, dH = d == H;
    // With no markers on either axis the image is drawn whole and its slices stay empty.
    if (aW && bW && cH && dH) {
        record.wholeImage = 1;
        return result;
    }
    auto& s = record.slices;
    // Example: a 10 x 10 image with markers at 3 and 7 on both axes gives top-left (0,0,2,2), top
    // edge (4,0,3,2), right edge (8,4,2,3), bottom-right (8,8,2,2) and centre (4,4,3,3). With no
    // column markers, the left-hand slices span the whole width.
    s[kSliceTopLeft] = R(0, 0, aW ? W : a - 1, cH ? H : c - 1);
    if (c < H && d < H) s[kSliceBottomLeft] = R(0, dH ? 0 : d + 1, aW ? W : a - 1, dH ? H : H - d - 1);
    if (a < W && b < W) s[kSliceTopRight] = R(bW ? 0 : b + 1, 0, W - b - 1, cH ? H : c - 1);
    if (c < H && d < H) s[kSliceBottomRight] = R(bW ? 0 : b + 1, dH ? 0 : d + 1, W - b - 1, H - d - 1);
    // Edge and centre slices exist only when the two markers on their axis differ, so a single
    // marker per axis gives corners only.
    if (c != d) s[kSliceLeft] = R(0, cH ? 0 : c + 1, aW ? W : a - 1, dH ? 0 : d - c - 1);
    if (a != b) s[kSliceTop] = R(aW ? 0 : a + 1, 0, bW ? 0 : b - a - 1, cH ? H : c - 1);
    if (c != d && a < W && b < W) s[kSliceRight] = R(bW ? 0 : b + 1, cH ? 0 : c + 1, bW ? 0 : W - b - 1, dH ? 0 : d - c - 1);
    if (a != b && c < H && d < H) s[kSliceBottom] = R(aW ? 0 : a + 1, dH ? 0 : d + 1, bW ? 0 : b - a - 1, dH ? 0 : H - d - 1);
    if (a != b && c != d) s[kSliceCentre] = R(aW ? 0 : a + 1, cH ? 0 : c + 1, bW ? 0 : b - a - 1, dH ? 0 : d - c - 1);
    return result;
}

SkinSize StateSkin::SizeOf(std::int32_t sliceResult)
{
    // The low 16 bits are the width and the high 16 bits the height.
    return {static_cast<std::int16_t>(sliceResult & 0xFFFF), static_cast<std::int16_t>((sliceResult >> 16) & 0xFFFF)};
}

std::int32_t StateSkin::SetColors(ARGB normal, ARGB colour1, ARGB colour2, ARGB colour3, std::int32_t dashStyle,
                                  std::int32_t borderWidth, float cornerRadius, HWND stateWindow)
{
    if (normal == 0) return 0;
    borderMode_ = 1;
    mode_ = 1;
    // With imageMode_ 0 and borderMode_ 1, Draw strokes the border and returns before any record
    // image.
    imageMode_ = 0;
    stateWindow_ = stateWindow;
    // A zero state colour falls back to the normal one. All four colours go into state 0's record,
    // which Draw reads for every state.
    auto orNormal = [normal](ARGB c) { return static_cast<std::int32_t>(c != 0 ? c : normal); };
    states_[0].stateRect = MakeRect(static_cast<std::int32_t>(normal), orNormal(colour1), orNormal(colour2),
                                    orNormal(colour3));
    cornerRadius_ = static_cast<std::int32_t>(cornerRadius);
    borderWidth_ = std::max<std::int32_t>(borderWidth, 1);
    states_[0].fitWindow = dashStyle;
    return 1;
}

std::int32_t StateSkin::SetImages(const Bytes& image0, const Bytes& image1, const Bytes& image2, const Bytes& image3,
                                  std::int32_t borderWidth, float cornerRadius, const SkinRect& margins,
                                  HWND stateWindow)
{
    if (image0.empty()) return 0;
    // With borderMode_ 0, Draw does not return after the images, so record images left from an
    // earlier sliced look are still drawn over them.
    borderMode_ = 0;
    imageMode_ = 1;
    mode_ = 1;
    cornerRadius_ = static_cast<std::int32_t>(cornerRadius);
    borderWidth_ = borderWidth;
    stateImages_[0] = image0;
    // An empty image for states 1 to 3 reuses the state-0 image.
    stateImages_[1] = image1.empty() ? image0 : image1;
    stateImages_[2] = image2.empty() ? image0 : image2;
    stateImages_[3] = image3.empty() ? image0 : image3;
    stateWindow_ = stateWindow;
    if (borderWidth_ < 1) borderWidth_ = 1;
    imageMargins_ = margins;
    for (std::size_t state = 0; state < 4; ++state) {
        const SIZE size = imaging::ImageSize(Decoded(stateImages_[state]));
        imageSizes_[state] = {size.cx, size.cy};
    }
    return 1;
}

std::int32_t StateSkin::SetImagesNineGrid(const Bytes& image0, const std::optional<Bytes>& image1,
                                          const std::optional<Bytes>& image2, const std::optional<Bytes>& image3,
                                          std::optional<std::int32_t> cornerRadius,
                                          std::optional<std::int32_t> borderWidth, std::int32_t fitMode,
                                          const SkinRect& stateRect, const SkinRectF& fitRect,
                                          std::int32_t fitWindow, std::int32_t fitControl)
{
    // mode_ stays 0 until every state is sliced, so each early return leaves the skin reporting
    // mode 0.
    mode_ = 0;
    borderMode_ = 0;
    for (SkinStateRecord& record : states_) {
        record.slices.clear();
        record.image.clear();
        record.wholeImage = 0;
    }
    cornerRadius_ = 0;
    borderWidth_ = 0;
    drawRect_ = {};
    imageSizes_ = {};
    // The fit settings are written to all records before the image check, so they survive a return
    // of 0.
    for (SkinStateRecord& record : states_) {
        record.fitMode = fitMode;
        record.fitWindow = fitWindow;
        record.fitControl = fitControl;
        record.stateRect = stateRect;
        record.fitRect = fitRect;
    }
    if (image0.empty()) return 0;
    cornerRadius_ = cornerRadius.value_or(10);
    borderWidth_ = borderWidth.value_or(3);
    imageSizes_[0] = SizeOf(SliceImage(image0, states_[0]));
    // Returning here leaves state 0 already sliced but mode_ still 0.
    if (imageSizes_[0].width == 0 || imageSizes_[0].height == 0) return 0;
    const std::optional<Bytes>* others[3] = {&image1, &image2, &image3};
    for (int state = 1; state <= 3; ++state) {
        const std::optional<Bytes>& image = *others[state - 1];
        if (image) {
            imageSizes_[static_cast<std::size_t>(state)] = SizeOf(SliceImage(*image, states_[static_cast<std::size_t>(state)]));
        } else {
            // A state without an image copies state 0's whole record, slices and fit settings
            // included, and takes its size too.
            states_[static_cast<std::size_t>(state)] = states_[0];
            imageSizes_[static_cast<std::size_t>(state)] = imageSizes_[0];
        }
    }
    mode_ = 1;
    return 1;
}

SkinSize StateSkin::GetSize(int state) const
{
    return (state >= 0 && state <= 3) ? imageSizes_[static_cast<std::size_t>(state)] : SkinSize{};
}

void StateSkin::Clear()
{
    // Only the sliced look is emptied. borderMode_, imageMode_, the whole-image bytes and margins,
    // the state window, the text and each record's rectangles and fit settings stay, so Draw still
    // follows those flags. Emptying decoded_ makes the next Draw decode again.
    mode_ = 0;
    cornerRadius_ = 0;
    borderWidth_ = 0;
    for (SkinStateRecord& record : states_) {
        record.image.clear();
        record.wholeImage = 0;
        record.slices.clear();
    }
    drawRect_ = {};
    imageSizes_ = {};
    decoded_.clear();
}

void StateSkin::SetAllStateRects(const SkinRect& stateRect, const SkinRectF& fitRect)
{
    for (SkinStateRecord& record : states_) {
        record.stateRect = stateRect;
        record.fitRect = fitRect;
    }
}

SkinRect StateSkin::StateRectA(std::int32_t state, const std::optional<SkinRect>& rect)
{
    const bool valid = state >= 0 && state <= 3;
    // An out-of-range state changes nothing and reads state 0.
    if (rect && valid) states_[static_cast<std::size_t>(state)].stateRect = *rect;
    return states_[valid ? static_cast<std::size_t>(state) : 0].stateRect;
}

SkinRectF StateSkin::StateRectB(std::int32_t state, const std::optional<SkinRectF>& rect)
{
    const bool valid = state >= 0 && state <= 3;
    if (rect && valid) states_[static_cast<std::size_t>(state)].fitRect = *rect;
    return states_[valid ? static_cast<std::size_t>(state) : 0].fitRect;
}

std::string StateSkin::Text(const std::optional<std::string>& text)
{
    if (text) text_ = *text;
    return text_;
}

void StateSkin::SetAll(std::int32_t borderWidth, std::int32_t cornerRadius, const std::array<Bytes, 4>& images,
                       std::optional<std::int32_t> fitMode, std::int32_t fitWindow, std::int32_t fitControl,
                       const SkinRect& stateRect, const SkinRectF& fitRect)
{
    if (borderWidth != 0) borderWidth_ = borderWidth;
    if (cornerRadius != 0) cornerRadius_ = cornerRadius;
    for (std::size_t state = 0; state < 4; ++state) {
        if (images[state].empty()) continue;
        states_[state].image = images[state];
        // Only the given states are re-sliced and get new sizes; the others keep theirs.
        imageSizes_[state] = SizeOf(SliceImage(images[state], states_[state]));
    }
    for (SkinStateRecord& record : states_) {
        if (fitMode) record.fitMode = *fitMode;
        if (fitWindow != 0) record.fitWindow = fitWindow;
        if (fitControl != 0) record.fitControl = fitControl;
        // The state rectangle is taken only when its third and fourth values are both non-zero,
        // and the fit rectangle only when its width and height are.
        if (stateRect.v3 != 0 && stateRect.v4 != 0) record.stateRect = stateRect;
        if (std::abs(fitRect.width) > 1e-7f && std::abs(fitRect.height) > 1e-7f) record.fitRect = fitRect;
    }
}

void StateSkin::GetAll(StateSkinValues& out) const
{
    out.borderWidth = borderWidth_;
    out.cornerRadius = cornerRadius_;
    for (std::size_t state = 0; state < 4; ++state) out.images[state] = states_[state].image;
    // Fit settings and rectangles are reported from state 0 only, even when StateRectA or
    // StateRectB made the states differ.
    out.fitMode = states_[0].fitMode;
    out.fitWindow = states_[0].fitWindow;
    out.fitControl = states_[0].fitControl;
    out.stateRect = states_[0].stateRect;
    out.fitRect = states_[0].fitRect;
}

void StateSkin::SetBorder(std::optional<std::int32_t> borderWidth, std::optional<std::int32_t> cornerRadius)
{
    // mode_ becomes 1 even when neither value is given.
    mode_ = 1;
    if (borderWidth) borderWidth_ = *borderWidth;
    if (cornerRadius) cornerRadius_ = *cornerRadius;
}

namespace {
WindowStateCodeLookup g_stateCodeLookup = nullptr;
} // namespace

WindowStateCodeLookup SetWindowStateCodeLookup(WindowStateCodeLookup lookup)
{
    const WindowStateCodeLookup previous = g_stateCodeLookup;
    g_stateCodeLookup = lookup;
    return previous;
}

std::int32_t StateSkin::StateFromWindow(std::int32_t state) const
{
    // Without a state window or an installed lookup, the caller's state is drawn.
    if (!stateWindow_ || !g_stateCodeLookup) return state;
    // Active maps to 0, inactive to 1 and disabled to 3. State 2 is never chosen from the window,
    // and any other code keeps the caller's state.
    switch (g_stateCodeLookup(stateWindow_)) {
    case kWindowSkinActive: return 0;
    case kWindowSkinInactive: return 1;
    case kWindowSkinDisabled: return 3;
    default: return state;
    }
}

} // namespace ks
