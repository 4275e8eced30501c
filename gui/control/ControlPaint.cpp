/*
 * Runs one control paint from the back buffer to the finishing step, with the destructor calling
 * Finish so an early return still finishes.
 */
#include "gui/control/ControlPaint.h"

#include <vector>

#include "gui/control/ControlPaintFinish.h"
#include "gui/control/SkinControl.h"
#include "gui/draw/ImageEncoding.h"

namespace ks {

ControlPaint::ControlPaint(SkinControl& control, std::int32_t code) : control_(control), code_(code)
{
    dc_ = control_.PrepareBackBuffer(code);
    // With no back buffer, the paint is marked finished and Ready stays false, so Finish does
    // nothing.
    if (!dc_) {
        finished_ = true;
        return;
    }
    width_ = control_.GetWidth();
    height_ = control_.GetHeight();
    ready_ = true;
    const std::vector<std::uint8_t> request = control_.SnapshotBytes();
    if (request.size() == 1 && request[0] == 0x01) {
        Gdiplus::GpBitmap* made = nullptr;
        // A width or height of zero or less is raised to 1, so the bitmap is never requested with
        // an empty size.
        Gdiplus::DllExports::GdipCreateBitmapFromScan0(width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1, 0,
                                                       PixelFormat32bppARGB, nullptr, &made);
        bitmap_.Reset(made);
        // When the bitmap cannot be made, drawing falls through to the back buffer as a normal
        // paint.
        if (bitmap_) {
            graphics_.CreateFromImage(bitmap_.Get());
            return;
        }
    }
    graphics_.CreateFromHdc(dc_, nullptr, control_.GetId(), control_.GetHandle());
}

void ControlPaint::Finish()
{
    if (finished_) return;
    finished_ = true;
    if (bitmap_) {
        // the graphics goes before the bitmap it draws on
        graphics_.Release();
        const std::vector<std::uint8_t> png = EncodeImageToBytes(bitmap_.Get());
        bitmap_.Reset();
        control_.SnapshotBytes(&png);
        return;
    }
    FinishControlPaint(control_.GetHandle(), control_.DrawHookProcedure(), control_.DrawHookModeValue(), control_.GetId(),
                       graphics_.GetHandle(), dc_);
    graphics_.Release();
    // A paint code of 0 skips presenting to the parent.
    if (code_ != 0) control_.PresentToParent();
}

} // namespace ks
