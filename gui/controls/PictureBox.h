// PictureBox: a windowless control that fills its box with a picture placed by a draw mode, an
// optional colour overlay (its back colour, at the alpha kept as its fore colour) and an
// optional skin, and that can run a slide show: frames shown one after another on a frame timer,
// each change followed by a 12-step cross-fade on a 100 ms timer.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/controls/ImageInBox.h"
#include "gui/draw/MemoryDcImage.h"

namespace ks {

using Bytes = std::vector<std::uint8_t>;

// Called on a mouse move over the box with (owner window, control id, x, y).
using PictureMouseMoveHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t x,
                                                         std::int32_t y);

// The create arguments after the owner; a value not given takes the default in brackets.
struct PictureBoxOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width;         // (200)
    std::optional<std::int32_t> height;        // (160)
    Bytes picture;
    std::int32_t drawMode = kImageAtOrigin;
    std::optional<std::int32_t> overlayColor;  // (-1 = none)
    std::int32_t overlayAlpha = 0;
    const StateSkin* skin = nullptr;
};

class PictureBox : public SkinControl {
public:
    // The slide show's frame interval when none is given, and its least value.
    static constexpr std::int32_t kDefaultInterval = 3000;
    static constexpr std::int32_t kMinimumInterval = 1000;
    static constexpr UINT kFadeInterval = 100;
    static constexpr std::int32_t kFadeSteps = 12;

    PictureBox() = default;
    ~PictureBox() override;

    // The existing id when created already, 0 on a window that is not a registered skinned
    // window, else the new id.
    int Create(HWND owner, const PictureBoxOptions& options = {});
    // Keeps a copy of the frame; the new number of frames.
    int AddFrame(const Bytes& frame);
    // Stops the slide show and forgets every frame.
    void ClearFrames();
    // Interval raised to 1000 ms at least (3000 when not given); stretch: frames fill the box.
    void StartSlideShow(std::optional<std::int32_t> interval = std::nullopt, std::int32_t stretch = 0);
    // Starts the frame timer and a cross-fade into the current frame.
    void ResumeSlideShow();
    void StopSlideShow() { PauseSlideShow(1); }
    // Kills both timers, puts the static look back and presents it; clear also ends the show.
    void PauseSlideShow(std::int32_t clear);
    // One cross-fade step of the current frame over the static look.
    void DrawTransitionStep();
    // Bytes and mode not given stay; the picture is prepared again unrotated; paints (and
    // presents when present is not 0).
    void SetImage(const std::optional<Bytes>& picture = std::nullopt, std::optional<std::int32_t> drawMode = std::nullopt,
                  std::int32_t present = 0);
    // With an angle: the picture is prepared again rotated by it (degrees) and repainted.
    float Rotation(std::optional<float> angle = std::nullopt);
    Bytes GetImage() const { return picture_; }
    std::int32_t IsSlideShowOn() const { return slideShowOn_ ? 1 : 0; }
    void Reset();
    void SetOnMouseMove(PictureMouseMoveHandler handler) { mouseMoveHandler_ = handler; }
    // An index from 1 to the frame count becomes the current frame (the next frame tick goes on
    // from it); any other value only reads it.
    std::int32_t FrameIndex(std::optional<std::int32_t> index = std::nullopt);

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // State the tests read.
    std::int32_t DrawMode() const { return drawMode_; }
    std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames_.size()); }
    std::int32_t FrameInterval() const { return frameInterval_; }
    std::int32_t StretchFrames() const { return stretchFrames_; }
    std::int32_t FadeAlpha() const { return fadeAlpha_; }
    std::int32_t FadeStep() const { return fadeStep_; }
    UINT_PTR FrameTimerId() const { return frameTimerId_; }
    UINT_PTR FadeTimerId() const { return fadeTimerId_; }
    HDC TransitionSnapshot() const { return transitionSnapshot_; }
    PreparedPicture Prepared() const { return {prepared_.GetDc(), prepared_.GetWidth(), prepared_.GetHeight()}; }

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The picture decoded once into the prepared DC (none for empty bytes).
    void Prepare(float angle);
    void StopTimer(UINT_PTR& timerId);
    // The transition snapshot replaced by a copy of the current back buffer.
    void TakeTransitionSnapshot();
    void DeleteTransitionSnapshot();

    Bytes picture_;
    std::int32_t drawMode_ = kImageAtOrigin;
    UINT_PTR frameTimerId_ = 0;
    std::vector<Bytes> frames_;
    std::int32_t frameIndex_ = 0;  // 1-based, 0 = none
    std::int32_t frameInterval_ = 0;
    std::int32_t fadeAlpha_ = 0;
    UINT_PTR fadeTimerId_ = 0;
    std::int32_t fadeStep_ = 0;
    std::int32_t stretchFrames_ = 0;
    HDC transitionSnapshot_ = nullptr;
    bool slideShowOn_ = false;
    bool painting_ = false;
    MemoryDcImage prepared_;
    float rotation_ = 0;
    PictureMouseMoveHandler mouseMoveHandler_ = nullptr;
};

} // namespace ks
