// Moving and resizing a skinned window that has no system frame: a drag on the window's own area
// (or on a control that takes no focus) runs the system's move loop, a drag that starts in a
// frame band runs the size loop of that edge; while no button is down the sizing cursor of the
// edge under the mouse shows. Also the window's own cursor.
#include <array>
#include <cstring>

#include "gui/foundation/Cursors.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/MouseMessage.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

// The edges and corners in the order of their system sizing codes (SC_SIZE + 1 ... + 8).
struct FrameEdge {
    const char* name;
    LPCSTR cursor;
};
const std::array<FrameEdge, 8> kEdges = {{
    {"左边", IDC_SIZEWE},
    {"右边", IDC_SIZEWE},
    {"顶边", IDC_SIZENS},
    {"左上", IDC_SIZENWSE},
    {"右上", IDC_SIZENESW},
    {"底边", IDC_SIZENS},
    {"左下", IDC_SIZENESW},
    {"右下", IDC_SIZENWSE},
}};
enum : int { kLeft = 1, kRight, kTop, kTopLeft, kTopRight, kBottom, kBottomLeft, kBottomRight };

// The cursor's screen position as a mouse message carries it: what the system loops start from.
LPARAM CursorLParam()
{
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return MAKELPARAM(cursor.x, cursor.y);
}

void SetClassCursor(HWND window, HCURSOR cursor)
{
    SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

} // namespace

std::int32_t SkinWindow::FrameEdgeWidth(bool forDragging) const
{
    if (!composition_.Layered() && GetSkinMode() != 0) return 5;
    if (forDragging && composition_.Layered() && GetSkinMode() == 1) return 0;
    return border_.Width();
}

std::int32_t SkinWindow::HitTestFrame(HWND window, LPARAM lParam)
{
    if (input_.HotControl() > 0) return -1;
    const WindowPoint p = MessagePoint(lParam);
    const std::int32_t x = p.x, y = p.y;
    const std::int32_t t = FrameEdgeWidth(false);
    RECT client{};
    GetClientRect(window, &client);
    const std::int32_t w = client.right, h = client.bottom;
    if (x <= t && y >= 11 && y < h - 10) return 1;
    if (x >= w - t && y >= 11 && y < h - 10) return 3;
    if (x >= 11 && x < w - 10 && y <= t) return 2;
    if (x >= 11 && x < w - 10 && y >= h - t - 2) return 4;
    if (x <= 10 && y <= 10) return 5;
    if (x >= w - 10 && y <= 10) return 6;
    if (x <= 10 && y >= h - 10) return 8;
    if (x >= w - 10 && y >= h - 10) return 7;
    return 0;
}

void SkinWindow::StartResize(const std::string& edgeName)
{
    for (std::size_t i = 0; i < kEdges.size(); ++i)
        if (edgeName == kEdges[i].name) {
            SendMessageA(GetHandle(), WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(i) + 1, CursorLParam());
            return;
        }
}

int SkinWindow::FrameEdgeAt(HWND window, LPARAM lParam) const
{
    // Both halves signed: a point left of or above the window is outside every band but its own.
    const WindowPoint p = MessagePoint(lParam);
    const std::int32_t t = FrameEdgeWidth(true);
    RECT r{};
    GetWindowRect(window, &r);
    const std::int32_t w = r.right - r.left, h = r.bottom - r.top;
    const std::int32_t m = frame_.DragMargin(), a = m - t;
    if (p.x >= w - a) return p.y >= h - m - t ? kBottomRight : p.y <= a ? kTopRight : kRight;
    if (p.y >= h - m - t) return p.x <= a ? kBottomLeft : kBottom;
    if (p.x <= a) return p.y <= a ? kTopLeft : kLeft;
    if (p.y <= a) return kTop;
    return 0;
}

bool SkinWindow::CaptionDragAllowed(HWND window, bool askSizable) const
{
    if (!frame_.Draggable() || show_.Maximized()) return false;
    if (input_.HotControl() <= 0) return !askSizable || !frame_.Sizable();
    const ControlRecord* control = LiveControlRecord(input_.HotControl());
    return GetWindowIndex(window) > 0 && control && control->focusable == 0;
}

