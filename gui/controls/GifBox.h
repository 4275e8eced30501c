// GifBox: a windowless control that plays an animated GIF. The animation is split once into one
// PNG per frame with each frame's delay; a control timer shows the frames in turn, each for its
// own delay, looping for ever. The picture is drawn at its natural size at the top-left corner,
// stretched to the control or centred, and rotated by whole degrees.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/control/SkinControl.h"

namespace ks {

enum GifDisplayMode : std::int32_t { kGifNaturalTopLeft = 0, kGifStretched = 1, kGifCentred = 2 };

class GifBox : public SkinControl {
public:
    static constexpr std::int32_t kKind = 12;
    static constexpr UINT kFirstTickMs = 10;

    GifBox() = default;
    ~GifBox() override;

    // Places the box (default size 100 x 60, no back colour); the existing id when created
    // already, 0 when the parent is not a registered window.
    int Create(HWND parent, ControlPlacement placement = {});
    // Create with the text "" and kind 12, then keeps the bytes and splits them (Load). The box
    // does not start playing by itself.
    int CreateFromBytes(HWND parent, const ControlPlacement& placement, const std::vector<std::uint8_t>& bytes,
                        std::int32_t displayMode = kGifNaturalTopLeft);

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    // The thunk of own method methodNumber, the one GetControlMethodThunk hands out; null while
    // the box's registration does not hold or its record is removed.
    void* GetMethodThunk(std::int32_t methodNumber, std::int32_t argumentCount);
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Given: stops, keeps the angle cut to whole degrees, repaints and, with frames, plays again
    // from frame 1. Returns the rotation.
    float Rotation(std::optional<float> angle = std::nullopt);
    // Splits the kept bytes again and rewinds to frame 1; the frame count.
    std::int32_t Load();
    std::int32_t SetImageBytes(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> GetImageBytes() const { return imageBytes; }
    // Starts the frame timer (first tick after 10 ms), from frame 1 unless keepCurrentFrame is
    // given. A running timer is stopped first. The timer id, 0 when the box is not registered.
    UINT_PTR Play(std::optional<std::int32_t> keepCurrentFrame = std::nullopt);
    std::int32_t FrameCount() const { return frameCount; }
    std::int32_t IsStopped() const { return playing == 0 ? 1 : 0; }
    void Stop();
    std::int32_t DisplayMode(std::optional<std::int32_t> mode = std::nullopt);

    std::int32_t CurrentFrame() const { return currentFrame; }
    const std::vector<std::int32_t>& FrameDelays() const { return frameDelays; }
    const std::vector<std::vector<std::uint8_t>>& Frames() const { return frames; }
    UINT_PTR FrameTimerId() const { return timerId; }
    // The interval the running frame timer was started with (0 while none runs).
    UINT FrameTimerInterval() const { return timerId != 0 ? timerInterval : 0; }

    // The box's one frame timer: a tick comes after the given time (a running timer is killed
    // first) and shows the next frame, and each tick starts the next timer with the new frame's
    // delay, looping until the timer is killed or the box stopped, whether or not the box plays.
    // The timer id (FrameTimerId), 0 when the box is not on a registered window.
    UINT_PTR StartFrameTimer(UINT milliseconds);
    // Kills the frame timer; true when one ran. Playing goes on with the next start.
    bool KillFrameTimer();

private:

    std::int32_t currentFrame = 1;
    std::int32_t frameCount = 0;
    std::vector<std::uint8_t> imageBytes;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::int32_t> frameDelays;
    std::int32_t displayMode = kGifNaturalTopLeft;
    std::int32_t rotation = 0;
    std::int32_t playing = 0;
    UINT_PTR timerId = 0;
    UINT timerInterval = 0;
    // counts the frame timer's kills (every start kills first), so a tick can tell whether its
    // repaint stopped, killed or replaced the timer
    std::uint32_t timerGeneration = 0;
    bool ticking = false;
};

} // namespace ks
