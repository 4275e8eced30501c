/*
 * Implements the skinned text edit box. Its text lives as paragraphs in a TextModel, is filtered
 * by input mode, and sits in a text rectangle beside an optional vertical bar, spin button, icon
 * and attached control. Text enters through InsertText, which filters it and widens it to UTF-16.
 * InsertUnits then splits it into paragraph segments, or in a single-line box strips line breaks
 * and masks passwords, keeping the real characters in passwordText_. LayoutTextArea then sizes the
 * scroll range, and model_.ScrollY stays one less than the bar's 1-based position. HandleMessage
 * routes window messages to the key, mouse, focus, IME and command handlers.
 */
#include "gui/edit/TextEditBox.h"

#include <algorithm>
#include <cmath>

#include "gui/control/ControlCreation.h"
#include "gui/control/ControlFont.h"
#include "gui/control/ControlPaint.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/TextMeasure.h"
#include "gui/edit/CharMeasurer.h"
#include "gui/edit/ImeSeam.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/edit/MemoryBuffer.h"
#include "gui/foundation/HandlerValues.h"
#include "util/WideText.h"
#include "util/text/TextConvert.h"
#include "util/text/WipeText.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Slack for the float comparison of the document's height against the text area's height in
// LayoutTextArea.
constexpr float kTolerance = 1e-7f;

// Only digits, "." and "-" of a single-byte text, with CR LF pairs kept as line breaks (a lone
// CR becomes one).
std::string NumericText(const std::string& text)
{
    // For example, "1a2\r3" gives "12\r\n3". A lone LF is dropped, since only a CR starts a kept
    // break.
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
            kept += c;
        } else if (c == '\r') {
            kept += "\r\n";
            // Consumes the LF of a CR LF pair so the pair yields a single break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return kept;
}

// The bytes from..to kept (keep) or dropped (otherwise).
std::string FilterRange(const std::string& text, bool keep, char from, char to)
{
    std::string kept;
    // The range test is compared with keep. For example, keep false over 'a'..'z' turns "aB1" into
    // "B1".
    for (const char c : text)
        if ((c >= from && c <= to) == keep) kept += c;
    return kept;
}

} // namespace

std::string TextEditBox::FilterDoubleByte(const std::string& text, bool keep)
{
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes below 0x80 are single-byte: keep drops them all, and otherwise they are kept,
        // except NUL.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            if (!keep && text[i] != 0) kept += text[i];
            continue;
        }
        // a byte of 128 or more starts a double-byte character; one cut off at the end is none
        if (i + 1 >= text.size()) break;
        // keep true copies the lead and trail bytes together and keep false drops both. So "a", a
        // double-byte pair, then "b" gives only the pair with keep and only "ab" without.
        if (keep) kept.append(text, i, 2);
        ++i;
    }
    return kept;
}

std::string TextEditBox::FilterLowercase(const std::string& text, bool keep) { return FilterRange(text, keep, 'a', 'z'); }

std::string TextEditBox::FilterDigits(const std::string& text, bool keep) { return FilterRange(text, keep, '0', '9'); }

std::string TextEditBox::ModeFilteredText(const std::string& text) const
{
    // Numeric mode drops double-byte characters, then keeps only digits, ".", "-" and line breaks.
    // Letters mode drops double-byte characters and then digits, so punctuation and capitals
    // survive.
    if (inputMode_ == kEditNumeric) return NumericText(FilterDoubleByte(text, false));
    if (inputMode_ == kEditLetters) return FilterDigits(FilterDoubleByte(text, false), false);
    return text;
}

TextEditBox::TextEditBox() { Reset(); }

TextEditBox::~TextEditBox() { Reset(); }

// Runs from the constructor, the destructor and WM_DESTROY, so it must work whether or not a
// window or its timers exist.
void TextEditBox::Reset()
{
    // A reset box holds one empty paragraph, so that every method still finds one.
    model_.SetTextRect(RECT{0, 0, 0, 0});
    model_.SetLineSpacing(1);
    model_.SetParagraphSpacing(0);
    model_.SetScrollX(0);
    model_.SetScrollY(0);
    model_.Reset();
    model_.ForgetVisibleRange();
    // Each timer is stopped before its id is zeroed, so no running timer loses the id needed to
    // stop it.
    if (caretTimerId_ != 0) StopControlTimer(caretTimerId_);
    caretTimerId_ = 0;
    caretShown_ = false;
    if (inputTimerId_ != 0) StopControlTimer(inputTimerId_);
    inputTimerId_ = 0;
    WipeText(pendingInput_);
    WipeTextReply();  // the text last handed out may be a password
    leadByte_ = 0;
    mouseSelecting_ = false;
    muteTextChanged_ = 0;
    cleanImage_.Reset();
    inputMode_ = 0;
    verticalBarEnabled_ = 0;
    verticalBarWidth_ = 0;
    verticalBarPlaced_ = 0;
    borderWidth_ = 0;
    borderColor_ = 0;
    cornerRadius_ = 0;
    // Caret paragraph and line count from 1 and the column from 0, matching the first position of
    // the empty paragraph.
    caret_ = TextPosition{1, 1, 0};
    caretX_ = caretY_ = 0;
    caretHeight_ = 0;
    selection_ = TextSelection{};
    anchor_ = TextPosition{};
    WipePassword();
    // Nothing of an inserted text outlives a reset.
    WipeText(lastInsertedText_);
    spinMode_ = 0;
    spinButtonWidth_ = 0;
    spinMinimum_ = 0;
    spinMaximum_ = 0;
    spinValue_ = 0;
    spinButtonPlaced_ = 0;
    attachedControlId_ = 0;
    attachedControlPlaced_ = 0;
    attachedControlTop_ = 0;
    iconImage_.Release();
    onTextChanged_ = nullptr;
    onSelectionChanged_ = nullptr;
    laidOut_ = false;
}

