// The edit box's editing: range removal, the selection as a whole, typed and input-method
// characters, Backspace and Delete, and the clipboard.
#include <algorithm>

#include "gui/edit/EditClipboard.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/WindowRegistry.h"
#include "util/text/TextConvert.h"
#include "util/text/WipeText.h"

namespace ks {

namespace {

constexpr UINT kInputBatchMs = 20;

// The high bit of GetKeyState's result means the key is down now.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsLetter(unsigned ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Checks one character at a time: digits, point and minus.
bool IsNumericChar(unsigned ch) { return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-'; }

// The first n characters of a code page 936 text: a double-byte character and a CR LF pair are
// one character each.
std::string LeftChars(const std::string& text, std::int32_t n)
{
    std::size_t i = 0;
    // Example: n = 3 over "ab", one double-byte character, then "c" keeps four bytes; a lead byte
    // at the very end advances only one.
    for (std::int32_t k = 0; k < n && i < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 0x80 && IsDBCSLeadByteEx(936, c)) || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            i += std::min<std::size_t>(2, text.size() - i);
        else
            ++i;
    }
    return text.substr(0, i);
}

// A composition result without its spaces (single-byte and ideographic).
std::wstring WithoutSpaces(const std::wstring& text)
{
    std::wstring kept;
    for (wchar_t c : text)
        if (c != L' ' && c != 0x3000) kept += c;
    return kept;
}

} // namespace

bool TextEditBox::UserMayEdit() { return ControlDisabled() == 0 && inputMode_ != kEditReadOnly; }

void TextEditBox::NotifyTextChanged()
{
    // muteTextChanged_ is a counter, so nested mutes stack and a batch of edits can send one
    // notification at its end.
    if (muteTextChanged_ > 0 || !onTextChanged_) return;
    onTextChanged_(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), GetId());
}

// --- ranges ---

bool TextEditBox::RangeOffsets(const TextPosition& start, const TextPosition& end, int& from, int& to) const
{
    // Only paragraph order is checked here; within one paragraph the caller's order stands.
    if (!model_.ValidLine(start.paragraph, start.line) || !model_.ValidLine(end.paragraph, end.line)) return false;
    if (end.paragraph < start.paragraph) return false;
    const int s = model_.PositionToOffset(start.paragraph, start.line, start.column);
    // from undoes the stored-start shift: a start column of 4 yields one less than
    // PositionToOffset's result for column 4.
    from = start.column > 0 ? s - 1 : s;
    to = model_.PositionToOffset(end.paragraph, end.line, end.column);
    return from >= 0 && to >= 0;
}

bool TextEditBox::EraseOffsets(int sp, int from, int ep, int to)
{
    // In password mode PasswordDelete gets the same range, shifted by one, before the model
    // changes; only single-paragraph ranges reach it.
    if (inputMode_ == kEditPassword && sp == ep) PasswordDelete(from + 1, to);
    TextModel::InsertEnd met;
    if (!model_.EraseRange(sp, from, ep, to, &met)) return false;
    // The caret lands where EraseRange reports, its line and column recomputed from met's
    // paragraph offset; a failed erase leaves the caret where it was.
    caret_ = TextPosition{met.paragraph, 1, 0};
    model_.OffsetToPosition(met.paragraph, met.offset, caret_.line, caret_.column);
    LayoutTextArea();
    model_.UpdateVisibleRange(false);
    return true;
}

void TextEditBox::DeleteRange(const TextPosition& start, const TextPosition& end)
{
    if (ControlDisabled() != 0) return;
    int from = 0, to = 0;
    if (!RangeOffsets(start, end, from, to)) return;
    // Only a successful erase sends a notification.
    if (EraseOffsets(start.paragraph, from, end.paragraph, to)) NotifyTextChanged();
}

// Clears selection_ before erasing, and returns 1 whenever a selection existed, even if the box is
// disabled and DeleteRange erases nothing.
int TextEditBox::DeleteSelection(bool repaint)
{
    if (selection_.start.paragraph < 1 || selection_.end.paragraph < 1) return 0;
    const TextSelection removed = selection_;
    selection_ = TextSelection{};
    DeleteRange(removed.start, removed.end);
    if (repaint) Paint(kPaintAndPresent);
    return 1;
}

void TextEditBox::SelectAll()
{
    const int last = model_.ParagraphCount();
    if (ControlDisabled() != 0 || last < 1 || (last == 1 && model_.Paragraph(1).text.empty())) return;
    const EditParagraph& paragraph = model_.Paragraph(last);
    // Column 1 follows the stored-start convention, naming the first character itself; an empty
    // single-paragraph box gets no selection.
    selection_.start = TextPosition{1, 1, 1};
    selection_.end = TextPosition{last, paragraph.LineCount(), paragraph.lines.back().charCount};
    Paint(kPaintAndPresent);
}

