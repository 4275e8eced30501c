// The opening effects of a skinned window: ten short frame sequences that bring the composed
// window image onto the screen, growing, unfolding, fading in or turning, played synchronously
// when the window shows its first frame.
#include <algorithm>

#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"
#include "gui/window/WindowEffects.h"
#include "gui/window/WindowStyles.h"

namespace ks {

namespace {

// The rectangle of frame 1 and the step before each of the frames 2 to 9; frame 10 is always
// the window rectangle at full alpha.
struct OpenSteps {
    EffectFrame start;
    FrameStep step;
    std::int32_t delayPerFrame = 2;  // the pause after frame k is k times this
};

OpenSteps StepsOf(std::int32_t effect, const RECT& r)
{
    const std::int32_t L = r.left, T = r.top, W = r.right - r.left, H = r.bottom - r.top;
    const std::int32_t sx = TruncateDouble(W / 10.0), sy = TruncateDouble(H / 10.0);
    OpenSteps s;
    s.start = EffectFrame{L, T, W, H};
    switch (effect) {
    case 1:
    case 3: {
        // from 30 % in the middle, in ten steps (six for the bounce)
        const double divisor = effect == 1 ? 10 : 6;
        s.start.width = TruncateDouble(0.3 * W);
        s.start.height = TruncateDouble(0.3 * H);
        s.start.x = TruncateDouble(L + (W - s.start.width) / 2.0);
        s.start.y = TruncateDouble(T + (H - s.start.height) / 2.0);
        const std::int32_t zx = TruncateDouble((W - s.start.width) / divisor);
        const std::int32_t zy = TruncateDouble((H - s.start.height) / divisor);
        s.step = FrameStep{-zx / 2.0, -zy / 2.0, zx, zy};
        s.delayPerFrame = effect == 1 ? 2 : 5;
        break;
    }
    case 2:
        s.delayPerFrame = 4;
        break;
    case 4:
        s.start.width = 0;
        s.step = FrameStep{0, 0, sx, 0};
        break;
    case 5:
        s.start.x = r.right;
        s.start.width = 0;
        s.step = FrameStep{-static_cast<double>(sx), 0, sx, 0};
        break;
    case 6:
        s.start.y = r.bottom;
        s.start.height = 0;
        s.step = FrameStep{0, -static_cast<double>(sy), 0, sy};
        break;
    case 7:
        s.start.height = 0;
        s.step = FrameStep{0, 0, 0, sy};
        break;
    case 8:
        s.start.y = TruncateDouble(T + H / 2.0);
        s.start.height = 0;
        s.step = FrameStep{0, -sy / 2.0, 0, sy};
        break;
    case 9:
        s.start.x = TruncateDouble(L + W / 2.0);
        s.start.width = 0;
        s.step = FrameStep{-sx / 2.0, 0, sx, 0};
        break;
    default:
        break;
    }
    return s;
}

// The rectangle of frame k (2 to 9) from that of frame k - 1. The bounce grows to one pixel short
// of the window by frame 6, then gives back 6 pixels on each of the frames 7 to 9.
void Advance(std::int32_t effect, const OpenSteps& steps, EffectFrame& frame, std::int32_t k, std::int32_t W,
             std::int32_t H)
{
    if (effect != 3 || k <= 6) steps.step.ApplyTo(frame);
    if (effect != 3) return;
    if (k == 6) {
        frame.width = W - 1;
        frame.height = H - 1;
    } else if (k > 6) {
        FrameStep{3, 3, -6, -6}.ApplyTo(frame);
    }
}

} // namespace

void SkinWindow::PlayOpenAnimation(std::optional<std::int32_t> effect)
{
    const std::int32_t number = effect.value_or(2);
    if (number < 1 || number > 10 || !GetHandle()) {
        FirstPaintAfterShow(0);
        return;
    }
    if (number == 10)
        OpenTurn3D();
    else
        OpenFrames(number);
}


void SkinWindow::OpenFrames(std::int32_t effect)
{
    const HWND window = GetHandle();
    RECT client{};
    GetClientRect(window, &client);
    // Every effect draws the window's own composed image: a DC some other component left in a
    // window property is neither read nor trusted.
    const MemoryDcOwner source(ComposeWindowImage(window));
    const std::int32_t extra = effect == 3 ? 24 : 0;
    const MemoryDcOwner buffer(CreateMemoryDc(client.right + extra, client.bottom + extra));
    RECT r{};
    GetWindowRect(window, &r);
    const std::int32_t W = r.right - r.left, H = r.bottom - r.top;
    const bool wasLayered = composition_.Layered();
    if (!wasLayered) AddLayeredStyle(window, false);

    const OpenSteps steps = StepsOf(effect, r);
    EffectFrame frame = steps.start;
    EffectPacer& pacer = Pacer();
    for (std::int32_t k = 1; k <= 10; ++k) {
        if (k >= 2 && k <= 9) Advance(effect, steps, frame, k, W, H);
        frame.alpha = 25 * k;
        if (k == 10) frame = EffectFrame{r.left, r.top, W, H, 255};
        frame.delay = steps.delayPerFrame * k;
        frame.picture = buffer.Get();
        const std::int32_t w = std::max(frame.width, 0), h = std::max(frame.height, 0);
        if (buffer && source && w > 0 && h > 0) StretchBlt(buffer.Get(), 0, 0, w, h, source.Get(), 0, 0, W, H, SRCCOPY);
        ShowEffectFrame(window, pacer, frame);
    }
    if (!wasLayered) {
        ClearLayeredStyle(window);
        InvalidateRect(window, nullptr, FALSE);
    }
}

void SkinWindow::OpenTurn3D()
{
    const HWND window = GetHandle();
    if (GetPropInt(window, kPropManaged) == 0) return;
    RECT client{};
    GetClientRect(window, &client);
    const bool wasLayered = composition_.Layered();
    if (!wasLayered) AddLayeredStyle(window, false);
    const MemoryDcOwner image(ComposeWindowImage(window));
    EffectPacer& pacer = Pacer();
    if (image) PlayTurn3D(window, pacer, client.right, client.bottom, image.Get(), false);
    if (wasLayered) {
        RECT r{};
        GetWindowRect(window, &r);
        ShowEffectFrame(window, pacer, EffectFrame{r.left, r.top, r.right - r.left, r.bottom - r.top, 255, 0, image.Get()});
    } else {
        ClearLayeredStyle(window);
        InvalidateRect(window, nullptr, FALSE);
    }
}

} // namespace ks