void TextEditBox::WipePassword() { WipeText(passwordText_); }

int TextEditBox::Create(HWND owner, const TextEditBoxOptions& o)
{
    // Creating a box that already has a window returns its existing id and changes nothing.
    if (GetHandle() && GetId() > 0) return GetId();
    const std::int32_t width = o.width.value_or(100), height = o.height.value_or(80);
    disabledTextColor_ = o.disabledTextColor.value_or(0x808080);
    disabledTextAlpha_ = o.disabledTextAlpha.value_or(254);
    // A left padding of 0 or none becomes 3; LayoutTextArea takes the same amount off the right
    // edge.
    paddingLeft_ = o.paddingLeft.value_or(0) == 0 ? 3 : *o.paddingLeft;
    paddingTop_ = o.paddingTop.value_or(0);
    maxLength_ = o.maxLength.value_or(0);
    const std::int32_t mode = o.inputMode.value_or(0);
    // The mask character is set only in password mode, and an empty or absent one becomes "*".
    if (mode == kEditPassword) passwordChar_ = o.passwordChar.value_or("").empty() ? "*" : *o.passwordChar;
    WipePassword();
    caretColor_ = o.caretColor.value_or(0x808080);
    caretAlpha_ = o.caretAlpha.value_or(254);
    verticalBarWidth_ = o.barWidth.value_or(12);
    model_.SetMultiLine(o.multiLine.value_or(0) != 0);
    selectionColor_ = o.selectionColor.value_or(0xB26600);
    selectionAlpha_ = o.selectionAlpha.value_or(255);
    // A skin with a non-zero mode supplies the border width and corner radius. Otherwise a framed
    // box, the default, gets a 2-pixel border in the frame colour, and an unframed one gets none,
    // with border colour -1.
    if (o.skin && o.skin->GetMode() != 0) {
        borderWidth_ = o.skin->GetBorderWidth();
        cornerRadius_ = o.skin->GetCornerRadius();
    } else if (o.framed.value_or(1) != 0) {
        borderWidth_ = 2;
        borderColor_ = o.frameColor.value_or(0);
    } else {
        borderWidth_ = 0;
        borderColor_ = -1;
    }
    // One option sets both spacings. With it absent, line spacing is 1 and paragraph spacing 0;
    // with 0, line spacing is 1 and paragraph spacing 0; with 3, both are 3.
    model_.SetLineSpacing(std::max(o.spacing.value_or(1), 1));
    model_.SetParagraphSpacing(o.spacing.value_or(0));
    // Multi-line boxes never take password mode (it falls back to free text) and are always
    // left-aligned. Only single-line boxes use the alignment option, and only multi-line ones may
    // show the vertical bar.
    if (model_.MultiLine()) {
        verticalBarEnabled_ = o.verticalBar.value_or(1) != 0 ? 1 : 0;
        inputMode_ = mode == kEditPassword ? kEditFreeText : mode;
        model_.SetTextAlign(0);
    } else {
        verticalBarEnabled_ = 0;
        model_.SetTextAlign(o.textAlign.value_or(0));
        inputMode_ = mode;
    }

    // The text lives in the paragraphs alone (it goes in below); the control base keeps no copy.
    ControlPlacement p = PlacementFor(kKindTextEditBox, o.container, o.x, o.y, width, height, 1);
    p.backColor = o.backColor.value_or(0xFFFFFF);
    p.foreColor = o.foreColor.value_or(0x0000C8);
    p.skin = o.skin;
    p.clipInset = borderWidth_;
    p.clipRadius = cornerRadius_;
    const int id = CreateControlWindow(owner, p);
    // A failed window creation returns 0 before any companion control is made.
    if (id < 1) return 0;
    CursorSource cursor;
    cursor.number = 3;
    SetControlCursor(cursor);

    // The model measures characters in the box's own font; its size becomes the line height the
    // model lays out with and the bar's wheel step.
    const FontSpec font = BoxFont();
    model_.SetFontHeight(static_cast<float>(font.size));
    model_.SetMeasurer(MakeFontMeasurer(font));
    measuredFont_ = font;

    ScrollBarOptions bar;
    bar.container = id;
    // The bar sits along the right edge inside the border, one pixel in from top and bottom, the
    // same rectangle PlaceVerticalBar computes later.
    bar.x = width - borderWidth_ - verticalBarWidth_;
    bar.y = borderWidth_ + 1;
    bar.width = verticalBarWidth_;
    bar.height = height - 2 * borderWidth_ - 2;
    bar.baseColor = static_cast<COLORREF>(o.barColor.value_or(0));
    bar.rounded = o.barRounded.value_or(1);
    bar.arrowSize = o.barArrows.value_or(1) != 0 ? 15 : 0;
    bar.autoHide = 0;
    bar.visible = 0;
    verticalBar_.Create(owner, bar);
    verticalBar_.WheelStep(static_cast<std::int32_t>(model_.FontHeight()));
    // The bar starts disabled; LayoutTextArea enables it once the text grows taller than the area.
    verticalBar_.ControlDisabled(1);
    if (verticalBarEnabled_) verticalBar_.ControlVisible(1);
    // The bar and the spin button report through the same thunk, and OnChildNotify tells them
    // apart by id.
    verticalBar_.SetChangeCallback(GetOwnChildNotifyThunk());

    SpinButtonOptions spin;
    spin.container = id;
    spin.vertical = 1;
    spin.colour = 0xC0C0C0;
    spin.visible = 0;
    spinButton_.Create(owner, spin);
    spinButton_.ArrowStyle(1);
    spinButton_.SetOnChange(reinterpret_cast<SpinChangeHandler>(GetOwnChildNotifyThunk()));

    // The text area is laid out before the initial text goes in, so wrapping has a width to work
    // with.
    model_.Reset();
    caret_ = TextPosition{1, 1, 0};
    LayoutTextArea();
    model_.UpdateLineTops(1);
    model_.UpdateVisibleRange(true);
    if (!o.text.empty()) {
        InsertText(o.text);
        LayoutTextArea();
    }
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    return id;
}

