// SkinControl: position, size, disabled state, visibility and text, and the bounds setters
// every move and resize passes through.
#include "gui/control/SkinControl.h"

#include <utility>

#include "gui/foundation/CommandCodes.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

// Width goes in the low 16 bits and height in the high 16 bits, as a WM_SIZE lParam. For example,
// width 200 and height 100 give 100×65536+200 = 6553800.
std::int32_t PackSize(std::int32_t width, std::int32_t height)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(height) << 16) + static_cast<std::uint32_t>(width));
}

// wParam of the private WM_MOVE a position setter sends itself: 1 repaints, 2 also presents.
std::int32_t MoveMode(std::optional<std::int32_t> repaint) { return repaint && *repaint != 1 ? 1 : 2; }

} // namespace

// Controls with id below 1 answer 0 and ignore the value. The move keeps top, width and height,
// and goes through RequestMove so the WM_MOVE handler applies it. The left position is read back
// afterwards, so the result reflects what the handler did.
std::int32_t SkinControl::ControlLeft(std::optional<std::int32_t> value, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1) return 0;
    if (value) {
        RequestMove(MoveMode(repaint), RECT{*value, GetTop(), *value + GetWidth(), GetTop() + GetHeight()});
    }
    return GetLeft();
}

std::int32_t SkinControl::ControlTop(std::optional<std::int32_t> value, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1) return 0;
    if (value) {
        RequestMove(MoveMode(repaint), RECT{GetLeft(), *value, GetLeft() + GetWidth(), *value + GetHeight()});
    }
    return GetTop();
}

// Resizes only when the value differs from the current width. Resizing uses ChangeSize, not a move
// request, so the position is untouched.
std::int32_t SkinControl::ControlWidth(std::optional<std::int32_t> value, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1) return 0;
    if (value && *value != GetWidth()) ChangeSize(*value, GetHeight(), repaint);
    return GetWidth();
}

std::int32_t SkinControl::ControlHeight(std::optional<std::int32_t> value, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1) return 0;
    if (value && *value != GetHeight()) ChangeSize(GetWidth(), *value, repaint);
    return GetHeight();
}

// WM_SIZE carries wParam 1 and the size read back after the setters. The change is presented
// unless repaint is given with a value other than 1.
void SkinControl::ChangeSize(std::int32_t newWidth, std::int32_t newHeight, std::optional<std::int32_t> repaint)
{
    SetWidth(newWidth);
    SetHeight(newHeight);
    SendToSelf(WM_SIZE, 1, PackSize(GetWidth(), GetHeight()));
    if (!(repaint && *repaint != 1)) PresentBoundsChange();
}

// The record's frameState is 4 while the control is disabled and 0 otherwise. The control is then
// painted and presented at once.
std::int32_t SkinControl::ControlDisabled(std::optional<std::int32_t> value)
{
    if (GetId() < 1) return 0;
    if (value) {
        SetDisabledFlag(*value);
        if (ControlRecord* record = OwnRecord()) {
            record->frameState = GetDisabledFlag() != 0 ? 4 : 0;
        }
        Paint(kPaintAndPresent);
    }
    return GetDisabledFlag();
}

// The requested value is always recorded, but the returned value is the visibility actually
// applied. A control inside a paged container shows only on that container's current page; a
// missing parent gives page -1, which hides it. A hidden ancestor also keeps it hidden.
std::int32_t SkinControl::ControlVisible(std::optional<std::int32_t> value, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1) return 0;
    if (!value) return GetVisibleFlag();
    WindowRecord* window = GetWindowRegistry().At(GetWindowIndex());
    ControlRecord* record = OwnRecord();
    if (!window || !record) return 0;
    std::int32_t applied = *value != 0 ? 1 : 0;
    record->requestedVisible = *value;
    const std::int32_t container = GetContainerId();
    if (applied && container >= 1 && GetControlKind(GetHandle(), container) == kKindPagedContainer) {
        SkinControl* parent = Container();
        const std::int32_t page = parent ? parent->CurrentPage() : -1;
        record = OwnRecord();
        if (!record) return 0;
        if (page != record->pageIndex) applied = 0;
    }
    std::int32_t ancestorMark = 0;
    if (applied) {
        // the first hidden ancestor keeps the control hidden until it is shown itself
        std::int32_t current = container;
        // The guard limits the walk to the window's control count, so container ids that loop back
        // cannot make it run forever.
        for (int guard = window->ControlCount(); current >= 1 && guard > 0; --guard) {
            const ControlRecord* ancestor = window->Control(current);
            if (!ancestor) break;
            if (!ancestor->Visible()) {
                record->hiddenByRequest = 0;
                applied = 0;
                ancestorMark = kShowFromContainer;
                break;
            }
            current = ancestor->ContainerId();
        }
    }
    // lParam is 1 unless repaint is given as 0, plus kShowFromContainer when an ancestor blocked
    // the show.
    const std::int32_t repaintFlag = repaint.value_or(1) != 0 ? 1 : 0;
    SendToSelf(WM_SHOWWINDOW, applied, repaintFlag + ancestorMark);
    return applied;
}

// When text is set, animations are stopped and the control is painted and presented, unless
// repaint is given as 0 or there is no record. The current text is always returned.
std::string SkinControl::ControlText(std::optional<std::string> value, std::optional<std::int32_t> repaint)
{
    if (value) {
        SetText(*value);
        if (!(repaint && *repaint == 0) && OwnRecord()) {
            SendToSelf(kCtlStopAnimations, 0, 0);
            Paint(kPaintAndPresent);
        }
    }
    return GetText();
}

