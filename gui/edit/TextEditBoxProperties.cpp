// The edit box's simple properties and its font.
#include <algorithm>

#include "gui/control/ControlFont.h"
#include "gui/edit/CharMeasurer.h"
#include "gui/edit/TextEditBox.h"
#include "util/text/WipeText.h"

namespace ks {

// With no mode given only reports the current one. Modes outside 0..4, and password mode in a
// multi-line box, are refused and the unchanged mode returned.
std::int32_t TextEditBox::InputModeProperty(std::optional<std::int32_t> mode)
{
    if (!mode) return inputMode_;
    const std::int32_t m = *mode;
    if (m < 0 || m > 4 || (m == kEditPassword && model_.MultiLine())) return inputMode_;
    const std::int32_t old = inputMode_;
    // The text is read before the mode changes, so it is read the way the old mode holds it.
    std::string text = TextProperty();
    inputMode_ = m;
    // Entering password mode sets a '*' mask if none is set, then puts the text back through
    // SetSecretText; leaving it wipes the password first.
    if (m == kEditPassword && old != kEditPassword) {
        if (passwordChar_.empty()) passwordChar_.assign(1, '*');
        SetSecretText(std::move(text));
    } else if (old == kEditPassword && m != kEditPassword) {
        WipePassword();
        SetSecretText(std::move(text));
    }
    // The local text is wiped before return on every path.
    WipeText(text);
    return inputMode_;
}

std::string TextEditBox::PasswordChar(std::optional<std::string> mask)
{
    // An empty mask is not stored: the current one stays, or '*' when none is set, so the returned
    // mask is never empty.
    if (mask && !mask->empty())
        passwordChar_ = *mask;
    else if (passwordChar_.empty())
        passwordChar_.assign(1, '*');
    return passwordChar_;
}

void TextEditBox::SetSelectionColors(std::optional<std::int32_t> fillColor, std::optional<std::int32_t> fillAlpha,
                                     std::optional<std::int32_t> textColor, std::optional<std::int32_t> textAlpha,
                                     bool repaint)
{
    // Each colour changes only when it is given: a fill colour alone must not make the selected
    // characters the colour of the fill they stand on.
    if (fillColor) selectionColor_ = *fillColor;
    if (fillAlpha) selectionAlpha_ = *fillAlpha;
    if (textColor) selectedTextColor_ = *textColor;
    if (textAlpha) selectedTextAlpha_ = *textAlpha;
    if (repaint) RequestRepaint();
}

std::int32_t TextEditBox::CaretColor(std::optional<std::int32_t> colour)
{
    if (colour) caretColor_ = *colour;
    return caretColor_;
}

std::int32_t TextEditBox::CaretAlpha(std::optional<std::int32_t> alpha)
{
    if (alpha) caretAlpha_ = *alpha;
    return caretAlpha_;
}

// Any count is stored as given, with no range check here.
std::int32_t TextEditBox::MaxLength(std::optional<std::int32_t> count)
{
    if (count) maxLength_ = *count;
    return maxLength_;
}

std::int32_t TextEditBox::PaddingLeft(std::optional<std::int32_t> pixels)
{
    // 0 counts as not given: PaddingLeft(0) returns the current padding unchanged, so padding
    // cannot be set to 0 here.
    if (pixels && *pixels != 0) paddingLeft_ = *pixels;
    return paddingLeft_;
}

std::int32_t TextEditBox::PaddingTop(std::optional<std::int32_t> pixels)
{
    if (pixels && *pixels != 0) paddingTop_ = *pixels;
    return paddingTop_;
}

void TextEditBox::SetDisabledTextColor(std::int32_t colour, std::int32_t alpha)
{
    disabledTextColor_ = colour;
    disabledTextAlpha_ = alpha;
}

std::int32_t TextEditBox::Spacing(std::optional<std::int32_t> lineSpacing, std::optional<std::int32_t> paragraphSpacing)
{
    // The line spacing is a byte: its low 8 bits are kept (300 stores 44), and lines are never
    // closer than 1.
    if (lineSpacing) model_.SetLineSpacing(std::max(*lineSpacing & 0xFF, 1));
    // Paragraph spacing is stored unmasked; the return value is the paragraph spacing, whatever
    // was set.
    if (paragraphSpacing) model_.SetParagraphSpacing(*paragraphSpacing);
    return model_.ParagraphSpacing();
}

// Only the given fields change the current font. The face is replaced by an installed one, a size
// below 1 becomes kFallbackFontSize, and all seven fields are stored so the control holds a
// complete font.
void TextEditBox::SetFont(const FontValues& values)
{
    const FontSpec old = BoxFont();
    FontSpec next = old;
    if (values.face) next.face = *values.face;
    if (values.colour) next.colour = *values.colour;
    if (values.size) next.size = *values.size;
    if (values.style) next.style = *values.style;
    if (values.glow) next.glow = *values.glow;
    if (values.glowColour) next.glowColour = *values.glowColour;
    if (values.glowRadius) next.glowRadius = *values.glowRadius;
    next.face = ChooseInstalledFace(next.face, true);
    if (next.size < 1) next.size = kFallbackFontSize;
    FontValues stored;
    stored.face = next.face;
    stored.colour = next.colour;
    stored.size = next.size;
    stored.style = next.style;
    stored.glow = next.glow;
    stored.glowColour = next.glowColour;
    stored.glowRadius = next.glowRadius;
    SetControlFontAlt(stored);
    // SyncFont must follow so the model's height and widths match the stored font.
    SyncFont();
}

void TextEditBox::SyncFont()
{
    const FontSpec font = BoxFont();
    // The height is updated every time. Widths are measured again only when size, face or style
    // differ from the font last measured, so a colour or glow change keeps them.
    model_.SetFontHeight(static_cast<float>(font.size));
    // Widths depend on the face and style as much as on the size: any of them measures again.
    if (font.size != measuredFont_.size || font.face != measuredFont_.face || font.style != measuredFont_.style) {
        model_.SetMeasurer(MakeFontMeasurer(font));
        model_.ComputeAllCharWidths();
        measuredFont_ = font;
    }
    // Relayout runs either way, since the height alone may have changed.
    Relayout();
}

} // namespace ks