FontSpec TextEditBox::BoxFont()
{
    FontSpec font = ResolveControlFont();
    if (font.face.empty()) font.face = ChooseInstalledFace(font.face, true);
    if (font.size < 1) font.size = kFallbackFontSize;  // lines of no height could never be reached
    return font;
}

// --- text ---

std::string TextEditBox::TextProperty(std::optional<std::string> value, bool repaint)
{
    if (!value) {
        // In password mode the real characters are returned, not the mask held in the paragraphs.
        if (inputMode_ == kEditPassword) return WideToMultiByteText(passwordText_);
        MemoryBuffer buffer;
        static const wchar_t kBreak[] = L"\r\n";
        for (int p = 1; p <= model_.ParagraphCount(); ++p) {
            // Paragraphs are joined with CR LF; the buffer holds raw UTF-16 units, two bytes each.
            if (p > 1) buffer.Append(kBreak, 2 * sizeof(wchar_t));
            const std::wstring& text = model_.Paragraph(p).text;
            buffer.Append(text.data(), text.size() * sizeof(wchar_t));
        }
        std::vector<std::uint8_t> bytes = buffer.Read();
        buffer.Clear();
        if (bytes.empty()) return std::string();
        // Two zero bytes end the UTF-16 text for the conversion.
        bytes.push_back(0);
        bytes.push_back(0);
        return WideToMultiByteText(bytes);
    }
    // The setter replaces all text. InsertText is called without paragraph or column, so the caret
    // ends after the new text.
    ClearText();
    InsertText(*value);
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    if (repaint) Paint(kPaintAndPresent);
    // handed back without a copy: a password set here leaves nothing behind but the answer
    std::string given = std::move(*value);
    return given;
}

void TextEditBox::SetSecretText(std::string&& text)
{
    // The setter hands back the moved string itself, so wiping it here plus wiping text leaves no
    // copy of the secret.
    std::string answer = TextProperty(std::move(text));
    WipeText(answer);
    WipeText(text);  // a short text stays behind in the moved-from string
}

int TextEditBox::CaretOffset() const
{
    // Clamped at 0 when the model gives a negative offset for the caret's position.
    return std::max(model_.PositionToOffset(caret_.paragraph, caret_.line, caret_.column), 0);
}

int TextEditBox::InsertText(const std::string& given, std::optional<int> paragraph, std::optional<int> column)
{
    // Only single-line boxes act as password boxes; Create already keeps multi-line boxes out of
    // password mode.
    const bool password = inputMode_ == kEditPassword && !model_.MultiLine();
    // A password box keeps nothing of its text outside its shadow.
    if (password)
        WipeText(lastInsertedText_);
    else
        lastInsertedText_ = given;
    if (!laidOut_) LayoutTextArea();
    const int p = paragraph.value_or(caret_.paragraph);
    if (!model_.ValidParagraph(p)) return 0;
    // A given column is used as a character offset in paragraph p, and without one the caret's
    // offset is used. Either must lie within 0..CharCount of that paragraph, or nothing is
    // inserted.
    const int offset = column ? *column : CaretOffset();
    if (offset < 0 || offset > model_.Paragraph(p).CharCount()) return 0;

    std::string text = ModeFilteredText(given);
    // A lone CR, as a typed Enter, becomes a paragraph break.
    if (text == "\r") text = "\r\n";
    std::wstring wide = AnsiToWide(text);
    if (password) WipeText(text);
    // atCaret is true only when neither paragraph nor column was given, so only then does the
    // caret move to the end of the insertion.
    if (InsertUnits(wide, p, offset, !paragraph && !column, nullptr) == 0) return 0;
    LayoutTextArea();
    model_.UpdateVisibleRange(false);
    NotifyTextChanged();
    return 1;
}

