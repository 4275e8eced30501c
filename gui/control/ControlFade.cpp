// SkinControl: fades of a control's look on its one animation timer.
#include <algorithm>

#include "gui/control/SkinControl.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

// Returns the parent's screen rectangle, or an empty one when there is no owner or parent; a
// change in its size ends the fades.
RECT ParentRect(HWND owner)
{
    RECT r{0, 0, 0, 0};
    if (HWND parent = owner ? GetParent(owner) : nullptr) GetWindowRect(parent, &r);
    return r;
}

} // namespace

int SkinControl::FirstRunningAnimation() const
{
    // Returns the 1-based index of the first finished entry, whose slot AnimateBounds reuses, or 0
    // when there is none.
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].finished) return static_cast<int>(i + 1);
    return 0;
}

int SkinControl::FindAnimation(std::int32_t key) const
{
    // Returns the 1-based index of the unfinished fade with the key, or 0.
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].key == key && !animations[i].finished) return static_cast<int>(i + 1);
    return 0;
}

int SkinControl::AnimateBounds(HDC image, std::int32_t cornerRadius, std::optional<std::int32_t> startAlpha,
                               std::optional<std::int32_t> key, std::int32_t x, std::int32_t y,
                               std::optional<std::int32_t> w, std::optional<std::int32_t> h,
                               std::optional<UINT> interval)
{
    // From here on image is owned by the control: it is deleted on each path that refuses the
    // fade, and otherwise kept in the entry until its fade ends.
    if (!image) return 0;
    if (ControlDisabled() != 0) {
        DeleteMemoryDc(image);
        return 0;
    }
    const RECT parent = ParentRect(GetHandle());
    const std::int32_t keyValue = key.value_or(1);
    // A fade already running under the same key (default 1) is first jumped to its end.
    StopAnimations(keyValue);
    int index = FirstRunningAnimation();
    if (index == 0) {
        animations.emplace_back();
        index = static_cast<int>(animations.size());
    }
    AnimationEntry& entry = animations[static_cast<std::size_t>(index - 1)];
    entry = AnimationEntry{};
    entry.key = keyValue;
    entry.finished = 0;
    entry.x = x;
    entry.y = y;
    entry.width = w.value_or(GetWidth());
    entry.height = h.value_or(GetHeight());
    entry.parentWidth = parent.right - parent.left;
    entry.parentHeight = parent.bottom - parent.top;
    // Defaults are start alpha 25 and a step interval of 45 ms. Each step adds 25, so a fade from
    // 25 draws at 25, 50 ... 200, and the next value, 225, becomes 255 for a final opaque copy:
    // nine draws.
    entry.alpha = startAlpha.value_or(25);
    entry.imageDc = image;
    entry.cornerRadius = cornerRadius;
    // Without a window index, the fresh entry is removed again.
    if (GetWindowIndex() < 1) {
        DeleteMemoryDc(image);
        animations.erase(animations.begin() + (index - 1));
        return 0;
    }
    AnimationStep(index);
    PresentToParent();
    // One timer serves all fades; it is started only when none is running.
    if (animationTimerId == 0) {
        if (OwnRecord()) animationTimerId = StartCallbackTimer(ComponentCallback::AnimationTimer, interval.value_or(45));
    }
    return 1;
}

