// The window commands a skinned window answers on the program's direct path (SendToWindowProc):
// focus and hover queries, recomposition and repaint requests, the user text, object queries, the
// draw hook and the anchored layout of controls that follow the window's size.
#include <cmath>

#include "gui/draw/StateSkin.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/MemoryAccess.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/control/SkinControl.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"
#include "util/MessagePump.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

// Truncates towards zero on both sides, so 12.9 gives 12 and -12.9 gives -12; the anchored layout
// passes every computed position and size through it.
std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// The user text is answered as the address of a copy held here, at the edge, never of the
// window's own text: the copy stays valid until the next request (on any window), whatever
// becomes of the window meanwhile.
std::int32_t UserTextReply(const std::string& text)
{
    static auto* reply = new std::string();  // outlives every static object
    *reply = text;
    return PointerValue(reply->c_str());
}

} // namespace

// Each of the 25 codes listed here has its own case in HandleWindowCommand; any other message is
// not taken as a window command.
bool SkinWindow::IsWindowCommand(UINT message)
{
    switch (message) {
    case kWindowFocusControl: case kWindowGetBackColor: case kWindowGetBackAlpha: case kWindowQueryFocus:
    case kWindowRecompose: case kWindowGetHotControl: case kWindowGetFocusedControl: case kWindowSetFocusedControl:
    case kWindowSetHotControl: case kWindowGetUserText: case kWindowSetUserText: case kWindowHasOwnCursor:
    case kWindowRepaint: case kWindowFocusControlForeground: case kWindowLayoutChanged: case kWindowDrawHook:
    case kWindowGetObject: case kWindowGetObjectVariable: case kWindowGetObjectAlt: case kWindowHotControlEarly:
    case kWindowAnchorBegin: case kWindowAnchorControl: case kWindowAnchorApply: case kWindowSetMouseRestHandler:
    case kWindowRestoreClassCursor:
        return true;
    default:
        return false;
    }
}

