// SkinLabel: the library's text label. A windowless control that paints an optional background
// (its back colour at the alpha kept as its fore colour, or its skin in the normal, hot or
// disabled state) and its caption, aligned in its box, on one line with an ellipsis or as
// wrapping text, plain or with a glow.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gui/control/ControlLookCache.h"
#include "gui/control/ControlText.h"
#include "gui/control/SkinControl.h"
#include "gui/controls/SkinLabelLines.h"

namespace ks {

// How a label lays its caption out: the text drawn and the string format's values.
struct LabelTextLayout {
    std::string text;
    std::int32_t formatFlags = 0;
    std::int32_t trimming = 0;     // 0 none, 3 ellipsis character
    std::int32_t alignment = 0;    // 0 near, 1 centre, 2 far
    std::int32_t lineAlignment = 0;
};

// One line: CR LF pairs removed, no wrapping, line limit, trailing spaces measured, ellipsis.
// Several lines: wrapping, an ellipsis only when asked for.
LabelTextLayout MakeLabelTextLayout(const std::string& caption, std::int32_t horizontalAlign,
                                    std::int32_t verticalAlign, bool multiLine, bool ellipsis);

struct LabelOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width, height;   // (100, 30)
    std::string caption;
    std::optional<std::int32_t> horizontalAlign; // (0 near)
    std::optional<std::int32_t> multiLine;       // (0)
    std::int32_t ellipsis = 0;
    std::optional<std::int32_t> backColor;       // (-1 = no background)
    std::optional<std::int32_t> backAlpha;       // kept as the fore colour
    const StateSkin* skin = nullptr;
    std::optional<std::int32_t> focusable;
    std::optional<std::int32_t> verticalAlign;   // (1 centre)
};

class SkinLabel : public SkinControl {
public:
    // The existing id when created already, 0 on a window that is not a registered skinned
    // window, else the new id.
    int Create(HWND owner, const LabelOptions& options = {});
    // A value from 0 to 2 is stored and the label repainted; the stored value.
    std::int32_t HorizontalAlign(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t VerticalAlign(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t MultiLine() const { return multiLine_; }
    std::int32_t Ellipsis() const { return ellipsis_; }
    void Reset();
    // A layout of the caption without wrapping, made by the caller for its own sizing: the
    // paragraphs it shows fit into the label unwrapped are not measured again. Ignored once the
    // caption or the font no longer match it.
    void ShareUnwrappedLines(std::shared_ptr<const CaptionLines> lines) { unwrapped_ = std::move(lines); }
    // How many times the caption was drawn, not copied from an earlier paint of the same look.
    std::int32_t CaptionDrawCount() const { return captionDraws_; }

    // Only the codes 0 and 9 paint.
    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::int32_t horizontalAlign_ = 0;
    std::int32_t verticalAlign_ = 1;
    std::int32_t multiLine_ = 0;
    std::int32_t ellipsis_ = 0;
    // The wrapping caption's paragraphs, laid out by the first paint that needs them and kept
    // while the text, font and width stay the same.
    std::shared_ptr<const CaptionLines> lines_;
    std::shared_ptr<const CaptionLines> unwrapped_;
    // The last look without a skin: a paint of the same caption, font, size and background copies
    // it instead of drawing the text again.
    ControlLookCache looks_{1};
    std::int32_t captionDraws_ = 0;
    LookKey LookKeyOf(const FontSpec& font, std::int32_t width, std::int32_t height);
    void DrawParagraphs(Graphics& g, const std::string& text, const RectF& box, const FontSpec& font,
                        CaptionLayout caption);
};

} // namespace ks
