/*
 * Keeps a host's attached top-level windows in step with it and walks its child windows to redraw
 * them. The sync reads the host's WindowRecord entry by entry and either flips each attached
 * window's visibility or moves it by its stored offset, pumping messages after every entry. The
 * two recursive walks enumerate direct children with FindWindowExA and descend depth first: one
 * recomposes bound children, the other re-activates and invalidates them.
 */
#include "gui/window/AttachedWindowSync.h"

#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/LibraryMode.h"
#include "util/MessagePump.h"

namespace ks {

namespace {

// Only the exact value 1 counts as bound.
bool IsBound(HWND child) { return GetPropInt(child, kPropBoundForeign) == 1; }

// In the library mode an attached window placed in a bare container window (one whose style has
// no bit but 8) of the program that loaded the library stands at the host's corner.
bool InBareContainer(HWND attached)
{
    const HWND parent = GetParent(attached);
    // True when every style bit other than 8 is clear, so a style of 8 or 0 qualifies and
    // 0x10000008 does not; a window with no parent gives false.
    return parent && (static_cast<DWORD>(GetWindowLongA(parent, GWL_STYLE)) & ~DWORD{8}) == 0;
}

} // namespace

void SyncAttachedWindows(HWND host, std::optional<std::int32_t> visibilityMode, std::optional<std::int32_t> hideGuard,
                         std::optional<std::int32_t> showFlag)
{
    RECT p{};
    GetWindowRect(host, &p);
    // Unmanaged or unregistered hosts change nothing.
    if (GetPropInt(host, kPropManaged) != 1 || !FindWindowRecord(host)) return;
    const bool visibility = visibilityMode.value_or(0) != 0;
    const bool newVisible = !IsWindowVisible(host);
    // The list is read by position on every step: a message dispatched in between may change it.
    for (std::size_t i = 0;; ++i) {
        // The record is fetched anew on each step, and the loop stops as soon as it is gone or the
        // index passes the end.
        const WindowRecord* record = FindWindowRecord(host);
        if (!record || i >= record->attachedWindows.size()) break;
        const HWND attached = record->attachedWindows[i].window;
        const std::int32_t offsetX = record->attachedWindows[i].offsetX;
        const std::int32_t offsetY = record->attachedWindows[i].offsetY;
        if (attached && IsWindow(attached)) {
            if (visibility) {
                const bool isVisible = IsWindowVisible(attached) != FALSE;
                if (isVisible != newVisible) {
                    if (newVisible) {
                        if (AttachedWindowChangeAllowed(attached, AttachedWindowChange::Show))
                            ShowWindow(attached, SW_SHOWNA);
                    } else if (hideGuard.value_or(0) == 0 || showFlag.value_or(0) == 0) {
                        if (AttachedWindowChangeAllowed(attached, AttachedWindowChange::Hide))
                            ShowWindow(attached, SW_HIDE);
                    }
                }
            } else {
                RECT a{};
                GetWindowRect(attached, &a);
                if (AttachedWindowChangeAllowed(attached, AttachedWindowChange::Move)) {
                    const bool atCorner = DllMode() && InBareContainer(attached);
                    // Example: a host at (100, 50), an offset of (10, 20) and a size of 200 x 80
                    // give a window at (110, 70), still 200 x 80.
                    MoveWindow(attached, p.left + (atCorner ? 0 : offsetX), p.top + (atCorner ? 0 : offsetY),
                               a.right - a.left, a.bottom - a.top, TRUE);
                }
            }
        }
        // This also runs for skipped entries.
        ProcessPendingMessages();
    }
}

void RecomposeBoundChildWindows(HWND window)
{
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child) || !IsBound(child)) continue;
        RecomposeWindow(child);
        // The parent is recomposed first, then its bound descendants.
        RecomposeBoundChildWindows(child);
    }
}

void RefreshChildWindows(HWND window, bool skipBound)
{
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child) || (skipBound && IsBound(child))) continue;
        SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
        InvalidateRect(child, nullptr, TRUE);
        // Passing false here means skipBound applies only to the first level.
        RefreshChildWindows(child, false);
    }
}

} // namespace ks
