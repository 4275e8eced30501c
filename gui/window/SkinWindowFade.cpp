// A skinned window's background change with its cross-fade on window timer 768, and the first
// frame after the window is shown.
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/ImageInspection.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"
#include "gui/foundation/CommandCodes.h"

namespace ks {
namespace {

// Timer id that StartFadeIn hands to effects_.StartFade for the cross-fade.
constexpr UINT_PTR kFadeTimer = 768;

} // namespace

// Returns the whole-window DC, including caption and frame, with each visible direct child's
// rectangle clipped out, so drawing into it leaves the children untouched. Child screen rectangles
// are shifted by the window's own top-left: a window at (100,50) and a child at (120,80)-(220,130)
// exclude (20,30)-(120,80). As with any GetWindowDC result, the caller releases it with ReleaseDC.
HDC SkinWindow::GetWindowDcWithoutChildren(HWND window)
{
    HDC dc = GetWindowDC(window);
    RECT wr{0, 0, 0, 0};
    GetWindowRect(window, &wr);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        RECT r{0, 0, 0, 0};
        GetWindowRect(child, &r);
        ExcludeClipRect(dc, r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top);
    }
    return dc;
}

// Each optional argument changes only its own setting, and absent ones keep their current value. A
// hosted window only recomposes and ignores fade; otherwise fade 0 repaints at once, and any other
// value starts the cross-fade.
void SkinWindow::ChangeBackgroundImage(std::optional<std::int32_t> colour, std::optional<std::int32_t> alpha,
                                       const std::optional<ImageBytes>& image, std::optional<std::int32_t> placement,
                                       std::int32_t fade, std::optional<std::int32_t> elapse)
{
    const HWND window = GetHandle();
    // Without a window record nothing changes, not even the stored settings.
    if (!FindWindowRecord(window)) return;
    if (colour) background_.SetColor(*colour);
    if (alpha) background_.SetAlpha(*alpha);
    if (image) {
        // Nine-grid mode follows whether the image carries colour-key marks; the skin's nine-grid
        // images are replaced only when it does.
        background_.SetNineGrid(HasColorKeyMarks(*image));
        if (background_.NineGrid()) background_.Skin().SetImagesNineGrid(*image);
        background_.SetImageBytes(*image);
        // The cached image DC is dropped before the bytes are decoded again, so an image that
        // fails to decode leaves no DC behind.
        backgroundImageDc_.Reset();
        SetBackgroundImageBytes(background_.ImageBytes());
    }
    if (placement) background_.SetPlacement(*placement);
    if (hosting_.Hosted()) {
        composition_.SetRecomposePending(true);
        if (GetPropInt(hosting_.Host(), kPropLayered) == 1)
            PostMessageA(window, WM_PAINT, 0, 0);
        else
            InvalidateRect(window, nullptr, FALSE);
        return;
    }
    // For a non-layered window, every bound window is recomposed so it picks up the new
    // background. The loop runs over a copy, so changes to the record's list during
    // RecomposeWindow do not disturb it.
    if (fade == 0) {
        SkinWindowOnPaint(1, 0);
        if (GetPropInt(window, kPropLayered) != 1) {
            if (WindowRecord* record = FindWindowRecord(window))
                for (HWND bound : std::vector<HWND>(record->boundWindows)) {
                    RecomposeWindow(bound);
                    InvalidateRect(bound, nullptr, FALSE);
                }
        }
        return;
    }
    // the old background becomes the underlay the new one fades in over
    const SIZE size = PaintSize();
    // The snapshot must be taken before SkinWindowOnPaint(0, 0) rebuilds the background. When
    // there is no background DC, the underlay stays as freshly created.
    fadeUnderlayDc_.Reset(CreateMemoryDcForRect(RECT{0, 0, size.cx, size.cy}));
    if (HDC old = GetBackgroundDc()) BitBlt(fadeUnderlayDc_.Get(), 0, 0, size.cx, size.cy, old, 0, 0, SRCCOPY);
    SkinWindowOnPaint(0, 0);
    // An elapse that is not given defaults to 60.
    StartFadeIn(static_cast<UINT>(elapse.value_or(60)));
}

// Publishes the fade as window properties (running flag, underlay DC, starting alpha 25) and
// starts the timer through effects_.
void SkinWindow::StartFadeIn(UINT elapse)
{
    const HWND window = GetHandle();
    SetPropInt(window, kPropFadeRunning, 1);
    SetPropA(window, kPropFadeDc, fadeUnderlayDc_.Get());
    effects_.StartFade(window, kFadeTimer, elapse);
    SetPropInt(window, kPropFadeAlpha, 25);
}

// Composes the new background at the given alpha over the saved underlay. Alpha 250 is the last
// step: it composes without the underlay and clears the running flag. Bound windows of a
// non-layered window are then refreshed, as in ChangeBackgroundImage.
void SkinWindow::FadeStep(std::int32_t alpha)
{
    const HWND window = GetHandle();
    const SIZE size = PaintSize();
    if (alpha == 250) {
        SetPropInt(window, kPropFadeRunning, 0);
        ComposeAndPresent(ComposeOptions{}, true, size.cx, size.cy);
    } else {
        SetPropInt(window, kPropFadeAlpha, alpha);
        ComposeAndPresent(ComposeOptions{.underlay = fadeUnderlayDc_.Get(), .backgroundAlpha = alpha}, true, size.cx, size.cy);
    }
    if (GetPropInt(window, kPropLayered) != 1) {
        if (WindowRecord* record = FindWindowRecord(window))
            for (HWND bound : std::vector<HWND>(record->boundWindows)) {
                RecomposeWindow(bound);
                InvalidateRect(bound, nullptr, FALSE);
            }
    }
}