void TextEditBox::SetSelection(const TextSelection& wanted)
{
    const int count = model_.ParagraphCount();
    if (ControlDisabled() != 0 || count < 1 || (count == 1 && model_.Paragraph(1).text.empty())) return;
    if (wanted.start.paragraph < 1 || wanted.end.paragraph < 1) {
        selection_ = TextSelection{};
        return;
    }
    // Each end is pulled into range, e.g. paragraph 9 in a 3-paragraph text becomes 3, then its
    // line and column within that paragraph.
    auto clamp = [&](TextPosition at) {
        at.paragraph = std::clamp(at.paragraph, 1, count);
        const EditParagraph& paragraph = model_.Paragraph(at.paragraph);
        at.line = std::clamp(at.line, 1, paragraph.LineCount());
        at.column = std::clamp(at.column, 0, paragraph.Line(at.line).charCount);
        return at;
    };
    TextSelection s{clamp(wanted.start), clamp(wanted.end)};
    int from = 0, to = 0;
    // Only a forward, non-empty span is kept; equal or reversed ends leave no selection.
    const bool ordered = RangeOffsets(s.start, s.end, from, to) && (s.start.paragraph < s.end.paragraph || from < to);
    selection_ = ordered ? s : TextSelection{};
}

bool TextEditBox::IsInSelection(int p, int offset) const
{
    const TextPosition& start = selection_.start;
    const TextPosition& end = selection_.end;
    if (start.paragraph < 1 || end.paragraph < 1 || p < start.paragraph || p > end.paragraph) return false;
    if (!model_.ValidLine(start.paragraph, start.line) || !model_.ValidLine(end.paragraph, end.line)) return false;
    const int s = model_.PositionToOffset(start.paragraph, start.line, start.column);
    const int e = model_.PositionToOffset(end.paragraph, end.line, end.column);
    // Here the start offset is used unshifted: with s = 4 and e = 7, offsets 4 through 7 count as
    // selected. Paragraphs strictly between the ends are wholly selected.
    if (p == start.paragraph && p == end.paragraph) return offset == s || (s < offset && offset <= e);
    if (p == start.paragraph) return offset == s || (s < offset && offset <= model_.Paragraph(p).CharCount());
    if (p == end.paragraph) return 0 <= offset && offset <= e;
    return true;
}

std::string TextEditBox::SelectedText() const { return TextRange(selection_.start, selection_.end); }

std::string TextEditBox::TextRange(const TextPosition& start, const TextPosition& end) const
{
    int from = 0, to = 0;
    if (!RangeOffsets(start, end, from, to)) return std::string();
    std::wstring text;
    // Paragraphs are joined with CR LF, and each end offset is capped at its paragraph's length.
    for (int p = start.paragraph; p <= end.paragraph; ++p) {
        const std::wstring& chars = model_.Paragraph(p).text;
        const std::size_t first = p == start.paragraph ? static_cast<std::size_t>(std::min<int>(from, static_cast<int>(chars.size()))) : 0;
        const std::size_t last = p == end.paragraph ? static_cast<std::size_t>(std::min<int>(to, static_cast<int>(chars.size()))) : chars.size();
        if (last > first) text.append(chars, first, last - first);
        if (p < end.paragraph) text += L"\r\n";
    }
    return text.empty() ? std::string() : WideToMultiByteText(text);
}

// --- input ---

std::int32_t TextEditBox::LimitedCharCount() const
{
    if (inputMode_ != kEditPassword) return model_.TextCharCount();
    // In password mode the hidden text is counted in its multibyte form, and that copy is wiped
    // afterwards.
    std::string real = WideToMultiByteText(passwordText_);
    const std::int32_t count = CharCount(real);
    WipeText(real);
    return count;
}

// maxLength_ 0 means no limit; any negative limit counts as full, since a count of 0 already
// reaches -1.
bool TextEditBox::TextFull() const { return maxLength_ != 0 && LimitedCharCount() >= maxLength_; }

bool TextEditBox::LimitRefusesInput() const
{
    // a full box takes characters only in place of a selection; a limit below 0 never does
    return TextFull() && (maxLength_ < 0 || SelectedText().empty());
}

std::string TextEditBox::FitToMaxLength(const std::string& text)
{
    // A limit below 0 leaves no room at all, as a full text does.
    if (maxLength_ == 0) return text;
    const std::int32_t room = maxLength_ - LimitedCharCount();
    // Example: limit 10, 8 characters present, 5 offered: the first 2 are kept; a room of 0 or
    // less keeps nothing.
    return room > 0 ? LeftChars(text, room) : std::string();
}

