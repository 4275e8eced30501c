// Closing a skinned window: the closing callback's say, and the closing effects, eleven short
// frame sequences that shrink, fold, fade, turn or collapse the window's image before the window
// goes. They run synchronously inside WM_CLOSE.
#include <algorithm>
#include <cstring>

#include <objidl.h>
#include <gdiplus.h>

#include "gui/control/WindowComposer.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"
#include "gui/window/WindowEffects.h"
#include "gui/window/WindowStyles.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

constexpr int kLineImage = 18;  // the light line of the collapse

// The change of the rectangle before frame k (1 to 10) of the effects 1 to 9 and 11.
FrameStep ClosingStep(std::int32_t effect, std::int32_t k, std::int32_t W, std::int32_t H)
{
    const std::int32_t sx = TruncateDouble(W / 10.0), sy = TruncateDouble(H / 10.0);
    switch (effect) {
    case 1:
        return FrameStep{sx / 2.0, sy / 2.0, -sx, -sy};
    case 2: {
        // in for five frames, out again for five
        const std::int32_t px = TruncateDouble(0.02 * W), py = TruncateDouble(0.02 * H);
        const FrameStep in{px / 2.0, py / 2.0, -px, -py};
        return k <= 5 ? in : in.Reversed();
    }
    case 4:
    case 11:
        return FrameStep{0, sy / 2.0, 0, -sy};
    case 5:
        return FrameStep{0, 0, 0, -sy};
    case 6:
        return FrameStep{0, static_cast<double>(sy), 0, -sy};
    case 7:
        return FrameStep{0, 0, -sx, 0};
    case 8:
        return FrameStep{static_cast<double>(sx), 0, -sx, 0};
    case 9:
        return FrameStep{sx / 2.0, 0, -sx, 0};
    default:
        return FrameStep{};
    }
}

// The pause after frame k.
std::int32_t ClosingDelay(std::int32_t effect, std::int32_t k, std::int32_t& fadeDelay)
{
    switch (effect) {
    case 2:
        return 30 - 2 * k;
    case 3:
        fadeDelay = std::max(1, fadeDelay - 3 * k);
        return fadeDelay;
    case 11:
        return k >= 8 ? 50 - k : 20 - k;
    default:
        return 20 - k;
    }
}

// Frames 8 to 10 of the collapse: the band narrows faster and turns into translucent white with
// the light line across its middle, shorter each frame.
void DrawCollapseFlash(HDC buffer, EffectFrame& f, std::int32_t k, std::int32_t W)
{
    f.height = TruncateDouble(f.height - f.height / 3.0);
    f.alpha = 255;
    const std::int32_t barWidth = TruncateDouble(static_cast<double>(W) / (k - 7));
    Graphics canvas;
    if (!canvas.CreateFromHdc(buffer)) return;
    const auto white = static_cast<Gdiplus::ARGB>(static_cast<std::uint32_t>(210 - 20 * k) << 24 | 0xFFFFFFu);
    Gdiplus::DllExports::GdipGraphicsClear(canvas.GetHandle(), white);
    Image line;
    if (line.LoadFromBytes(SkinImage(kLineImage)) == 0) {
        UINT lineHeight = 0;
        Gdiplus::DllExports::GdipGetImageHeight(line.GetHandle(), &lineHeight);
        canvas.DrawImageScaled(line.GetHandle(), (W - barWidth) / 2.0f,
                               std::max(f.height, 0) / 2.0f, static_cast<float>(barWidth),
                               static_cast<float>(lineHeight));
    }
    canvas.Release();
}

