// The input seams of the window procedure: hit testing, mouse routing to the window's controls,
// focus and frame dragging. Until routing is built here, the window answers "no control" and lets
// every mouse message go on to its default processing.
#include "gui/window/SkinWindow.h"

namespace ks {

std::int32_t SkinWindow::SkinWindowHitTest(std::int32_t, std::int32_t) { return 0; }
void SkinWindow::ForwardMouseToControls(HWND, LPARAM, WPARAM, std::int32_t) {}
void SkinWindow::ForwardWheel(HWND, UINT, WPARAM, LPARAM) {}
std::int32_t SkinWindow::SkinWindowOnLeftButtonDown(HWND, UINT, WPARAM, LPARAM) { return 1; }
std::int32_t SkinWindow::SkinWindowOnLeftButtonUp(HWND, UINT, WPARAM, LPARAM) { return 1; }
std::int32_t SkinWindow::SkinWindowOnDoubleClick(HWND, UINT, WPARAM, LPARAM) { return 1; }
std::int32_t SkinWindow::SkinWindowOnRightButtonDown(HWND, UINT, WPARAM, LPARAM) { return 1; }
std::int32_t SkinWindow::SkinWindowOnRightButtonUp(HWND, UINT, WPARAM, LPARAM) { return 1; }
std::int32_t SkinWindow::SkinWindowOnRightDoubleClick(HWND, UINT, WPARAM, LPARAM) { return 1; }
void SkinWindow::SkinWindowOnMouseEnter(HWND, UINT, WPARAM, LPARAM) {}
void SkinWindow::SkinWindowOnMouseLeave(HWND, UINT, WPARAM, LPARAM) {}
void SkinWindow::SkinWindowOnMoved(HWND, UINT, WPARAM, LPARAM) {}
void SkinWindow::SkinWindowOnResized(HWND, UINT, WPARAM, LPARAM) {}
void SkinWindow::OnFrameMouseDown(HWND, LPARAM) {}
void SkinWindow::OnFrameMouseMove(HWND, LPARAM) {}
std::int32_t SkinWindow::FocusControl(std::int32_t) { return 0; }
std::int32_t SkinWindow::GetFocusedControl() { return focusedControlId; }
void SkinWindow::FocusNextControl() {}

} // namespace ks