int SkinControl::AnimationStep(int index)
{
    if (index < 1 || index > static_cast<int>(animations.size())) return 0;
    if (animations[static_cast<std::size_t>(index - 1)].finished) return 0;
    if (ControlDisabled() != 0) {
        if (animationTimerId != 0) StopCallbackTimer(animationTimerId);
        animationTimerId = 0;
        for (AnimationEntry& each : animations) DeleteMemoryDc(each.imageDc);
        animations.clear();
        PresentToParent();
        return 0;
    }
    AnimationEntry& entry = animations[static_cast<std::size_t>(index - 1)];
    ControlRecord* record = OwnRecord();
    HDC buffer = record ? record->backBufferDc.Get() : nullptr;
    const RECT parent = ParentRect(GetHandle());
    const int r = entry.cornerRadius;
    // A corner radius clips the buffer to a rounded rectangle for this draw only.
    if (r >= 1 && buffer) {
        HRGN clip = CreateRoundRectRgn(0, 0, GetWidth() + 1, GetHeight() + 1, r, r);
        SelectClipRgn(buffer, clip);
        DeleteObject(clip);
    }
    // Above 200 the alpha snaps to 255, so the last step is an exact copy and frees the image.
    if (entry.alpha > 200) entry.alpha = 255;
    bool done = false;
    if (entry.alpha == 255) {
        entry.finished = 1;
        done = buffer && BitBlt(buffer, entry.x, entry.y, entry.width, entry.height, entry.imageDc, 0, 0, SRCCOPY);
        DeleteMemoryDc(entry.imageDc);
        entry.imageDc = nullptr;
    } else {
        done = buffer && BlendDcConstantAlpha(buffer, entry.x, entry.y, entry.width, entry.height, entry.imageDc, 0, 0,
                                              entry.width, entry.height, static_cast<std::uint8_t>(entry.alpha));
    }
    if (r > 0 && buffer) SelectClipRgn(buffer, nullptr);
    if (done) {
        entry.alpha += 25;
        const bool resized = parent.right - parent.left != entry.parentWidth ||
                             parent.bottom - parent.top != entry.parentHeight;
        // If the parent's size has changed since the fade began, every fade ends and the control
        // repaints; stoppingAnimations_ keeps this from running again inside StopAnimations.
        if (resized && !stoppingAnimations_) {
            StopAnimations();
            RequestRepaint();
        }
        return 1;
    }
    // A failed draw ends the fade at once with a plain copy, when there is a buffer.
    entry.alpha = 255;
    entry.finished = 1;
    if (entry.imageDc && buffer)
        BitBlt(buffer, entry.x, entry.y, entry.width, entry.height, entry.imageDc, 0, 0, SRCCOPY);
    DeleteMemoryDc(entry.imageDc);
    entry.imageDc = nullptr;
    return 0;
}

void SkinControl::ControlAnimationTimer()
{
    const int n = static_cast<int>(animations.size());
    int finishedCount = 0;
    for (int i = 1; i <= n; ++i) {
        AnimationStep(i);
        // A step that hit a disabled control empties the list, and the loop then stops.
        if (static_cast<int>(animations.size()) < i) {
            finishedCount = static_cast<int>(animations.size());
            break;
        }
        if (animations[static_cast<std::size_t>(i - 1)].finished) ++finishedCount;
    }
    // When every fade is finished the timer stops and all images are freed; the owner is presented
    // once per tick.
    if (finishedCount == static_cast<int>(animations.size())) {
        if (animationTimerId != 0) StopCallbackTimer(animationTimerId);
        animationTimerId = 0;
        for (AnimationEntry& entry : animations) DeleteMemoryDc(entry.imageDc);
        animations.clear();
    }
    PresentToParent();
}

void SkinControl::StopAnimations(std::optional<std::int32_t> key)
{
    // With a key, only that fade is driven to its end.
    if (key) {
        const int index = FindAnimation(*key);
        if (index >= 1) {
            animations[static_cast<std::size_t>(index - 1)].alpha = 255;
            AnimationStep(index);
        }
        return;
    }
    // Without a key, the timer stops first, each fade draws its final frame into the buffer, and
    // then all are freed; the parent is presented only if a timer was running.
    const UINT_PTR timer = animationTimerId;
    if (timer != 0) StopCallbackTimer(timer);
    animationTimerId = 0;
    stoppingAnimations_ = true;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        animations[i].alpha = 255;
        AnimationStep(static_cast<int>(i + 1));
    }
    stoppingAnimations_ = false;
    for (AnimationEntry& entry : animations) DeleteMemoryDc(entry.imageDc);
    animations.clear();
    if (timer != 0) PresentToParent();
}

} // namespace ks
