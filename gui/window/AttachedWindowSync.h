// Keeping the windows that belong to a skinned window in step with it: attached top-level windows
// follow their host's position and visibility, and bound child windows are told to recompose or
// repaint when the window's picture changes.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>

namespace ks {

// With a visibility mode other than 0: the attached windows of a managed, registered host take the
// state opposite to the host's current visibility (the host is about to change it); shown without
// activation, and hidden only when hideGuard is 0 or the show flag is 0. Otherwise: each attached
// window is moved to the host's top-left plus its offset, keeping its size. Pending messages are
// dispatched after each entry.
void SyncAttachedWindows(HWND host, std::optional<std::int32_t> visibilityMode = std::nullopt,
                         std::optional<std::int32_t> hideGuard = std::nullopt,
                         std::optional<std::int32_t> showFlag = std::nullopt);

// Every visible direct child bound into the window ("Fc_Cjwzj" = 1) is asked to recompose, and so
// are its own bound children; a hidden or unbound child ends the descent there.
void RecomposeBoundChildWindows(HWND window);

// Every visible direct child (with skipBound only those not bound into the window) is activated
// in its frame and invalidated with erasing, and so is everything below it, bound or not.
void RefreshChildWindows(HWND window, bool skipBound);

} // namespace ks
