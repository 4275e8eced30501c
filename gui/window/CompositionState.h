// How a skinned window is put on the screen: layered (per-pixel alpha through
// UpdateLayeredWindow) or copied onto the window, the size it is composed at (the canvas, tracked
// from the position changes), and whether the next paint composes the window anew.
#pragma once
#include <cstdint>

namespace ks {

class CompositionState {
public:
    bool Layered() const { return layered_; }
    void SetLayered(bool layered) { layered_ = layered; }
    // The layered-style switch's value (non-zero: the background layer is presented alone).
    std::int32_t LayeredStyle() const { return layeredStyle_; }
    void SetLayeredStyle(std::int32_t style) { layeredStyle_ = style; }

    std::int32_t CanvasWidth() const { return canvasWidth_; }
    std::int32_t CanvasHeight() const { return canvasHeight_; }
    void SetCanvasSize(std::int32_t width, std::int32_t height)
    {
        canvasWidth_ = width;
        canvasHeight_ = height;
    }
    // The last size change made the canvas larger in either direction.
    bool GrewOnLastSize() const { return grewOnLastSize_; }
    void SetGrewOnLastSize(bool grew) { grewOnLastSize_ = grew; }

    bool RecomposePending() const { return recomposePending_; }
    void SetRecomposePending(bool pending) { recomposePending_ = pending; }

    // What belongs to one window; the layered-style value stays.
    void ForgetWindowSettings()
    {
        layered_ = false;
        canvasWidth_ = canvasHeight_ = 0;
        grewOnLastSize_ = false;
        recomposePending_ = false;
    }

private:
    bool layered_ = false;
    std::int32_t layeredStyle_ = 0;
    std::int32_t canvasWidth_ = 0, canvasHeight_ = 0;
    bool grewOnLastSize_ = false;
    bool recomposePending_ = false;
};

} // namespace ks