int TextEditBox::InsertUnits(std::wstring& wide, int p, int offset, bool atCaret, TextModel::InsertEnd* inserted)
{
    const bool password = inputMode_ == kEditPassword && !model_.MultiLine();
    std::vector<std::wstring> segments;
    // Splits on CR LF: "ab\r\ncd" gives "ab" and "cd", and a trailing CR LF gives an empty last
    // segment that opens a new paragraph. Empty text gives no segments but still returns 1.
    if (model_.MultiLine()) {
        if (!wide.empty()) {
            std::size_t start = 0;
            for (;;) {
                const std::size_t at = wide.find(L"\r\n", start);
                if (at == std::wstring::npos) break;
                segments.push_back(wide.substr(start, at - start));
                start = at + 2;
            }
            segments.push_back(wide.substr(start));
        }
    } else {
        // Every CR LF pair goes, and so does a pair that meets once the one between has gone:
        // the line holds no line break.
        std::wstring line;
        line.reserve(wide.size());
        for (const wchar_t c : wide) {
            // Each LF removes a CR just before it. For example, "a\r\r\n\nb" becomes "a\r" at the
            // first LF, "a" at the second, and finally "ab".
            if (c == L'\n' && !line.empty() && line.back() == L'\r')
                line.pop_back();
            else
                line += c;
        }
        // Nothing left after stripping returns 0, so InsertText skips layout and the change
        // notification.
        if (line.empty()) {
            if (password) WipeText(wide);
            return 0;
        }
        if (password) {
            // The real characters go into passwordText_ at the same offset where their masks go
            // into the model, keeping the two in step.
            PasswordInsert(offset, line);
            // One shown character per real one, so that every later edit of the shown text
            // meets the real characters it stands for: the mask's first character.
            const std::wstring mask = AnsiToWide(passwordChar_);
            const std::wstring masked(line.size(), mask.empty() ? L'*' : mask.front());
            WipeText(line);
            line = masked;
        }
        segments.push_back(std::move(line));
    }
    if (password) WipeText(wide);

    // With no segments, the end stays at the insertion point.
    TextModel::InsertEnd end{p, offset};
    if (!segments.empty()) end = model_.InsertSegments(p, offset, segments);
    if (inserted) *inserted = end;
    if (atCaret) {
        // The end's paragraph offset is turned into line and column under the current wrapping.
        caret_ = TextPosition{end.paragraph, 1, 0};
        model_.OffsetToPosition(caret_.paragraph, end.offset, caret_.line, caret_.column);
    }
    return 1;
}

std::wstring TextEditBox::ModeFiltered(const std::wstring& text) const
{
    // Only numeric and letters modes filter; the text goes through the single-byte code page and
    // back.
    if (text.empty() || (inputMode_ != kEditNumeric && inputMode_ != kEditLetters)) return text;
    const std::string kept = ModeFilteredText(WideToMultiByteText(text));
    return kept.empty() ? std::wstring() : AnsiToWide(kept);
}

void TextEditBox::AppendToParagraph(const std::string& text, std::optional<int> paragraph)
{
    // Defaults to the last paragraph and inserts at its end; a paragraph is given, so the caret
    // does not move.
    const int p = paragraph.value_or(model_.ParagraphCount());
    if (!model_.ValidParagraph(p)) return;
    InsertText(text, p, model_.Paragraph(p).CharCount());
}

void TextEditBox::ClearText()
{
    // The password is wiped along with the paragraphs so the shown and real texts stay matched.
    model_.Reset();
    WipePassword();
    caret_ = TextPosition{1, 1, 0};
    selection_ = TextSelection{};
    model_.SetScrollX(0);
    model_.SetScrollY(0);
    model_.ForgetVisibleRange();
    LayoutTextArea();
    model_.UpdateLineTops(1);
    model_.UpdateVisibleRange(true);
}

void TextEditBox::PasswordInsert(int offset, const std::wstring& chars)
{
    // The offset is clamped to 0..size, so a stale offset inserts at an end rather than outside
    // the string.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(offset, 0)), passwordText_.size());
    std::wstring next;
    next.reserve(passwordText_.size() + chars.size());
    next.append(passwordText_, 0, at);
    next += chars;
    next.append(passwordText_, at, std::wstring::npos);
    // The old buffer is wiped before the swap so its characters do not linger in released memory.
    WipeText(passwordText_);
    passwordText_.swap(next);
}

void TextEditBox::PasswordDelete(int first, int last)
{
    const int count = static_cast<int>(passwordText_.size());
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last) return;
    std::wstring next;
    next.reserve(passwordText_.size() - static_cast<std::size_t>(last - first + 1));  // never grown: no freed part
    next.append(passwordText_, 0, static_cast<std::size_t>(first - 1));
    next.append(passwordText_, static_cast<std::size_t>(last), std::wstring::npos);
    WipeText(passwordText_);
    passwordText_.swap(next);
}

std::int32_t TextEditBox::CharCount(const std::string& text, std::optional<std::int32_t> floor)
{
    // Tallied in the shared edit work counter.
    EditWorkDone().charsCounted += text.size();
    std::int64_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x7E)
            bytes += 2;  // widened to its two-byte form
        else
            bytes += 1;
    }
    // Printable ASCII counts 2 bytes and anything else 1, then halves. For example, "ab" gives 4 /
    // 2 = 2, a double-byte character 2 / 2 = 1, and a lone tab 1 / 2 = 0. A count below floor
    // returns floor.
    const std::int32_t count = static_cast<std::int32_t>(bytes / 2);
    if (floor && count < *floor) return *floor;
    return count;
}

// --- layout and companions ---