void SkinWindow::StartCaptionDrag(HWND window)
{
    frame_.SetKeepAboveTop(true);
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, CursorLParam());
}

void SkinWindow::OnFrameMouseDown(HWND window, LPARAM lParam)
{
    // The first move with the button down decides; the ones after it do nothing.
    if (input_.LastMouseButtons() == MK_LBUTTON) return;
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        frame_.SetDragArmed(false);
        return;
    }
    if (IsFocusableControl(input_.HotControl())) return;
    frame_.SetKeepAboveTop(false);
    if (CaptionDragAllowed(window, true)) {
        StartCaptionDrag(window);
        return;
    }
    if (!frame_.Sizable() || show_.Maximized()) return;
    const int edge = FrameEdgeAt(window, lParam);
    if (edge == 0) {
        if (CaptionDragAllowed(window, false)) StartCaptionDrag(window);
        return;
    }
    SetCursor(LoadCursorA(nullptr, kEdges[static_cast<std::size_t>(edge - 1)].cursor));
    SendMessageA(window, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(edge), CursorLParam());
}

void SkinWindow::OnFrameMouseMove(HWND window, LPARAM lParam)
{
    if (input_.LastMouseButtons() == MK_LBUTTON || !frame_.Sizable() || show_.Maximized() || IsFocusableControl(input_.HotControl())) return;
    if (const int edge = FrameEdgeAt(window, lParam); edge != 0)
        SetCursor(LoadCursorA(nullptr, kEdges[static_cast<std::size_t>(edge - 1)].cursor));
}

void SkinWindow::ReplaceWindowCursor(HCURSOR cursor, bool owned, bool showNow)
{
    const HWND window = GetHandle();
    const HCURSOR old = input_.Cursor();
    const bool oldOwned = input_.CursorOwned();
    const HCURSOR classCursor = window ? reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)) : nullptr;
    const HCURSOR replacement = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    if (window && cursor && input_.HotControl() == 0) {
        SetClassCursor(window, cursor);
        if (showNow) SetCursor(cursor);
    } else if (window && old && old != cursor && classCursor == old) {
        // The class must not keep naming a cursor that is replaced (and maybe destroyed).
        SetClassCursor(window, replacement);
    }
    input_.SetCursor(cursor, owned);
    if (window) {
        if (cursor)
            SetPropA(window, kPropWindowCursor, cursor);
        else
            RemovePropA(window, kPropWindowCursor);
    }
    if (old && old != cursor) {
        if (GetCursor() == old) SetCursor(replacement);
        if (oldOwned) DestroyCursor(old);
    }
}

std::int32_t SkinWindow::SetWindowCursor(const ImageBytes& bytes)
{
    if (bytes.empty()) {
        ReplaceWindowCursor(nullptr, false, false);
        return 0;
    }
    // One byte names a standard cursor (shared, never destroyed); more are a .cur file.
    const bool standard = bytes.size() == 1;
    const HCURSOR cursor = standard ? LoadStandardCursor(bytes[0]) : CreateCursorFromCurBytes(bytes);
    if (!cursor) return 0;
    ReplaceWindowCursor(cursor, !standard, true);
    return 1;
}

std::int32_t SkinWindow::CursorFromFile(std::int32_t number, const std::optional<std::string>& file)
{
    const bool fromFile = file.has_value();
    const HCURSOR cursor = fromFile ? LoadCursorFromFileChecked(*file) : LoadStandardCursor(number);
    if (!cursor) return 0;
    ReplaceWindowCursor(cursor, fromFile, false);
    return 1;
}

std::int32_t SkinWindow::ControlFocusableFlag(HWND window, std::int32_t controlId, std::int32_t value,
                                             std::int32_t set)
{
    ControlRecord* control = FindControlRecord(window, controlId);
    if (!control || control->removed) return 0;
    if (set == 1) control->focusable = value;
    return control->focusable;
}

} // namespace ks