void TextEditBox::AfterEdit()
{
    // Only when ScrollIntoView returns 0 are the visible range and changed lines refreshed here;
    // the caret is then placed and shown solid either way.
    if (ScrollIntoView(caret_.paragraph, caret_.line, caret_.column) == 0) {
        model_.UpdateVisibleRange(true);
        PaintUnderCaret();
    }
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    caretShown_ = true;
    DrawCaret();
}

void TextEditBox::InsertAtCaret(const std::string& text, bool report)
{
    // AfterEdit runs even when nothing fits, so the caret is still redrawn; report false mutes
    // notifications from InsertText.
    const std::string fitted = FitToMaxLength(text);
    if (!fitted.empty()) {
        if (!report) ++muteTextChanged_;
        InsertText(fitted);
        if (!report) --muteTextChanged_;
    }
    AfterEdit();
}

std::int32_t TextEditBox::OnChar(UINT ch, LPARAM keyData)
{
    // Returns 0 for characters it declines (Alt held, Control with anything but 10, a filter
    // refusal, 9 and 27, typed characters the mode rejects) and 1 otherwise, including swallowed
    // ones.
    if (ControlDisabled() != 0) return 1;
    if (KeyDown(VK_MENU)) return 0;
    if (KeyDown(VK_CONTROL)) {
        if (ch != 10) return 0;
        ch = 13;
    }
    if (inputMode_ == kEditReadOnly) return 1;
    // An lParam of exactly 1 marks a character from the input method, which is batched instead of
    // inserted at once.
    const bool fromInputMethod = keyData == 1;
    if (!fromInputMethod && (ch == 8 || ch == 16 || ch == 17)) return 1;  // Backspace is a key
    if (onCharFilter_ &&
        onCharFilter_(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), GetId(),
                      static_cast<std::int32_t>(ch)) == 0)
        return 0;
    if (ch == 9 || ch == 27) return 0;

    std::string text;
    // Example: 0xB0A1 becomes the bytes 0xB0 then 0xA1.
    if (ch >= 0x100) {
        // a double-byte character in one message: lead byte high, trail byte low
        text = {static_cast<char>((ch >> 8) & 0xFF), static_cast<char>(ch & 0xFF)};
    } else if (leadByte_ != 0) {
        text = {leadByte_, static_cast<char>(ch)};
        leadByte_ = 0;
    } else if (ch >= 0x80 && IsDBCSLeadByteEx(936, static_cast<BYTE>(ch))) {
        leadByte_ = static_cast<char>(ch);  // its trail byte comes in the next message
        return 1;
    } else {
        text = std::string(1, static_cast<char>(ch));
    }
    const bool doubleByte = text.size() == 2;
    // The mode test uses ch, the last byte, and any two-byte text fails in numeric and letter
    // modes. A refused input-method character is swallowed, a typed one declined.
    const bool allowed = inputMode_ == kEditNumeric  ? !doubleByte && IsNumericChar(ch)
                         : inputMode_ == kEditLetters ? !doubleByte && IsLetter(ch)
                                                      : true;
    if (!allowed) return fromInputMethod ? 1 : 0;
    if (LimitRefusesInput()) return 1;

    // The selection goes silently so only one notification follows for the whole replacement.
    ++muteTextChanged_;
    const bool removed = DeleteSelection(false) == 1;
    --muteTextChanged_;
    if (fromInputMethod) {
        if (removed) NotifyTextChanged();
        pendingInput_ += text;
        pendingBusy_ = true;
        // The timer starts only for the first character of a batch; later ones just append and
        // mark the batch busy.
        if (inputTimerId_ == 0) inputTimerId_ = StartControlTimer(kInputBatchMs);
        if (inputTimerId_ == 0) FlushPendingInput();  // no timer to wait for
        return 1;
    }
    InsertAtCaret(text, false);
    NotifyTextChanged();
    return 1;
}

void TextEditBox::FlushPendingInput()
{
    // The timer is stopped and the buffer copied and cleared before inserting, so the next
    // character starts a new batch.
    if (inputTimerId_ != 0) StopControlTimer(inputTimerId_);
    inputTimerId_ = 0;
    pendingBusy_ = false;
    if (pendingInput_.empty()) return;
    const std::string text = pendingInput_;
    pendingInput_.clear();
    InsertAtCaret(text, false);
    NotifyTextChanged();
}

