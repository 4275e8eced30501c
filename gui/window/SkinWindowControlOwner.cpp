// SkinWindow: what the window's controls ask of it (ControlOwner). The window commands of the
// same meaning (SkinWindowCommandCodes.cpp) call these methods.
#include "gui/draw/StateSkin.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/window/SkinWindow.h"

namespace ks {

int SkinWindow::FocusedControlId() { return input_.FocusedControl(); }

void SkinWindow::SetFocusedControlId(int id) { input_.SetFocusedControl(id); }

int SkinWindow::QueryFocusedControl() { return GetFocusedControl(); }

int SkinWindow::HotControlId() { return input_.HotControl(); }

bool SkinWindow::HasOwnCursor() { return input_.Cursor() != nullptr; }

// lastMessage_ takes the matching command code before the attempt, so it is set even when
// FocusControl fails. Only a successful foreground move brings the window forward, gives it
// keyboard focus and records the id as pending focus.
bool SkinWindow::MoveFocusTo(int id, bool foreground)
{
    lastMessage_ = foreground ? kWindowFocusControlForeground : kWindowFocusControl;
    if (!FocusControl(id)) return false;
    if (foreground) {
        SetForegroundWindow(GetHandle());
        SetFocus(GetHandle());
        input_.SetPendingFocus(id);
    }
    return true;
}

// Marks the composition for rebuilding without painting; the next paint picks the mark up.
void SkinWindow::RecomposeOnNextPaint()
{
    composition_.SetRecomposePending(true);
    lastMessage_ = kWindowRecompose;
}

void SkinWindow::RepaintWindow(bool repaintFlag, bool applyBounds)
{
    if (applyBounds) ApplyBounds();
    FirstPaintAfterShow(repaintFlag ? 1 : 0);
}

void SkinWindow::ApplyLayoutChange()
{
    SkinVariable copy;
    const std::int32_t mode = ComponentShadow(*this, &copy);
    // updatingLayout_ keeps a nested call from running while the caption is measured.
    if (mode != 1 || !copy || copy->GetMode() != 1 || show_.Maximized() || !GetHandle() || updatingLayout_) return;
    updatingLayout_ = true;
    // When layered, the skin's border width less one: a skin border of 4 gives 3, and with the
    // frame enabled the property then drops to 2 at 543.
    border_.SetWidth(composition_.Layered() ? copy->GetBorderWidth() - 1 : 0);
    SetPropInt(GetHandle(), kPropBorderWidth, border_.Width());
    if (border_.Width() > 0) {
        if (border_.Enabled()) {
            SetPropInt(GetHandle(), kPropBorderWidth, border_.Width() - 1);
            if (border_.Rounded()) SetPropInt(GetHandle(), kPropCornerSize, border_.CornerSize());
        } else {
            SetPropInt(GetHandle(), kPropCornerSize, copy->GetCornerRadius());
        }
    }
    if (!composition_.Layered()) ComponentShadow(*this, nullptr, 1);
    MeasureCaption();
    updatingLayout_ = false;
}

} // namespace ks
