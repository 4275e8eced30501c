// What a skinned window paints under its controls: the background colour and alpha, the
// background image (its bytes, placement 0 to 4, whether it is a nine-grid skin, its decoded size
// and offset) and the image layers drawn over it in list order.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/draw/StateSkin.h"
#include "gui/window/BackgroundLayerEntry.h"

namespace ks {

class WindowBackground {
public:
    // -1: no colour.
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t color) { color_ = color; }
    std::int32_t Alpha() const { return alpha_; }
    void SetAlpha(std::int32_t alpha) { alpha_ = alpha; }

    const std::vector<std::uint8_t>& ImageBytes() const { return imageBytes_; }
    void SetImageBytes(std::vector<std::uint8_t> bytes) { imageBytes_ = std::move(bytes); }
    // 0 plain at the top-left, 1 to 4 the other placements; 0 without an image.
    std::int32_t Placement() const { return placement_; }
    void SetPlacement(std::int32_t placement) { placement_ = placement; }
    // The image carries the colour-key marks of a nine-grid skin, drawn through Skin().
    bool NineGrid() const { return nineGrid_; }
    void SetNineGrid(bool nineGrid) { nineGrid_ = nineGrid; }
    StateSkin& Skin() { return skin_; }
    const StateSkin& Skin() const { return skin_; }
    // The decoded image's size, and where a plain image is drawn.
    std::int32_t ImageWidth() const { return imageWidth_; }
    std::int32_t ImageHeight() const { return imageHeight_; }
    void SetImageSize(std::int32_t width, std::int32_t height)
    {
        imageWidth_ = width;
        imageHeight_ = height;
    }
    std::int32_t ImageOffsetX() const { return offsetX_; }
    std::int32_t ImageOffsetY() const { return offsetY_; }
    void SetImageOffset(std::int32_t x, std::int32_t y)
    {
        offsetX_ = x;
        offsetY_ = y;
    }

    std::vector<BackgroundLayerEntry>& Layers() { return layers_; }
    const std::vector<BackgroundLayerEntry>& Layers() const { return layers_; }

    // What belongs to one window: colour and alpha (both 0), the image and its skin and size.
    void ForgetWindowSettings()
    {
        color_ = alpha_ = 0;
        imageBytes_.clear();
        placement_ = 0;
        nineGrid_ = false;
        skin_.Clear();
        imageWidth_ = imageHeight_ = 0;
    }

private:
    std::int32_t color_ = -1;
    std::int32_t alpha_ = 255;
    std::vector<std::uint8_t> imageBytes_;
    std::int32_t placement_ = 0;
    bool nineGrid_ = false;
    StateSkin skin_;
    std::int32_t imageWidth_ = 0, imageHeight_ = 0;
    std::int32_t offsetX_ = 0, offsetY_ = 0;
    std::vector<BackgroundLayerEntry> layers_;
};

} // namespace ks
