// A skinned window's frame as drawn: whether there is one, its colours and alphas (outer and
// inner line), rounded corners and their size, a frame flush with the window's edge, and the
// border width the client area is inset by (kept aside while a layered window is maximised).
#pragma once
#include <cstdint>

namespace ks {

class BorderLook {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Rounded() const { return rounded_; }
    void SetRounded(bool on) { rounded_ = on; }
    bool Flush() const { return flush_; }
    void SetFlush(bool on) { flush_ = on; }
    std::int32_t CornerSize() const { return cornerSize_; }
    void SetCornerSize(std::int32_t size) { cornerSize_ = size; }

    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t color) { color_ = color; }
    std::int32_t Alpha() const { return alpha_; }
    void SetAlpha(std::int32_t alpha) { alpha_ = alpha; }
    std::int32_t InnerColor() const { return innerColor_; }
    void SetInnerColor(std::int32_t color) { innerColor_ = color; }
    std::int32_t InnerAlpha() const { return innerAlpha_; }
    void SetInnerAlpha(std::int32_t alpha) { innerAlpha_ = alpha; }

    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t width) { width_ = width; }
    std::int32_t SavedWidth() const { return savedWidth_; }
    void SetSavedWidth(std::int32_t width) { savedWidth_ = width; }

    // What belongs to one window: the frame switches, the colour and the width.
    void ForgetWindowSettings()
    {
        enabled_ = rounded_ = flush_ = false;
        color_ = 0;
        width_ = 0;
    }

private:
    bool enabled_ = false, rounded_ = false, flush_ = false;
    std::int32_t cornerSize_ = 0;
    std::int32_t color_ = 0, alpha_ = 0, innerColor_ = 0, innerAlpha_ = 0;
    std::int32_t width_ = 0, savedWidth_ = 0;
};

} // namespace ks
