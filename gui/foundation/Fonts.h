// Font faces and font settings of the library: the installed-face test, the library default
// font, and per-window and per-kind-of-control settings kept in FontSettingsStore.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

#include "gui/foundation/FontRecord.h"

namespace ks {

// True when at least one font of the face (a code-page-936 text) is installed;
// an empty face asks whether any font is installed. wideFace is used when face is empty.
bool IsFontInstalled(const std::string& face, const std::wstring& wideFace = std::wstring());

// The font enumeration callback of IsFontInstalled: answers 0 for whatever font it is given, so
// an enumeration ends at its first font and reports 0 when there was one.
int CALLBACK StopAtFirstFont(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM value);

// Sets a font for the library (window 0, kind 0: DefaultFont), for every control of one kind
// in the settings of no window (window 0), or for a registered window: all its controls (kind 0)
// or those of one ControlKind, which are told to reload their font. A face that is not installed
// becomes "宋体" ("微软雅黑" in place of a missing "宋体") and a size below 1 becomes 14, in
// font itself. Returns 1 when set or stored; 0 for the library default with an empty face and
// for a window that is not registered.
int SetLibraryFont(HWND window, std::int32_t kind, FontSpec& font);

// Writes the seven values of the font for the window ("待补字体" + handle) and kind
// ("组件" + kind + "字体名称" ...) into FontSettingsStore, replacing earlier ones.
void StoreFontSetting(HWND window, const FontSpec& font, std::int32_t kind);

// Section and key prefix of the stored settings.
std::string FontSettingSection(HWND window);
std::string FontSettingKeyPrefix(std::int32_t kind);

} // namespace ks