void TextEditBox::LayoutTextArea()
{
    // Nothing is laid out until the model holds a paragraph.
    if (model_.ParagraphCount() == 0) return;
    const std::int32_t boxWidth = GetBounds().right - GetBounds().left;
    const std::int32_t boxHeight = GetBounds().bottom - GetBounds().top;
    RECT r;
    r.left = borderWidth_ + paddingLeft_ + 1;
    r.top = borderWidth_ + paddingTop_ + 1;
    r.bottom = boxHeight - borderWidth_ - 1;
    // Makes room for the bar (one pixel shared with the border), the spin button plus a 4-pixel
    // gap, and the left padding again. For example, box width 200, border 2, padding 3, bar 12 and
    // no spin give 200 - 2 - 11 - 3 = 184.
    r.right = boxWidth - borderWidth_ - (verticalBarEnabled_ ? verticalBarWidth_ - 1 : 0) - spinButtonWidth_ -
              (spinButtonWidth_ >= 1 ? 4 : 0) - paddingLeft_;
    std::int32_t iconWidth = iconImage_.GetWidth();
    if (iconWidth > 0) {
        // The icon is capped at the area's height and keeps a 2-pixel gap before the text.
        iconWidth = std::min<std::int32_t>(iconWidth, r.bottom - r.top);
        r.left += iconWidth + 2;
    }
    if (attachedControlId_ > 0) {
        if (SkinControl* attached = FindControlObject(GetHandle(), attachedControlId_)) {
            const RECT bounds = attached->GetLocalBounds();
            r.right -= (bounds.right - bounds.left) + 2;
        }
    }
    const RECT old = model_.TextRect();
    model_.SetTextRect(r);
    // The placed flags move each companion only once, until Relayout clears them.
    if (attachedControlId_ > 0 && !attachedControlPlaced_) {
        attachedControlPlaced_ = 1;
        PlaceAttachedControl();
    }
    if (spinButtonWidth_ > 0 && !spinButtonPlaced_ && spinButton_.GetId() > 0) {
        spinButtonPlaced_ = 1;
        spinButton_.MoveResizeControl(r.right + 3, r.top, spinButtonWidth_, r.bottom - r.top);
        if (!spinButton_.ControlVisible()) spinButton_.ControlVisible(1);
    }
    // Text wrapped for another width would run under the bar or the companions: wrap it again.
    if (laidOut_ && model_.MultiLine() && (r.right - r.left) != (old.right - old.left))
        RewrapKeepingCaret();
    else if (laidOut_ && r.top != old.top)
        model_.UpdateLineTops(1);
    // Set after the first pass, so the very first layout never rewraps.
    laidOut_ = true;

    if (verticalBar_.GetId() < 1) return;
    const std::int32_t h = r.bottom - r.top;
    const std::int32_t bottom = model_.DocumentBottom();
    // The bar scrolls only when the document is taller than the area.
    if (static_cast<float>(bottom - h) > kTolerance) {
        if (!verticalBarPlaced_) {
            verticalBarPlaced_ = 1;
            if (verticalBarEnabled_) PlaceVerticalBar();
        }
        const std::int32_t track = boxHeight - 2 * borderWidth_ - 2 - 2 * verticalBar_.GetArrowSize();
        // The thumb is proportional to the visible share, with a minimum of 10. For example, track
        // 100 and document bottom 400 give 25. The 64-bit product avoids overflow.
        const std::int32_t thumb = std::max<std::int32_t>(static_cast<std::int32_t>(static_cast<std::int64_t>(track) * track / bottom), 10);
        // The range runs to document bottom minus area height, stepping by one line height.
        verticalBar_.SetRange(std::nullopt, bottom - h, static_cast<std::int32_t>(model_.FontHeight()));
        verticalBar_.SetThumbLength(thumb);
        if (verticalBar_.ControlDisabled() && verticalBarEnabled_) verticalBar_.ControlDisabled(0);
    } else {
        // Otherwise the range collapses to 1 and the text returns to the top.
        verticalBar_.SetRange(std::nullopt, 1, std::nullopt, std::nullopt, 1);
        model_.SetScrollY(0);
        if (verticalBarEnabled_) {
            if (!verticalBar_.ControlDisabled()) verticalBar_.ControlDisabled(1);
            if (!verticalBarPlaced_) {
                verticalBarPlaced_ = 1;
                PlaceVerticalBar();
            }
        }
    }
}

void TextEditBox::PlaceVerticalBar()
{
    const std::int32_t boxWidth = GetBounds().right - GetBounds().left;
    const std::int32_t boxHeight = GetBounds().bottom - GetBounds().top;
    verticalBar_.MoveResizeControl(boxWidth - borderWidth_ - verticalBarWidth_, borderWidth_ + 1, verticalBarWidth_,
                                   boxHeight - 2 * borderWidth_ - 2);
}

void TextEditBox::RewrapKeepingCaret()
{
    // The caret is kept as a paragraph offset across the rewrap, since its line and column change
    // with the wrapping.
    const int offset = caret_.paragraph > 0 ? CaretOffset() : 0;
    model_.WrapParagraphs(0);
    model_.UpdateLineTops(1);
    if (caret_.paragraph > 0) model_.OffsetToPosition(caret_.paragraph, offset, caret_.line, caret_.column);
    selection_ = TextSelection{};  // its lines and columns named the old wrapping
}

std::int32_t TextEditBox::Relayout()
{
    // Clears the placed flags so every companion moves for the new size. The first layout gets the
    // new rectangle, the rewrap uses its width, and the second layout sizes the bar for the new
    // document height.
    verticalBarPlaced_ = spinButtonPlaced_ = attachedControlPlaced_ = 0;
    const int offset = caret_.paragraph >= 1 ? CaretOffset() : 0;
    LayoutTextArea();
    model_.WrapParagraphs(0);
    model_.UpdateLineTops(1);
    LayoutTextArea();
    if (model_.MultiLine() && verticalBar_.GetId() > 0) {
        const std::int32_t maximum = verticalBar_.GetMaximum();
        // A bar position past the new maximum is pulled back, keeping scrollY at position minus 1.
        if (verticalBar_.Position() > maximum) {
            model_.SetScrollY(maximum - 1);
            verticalBar_.Position(maximum, 0);
        }
    }
    model_.UpdateVisibleRange(false);
    if (caret_.paragraph > 0) model_.OffsetToPosition(caret_.paragraph, offset, caret_.line, caret_.column);
    return PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
}

