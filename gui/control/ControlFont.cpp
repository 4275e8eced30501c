/*
 * Picks the face and size a control draws with: the setters' face choice, a filled copy of a font,
 * and the paint-time resolution. That resolution may read the font settings store and write what
 * it finds back into the control record.
 */
#include "gui/control/ControlFont.h"

#include <cstdlib>

#include "gui/foundation/Fonts.h"
#include "gui/foundation/IniStore.h"

namespace ks {
namespace {

constexpr const char* kUiFace = "微软雅黑";
constexpr const char* kFallbackFace = "宋体";
constexpr std::int32_t kFallbackSize = 12;

// Unset needs both face and size empty, while IsFontSet needs both present, so a face with size 0
// is neither.
bool IsUnset(const FontSpec& font) { return font.face.empty() && font.size == 0; }

// An empty face becomes "宋体" and a size below 1 becomes 12.
void FillGaps(FontSpec& font)
{
    if (font.face.empty()) font.face = kFallbackFace;
    if (font.size < 1) font.size = kFallbackSize;
}

// The seven values stored under a section and key prefix, with the store's defaults.
FontSpec ReadStoredFont(IniStore& store, const std::string& section, const std::string& prefix)
{
    FontSpec font;
    font.face = store.GetText(section, prefix + "字体名称", std::string(kUiFace));
    // Stored values default to face "微软雅黑", size 14, colour 0, style 0 and glow radius 4 before
    // gaps are filled.
    font.size = TextToInt32(store.GetText(section, prefix + "字体大小", std::string("14")));
    font.colour = static_cast<std::uint32_t>(TextToInt32(store.GetText(section, prefix + "字体颜色", std::string("0"))));
    font.style = TextToInt32(store.GetText(section, prefix + "字体风格", std::string("0")));
    font.glow = store.GetBool(section, prefix + "字体发光") ? 1 : 0;
    font.glowColour = static_cast<std::uint32_t>(TextToInt32(store.GetText(section, prefix + "字体发光色", std::string())));
    const double radius = std::strtod(store.GetText(section, prefix + "字体发光半径", std::string("4")).c_str(), nullptr);
    font.glowRadius = static_cast<std::int32_t>(radius);  // truncated: "6.8" gives 6
    FillGaps(font);
    return font;
}

// Finds the first stored setting with a face for the window and kind; false when none.
bool FindStoredFont(HWND owner, std::int32_t kind, FontSpec& out)
{
    IniStore& store = FontSettingsStore();
    if (!store.HasContent()) return false;
    const std::string windowSection = FontSettingSection(owner);
    const std::string everyWindow = FontSettingSection(nullptr);
    const std::string kindPrefix = FontSettingKeyPrefix(kind);
    const std::string everyKind = FontSettingKeyPrefix(0);
    // Candidates are searched in this order; the pair of every window and every kind is not
    // consulted. A candidate counts only when its face key is non-empty.
    const std::pair<const std::string*, const std::string*> candidates[] = {
        {&windowSection, &kindPrefix}, {&windowSection, &everyKind}, {&everyWindow, &kindPrefix}};
    for (const auto& [section, prefix] : candidates) {
        if (store.GetText(*section, *prefix + "字体名称", std::string()).empty()) continue;
        out = ReadStoredFont(store, *section, *prefix);
        return true;
    }
    return false;
}

} // namespace

std::string ChooseInstalledFace(const std::string& face, bool replaceEmpty)
{
    std::string chosen = face.empty() && replaceEmpty ? std::string(kUiFace) : face;
    // A face that is empty after the replaceEmpty step, or not installed, falls back; of the two
    // fallbacks only "微软雅黑" is checked for installation.
    if (chosen.empty() || !IsFontInstalled(chosen))
        chosen = IsFontInstalled(kUiFace) ? kUiFace : kFallbackFace;
    return chosen;
}

bool IsFontSet(const FontSpec& font) { return !font.face.empty() && font.size != 0; }

FontSpec CopyFontSpec(const FontSpec& font)
{
    FontSpec copy = font;
    if (copy.face.empty()) copy.face = DefaultFont().face;
    if (copy.size < 1) copy.size = DefaultFont().size;
    // FillGaps runs again to cover a DefaultFont that is itself unset.
    FillGaps(copy);
    return copy;
}

FontSpec ResolveFont(const FontSources& sources)
{
    const FontSpec own = sources.own ? *sources.own : FontSpec{};
    if (!sources.record) {
        FontSpec font = own;
        FillGaps(font);
        return CopyFontSpec(font);
    }
    std::shared_ptr<FontSpec>& record = *sources.record;
    if (!record || IsUnset(*record)) {
        FontSpec stored;
        if (FindStoredFont(sources.owner, sources.kind, stored)) {
            // The found font is kept in the record and reload is called, so later paints take the
            // set-record path.
            record = std::make_shared<FontSpec>(stored);
            if (sources.reload) sources.reload();
            return stored;
        }
        if (IsFontSet(own)) return own;
        std::shared_ptr<FontSpec>* window = sources.window;
        if (!window || !*window || IsUnset(**window)) return DefaultFont();
        // The window's font is filled in place before it is returned.
        FillGaps(**window);
        return **window;
    }
    if (IsFontSet(own)) {
        FontSpec font = own;
        // A negative own size becomes 12; no other gap can remain, since IsFontSet already
        // required a face.
        if (font.size < 1) font.size = kFallbackSize;
        return font;
    }
    // The record font is filled in place.
    FillGaps(*record);
    return *record;
}

} // namespace ks
