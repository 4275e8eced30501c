/*
 * Tests installed faces, names and writes stored font settings, and applies a font to the library
 * default, to stored settings or to a registered window's controls. SetLibraryFont corrects the
 * face and size first. StoreFontSetting then writes each field under a section built from the
 * window handle, with keys prefixed by the control kind. Each matching control record gets its own
 * copy of the font before its component reloads it.
 */
#include "gui/foundation/Fonts.h"

#include "gui/foundation/Component.h"
#include "gui/foundation/IniStore.h"
#include "gui/foundation/WindowRecord.h"
#include "gui/foundation/WindowRegistry.h"
#include "util/WideText.h"
#include "gui/foundation/HandlerValues.h"

#include <memory>

namespace ks {

namespace {

std::string Decimal(std::int64_t value) { return std::to_string(value); }

} // namespace

int CALLBACK StopAtFirstFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) { return 0; }

bool IsFontInstalled(const std::string& face, const std::wstring& wideFace)
{
    HDC dc = GetDC(nullptr);
    std::wstring name = !face.empty() ? AnsiToWide(face) : wideFace;
    // A null name enumerates every face, so the test then asks whether any font is installed.
    int r = EnumFontsW(dc, name.empty() ? nullptr : name.c_str(), StopAtFirstFont, 0);
    ReleaseDC(nullptr, dc);
    return r == 0;
}

std::string FontSettingSection(HWND window)
{
    return "待补字体" + Decimal(PointerValue(window));
}

std::string FontSettingKeyPrefix(std::int32_t kind)
{
    return "组件" + Decimal(kind);
}

void StoreFontSetting(HWND window, const FontSpec& font, std::int32_t kind)
{
    const std::string s = FontSettingSection(window);
    const std::string p = FontSettingKeyPrefix(kind);
    IniStore& store = FontSettingsStore();
    store.SetValue(s, p + "字体名称", font.face);
    store.SetValue(s, p + "字体大小", Decimal(font.size));
    // Colours are written as signed 32-bit decimals, so values with the top bit set appear
    // negative.
    store.SetValue(s, p + "字体颜色", Decimal(static_cast<std::int32_t>(font.colour)));
    store.SetValue(s, p + "字体风格", Decimal(font.style));
    store.SetValue(s, p + "字体发光", font.glow ? "真" : "假");
    store.SetValue(s, p + "字体发光色", Decimal(static_cast<std::int32_t>(font.glowColour)));
    store.SetValue(s, p + "字体发光半径", Decimal(font.glowRadius));
}

int SetLibraryFont(HWND window, std::int32_t kind, FontSpec& font)
{
    // The substitute face is not tested again, and the changes are made in the caller's font.
    if (!IsFontInstalled(font.face)) font.face = font.face == "宋体" ? "微软雅黑" : "宋体";
    if (font.size < 1) font.size = 14;

    // Window 0 with kind 0 replaces the library default; window 0 with any other kind only stores
    // settings, under the section for handle 0.
    if (!window && kind == 0) {
        if (font.face.empty() || font.size < 1) return 0;
        DefaultFont() = font;
        return 1;
    }
    if (!window) {
        StoreFontSetting(nullptr, font, kind);
        return 1;
    }
    if (GetWindowIndex(window) < 1) return 0;
    StoreFontSetting(window, font, kind);

    if (kind == 0) {
        // Each record gets its own shared copy, so later changes to font do not reach it.
        if (WindowRecord* record = FindWindowRecord(window)) record->font = std::make_shared<FontSpec>(font);
    }
    // Each control told may change the registry: look the record up again every time.
    for (int id = 1;; ++id) {
        WindowRecord* record = FindWindowRecord(window);
        if (!record || id > record->ControlCount()) break;
        ControlRecord* control = record->Control(id);
        if (!control || (kind != 0 && control->kind != kind)) continue;
        control->font = std::make_shared<FontSpec>(font);
        if (Component* object = record->ControlObject(id)) object->ReloadFont();
    }
    return 1;
}

} // namespace ks