void TextEditBox::SetCharMeasurer(std::unique_ptr<CharMeasurer> measurer)
{
    model_.SetMeasurer(std::move(measurer));
    // Character widths are recomputed under the new measurer before the rewrap in Relayout uses
    // them.
    model_.ComputeAllCharWidths();
    Relayout();
}

void TextEditBox::SetVerticalBarEnabled(bool enabled)
{
    if (!model_.MultiLine()) return;
    verticalBarEnabled_ = enabled ? 1 : 0;
    verticalBarPlaced_ = 0;
    if (verticalBar_.GetId() > 0) verticalBar_.ControlVisible(verticalBarEnabled_);
    LayoutTextArea();
    model_.UpdateVisibleRange(false);
}

std::int32_t TextEditBox::SetSpinMode(std::optional<std::int32_t> on, std::optional<std::int32_t> minimum,
                                      std::optional<std::int32_t> maximum)
{
    // With no on value, or in a multi-line box, the current mode comes back unchanged. Minimum and
    // maximum fall back to 0 and 100 on every call.
    if (!on || model_.MultiLine()) return spinMode_;
    spinMode_ = *on != 0 ? 1 : 0;
    spinMinimum_ = minimum.value_or(0);
    spinMaximum_ = maximum.value_or(100);
    spinButtonWidth_ = spinMode_ ? kSpinButtonWidth : 0;
    if (!spinMode_) {
        // The room goes back to the text and the arrows go with it.
        spinButtonPlaced_ = 0;
        if (spinButton_.GetId() > 0 && spinButton_.ControlVisible()) spinButton_.ControlVisible(0);
    }
    LayoutTextArea();
    Paint(kPaintAndPresent);
    return spinMode_;
}

int TextEditBox::AttachControl(std::int32_t id, std::optional<std::int32_t> top)
{
    // Only one attached control at a time. It must exist, must not be the box itself, and the box
    // needs an id and window index.
    if (GetId() < 1 || GetWindowIndex() < 1 || id < 1 || attachedControlId_ >= 1) return 0;
    if (id == GetId() || !FindControlObject(GetHandle(), id)) return 0;
    const RECT& r = model_.TextRect();
    // The default top is the text rectangle's midpoint; PlaceAttachedControl uses a top only when
    // it is at least 1, and otherwise centres the control.
    attachedControlTop_ = top ? *top : static_cast<std::int32_t>(r.top + (r.bottom - r.top) * 0.5);
    attachedControlId_ = id;
    LayoutTextArea();
    Paint(kPaintAndPresent);
    return 1;
}

void TextEditBox::PlaceAttachedControl()
{
    if (attachedControlId_ == 0) return;
    SkinControl* attached = FindControlObject(GetHandle(), attachedControlId_);
    if (!attached) return;
    const RECT bounds = attached->GetLocalBounds();
    const std::int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    const std::int32_t boxWidth = GetBounds().right - GetBounds().left;
    const RECT& r = model_.TextRect();
    // The control sits inside the right border with a 2-pixel gap, the room LayoutTextArea took
    // off the text's right edge.
    const std::int32_t x = boxWidth - borderWidth_ - w - 2;
    const std::int32_t y = attachedControlTop_ >= 1 ? attachedControlTop_ : r.top + (r.bottom - r.top - h) / 2;
    attached->RequestMove(0, RECT{x, y, x + w, y + h});
}

void TextEditBox::SetIcon(const std::vector<std::uint8_t>& bytes)
{
    iconImage_.LoadFromBytes(bytes);
    LayoutTextArea();
    Paint(kPaintAndPresent);
}

void TextEditBox::WheelDown() { verticalBar_.MouseAction(1, kScrollActionWheel); }

void TextEditBox::WheelUp() { verticalBar_.MouseAction(0, kScrollActionWheel); }

std::int32_t TextEditBox::GetScrollPosition(std::optional<std::int32_t> position, std::optional<std::int32_t> suppress)
{
    // A position of 0 or none only reads the current one.
    if (position && *position != 0) verticalBar_.Position(*position, std::nullopt, suppress.value_or(0));
    return verticalBar_.Position();
}

EditBarValues TextEditBox::GetBarValues()
{
    EditBarValues v;
    v.maximum = verticalBar_.GetMaximum();
    v.position = verticalBar_.Position();
    v.smallStep = verticalBar_.SmallStep();
    v.largeStep = verticalBar_.LargeStep();
    v.wheelStep = verticalBar_.GetWheelStep();
    return v;
}

int TextEditBox::SetBarValues(std::optional<std::int32_t> maximum, std::optional<std::int32_t> position,
                              std::optional<std::int32_t> smallStep, std::optional<std::int32_t> largeStep,
                              std::optional<std::int32_t> wheelStep)
{
    // Values not given keep the bar's current ones.
    const EditBarValues v = GetBarValues();
    verticalBar_.SetRange(std::nullopt, maximum.value_or(v.maximum), smallStep.value_or(v.smallStep),
                          largeStep.value_or(v.largeStep), position.value_or(v.position), wheelStep.value_or(v.wheelStep));
    return 1;
}

