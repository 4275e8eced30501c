/*
 * Moves ANSI text between the edit box and the clipboard as CF_TEXT in a movable global block.
 * Each call opens the clipboard with the given window and closes it before returning.
 */
#include "gui/edit/EditClipboard.h"

#include <cstring>

namespace ks {

bool PlaceClipboardText(HWND owner, const std::string& text)
{
    // One extra zeroed byte ends the copied text with a zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!block) return false;
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, text.data(), text.size());
        GlobalUnlock(block);
    } else {
        GlobalFree(block);
        return false;
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    bool placed = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    if (!placed) GlobalFree(block);  // the clipboard owns the block only once it took it
    return placed;
}

std::optional<std::string> ReadClipboardText(HWND owner)
{
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
            const SIZE_T size = GlobalSize(block);
            // The length stops at the first zero byte or at the block's end, whichever comes
            // first.
            text = std::string(bytes, strnlen(bytes, size));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace ks