// Queries answer a value; commands that only act answer std::nullopt. wParam and lParam are read
// as 32-bit w and l, and every flag among them counts only when it equals exactly 1.
std::optional<std::int32_t> SkinWindow::HandleWindowCommand(HWND first, UINT code, WPARAM wParam, LPARAM lParam)
{
    const auto w = static_cast<std::int32_t>(wParam);
    const auto l = static_cast<std::int32_t>(lParam);
    switch (code) {
    case kWindowHasOwnCursor: return HasOwnCursor() ? 1 : 0;
    case kWindowHotControlEarly:
    case kWindowGetHotControl: return HotControlId();
    case kWindowFocusControl: return MoveFocusTo(w, false) ? 1 : 0;
    case kWindowQueryFocus: return QueryFocusedControl();
    case kWindowGetFocusedControl: return FocusedControlId();
    case kWindowSetFocusedControl: SetFocusedControlId(w); return std::nullopt;
    case kWindowGetBackColor: return background_.Color();
    case kWindowGetBackAlpha: return background_.Alpha();
    // Unlike the other commands that only act, the recompose request answers 0; it only marks the
    // next paint.
    case kWindowRecompose: RecomposeOnNextPaint(); return 0;
    case kWindowSetHotControl: input_.SetHotControl(w); return std::nullopt;
    case kWindowGetUserText: return UserTextReply(userText_);
    case kWindowSetUserText:
        // A zero wParam clears the user text; any other value is taken as the address of the new
        // text.
        userText_ = wParam ? TextFromAddress(static_cast<std::intptr_t>(wParam)) : std::string();
        return std::nullopt;
    case kWindowRepaint: RepaintWindow(w == 1, l == 1); return std::nullopt;
    case kWindowFocusControlForeground: return MoveFocusTo(w, true) ? 1 : 0;
    case kWindowLayoutChanged: ApplyLayoutChange(); return std::nullopt;
    case kWindowAnchorBegin:
        // Only a begin made while the stored left, top and right are all zero takes the window's
        // bounds as the base and empties the id list; later begins keep the earlier base and the
        // ids registered since.
        if (layoutBaseBounds_.left == 0 && layoutBaseBounds_.top == 0 && layoutBaseBounds_.right == 0) {
            layoutBaseBounds_ = GetBounds();
            layoutControlIds_.clear();
        }
        return std::nullopt;
    case kWindowAnchorControl: RegisterAnchoredControl(w); return std::nullopt;
    case kWindowAnchorApply: ApplyAnchoredLayout(w, l); return std::nullopt;
    case kWindowSetMouseRestHandler:
        events_.SetOnMouseRest(reinterpret_cast<EventHandler>(static_cast<std::intptr_t>(w)));
        return std::nullopt;
    case kWindowGetObject:
    // Both codes answer the object's own address.
    case kWindowGetObjectAlt: return PointerValue(this);
    case kWindowGetObjectVariable:
        // The answer is the address of a field holding this, so the caller reads the object
        // through one more indirection.
        objectVariable_ = this;
        return PointerValue(&objectVariable_);
    case kWindowRestoreClassCursor:
        // SetClassLongPtrA changes the cursor of the window class, so every window of that class
        // is affected, not only this one.
        if (GetHandle()) SetClassLongPtrA(GetHandle(), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(input_.Cursor()));
        return std::nullopt;
    case kWindowDrawHook:
        // A zero w is a query: l of 0 asks for hook 0, any other l for hook 1. Otherwise w is the
        // hook's address, and l == 1 and a first argument equal to 1 become its two flags.
        if (w == 0) return l == 0 ? GetDrawHook(0) : GetDrawHook(1);
        SetDrawHook(reinterpret_cast<DrawHookProc>(static_cast<std::intptr_t>(w)), l == 1,
                    reinterpret_cast<std::intptr_t>(first) == 1);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The id is appended even when no record is found or the control is not proportional, so
// ApplyAnchoredLayout visits it either way. A proportional control stores its rectangle as shares
// of the client area: in a 400 x 300 client area, a rectangle 100,60 to 300,120 gives 0.25, 0.2,
// 0.5 and 0.2.
void SkinWindow::RegisterAnchoredControl(std::int32_t controlId)
{
    layoutControlIds_.push_back(controlId);
    ControlRecord* control = FindControlRecord(GetHandle(), controlId);
    if (!control) return;
    AnchorRecord& a = control->anchor;
    const bool all = a.anchorX == 1 && a.anchorY == 1 && a.stretchWidth == 1 && a.stretchHeight == 1;
    // Proportional also covers at least one anchor set together with at least one stretch flag
    // cleared.
    const bool mixed = (a.anchorX == 1 || a.anchorY == 1) && (a.stretchWidth == 0 || a.stretchHeight == 0);
    if (!all && !mixed) return;
    RECT client{};
    GetClientRect(GetHandle(), &client);
    if (client.right == 0 || client.bottom == 0) return;  // no proportions of an empty client area
    const SkinRect q = QueryControlRect(GetHandle(), controlId);
    a.values[0] = static_cast<float>(q.v1) / static_cast<float>(client.right);
    a.values[1] = static_cast<float>(q.v2) / static_cast<float>(client.bottom);
    a.values[2] = static_cast<float>(q.v3 - q.v1) / static_cast<float>(client.right);
    a.values[3] = static_cast<float>(q.v4 - q.v2) / static_cast<float>(client.bottom);
}

// clientWidth and clientHeight come from the command's wParam and lParam. Each registered control
// is moved and sized one value at a time through RelayoutControl, and pending messages are handled
// between controls.
void SkinWindow::ApplyAnchoredLayout(std::int32_t clientWidth, std::int32_t clientHeight)
{
    const HWND window = GetHandle();
    // Nothing is done once the window's record is gone.
    if (!FindWindowRecord(window)) return;
    RECT wr{};
    GetWindowRect(window, &wr);
    const RECT base = layoutBaseBounds_;
    for (std::size_t i = 0; i < layoutControlIds_.size(); ++i) {
        const std::int32_t k = layoutControlIds_[i];
        ControlRecord* control = FindControlRecord(window, k);
        if (!control) continue;
        AnchorRecord& a = control->anchor;
        const bool proportional = (a.anchorX == 1 && a.anchorY == 1 && a.stretchWidth == 1 && a.stretchHeight == 1) ||
                                  ((a.anchorX == 1 || a.anchorY == 1) && (a.stretchWidth == 0 || a.stretchHeight == 0));
        // The offset layout works from the control's own bounds, taken at the first resize. A
        // proportional control keeps the shares stored when it was registered, a zero width or
        // height included: its bounds are no shares of the client area.
        if (!proportional && (a.values[2] <= 1e-7f || a.values[3] <= 1e-7f)) {
            const SkinRect q = QueryControlRect(window, k);
            a.values[0] = static_cast<float>(q.v1);
            a.values[1] = static_cast<float>(q.v2);
            a.values[2] = static_cast<float>(q.v3 - q.v1);
            a.values[3] = static_cast<float>(q.v4 - q.v2);
        }
        const AnchorRecord anchor = a;  // the sends below may change the record
        RECT client{};
        GetClientRect(window, &client);
        // The client area is read again for each control, after the controls before it were moved
        // and their messages handled.
        const double cw = client.right, ch = client.bottom;
        auto send = [&](std::int32_t which, double value) {
            SkinControl* object = FindControlObject(window, k);
            if (!object) return;
            // Only the chosen slot carries a value; the other three stay empty, so each call
            // changes a single position or size.
            const std::optional<std::int32_t> v = Truncated(value), none;
            object->RelayoutControl(which == 0 ? v : none, which == 1 ? v : none, which == 2 ? v : none,
                                    which == 3 ? v : none, false);
        };
        const bool all = anchor.anchorX == 1 && anchor.anchorY == 1 && anchor.stretchWidth == 1 && anchor.stretchHeight == 1;
        const bool mixed = (anchor.anchorX == 1 || anchor.anchorY == 1) &&
                           (anchor.stretchWidth == 0 || anchor.stretchHeight == 0);
        if (all || mixed) {
            // With a left share of 0.25, a client width of 600 places the control at 150.
            if (all || anchor.anchorX == 1) send(0, cw * anchor.values[0]);
            if (all || anchor.anchorY == 1) send(1, ch * anchor.values[1]);
            if (all || anchor.stretchWidth == 1) send(2, cw * anchor.values[2]);
            if (all || anchor.stretchHeight == 1) send(3, ch * anchor.values[3]);
        } else {
            // The offset layout moves by the difference between the given client width and the
            // base window width: with clientWidth 500, a base 420 wide and a stored left of 300,
            // the control goes to 380.
            if (anchor.anchorX == 1) send(0, clientWidth - (base.right - base.left) + static_cast<double>(anchor.values[0]));
            if (anchor.anchorY == 1) send(1, clientHeight - (base.bottom - base.top) + static_cast<double>(anchor.values[1]));
            // A width grows by the window rectangle's change since the base: a window grown from
            // 420 to 520 turns a width of 100 into 200.
            if (anchor.stretchWidth == 1)
                send(2, anchor.values[2] + static_cast<double>((wr.right - wr.left) - (base.right - base.left)));
            if (anchor.stretchHeight == 1)
                send(3, anchor.values[3] + static_cast<double>((wr.bottom - wr.top) - (base.bottom - base.top)));
        }
        // The handled messages can remove the window or its controls, which is why each control is
        // looked up again and the record is checked before the repaint.
        ProcessPendingMessages();
    }
    if (FindWindowRecord(window)) RepaintWindow();
}

} // namespace ks