void TextEditBox::GetVisibleRange(int& firstParagraph, int& firstLine, int& lastParagraph, int& lastLine) const
{
    firstParagraph = model_.FirstVisible().paragraph;
    firstLine = model_.FirstVisible().line;
    lastParagraph = model_.LastVisible().paragraph;
    lastLine = model_.LastVisible().line;
}

// --- positions, scrolling, caret and selection geometry ---

int TextEditBox::ScrollIntoView(int p, int l, int c)
{
    if (ControlDisabled() != 0) return 0;
    if (!model_.ValidLine(p, l)) return 0;
    int result = 0;
    const RECT& area = model_.TextRect();
    RECT r = model_.LineRect(p, l);
    if (r.bottom > area.bottom || r.top < area.top) {
        std::int32_t n;
        if (r.top < area.top) {
            // Scrolls up by the amount the line sticks out above the area, never below bar
            // position 1.
            n = std::max<std::int32_t>(verticalBar_.Position() - (area.top - r.top), 1);
        } else {
            const EditLine& line = model_.Paragraph(p).Line(l);
            // Scrolls down so the line's bottom meets the area's bottom.
            n = line.top + line.height - (area.bottom - area.top);
        }
        verticalBar_.Position(n);
        // The first line's rectangle starts a pixel above the area: at the top nothing moves then.
        if (n - 1 != model_.ScrollY()) {
            const bool down = n - 1 > model_.ScrollY();
            model_.SetScrollY(n - 1);
            model_.UpdateVisibleRange(down);
            result = 1;
        }
    }
    const int last = model_.ParagraphCount();
    r = model_.LineRect(last, model_.Paragraph(last).LineCount());
    // If the last line ends more than a few pixels above the area's bottom while scrolled, the
    // view scrolls back by the gap. For example, gap 30 at bar position 50 moves to 20.
    const std::int32_t gap = area.bottom - r.bottom - 2;
    if (gap > 1 && model_.ScrollY() > 0) {
        result = 1;
        const std::int32_t n = std::max<std::int32_t>(verticalBar_.Position() - gap, 1);
        model_.SetScrollY(n - 1);
        verticalBar_.Position(n);
        model_.UpdateVisibleRange(false);
    }
    const int x1 = model_.CharX(p, l, c, true);
    const int x0 = model_.CharX(p, l, c, false);
    const int areaWidth = area.right - area.left;
    // The trailing edge past the right scrolls right, but not beyond the widest visible line; the
    // leading edge past the left scrolls left. When every visible line fits, horizontal scroll is
    // reset.
    if (x1 > area.right) {
        int scroll = model_.ScrollX() + x1 - area.right + 1;
        scroll = std::min(scroll, model_.MaxVisibleLineWidth() - areaWidth);
        model_.SetScrollX(std::max(scroll, 0));
        // SetScrollX takes a 1-based position, hence the +1; it also replaces the caret and
        // repaints.
        SetScrollX(model_.ScrollX() + 1);
        result = 1;
    } else if (x0 < area.left) {
        model_.SetScrollX(std::max(model_.ScrollX() - static_cast<int>(area.left - x0), 0));
        SetScrollX(model_.ScrollX() + 1);
        result = 1;
    } else if (model_.MaxVisibleLineWidth() - areaWidth < 0) {
        model_.SetScrollX(0);
    }
    if (result == 1) Paint(kPaintAndPresent);
    return result;
}

void TextEditBox::SetScrollX(std::int32_t position)
{
    const RECT& area = model_.TextRect();
    // Position 1 means no horizontal scroll; the result is clamped between 0 and the widest
    // visible line less the area width.
    int scroll = position - 1;
    scroll = std::min(scroll, model_.MaxVisibleLineWidth() - static_cast<int>(area.right - area.left));
    model_.SetScrollX(std::max(scroll, 0));
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    Paint(kPaintAndPresent);
}

std::int32_t TextEditBox::PlaceCaret(int p, int l, int c)
{
    if (!model_.ValidParagraph(p)) return 0;
    // The caret geometry is cached for painting and for placing the IME window.
    const CaretPlacement caret = model_.PlaceCaret(p, l, c);
    caretX_ = caret.x;
    caretY_ = caret.y;
    caretHeight_ = caret.height;
    return caretHeight_;
}

int TextEditBox::GetSelectionRegion(Gdiplus::GpRegion** region, RectF32* lastRect)
{
    // Returns 0 for an empty selection or no out-pointer. On success the caller owns the created
    // region.
    const std::vector<RectF32> rects = model_.SelectionRects(selection_, borderWidth_ >= 1);
    if (rects.empty() || !region) return 0;
    const Gdiplus::RectF empty(0, 0, 0, 0);
    // Starts from an empty region and unions each rectangle; only the last union's status remains
    // in LastGdiplusStatus.
    LastGdiplusStatus = GdipCreateRegionRect(&empty, region);
    if (LastGdiplusStatus != 0 || !*region) return 0;
    for (const RectF32& r : rects) {
        const Gdiplus::RectF rect(r.x, r.y, r.width, r.height);
        LastGdiplusStatus = GdipCombineRegionRect(*region, &rect, Gdiplus::CombineModeUnion);
    }
    if (lastRect) *lastRect = rects.back();
    return 1;
}

// --- the control base's methods ---

void TextEditBox::OnChildNotify(std::int32_t window, std::int32_t id, std::int32_t value)
{
    if (id == verticalBar_.GetId())
        OnVerticalBarChanged(window, id, value);
    else if (id == spinButton_.GetId())
        OnSpinChanged(window, id, value);
}