void TextEditBox::OnCompositionResult(const std::wstring& result)
{
    if (!UserMayEdit()) return;
    // A result made only of spaces changes nothing.
    const std::wstring kept = WithoutSpaces(result);
    if (kept.empty()) return;
    if (LimitRefusesInput()) return;  // as a typed character would be
    // The same road as typed text: the filter callback sees each character, the mode filters
    // and maxLength apply to the whole.
    if (onCharFilter_) {
        const std::string bytes = WideToMultiByteText(kept);
        // Lead and trail bytes are recombined as in OnChar's one-message form, and one refusal
        // drops the whole result.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            unsigned ch = static_cast<unsigned char>(bytes[i]);
            if (ch >= 0x80 && IsDBCSLeadByteEx(936, static_cast<BYTE>(ch)) && i + 1 < bytes.size())
                ch = (ch << 8) | static_cast<unsigned char>(bytes[++i]);
            if (onCharFilter_(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(GetHandle())), GetId(),
                              static_cast<std::int32_t>(ch)) == 0)
                return;
        }
    }
    // InsertAtCaret cuts the converted text to the room left under maxLength_; delete and insert
    // end in one notification.
    ++muteTextChanged_;
    DeleteSelection(false);
    InsertAtCaret(WideToMultiByteText(kept), false);
    --muteTextChanged_;
    NotifyTextChanged();
}

// --- Backspace and Delete ---

void TextEditBox::BackspaceKey()
{
    // A selection takes precedence. Otherwise offset 3 erases offsets 2 to 3, and offset 0 of a
    // later paragraph erases from the previous paragraph's end, joining the two.
    if (DeleteSelection(false) == 0) {
        const int p = caret_.paragraph;
        const int o = CaretOffset();
        bool changed = false;
        if (o > 0)
            changed = EraseOffsets(p, o - 1, p, o);
        else if (p > 1)
            changed = EraseOffsets(p - 1, model_.Paragraph(p - 1).CharCount(), p, 0);
        if (changed) NotifyTextChanged();
    }
    AfterEdit();
}

void TextEditBox::DeleteKey()
{
    if (DeleteSelection(false) == 0) {
        const int p = caret_.paragraph;
        const int o = CaretOffset();
        bool changed = false;
        // At a paragraph's end Delete joins the next paragraph; at the text's very end nothing
        // changes but the caret is still redrawn.
        if (o < model_.Paragraph(p).CharCount())
            changed = EraseOffsets(p, o, p, o + 1);
        else if (p < model_.ParagraphCount())
            changed = EraseOffsets(p, o, p + 1, 0);
        if (changed) NotifyTextChanged();
    }
    AfterEdit();
}

// --- mouse ---

void TextEditBox::OnMousePress(int x, int y)
{
    const RECT& area = model_.TextRect();
    // A press left of the text area but within its height is moved to the left edge, so it lands
    // at a line start.
    if (x < area.left && y >= area.top && y <= area.bottom) x = area.left;
    if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) {
        mouseSelecting_ = true;
        if (ClearSelection() == 1) Paint(kPaintAndPresent);
        TextPosition hit;
        if (model_.HitTest(x, y, hit) >= 0) caret_ = hit;
        SetCaptureControl(GetHandle(), GetId());
    } else {
        // A press outside the text area puts the caret at the text's start.
        caret_ = TextPosition{1, 1, 0};
    }
    // the fields and the drawn caret always name the same place
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    StartCaret();
}

void TextEditBox::OnMouseDrag(int x, int y)
{
    if (!mouseSelecting_) return;
    TextPosition hit;
    // Each drag re-spans from caret_ to the point under the mouse; points that fail the hit test
    // are skipped.
    if (model_.HitTest(x, y, hit) >= 0) SelectFromCaretTo(hit.paragraph, hit.line, hit.column);
}

void TextEditBox::OnMouseRelease(int x, int y)
{
    if (!mouseSelecting_) return;
    mouseSelecting_ = false;
    ClearCaptureControl(GetHandle());
    TextPosition hit;
    // The caret moves to the release point only while a selection exists.
    if (model_.HitTest(x, y, hit) >= 0 && selection_.start.paragraph >= 1 && selection_.end.paragraph >= 1) {
        caret_ = hit;
        PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    }
}

// --- clipboard ---

void TextEditBox::Copy()
{
    const std::string text = SelectedText();
    if (!text.empty()) PlaceClipboardText(GetHandle(), text);
}

void TextEditBox::Cut()
{
    if (!UserMayEdit()) return;
    const std::string text = SelectedText();
    // The text is removed only after the clipboard took it.
    if (text.empty() || !PlaceClipboardText(GetHandle(), text)) return;
    DeleteSelection(false);
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    Paint(kPaintAndPresent);
}

void TextEditBox::Paste()
{
    if (!UserMayEdit() || !model_.ValidLine(caret_.paragraph, caret_.line)) return;
    const std::optional<std::string> text = ReadClipboardText(GetHandle());
    // The selection is removed even when the clipboard holds no text, and one notification is sent
    // at the end in every case.
    ++muteTextChanged_;
    DeleteSelection(false);
    if (text) InsertAtCaret(*text, false);
    --muteTextChanged_;
    LayoutTextArea();
    model_.UpdateVisibleRange(false);
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    Paint(kPaintAndPresent);
    NotifyTextChanged();
}

} // namespace ks