// Omitted values keep the current ones. The window-relative origin is the container's bounds
// corner plus the local position. For example, a container at (10,20) and x=5, y=7 give origin
// (15,27) and local (5,7). WM_SIZE with wParam 0 is sent only when the size changed.
void SkinControl::StoreBounds(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                              std::optional<std::int32_t> w, std::optional<std::int32_t> h)
{
    std::int32_t baseX = 0, baseY = 0;
    if (GetContainerId() >= 1) {
        if (SkinControl* parent = FindControlObject(GetHandle(), GetContainerId())) {
            const RECT parentBounds = parent->GetBounds();
            baseX = parentBounds.left;
            baseY = parentBounds.top;
        }
    }
    const std::int32_t oldWidth = GetWidth(), oldHeight = GetHeight();
    const std::int32_t nx = x.value_or(GetLeft()), ny = y.value_or(GetTop());
    const std::int32_t nw = w.value_or(GetWidth()), nh = h.value_or(GetHeight());
    SetLayout(BoundsLayout(baseX + nx, baseY + ny, nx, ny, nw, nh));
    if (nw != oldWidth || nh != oldHeight) SendToSelf(WM_SIZE, 0, PackSize(nw, nh));
}

// Returns -1 without a record. The rectangle sits in requestedBounds_ only while WM_MOVE is
// handled, and the outer value is restored afterwards, so an enclosing request sees its own
// rectangle again.
std::int32_t SkinControl::RequestMove(std::int32_t mode, const RECT& rect)
{
    if (!OwnRecord()) return -1;
    const std::optional<RECT> outer = std::exchange(requestedBounds_, rect);  // a request may arrive inside another
    const std::int32_t result = SendToSelf(WM_MOVE, mode, 0);
    requestedBounds_ = outer;
    return result;
}

// A contained control asks its parent to present. A top-level one marks the owner to recompose and
// sends the owner WM_PAINT with lParam 5.
void SkinControl::PresentBoundsChange()
{
    const std::int32_t container = GetContainerId();
    if (container >= 1) {
        if (SkinControl* parent = Container()) parent->PresentToParent();
    } else {
        if (ControlOwner* owner = Owner()) owner->RecomposeOnNextPaint();
        SendToOwner(WM_PAINT, 0, 5);
    }
}

// A non-zero present forces repaint to 1. Unlike the other setters, repaint defaults to 0 here.
// The bounds are stored first, then WM_MOVE mode 3 is sent with the full rectangle.
void SkinControl::MoveResizeControl(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                    std::optional<std::int32_t> w, std::optional<std::int32_t> h,
                                    std::optional<std::int32_t> present, std::optional<std::int32_t> repaint)
{
    const std::int32_t nx = x.value_or(GetLeft()), ny = y.value_or(GetTop());
    const std::int32_t nw = w.value_or(GetWidth()), nh = h.value_or(GetHeight());
    const std::int32_t presentFlag = present.value_or(0);
    const std::int32_t repaintFlag = presentFlag != 0 ? 1 : repaint.value_or(0);
    SetControlBounds(nx, ny, nw, nh, presentFlag, repaintFlag);
    RequestMove(3, RECT{nx, ny, nx + nw, ny + nh});
}

// Each child is re-sent its own local bounds (mode 0). Because StoreBounds adds the container's
// corner, this moves children with their container. A hidden control stops after storing. The back
// buffer is painted unless present and repaint are both given as 0, and presented unless present
// is given as 0.
void SkinControl::SetControlBounds(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                   std::optional<std::int32_t> w, std::optional<std::int32_t> h,
                                   std::optional<std::int32_t> present, std::optional<std::int32_t> repaint)
{
    if (GetId() < 1 || GetWindowIndex() < 1 || !OwnRecord()) return;
    StoreBounds(x, y, w, h);
    std::vector<std::int32_t> children;
    GetChildIds(children);
    for (std::int32_t child : children) {
        if (SkinControl* object = FindControlObject(GetHandle(), child)) object->RequestMove(0, object->GetLocalBounds());
    }
    if (ControlVisible() == 0) return;
    if (!(present && repaint && *present == 0 && *repaint == 0)) Paint(kPaintBackBufferOnly);
    if (present.value_or(1) != 0) PresentBoundsChange();
}

// With notify, each child recurses with no repaint and notify set, so the whole subtree re-derives
// its origins from the new corner. Only the top call repaints the owner window.
void SkinControl::RelayoutControl(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                  std::optional<std::int32_t> w, std::optional<std::int32_t> h, bool repaint, bool notify)
{
    if (GetId() < 1 || GetWindowIndex() < 1 || !OwnRecord()) return;
    StoreBounds(x, y, w, h);
    if (notify) {
        const std::vector<std::int32_t> children = ChildIdList();
        for (std::int32_t child : children) {
            SkinControl* object = OwnRecord() ? FindControlObject(GetHandle(), child) : nullptr;
            if (object) object->RelayoutControl(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true);
        }
    }
    if (ControlOwner* owner = repaint ? Owner() : nullptr) owner->RepaintWindow();
}

// The origin fields hold window-relative coordinates, and left/top hold coordinates relative to
// the container.
ComponentLayout SkinControl::BoundsLayout(std::int32_t windowX, std::int32_t windowY, std::int32_t x, std::int32_t y,
                                          std::int32_t w, std::int32_t h)
{
    ComponentLayout layout;
    layout.originX = windowX;
    layout.originY = windowY;
    layout.left = x;
    layout.top = y;
    layout.width = w;
    layout.height = h;
    return layout;
}

// The memory DC covers the control's own size with its corner at 0,0, independent of its window
// position.
HDC SkinControl::CreateControlMemoryDc() { return CreateMemoryDcForRect(RECT{0, 0, GetWidth(), GetHeight()}); }

} // namespace ks
