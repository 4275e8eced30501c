// SkinControl: coordinates, questions to the owner window, the control's cursor and the mouse-test
// flags.
#include "gui/control/SkinControl.h"

#include "gui/foundation/WindowHelpers.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

// Converts window coordinates to control coordinates by subtracting the stored origin. For
// example, with origin 15, window x 40 becomes 25.
std::int32_t SkinControl::ToControlX(std::int32_t windowX) { return windowX - originX; }

std::int32_t SkinControl::ToControlY(std::int32_t windowY) { return windowY - originY; }

// Gives 1 only with a window handle and a non-empty update region. FALSE leaves the region
// unerased.
int SkinControl::HasUpdateRegion()
{
    RECT rect{0, 0, 0, 0};
    return windowHandle && GetUpdateRect(windowHandle, &rect, FALSE) ? 1 : 0;
}

// The owner reports the focused id. Ids below 1 never count as focused.
int SkinControl::IsFocusedControlSelf()
{
    return id >= 1 && SendToOwner(kWinGetFocusedControl, 0, 0) == id ? 1 : 0;
}

// Mode 1 uses the foreground focus code. Success means the owner answered exactly 1.
int SkinControl::SetFocusedControlSelf(int mode)
{
    const std::uint32_t code = mode == 1 ? kWinFocusControlForeground : kWinFocusControl;
    return SendToOwner(code, id, 0) == 1 ? 1 : 0;
}

int SkinControl::IsHotControl()
{
    return id >= 1 && SendToOwner(kWinGetHotControl, 0, 0) == id ? 1 : 0;
}

// The class cursor and the visible cursor change only while this control is hot. The previous
// cursor is destroyed only if it differs from the new one and was owned. The result is always 1.
int SkinControl::ReplaceCursor(HCURSOR next, bool owned, bool showNow)
{
    const HCURSOR previous = cursor;
    const bool previousOwned = ownsCursor;
    cursor = next;
    ownsCursor = owned;
    if (IsHotControl()) {
        SetClassLongPtrA(windowHandle, GCLP_HCURSOR, static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(next)));
        if (showNow) SetCursor(next);
    }
    // shared system cursors are never destroyed; only those the control was given or made
    if (previous && previous != next && previousOwned) DestroyCursor(previous);
    return 1;
}

// Sources are tried in this order: handle, nothing given, file, bytes, number. One byte picks a
// standard cursor and shows it now; longer data is built as an owned cursor. Re-giving the current
// handle returns 1 unchanged. A failed load returns 0 and keeps the current cursor.
int SkinControl::SetControlCursor(const CursorSource& source)
{
    if (source.handle) {
        if (source.handle == cursor) return 1;
        return ReplaceCursor(source.handle, true, false);
    }
    if (!source.number && !source.file && !source.bytes) {
        cursor = nullptr;  // forgotten, not destroyed
        ownsCursor = false;
        return 0;
    }
    if (source.file) {
        if (source.file->empty()) return 0;
        const HCURSOR loaded = LoadCursorFromFileA(source.file->c_str());
        if (!loaded) return 0;
        return ReplaceCursor(loaded, true, false);
    }
    if (source.bytes && !source.bytes->empty()) {
        const std::vector<std::uint8_t>& bytes = *source.bytes;
        if (bytes.size() == 1) return ReplaceCursor(LoadStandardCursor(bytes[0]), false, true);
        const HCURSOR made = CreateCursorFromCurBytes(bytes);
        if (!made) return 0;
        return ReplaceCursor(made, true, true);
    }
    return ReplaceCursor(LoadStandardCursor(source.number.value_or(0)), false, false);
}

// While the back colour is anything but -1, the call is refused with 0 unless passThrough is given
// non-zero. Otherwise only the given flags change, and pixelHitTest is returned.
std::int32_t SkinControl::ControlValuePair(std::optional<std::int32_t> pixelExact, std::optional<std::int32_t> passThrough)
{
    if (backColor != -1 && passThrough.value_or(0) == 0) return 0;
    if (pixelExact) pixelHitTest = *pixelExact;
    if (passThrough) mouseTransparent = *passThrough;
    return pixelHitTest;
}

} // namespace ks