void TextEditBox::OnVerticalBarChanged(std::int32_t, std::int32_t, std::int32_t position)
{
    const std::int32_t received = position;
    const std::int32_t maximum = verticalBar_.GetMaximum();
    std::int32_t down = 0;
    // The position is clamped to 1..maximum for scrolling, while onScrolled_ receives the
    // unclamped value.
    if (position <= 0) position = 1;
    if (position > maximum) position = maximum;
    if (position - 1 != model_.ScrollY()) {
        down = position - 1 > model_.ScrollY() ? 1 : 0;
        model_.SetScrollY(position - 1);
        model_.UpdateVisibleRange(down != 0);
        PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
        // the bar's new look goes into its back buffer first, so that the box's presentation
        // shows it and the bar presents nothing of its own
        verticalBar_.Paint(kPaintBackBufferOnly);
        // presents_ counts PresentToParent calls. If the box's paint presented, the bar is told
        // its back buffer was shown by the container.
        const std::uint32_t before = presents_;
        Paint(kPaintAndPresent);
        if (presents_ != before) verticalBar_.PresentedByContainer();
    }
    if (onScrolled_)
        onScrolled_(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), GetId(), received, maximum,
                    down);
}

void TextEditBox::PresentToParent()
{
    ++presents_;
    SkinControl::PresentToParent();
}

void TextEditBox::OnSpinChanged(std::int32_t, std::int32_t, std::int32_t step)
{
    if (spinMode_ == 1) {
        // The step is subtracted from the value, which is clamped to the spin range and shown as
        // the text. For example, value 5 and step -1 give 6.
        std::int32_t value = spinValue_ - step;
        if (value < spinMinimum_)
            value = spinMinimum_;
        else if (value > spinMaximum_)
            value = spinMaximum_;
        spinValue_ = value;
        TextProperty(std::to_string(value));
    }
    if (onSpinChanged_) onSpinChanged_(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), GetId(), step);
}

std::optional<std::int32_t> TextEditBox::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Resizing relayouts only once a first layout has happened.
    if (message == WM_SIZE && laidOut_) Relayout();
    if (message == WM_KEYDOWN) OnKeyDown(static_cast<UINT>(wParam));
    if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONUP) {
        // owner-window client points
        const int x = static_cast<short>(LOWORD(lParam)) - GetBounds().left;
        const int y = static_cast<short>(HIWORD(lParam)) - GetBounds().top;
        if (message == WM_LBUTTONDOWN) OnMousePress(x, y);
        if (message == WM_MOUSEMOVE) OnMouseDrag(x, y);
        if (message == WM_LBUTTONUP) OnMouseRelease(x, y);
    }
    switch (message) {
    case WM_DESTROY:
        // the window side goes away: nothing of the text or its timers stays behind
        Reset();
        break;
    case WM_LBUTTONDBLCLK:
        ClearCaptureControl(GetHandle());
        mouseSelecting_ = false;
        StopCaret();
        break;
    case WM_SETFOCUS:
        PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
        Paint(kPaintAndPresent);
        // The caret blink starts only when wParam is 0.
        if (wParam == 0) StartCaret();
        break;
    case WM_KILLFOCUS:
        StopCaret();
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSEHOVER:
        mouseOver_ = true;
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSELEAVE:
        mouseOver_ = false;
        if (mouseSelecting_) ClearCaptureControl(GetHandle());
        mouseSelecting_ = false;
        Paint(kPaintAndPresent);
        break;
    case WM_MOUSEWHEEL: {
        // A wheel delta of zero or below scrolls down.
        const bool down = static_cast<short>(HIWORD(wParam)) <= 0;
        if (onWheel_)
            CallEventHandler(onWheel_, PointerValue(GetHandle()), GetId(), GetScrollPosition(), verticalBar_.GetMaximum(),
                             down ? 1 : 0);
        if (down)
            WheelDown();
        else
            WheelUp();
        break;
    }
    // Edit commands return 1 as handled and bypass the character handling below.
    case kEditCommandCopy: Copy(); return 1;
    case kEditCommandCut: Cut(); return 1;
    case kEditCommandPaste: Paste(); return 1;
    case kEditCommandSelectAll: SelectAll(); return 1;
    case kEditCommandDeleteSelection:
        if (UserMayEdit()) DeleteSelection(true);
        return 1;
    default: break;
    }
    if (message == WM_CHAR || message == WM_IME_CHAR) {
        // A full box takes a character only in place of a selection; any other goes on to the
        // message hook's after phase and the common handling, as a character the box does not use.
        if (LimitRefusesInput()) return std::nullopt;
        return OnChar(static_cast<UINT>(wParam), message == WM_IME_CHAR ? 1 : lParam);
    }
    if (message == WM_IME_COMPOSITION) {
        // The IME window is placed at the caret in owner-window coordinates.
        const POINT at{GetBounds().left + static_cast<LONG>(caretX_), GetBounds().top + static_cast<LONG>(caretY_)};
        CurrentImeSeam().placeWindow(GetHandle(), at);
        // A composition result is consumed here and returns 0; otherwise the message goes on
        // unhandled.
        if (std::optional<std::wstring> result = CurrentImeSeam().readResult(GetHandle(), lParam)) {
            OnCompositionResult(*result);
            return 0;
        }
    }
    if (message == kCtlFontChanged && laidOut_) {
        // A font change is synced only after the box's first layout.
        SyncFont();
        // the relayout set the bar's range and thumb without showing them
        verticalBar_.RequestRepaint();
    }
    return std::nullopt;
}

} // namespace ks
