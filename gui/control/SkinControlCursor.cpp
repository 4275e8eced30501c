// SkinControl: the control's cursor, from a handle, a file, .cur bytes or a standard number.
#include "gui/control/SkinControl.h"

#include "gui/foundation/Cursors.h"

namespace ks {

int SkinControl::ReplaceCursor(HCURSOR next, bool owned, bool showNow)
{
    const HCURSOR previous = cursor;
    const bool previousOwned = ownsCursor;
    cursor = next;
    ownsCursor = owned;
    if (IsHotControl()) {
        SetClassLongPtrA(GetHandle(), GCLP_HCURSOR, static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(next)));
        if (showNow) SetCursor(next);
    }
    // shared system cursors are never destroyed; only those the control was given or made
    if (previous && previous != next && previousOwned) DestroyCursor(previous);
    return 1;
}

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
        const HCURSOR loaded = LoadCursorFromFileChecked(*source.file);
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

} // namespace ks
