// The last step of every control paint, and of a window's painting of its background: the focus
// frame around the fresh back buffer and the user draw hook called once with the finished look.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>

#include "gui/draw/DrawContext.h"

namespace ks {

// Surrounds control id's look in dc with its focus frame (when the owner and id are registered),
// then calls a hook that is not in mode 1 or 2 with its 16 values. Returns 1, or 0 when the hook
// was called and answered non-zero. The window's own painting passes its handle as id.
//
// When a frame was drawn the back buffer is a new, larger DC (dc is deleted): the hook then
// receives that DC and a GDI+ graphics made on it for the call, never the deleted one.
int FinishControlPaint(HWND owner, DrawHookProc hook, std::int32_t hookMode, std::intptr_t id,
                       Gdiplus::GpGraphics* graphics, HDC dc);

// The DC that holds the control's look afterwards: dc when no frame is drawn; otherwise a new
// (W + 2e) x (H + 2e) DC with the frame and the look copied to (e, e), stored as the control's
// back buffer, dc deleted. rect gives the control's width and height.
HDC ApplyFocusFrame(const RECT& rect, HWND owner, std::int32_t id, HDC dc);

// A new DC holding only the control's focus frame for its current state, or 0 (no frame: extent
// below 1, an unregistered control, a pen frame whose state colour is 0). owner may also be a
// registry position given as a number.
HDC RenderFocusFrame(const RECT& rect, HWND owner, std::int32_t id);

} // namespace ks
