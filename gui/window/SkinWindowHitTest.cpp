// Which windowless control lies under a point of a skinned window: the top-layer list first (at
// the live cursor position), then the paint order from the top-most control down.
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"
#include "gui/window/InputState.h"

namespace ks {

namespace {

bool Contains(const RECT& r, std::int32_t x, std::int32_t y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool Hittable(const ControlRecord* control)
{
    return control && !control->removed && control->Visible() && !control->Disabled();
}

// The pixels by which a control's focus frame reaches beyond it; 0 without a frame.
std::int32_t FrameExtent(const ControlRecord& control)
{
    return IsFocusFrameActive(control.focusFrame) ? control.focusFrame.size : 0;
}

} // namespace

std::int32_t SkinWindow::IsCursorInControl(HWND window, std::int32_t controlId)
{
    const WindowPoint at = CursorPosInClient(window);
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return 0;
    const ControlRecord* control = record->Control(controlId);
    if (!control || !Contains(control->Bounds(), at.x, at.y)) return 0;
    // Containers' flags do not matter here, only their bounds.
    for (std::int32_t container = control->ContainerId(); container >= 1;) {
        const ControlRecord* outer = record->Control(container);
        if (!outer || !Contains(outer->Bounds(), at.x, at.y)) return 0;
        container = outer->ContainerId();
    }
    return 1;
}

std::int32_t SkinWindow::SkinWindowHitTest(std::int32_t x, std::int32_t y)
{
    const HWND window = GetHandle();
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return 0;

    // The resize grips of a sizable framed window belong to the frame.
    if (frame_.Sizable() && border_.Width() > 0 && y >= composition_.CanvasHeight() - 6 && (x >= composition_.CanvasWidth() - 6 || x <= 6)) return 0;

    // A control may be removed by a transparency test that repaints: copy the lists first.
    const std::vector<std::int32_t> top = record->topControlIds;
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        record = FindWindowRecord(window);
        if (!record) return 0;
        if (!Hittable(record->Control(*it))) continue;
        const std::int32_t id = record->Control(*it)->Id();
        if (IsCursorInControl(window, id) == 1 && RepaintControl(id) == 0) return id;
    }

    const bool inside = border_.Width() + 1 < x && x < composition_.CanvasWidth() - border_.Width() - 1 && border_.Width() + 1 < y &&
                        y < composition_.CanvasHeight() - border_.Width() - 1;
    record = FindWindowRecord(window);
    if (!record) return 0;
    const std::vector<std::int32_t> order = record->controlOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it <= 0) return 0;
        record = FindWindowRecord(window);
        if (!record) return 0;
        const ControlRecord* control = record->Control(*it);
        if (!Hittable(control) || !inside) continue;
        // The focus frame shifts the control's image right and down; so does its hit area.
        const std::int32_t m = FrameExtent(*control);
        const RECT b = control->Bounds();
        if (x < b.left + m || x > b.right + m || y < b.top + m || y > b.bottom + m) continue;
        bool contained = true;
        for (std::int32_t container = control->ContainerId(); container != 0;) {
            const ControlRecord* outer = record->Control(container);
            if (!outer || !Contains(outer->Bounds(), x, y) || outer->Disabled()) {
                contained = false;
                break;
            }
            container = outer->ContainerId();
        }
        if (!contained) continue;
        const std::int32_t id = control->Id();
        if (RepaintControl(id) == 0) return id;
    }
    return 0;
}

} // namespace ks
