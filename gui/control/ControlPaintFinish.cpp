/*
 * Finds a control's registry record from its owner and id, renders the record's focus frame into a
 * memory DC grown by the frame size on every side, and moves the control's look into that DC's
 * centre. FinishControlPaint chains these steps. It frames the look when the control is
 * registered, then calls the user draw hook with sixteen 32-bit values through
 * CallWithArgumentArray. ApplyFocusFrame puts the framed DC in the record's backBufferDc in place
 * of the record's earlier buffer.
 */
#include "gui/control/ControlPaintFinish.h"

#include <vector>

#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/Callbacks.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

// The registry position named by owner: a window's "Fc_lbID", or owner itself when it is a
// number inside the registry.
int PositionOf(HWND owner)
{
    const std::intptr_t value = reinterpret_cast<std::intptr_t>(owner);
    // A small pointer value is taken as a position. For example, owner (HWND)3 with 5 records
    // gives position 3, while a real handle goes to GetWindowIndex.
    if (value >= 1 && value <= GetWindowRegistry().Count()) return static_cast<int>(value);
    return GetWindowIndex(owner);
}

ControlRecord* ControlOf(HWND owner, std::int32_t id)
{
    WindowRecord* record = GetWindowRegistry().At(PositionOf(owner));
    return record ? record->Control(id) : nullptr;
}

// Colour and image of a frame state: 0 first, 1 and 3 second, 2 third, 4 fourth, else none.
std::uint32_t StateColor(const FocusFrame& f, std::int32_t state)
{
    switch (state) {
    case 0: return f.normalColor;
    case 1: case 3: return f.hotColor;
    case 2: return f.pressedColor;
    case 4: return f.disabledColor;
    default: return 0;
    }
}

const std::vector<std::uint8_t>* StateImage(const FocusFrame& f, std::int32_t state)
{
    switch (state) {
    case 0: return &f.normalImage;
    case 1: case 3: return &f.hotImage;
    case 2: return &f.pressedImage;
    case 4: return &f.disabledImage;
    default: return nullptr;
    }
}

} // namespace

HDC RenderFocusFrame(const RECT& rect, HWND owner, std::int32_t id)
{
    const ControlRecord* control = ControlOf(owner, id);
    // An id below 1 gives no frame even when a record is found.
    if (!control || id < 1) return nullptr;
    const FocusFrame& frame = control->focusFrame;
    const int e = frame.size;
    if (e < 1) return nullptr;
    const int W = rect.right - rect.left, H = rect.bottom - rect.top;
    // The rectangle grows by e on each side, so a 100x30 look with e = 2 gets a 104x34 DC.
    HDC dc = CreateMemoryDcForRect(RECT{rect.left - e, rect.top - e, rect.right + e, rect.bottom + e});
    if (!dc) return nullptr;
    Graphics graphics;
    graphics.CreateFromHdc(dc);
    // In image mode, a missing or undecodable image still returns the DC, holding no frame
    // picture.
    if (frame.mode == 1) {
        const std::vector<std::uint8_t>* bytes = StateImage(frame, control->frameState);
        Image image;
        if (bytes && !bytes->empty() && image.LoadFromBytes(*bytes) == Gdiplus::Ok) {
            // With right and bottom margins both zero or less, the whole image is drawn at the
            // origin instead of as a nine-grid.
            if (frame.margins.right <= 0 && frame.margins.bottom <= 0)
                graphics.DrawImageScaled(image.GetHandle(), 0, 0);
            else
                DrawNineGridImage(graphics, image.GetHandle(), 0, 0, W + 2 * e, H + 2 * e,
                                  SkinRect{frame.margins.left, frame.margins.top, frame.margins.right,
                                           frame.margins.bottom});
        }
        graphics.Release();
        return dc;
    }
    const std::uint32_t colour = StateColor(frame, control->frameState);
    // A state colour of 0 means no pen frame, so the new DC is deleted.
    if (colour == 0) {
        graphics.Release();
        DeleteMemoryDc(dc);
        return nullptr;
    }
    {
        const GpPenOwner pen = OwnedPen(colour, static_cast<float>(e), Gdiplus::UnitPixel);
        Gdiplus::DllExports::GdipSetPenDashStyle(pen.Get(), static_cast<Gdiplus::DashStyle>(frame.dashStyle));
        // The pen of width e follows a line inset by e/2, so its stroke fills the outer e pixels.
        // With W = 100 and e = 4, the line runs from x = 2 to 106 and the stroke covers 0 to 108,
        // the DC's full width.
        graphics.DrawRectangle(pen.Get(), e / 2.0f, e / 2.0f, static_cast<float>(W + e), static_cast<float>(H + e));
    }
    graphics.Release();
    return dc;
}

HDC ApplyFocusFrame(const RECT& rect, HWND owner, std::int32_t id, HDC dc)
{
    HDC framed = RenderFocusFrame(rect, owner, id);
    if (!framed) return dc;
    ControlRecord* control = ControlOf(owner, id);
    const int e = control->focusFrame.size;
    // The look is copied unscaled, W x H, to (e, e) inside the frame.
    StretchCopyDc(framed, e, e, rect.right - rect.left, rect.bottom - rect.top, dc, 0, 0, rect.right - rect.left,
                  rect.bottom - rect.top, SRCCOPY);
    // The record owns the framed picture now; the buffer it held (often dc) goes with the swap.
    const HDC previous = control->backBufferDc.Get();
    control->backBufferDc.Reset(framed);
    // dc is deleted only when it is neither the new DC nor the record's earlier buffer, which the
    // Reset above replaced.
    if (dc != framed && dc != previous) DeleteMemoryDc(dc);
    return framed;
}

int FinishControlPaint(HWND owner, DrawHookProc hook, std::int32_t hookMode, std::intptr_t id,
                       Gdiplus::GpGraphics* graphics, HDC dc)
{
    // Ids outside 1..0xFFFFFF skip the lookup, so no frame is drawn and the hook sees frameState
    // 0.
    const ControlRecord* control = id >= 1 && id <= 0xFFFFFF ? ControlOf(owner, static_cast<std::int32_t>(id)) : nullptr;
    HDC finished = dc;
    if (control && GetWindowIndex(owner) >= 1) {
        const RECT bounds = control->Bounds();
        const std::int32_t w = bounds.right - bounds.left;
        const std::int32_t h = bounds.bottom - bounds.top;
        finished = ApplyFocusFrame(RECT{0, 0, w, h}, owner, static_cast<std::int32_t>(id), dc);
    }
    if (!hook) return 1;
    // A hook in per-primitive or never mode is not called here.
    if (hookMode == kDrawHookPerPrimitive || hookMode == kDrawHookNever) return 1;
    Gdiplus::GpGraphics* hookGraphics = graphics;
    GpGraphicsOwner made;
    // After framing, the caller's graphics still targets the old dc, so a graphics on the framed
    // DC is made for the hook and released when made goes out of scope.
    if (finished != dc) {
        Gdiplus::GpGraphics* created = nullptr;
        Gdiplus::DllExports::GdipCreateFromHDC(finished, &created);
        made.Reset(created);
        hookGraphics = created;
    }
    // Values 4 to 14 stay 0; only the first four and the last carry data.
    std::int32_t values[16] = {PointerValue(owner), static_cast<std::int32_t>(id), PointerValue(hookGraphics), PointerValue(finished)};
    values[15] = control ? control->frameState : 0;
    const std::int32_t answer = CallWithArgumentArray(reinterpret_cast<const void*>(hook), values, 16);
    return answer == 0 ? 1 : 0;
}

} // namespace ks
