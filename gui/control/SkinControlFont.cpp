// SkinControl: font setters, font resolution and the back and fore colours.
#include "gui/control/SkinControl.h"

#include <memory>

#include "gui/control/ControlFont.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

// Face always passes through ChooseInstalledFace, with the current face when none is given, so
// even an empty call re-checks the face. The bool passed to it is the inverse of alt. Each other
// field changes only when given. The resulting spec is then stored in the record.
void SkinControl::ApplyFont(const FontValues& values, bool alt)
{
    font.face = ChooseInstalledFace(values.face.value_or(font.face), !alt);
    if (values.colour) font.colour = *values.colour;
    if (values.size) font.size = *values.size;
    // The check runs after any new size is applied, so a size given as 0 or -3, or an already
    // invalid current size, becomes the default size.
    if (font.size < 1) font.size = DefaultFont().size;
    if (values.style) font.style = *values.style;
    if (values.glow) font.glow = *values.glow;
    if (values.glowColour) font.glowColour = *values.glowColour;
    // The two modes differ only here. In alt mode a missing glow radius resets to 2. In the normal
    // mode it keeps the current radius.
    font.glowRadius = alt ? values.glowRadius.value_or(2) : values.glowRadius.value_or(font.glowRadius);
    if (ControlRecord* record = OwnRecord()) {
        // A new shared FontSpec replaces the record's pointer instead of editing it, so anyone
        // still holding the old pointer keeps the old values.
        record->font = std::make_shared<FontSpec>(MakeFontSpec(font.face, font.colour, font.glowColour, font.size,
                                                               font.style, font.glow, font.glowRadius));
    }
    // The change message goes out only if at least one field was given. An all-empty call still
    // re-chooses the face and rewrites the record, but sends nothing.
    const bool anyGiven = values.face || values.colour || values.size || values.style || values.glow ||
                          values.glowColour || values.glowRadius;
    if (anyGiven) SendToSelf(kCtlFontChanged, 0, 0);
}

// Copies the record's stored spec back into the live font. An empty face or a size of 0 or less
// keeps the current value, while colour, style and the glow fields are always overwritten. The
// change message is sent even when the record has no spec, but nothing happens when there is no
// record.
void SkinControl::ReloadFont()
{
    ControlRecord* record = OwnRecord();
    if (!record) return;
    if (record->font) {
        const FontSpec stored = *record->font;
        if (!stored.face.empty()) font.face = stored.face;
        if (stored.size > 0) font.size = stored.size;
        font.colour = stored.colour;
        font.style = stored.style;
        font.glow = stored.glow;
        font.glowColour = stored.glowColour;
        font.glowRadius = stored.glowRadius;
    }
    SendToSelf(kCtlFontChanged, 0, 0);
}

void SkinControl::SetControlFont(const FontValues& values) { ApplyFont(values, false); }

void SkinControl::SetControlFontAlt(const FontValues& values) { ApplyFont(values, true); }

// Without a record, only the control's own font is offered to ResolveFont. With one, the record's
// and window's font slots, the handle, the kind and a callback that asks this control to reload
// its font are added.
FontSpec SkinControl::ResolveControlFont()
{
    FontSources sources;
    sources.own = &font;
    ControlRecord* record = OwnRecord();
    if (record) {
        WindowRecord* window = OwnWindowRecord();
        sources.record = &record->font;
        sources.window = &window->font;
        sources.owner = GetHandle();
        sources.kind = record->kind;
        sources.reload = [this] { SendToSelf(kCtlReloadFont, 0, 0); };
    }
    return ResolveFont(sources);
}

void SkinControl::SetControlColors(std::optional<std::int32_t> back, std::optional<std::int32_t> fore)
{
    if (back) backColor = *back;
    if (fore) foreColor = *fore;
}

// Works as a getter when no colour is given. Otherwise it stores the colour, repaints unless
// repaint is given as 0, and returns 0 rather than the colour.
std::int32_t SkinControl::BackColor(std::optional<std::int32_t> colour, std::optional<std::int32_t> repaint)
{
    if (!colour) return backColor;
    SetControlColors(colour, std::nullopt);
    if (repaint.value_or(1) != 0) RequestRepaint();
    return 0;
}

std::int32_t SkinControl::ForeColor(std::optional<std::int32_t> colour, std::optional<std::int32_t> repaint)
{
    if (!colour) return foreColor;
    SetControlColors(std::nullopt, colour);
    if (repaint.value_or(1) != 0) RequestRepaint();
    return 0;
}

} // namespace ks
