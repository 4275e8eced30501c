// The four-state look that windows and controls paint their background with: a rounded border
// whose colour depends on the state, one whole image per state, or one image per state cut into
// nine slices by marker pixels inside the image.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ks {

class Graphics;
using Bytes = std::vector<std::uint8_t>;

// How a skin with a state window learns that window's state code (a WindowSkinState below;
// anything else: none) without knowing where the window keeps it: the window layer installs the
// lookup at library start-up. Returns the previous one; none installed: no code.
using WindowStateCodeLookup = std::int32_t (*)(HWND window);
WindowStateCodeLookup SetWindowStateCodeLookup(WindowStateCodeLookup lookup);

// Four int32 in the order given: left, top, right, bottom for margins; the four state colours
// in the border look; x, y, width, height for a state rectangle.
struct SkinRect {
    std::int32_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    bool operator==(const SkinRect&) const = default;
};
inline SkinRect MakeRect(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) { return {a, b, c, d}; }

struct SkinRectF {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SkinRectF&) const = default;
};

// The look state codes of a window, as the installed WindowStateCodeLookup answers them; a skin
// given that window as its state window draws the matching state.
enum WindowSkinState : std::int32_t {
    kWindowSkinActive = 110,    // focused, or enabled again
    kWindowSkinInactive = 111,  // lost the focus
    kWindowSkinDisabled = 112,
};

// The nine slices of a state image are ordered top-left, bottom-left, top-right, bottom-right,
// left edge, top edge, right edge, bottom edge, centre.
enum SkinSlice { kSliceTopLeft, kSliceBottomLeft, kSliceTopRight, kSliceBottomRight, kSliceLeft, kSliceTop,
                 kSliceRight, kSliceBottom, kSliceCentre };

struct SkinStateRecord {
    std::vector<SkinRectF> slices = std::vector<SkinRectF>(9);
    Bytes image;
    std::int32_t wholeImage = 0; // 1: no markers, drawn whole at its own size
    std::int32_t fitMode = 0;    // 1: stretched as a nine-grid to the fit size
    SkinRect stateRect;          // border look, state 0: the four state colours
    SkinRectF fitRect;
    std::int32_t fitWindow = 0;  // border look, state 0: the pen's dash style
    std::int32_t fitControl = 0; // 1-based control of fitWindow, 0 = the window itself
};

struct SkinSize {
    std::int32_t width = 0, height = 0;
};

// What StateSkin::GetAll reports and StateSkin::SetAll takes.
struct StateSkinValues {
    std::int32_t borderWidth = 0;
    std::int32_t cornerRadius = 0;
    std::array<Bytes, 4> images;
    std::int32_t fitMode = 0;
    std::int32_t fitWindow = 0;
    std::int32_t fitControl = 0;
    SkinRect stateRect;
    SkinRectF fitRect;
};

// Marker pixel of sliced skin images: opaque magenta.
constexpr Gdiplus::ARGB kSkinMarkerColour = 0xFFFF00FF;

class Image;  // gui/draw/Image.h

class StateSkin {
public:
    StateSkin() { Init(); }

    void Init() { mode_ = 0; }

    // Border look. 0 when the normal colour is 0 (nothing changes).
    std::int32_t SetColors(Gdiplus::ARGB normal, Gdiplus::ARGB colour1 = 0, Gdiplus::ARGB colour2 = 0,
                           Gdiplus::ARGB colour3 = 0, std::int32_t dashStyle = 0, std::int32_t borderWidth = 0,
                           float cornerRadius = 0, HWND stateWindow = nullptr);
    // Whole-image look: each state's image stretched (or, with right and bottom margins, drawn
    // as a nine-grid) into the drawing rectangle; the states' sizes become the images' sizes.
    // 0 when the state-0 image is empty (nothing changes).
    std::int32_t SetImages(const Bytes& image0, const Bytes& image1 = {}, const Bytes& image2 = {},
                           const Bytes& image3 = {}, std::int32_t borderWidth = 0, float cornerRadius = 0,
                           const SkinRect& margins = {}, HWND stateWindow = nullptr);
    // Sliced-image look. Empties the skin first; 0 when the state-0 image is empty or has no size.
    std::int32_t SetImagesNineGrid(const Bytes& image0, const std::optional<Bytes>& image1 = std::nullopt,
                                   const std::optional<Bytes>& image2 = std::nullopt,
                                   const std::optional<Bytes>& image3 = std::nullopt,
                                   std::optional<std::int32_t> cornerRadius = std::nullopt,
                                   std::optional<std::int32_t> borderWidth = std::nullopt, std::int32_t fitMode = 0,
                                   const SkinRect& stateRect = {}, const SkinRectF& fitRect = {},
                                   std::int32_t fitWindow = 0, std::int32_t fitControl = 0);

