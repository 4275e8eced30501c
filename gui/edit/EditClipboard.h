// The edit box's clipboard: text in CF_TEXT, the program's ANSI code page, opened with a window.
#pragma once
#include <windows.h>
#include <optional>
#include <string>

namespace ks {

// Empties the clipboard and places the text there. False when the clipboard could not be opened
// or the text could not be stored (the clipboard is then left as it was or empty).
bool PlaceClipboardText(HWND owner, const std::string& text);
// The clipboard's CF_TEXT; nothing when it cannot be opened or holds no text.
std::optional<std::string> ReadClipboardText(HWND owner);

} // namespace ks
