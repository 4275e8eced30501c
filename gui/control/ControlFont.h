// How a control's font is chosen: the face rules of the font setters and the resolution order
// at paint time (the control's own font, the font kept in its record, the per-window and
// per-kind settings of FontSettingsStore, the owner window's font, the library default).
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/foundation/FontRecord.h"

namespace ks {

// The face a font setter stores. With replaceEmpty an empty face first becomes "微软雅黑".
// A face that is not installed becomes "微软雅黑" when that is installed, else "宋体".
std::string ChooseInstalledFace(const std::string& face, bool replaceEmpty);

// True when a font counts as set: a face and a size other than 0.
bool IsFontSet(const FontSpec& font);

// A copy of the font with an empty face and a size below 1 taken from DefaultFont, and, if
// still empty or below 1, "宋体" and 12.
FontSpec CopyFontSpec(const FontSpec& font);

// Everything the resolution reads and the places it may write.
struct FontSources {
    const FontSpec* own = nullptr;               // the control's own font fields
    std::shared_ptr<FontSpec>* record = nullptr; // the control record's font; null = unregistered
    std::shared_ptr<FontSpec>* window = nullptr; // the owner window record's font
    HWND owner = nullptr;                        // names the store section of the window
    std::int32_t kind = 0;                       // the control's ControlKind
    std::function<void()> reload;                // tells the control that its record font was filled
};

// The font a control paints with. An unregistered control paints with its own font, an empty
// face taken as "宋体" and a size below 1 as 12. A registered control whose record font is set
// paints with its own font when that is set, else with the record font. While the record font is
// unset, the store answers first (the window's section, then the section of every window; the
// kind's key prefix, then that of every kind) and also fills the record font and calls reload;
// then come the own font when set, the window's font, and DefaultFont.
FontSpec ResolveFont(const FontSources& sources);

} // namespace ks
