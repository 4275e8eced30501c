// A skinned window's painting: the background layer, presentation of the composed image, the
// control transparency test, clips, snapshots and the layered-style switch.
#include <algorithm>

#include "gui/foundation/CommandCodes.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/foundation/ChildWindowClip.h"
#include "gui/draw/Graphics.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/control/SkinControl.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"

namespace ks {
namespace {

// The format id SnapshotBmpBytes falls back to when the caller passes no string or an empty one;
// the id actually used is written back into the caller's string.
constexpr const char* kBmpFormatId = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
// PaintWithFade reads this property on a window that is not hosted: until it is non-zero, nothing
// is presented.
constexpr const char* kFirstShowFinished = kPropFirstFrameShown;

} // namespace

// The size every paint and snapshot works with. The canvas size that OnWindowPosChanging records
// wins when both of its sides are non-zero; otherwise the client size is used, whose right and
// bottom are the width and height because a client rectangle starts at 0,0.
SIZE SkinWindow::PaintSize() const
{
    RECT r{0, 0, 0, 0};
    GetClientRect(GetHandle(), &r);
    // Both sides must be set: a canvas of 300 x 0 falls back to the client area as a whole, not to
    // 300 x client height.
    if (composition_.CanvasWidth() != 0 && composition_.CanvasHeight() != 0) return SIZE{composition_.CanvasWidth(), composition_.CanvasHeight()};
    return SIZE{r.right, r.bottom};
}

// Null while the object has no window handle. The buffer itself is replaced on every
// SkinWindowOnPaint, so a handle kept from an earlier call may no longer be this one.
HDC SkinWindow::GetBackgroundDc() const { return GetHandle() ? backgroundDc_.Get() : nullptr; }

void SkinWindow::PresentImage(HDC image, bool wholeWindowDc, std::int32_t width, std::int32_t height)
{
    if (!image) return;
    // A width or height of zero or less means the paint size. For example, PaintWithFade passes
    // the canvas size, which is 0 x 0 before any size change has been recorded, and the client
    // size is used then.
    if (width <= 0 || height <= 0) {
        const SIZE size = PaintSize();
        width = size.cx;
        height = size.cy;
    }
    // A layered window takes the image through the layered path as a whole, and the DC choice and
    // the size are not used.
    if (GetPropInt(GetHandle(), kPropLayered) == 1) {
        PresentLayeredImage(GetHandle(), image);
        return;
    }
    // The whole-window DC also covers the frame. The other one leaves out visible child windows,
    // so the blit does not paint over them. Either DC is released for this window's handle right
    // after the single blit.
    HDC dc = wholeWindowDc ? GetWindowDcWithoutChildren(GetHandle()) : ExcludeVisibleChildren(GetHandle());
    BitBlt(dc, 0, 0, width, height, image, 0, 0, SRCCOPY);
    ReleaseDC(GetHandle(), dc);
}

// Three routes, tried in order. A layered window composes and presents inside the layered helper.
// Otherwise an image composed into the cache is presented and stays with the cache. Only when that
// gives null is a temporary image composed, presented and freed as `image` leaves scope.
void SkinWindow::ComposeAndPresent(const ComposeOptions& options, bool wholeWindowDc, std::int32_t width,
                                   std::int32_t height)
{
    if (GetPropInt(GetHandle(), kPropLayered) == 1) {
        ComposeAndPresentLayered(GetHandle(), options);
        return;
    }
    if (HDC cache = ComposeIntoCache(GetHandle(), options)) {
        PresentImage(cache, wholeWindowDc, width, height);
        return;
    }
    const MemoryDcOwner image(ComposeWindowImage(GetHandle(), options));
    PresentImage(image.Get(), wholeWindowDc, width, height);
}

// Rebuilds the background layer from scratch and can also repaint the controls and present the
// result. The order matters: host background, layers, icon, a copy of the title row, title text,
// the finish hook, then controls and presentation.
void SkinWindow::SkinWindowOnPaint(std::optional<std::int32_t> present, std::optional<std::int32_t> repaintControls)
{
    const HWND window = GetHandle();
    WindowRecord* record = FindWindowRecord(window);
    if (!window || !record) return;
    const SIZE size = PaintSize();
    const RECT R{0, 0, size.cx, size.cy};

    // A new buffer each call, sized to PaintSize. The property below is updated at once, so it
    // names this buffer and never the one just replaced.
    backgroundDc_.Reset(CreateMemoryDcForRect(R));
    HDC backgroundDc = backgroundDc_.Get();
    SetPropA(window, kPropBackgroundDc, backgroundDc);  // the composer's copy of the handle
    // This runs only for a hosted window whose host carries a positive registry index. The host's
    // external background is copied from this window's position relative to the host, so a window
    // at 40,30 inside the host starts from the host's pixels at 40,30, and the layers are drawn
    // over them.
    if (hosting_.Hosted() && hosting_.Host() && GetPropInt(hosting_.Host(), kPropHostRegistryIndex) > 0) {
        HDC external = GetPropDc(hosting_.Host(), kPropExternalBackground);
        const RECT rel = GetRelativeWindowRect(window, hosting_.Host());
        if (external) BitBlt(backgroundDc, 0, 0, R.right, R.bottom, external, rel.left, rel.top, SRCCOPY);
    }
    Graphics graphics;
    graphics.CreateFromHdc(backgroundDc, nullptr, 0, window);
    // Grid-fitted anti-aliasing is set before any text is drawn, so the title drawn below uses it.
    Gdiplus::DllExports::GdipSetTextRenderingHint(graphics.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);

    SkinWindowPaintBackgroundLayers(graphics);
    DrawWindowIcon(graphics);

    // the background under the title's row, for redrawing the title alone: as wide as a longer
    // title may be drawn and as high as its box, so that a longer title that follows a short one
    // and the short one after it leave nothing of each other behind
    captionBackgroundRect_ = TitleRowRect(R.right, R.bottom);
    const RECT& c = captionBackgroundRect_;
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    // The DC is at least 1 x 1 even for an empty title row, while the copy below still uses the
    // real width and height.
    captionBackgroundDc_.Reset(CreateMemoryDc(std::max(cw, 1), std::max(ch, 1)));
    AlphaBlendDc(captionBackgroundDc_.Get(), 0, 0, cw, ch, backgroundDc, c.left, c.top, cw, ch, 255);

    DrawTitleText(&graphics, true);
    // The hook receives the Graphics handle before it is released two lines below, together with
    // the background DC it draws on.
    FinishControlPaint(window, DrawHookProcedure(), DrawHookModeValue(), reinterpret_cast<std::intptr_t>(window), graphics.GetHandle(),
                       backgroundDc);
    graphics.Release();

    // Controls are visited by position 1 to ControlCount. Removed and hidden ones are skipped, and
    // the count is read again on each turn.
    if (repaintControls.value_or(0) != 0) {
        for (int id = 1; id <= record->ControlCount(); ++id) {
            const ControlRecord* control = record->Control(id);
            if (!control || control->removed || !control->Visible()) continue;
            if (Component* object = record->ControlObject(id)) object->Paint(0, 0, 0);
            record = FindWindowRecord(window);  // a paint may change the record's lists
            if (!record) return;
        }
    }
    if (present.value_or(0) != 0) {
        ComposeAndPresent(FadeComposeOptions(window), false, R.right, R.bottom);
    } else if (hosting_.Hosted() && !hosting_.BoundAsPopup() && show_.FirstShowPending() && GetPropInt(hosting_.Host(), kPropLayered) != 1) {
        DeleteMemoryDc(ComposeWindowImage(window));  // refreshes the cache only
    }
    // Once the opening has started, this paint stands for the pending recompose, so the next
    // WM_PAINT blits the cached image instead of composing again.
    if (GetPropInt(window, kPropOpeningStarted) != 0) composition_.SetRecomposePending(false);
}

void SkinWindow::PaintWithFade()
{
    const HWND window = GetHandle();
    if (!FindWindowRecord(window)) return;
    // A hosted window under a layered host makes the host recompose and present itself as a whole.
    // Under any other host, the window presents its own image on its whole-window DC at once,
    // without the first-frame test below.
    if (hosting_.Hosted() && hosting_.Host()) {
        if (GetPropInt(hosting_.Host(), kPropLayered) == 1) {
            ComposeAndPresentLayered(hosting_.Host(), FadeComposeOptions(hosting_.Host()));
            return;
        }
        ComposeAndPresent(FadeComposeOptions(window), true, composition_.CanvasWidth(), composition_.CanvasHeight());
        return;
    }
    if (GetPropInt(window, kFirstShowFinished) == 0) return;
    ComposeAndPresent(FadeComposeOptions(window), true, composition_.CanvasWidth(), composition_.CanvasHeight());
}

// The cursor position relative to the control's top-left corner, in client coordinates; 0,0 for an
// unknown window or control. With the cursor at 120,45 over a control whose left and top are
// 100,40, the result is 20,5; it is negative when the cursor is left of or above the control.
POINT SkinWindow::MousePosInControl(HWND window, int controlId)
{
    WindowRecord* record = FindWindowRecord(window);
    const ControlRecord* control = record ? record->Control(controlId) : nullptr;
    if (!control) return POINT{0, 0};
    POINT p{0, 0};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    const RECT bounds = control->Bounds();
    return POINT{p.x - bounds.left, p.y - bounds.top};
}

namespace {

// The control drawn alone on a transparent window-sized canvas; null for a bad window or id.
MemoryDcOwner ControlAloneOnCanvas(HWND window, int controlId, RECT& clamped)
{
    // The clamped rectangle is written only when the control exists. It is the control's bounds
    // cut to the window size, which is taken from the window rectangle and not the client area.
    WindowRecord* record = FindWindowRecord(window);
    const ControlRecord* control = record ? record->Control(controlId) : nullptr;
    if (!control) return {};
    RECT wr{0, 0, 0, 0};
    GetWindowRect(window, &wr);
    const int W = wr.right - wr.left, H = wr.bottom - wr.top;
    MemoryDcOwner owner(CreateMemoryDcForRect(RECT{0, 0, W, H}));
    HDC canvas = owner.Get();
    const RECT C = control->Bounds();
    clamped = RECT{std::max<LONG>(C.left, 0), std::max<LONG>(C.top, 0), std::min<LONG>(C.right, W),
                   std::min<LONG>(C.bottom, H)};
    IntersectClipRect(canvas, clamped.left, clamped.top, clamped.right, clamped.bottom);
    RECT V;
    // Only a control that has a back buffer and overlaps the clamped area is drawn. The source
    // offset is taken from the control's own corner, so a control at x = -10 is read from x = 10
    // of its buffer onto canvas x = 0.
    if (control->backBufferDc && IntersectRects(C, clamped, V)) {
        ClipToContainers(window, controlId, canvas);
        AlphaBlendDc(canvas, V.left, V.top, V.right - V.left, V.bottom - V.top, control->backBufferDc.Get(), V.left - C.left,
                     V.top - C.top, V.right - V.left, V.bottom - V.top, 255);
    }
    // The clip is cleared so that the callers' pixel reads and copies from the canvas are not
    // limited by it.
    SelectClipRgn(canvas, nullptr);
    return owner;
}

} // namespace

// Returns 1 when the canvas pixel under a control-relative point has alpha 0, and 0 for an opaque
// pixel or an unknown window or control. The point is moved by the control's left and top to reach
// canvas coordinates.
int SkinWindow::ControlPixelIsEmpty(HWND window, int controlId, POINT point)
{
    RECT clamped;
    const MemoryDcOwner canvas = ControlAloneOnCanvas(window, controlId, clamped);
    if (!canvas) return 0;
    const ControlRecord* control = FindControlRecord(window, controlId);
    const std::uint32_t pixel =
        ReadMemoryDcPixel(canvas.Get(), control->Bounds().left + point.x, control->Bounds().top + point.y);
    return (pixel >> 24) == 0 ? 1 : 0;
}

std::vector<std::uint8_t> SkinWindow::RenderControlImage(HWND window, int controlId, bool testPixel,
                                                         std::int32_t* emptyPixel)
{
    RECT B;
    const MemoryDcOwner canvas = ControlAloneOnCanvas(window, controlId, B);
    // An empty vector means the window or control was not found.
    if (!canvas) return {};
    if (testPixel && emptyPixel) {
        // the pixel's alpha decides: an opaque black pixel is part of the control
        const POINT p = MousePosInControl(window, controlId);
        const ControlRecord* control = FindControlRecord(window, controlId);
        const std::uint32_t pixel = ReadMemoryDcPixel(canvas.Get(), control->Bounds().left + p.x, control->Bounds().top + p.y);
        *emptyPixel = (pixel >> 24) == 0 ? 1 : 0;
    }
    // A control lying wholly outside the window gives a clamped size of 0 x 0 here.
    const int w = std::max<LONG>(B.right - B.left, 0), h = std::max<LONG>(B.bottom - B.top, 0);
    MemoryDcOwner part(CreateMemoryDcForRect(RECT{0, 0, w, h}));
    StretchBlt(part.Get(), 0, 0, w, h, canvas.Get(), B.left, B.top, w, h, SRCCOPY);
    // Only the clamped part of the control, copied 1:1 from the canvas, is encoded, as PNG.
    return EncodeDcImage(part.Release(), w, h, PngFormatId);
}

// Answers whether the mouse passes through the control at the cursor: 1 with no control or a
// mouse-transparent one, 0 when pixel hit testing is off. Otherwise the control is rendered, the
// image is discarded, and only the alpha test at the cursor decides.
std::int32_t SkinWindow::RepaintControl(int controlId)
{
    const HWND window = GetHandle();
    const SkinControl* control = FindControlObject(window, controlId);
    if (!control) return 1;  // nothing answers: as a control that lets the mouse through
    if (control->MouseTransparent() != 0) return 1;
    if (control->PixelHitTest() == 0) return 0;
    std::int32_t empty = 0;
    RenderControlImage(window, controlId, true, &empty);
    return empty;
}

// Cuts each top-level control (container 0) that is visible and not removed out of the DC's clip.
// The count returned is that of all the controls, whether excluded or not, and 0 without a record.
int SkinWindow::ExcludeControlsFromClip(HDC dc)
{
    WindowRecord* record = FindWindowRecord(GetHandle());
    if (!record) return 0;
    for (int id = 1; id <= record->ControlCount(); ++id) {
        const ControlRecord* c = record->Control(id);
        if (c->ContainerId() == 0 && c->Visible() && !c->removed) {
            const RECT b = c->Bounds();
            ExcludeClipRect(dc, b.left, b.top, b.right, b.bottom);
        }
    }
    return record->ControlCount();
}

// Intersects the clip with every top-level control's bounds, hidden and removed ones included.
// Successive intersections leave only the area common to all of them.
int SkinWindow::ClipToControl(HDC dc)
{
    WindowRecord* record = FindWindowRecord(GetHandle());
    if (!record) return 0;
    for (int id = 1; id <= record->ControlCount(); ++id) {
        const ControlRecord* c = record->Control(id);
        if (c->ContainerId() == 0) {
            const RECT b = c->Bounds();
            IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
        }
    }
    return record->ControlCount();
}

// Copies from `dc` into the composed cache, at the paint size; it does nothing when either DC is
// null.
void SkinWindow::BlitComposedImage(HDC dc)
{
    HDC cache = GetPropDc(GetHandle(), kPropComposedDc);
    if (!cache || !dc) return;
    const SIZE size = PaintSize();
    BitBlt(cache, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
}

// The size defaults to the canvas size, or to the paint size when the canvas side is zero. A 400 x
// 300 canvas with width 200 given yields 200 x 300. The composed image is stretched with
// COLORONCOLOR, and the result is empty when composition fails or a side is not positive.
std::vector<std::uint8_t> SkinWindow::SnapshotBmpBytes(std::string* formatId, std::optional<std::int32_t> width,
                                                       std::optional<std::int32_t> height)
{
    const std::string format = formatId && !formatId->empty() ? *formatId : std::string(kBmpFormatId);
    if (formatId) *formatId = format;
    const int cw = composition_.CanvasWidth() != 0 ? composition_.CanvasWidth() : PaintSize().cx;
    const int ch = composition_.CanvasHeight() != 0 ? composition_.CanvasHeight() : PaintSize().cy;
    const int w = width.value_or(cw), h = height.value_or(ch);
    const MemoryDcOwner composed(ComposeWindowImage(GetHandle()));
    if (!composed || w <= 0 || h <= 0) return {};
    MemoryDcOwner out(CreateMemoryDcForRect(RECT{0, 0, w, h}));
    SetStretchBltMode(out.Get(), COLORONCOLOR);
    StretchBlt(out.Get(), 0, 0, w, h, composed.Get(), 0, 0, cw, ch, SRCCOPY);
    return EncodeDcImage(out.Release(), w, h, format);
}

// With a value and a target, sets or clears WS_EX_LAYERED, writing the style only when it changes,
// and records the value. An explicit window is invalidated with erasing and can be painted at
// once. Without a window, a repaint goes through UpdateLayered. The recorded style is returned.
std::int32_t SkinWindow::RedrawWindowNow(HWND window, std::optional<std::int32_t> layeredValue, bool repaintNow)
{
    const HWND target = window ? window : GetHandle();
    if (layeredValue && target) {
        const LONG style = GetWindowLongA(target, GWL_EXSTYLE);
        const LONG next = *layeredValue != 0 ? (style | WS_EX_LAYERED) : (style & ~WS_EX_LAYERED);
        if (next != style) SetWindowLongA(target, GWL_EXSTYLE, next);
        composition_.SetLayeredStyle(*layeredValue);
    }
    if (window) {
        InvalidateRect(window, nullptr, TRUE);
        if (repaintNow) {
            UpdateWindow(window);
            FirstPaintAfterShow();
        }
    } else if (repaintNow) {
        UpdateLayered();
    }
    return composition_.LayeredStyle();
}

void SkinWindow::UpdateLayered()
{
    // Nothing happens while the recorded style is 0 or before any background buffer exists. Only
    // the low byte of the background alpha is used: 0x1C8 gives 0xC8, which is 200.
    if (composition_.LayeredStyle() == 0 || !backgroundDc_) return;
    UpdateLayeredFromDc(GetHandle(), backgroundDc_.Get(), background_.Alpha() & 0xFF);
}

} // namespace ks