// Makes the top-left width x height of a memory DC's 32-bit picture fully transparent.
void ClearPicture(HDC dc, std::int32_t width, std::int32_t height)
{
    DIBSECTION dib{};
    if (!GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof dib, &dib) || !dib.dsBm.bmBits) return;
    GdiFlush();
    const std::int32_t rows = std::min<std::int32_t>(height, dib.dsBm.bmHeight);
    const std::int32_t columns = std::min<std::int32_t>(width, dib.dsBm.bmWidth);
    auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::int32_t row = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
        std::memset(bits + static_cast<std::size_t>(row) * dib.dsBm.bmWidthBytes, 0, static_cast<std::size_t>(columns) * 4);
    }
}

} // namespace

std::int32_t SkinWindow::CloseSkinWindow(HWND window, UINT, WPARAM, LPARAM)
{
    // Only an answer of exactly 1 lets the window close.
    if (const WindowHandleProc closing = events_.OnClosing(); closing && closing(PointerValue(window)) != 1) return 0;
    // the window is still visible: its shadow stays with it while the effect plays
    SyncShadowWindow(window, 1);
    if (effects_.CloseEffect() == 10)
        CloseTurn3D(window);
    else if ((effects_.CloseEffect() >= 1 && effects_.CloseEffect() <= 9) || effects_.CloseEffect() == 11)
        CloseFrames(window, effects_.CloseEffect());
    return 1;
}

void SkinWindow::CloseFrames(HWND window, std::int32_t effect)
{
    const bool managed = GetPropInt(window, kPropManaged) == 1;
    const bool windowLayered = GetPropInt(window, kPropLayered) == 1 || IsLayeredWindow(window);
    MemoryDcOwner sourceOwner;
    if (managed) {
        sourceOwner.Reset(ComposeWindowImage(window));
    } else {
        // a window drawn by others is captured as the screen shows it, without its layering
        if (effect != 3 && (effect != 2 || windowLayered)) ClearLayeredStyle(window);
        sourceOwner.Reset(CaptureWindowPixels(window));
    }
    RECT client{};
    GetClientRect(window, &client);
    const MemoryDcOwner bufferOwner(CreateMemoryDcForRect(client));
    HDC source = sourceOwner.Get(), buffer = bufferOwner.Get();
    RECT r{};
    GetWindowRect(window, &r);
    const std::int32_t W = r.right - r.left, H = r.bottom - r.top;
    if (effect != 3 || !composition_.Layered()) AddLayeredStyle(window, false);

    const bool blend = effect == 4 || effect == 11;
    EffectPacer& pacer = Pacer();
    EffectFrame frame{r.left, r.top, W, H};
    std::int32_t fadeDelay = 80;
    for (std::int32_t k = 1; k <= 10; ++k) {
        ClosingStep(effect, k, W, H).ApplyTo(frame);
        frame.alpha = effect == 3 && k == 10 ? 0 : 255 - 25 * k;
        frame.delay = ClosingDelay(effect, k, fadeDelay);
        const std::int32_t w = std::max(frame.width, 0), h = std::max(frame.height, 0);
        if (buffer && source && w > 0 && h > 0) {
            if (blend) {
                // blended with the image's own alpha onto a cleared place, so that the frames
                // before do not show through
                ClearPicture(buffer, w, h);
                AlphaBlendDc(buffer, 0, 0, w, h, source, 0, 0, W, H, 255);
            } else {
                StretchBlt(buffer, 0, 0, w, h, source, 0, 0, W, H, SRCCOPY);
            }
        }
        if (effect == 11 && k >= 8 && buffer) DrawCollapseFlash(buffer, frame, k, W);
        frame.width = std::max(frame.width, 0);
        frame.height = std::max(frame.height, 0);
        frame.picture = buffer;
        ShowEffectFrame(window, pacer, frame);
    }
}

void SkinWindow::CloseTurn3D(HWND window)
{
    if (GetPropInt(window, kPropManaged) == 0) return;
    RECT client{};
    GetClientRect(window, &client);
    if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) AddLayeredStyle(window, false);
    const MemoryDcOwner image(ComposeWindowImage(window));
    if (image) PlayTurn3D(window, Pacer(), client.right, client.bottom, image.Get(), true);
}

} // namespace ks