// One timer tick draws the alpha effects_ currently holds. At 250 it tears the fade down: the
// property naming the underlay is cleared and the timer stopped before the underlay DC is freed.
// AdvanceFade runs after the final step too.
void SkinWindow::FadeTick()
{
    const HWND window = GetHandle();
    const std::int32_t alpha = effects_.FadeAlpha();
    FadeStep(alpha);
    if (alpha == 250) {
        SetPropInt(window, kPropFadeRunning, 0);
        SetPropA(window, kPropFadeDc, nullptr);
        SetPropInt(window, kPropFadeAlpha, 0);
        effects_.StopFade(window);
        fadeUnderlayDc_.Reset();
    }
    effects_.AdvanceFade();
}

void SkinWindow::PaintFirstFrame()
{
    const HWND window = GetHandle();
    if (!FindWindowRecord(window)) return;
    // A host counts as foreign when it has a positive host registry index, or carries neither that
    // property nor a registry index.
    const bool foreignHost = hosting_.Hosted() && (GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0 ||
                                        (GetPropA(hosting_.Host(), kPropHostRegistryIndex) == nullptr &&
                                         GetPropA(hosting_.Host(), kPropRegistryIndex) == nullptr));
    // On the first show, a paint mode is chosen, the shadow is placed and shown, and the
    // first-frame flags are set. Later calls on a hosted window with a non-foreign host wait until
    // the host has shown its first frame.
    if (show_.FirstShowPending()) {
        if (hosting_.Hosted()) {
            SkinWindowOnPaint(foreignHost ? 1 : 0, 1);
        } else if (effects_.OpenEffect() >= 1 && GetPropInt(window, kPropOpeningStarted) == 0) {
            SetPropInt(window, kPropOpeningStarted, 1);
            SkinWindowOnPaint(0, 1);
            PlayOpenAnimation(effects_.OpenEffect());  // takes the first presentation over
        } else {
            SkinWindowOnPaint(1, 1);
        }
        SyncShadowWindow(window);     // placed around the window
        SyncShadowWindow(window, 0);  // and shown with it
        show_.SetFirstShowPending(false);
        SetPropInt(window, kPropFirstFrameShown, 1);
        return;
    }
    if (hosting_.Hosted()) {
        if (foreignHost) {
            SkinWindowOnPaint(1, 0);
            return;
        }
        if (GetPropInt(hosting_.Host(), kPropFirstFrameShown) == 0) return;
    }
    // A non-layered window with WS_DLGFRAME composes its image only to refresh the cache, deletes
    // the returned DC, and then paints through FirstPaintAfterShow(1).
    if (GetPropInt(window, kPropLayered) != 1 && (GetWindowLongA(window, GWL_STYLE) & WS_DLGFRAME) != 0) {
        DeleteMemoryDc(ComposeWindowImage(window, FadeComposeOptions(window)));  // refreshes the cache
        FirstPaintAfterShow(1);
    } else {
        ComposeAndPresent(FadeComposeOptions(window), true, composition_.CanvasWidth(), composition_.CanvasHeight());
    }
}

// Layered windows present through ComposeAndPresentLayered; others paint directly, or mark a
// recompose and invalidate when repaint is 0. The first-show flag is cleared here only when there
// is no opening effect.
void SkinWindow::FirstPaintAfterShow(std::int32_t repaint)
{
    const HWND window = GetHandle();
    if (!FindWindowRecord(window)) return;
    if (GetPropInt(window, kPropLayered) == 1) {
        if (repaint) SkinWindowOnPaint(0, 1);
        ComposeAndPresentLayered(window);
        if (show_.FirstShowPending() && effects_.OpenEffect() == 0) {
            SetPropInt(window, kPropFirstFrameShown, 1);
            show_.SetFirstShowPending(false);
        }
        return;
    }
    // Three cases: repaint on a window that is not hosted gives OnPaint(1, 0); repaint 0 only
    // invalidates; repaint on a hosted window gives OnPaint(1, 1).
    if (repaint && !hosting_.Hosted()) {
        SkinWindowOnPaint(1, 0);
    } else if (!repaint) {
        composition_.SetRecomposePending(true);
        InvalidateRect(window, nullptr, FALSE);
    } else {
        SkinWindowOnPaint(1, 1);
    }
    // The extra invalidation after the flag is cleared makes one more paint run with the
    // first-frame state set.
    if (show_.FirstShowPending() && effects_.OpenEffect() == 0) {
        SetPropInt(window, kPropFirstFrameShown, 1);
        show_.SetFirstShowPending(false);
        composition_.SetRecomposePending(true);
        InvalidateRect(window, nullptr, FALSE);
    }
}

} // namespace ks
