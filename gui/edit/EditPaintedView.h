// What the edit box's image shows, kept from one paint to the next: the look that applies to the
// whole box and, for each visible line, its place, its characters and its selected part. A
// change of text, caret or selection then repaints only the band of lines that differ.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/foundation/FontRecord.h"

namespace ks {

// Everything that paints the whole box alike; any difference repaints all of it.
struct EditLookKey {
    std::int32_t width = 0, height = 0;
    std::int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    std::int32_t scrollX = 0, scrollY = 0;
    std::int32_t backColor = 0, backAlpha = 0;
    std::int32_t borderWidth = 0, borderColor = 0;
    std::int32_t selectionColor = 0, selectionAlpha = 0;
    std::int32_t selectedTextColor = 0, selectedTextAlpha = 0;
    std::int32_t disabledTextColor = 0, disabledTextAlpha = 0;
    FontSpec font;
    bool disabled = false, focused = false, mouseOver = false;
    const void* frameSkin = nullptr;
    const void* icon = nullptr;
    std::int32_t iconWidth = 0, iconHeight = 0;
    const void* drawHook = nullptr;
    bool focusFrame = false;

    bool operator==(const EditLookKey&) const = default;
};

// What the background and frame of a box without skin are drawn from.
struct EditBackgroundKey {
    std::int32_t width = 0, height = 0;
    std::int32_t backColor = 0, backAlpha = 0;
    std::int32_t borderWidth = 0, borderColor = 0;
    std::int32_t innerFrameColor = 0, innerFrameAlpha = 0;

    bool operator==(const EditBackgroundKey&) const = default;
};

// One visible line as painted: where, which characters (those drawn: the ones that reach the
// text area, starting at firstX), and the selected fraction of its width (both below 0 when none
// of it is selected).
struct EditLineKey {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t firstX = 0;
    std::wstring text;
    float selectedFrom = -1, selectedTo = -1;

    bool operator==(const EditLineKey&) const = default;
};

struct EditViewState {
    EditLookKey look;
    std::vector<EditLineKey> lines;
    std::vector<RectF32> selection;  // the selection fill's rectangles
};

class EditPaintedView {
public:
    // Nothing is known of the image: the next change repaints all of it.
    void Forget() { painted_.reset(); }
    void Remember(EditViewState state) { painted_ = std::move(state); }
    bool Known() const { return painted_.has_value(); }

    // The band of the text area (control coordinates, the area's full width) that must be painted
    // again to show `now` over the remembered image: the rows of every line and selection
    // rectangle that is new or gone, grown by half the tallest such line above and below, as
    // glyphs reach into the neighbouring lines. An empty rectangle when nothing differs; nullopt when
    // the whole box must be painted (nothing remembered, or the look differs).
    std::optional<RECT> ChangedBand(const EditViewState& now) const;

private:
    std::optional<EditViewState> painted_;
};

} // namespace ks