    // Size of the state's image, as the look configured last found it; 0 x 0 outside 0 ... 3.
    SkinSize GetSize(int state) const;
    SkinSize GetSize1() const { return GetSize(0); }
    SkinSize GetSize2() const { return GetSize(1); }
    SkinSize GetSize3() const { return GetSize(2); }
    SkinSize GetSize4() const { return GetSize(3); }
    std::int32_t GetMode() const { return mode_; }
    std::int32_t GetBorderWidth() const { return borderWidth_; }
    std::int32_t GetCornerRadius() const { return cornerRadius_; }
    void SetRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
    {
        drawRect_ = {x, y, width, height};
    }

    // Cuts the image into the record's slices by its marker pixels (row y = 1, column x = 1).
    // Returns height << 16 | width.
    static std::int32_t SliceImage(const Bytes& image, SkinStateRecord& record);

    // Drawing (StateSkinDraw.cpp).
    void Draw(Graphics& graphics, SkinStateRecord& record, std::int32_t state);
    void DrawState0(Graphics& graphics) { Draw(graphics, states_[0], 0); }
    void DrawState1(Graphics& graphics) { Draw(graphics, states_[1], 1); }
    void DrawState2(Graphics& graphics) { Draw(graphics, states_[2], 2); }
    void DrawState3(Graphics& graphics) { Draw(graphics, states_[3], 3); }

    void Clear();
    void SetAllStateRects(const SkinRect& stateRect, const SkinRectF& fitRect);
    SkinRect StateRectA(std::int32_t state, const std::optional<SkinRect>& rect = std::nullopt);
    SkinRectF StateRectB(std::int32_t state, const std::optional<SkinRectF>& rect = std::nullopt);
    std::string Text(const std::optional<std::string>& text = std::nullopt);
    // Updates the sliced-image look in place; the images are indexed by state. fitMode applies
    // only when given; zeros and empty images leave the current values.
    void SetAll(std::int32_t borderWidth, std::int32_t cornerRadius, const std::array<Bytes, 4>& images,
                std::optional<std::int32_t> fitMode, std::int32_t fitWindow, std::int32_t fitControl,
                const SkinRect& stateRect, const SkinRectF& fitRect);
    void GetAll(StateSkinValues& out) const;
    void SetBorder(std::optional<std::int32_t> borderWidth = std::nullopt,
                   std::optional<std::int32_t> cornerRadius = std::nullopt);

    // The skin object that a variable naming this skin holds: the skin itself.
    StateSkin* Deref() { return this; }
    const StateSkin* Deref() const { return this; }
    // Makes variable hold object (null included); always 1.
    static std::int32_t StoreToOut(StateSkin*& variable, StateSkin* object)
    {
        variable = object;
        return 1;
    }

    // Read access for owners and tests.
    const SkinStateRecord& State(int state) const { return states_[static_cast<std::size_t>(state)]; }
    SkinStateRecord& State(int state) { return states_[static_cast<std::size_t>(state)]; }
    const SkinRect& DrawRect() const { return drawRect_; }
    std::int32_t BorderMode() const { return borderMode_; }
    std::int32_t ImageMode() const { return imageMode_; }
    const Bytes& StateImage(int state) const { return stateImages_[static_cast<std::size_t>(state)]; }
    const SkinRect& ImageMargins() const { return imageMargins_; }
    HWND StateWindow() const { return stateWindow_; }

private:
    static SkinSize SizeOf(std::int32_t sliceResult);
    // The state that the state code of stateWindow selects, else the given one.
    std::int32_t StateFromWindow(std::int32_t state) const;
    // The GDI+ image of image bytes the skin holds, decoded on first use and kept with the skin
    // (found again by content, so a setter that replaces the bytes gets a new decode); null when
    // the bytes do not decode.
    Gdiplus::GpImage* Decoded(const Bytes& bytes) const;

    std::int32_t mode_ = 0;
    std::int32_t cornerRadius_ = 0;
    std::int32_t borderWidth_ = 0;
    std::array<SkinStateRecord, 4> states_;
    SkinRect drawRect_;
    std::array<SkinSize, 4> imageSizes_{};
    std::string text_;
    std::int32_t borderMode_ = 0;
    std::array<Bytes, 4> stateImages_;
    SkinRect imageMargins_;
    std::int32_t imageMode_ = 0;
    HWND stateWindow_ = nullptr;
    // Decoded images, newest last; shared by copies (decoded images are only read).
    struct DecodedImage {
        Bytes bytes;
        std::shared_ptr<Image> image;
    };
    mutable std::vector<DecodedImage> decoded_;
};

} // namespace ks
